#include "sorvanedit/model/bulk_settings.h"

#include <algorithm>

namespace sorvanedit {

namespace {

int Scaled(int value, int percent, int lowest, int highest) {
    return std::clamp(static_cast<int>(value * percent * 0.01), lowest, highest);
}

int SizeIndex(int points) {
    const auto* found = std::ranges::find(kFontSizes, points);
    return found == std::end(kFontSizes) ? 0 : static_cast<int>(found - std::begin(kFontSizes));
}

}  // namespace

void ApplyBulkSettings(LayoutModel& model, const BulkSettings& settings, const SpaceMeasure& measure) {
    if (!model.IsOpen()) return;
    bool changed = false;
    if (settings.TablePercent) {
        const int percent = *settings.TablePercent;
        model.Data.LayoutHeader.TableSize = Scaled(model.Data.LayoutHeader.TableSize, percent, 16, 256);
        for (CdeTableRecord& table : model.Data.LayoutTables) {
            table.SizeX = Scaled(table.SizeX, percent, 8, 1024);
            table.SizeY = Scaled(table.SizeY, percent, 8, 1024);
        }
        changed = true;
    }
    for (CdeTableRecord& table : model.Data.LayoutTables) {
        if (settings.YohakuX) table.YohakuX = std::clamp(*settings.YohakuX, 0, 32);
        if (settings.YohakuY) table.YohakuY = std::clamp(*settings.YohakuY, 0, 32);
        if (settings.TableNameShow) table.ShowName = *settings.TableNameShow;
    }
    changed = changed || settings.YohakuX || settings.YohakuY || settings.TableNameShow;

    std::vector<int> items = model.Selected;
    if (settings.AllItems) {
        items.clear();
        for (int i = 0; i < model.ItemCount(); ++i) items.push_back(i);
    }
    for (const int i : items) {
        CdeItemRecord& item = model.Item(i);
        if (settings.AutoSize) item.AutoSize = *settings.AutoSize;
        if (settings.ItemPercent && !LayoutModel::IsNeverResized(item)) {
            const int percent = *settings.ItemPercent;
            item.X = Scaled(item.X, percent, 0, 1024);
            item.Y = Scaled(item.Y, percent, 0, 1024);
            item.Width = Scaled(item.Width, percent, 0, 256);
            item.Height = Scaled(item.Height, percent, 0, 256);
            item.AutoSize = false;
        }
        if (settings.FontSize) item.FontSize = *settings.FontSize;
        if (settings.FontSteps)
            item.FontSize = kFontSizes[std::clamp(SizeIndex(item.FontSize) + *settings.FontSteps, 0, 15)];
        if (settings.Bold) item.Bold = *settings.Bold;
        if (item.AutoSize && (settings.FontSize || settings.FontSteps || settings.Bold || settings.AutoSize)) {
            model.AutoFitItem(item, measure);
        }
        changed = true;
    }
    if (changed) model.Modified = true;
}

}  // namespace sorvanedit
