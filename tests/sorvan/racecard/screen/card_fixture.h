// The running program over the sample season, with what the race card's window tests do again and again.
#pragma once

#include <gmock/gmock.h>

#include <QComboBox>
#include <QMenu>
#include <QTest>

#include "common/records/runner_line.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/race_card_screen.h"
#include "tests/support/running_program.h"
#include "tests/support/sample_store.h"
#include "tests/support/widget_driver.h"

namespace sorvan {

inline constexpr TextView kTomorrowsFeature = "2025113005050811";  // 18 runners
inline constexpr TextView kFinishedFeature = "2025112305050611";   // 18 runners
inline constexpr int kVertical = 0;
inline constexpr int kHorizontal = 2;

class RaceCardTest : public testing::Test, public RunningProgram {
protected:
    // The race day's news are held back until a test asks for them.
    RaceCardTest() {
        UseSampleStore();
        std::filesystem::rename(Feed, Home / "Later");
        MakeFolders(Feed);
        StartLarge();
    }

    void StartLarge() {
        Start();
        State().Settings.AutoDownload = false;
        State().SetupDate.Clear();  // or the races before this week are refused
        Main().resize(1920, 1080);
    }

    RaceCardScreen& Screen() { return Find<RaceCardScreen>("P_DenmaBack"); }
    const TDenmaForm& Card() { return Screen().Card(); }
    const RaceCardModel& Model() { return Card().Model; }
    StringGrid& Fixed() { return Find<StringGrid>("SG_Fixed"); }
    StringGrid& Denma() { return Find<StringGrid>("SG_Denma"); }
    Text Shown(const QString& box) { return ToText(Find<QComboBox>(box).currentText()); }
    RunnerLine RunnerAt(int position) {
        return RunnerLine(Model().Runner(Model().DispOrder.at(static_cast<std::size_t>(position))).SeLine);
    }

    // The cell of SG_Denma that shows a past run of the runner at a display position.
    GridCell RunCell(int position, int run) {
        const CardGeometry& geometry = Card().Geometry;
        const int line = geometry.KakoLine + run - geometry.FixedLines;
        return geometry.Tate ? GridCell{Model().RunnerCount() - 1 - position, line} : GridCell{line, position + 1};
    }

    static QImage Picture(StringGrid& grid, GridCell cell) {
        return grid.viewport()->grab(grid.CellRect(cell.Col, cell.Row)).toImage();
    }
    static bool Shows(StringGrid& grid, GridCell cell, Color color) {
        const QImage picture = Picture(grid, cell).convertToFormat(QImage::Format_RGB32);
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
        return std::count(pixels, pixels + picture.width() * picture.height(), ToQColor(color).rgb()) > 100;
    }

    // Clicks an item of a menu that is open, or of one of its submenus. Nothing happens when it is greyed.
    static void ClickItem(QMenu& menu, const QString& name) {
        ASSERT_TRUE(menu.isVisible());
        auto& item = FindIn<QAction>(menu, name);
        auto* owner = qobject_cast<QMenu*>(item.parent());
        if (owner != &menu) owner->popup({});
        QTest::mouseClick(owner, Qt::LeftButton, {}, owner->actionGeometry(&item).center());
        menu.close();
    }
    void ChooseFromMenu(GridCell over, const QString& item) {
        ClickCell(Denma(), over, Qt::RightButton);
        ClickItem(Find<QMenu>("PM_Denma"), item);
    }
};

}  // namespace sorvan
