// Whether the second press of a double click belongs to a control's own first press.
#pragma once

#include <QMouseEvent>

namespace sorvan {

// The toolkit takes a press that follows a left click closely, in time and place, for a double click, whichever
// control it lands on. A control that takes a double click as one click keeps this, so that a quick click on it just
// after a click on its neighbour, or on the control that stood there before, still counts: that press only ends a
// double click on it when its first press was on it too, with the pointer not leaving it since.
class DoubleClickWatch {
public:
    // From the control's press and leave events.
    void Press(const QMouseEvent& event) { first_press_here_ = event.button() == Qt::LeftButton; }
    void Leave() { first_press_here_ = false; }

    // From its double click: true when the press ends a double click of its own, false for one that counts anew.
    bool IsSecondPress(const QMouseEvent& event) const { return event.button() == Qt::LeftButton && first_press_here_; }

private:
    bool first_press_here_ = false;
};

}  // namespace sorvan
