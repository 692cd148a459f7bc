// The reservation window's walk through IPAT's pages: two browsers, a one-shot step timer, and a step for each page
// that loads, chosen by its title. The login data are typed only into pages of the deployment's IPAT hosts.
#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

#include "platform/browser/web_browser.h"
#include "sorvan/betting/logic/ipat_steps.h"
#include "sorvan/windows/services.h"

class QLabel;

namespace sorvan {

class GlyphCheckBox;
class TGradationProgressBar;
class TRoundPanel;
class TTouhyouForm;

enum class IpatMode { Vote, Balance };

class IpatRun : public QObject {
    Q_OBJECT

public:
    // The browsers go into `browser_panel` when the first run starts; the status box stands over the window.
    IpatRun(const Services& services, TTouhyouForm& window, QWidget& browser_panel);
    ~IpatRun() override;

    // The address of IPAT's start page; empty when IPAT isn't used.
    Text StartPage() const;
    bool IsIdle() const { return IPATIdle; }
    TGradationProgressBar& Progress() { return *GP_Progress; }
    void StartIpat(IpatMode mode);
    // As the abort button: within the vote input the step stops between two reservations.
    void Stop();

signals:
    // The run has ended; the browser stays in use when `kept`.
    void Ended(bool kept);

private:
    class Page;
    class List;

    // False, having said why, when the browser can't be started.
    bool MakeBrowsers();
    Text GetPageTitle(bool login_browser);
    void CWB_LoginDocumentComplete();
    void CWB_BrowsDocumentComplete();
    void CertificateRejected();
    void Arm();
    void Timer1Timer();
    void Step();
    bool MayType(TextView scheme, TextView host) const;
    bool MayType(const WebBrowser& browser) const;
    void InetIdAction();
    void MemberLoginAction();
    void MenuAction();
    void InquiryLoginAction();
    void InquiryMenuAction();
    void InputIpat();
    void FinalPageAction();
    void BB_ChushiClick();
    void Abort();
    void MarkEnteredFailed();
    void WriteFailure();
    // Stops the timer before the message, and then ends the run.
    void EndIpat(bool keep_browser, TextView message = {});
    void SetStatus(TextView text);

    const Services services_;
    TTouhyouForm& window_;
    QWidget& browser_panel_;
    IpatMode TouhyouMode = IpatMode::Vote;
    IpatRunState run_;
    bool IPATIdle = true;
    bool stepping_ = false;
    bool abort_asked_ = false;
    int step_number_ = -1;
    Text page_title_;
    std::vector<int> entered_rows_;
    QTimer Timer1;

    std::unique_ptr<BrowserSession> session_;
    std::unique_ptr<WebBrowser> CWB_Login;
    std::unique_ptr<WebBrowser> CWB_Brows;
    TRoundPanel* RP_Touhyou;
    QLabel* L_Status;
    TGradationProgressBar* GP_Progress;
    GlyphCheckBox* BB_Chushi;
};

}  // namespace sorvan
