// The editor's layout: the file commands, the table and item commands, the mouse rules and the limits.

#include "sorvanedit/model/layout_model.h"

#include <gmock/gmock.h>

#include <random>

#include "common/racecard/cde_file.h"
#include "sorvanedit/model/item_catalogue.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"

namespace sorvanedit {
namespace {

using namespace sorvan;
using ::testing::ElementsAre;

// A half-width space of 6 x 12 pixels at 10 points, proportional to the size.
std::pair<int, int> Space(CdeFont, int points, bool, bool vertical) {
    const int w = points * 6 / 10;
    return vertical ? std::pair{w, w * 2} : std::pair{w, w * 2};
}

LayoutModel NewModel(bool tate = false) {
    LayoutModel model;
    model.NewLayout("テスト"_t, tate);
    return model;
}

// At zoom 1.0, with its first table keeping 4 units clear at its left and right and 2 at its top and bottom.
LayoutModel NewModelWithMargins() {
    LayoutModel model = NewModel();
    model.Zoom = 1.0;
    model.Table(0).YohakuX = 4;
    model.Table(0).YohakuY = 2;
    return model;
}

int Place(LayoutModel& model, int table, TextView code, int x = 0, int y = 0) {
    model.CurrentTable = table;
    return model.AddItem(code, x, y, Space);
}

struct Placed {
    int Table;
    TextView Code;
};

// A new layout with one user table (table 3) and the items placed in turn, each in its table at the top left.
LayoutModel ModelWith(std::initializer_list<Placed> items) {
    LayoutModel model = NewModel();
    model.AddTable();
    for (const Placed& item : items) Place(model, item.Table, item.Code);
    return model;
}

TEST(LayoutModelTest, NewLayoutHasTheThreeFixedTablesAndSavesTo1252Bytes) {
    TempFolder folder;
    for (const bool tate : {false, true}) {
        LayoutModel model = NewModel(tate);
        ASSERT_EQ(model.TableCount(), 3);
        EXPECT_EQ(model.FileName, "テスト.cde"_t);
        EXPECT_TRUE(model.Modified);
        EXPECT_EQ(model.Table(2).SizeX, tate ? 64 : 256);
        EXPECT_EQ(model.Table(2).SizeY, tate ? 256 : 64);
        model.Save(folder.Root());
        EXPECT_FALSE(model.Modified);
        EXPECT_EQ(ReadFile(folder / "テスト.cde")->size(), 1252u);
    }
}

TEST(LayoutModelTest, SavedLayoutReopensByteForByte) {
    TempFolder folder;
    LayoutModel model = ModelWith({{3, "1A03"}, {0, "0B03"}, {3, "1A11"}, {2, "2A01"}});
    model.Item(model.Selected[0]).Prefix = "前"_t;
    model.Save(folder.Root());
    const std::string first = *ReadFile(folder / "テスト.cde");

    LayoutModel reopened;
    EXPECT_TRUE(reopened.Open(folder.Root(), "テスト"_t).empty());
    EXPECT_FALSE(reopened.Modified);
    reopened.Save(folder.Root());
    EXPECT_EQ(*ReadFile(folder / "テスト.cde"), first);

    // Saved grouped by ascending table, numbered in file order.
    std::vector<int> tables;
    for (int i = 0; i < reopened.ItemCount(); ++i) {
        tables.push_back(reopened.Item(i).Table);
        EXPECT_EQ(reopened.Item(i).Serial, i);
    }
    EXPECT_THAT(tables, ElementsAre(0, 2, 3, 3));
}

// Each installed layout, opened and saved again without an edit, is the same file to the byte, and the editor holds
// what the race card reads of it.
TEST(LayoutModelTest, EveryInstalledLayoutSavesBackToTheByte) {
    TempFolder program;
    InstallDeployedFiles(program.Root());
    const Path data = program / "SorvanEdit" / "Data";
    const Lines names = ReadLines(data / "CDEList.dat");
    ASSERT_EQ(names.size(), 8u);
    for (const Text& name : names) {
        const std::string installed = *ReadFile(data / ToPath(name));
        LayoutModel model;
        ASSERT_TRUE(model.Open(data, name.View().Left(name.Length() - 4)).empty()) << name;
        EXPECT_EQ(model.Data, ReadLayoutFile(data / ToPath(name)).Layout) << name;
        model.Save(data);
        EXPECT_TRUE(*ReadFile(data / ToPath(name)) == installed) << name;
    }
}

// A layout as large as the editor makes one: every table, every item, the longest names and texts, the largest sizes
// and counts. The editor and the race card read back each field of it, and the editor writes it again to the byte.
TEST(LayoutModelTest, TheLargestLayoutReopensFieldForFieldInTheEditorAndTheCard) {
    TempFolder folder;
    LayoutModel model;
    model.NewLayout("最大の出馬表ですよね"_t, true);
    while (model.AddTable() == Refusal::None) {
    }
    ASSERT_EQ(model.TableCount(), kTableLimit);
    for (int t = 0; t < model.TableCount(); ++t) {
        CdeTableRecord& table = model.Table(t);
        table.SizeX = table.SizeY = 1024;
        table.YohakuX = table.YohakuY = 32;
        if (t > 2) table.Name = "十文字のテーブル名前"_t;
    }
    for (int t = 3; model.ItemCount() < kMaxLayoutItems; ++t) {
        for (int k = 0; k < kItemsPerTable && model.ItemCount() < kMaxLayoutItems; ++k) {
            CdeItemRecord& item = model.Item(Place(model, t, "1I29"));
            item.Prefix = item.Suffix = "五文字まで"_t;
            item.X = item.Y = 1024;
            item.Width = item.Height = 256;
            item.FontSize = 72;
        }
    }
    CdeHeader& header = model.Data.LayoutHeader;
    header.TableSize = 256;
    header.KakoCount = 127;
    header.FixedCount = kScrollLimit;
    model.Save(folder.Root());
    const std::string bytes = *ReadFile(folder / "最大の出馬表ですよね.cde");
    EXPECT_EQ(bytes.size(), 72u + 52u * kTableLimit + 108u * kMaxLayoutItems + 1024u);

    LayoutModel reopened;
    ASSERT_TRUE(reopened.Open(folder.Root(), "最大の出馬表ですよね"_t).empty());
    EXPECT_EQ(reopened.Data, model.Data);
    EXPECT_EQ(reopened.FirstItem[12], 900);
    EXPECT_EQ(reopened.TableItemCount[12], 100);
    reopened.Modified = true;
    reopened.Save(folder.Root());
    EXPECT_EQ(*ReadFile(folder / "最大の出馬表ですよね.cde"), bytes);

    const CdeReading card = ReadLayoutFile(folder / "最大の出馬表ですよね.cde");
    ASSERT_FALSE(card.Fault);
    EXPECT_EQ(card.Layout, model.Data);
}

TEST(LayoutModelTest, DamagedFilesGiveTheirCodesAndLeaveNothingOpen) {
    TempFolder folder;
    LayoutModel model = NewModel();
    model.Save(folder.Root());
    const std::string empty = *ReadFile(folder / "テスト.cde");
    Place(model, 0, "0A01");
    Place(model, 0, "0A02");
    model.Save(folder.Root());
    const std::string whole = *ReadFile(folder / "テスト.cde");
    std::string far_table = whole;
    far_table[72 + 3 * 52] = static_cast<char>(100);  // the first item's table number

    const struct {
        std::string Bytes;
        std::vector<DataError> Errors;
    } cases[] = {
        {whole.substr(0, 40), {{0, -1}, {1, -101}, {2, -201}, {0, -2}}},
        {whole.substr(0, 20), {{0, -1}, {0, -2}}},         // cut before its counts: no table or item to read
        {empty.substr(0, 72 + 52), {{1, -101}, {0, -2}}},  // no item to read
        {whole.substr(0, 72 + 52), {{1, -101}, {2, -201}, {0, -2}}},
        {whole.substr(0, 72 + 3 * 52 + 108 + 20), {{2, -201}, {0, -2}}},
        {whole.substr(0, whole.size() - 4), {{0, -2}}},
        {far_table, {{2, -201}}},
    };
    for (const auto& c : cases) {
        SaveFile(folder / "壊.cde", c.Bytes);
        LayoutModel opened;
        opened.Selected = {0};
        EXPECT_EQ(opened.Open(folder.Root(), "壊"_t), c.Errors);
        EXPECT_FALSE(opened.IsOpen());
        EXPECT_TRUE(opened.Selected.empty());
        EXPECT_EQ(opened.ItemCount(), 0);
    }
    LayoutModel missing;
    EXPECT_FALSE(missing.Open(folder.Root(), "ない"_t).empty());
}

TEST(LayoutModelTest, MutatedFilesNeverBreakTheEditor) {
    TempFolder folder;
    LayoutModel model = ModelWith({{0, "0A01"}, {3, "1A03"}, {3, "1D03"}});
    model.Save(folder.Root());
    const std::string whole = *ReadFile(folder / "テスト.cde");
    std::mt19937 random(20);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = whole;
        for (int n = 0; n < 4; ++n) bytes[random() % bytes.size()] = static_cast<char>(random());
        if (round % 7 == 0) bytes.resize(random() % bytes.size());
        SaveFile(folder / "変.cde", bytes);
        LayoutModel opened;
        if (!opened.Open(folder.Root(), "変"_t).empty()) continue;
        for (int t = 0; t < opened.TableCount(); ++t) {
            opened.CurrentTable = t;
            opened.DrawingOrder(t);
            opened.HoverItemAt(10, 10);
            if (opened.SelectAll(t) == Refusal::None) opened.CopyOrRemoveItems(true, true);
        }
        opened.Save(folder.Root());
    }
}

TEST(LayoutModelTest, FailedSaveKeepsTheOldFileAndStaysModified) {
    TempFolder folder;
    LayoutModel model = NewModel();
    model.Save(folder.Root());
    Place(model, 0, "0A01");
    const FileWatch failing([](FileAccess access, const Path&) {
        if (access == FileAccess::Write) throw FileError(Path("x"), "full");
    });
    EXPECT_THROW(model.Save(folder.Root()), FileError);
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(ReadFile(folder / "テスト.cde")->size(), 1252u);
}

// A layout written elsewhere may carry items marked in their editor byte; those marks select nothing here, so that a
// save or a table move followed by a delete or a drag touches only what the user selected.
TEST(LayoutModelTest, MarksThatAFileCarriesSelectNothing) {
    TempFolder folder;
    LayoutModel written = ModelWith({{0, "0A01"}, {3, "1A03"}, {3, "1A02"}});
    written.Save(folder.Root());
    for (CdeItemRecord& item : written.Data.LayoutItems) item.Selected = true;
    SaveLayoutFile(folder / "テスト.cde", written.Data);

    for (const bool save : {true, false}) {
        LayoutModel model;
        ASSERT_TRUE(model.Open(folder.Root(), "テスト"_t).empty());
        model.CurrentTable = 3;
        model.Selected = {model.ItemsOf(3).back()};
        if (save) {
            model.Save(folder.Root());
        } else {
            model.SwapTables(2, 3);
            model.CurrentTable = 2;
        }
        ASSERT_EQ(model.Selected.size(), 1u) << save;
        EXPECT_EQ(model.Item(model.Selected.front()).Code, "1A02"_t);
        model.CopyOrRemoveItems(true, false);
        EXPECT_EQ(model.ItemCount(), 2) << save;
    }
}

// Nor do the numbers that a file gives its items: a delete takes the selected records, whatever they are numbered.
TEST(LayoutModelTest, ADeleteTakesOnlyTheSelectedItemsWhateverTheFileNumbersThem) {
    TempFolder folder;
    LayoutModel written = ModelWith({{3, "1A03"}, {3, "1A02"}, {3, "1A11"}});
    written.Save(folder.Root());
    for (CdeItemRecord& item : written.Data.LayoutItems) item.Serial = 0;
    SaveLayoutFile(folder / "テスト.cde", written.Data);

    LayoutModel model;
    ASSERT_TRUE(model.Open(folder.Root(), "テスト"_t).empty());
    model.CurrentTable = 3;
    model.Selected = {1};
    model.CopyOrRemoveItems(true, false);
    ASSERT_EQ(model.ItemCount(), 2);
    EXPECT_EQ(model.Item(0).Code, "1A03"_t);
    EXPECT_EQ(model.Item(1).Code, "1A11"_t);
    EXPECT_EQ(model.Item(1).Serial, 1);
}

TEST(LayoutModelTest, TableCommandsKeepTheirLimitsAndTheirItems) {
    LayoutModel model = NewModel();
    EXPECT_EQ(model.InsertTable(1), Refusal::NotBeforeInfo);
    EXPECT_EQ(model.DeleteTable(2), Refusal::FixedTable);
    EXPECT_EQ(model.AddTable(), Refusal::None);
    EXPECT_EQ(model.Table(3).Name, "ﾃｰﾌﾞﾙ  0"_t);
    model.Table(3).Name = "ﾃｰﾌﾞﾙ 10"_t;
    model.AddTable();
    EXPECT_EQ(model.Table(4).Name, "ﾃｰﾌﾞﾙ 11"_t);

    Place(model, 4, "1A03");
    Place(model, 3, "1A02");  // into an empty table: to the front of the list
    EXPECT_EQ(model.Item(0).Code, "1A02"_t);
    EXPECT_EQ(model.InsertTable(2), Refusal::None);
    EXPECT_EQ(model.Table(3).Name, "*過去成績"_t);
    EXPECT_EQ(model.Item(model.ItemsOf(4).at(0)).Code, "1A02"_t);
    EXPECT_EQ(model.Item(model.ItemsOf(5).at(0)).Code, "1A03"_t);

    model.SwapTables(4, 5);
    EXPECT_EQ(model.Item(model.ItemsOf(4).at(0)).Code, "1A03"_t);
    EXPECT_EQ(model.DeleteTable(4), Refusal::None);
    EXPECT_EQ(model.ItemCount(), 1);
    EXPECT_EQ(model.Item(0).Table, 4);

    while (model.TableCount() < kTableLimit) model.AddTable();
    EXPECT_EQ(model.AddTable(), Refusal::TableLimit);
    EXPECT_EQ(model.InsertTable(3), Refusal::TableLimit);
}

TEST(LayoutModelTest, ANewItemTakesTheTablesLooksAndTheLastItemsFont) {
    LayoutModel model = NewModel();
    model.AddTable();
    model.Table(3).Muki = sorvan::CdeMuki::Vertical;
    model.Table(3).BackColor1 = kBlue;
    model.LastFontSize = 12;
    model.LastBold = true;
    model.LastFuchi = true;
    model.LastFontColor = kGreen;
    model.LastFuchiColor = kBlue;
    const int older = Place(model, 3, "1A01");
    const CdeItemRecord& item = model.Item(Place(model, 3, "1A02", 6, 8));
    EXPECT_EQ(item.Table, 3);
    EXPECT_EQ(item.Code, "1A02"_t);
    EXPECT_EQ(std::pair(item.X, item.Y), std::pair(6, 8));
    EXPECT_EQ(item.Order, 0);  // in front, the older one behind it
    EXPECT_EQ(model.Item(older).Order, 1);
    EXPECT_EQ(item.Muki, sorvan::CdeMuki::Vertical);
    EXPECT_EQ(item.BackColor, kBlue);
    EXPECT_TRUE(item.Visible && item.AutoSize && item.Touka);
    EXPECT_EQ(item.FontSize, 12);
    EXPECT_TRUE(item.Bold && item.Fuchi);
    EXPECT_EQ(item.FontColor, kGreen);
    EXPECT_EQ(item.FuchiColor, kBlue);
    EXPECT_EQ(item.BoxColor, kRed);
    EXPECT_FALSE(item.ShowName);
}

TEST(LayoutModelTest, AMovedItemSetsTheNextPlaceAtItsRightOrTheRowBelow) {
    struct Case {
        bool Tate;
        int X, Y, Width, Height;
        CanvasPoint Next;  // at zoom 2
    };
    const Case cases[] = {
        {false, 10, 20, 30, 12, {80, 40}},  // room to its right
        {false, 100, 20, 28, 12, {0, 64}},  // at the inner right edge: the row below
        {false, 100, 50, 28, 14, {0, 0}},   // and at the inner bottom edge too: the top again
        {true, 40, 100, 24, 40, {0, 280}},  // a vertical layout goes on below
    };
    for (const Case& c : cases) {
        LayoutModel model = NewModel(c.Tate);
        model.AddTable();  // 128 x 64, or 64 x 128 in a vertical layout
        model.CurrentTable = 3;
        CdeItemRecord item;
        item.X = c.X;
        item.Y = c.Y;
        item.Width = c.Width;
        item.Height = c.Height;
        model.NextPositionAfter(item);
        EXPECT_EQ(model.NextItemPos, c.Next) << c.X << "," << c.Y;
    }
}

TEST(LayoutModelTest, TableNamesLoseEveryLeadingStar) {
    LayoutModel model = NewModel();
    model.AddTable();
    EXPECT_EQ(LayoutModel::CleanTableName(model.Table(3), "**x"), "x"_t);
    model.Table(3).Name = LayoutModel::CleanTableName(model.Table(3), "***");
    EXPECT_EQ(model.DeleteTable(3), Refusal::None);
    EXPECT_EQ(LayoutModel::CleanTableName(model.Table(2), "*過去成績"_t), "*過去成績"_t);
}

TEST(LayoutModelTest, PlacementFlowsAlongTheRowAndRefusesTheLimits) {
    LayoutModel model = NewModel();
    model.AddTable();
    model.CurrentTable = 3;  // 128 x 64
    model.Zoom = 1.0;
    const auto place = [&](TextView code) {
        const auto [x, y] = model.PlacePosition(false, {});
        return model.AddItem(code, x, y, Space);
    };
    const int first = place("1A01");  // 2 cells of 6: 12 x 12
    EXPECT_EQ(model.Item(first).X, 0);
    EXPECT_EQ(model.NextItemPos, (CanvasPoint{12, 0}));
    place("1A03");  // 36 cells: 216 wide, fitted to the table's 128
    EXPECT_EQ(model.NextItemPos, (CanvasPoint{0, 12}));

    EXPECT_EQ(model.CheckPlace("1A00---出走馬情報---"_t, 3), Refusal::Ignored);
    EXPECT_EQ(model.CheckPlace(""_t, 3), Refusal::Ignored);
    EXPECT_EQ(model.CheckPlace("0A01開催年"_t, 3), Refusal::Ignored);  // another class's list
    Place(model, 3, "1D03");
    EXPECT_EQ(model.Item(model.Selected[0]).Width, 64);
    model.AddTable();
    EXPECT_EQ(model.CheckPlace("1D03勝負服画像"_t, 4), Refusal::SilksPlaced);
    while (model.TableItemCount[4] < kItemsPerTable) Place(model, 4, "1A01");
    EXPECT_EQ(model.CheckPlace("1A01枠番"_t, 4), Refusal::TableFull);
}

// Each code's own lengths, switches and marker text, as a placed item takes them and its saved record keeps them.
TEST(LayoutModelTest, APlacedItemStartsWithItsCodesLengthsSwitchesAndMarker) {
    struct Case {
        int Table;
        const char* Code;
        int LengthMin;
        int LengthMax;
        std::array<std::uint8_t, 4> Flags;
        const char* Prefix;
        int PrefixBytes;  // as the record stores it
    };
    const Case cases[] = {
        {0, "0A05", 0, 2, {1, 0, 0, 0}, "", 0},   // the first of a run of codes
        {0, "0C11", 0, 12, {1, 1, 1, 1}, "", 0},  // every switch on
        {0, "0F08", 0, 6, {}, "", 0},             // the last of a run
        {0, "0Z01", 0, 0, {}, "　", 2},           // an input text starts as one full-width space
        {3, "1A10", 0, 0, {}, "B", 1},            // a marker shows its own text only
        {3, "1C05", 0, 0, {}, "替", 2},
        {3, "1D03", 0, 0, {}, "", 0},   // a picture has no text
        {3, "1I05", 9, 18, {}, "", 0},  // the rate needs room beyond the counts
        {3, "1I29", 9, 18, {}, "", 0},
        {3, "1Y04", 2, 2, {1, 1, 0, 0}, "", 0},
        {2, "2A08", 0, 4, {0, 1, 1, 0}, "", 0},  // a switch that the item page doesn't offer
        {2, "2C06", 0, 0, {}, "B", 1},
        {2, "2E12", 4, 4, {}, "", 0},  // after the gap where 2E11 would be
        {2, "2E18", 4, 4, {1, 0, 0, 0}, "", 0},
    };
    TempFolder folder;
    LayoutModel model = NewModel();
    model.AddTable();
    for (const Case& c : cases) Place(model, c.Table, Text::FromUtf8(c.Code));
    model.Save(folder.Root());
    const std::string bytes = *ReadFile(folder / "テスト.cde");
    LayoutModel reopened;
    ASSERT_TRUE(reopened.Open(folder.Root(), "テスト"_t).empty());
    for (const Case& c : cases) {
        const auto found = std::ranges::find(reopened.Data.LayoutItems, Text::FromUtf8(c.Code), &CdeItemRecord::Code);
        ASSERT_NE(found, reopened.Data.LayoutItems.end()) << c.Code;
        EXPECT_EQ(found->LengthMin, c.LengthMin) << c.Code;
        EXPECT_EQ(found->LengthMax, c.LengthMax) << c.Code;
        EXPECT_EQ(found->Length, c.LengthMax) << c.Code;
        for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(found->Flag[f], c.Flags[f]) << c.Code << " " << f + 1;
        EXPECT_EQ(found->Prefix, Text::FromUtf8(c.Prefix)) << c.Code;
        const std::size_t record =
            72 + 4 * 52 + 108 * static_cast<std::size_t>(found - reopened.Data.LayoutItems.begin());
        EXPECT_EQ(bytes[record + 60], c.PrefixBytes) << c.Code;
    }
}

TEST(LayoutModelTest, TheSilksAndTheHorseMarkKeepASizeOfTheirOwn) {
    struct Case {
        TextView Code;
        sorvan::CdeMuki Muki;
        int Option1;
        int Width, Height;
        bool NeverResized;
    };
    const Case cases[] = {
        {"1D03", sorvan::CdeMuki::Horizontal, 0, 64, 64, true},  {"1D03", sorvan::CdeMuki::Horizontal, 2, 32, 32, true},
        {"1A08", sorvan::CdeMuki::Horizontal, 0, 42, 14, true},  {"1A08", sorvan::CdeMuki::Vertical, 0, 14, 42, true},
        {"1A01", sorvan::CdeMuki::Horizontal, 0, 12, 12, false},  // 2 cells of 6 x 12
    };
    const LayoutModel model = NewModel();
    for (const Case& c : cases) {
        CdeItemRecord item;
        item.Code = c.Code;
        item.Muki = c.Muki;
        item.Option1 = c.Option1;
        item.FontSize = 10;
        item.AutoSize = true;
        item.Length = 2;
        model.AutoFitItem(item, Space);
        EXPECT_EQ(std::pair(item.Width, item.Height), std::pair(c.Width, c.Height)) << c.Code;
        EXPECT_EQ(LayoutModel::IsNeverResized(item), c.NeverResized) << c.Code;
    }
}

TEST(LayoutModelTest, ClipboardLeavesTheSilksAndRefusesToPassTheLimits) {
    LayoutModel model = NewModel();
    model.AddTable();
    model.AddTable();
    Place(model, 3, "1D03");
    Place(model, 3, "1A03");
    model.Selected = {0, 1};
    model.CopyOrRemoveItems(false, true);
    ASSERT_EQ(model.Clipboard.size(), 1u);
    EXPECT_EQ(model.Clipboard[0].Code, "1A03"_t);

    EXPECT_EQ(model.CheckPaste(0), Refusal::WrongTable);  // runner items into the race information
    EXPECT_EQ(RefusalMessage(Refusal::WrongTable), "このテーブルには貼り付けできません。"_t);
    ASSERT_EQ(model.CheckPaste(4), Refusal::None);
    model.PasteItems(4);
    ASSERT_EQ(model.Selected.size(), 1u);
    EXPECT_EQ(model.Item(model.Selected[0]).Table, 4);

    model.Clipboard.assign(100, model.Clipboard[0]);
    EXPECT_EQ(model.CheckPaste(4), Refusal::TableFull);

    model.Selected = {0};
    model.CopyOrRemoveItems(true, false);
    EXPECT_TRUE(model.Clipboard.empty());
    EXPECT_EQ(model.ItemCount(), 2);
}

// Items copied in one layout are pasted into another opened or made after it, as they were when copied, and saved
// there.
TEST(LayoutModelTest, TheClipboardCarriesItemsIntoTheNextLayout) {
    TempFolder folder;
    LayoutModel other = NewModel(true);
    other.AddTable();
    other.Save(folder.Root());

    LayoutModel model = ModelWith({{3, "1A03"}, {3, "1A02"}});
    model.Item(1).X = 30;
    model.Item(1).FontSize = 14;
    model.Item(1).Prefix = "("_t;
    model.Selected = {1, 0};
    model.CopyOrRemoveItems(false, true);
    const std::vector<CdeItemRecord> copied = model.Clipboard;
    model.Item(1).X = 60;
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened" : "new");
        if (opened) {
            ASSERT_TRUE(model.Open(folder.Root(), "テスト"_t).empty());
        } else {
            model.NewLayout("別"_t, false);
            model.AddTable();
        }
        ASSERT_EQ(model.CheckPaste(3), Refusal::None);
        model.PasteItems(3);
        ASSERT_EQ(model.ItemsOf(3).size(), 2u);
        for (std::size_t k = 0; k < copied.size(); ++k) {
            CdeItemRecord pasted = model.Item(model.Selected[k]);
            EXPECT_EQ(pasted.Table, 3);
            pasted.Table = copied[k].Table;
            pasted.Serial = copied[k].Serial;
            EXPECT_EQ(pasted, copied[k]);
        }
        model.Save(folder.Root());
        const CdeReading saved = ReadLayoutFile(folder / ToPath(model.FileName));
        ASSERT_FALSE(saved.Fault);
        EXPECT_EQ(saved.Layout, model.Data);
    }
}

