#include "sorvan/windows/busy.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QSignalBlocker>

#include <optional>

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

// Knows which item of a box is in effect while the user's change to another is being handled: the one it showed when
// the user's wheel turn, key or click came. What the window sets before or after that is in effect at once.
class ShownItem : public QObject {
public:
    explicit ShownItem(QComboBox& box) : QObject(&box), now_(box.currentIndex()) {
        box.installEventFilter(this);
        box.view()->installEventFilter(this);
        box.view()->viewport()->installEventFilter(this);
        connect(&box, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (!changing_) before_ = now_;
            changing_ = true;
            now_ = index;
        });
    }

    // The item before the user's change, if the user's latest event has changed it.
    std::optional<int> Before() const { return changing_ ? std::optional(before_) : std::nullopt; }
    void TakenBack(int index) {
        now_ = index;
        changing_ = false;
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Wheel:
            case QEvent::ShortcutOverride:  // the open list takes Enter here
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease: changing_ = false; break;
            default: break;
        }
        return false;
    }

private:
    int now_;
    int before_ = -1;
    bool changing_ = false;
};

}  // namespace

void ConnectChoice(QComboBox& box, std::function<bool()> refuses, std::function<void()> command) {
    auto* shown = new ShownItem(box);
    QObject::connect(&box, &QComboBox::activated, &box,
                     [&box, shown, refuses = std::move(refuses), command = std::move(command)] {
                         if (!refuses()) return command();
                         const std::optional<int> before = shown->Before();
                         if (!before) return;
                         const QSignalBlocker quiet(box);
                         box.setCurrentIndex(*before);
                         shown->TakenBack(box.currentIndex());
                     });
}

void ConnectTick(QAbstractButton& box, const AppState& state, std::function<void(bool)> command) {
    QObject::connect(&box, &QAbstractButton::clicked, &box, [&box, &state, command = std::move(command)](bool on) {
        if (!state.IsBusy()) return command(on);
        const QSignalBlocker quiet(box);
        box.setChecked(!on);
    });
}

}  // namespace sorvan
