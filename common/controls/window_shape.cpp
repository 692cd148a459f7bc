#include "common/controls/window_shape.h"

#include <QEvent>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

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

// The properties of a window that keeps its remembered bounds, and of where it was placed.
constexpr const char* kKeptBounds = "kept bounds";
constexpr const char* kPlacedBounds = "placed bounds";

QVariant ToVariant(const Bounds& bounds) {
    return QVariantList{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
}

Bounds ToBounds(const QVariant& value) {
    const QVariantList edges = value.toList();
    return {edges.value(0).toInt(), edges.value(1).toInt(), edges.value(2).toInt(), edges.value(3).toInt()};
}

// The frame as the window last had it: also while it is hidden, when the window manager has taken it off.
QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The numbers come from a file, so their sum may not fit an int.
int Beyond(int from, long long size) {
    return static_cast<int>(std::clamp<long long>(from + size, INT_MIN, INT_MAX));
}

// Moves the window in by what its frame stands past its screen's edges, on the axes given.
void KeepFrameWithin(QWidget& window, Qt::Orientations axes) {
    if (window.windowHandle() == nullptr || window.windowState() != Qt::WindowNoState) return;
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const auto within = [](int from, int to, int start, int end) {
        return std::max(start, from - std::max(to - end, 0));
    };
    const int left =
        axes & Qt::Horizontal ? within(frame.left(), frame.right(), screen.left(), screen.right()) : frame.left();
    const int top =
        axes & Qt::Vertical ? within(frame.top(), frame.bottom(), screen.top(), screen.bottom()) : frame.top();
    if (left == frame.left() && top == frame.top()) return;
    TakeAsPlaced(window, {left, top, left + window.width(), top + window.height()});
    window.move(left, top);
}

// A window that was brought onto the desktop, or made as large as it, is made smaller by its frame where it would fit
// but for that, and kept on the desktop with it along the axes on which it was placed, once it is painted: only then
// is its frame known.
class FrameFit : public QObject {
public:
    FrameFit(QWidget& window, Qt::Orientations axes) : QObject(&window), window_(window), axes_(axes) {
        setObjectName(kName);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        window_.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            MakeRoomForFrame(window_);
            KeepFrameWithin(window_, axes_);
            deleteLater();
        });
        return false;
    }

    void Add(Qt::Orientations axes) { axes_ |= axes; }

    static constexpr const char* kName = "frame fit";

private:
    QWidget& window_;
    Qt::Orientations axes_;
};

// A window whose stored size was larger than the room, and that was made as large as the room, stands in it from its
// edge on. Returns whether it was such.
bool WithinRoom(int& from, int& to, long long stored_size, int start, int end) {
    const int size = to - from;
    if (stored_size <= end - start || size != end - start) return false;
    from = start;
    to = end;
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
    // Brought back onto the desktop, or made as large as it.
    const bool moved_across = stored.Left != kNotStored && bounds.Left != stored.Left;
    const bool moved_down = stored.Top != kNotStored && bounds.Top != stored.Top;
    const bool fills_across =
        stored.Right != kNotStored &&
        WithinRoom(bounds.Left, bounds.Right, 0LL + stored.Right - stored.Left, room.left(), room.right() + 1);
    const bool fills_down =
        stored.Bottom != kNotStored &&
        WithinRoom(bounds.Top, bounds.Bottom, 0LL + stored.Bottom - stored.Top, room.top(), room.bottom() + 1);
    Qt::Orientations placed;
    if (moved_across || fills_across) placed |= Qt::Horizontal;
    if (moved_down || fills_down) placed |= Qt::Vertical;
    // What isn't stored is left to the window and the desktop.
    const bool moves = stored.Left != kNotStored || stored.Top != kNotStored || placed;
    const QPoint at = moves ? QPoint(bounds.Left, bounds.Top) : window.pos();
    const QSize size = QSize(stored.Right != kNotStored ? bounds.Right - bounds.Left : window.width(),
                             stored.Bottom != kNotStored ? bounds.Bottom - bounds.Top : window.height())
                           .expandedTo(window.minimumSize())
                           .boundedTo(window.maximumSize());
    KeepRememberedBounds(window, stored, {at.x(), at.y(), at.x() + size.width(), at.y() + size.height()});
    if (moves) window.move(at);
    window.resize(size);
    if (placed) FitFrameOnceShown(window, placed);
}

void KeepRememberedBounds(QWidget& window, const Bounds& remembered, const Bounds& placed) {
    const bool across = remembered.Left != kNotStored;
    const bool down = remembered.Top != kNotStored;
    Bounds kept{across ? remembered.Left : placed.Left, down ? remembered.Top : placed.Top};
    kept.Right = across && remembered.Right != kNotStored ? remembered.Right : Beyond(kept.Left, placed.Width());
    kept.Bottom = down && remembered.Bottom != kNotStored ? remembered.Bottom : Beyond(kept.Top, placed.Height());
    window.setProperty(kKeptBounds, kept == placed ? QVariant() : ToVariant(kept));
    window.setProperty(kPlacedBounds, kept == placed ? QVariant() : ToVariant(placed));
}

void TakeAsPlaced(QWidget& window, const Bounds& placed) {
    window.setProperty(kPlacedBounds, ToVariant(placed));
}

bool StandsAsPlaced(const QWidget& window) {
    const QVariant placed = window.property(kPlacedBounds);
    return placed.isValid() && ToBounds(placed) == GetWindowBounds(window);
}

Bounds BoundsToRemember(const QWidget& window) {
    const QVariant kept = window.property(kKeptBounds);
    return kept.isValid() && StandsAsPlaced(window) ? ToBounds(kept) : GetWindowBounds(window);
}

void FitFrameOnceShown(QWidget& window, Qt::Orientations axes) {
    // One that has been on the screen knows its frame, and is fitted before it is painted again.
    if (window.windowHandle() != nullptr && !FrameOf(window).isNull()) {
        MakeRoomForFrame(window);
        KeepFrameWithin(window, axes);
        return;
    }
    auto* pending = window.findChild<FrameFit*>(FrameFit::kName, Qt::FindDirectChildrenOnly);
    if (pending != nullptr) return pending->Add(axes);
    new FrameFit(window, axes);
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
    const QSize inside = whole.shrunkBy(FrameOf(window));
    // A larger one was stretched over several screens.
    const QSize size =
        QSize(window.width() <= whole.width() ? std::min(window.width(), inside.width()) : window.width(),
              window.height() <= whole.height() ? std::min(window.height(), inside.height()) : window.height())
            .expandedTo(window.minimumSize())
            .boundedTo(window.maximumSize());
    if (size == window.size()) return;
    TakeAsPlaced(window, {window.x(), window.y(), window.x() + size.width(), window.y() + size.height()});
    window.resize(size);
}

void KeepFrameOnScreen(QWidget& window) {
    KeepFrameWithin(window, Qt::Horizontal | Qt::Vertical);
}

void SetRoundRegion(QWidget& panel, int corner) {
    delete panel.findChild<QObject*>(RoundMask::kName, Qt::FindDirectChildrenOnly);
    (new RoundMask(panel))->SetCorner(corner);
}

}  // namespace sorvan