TEST(LayoutModelTest, DepthsComeToTheFrontAndRenumberOnDrawing) {
    LayoutModel model = NewModel();
    const int a = Place(model, 0, "0A01");
    Place(model, 0, "0A02");
    Place(model, 0, "0A03");
    EXPECT_EQ(model.Item(a).Order, 2);
    model.MoveItemDepth(true, a);
    std::vector<int> depths;
    for (const int i : model.ItemsOf(0)) depths.push_back(model.Item(i).Order);
    EXPECT_THAT(depths, ElementsAre(0, 2, 1));
    model.MoveItemDepth(false, 0);
    const std::vector<int> order = model.DrawingOrder(0);
    EXPECT_EQ(order.front(), 0);
    EXPECT_EQ(model.Item(0).Order, 2);
}

TEST(LayoutModelTest, DragMovesInWholeStepsAndResizesWithinTheTable) {
    LayoutModel model = NewModel();
    model.Zoom = 2.0;
    const int item = Place(model, 0, "0A01", 10, 10);
    CdeItemRecord& record = model.Item(item);
    record.Width = 8;
    record.Height = 12;

    Drag move{.AnchorX = 20, .AnchorY = 10};
    EXPECT_TRUE(model.DragTo(move, 50, 20));  // 10 pixels: 5 units, 4 moved
    EXPECT_EQ(record.X, 14);
    EXPECT_EQ(move.AnchorX, 24);
    EXPECT_FALSE(model.DragTo(move, 50, 20));

    Drag left{.AnchorX = 14, .AnchorY = 10, .Resize = true, .Sizing = {.Left = true}};
    model.DragTo(left, 32, 20);
    EXPECT_EQ(record.Width, 6);
    EXPECT_FALSE(record.AutoSize);
    model.DragTo(left, 36, 20);
    EXPECT_EQ(record.Width, 6);  // that edge only grows it now

    Drag far{.AnchorX = 0, .AnchorY = 0};
    model.DragTo(far, 2000, 0);
    EXPECT_EQ(record.X, 512 - 6);

    EXPECT_EQ(model.HoverItemAt((record.X + 1) * 2, 22), item);
    EXPECT_TRUE(model.EdgesAt(item, (record.X + 6) * 2, 30).Right);
}

