// The rounded panel that floats over the main window and shows how a download or a race-card build gets on.
#pragma once

#include <QObject>

#include "sorvan/download/download_progress.h"

class QWidget;

namespace sorvan {

class GlyphCheckBox;
class TGradationProgressBar;
class TRoundPanel;

enum class PanelForm {
    Full,            // caption, two labels, bar and cancel box
    CancellableBar,  // caption, bar and cancel box
    Bar,
    Banner,  // the caption alone
    Hidden,
};

class DownloadPanel : public QObject, public DownloadProgress {
public:
    // It lies over the middle of `area`, a child of the main window.
    explicit DownloadPanel(QWidget& area);

    // With an empty bar and empty labels, and not cancelled.
    void ShowDownloadPanel(PanelForm form, TextView caption);
    void Hide();

    void SetCaption(TextView caption) override;
    void SetLabel1(TextView label) override;
    void SetLabel2(TextView label) override;
    void SetBar(int position, int maximum) override;
    void SetWorkingCursor(bool on) override;
    void ProcessMessages() override;
    bool IsCancelled() const override;
    void UncheckCancel() override;
    void DisableCancel() override;
    // What a click on the cancel box does, where it can be clicked.
    void Cancel();
    void ShowMessage(TextView message) override;
    bool Ask(TextView question) override;
    void OpenPage(TextView address) override;
    std::intptr_t WindowHandle() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Centre();

    QWidget& area_;
    TRoundPanel* RP_Download;
    TRoundPanel* RP_Label1;
    TRoundPanel* RP_Label2;
    TGradationProgressBar* GP_Progress;
    GlyphCheckBox* BB_Chushi;
};

}  // namespace sorvan
