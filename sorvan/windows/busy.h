// The busy rule: while a long job keeps the windows alive, the user's commands do nothing.
#pragma once

#include <functional>
#include <utility>

#include "platform/ui/string_grid.h"
#include "sorvan/state/app_state.h"

class QAbstractButton;
class QComboBox;

namespace sorvan {

// Sets the flag and the hourglass. It doesn't nest: the first call with false ends the busy state.
void SetBusy(AppState& state, bool on);

// Busy until the end of the scope, however that is reached. Within another job's busy state, which a save made in a
// window meanwhile may be, it leaves that state to the job that set it.
class BusyScope {
public:
    explicit BusyScope(AppState& state) : state_(state), was_busy_(state.Busy) {
        if (!was_busy_) SetBusy(state_, true);
    }
    ~BusyScope() {
        if (!was_busy_) SetBusy(state_, false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    AppState& state_;
    bool was_busy_;
};

// A handler without arguments that obeys the rule: connect(button, &QAbstractButton::clicked, UnlessBusy(state, ...)).
template <class Command>
auto UnlessBusy(const AppState& state, Command command) {
    return [&state, command = std::move(command)] {
        if (!state.IsBusy()) command();
    };
}

// The user's choice in a list box, for `command` to act on unless `refuses` says no. A refused choice is taken back
// without a signal, so that the box goes on showing the item in effect: the one before the user's change, or the one
// the window has set since.
void ConnectChoice(QComboBox& box, std::function<bool()> refuses, std::function<void()> command);
inline void ConnectChoice(QComboBox& box, const AppState& state, std::function<void()> command) {
    ConnectChoice(
        box, [&state] { return state.IsBusy(); }, std::move(command));
}

// The same for a tick that the user clicks: refused, it is put back as it was.
void ConnectTick(QAbstractButton& box, std::function<bool()> refuses, std::function<void(bool)> command);
inline void ConnectTick(QAbstractButton& box, const AppState& state, std::function<void(bool)> command) {
    ConnectTick(
        box, [&state] { return state.IsBusy(); }, std::move(command));
}

// Enter on the grid's chosen cell, where it holds data, does what a click on it does: `open` is given the cell and
// the keys held, unless the program is busy. So the row is opened without the mouse.
void OpenOnEnter(StringGrid& grid, const AppState& state, std::function<void(GridCell, Qt::KeyboardModifiers)> open);

}  // namespace sorvan
