// Bulk settings: scaling stays within the limits, and only the chosen items change.

#include "sorvanedit/model/bulk_settings.h"

#include <gmock/gmock.h>

namespace sorvanedit {
namespace {

using namespace sorvan;

std::pair<int, int> Space(CdeFont, int points, bool, bool) {
    return {points / 2, points};
}

TEST(BulkSettingsTest, ScalingIsClampedToTheLimits) {
    LayoutModel model;
    model.NewLayout("一括"_t, false);
    model.Table(0).SizeX = 900;
    model.CurrentTable = 0;
    const int item = model.AddItem("0B03競走名全"_t, 0, 0, Space);
    model.Item(item).X = 700;
    model.Item(item).Width = 200;
    model.Modified = false;

    ApplyBulkSettings(model, {.TablePercent = 200, .ItemPercent = 200}, Space);
    EXPECT_EQ(model.Table(0).SizeX, 1024);
    EXPECT_EQ(model.Data.LayoutHeader.TableSize, 128);
    EXPECT_EQ(model.Item(item).X, 1024);
    EXPECT_EQ(model.Item(item).Width, 256);
    EXPECT_FALSE(model.Item(item).AutoSize);
    EXPECT_TRUE(model.Modified);

    ApplyBulkSettings(model, {.TablePercent = 50}, Space);
    ApplyBulkSettings(model, {.TablePercent = 50}, Space);
    ApplyBulkSettings(model, {.TablePercent = 50}, Space);
    EXPECT_EQ(model.Data.LayoutHeader.TableSize, 16);
    EXPECT_GE(model.Table(1).SizeX, 8);

    // An item that its edge made larger than the limit is never made smaller by a larger scale.
    model.Item(item).Width = 400;
    ApplyBulkSettings(model, {.ItemPercent = 110}, Space);
    EXPECT_EQ(model.Item(item).Width, 400);
    ApplyBulkSettings(model, {.ItemPercent = 50}, Space);
    EXPECT_EQ(model.Item(item).Width, 200);
}

TEST(BulkSettingsTest, FontStepsFollowTheListAndRefitOnlyTheChosenItems) {
    LayoutModel model;
    model.NewLayout("一括"_t, false);
    model.CurrentTable = 0;
    model.AddItem("0A01開催年"_t, 0, 0, Space);
    const int b = model.AddItem("0A02開催月"_t, 100, 0, Space);
    model.Selected = {b};
    ApplyBulkSettings(model, {.FontSteps = 2}, Space);
    const int other = b == 0 ? 1 : 0;
    EXPECT_EQ(model.Item(model.Selected[0]).FontSize, 12);
    EXPECT_EQ(model.Item(model.Selected[0]).Height, 12);
    EXPECT_EQ(model.Item(other).FontSize, 10);
    ApplyBulkSettings(model, {.AllItems = true, .FontSteps = 40}, Space);
    EXPECT_EQ(model.Item(other).FontSize, 72);
}

TEST(BulkSettingsTest, ColoursAndLinesGoToEveryTableAndTheChosenItemsWhileOnlyAFontChangeRefits) {
    LayoutModel model;
    model.NewLayout("一括"_t, false);
    model.CurrentTable = 0;
    const int item = model.AddItem("0A01開催年"_t, 0, 0, Space);
    model.Item(item).Width = 3;
    model.Modified = false;

    // Nothing ticked still counts as a change.
    ApplyBulkSettings(model, {}, Space);
    EXPECT_TRUE(model.Modified);
    EXPECT_FALSE(AppliesAnything({}));

    const BulkSettings colours{.TableBack = BulkBackground{kRed, kBlue, CdeGradation::Vertical},
                               .FontColor = kGreen,
                               .Fuchi = BulkLine{true, kBlue},
                               .Box = BulkLine{true, kRed},
                               .AutoSize = true,
                               .ItemBack = ItemBackground{kYellow, false}};
    ApplyBulkSettings(model, colours, Space);
    for (const CdeTableRecord& table : model.Data.LayoutTables) {
        EXPECT_EQ(table.BackColor1, kRed);
        EXPECT_EQ(table.BackColor2, kBlue);
        EXPECT_EQ(table.Gradation, CdeGradation::Vertical);
    }
    const CdeItemRecord& record = model.Item(item);
    EXPECT_EQ(record.FontColor, kGreen);
    EXPECT_TRUE(record.Fuchi && record.Box && record.AutoSize);
    EXPECT_EQ(record.FuchiColor, kBlue);
    EXPECT_EQ(record.BoxColor, kRed);
    EXPECT_EQ(record.BackColor, kYellow);
    EXPECT_FALSE(record.Touka);
    EXPECT_EQ(record.Width, 3);  // sizing itself waits for the next change of its font

    ApplyBulkSettings(model, {.Bold = true}, Space);
    EXPECT_EQ(model.Item(item).Width, 4 * 5);
}

}  // namespace
}  // namespace sorvanedit
