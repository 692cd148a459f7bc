#include "sorvan/windows/busy.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QSignalBlocker>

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

namespace {

// Notes the item that a box shows as the user's wheel turn, key or click comes, which is the one in effect while the
// change that the event makes is handled.
class ShownItem : public QObject {
public:
    explicit ShownItem(QComboBox& box) : QObject(&box), box_(box), before_(box.currentIndex()) {
        box.installEventFilter(this);
        box.view()->installEventFilter(this);
        box.view()->viewport()->installEventFilter(this);
    }

    int Before() const { return before_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Wheel:
            case QEvent::ShortcutOverride:  // the open list takes Enter here
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease: before_ = box_.currentIndex(); break;
            default: break;
        }
        return false;
    }

private:
    QComboBox& box_;
    int before_;
};

}  // namespace

void ConnectChoice(QComboBox& box, std::function<bool()> refuses, std::function<void()> command) {
    auto* shown = new ShownItem(box);
    QObject::connect(&box, &QComboBox::activated, &box,
                     [&box, shown, refuses = std::move(refuses), command = std::move(command)] {
                         if (!refuses()) return command();
                         if (box.currentIndex() == shown->Before()) return;
                         const QSignalBlocker quiet(box);
                         box.setCurrentIndex(shown->Before());
                     });
}

void ConnectTick(QAbstractButton& box, std::function<bool()> refuses, std::function<void(bool)> command) {
    QObject::connect(&box, &QAbstractButton::clicked, &box,
                     [&box, refuses = std::move(refuses), command = std::move(command)](bool on) {
                         if (!refuses()) return command(on);
                         const QSignalBlocker quiet(box);
                         box.setChecked(!on);
                     });
}

}  // namespace sorvan
