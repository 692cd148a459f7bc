// The race-video window: the video of one race from the outside service, its runners in finishing order beside it,
// the runners' positions above it, and commands on the race. The pool keeps it when it is closed.
#pragma once

#include <QWidget>

#include <memory>

#include "sorvan/media/logic/patrol_index.h"
#include "sorvan/media/logic/video_race.h"
#include "sorvan/windows/services.h"

class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace sorvan {

class CaptureFrame;
class PositionStrip;
class StringGrid;
class TGradationPanelN;
class VideoPlayer;

// What PlayRace leaves for the window.
struct VideoHandOver {
    Text Address;
    Lines RaceData;  // the race line, then each slot's runner line marked "1" or "0" in front, or empty
};

class TJRVForm : public QWidget {
    Q_OBJECT

public:
    TJRVForm(const Services& services, int slot);
    ~TJRVForm() override;

    // Takes its copies before anything else can run, and starts playing.
    void SetJRV(const VideoHandOver& hand_over);
    const Text& Heading() const { return heading_; }
    bool Loaded() const { return loaded_; }
    const VideoRace& Race() const { return race_; }
    VideoPlayer& Player() { return *WMP; }
    // The slot of the runner that the user has picked in the list, which the strip shows on a white box; -1 for none.
    int PickedSlot() const;

    // The main window is closing: the window stops for good, and its owner deletes it.
    void CloseForGood();

signals:
    void Activated(int slot);
    void Hidden(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolbar();
    void BuildList();
    QToolButton* AddButton(const QString& name, TextView caption, int width, void (TJRVForm::*command)());
    void FillList();
    void FitWidth();
    // Asks the index which patrol videos the race has; the answers come in later.
    void CheckRaceVideo();
    void ShowPatrolItems();
    // The size that both windows take: one left by a larger screen is kept until the user sizes the window.
    void RememberSize();

    void SG_JRVDrawCell(const struct CellPaint& cell) const;
    void SG_JRVDblClick();
    void GP_RaceNameDblClick();
    void PosTimerTimer();
    void PlayerFailed(const QString& address);

    void SB_DenmaClick();
    void SB_SeisekiClick();
    void SB_CommentClick();
    void SB_CaptureClick();
    void SB_CaptureSizeClick();
    void SB_PatrollClick();
    void MI_PatrollClick(int item);
    void PlaceCaptureFrame();
    void StoreCaptureArea(QRect frame);

    const Services services_;
    const int Slot;
    VideoRace race_;
    Text heading_;
    Text VideoUrl;
    PatrolVideos PatrolExists;
    int patrol_round_ = 0;  // answers of an earlier race are let go
    int races_handed_ = 0;  // a close that lets the clicks in sees a race asked for meanwhile
    bool PatrolMode = false;
    bool SelectMark = false;
    bool loaded_ = false;
    bool BoundsReady = false;
    bool closing_for_good_ = false;
    std::vector<QImage> silks_;

    QWidget* P_Back;
    TGradationPanelN* GP_JRVMenu;
    TGradationPanelN* GP_RaceName;
    QToolButton* SB_Denma = nullptr;
    QToolButton* SB_Seiseki = nullptr;
    QToolButton* SB_Comment = nullptr;
    QToolButton* SB_Capture = nullptr;
    QToolButton* SB_CaptureSize = nullptr;
    QToolButton* SB_Patroll = nullptr;
    QMenu* PM_Patroll;
    QAction* MI_Patroll;
    QAction* MI_PatrollAll;
    QAction* MI_Normal;
    StringGrid* SG_JRV;
    QWidget* P_Player;
    QLabel* I_Position;
    VideoPlayer* WMP;
    CaptureFrame* P_Capture;
    QTimer* PosTimer;
    std::unique_ptr<PositionStrip> strip_;
    // The width of the black strip shown, -1 while it shows positions or nothing.
    int blank_width_ = -1;
};

}  // namespace sorvan
