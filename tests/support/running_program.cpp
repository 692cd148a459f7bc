#include "tests/support/running_program.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "common/records/keys.h"
#include "platform/ui/qt_text.h"
#include "sorvan/shell/schedule/meeting_days.h"
#include "sorvan/windows/busy.h"
#include "tests/support/build_folders.h"
#include "tests/support/widget_driver.h"

namespace sorvan {

void ClickButton(const QWidget& window, const QString& name) {
    auto& button = FindIn<QAbstractButton>(window, name);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void ChooseItem(const QWidget& window, const QString& combo_box, int index) {
    auto& box = FindIn<QComboBox>(window, combo_box);
    if (index < 0 || index >= box.count()) throw std::runtime_error(combo_box.toStdString() + " has no such item");
    if (!box.isEnabled()) return;
    box.showPopup();
    box.view()->setCurrentIndex(box.model()->index(index, 0));
    QTest::keyClick(box.view(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

RunningProgram::RunningProgram() {
    InstallDeployedFiles(Home.Root());
    MakeFolders(Feed);
    SaveFile(Home / "Deploy.ini", "[JVLink]\nSource=folder\nFeed=Feed\n", SaveMode::Deferred);
}

void RunningProgram::Create() {
    program_.reset();
    program_ = Program::Create(Home.Root());
    if (!program_) throw std::runtime_error("The program refused to start");
    Main().resize(1016, 680);
    ShowAndActivate(Main());
}

void RunningProgram::Start() {
    Create();
    if (HasScheduleFiles(State().Roots)) Main().Start();
    QCoreApplication::processEvents();
}

void RunningProgram::StartAsNewcomer(const std::function<void(QWidget&)>& in_set_up) {
    Create();
    InDialog([this] { Main().Start(); }, in_set_up);
}

void RunningProgram::Close() {
    if (!Main().close()) throw std::runtime_error("The main window refused to close");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program_.reset();
}

void RunningProgram::RestartEnlarged() {
    State().Settings.FontPlusSetting = 2;
    State().Settings.GridSizePercent = 150;
    Close();
    Start();
}

ToolWindow& RunningProgram::Window(SubWindowKind kind) {
    ToolWindow* window = Main().Opener().Newest(kind);
    if (window == nullptr) throw std::runtime_error("No such window is open");
    return *window;
}

void RunningProgram::Command(const QString& menu_item) {
    auto& item = Find<QAction>(menu_item);
    if (auto* menu = qobject_cast<QMenu*>(item.parent())) emit menu->aboutToShow();
    if (item.isEnabled() && item.isVisible()) item.trigger();
    QCoreApplication::processEvents();
}

void RunningProgram::ClickDay(TextView date) {
    const RaceKeyView key(date);
    auto& years = Find<QComboBox>("BX_Year");
    const int year = years.findText(ToQString(key.Year() + "年"_t));
    if (year != years.currentIndex()) Choose("BX_Year", year);

    auto& days = Find<StringGrid>("SG_Nittei");
    for (int row = 1; row < days.RowCount(); ++row) {
        if (days.Cell(0, row) != Format("{:2}月{:2}日", key.Month().ToInt(), key.Day().ToInt())) continue;
        if (days.CellRect(0, row).height() == 0) days.SetTopRow(row);
        return ClickCell(days, {0, row});
    }
    throw std::runtime_error("The schedule has no day " + ToUtf8(date));
}

void RunningProgram::PressEnterBelow(StringGrid& grid, GridCell from, SubWindowKind kind) {
    grid.setFocus();
    grid.SetCurrent(from);
    QTest::keyClick(&grid, Qt::Key_Down);
    {
        const BusyScope busy(State());
        QTest::keyClick(&grid, Qt::Key_Return);
        if (Main().Opener().Newest(kind) != nullptr) throw std::runtime_error("Enter opened a window while busy");
    }
    QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
}

void RunningProgram::ClickRace(TextView race_key, Qt::KeyboardModifiers modifiers) {
    if (!Find("SG_Nittei").isVisible()) Command("MI_Nittei");
    ClickDay(race_key);
    auto& races = Find<StringGrid>("SG_Race");
    for (int row = 1; row < races.RowCount(); ++row) {
        for (int col = 1; col < races.ColCount(); ++col) {
            if (races.Cell(col, row) != race_key) continue;
            races.SetCurrent({col, row});
            ClickCell(races, {col, row}, Qt::LeftButton, modifiers);
            return QCoreApplication::processEvents();
        }
    }
    throw std::runtime_error("The schedule has no race " + ToUtf8(race_key));
}

}  // namespace sorvan
