#include "sorvan/windows/window_parts.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QResizeEvent>

namespace sorvan {
namespace {

// Columns of 50 and 60 leave the last one what a list's width has beyond 110, and never less than 40.
TEST(FillWithLastColumn, TheLastColumnTakesWhatTheOthersLeaveOfTheWidth) {
    StringGrid grid;
    grid.SetColCount(3);
    grid.SetColWidth(0, 50);
    grid.SetColWidth(1, 60);
    FillWithLastColumn(grid, 40);
    for (const auto& [width, last] : {std::pair{300, 190}, {151, 41}, {150, 40}, {120, 40}, {310, 200}}) {
        SCOPED_TRACE(width);
        QWidget& inside = *grid.viewport();
        const QSize before = inside.size();
        inside.resize(width, 100);
        QResizeEvent resized(inside.size(), before);
        QCoreApplication::sendEvent(&inside, &resized);
        EXPECT_EQ(grid.ColWidth(0), 50);
        EXPECT_EQ(grid.ColWidth(1), 60);
        EXPECT_EQ(grid.ColWidth(2), last);
    }
}

}  // namespace
}  // namespace sorvan
