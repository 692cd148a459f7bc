#include "sorvan/shell/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

#include "common/controls/window_shape.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/betting/logic/reservation_list.h"
#include "sorvan/betting/odds_page.h"
#include "sorvan/media/print_form.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/racecard_panels/hanro_page.h"
#include "sorvan/racecard_panels/jouken_page.h"
#include "sorvan/racecard_panels/kako_kekka_page.h"
#include "sorvan/racecard_panels/sankou_page.h"
#include "sorvan/results/result_page.h"
#include "sorvan/shell/first_run.h"
#include "sorvan/shell/history_menu.h"
#include "sorvan/shell/schedule/schedule_screen.h"
#include "sorvan/shell/settings/option_form.h"
#include "sorvan/state/product.h"
#include "sorvan/state/settings_files.h"
#include "sorvan/windows/file_errors.h"

namespace sorvan {
namespace {

constexpr int kEndingPollMs = 50;
// The strip along a window's top by which the user can take hold of it.
constexpr int kTitleBarHeight = 32;

// Each dialog and box that is open counts as cancelled. True when one has closed, leaving its command to unwind; one
// that won't close now, as it is busy, is waited for by the busy state.
bool CancelDialogs() {
    bool closed = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        dialog->reject();
        closed = closed || !dialog->isVisible();
    }
    return closed;
}

bool BoxOpen() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        return qobject_cast<const QMessageBox*>(window) != nullptr && window->isVisible();
    });
}

// Less on a small or highly scaled screen, where the last races of the day would lie below the edge.
QSize SmallestSize(const QScreen& screen) {
    constexpr QSize kUsual{800, 600};
    constexpr QSize kRoomForFrame{16, 48};
    return kUsual.boundedTo(screen.availableSize() - kRoomForFrame);
}

QString PlainCaption() {
    return ToQString(Format("{} Ver {}", ProductName, VersionText));
}

// Where a screen has since been unplugged, or the file is damaged, the window still has to be reachable.
bool IsOnAScreen(const Bounds& bounds) {
    const QRect title_bar(bounds.Left, bounds.Top, bounds.Width(), kTitleBarHeight);
    return bounds.Width() > 0 && bounds.Height() > 0 &&
           std::ranges::any_of(QGuiApplication::screens(),
                               [&](const QScreen* screen) { return screen->geometry().intersects(title_bar); });
}

// A window that fits the desktop but would stand more off it than on, as one left on a larger screen, comes back onto
// it whole, at its size; one that the user left sticking out a little keeps its place. One as large as the desktop
// stands from its edge. Returns whether it moved.
bool WithinDesktop(int& from, int& to, int least, int start, int end) {
    const int size = std::max(to - from, least);
    int shift = 0;
    if (size >= end - start) {
        shift = start - from;
    } else {
        if (2 * (end - from) < size) shift = end - size - from;
        if (2 * (from + size - start) < size) shift = start - from;
    }
    from += shift;
    to += shift;
    return shift != 0;
}

}  // namespace

TMainForm::TMainForm(AppState& state, JVLink& jvlink)
    : state_(state),
      jvlink_(jvlink),
      store_(state.Roots),
      services_{state_, store_, *this},
      menus_(*this),
      opener_(services_, [this](const ToolWindow& window) { return ToolWindowCorner(window); }),
      videos_(services_, [this] { return QPoint(frameGeometry().right() + 1, ToolWindowCorner().y()); }),
      P_Back(new QStackedWidget(this)),
      downloads_(services_, jvlink, menus_, *P_Back) {
    setObjectName("MainForm");
    setWindowTitle(PlainCaption());
    setMinimumSize(SmallestSize(*screen()));
    setCentralWidget(P_Back);
    P_Back->setObjectName("P_Back");
    P_Back->addWidget(new QWidget);  // blank until there is something to show

    RegisterWindows();
    GP_Nittei = new ScheduleScreen(services_);
    P_Back->addWidget(GP_Nittei);
    P_DenmaBack = new RaceCardScreen(services_);
    P_Back->addWidget(P_DenmaBack);
    P_DenmaBack->AddPage(CardTab::Odds, new OddsPage(services_, P_DenmaBack->SideList()));
    P_DenmaBack->AddPage(CardTab::Sankou, new SankouPage(services_, P_DenmaBack->SideList()));
    P_DenmaBack->AddPage(CardTab::KakoKekka, new KakoKekkaPage(services_));
    P_DenmaBack->AddPage(CardTab::Jouken, new JoukenPage(services_));
    P_DenmaBack->AddPage(CardTab::Hanro, new HanroPage(services_, P_DenmaBack->SideList()));
    P_DenmaBack->AddPage(CardTab::Seiseki, new ResultPage(services_));
    connect(P_DenmaBack, &RaceCardScreen::RaceOpened, this, &TMainForm::ShowRaceCard);

    ConnectUnlessBusy("MI_Nittei", [this] { ShowSchedule(); });
    ConnectUnlessBusy("MI_Close", [this] { close(); });
    ConnectDownloadCommands();
    ConnectToolWindowCommands();
    ConnectSettingsCommands();
    ConnectViewCommands();
    ConnectHelpCommands();
    SetUpHistoryMenu(menus_, services_);

    RestoreBounds();
    ShowReservationState();
}