// An item wider or higher than its table's inside, as a layout made elsewhere or a table made smaller leaves it, is
// moved to the inside's edge and cut to it on the first step of a drag along that way, and only along that way.
TEST(LayoutModelTest, AnItemLargerThanItsTableIsCutToItsInsideWhenDragged) {
    LayoutModel model = NewModelWithMargins();
    CdeItemRecord& record = model.Item(Place(model, 0, "0A01"));
    const struct {
        int PointerX, PointerY;  // from an anchor at (100, 20)
        int X, Y, Width, Height;
    } cases[] = {
        {110, 20, 0, 10, 512 - 8, 90},
        {100, 30, 30, 0, 600, 64 - 4},
        {90, 10, 0, 0, 512 - 8, 64 - 4},
    };
    for (const auto& c : cases) {
        record.X = 30;
        record.Y = 10;
        record.Width = 600;
        record.Height = 90;
        Drag move{.AnchorX = 100, .AnchorY = 20};
        model.DragTo(move, c.PointerX, c.PointerY);
        EXPECT_EQ(std::tie(record.X, record.Y, record.Width, record.Height), std::tie(c.X, c.Y, c.Width, c.Height))
            << c.PointerX << "," << c.PointerY;
    }
}

// Past the left or top of the canvas the pointer still counts in pixels: at zoom 2.0, 20 pixels are 10 units.
TEST(LayoutModelTest, APointerLeftOfOrAboveTheCanvasMovesTheItemsAsFarAsInsideIt) {
    LayoutModel model = NewModel();
    model.Zoom = 2.0;
    const int near = Place(model, 0, "0A01", 10, 10);
    const int far = Place(model, 0, "0A02", 200, 40);
    model.Selected = {near, far};
    Drag move{.AnchorX = 20, .AnchorY = 20};
    model.DragTo(move, -20, -10);  // 30 units left and 25 up
    EXPECT_EQ(std::tie(model.Item(near).X, model.Item(near).Y), std::tuple(0, 0));
    EXPECT_EQ(std::tie(model.Item(far).X, model.Item(far).Y), std::tuple(170, 16));
}

