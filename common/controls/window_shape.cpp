#include "common/controls/window_shape.h"

#include <QEvent>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace sorvan {
namespace {

int OnScreen(int position, int screen_size) {
    return position < 0 || position > screen_size ? 0 : position;
}

// A window that fits the screen but would be more off it than on, as after a change to a smaller screen, is moved
// back onto it whole. One that the user left sticking out a little keeps its place, as does one larger than the screen.
void WithinScreen(int& from, int& to, int screen_size) {
    const int size = to - from;
    if (size > screen_size || 2 * (screen_size - from) >= size) return;
    from = screen_size - size;
    to = screen_size;
}

// The stored numbers come from a file, so their difference may not fit an int.
int SizeWithin(int from, int to, int min, int max) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(to) - from, min, std::max(min, max)));
}

class RoundMask : public QObject {
public:
    explicit RoundMask(QWidget& panel) : QObject(&panel), panel_(panel) {
        setObjectName(kName);
        panel.installEventFilter(this);
    }

    void SetCorner(int corner) {
        radius_ = corner / 2.0;
        Apply();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) Apply();
        return false;
    }

    static constexpr const char* kName = "round mask";

private:
    void Apply() {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(1, 1, panel_.width() - 1, panel_.height() - 1), radius_, radius_);
        panel_.setMask(outline.toFillPolygon().toPolygon());
    }

    QWidget& panel_;
    qreal radius_ = 0;
};

// A window that fills its desktop on either axis is made smaller by its frame, and kept within the desktop with it,
// once it is painted: only then is its frame known.
class FrameFit : public QObject {
public:
    explicit FrameFit(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(kName);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        window_.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            MakeRoomForFrame(window_);
            KeepFrameOnScreen(window_);
            deleteLater();
        });
        return false;
    }

    static constexpr const char* kName = "frame fit";

private:
    QWidget& window_;
};

// A window as large as the room, or larger than its limits allow, stands in the room from its edge on.
bool WithinRoom(int& from, int& to, int start, int end) {
    const int size = to - from;
    if (size < end - start) return false;
    from = std::clamp(from, start, std::max(start, end - size));
    to = from + size;
    return true;
}

}  // namespace

void SetFormBounds(Bounds& bounds, const RememberedBounds& remembered, const SizeLimits& limits, QSize screen) {
    if (!remembered.WindowSize) return;
    const Bounds& stored = remembered.Stored;
    // A window of which only the place is remembered keeps its own size there.
    const int width = bounds.Right - bounds.Left;
    const int height = bounds.Bottom - bounds.Top;
    if (stored.Left != kNotStored) bounds.Left = OnScreen(stored.Left, screen.width());
    if (stored.Top != kNotStored) bounds.Top = OnScreen(stored.Top, screen.height());
    bounds.Right = bounds.Left + (stored.Right != kNotStored
                                      ? SizeWithin(stored.Left, stored.Right, limits.Min.width(), limits.Max.width())
                                      : width);
    bounds.Bottom = bounds.Top + (stored.Bottom != kNotStored
                                      ? SizeWithin(stored.Top, stored.Bottom, limits.Min.height(), limits.Max.height())
                                      : height);
    if (stored.Left != kNotStored) WithinScreen(bounds.Left, bounds.Right, screen.width());
    if (stored.Top != kNotStored) WithinScreen(bounds.Top, bounds.Bottom, screen.height());
}

void SetFormBounds(QWidget& window, const RememberedBounds& remembered, const SizeLimits& limits) {
    const Bounds& stored = remembered.Stored;
    if (!remembered.WindowSize) return;
    // A size left by a larger desktop, or damaged, is held to this one.
    const QRect room = window.screen()->availableVirtualGeometry();
    const SizeLimits held{limits.Min, limits.Max.boundedTo(room.size()).expandedTo(limits.Min)};
    Bounds bounds = GetWindowBounds(window);
    SetFormBounds(bounds, remembered, held);
    bool fills = false;
    if (stored.Right != kNotStored) fills |= WithinRoom(bounds.Left, bounds.Right, room.left(), room.right() + 1);
    if (stored.Bottom != kNotStored) fills |= WithinRoom(bounds.Top, bounds.Bottom, room.top(), room.bottom() + 1);
    // What isn't stored is left to the window and the desktop.
    if (stored.Left != kNotStored || stored.Top != kNotStored || fills) window.move(bounds.Left, bounds.Top);
    window.resize(stored.Right != kNotStored ? bounds.Right - bounds.Left : window.width(),
                  stored.Bottom != kNotStored ? bounds.Bottom - bounds.Top : window.height());
    if (fills) {
        delete window.findChild<QObject*>(FrameFit::kName, Qt::FindDirectChildrenOnly);
        new FrameFit(window);
    }
}

Bounds GetWindowBounds(const QWidget& window) {
    return {window.x(), window.y(), window.x() + window.width(), window.y() + window.height()};
}

void SetWindowBounds(QWidget& window, const Bounds& bounds) {
    window.move(bounds.Left, bounds.Top);
    window.resize(bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
}

void MakeRoomForFrame(QWidget& window) {
    if (window.windowHandle() == nullptr || window.windowState() != Qt::WindowNoState) return;
    const QSize whole = window.screen()->availableSize();
    const QSize inside = whole.shrunkBy(window.windowHandle()->frameMargins());
    // A larger one was stretched over several screens.
    window.resize(window.width() <= whole.width() ? std::min(window.width(), inside.width()) : window.width(),
                  window.height() <= whole.height() ? std::min(window.height(), inside.height()) : window.height());
}

void KeepFrameOnScreen(QWidget& window) {
    if (window.windowHandle() == nullptr || window.windowState() != Qt::WindowNoState) return;
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int left = std::max(screen.left(), frame.left() - std::max(frame.right() - screen.right(), 0));
    const int top = std::max(screen.top(), frame.top() - std::max(frame.bottom() - screen.bottom(), 0));
    if (left != frame.left() || top != frame.top()) window.move(left, top);
}

void SetRoundRegion(QWidget& panel, int corner) {
    delete panel.findChild<QObject*>(RoundMask::kName, Qt::FindDirectChildrenOnly);
    (new RoundMask(panel))->SetCorner(corner);
}

}  // namespace sorvan
