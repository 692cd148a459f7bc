// The editor's own files and tables: its settings, the colour categories and the options of each item code.
#include <gmock/gmock.h>

#include "common/racecard/layout_colors.h"
#include "sorvanedit/model/color_table.h"
#include "sorvanedit/model/editor_settings.h"
#include "sorvanedit/model/item_options.h"
#include "sorvanedit/model/layout_model.h"

namespace sorvanedit {
namespace {

using namespace sorvan;

EditorSettings Moved() {
    return {.Main = {10, 20, 900, 700},
            .Option = {30, 40, 0, 0},
            .Item = {50, 60, 0, 300},
            .Check = {70, 80, 1000, 650},
            .ZoomIndex = 8,
            .OptionShown = false,
            .ItemShown = false};
}

TEST(EditorSettingsFile, KeepsItsValuesInFileOrderAndTakesAShortFileUpToItsCut) {
    const std::string bytes = EncodeSettings(Moved());
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(bytes[52], 8);
    EXPECT_EQ(DecodeSettings(bytes, {}), Moved());

    // 52 bytes: every window's bounds, but the zoom and the check marks keep their defaults.
    const EditorSettings cut = DecodeSettings(bytes.substr(0, 52), {});
    EXPECT_EQ(cut.Check, Moved().Check);
    EXPECT_EQ(cut.ZoomIndex, 2);
    EXPECT_TRUE(cut.OptionShown && cut.ItemShown);
    // A value cut in half isn't taken.
    EXPECT_EQ(DecodeSettings(bytes.substr(0, 6), {}).Main, (WindowPlace{10, 0, 0, 0}));
    // A zoom out of the list's range is one of its ends.
    std::string wide = bytes;
    wide[52] = 40;
    EXPECT_EQ(DecodeSettings(wide, {}).ZoomIndex, 8);
}

TEST(ColorTable, TheCategoriesGiveEachRoleOneRowInIndexOrder) {
    int next = 0;
    for (const ColorCategory& category : ColorCategories()) {
        EXPECT_EQ(category.First, next) << category.Title;
        next = category.Last() + 1;
    }
    EXPECT_EQ(next, 111);
    EXPECT_EQ(ColorCategories().size(), 19u);
    const ColorCategory& lines = ColorCategories()[12];
    EXPECT_EQ(lines.Title, "ライン 一定以上間隔"_t);
    EXPECT_EQ(lines.First, kRestMarkerColors);
    EXPECT_EQ(lines.Rows.back(), "１年以上"_t);
}

TEST(ColorTable, ANewLayoutTakesTheDefaultsAndKeepsTheColoursWithoutARoleOfTheLayoutBefore) {
    LayoutModel model;
    model.NewLayout("最初"_t, false);
    EXPECT_EQ(model.Data.LayoutColors[200], kBlack);  // nothing held before
    EXPECT_EQ(model.Data.LayoutColors[kWakuBackColors], kWhite);
    EXPECT_EQ(model.Data.LayoutColors[kTozaiTextColors + 2], kBlack);
    model.Data.LayoutColors[200] = kRed;
    model.Data.LayoutColors[kWakuBackColors] = kRed;
    model.NewLayout("次"_t, false);
    EXPECT_EQ(model.Data.LayoutColors[200], kRed);
    EXPECT_EQ(model.Data.LayoutColors[kWakuBackColors], kWhite);
}

TEST(ItemOptions, EachCodeOffersItsOwnSwitchesAndChoices) {
    struct Case {
        const char* Code;
        std::array<bool, 4> Flags;
        std::size_t Option1;
        std::size_t Option2;
        int Height;
        int Page;
    };
    const Case cases[] = {
        {"1D03", {}, 3, 0, 29, 327},                           // the silks' sizes alone
        {"0C11", {true, true, true, true}, 0, 0, 41, 339},     // two rows of switches
        {"1I05", {true, false, false, false}, 4, 2, 46, 344},  // a switch and both choices
        {"1I03", {true, true, false, false}, 4, 2, 46, 344},   // turf adds the going's count
        {"2A08", {true, true, false, false}, 0, 0, 25, 323},   // its third switch is on but not offered
        {"0Z01", {}, 0, 0, 4, 300},                            // nothing
        {"1Z01", {}, 0, 0, 4, 318},                            // nothing but the box for the heading row
        {"2B10", {true, false, false, false}, 0, 0, 25, 323},  // weather as a track's
        {"2B09", {}, 0, 0, 4, 300},
        {"9X99", {}, 0, 0, 4, 300},
    };
    for (const Case& c : cases) {
        const ItemOptions options = SetItemOptions(Text::FromUtf8(c.Code));
        for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(!options.Flags[f].IsEmpty(), c.Flags[f]) << c.Code << f;
        EXPECT_EQ(options.Option1.size(), c.Option1) << c.Code;
        EXPECT_EQ(options.Option2.size(), c.Option2) << c.Code;
        EXPECT_EQ(options.PanelHeight(), c.Height) << c.Code;
        EXPECT_EQ(ItemPageHeight(Text::FromUtf8(c.Code)), c.Page) << c.Code;
    }
    EXPECT_EQ(SetItemOptions("1D03"_t).Option1.front(), "64 * 64"_t);
    EXPECT_EQ(SetItemOptions("0A09"_t).Flags[0], "変更前→変更後を表示"_t);
}

// The entries of the two choice boxes, whose places are the item's Option1 and Option2 in the file.
TEST(ItemOptions, EachChoiceOffersItsEntriesInTheOrderOfTheirNumbers) {
    const struct {
        const char* Code;
        std::vector<const char*> Option1, Option2;
    } cases[] = {
        {"0A09", {"xx:xx", "xx時xx分"}, {}},
        {"0C01", {"半角(G1)", "全角(ＧⅠ)"}, {}},
        {"0D05", {"すべて表示", "前半３Ｆ", "後半３Ｆ"}, {}},
        {"0E01", {"コースレコード", "ＧⅠレコード"}, {}},
        {"1D03", {"64 * 64", "50 * 50", "32 * 32"}, {}},
        {"1I01",
         {"率表示なし", "勝率を表示(横のみ)", "連対率を表示(横のみ)", "３着内率を表示(横のみ)"},
         {"1～3、4着以下", "1～5、6着以下"}},
        {"1Y02", {"単勝評価", "複勝評価"}, {}},
        {"1Y03", {"単勝評価", "複勝評価"}, {}},
    };
    const auto texts = [](const std::vector<const char*>& utf8) {
        std::vector<Text> entries;
        for (const char* entry : utf8) entries.push_back(Text::FromUtf8(entry));
        return entries;
    };
    for (const auto& c : cases) {
        const ItemOptions options = SetItemOptions(Text::FromUtf8(c.Code));
        EXPECT_EQ(options.Option1, texts(c.Option1)) << c.Code;
        EXPECT_EQ(options.Option2, texts(c.Option2)) << c.Code;
    }
}

}  // namespace
}  // namespace sorvanedit
