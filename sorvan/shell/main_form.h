// The main window: a frame with the menus and the toolbar around the schedule or the race card.
#pragma once

#include <QMainWindow>

#include "sorvan/media/video/race_videos.h"
#include "sorvan/shell/download_commands.h"
#include "sorvan/shell/main_menus.h"
#include "sorvan/shell/window_opener.h"

class QStackedWidget;

namespace sorvan {

class RaceCardScreen;
class ScheduleScreen;
enum class SettingsMode;

class TMainForm : public QMainWindow, public Navigator {
    Q_OBJECT

public:
    TMainForm(AppState& state, JVLink& jvlink);
    ~TMainForm() override;

    // Shows the window with the schedule or, over an empty store, the set-up.
    void Start();
    // The system ends the program. A running download, or a tool window's long job, is cancelled, and the window closes
    // once it has stopped.
    void EndSession();

    const Services& SharedServices() const { return services_; }
    const WindowOpener& Opener() const { return opener_; }
    const RaceVideos& Videos() const { return videos_; }

    bool CanOpen(SubWindowKind kind) const override { return opener_.CanOpen(kind); }
    void OpenWindow(const WindowRequest& request) override { opener_.OpenWindow(request); }
    void CloseWindows(SubWindowKind kind) override { opener_.Close(kind); }
    void RequestReload(SubWindowKind kind) override;
    void ShowReservationLamp(bool pending) override;
    void OpenRaceCard(const RaceCardRequest& request) override;
    void ShowSchedule() override;
    bool JVLinkInit() override { return downloads_.JVLinkInit(); }
    void FetchRaceDay(const RaceDayRequest& request) override;
    DenmaProgress MakeCardProgress() override { return downloads_.MakeCardProgress(); }
    std::unique_ptr<SearchProgress> MakeSearchProgress() override { return downloads_.MakeSearchProgress(); }
    // On the video service where it is used; otherwise by the replay program.
    bool CanPlayRace() const override { return true; }
    void PlayRace(TextView race_key, TextView horse_ids = {}) override;

signals:
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // In main_commands.cpp.
    void RegisterWindows();
    void ConnectToolWindowCommands();
    void ConnectSettingsCommands();
    void ConnectViewCommands();
    void ConnectHelpCommands();
    void OpenSettings(SettingsMode mode);
    void ConnectUnlessBusy(const QString& item, std::function<void()> command);

    // In main_downloads.cpp.
    void ConnectDownloadCommands();
    void Download(DownloadKind kind);
    // With `fetch_news`, the automatic race-day download runs first when it is switched on. The download commands
    // pass false after a download that failed, which a second try would only tell the user of once more.
    void OpenSchedule(bool fetch_news);
    // The automatic race-day download, if the user wants it. True when it ran.
    bool RefreshTodaySchedule();

    void ShowRaceCard(TextView caption);
    void ShowReservationState();
    void RestoreBounds();
    void RememberBounds();
    QPoint ToolWindowCorner() const;
    QPoint ToolWindowCorner(const ToolWindow& window) const;
    void RunClosingSteps();
    void StopWork();
    void CloseAtSessionsEnd();

    AppState& state_;
    JVLink& jvlink_;
    DataStore store_;
    const Services services_;
    MainMenus menus_;
    WindowOpener opener_;
    RaceVideos videos_;

    QStackedWidget* P_Back;
    DownloadCommands downloads_;
    ScheduleScreen* GP_Nittei;
    RaceCardScreen* P_DenmaBack;
    bool Painted = false;
    bool BroughtBack = false;  // from a place more off the screen than on
    bool WindowReady = false;  // from then on the window's bounds are remembered
    bool Ending = false;
};

}  // namespace sorvan