// The screens go before the store and the opener, which they use.
TMainForm::~TMainForm() {
    delete takeCentralWidget();
}

void TMainForm::Start() {
    show();
    ReportFileErrors([this] { ShowSchedule(); });
    FinishInstallation(state_.Roots);
}

void TMainForm::RequestReload(SubWindowKind kind) {
    for (ToolWindow* window : opener_.OpenWindows(kind)) window->RequestReload();
    if (kind == SubWindowKind::Check) P_DenmaBack->RefreshColors();
    // New reservations wait in the inbox.
    if (kind == SubWindowKind::Touhyou) menus_.SetButtonIcon(Lamp::Touhyou, true);
}

void TMainForm::ShowReservationLamp(bool pending) {
    menus_.SetButtonIcon(Lamp::Touhyou, pending);
}

void TMainForm::OpenRaceCard(const RaceCardRequest& request) {
    P_DenmaBack->OpenRace(request);
}

void TMainForm::ShowRaceCard(TextView caption) {
    P_Back->setCurrentWidget(P_DenmaBack);
    setWindowTitle(ToQString(caption));
    if (isActiveWindow()) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TMainForm::ShowSchedule() {
    OpenSchedule(true);
}

void TMainForm::OpenSchedule(bool fetch_news) {
    if (state_.IsBusy()) return;
    CloseWindows(SubWindowKind::Memo);
    CloseWindows(SubWindowKind::Odds);
    if (!P_DenmaBack->SaveBeforeLeaving()) return;
    if (!HasScheduleFiles(state_.Roots)) return OpenSettings(SettingsMode::SetUp);

    const WaitCursor wait;
    if (fetch_news && RefreshTodaySchedule() && state_.Settings.NitteiReset) GP_Nittei->ClearYears();
    state_.DenmaRaceKey.Clear();
    ReportFileErrors([this] { GP_Nittei->Refresh(); });
    P_Back->setCurrentWidget(GP_Nittei);
    P_DenmaBack->Leave();
    setWindowTitle(PlainCaption());
}

void TMainForm::ShowReservationState() {
    const Reservations reservations = CheckReservations(state_.Roots.UserFolder);
    if (reservations == Reservations::Damaged) ShowMessage("IPAT投票予約の取得に、失敗しました。"_t);
    menus_.SetButtonIcon(Lamp::Touhyou, reservations == Reservations::Pending);
}

void TMainForm::RestoreBounds() {
    Bounds bounds = IsOnAScreen(state_.Places.MainRect) ? state_.Places.MainRect : GetWorkArea();
    const QSize desktop = screen()->availableVirtualSize();
    bounds.Top = std::max(bounds.Top, screen()->virtualGeometry().top());
    bounds.Right = std::min(bounds.Right, bounds.Left + desktop.width());
    bounds.Bottom = std::min(bounds.Bottom, bounds.Top + desktop.height());
    const QRect area = screen()->availableVirtualGeometry();
    // Brought back, it stands on the screen with its frame, once that is known.
    BroughtBack = WithinDesktop(bounds.Left, bounds.Right, minimumWidth(), area.left(), area.right() + 1);
    BroughtBack |= WithinDesktop(bounds.Top, bounds.Bottom, minimumHeight(), area.top(), area.bottom() + 1);
    KeepRememberedBounds(*this, state_.Places.MainRect, bounds);
    SetWindowBounds(*this, bounds);
    if (state_.Places.Maximized) setWindowState(Qt::WindowMaximized);
    if (screen()->depth() == 8) {
        ShowMessage("256色（8ビット）では、正しく表示することができません。\n16ビット以上に、設定を変更して下さい。"_t);
    }
    WindowReady = true;
}

void TMainForm::RememberBounds() {
    if (WindowReady && windowState() == Qt::WindowNoState) state_.Places.MainRect = BoundsToRemember(*this);
}

void TMainForm::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (std::exchange(Painted, true)) return;
    QTimer::singleShot(0, this, [this] {
        MakeRoomForFrame(*this);
        if (BroughtBack) KeepFrameOnScreen(*this);
    });
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    RememberBounds();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    RememberBounds();
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && WindowReady) state_.Places.Maximized = isMaximized();
}

