#include "sorvan/windows/busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace sorvan {

void SetBusy(AppState& state, bool on) {
    static bool hourglass_shown = false;  // Qt keeps a stack of cursors, on which ours lies at most once
    state.Busy = on;
    if (std::exchange(hourglass_shown, on) == on) return;
    if (on) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace sorvan
