#include "sorvan/windows/busy.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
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
        WatchList();
    }

    int Before() const { return before_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // The box makes its list when the list is first opened, which many boxes never are: it is watched from then.
        if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded) WatchList();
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
    // Asking the box for its list would make it.
    void WatchList() {
        if (list_watched_) return;
        auto* list = box_.findChild<QAbstractItemView*>();
        if (list == nullptr) return;
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        list_watched_ = true;
    }

    QComboBox& box_;
    int before_;
    bool list_watched_ = false;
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

void OpenOnEnter(StringGrid& grid, const AppState& state, std::function<void(GridCell, Qt::KeyboardModifiers)> open) {
    grid.SetKeyHook([&grid, &state, open = std::move(open)](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        if (!state.IsBusy() && grid.IsData(grid.Current())) open(grid.Current(), key.modifiers());
        return true;
    });
}

}  // namespace sorvan