// An edge dragged past the table's inner edge stops there, and the opposite edge stays where it was.
TEST(LayoutModelTest, AnEdgeDraggedOutOfTheTableStopsAtItsEdge) {
    LayoutModel model = NewModelWithMargins();
    const int item = Place(model, 0, "0A01");
    CdeItemRecord& record = model.Item(item);
    const struct {
        Edges Sizing;
        int PointerX, PointerY;  // from an anchor at (100, 20)
        int X, Y, Width, Height;
    } cases[] = {
        {{.Left = true}, -300, 20, 0, 10, 40, 20},
        {{.Right = true}, 900, 20, 10, 10, 512 - 8 - 10, 20},
        {{.Top = true}, 100, -50, 10, 0, 30, 30},
        {{.Bottom = true}, 100, 200, 10, 10, 30, 64 - 4 - 10},
        {{.Left = true, .Top = true}, -300, -50, 0, 0, 40, 30},
    };
    for (const auto& c : cases) {
        record.X = 10;
        record.Y = 10;
        record.Width = 30;
        record.Height = 20;
        Drag drag{.AnchorX = 100, .AnchorY = 20, .Resize = true, .Sizing = c.Sizing};
        model.DragTo(drag, c.PointerX, c.PointerY);
        EXPECT_EQ(std::tie(record.X, record.Y, record.Width, record.Height), std::tie(c.X, c.Y, c.Width, c.Height))
            << c.PointerX << "," << c.PointerY;
    }
}

TEST(LayoutModelTest, ScrollIsCappedAtItsByte) {
    LayoutModel model = NewModel();
    model.AddTable();
    model.AddTable();
    EXPECT_EQ(model.ScrollMaximum(), 12);
    model.Data.LayoutHeader.KakoCount = 127;
    EXPECT_EQ(model.ScrollMaximum(), kScrollLimit);
    model.SetKihonSize(80);
    EXPECT_EQ(model.Table(3).SizeY, 80);
    EXPECT_EQ(model.Table(1).SizeY, 256);
}

TEST(ItemCatalogueTest, ListsEveryClassAndLabelsItsCodes) {
    EXPECT_EQ(CatalogueLines(0).size() + CatalogueLines(1).size() + CatalogueLines(2).size(), 251u);
    EXPECT_EQ(ItemLabel("1A03"), "馬名"_t);
    EXPECT_EQ(ItemLabel("2E12"), "ﾚｰｽ前半３ハロン"_t);
    EXPECT_EQ(ItemLabel("2E11"), ""_t);
    EXPECT_EQ(ItemLabel("1A00"), ""_t);
    EXPECT_TRUE(CatalogueLines(3).empty());
}

}  // namespace
}  // namespace sorvanedit
