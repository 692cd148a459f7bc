// Where a window opens, and rounded corners for panels.
#pragma once

#include <QSize>
#include <Qt>

#include "platform/bounds.h"
#include "platform/ui/desktop.h"

class QWidget;

namespace sorvan {

struct RememberedBounds {
    Bounds Stored = kBoundsNotStored;
    bool WindowSize = true;  // whether the user wants them used
};

struct SizeLimits {
    QSize Min{0, 0};
    QSize Max = kNoSizeLimit;
};

// Replaces default bounds by the remembered ones, on the screen and within the limits.
void SetFormBounds(Bounds& bounds, const RememberedBounds& remembered, const SizeLimits& limits,
                   QSize screen = GetScreenSize());
// The same for a window that has its default size.
void SetFormBounds(QWidget& window, const RememberedBounds& remembered, const SizeLimits& limits = {});

// The position of the window's frame and the size of its inside: what one returns, the other restores exactly.
Bounds GetWindowBounds(const QWidget& window);
void SetWindowBounds(QWidget& window, const Bounds& bounds);

// A window that would fit its screen but for its frame is made that much smaller. Call it once the window is on the
// screen: until then the frame isn't known.
void MakeRoomForFrame(QWidget& window);
// A window whose frame stands past its screen's right or bottom edge is moved in by that much. Call it, too, once
// the window is on the screen.
void KeepFrameOnScreen(QWidget& window);

// Once the window is on the screen, and its frame known (at once, if it is): MakeRoomForFrame, and KeepFrameOnScreen
// along those axes.
void FitFrameOnceShown(QWidget& window, Qt::Orientations axes);

// A window that the program places elsewhere than its remembered bounds, as on a smaller screen, keeps them for a
// larger one to come back to, until the user moves or sizes it. Call it before the window is given the `placed`
// bounds. `remembered` may lack parts: those placed stand in for them.
void KeepRememberedBounds(QWidget& window, const Bounds& remembered, const Bounds& placed);
// Where the program is about to move or size a window itself still counts as where it placed it.
void TakeAsPlaced(QWidget& window, const Bounds& placed);
// Whether the window stands where the program last placed it, rather than where the user has since moved or sized it.
bool StandsAsPlaced(const QWidget& window);
// The bounds to remember of the window: those kept while it stands where it was placed, else its own.
Bounds BoundsToRemember(const QWidget& window);

// Cuts off the panel's corners, also after it is resized. `corner` is their diameter.
void SetRoundRegion(QWidget& panel, int corner);

}  // namespace sorvan