QPoint TMainForm::ToolWindowCorner() const {
    return {x(), P_Back->mapToGlobal(QPoint()).y()};
}

// The odds comparison stands on the main window's bottom edge, below the odds that it is opened from.
QPoint TMainForm::ToolWindowCorner(const ToolWindow& window) const {
    if (window.Kind() != SubWindowKind::Odds) return ToolWindowCorner();
    // Its frame isn't there before it is shown: it will have a frame like this one's.
    const int frame = frameGeometry().height() - height();
    return {x(), frameGeometry().bottom() + 1 - (window.height() + frame)};
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (state_.IsBusy()) {
        ShowMessage(
            "現在、データ処理中です。\n"
            "エラーの発生後、終了できなくなった場合は、「ヘルプ」－「強制終了」を選択して下さい。"_t);
        return event->ignore();
    }
    RunClosingSteps();
    // A window that kept what was typed in it, as it couldn't be saved, keeps the program too.
    if (!opener_.OpenWindows().empty()) return event->ignore();
    event->accept();
    emit Closed();
}

void TMainForm::EndSession() {
    if (std::exchange(Ending, true)) return;
    // The boxes close first, so that a dialog that tells or asks something as it is cancelled opens no box that would
    // wait for nobody. A box that was open leaves its command to unwind as a dialog does.
    const bool box_open = BoxOpen();
    CloseBoxesUnseen();
    const bool in_dialog = CancelDialogs() || box_open;
    StopWork();
    if (!state_.IsBusy() && !in_dialog) return CloseAtSessionsEnd();
    // The download, or the command of an open dialog, may be what called this: it is left to unwind before the window
    // closes, as a window closed under a dialog's command would go while the command still works in it. A download or
    // a dialog that follows is cancelled as well.
    auto* wait = new QTimer(this);
    connect(wait, &QTimer::timeout, this, [this, wait] {
        if (CancelDialogs()) return;
        if (state_.IsBusy()) return StopWork();
        wait->stop();
        CloseAtSessionsEnd();
    });
    wait->start(kEndingPollMs);
}

// A download, a run of the print selection and the long job of a tool window stop as their cancel buttons would stop
// them.
void TMainForm::StopWork() {
    downloads_.Cancel();
    for (ToolWindow* window : opener_.OpenWindows()) window->StopWork();
    for (TPrintForm* selection : findChildren<TPrintForm*>()) selection->StopWork();
}

// A window that kept what was typed in it, as it couldn't be saved, keeps the program. The session's end is then over
// for it: whoever is still there is asked again, and the next end of the session tries again.
void TMainForm::CloseAtSessionsEnd() {
    if (close()) return;
    Ending = false;
    ShowBoxesAgain();
}

// A failure is reported by the number of the step that was running, and skips the steps after it up to the user's
// own material: the notes and the groups are saved, and the windows holding typed notes asked, whatever failed before.
// Each number is set once the work before it is done, and names the work that runs next; without the grid widths
// nothing sets 20, so that saving the settings is still step 0.
void TMainForm::RunClosingSteps() {
    int step = 0;
    const auto guarded = [&step](auto&& steps) {
        try {
            steps();
        } catch (const std::exception& error) {
            // What failed, and which file, for the user to put right before the next start.
            ShowMessage(Format("終了エラー：{}\n\n{}", step, Text::FromUtf8(error.what())));
        }
    };
    guarded([&] {
        if (state_.Settings.GridWidth) {
            SaveGridWidths(*this, state_);
            for (ToolWindow* window : opener_.OpenWindows()) window->SaveGridWidths();
            step = 20;
        }
        SaveSetting(state_);
        step = 21;
        DropGridWidthsIfSizeChanged(state_);
    });
    step = 22;
    guarded([&] { P_DenmaBack->SaveFusen(); });
    step = 23;
    guarded([&] { SaveGroupesIfChanged(state_); });
    step = 24;
    guarded([&] {
        opener_.Close();
        videos_.CloseAll();
    });
}

}  // namespace sorvan
