// An X server of the test's own, with a window manager, for tests that need real input events.
#pragma once

#include <sys/types.h>

#include <string>

class QWidget;
class QPoint;

namespace sorvan {

// Starts Xvfb on a free display and openbox on it, and points DISPLAY there. Stops both when destroyed.
class RealDisplay {
public:
    RealDisplay();
    ~RealDisplay();
    RealDisplay(const RealDisplay&) = delete;
    RealDisplay& operator=(const RealDisplay&) = delete;

    bool IsRunning() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

private:
    pid_t server_ = -1;
    pid_t window_manager_ = -1;
    std::string name_;
};

// The display that the tests run on, or null when none could be started.
const RealDisplay* TestDisplay();

// Moves the pointer there, in the screen's coordinates, through the X server, and returns once the program has seen
// the move. The place must be over one of the program's windows.
void MovePointer(QPoint global);
// Presses and releases the left button `count` times, `gap_ms` apart, through the X server, and returns once the
// program has taken the clicks.
void ClickPointer(int count = 1, int gap_ms = 100);

}  // namespace sorvan
