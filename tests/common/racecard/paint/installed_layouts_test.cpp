#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include <random>
#include <set>

#include "common/racecard/cde_file.h"
#include "common/racecard/paint/card_painter.h"
#include "tests/common/racecard/paint/cell_faults.h"
#include "tests/common/racecard/sample_card.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using cell_faults::AddFaults;
using cell_faults::PrintedPlacement;

struct SizedCell {
    CardCell Cell;
    QSize Size;
};

// Every cell of the card, the race information and an enlarged run.
std::vector<SizedCell> AllCells(const CardLayout& layout, const RaceCardModel& model) {
    const auto size_of = [&layout](int table) { return QSize(layout.Table(table).SizeX, layout.Table(table).SizeY); };
    std::vector<SizedCell> cells = {{CardCell::RaceInfo(), size_of(kInfoTable)},
                                    {CardCell::Enlarged(0, 0), size_of(kEnlargedKakoTable)}};
    const CardGeometry geometry = SetDenmaGrid(layout, model);
    for (CardGrid grid : {CardGrid::Fixed, CardGrid::Denma}) {
        for (int row = 0; int height : geometry.RowHeights(grid)) {
            for (int col = 0; int width : geometry.ColWidths(grid)) {
                cells.push_back({geometry.CellAt(grid, {col++, row}).value(), {width, height}});
            }
            ++row;
        }
    }
    return cells;
}

class InstalledLayouts : public testing::Test {
protected:
    InstalledLayouts() {
        InstallDeployedFiles(program_.Root());
        names_ = ReadLines(folder_ / "CDEList.dat");
    }

    CardLayout Load(TextView name) const {
        const CdeReading reading = ReadLayoutFile(folder_ / ToPath(name));
        EXPECT_FALSE(reading.Fault);
        return PrepareLayout(reading.Layout);
    }

    TempFolder program_;
    Path folder_ = program_ / "SorvanEdit" / "Data";
    Lines names_;
};

TEST_F(InstalledLayouts, AreListedAndTheMainAndPrintedOnesPredict) {
    std::vector<std::string> found;
    for (const Text& name : names_) {
        const CardLayout layout = Load(name);
        EXPECT_EQ(layout.LayoutHeader.Name + ".cde", name);
        EXPECT_EQ(layout.LayoutHeader.Tate, name.Contains("縦"_t));
        found.push_back(ToUtf8(layout.LayoutHeader.Name) + (layout.HasYosouItem ? "*" : ""));
    }
    EXPECT_THAT(found, testing::ElementsAre("出馬表（縦）*", "出馬表（縦・小）", "出馬表（横）*", "出馬表（横・小）",
                                            "Brantic出馬表（横）", "Brantic小出馬表(横)", "出馬表印刷（縦）*",
                                            "出馬表印刷（横）*"));
}

// A full field with the longest texts: the longest abnormality, class and race mark.
RaceCardModel LongestTexts() {
    RaceCardModel model = sample_card::Model(18);
    model.RaLine = card_lines::With(model.RaLine, {{RaceLine::kKigouCode, "K33"}, {RaceLine::kJyuryoCode, "1"}});
    for (CardRunner& runner : model.Runners) {
        PutField(runner.SeLine, RunnerLine::kIjyouCode, "7");
        PutField(runner.KakoSeiseki, kako_field::kIjyouCode.Full, "7");
        PutField(runner.KakoSeiseki, kako_field::kGradeCode.Full, "E");
        PutField(runner.KakoSeiseki, kako_field::kJyokenCode.Full, "016");
        // Half the runners ran since the classes were named by wins.
        if (&runner - model.Runners.data() >= 9) PutField(runner.KakoSeiseki, kako_field::kDate.Full, "20250601");
    }
    return model;
}

TEST_F(InstalledLayouts, NoTextLeavesItsCellOrTouchesAnother) {
    const RaceCardModel model = LongestTexts();
    for (const Text& name : names_) {
        const CardLayout layout = Load(name);
        const CardFormatter formatter(layout, model);
        std::set<std::string> faults;
        for (const auto& [cell, size] : AllCells(layout, model)) {
            AddFaults(faults, formatter.ItemsOf(cell), CellPlacement(layout, cell, GetInnerRect(cell, size)));
        }
        EXPECT_THAT(faults, testing::IsEmpty()) << name;
    }
}

