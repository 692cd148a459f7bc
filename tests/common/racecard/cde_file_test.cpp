#include "common/racecard/cde_file.h"

#include <gmock/gmock.h>

#include "tests/common/racecard/sample_card.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr std::size_t kFirstTable = 72;
constexpr std::size_t kFirstItem = kFirstTable + 3 * 52;
constexpr std::size_t kFirstColor = kFirstItem + 2 * 108;

CdeLayout SmallLayout() {
    CdeLayout layout = sample_card::Layout({CdeTableKind::Kako});
    layout.LayoutHeader.Name = "出馬表（縦）"_t;
    layout.LayoutHeader.FixedCount = 12;
    layout.LayoutHeader.KakoOrder = CdeKakoOrder::OldestFirst;
    layout.LayoutHeader.BackColor1 = Color{60};
    layout.LayoutHeader.BackColor2 = Color{65};
    layout.LayoutTables[0].Link = CdeLink::KakoCard;
    layout.LayoutItems = {{.Table = 1,
                           .Code = "2A08",
                           .X = 6,
                           .Y = 8,
                           .Length = 22,
                           .LengthMin = 26,
                           .LengthMax = 28,
                           .Link = CdeLink::Horse,
                           .Prefix = "前",
                           .Suffix = "0123456789",
                           .FontSize = 64,
                           .Bold = true,
                           .BoxColor = Color{84},
                           .Flag = {2, 0, 0, 0, 0, 0, 0, 0, 0, 1},  // a switch's byte is kept as it stands
                           .Option1 = 98,
                           .Position = CdePosition::End,
                           .Selected = true},
                          {.Table = 2, .Code = "2E02", .X = -4}};
    return layout;
}

TEST(CdeFile, KeepsEveryFieldAtItsOffset) {
    const std::string bytes = EncodeLayout(SmallLayout());
    ASSERT_EQ(bytes.size(), kFirstColor + 1024);
    using Offsets = std::initializer_list<std::pair<std::size_t, int>>;
    const auto expect = [&bytes](std::size_t record, Offsets offsets) {
        for (const auto& [offset, value] : offsets) EXPECT_EQ(bytes[record + offset], value) << record << "+" << offset;
    };
    expect(0, {{0, 102},
               {25, 3},
               {26, 2},
               {30, 64},
               {33, 12},
               {36, 0x33},
               {44, 2},
               {56, 1},
               {60, 60},
               {64, 65},
               {69, 10},
               {70, 1}});
    expect(kFirstTable, {{23, 1}, {26, 40}, {28, 40}, {45, 1}, {46, 4}, {48, 1}, {52, 1}, {52 + 22, 1}});
    expect(kFirstItem,
           {{4, '2'}, {12, 6},  {14, 8}, {22, 22}, {26, 26}, {28, 28}, {36, 1}, {37, 2},  {49, '0'}, {60, 2},
            {61, 10}, {64, 64}, {72, 1}, {73, 0},  {84, 84}, {88, 2},  {97, 1}, {98, 98}, {103, 2},  {105, 1}});

    const TempFolder folder;
    SaveLayoutFile(folder / "a.cde", SmallLayout());
    EXPECT_EQ(ReadLayoutFile(folder / "a.cde").Layout, SmallLayout());
    EXPECT_THROW(ReadLayoutFile(folder / "missing.cde"), FileError);
}

TEST(CdeFile, NamesTheRecordThatIsCutShortOrOutOfRange) {
    const std::string whole = EncodeLayout(SmallLayout());
    const auto patched = [&whole](std::size_t offset, char byte) {
        return std::string(whole).replace(offset, 1, 1, byte);
    };
    const std::pair<std::string, std::string> cases[] = {
        {whole.substr(0, 71), "基本設定データ"},
        {whole.substr(0, kFirstItem - 1), "テーブルデータ(2)"},
        {whole.substr(0, kFirstItem + 108), "アイテムデータ(1)"},
        {whole.substr(0, whole.size() - 1), "色設定(255)"},
        {patched(69, '\x80'), "基本設定データ"},     // a negative number of past runs
        {patched(31, '\x80'), "基本設定データ"},     // a negative breadth of a runner's line
        {patched(25, '\x80'), "テーブルデータ(0)"},  // a negative count
        {patched(27, '\x80'), "アイテムデータ(0)"},
        {patched(kFirstTable + 52, 3), "テーブルデータ(1)"},  // a number that no table has
        {patched(kFirstItem, 100), "アイテムデータ(0)"},
        {patched(kFirstItem + 108, 3), "アイテムデータ(1)"},            // a table that the layout lacks
        {patched(kFirstItem + 108, 0), "アイテムデータ(1)"},            // out of order
        {patched(kFirstTable + 27, '\x80'), "テーブルデータ(0)"},       // a negative width
        {patched(kFirstTable + 52 + 29, '\x80'), "テーブルデータ(1)"},  // a negative height
    };
    for (const auto& [bytes, section] : cases) {
        const std::optional<CdeFault> fault = DecodeLayout(bytes).Fault;
        ASSERT_TRUE(fault) << section;
        EXPECT_EQ(ToUtf8(GetLayoutFaultMessage(*fault, "a.cde")), section + "の取得に失敗しました。\n\na.cde");
    }
    EXPECT_FALSE(DecodeLayout(EncodeLayout({})).Fault);

    // More tables or items than a layout holds.
    CdeLayout crowded = SmallLayout();
    crowded.LayoutItems.resize(kMaxLayoutItems + 1, crowded.LayoutItems.back());
    std::optional<CdeFault> fault = DecodeLayout(EncodeLayout(crowded)).Fault;
    ASSERT_TRUE(fault);
    EXPECT_EQ(ToUtf8(GetLayoutFaultMessage(*fault, "a.cde")), "アイテムデータ(1000)の取得に失敗しました。\n\na.cde");
    crowded = SmallLayout();
    for (int number = crowded.TableCount(); number <= kMaxLayoutTables; ++number)
        crowded.LayoutTables.push_back({.Number = number});
    fault = DecodeLayout(EncodeLayout(crowded)).Fault;
    ASSERT_TRUE(fault);
    EXPECT_EQ(ToUtf8(GetLayoutFaultMessage(*fault, "a.cde")), "テーブルデータ(100)の取得に失敗しました。\n\na.cde");
}

// A card tells the user why it can't take the layout, rather than failing with it.
TEST(CdeFile, ReadsACardsLayoutOrSaysWhyNot) {
    const TempFolder folder;
    SaveLayoutFile(folder / "a.cde", SmallLayout());
    SaveFile(folder / "short.cde", EncodeLayout(SmallLayout()).substr(0, 71));
    Text message;
    EXPECT_EQ(ReadCardLayout(folder / "a.cde", message), SmallLayout());
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_EQ(ReadCardLayout(folder / "short.cde", message), std::nullopt);
    EXPECT_EQ(message, GetLayoutFaultMessage({CdeSection::Header, 0}, folder / "short.cde"));
    EXPECT_EQ(ReadCardLayout(folder / "missing.cde", message), std::nullopt);
    EXPECT_EQ(message, ToText(folder / "missing.cde") + ": ファイルが見つかりません。"_t);
}

}  // namespace
}  // namespace sorvan
