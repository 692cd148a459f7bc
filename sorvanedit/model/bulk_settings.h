// Changes chosen properties of every table and of the selected or all items in one step.
#pragma once

#include <optional>

#include "sorvanedit/model/layout_model.h"

namespace sorvanedit {

struct BulkSettings {
    std::optional<int> TablePercent;  // 50 to 200
    std::optional<int> YohakuX;
    std::optional<int> YohakuY;
    std::optional<bool> TableNameShow;
    bool AllItems = false;           // otherwise the selected ones
    std::optional<int> ItemPercent;  // positions and sizes
    std::optional<int> FontSize;     // points
    std::optional<int> FontSteps;    // along the list of sizes
    std::optional<bool> Bold;
    std::optional<bool> AutoSize;
};

// Sizes stay within what the property pages and the file allow.
void ApplyBulkSettings(LayoutModel& model, const BulkSettings& settings, const SpaceMeasure& measure);

}  // namespace sorvanedit
