// The replay window: the top bar with its buttons, focus list and view size, the race view, and the settings
// panel. It plays one race from the replay file, or a demo race, and deletes the file when it closes.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <optional>
#include <string>

#include "platform/files.h"
#include "ravelo/model/settings.h"
#include "ravelo/window/race_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;

namespace sorvan {
class NumericEdit;
class UpDown;
}  // namespace sorvan

namespace ravelo {

class MenuButtons;
class RaceImage;
class TGradationPanel;

class TMainForm : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(const Path& program_folder, std::uint32_t seed);
    ~TMainForm() override;

    const Race& CurrentRace() const { return race_; }
    // One turn of the frame loop, as the idle timer runs it. Returns false when it had nothing to do.
    bool AppIdle();
    // False leaves out the wait after each frame, for tests and measurements; true, as at the start, keeps it.
    void SetPaced(bool paced) { paced_ = paced; }
    // The frame loop is due to run again: false while it waits for the user, as when paused or ended.
    bool FramesDue() const;
    // The desktop session ends, or the system asks the program to end: it closes without asking, with its settings
    // saved.
    void EndSession();

signals:
    // A frame of the race is on the screen.
    void FramePainted();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // At the start: the settings and the replay file.
    void ReadFiles();
    void FormActivate();
    // Runs the frame loop once and sets when it runs next: after the rest of the frame period, or when the user ends
    // what it waits for.
    void IdleTick();
    // The frame loop runs again at once, unless it is already due.
    void Resume();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void BuildControls();
    void BuildMenuBar(const QFont& label_font);
    void BuildOptionPanel(const QFont& label_font);
    void BuildVersionPanel(const QPalette& option, const QFont& label_font);
    void ApplyScheme();
    void MenuClicked(const QString& caption);
    // Over the race view: no button is hot.
    void GP_MenuMouseMove();
    void I_MainClick();
    void CB_FocusChange(int item);
    void FormClose(QCloseEvent& event);
    void ShowOptions();
    void GP_OptionMouseDown(QPoint at);
    Settings CurrentSettings() const;

    Path ProgramFolder;
    // The replay file as the program found it at its start: playing again shows that race, whatever the main program
    // has written since for another start, which is refused while this one runs.
    std::optional<std::string> replay_file_;
    // Why a replay file that is there could not be read, told in place of a fault in its content.
    Text replay_unread_;
    bool started_ = false;
    Random random_;
    Settings settings_;
    // Whatever the window ends with, a settings file that couldn't be read stays as it is.
    bool settings_unread_ = false;
    Race race_;
    Sheets sheets_;
    bool sheets_ready_ = false;
    RaceView view_;
    QImage FrameBitmap;
    bool OptionShown = false;
    bool CloseRequested = false;
    bool paced_ = true;
    bool closing_ = false;
    bool ending_ = false;

    TGradationPanel* GP_Menu;
    MenuButtons* SG_MenuBtn;
    QLabel* L_PaceInfo;
    QComboBox* CB_Focus;
    QLabel* Label1;
    sorvan::NumericEdit* SE_Size;
    sorvan::UpDown* UD_Size;
    RaceImage* I_Main;
    QWidget* P_Option;
    TGradationPanel* GP_Option;
    QCheckBox* CB_Close;
    QCheckBox* CB_Denma;
    QCheckBox* CB_DefaultFocus;
    QCheckBox* CB_Umaban;
    QLabel* Label3;
    sorvan::NumericEdit* SE_Wait;
    sorvan::UpDown* UD_Wait;
    TGradationPanel* GP_Version;
    QWidget* P_Version;
    QLabel* L_Version;
    QLabel* L_SoftInfo;
    QTimer* idle_ = nullptr;
};

}  // namespace ravelo
