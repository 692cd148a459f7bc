#include "sorvan/betting/odds_painter.h"

#include <gmock/gmock.h>

#include "common/racecard/layout_colors.h"
#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/jikei_table.h"
#include "sorvan/betting/logic/odds_tables.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

// The win odds of horse 1 at four announcements, newest first, under the three summary rows.
class JikeiPainting : public testing::Test {
protected:
    JikeiPainting() {
        grid_.setFrameShape(QFrame::NoFrame);
        grid_.SetColCount(3);
        grid_.SetRowCount(kJikeiFirstRow + 4);
        grid_.SetFixedCols(1);
        const Lines odds{" 30.0", " 20.0", " 10.6", " 10.0"};
        for (int k = 0; k < 4; ++k) grid_.SetCell(2, kJikeiFirstRow + k, odds[static_cast<std::size_t>(k)]);
        grid_.SetPaintHook([this](const CellPaint& cell) { DrawOddsCell(grid_, OddsGrid::Jikei, cell, {}); });
        grid_.resize(200, 200);
        ShowAndActivate(grid_);
    }

    Color Background(int row) {
        const QRect cell = grid_.CellRect(2, row);
        return PixelAt(grid_, {cell.right() - 3, cell.top() + 3});
    }

    StringGrid grid_;
};

TEST_F(JikeiPainting, ColoursTheChangesButNotTheTwoOldestRows) {
    EXPECT_EQ(Background(kJikeiFirstRow), kRed);      // 30.0 after 20.0
    EXPECT_EQ(Background(kJikeiFirstRow + 1), kRed);  // 20.0 after 10.6
    // 10.6 after 10.0 would be pink, but the last two rows stay plain.
    EXPECT_EQ(Background(kJikeiFirstRow + 2), kWhite);
    EXPECT_EQ(Background(kJikeiFirstRow + 3), kWhite);
}

// A corner of a quinella matrix and of its popularity list, away from the current row and column.
class OddsPainting : public testing::Test {
protected:
    OddsPainting() {
        for (StringGrid* grid : {&odds_, &ninki_}) {
            grid->setFrameShape(QFrame::NoFrame);
            grid->SetDefaultColWidth(60);
            grid->resize(300, 200);
        }
        odds_.SetColCount(4);
        odds_.SetRowCount(4);
        odds_.SetFixedCols(1);
        odds_.SetRowCells(0, {"番"_t, "１"_t, "２"_t, "３"_t});
        odds_.SetRowCells(2, {"２"_t, "", "", "   取消"_t});
        odds_.SetRowCells(3, {"３"_t, "", "  150.0", "   50.0"});
        ninki_.SetColCount(3);
        ninki_.SetRowCount(3);
        ninki_.SetRowCells(1, {"1 1", " 2- 3", "   50.0"});
        ninki_.SetRowCells(2, {"0 2", " 1- 3", "   50.0"});
        state_.Type = BetType::Umaren;
        state_.Wakuban = {0, 1, 2, 3};
        odds_.SetPaintHook([this](const CellPaint& cell) { DrawOddsCell(odds_, OddsGrid::Odds, cell, state_); });
        ninki_.SetPaintHook([this](const CellPaint& cell) { DrawOddsCell(ninki_, OddsGrid::Ninki, cell, state_); });
        ShowAndActivate(odds_);
        ShowAndActivate(ninki_);
    }

    static Color Background(StringGrid& grid, int col, int row) {
        grid.Repaint();
        const QRect cell = grid.CellRect(col, row);
        return PixelAt(grid, {cell.right() - 3, cell.top() + 3});
    }

    StringGrid odds_;
    StringGrid ninki_;
    OddsPaintState state_;
};

TEST_F(OddsPainting, GreysWhatHasNoOddsWhatTheRangeHidesAndRowsLeftOut) {
    EXPECT_EQ(Background(odds_, 0, 0), Color{0xD89F02});  // the corner
    EXPECT_EQ(Background(odds_, 3, 0), GetWakuColor(3));
    EXPECT_EQ(Background(odds_, 2, 2), kSilver);  // the diagonal
    EXPECT_EQ(Background(odds_, 3, 2), kSilver);
    EXPECT_EQ(Background(odds_, 2, 3), kWhite);
    EXPECT_EQ(Background(odds_, 3, 3), kWhite);

    state_.Mask = OddsMask::Of(4, 8);  // from 10 up to 100 times
    EXPECT_EQ(Background(odds_, 2, 3), kSilver);
    EXPECT_EQ(Background(odds_, 3, 3), kWhite);
    state_.Mask = OddsMask::Of(8, 4);
    EXPECT_EQ(Background(odds_, 2, 3), kSilver);

    state_.Mask = {};
    const std::pair<int, std::array<Color, 3>> rows[] = {
        {1, {Color{0x8C6419}, Color{0xD89F02}, kWhite}},
        {2, {kGray, kGray, kSilver}},
    };
    for (const auto& [row, colours] : rows) {
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(Background(ninki_, col, row), colours[static_cast<std::size_t>(col)]) << col << "," << row;
        }
    }
}

// The axis view of horse 1 for the partner 2: the combinations are labels, the better buy light blue and the worse
// pink. The wide odds take no mark, whatever stands where one would.
TEST_F(OddsPainting, ShowsTheAxisViewsLabelsAndBetterBuys) {
    StringGrid axis;
    axis.setFrameShape(QFrame::NoFrame);
    axis.SetDefaultColWidth(60);
    axis.resize(700, 100);
    axis.SetColCount(kAxisColumnCount);
    axis.SetRowCount(3);
    axis.SetFixedCols(0);
    axis.SetRowCells(1, {"1-1", "     50.0", " 1- 2", "      6.6", " 1- 2", "     10.0", " 2- 1", "     20.0", " 1- 2",
                         "  3.0～  4.1"});
    const auto mark = [&](int col, char flag) {
        axis.SetCell(col, 1, PadSpace(Pad::Right, kMarkPosition - 1, axis.Cell(col, 1)) + flag);
    };
    mark(kBracketOdds, '1');
    mark(kQuinellaOdds, '0');
    mark(kAxisFirstOdds, '1');
    axis.SetCell(kWideOdds, 1, "   3.0～ 1");
    state_.Jiku = 1;
    axis.SetPaintHook([&](const CellPaint& cell) { DrawOddsCell(axis, OddsGrid::Odds, cell, state_); });
    ShowAndActivate(axis);
    const Color light_blue{0xFFF0D0};
    const Color pink{0xF0D0FF};
    const Color label{0x8C6419};
    const std::pair<int, Color> cells[] = {
        {kBracketKumi, label},        {kBracketOdds, light_blue},  {kQuinellaKumi, label}, {kQuinellaOdds, pink},
        {kAxisFirstOdds, light_blue}, {kPartnerFirstOdds, kWhite}, {kWideKumi, label},     {kWideOdds, kWhite},
    };
    for (const auto& [col, colour] : cells) EXPECT_EQ(Background(axis, col, 1), colour) << col;
}

}  // namespace
}  // namespace sorvan
