// The real main window over a program folder of its own, driven as a user would drive it.
#pragma once

#include <stdexcept>

#include "platform/clock.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "sorvan/shell/program.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"
#include "tests/support/widget_driver.h"

namespace sorvan {

// Throws when `window` has no such control.
template <class Control>
Control& FindIn(const QObject& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) throw std::runtime_error("There is no control " + name.toStdString());
    return *control;
}

void ClickButton(const QWidget& window, const QString& name);
// Picks the item from the opened list.
void ChooseItem(const QWidget& window, const QString& combo_box, int index);

class RunningProgram {
public:
    // The folder holds the installed files and an empty feed. The program isn't started yet.
    RunningProgram();

    // Downloads the small sample season, up to kSampleToday.
    void UseSampleStore() { SampleRaces = FillSampleStore(Home.Root()); }
    // A betting book over the races of the sample season, in the user's folder.
    void UseSampleBook(const BookOptions& options = {}) {
        WriteSampleBook(SampleRaces, options, State().Roots.UserFolder);
    }
    // Over an empty store it stops short of the set-up.
    void Start();
    void StartAsNewcomer(const std::function<void(QWidget&)>& in_set_up);
    // Through the main window's closing steps.
    void Close();
    // Closes and starts again with the grids enlarged by half and the fonts by two points, as chosen in the settings.
    void RestartEnlarged();

    AppState& State() { return program_->State(); }
    // Does what a user does while a download runs.
    void WhileDownloading(const std::function<void()>& act) {
        State().Downloading = true;
        act();
        State().Downloading = false;
    }
    JVLink& Link() { return program_->Link(); }
    TMainForm& Main() { return program_->MainForm(); }
    const Services& Shared() { return Main().SharedServices(); }
    // The newest tool window of that kind; throws without one.
    ToolWindow& Window(SubWindowKind kind);

    template <class Control = QWidget>
    Control& Find(const QString& name) {
        return FindIn<Control>(Main(), name);
    }
    void Click(const QString& button) { ClickButton(Main(), button); }
    void Choose(const QString& combo_box, int index) { ChooseItem(Main(), combo_box, index); }
    // Opens the item's menu and chooses it; nothing happens when it is greyed.
    void Command(const QString& menu_item);
    // In the schedule: selects the day, and clicks the race.
    void ClickDay(TextView date);
    void ClickRace(TextView race_key, Qt::KeyboardModifiers modifiers = {});
    // In a list: chooses the cell below `from` by the arrow key and presses Return while the program is busy, which
    // must open no window of `kind` (else it throws), then the keypad's Enter.
    void PressEnterBelow(StringGrid& grid, GridCell from, SubWindowKind kind);

    TempFolder Home;
    std::vector<SampleRace> SampleRaces;
    Path Feed = SampleFeed(Home.Root());
    FixedClock Clock{kSampleNow};
    MessageScript Messages;
    DesktopScript Desktop;

private:
    void Create();

    std::unique_ptr<Program> program_;
};

}  // namespace sorvan
