// Changes chosen properties of every table and of the selected or all items in one step.
#pragma once

#include <optional>

#include "sorvanedit/model/layout_model.h"

namespace sorvanedit {

// A background: two colours and how they are spread.
struct BulkBackground {
    sorvan::Color Color1 = sorvan::kWhite;
    sorvan::Color Color2 = sorvan::kWhite;
    sorvan::CdeGradation Gradation = sorvan::CdeGradation::Solid;
};

// A switch with its colour: the outline of the text, or the border line.
struct BulkLine {
    bool On = false;
    sorvan::Color LineColor = sorvan::kBlack;
};

struct ItemBackground {
    sorvan::Color BackColor = sorvan::kWhite;
    bool Touka = false;
};

// Each setting that is given is applied; the others leave the records alone.
struct BulkSettings {
    std::optional<int> TablePercent;  // 50 to 200
    std::optional<int> YohakuX;
    std::optional<int> YohakuY;
    std::optional<BulkBackground> TableBack;
    std::optional<bool> TableNameShow;
    bool AllItems = false;           // otherwise the selected ones
    std::optional<int> ItemPercent;  // positions and sizes
    std::optional<int> FontSize;     // points
    std::optional<int> FontSteps;    // along the list of sizes
    std::optional<sorvan::Color> FontColor;
    std::optional<bool> Bold;
    std::optional<BulkLine> Fuchi;
    std::optional<BulkLine> Box;
    std::optional<bool> AutoSize;
    std::optional<ItemBackground> ItemBack;
};

// Sizes stay within what the property pages and the file allow. The layout counts as changed even when nothing was
// given; only a change of the font refits an item that sizes itself.
void ApplyBulkSettings(LayoutModel& model, const BulkSettings& settings, const SpaceMeasure& measure);
bool AppliesAnything(const BulkSettings& settings);

}  // namespace sorvanedit
