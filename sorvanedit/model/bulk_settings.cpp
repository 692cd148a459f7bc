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
    model.Modified = true;
    if (settings.TablePercent) {
        const int percent = *settings.TablePercent;
        model.Data.LayoutHeader.TableSize =
            Scaled(model.Data.LayoutHeader.TableSize, percent, kLeastKihonSize, kMostKihonSize);
        for (CdeTableRecord& table : model.Data.LayoutTables) {
            table.SizeX = Scaled(table.SizeX, percent, kLeastTableSize, kMostTableSize);
            table.SizeY = Scaled(table.SizeY, percent, kLeastTableSize, kMostTableSize);
        }
    }
    for (CdeTableRecord& table : model.Data.LayoutTables) {
        if (settings.YohakuX) table.YohakuX = std::clamp(*settings.YohakuX, 0, kMostYohaku);
        if (settings.YohakuY) table.YohakuY = std::clamp(*settings.YohakuY, 0, kMostYohaku);
        if (settings.TableBack) {
            table.BackColor1 = settings.TableBack->Color1;
            table.BackColor2 = settings.TableBack->Color2;
            table.Gradation = settings.TableBack->Gradation;
        }
        if (settings.TableNameShow) table.ShowName = *settings.TableNameShow;
    }

    std::vector<int> items = model.Selected;
    if (settings.AllItems) {
        items.clear();
        for (int i = 0; i < model.ItemCount(); ++i) items.push_back(i);
    }
    const bool refit = settings.FontSize || settings.FontSteps || settings.Bold;
    for (const int i : items) {
        CdeItemRecord& item = model.Item(i);
        if (settings.AutoSize) item.AutoSize = *settings.AutoSize;
        if (settings.ItemPercent && !LayoutModel::IsNeverResized(item)) {
            const int percent = *settings.ItemPercent;
            item.X = Scaled(item.X, percent, 0, kMostItemPlace);
            item.Y = Scaled(item.Y, percent, 0, kMostItemPlace);
            // One that its edge or its text made larger than the limit may grow no more, but is never shrunk to it.
            item.Width = Scaled(item.Width, percent, 0, std::max(item.Width, kMostItemSize));
            item.Height = Scaled(item.Height, percent, 0, std::max(item.Height, kMostItemSize));
            item.AutoSize = false;
        }
        if (settings.FontSize) item.FontSize = *settings.FontSize;
        if (settings.FontSteps)
            item.FontSize = kFontSizes[std::clamp(SizeIndex(item.FontSize) + *settings.FontSteps, 0, 15)];
        if (settings.FontColor) item.FontColor = *settings.FontColor;
        if (settings.Bold) item.Bold = *settings.Bold;
        if (settings.Fuchi) {
            item.Fuchi = settings.Fuchi->On;
            item.FuchiColor = settings.Fuchi->LineColor;
        }
        if (settings.Box) {
            item.Box = settings.Box->On;
            item.BoxColor = settings.Box->LineColor;
        }
        if (settings.ItemBack) {
            item.BackColor = settings.ItemBack->BackColor;
            item.Touka = settings.ItemBack->Touka;
        }
        if (item.AutoSize && refit) model.AutoFitItem(item, measure);
    }
}

// Whether the canvas has anything new to show.
bool AppliesAnything(const BulkSettings& s) {
    return s.TablePercent || s.YohakuX || s.YohakuY || s.TableBack || s.TableNameShow || s.ItemPercent || s.FontSize ||
           s.FontSteps || s.FontColor || s.Bold || s.Fuchi || s.Box || s.AutoSize || s.ItemBack;
}

}  // namespace sorvanedit
