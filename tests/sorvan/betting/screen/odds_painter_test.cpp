#include "sorvan/betting/odds_painter.h"

#include <gmock/gmock.h>

#include "sorvan/betting/logic/jikei_table.h"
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

}  // namespace
}  // namespace sorvan
