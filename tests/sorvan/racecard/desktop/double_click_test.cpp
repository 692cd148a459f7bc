// A habitual double-click on a race, made by the X server as a mouse would make it.
#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include "platform/ui/string_grid.h"
#include "sorvan/shell/main_form.h"
#include "tests/support/real_display.h"
#include "tests/support/running_program.h"

namespace sorvan {
namespace {

constexpr TextView kDay = "2025112305050611";

class DoubleClick : public testing::Test {
protected:
    DoubleClick() {
        if (TestDisplay() == nullptr) return;
        program_.UseSampleStore();
        program_.Start();
        program_.Main().showNormal();
        program_.Main().activateWindow();
    }

    // The middle of each of the day's races in the list, on the screen.
    std::vector<QPoint> RacesOnScreen() {
        program_.Command("MI_Nittei");
        program_.ClickDay(kDay);
        std::vector<QPoint> places;
        const auto& races = program_.Find<StringGrid>("SG_Race");
        for (int row = 1; row < races.RowCount(); ++row) {
            for (int col = 1; col < races.ColCount(); ++col) {
                if (races.Cell(col, row).Length() != kRaceKeyLength) continue;
                const QRect cell = races.CellRect(col, row);
                if (!cell.isEmpty()) places.push_back(races.viewport()->mapToGlobal(cell.center()));
            }
        }
        return places;
    }

    bool ShowsResult() {
        QCoreApplication::processEvents();
        return program_.Main().Opener().Newest(SubWindowKind::Seiseki) != nullptr;
    }

    RunningProgram program_;
};

// The card opens at the first click; where its past run lies under the pointer, the second click would open that
// run's result. A single click there, once the card is up, does.
TEST_F(DoubleClick, TheSecondClickOnARaceIsNotOneOnTheCardItOpened) {
    if (TestDisplay() == nullptr) GTEST_SKIP() << "no X server could be started";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program_.Main(), 20'000));
    const std::vector<QPoint> places = RacesOnScreen();
    ASSERT_FALSE(places.empty());

    int live_places = 0;
    for (std::size_t race = 0; race < places.size() && live_places < 2; ++race) {
        SCOPED_TRACE(race);
        RacesOnScreen();
        MovePointer(places[race]);
        ClickPointer(2);
        // A race that was called off has no card.
        if (!QTest::qWaitFor([&] { return program_.Find("P_DenmaBack").isVisible(); }, 2000)) continue;
        EXPECT_FALSE(ShowsResult());

        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        ClickPointer(1);
        if (!ShowsResult()) continue;
        ++live_places;
        program_.Command("MI_WindowClose");
    }
    EXPECT_GT(live_places, 0) << "no race of the list lies over a past run of its card";
}

}  // namespace
}  // namespace sorvan