// A page sized for the paper draws each cell of the card larger, its fonts of whole points: what fits the card fits
// the page at the scales that A4 gives the installed layouts (1.13 for 出馬表（縦）, 1.88 when it fills the paper) and
// at a few others. Fonts of whole points don't grow alike with the scale, so some scales in between still push an
// upright text a pixel or two out.
TEST_F(InstalledLayouts, NoPrintedTextLeavesItsCellOrTouchesAnother) {
    const RaceCardModel model = LongestTexts();
    for (const Text& name : names_) {
        const CardLayout layout = Load(name);
        const CardFormatter formatter(layout, model);
        const CardGeometry geometry = SetDenmaGridPrint(layout, model);
        std::vector<SizedCell> cells{
            {CardCell::RaceInfo(), {layout.Table(kInfoTable).SizeX, layout.Table(kInfoTable).SizeY}}};
        for (int row = 0; int height : geometry.RowHeights(CardGrid::Denma)) {
            for (int col = 0; int width : geometry.ColWidths(CardGrid::Denma))
                cells.push_back({geometry.CellAt(CardGrid::Denma, {col++, row}).value(), {width, height}});
            ++row;
        }
        for (const double scale : {1.132, 1.37, 1.5, 1.876, 2.0, 2.63, 3.3}) {
            std::set<std::string> faults;
            for (const auto& [cell, card_size] : cells) {
                AddFaults(faults, formatter.ItemsOf(cell), PrintedPlacement(layout, cell, card_size, scale));
            }
            EXPECT_THAT(faults, testing::IsEmpty()) << name << " at " << scale;
        }
    }
}

TEST_F(InstalledLayouts, APastRunTellsItsClassOnceAndWhyItHasNoPlace) {
    RaceCardModel model = sample_card::Model();
    Text& run = model.Runner(0).KakoSeiseki;
    PutField(run, kako_field::kRyakusyo3.Full, "　　　"_t);
    PutField(run, kako_field::kGradeCode.Full, " ");
    PutField(run, kako_field::kKigouCode.Full, "000");
    PutField(run, kako_field::kJyokenCode.Full, "703");
    PutField(run, kako_field::kIjyouCode.Full, "5");
    PutField(run, kako_field::kNyusenJyuni.Full, "17");
    PutField(run, kako_field::kKakuteiJyuni.Full, "00");
    PutField(run, kako_field::kTorokuTousu.Full, "18");

    for (const Text& name : names_) {
        const CardLayout layout = Load(name);
        const auto runs = std::ranges::find(layout.LayoutTables, CdeTableKind::Kako, &CdeTableRecord::Kind);
        const CardFormatter formatter(layout, model);
        const std::span<const CellItem> items = formatter.ItemsOf({CardGrid::Denma, runs->Number, 0, 0});
        const auto showing = [items](TextView part) {
            return std::ranges::count_if(items, [part](const CellItem& item) { return item.Shown.Contains(part); });
        };
        EXPECT_EQ(showing("未"_t), 1) << name;
        EXPECT_EQ(showing("未勝利"_t), 1) << name;
        EXPECT_EQ(showing("失"_t), 1) << name;
        EXPECT_EQ(std::ranges::count(items, Text("17"), &CellItem::Shown), 0) << name;
    }
}

TEST_F(InstalledLayouts, ADamagedOneIsRefusedOrPainted) {
    const std::string whole = ReadFile(folder_ / ToPath(names_.at(0))).value();
    const RaceCardModel model = sample_card::Model();
    const CardHighlights highlights{.Coloring = {IrowakeMode::Timesa}, .DenmaComment = true, .CheckColor = true};
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    std::mt19937 random(7);
    int painted = 0;
    for (int round = 0; round < 120; ++round) {
        std::string bytes = whole;
        for (int hit = 0; hit < 40; ++hit)
            bytes[random() % (hit < 2 ? 800 : bytes.size())] = static_cast<char>(random());
        const CdeReading reading = DecodeLayout(bytes);
        if (reading.Fault) continue;
        CardLayout layout = PrepareLayout(reading.Layout, {.GridScale = 1.5, .FontPlus = 3});
        HideTablesWithoutData(layout, model);
        const CardPainter card(layout, model);
        for (const auto& [cell, size] : AllCells(layout, model)) {
            if (cell.Kako > 1) continue;
            card.DrawDenmaCell(painter, {{0, 0}, size}, cell, highlights, CellState::Hovered);
            layout.LinkAt(cell.Table, 10, 10);
        }
        ++painted;
    }
    EXPECT_GT(painted, 30);
}

}  // namespace
}  // namespace sorvan
