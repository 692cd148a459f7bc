// The capture of the video window's picture into the album, and the frame that tells what it takes.

#include <QApplication>
#include <QPointer>
#include <QToolButton>

#include "platform/player/video_player.h"
#include "platform/ui/message_box.h"
#include "sorvan/media/video/capture_frame.h"
#include "sorvan/media/video/jrv_form.h"
#include "sorvan/windows/album_entry.h"

namespace sorvan {
namespace {

constexpr int kPlayerControls = 48;  // left out at the bottom of a first frame

QRect ToRect(const Bounds& bounds) {
    return {bounds.Left, bounds.Top, bounds.Width(), bounds.Height()};
}

}  // namespace

// The area is kept in the window's coordinates and shared by both windows. A first one covers the picture.
void TJRVForm::PlaceCaptureFrame() {
    Bounds& area = services_.State.Settings.CaptureRect[0];
    if (area.Left == area.Right) {
        const QRect player(WMP->mapTo(P_Back, QPoint()), WMP->size());
        area = {player.left(), player.top(), player.right() + 1, player.bottom() + 1 - kPlayerControls};
    }
    P_Capture->SetArea(ToRect(area));
    StoreCaptureArea(P_Capture->geometry());
}

void TJRVForm::StoreCaptureArea(QRect frame) {
    services_.State.Settings.CaptureRect[0] = {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
}

void TJRVForm::SB_CaptureSizeClick() {
    P_Capture->setVisible(SB_CaptureSize->isChecked());
    if (!P_Capture->isVisible()) return;
    PlaceCaptureFrame();
    P_Capture->raise();
}

void TJRVForm::SB_CaptureClick() {
    if (SB_CaptureSize->isChecked()) {
        SB_CaptureSize->setChecked(false);
        P_Capture->hide();
    }
    // What waits is let through before the picture is taken: the program's own close among it takes the window along.
    const QPointer<TJRVForm> alive(this);
    QApplication::processEvents();
    if (!alive) return;
    WMP->Pause();
    PlaceCaptureFrame();
    const QRect area = P_Capture->geometry().intersected(P_Back->rect());
    const QImage picture = P_Back->grab(area).toImage();
    if (picture.isNull()) return ShowMessage("ウインドウの取得に失敗しました。"_t);
    AddToAlbum(services_.State, services_.Store.Paths(), race_.RaceLine, picture);
}

}  // namespace sorvan
