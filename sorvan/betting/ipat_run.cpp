#include "sorvan/betting/ipat_run.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QThread>

#include "common/controls/panels.h"
#include "common/controls/progress_bar.h"
#include "platform/clock.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/reservation_list.h"
#include "sorvan/betting/touhyou_form.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/make_named.h"

namespace sorvan {
namespace {

constexpr int kStepDelayMs = 1000;

// The four texts of the settings, by what they are.
enum Login { kInetId, kKanyusha, kPars, kPin };

const Text& LoginFailure() {
    static const Text text =
        "IPAT投票ページへのログインに失敗しました。\nINET-"
        "ID等の設定間違い、投票受付時間外、通信エラー、IPAT投票ページ構成の変更の\n"
        "いずれかの原因が考えられますので、ご確認下さい。"_t;
    return text;
}

const Text& DesignChanged() {
    static const Text text = "IPATページのデザインが変更された可能性があります。"_t;
    return text;
}

}  // namespace

// The vote page in the member browser: the input form is the page's second form.
class IpatRun::Page : public VotePage {
public:
    explicit Page(WebBrowser& browser) : browser_(browser) {}
    Lines OptionTexts(TextView select) override { return browser_.OptionTexts("1", select); }
    void Choose(TextView select, int index) override { browser_.Choose("1", select, index); }
    void SetAmount(TextView units) override { browser_.SetValue("1", "maisuu", units); }
    Text BoxValue(int index) override { return browser_.Value("form5", IntToText(index)); }
    void Tick(int index, bool checked) override { browser_.SetChecked("form5", IntToText(index), checked); }
    void ClickBox(int index) override { browser_.Click("form5", IntToText(index)); }
    Text FinishValue() override { return browser_.Value("form2", "submit3"); }
    void ClickFinish() override { browser_.Click("form2", "submit3"); }

private:
    WebBrowser& browser_;
};

class IpatRun::List : public VoteList {
public:
    List(IpatRun& run) : run_(run), window_(run.window_), grid_(window_.List()) {}
    int RowCount() const override { return grid_.RowCount(); }
    std::optional<TouhyouRecord> Get(int row) override { return window_.GetTouhyouRecord(row); }
    void Put(int row, const TouhyouRecord& record) override {
        window_.PutTouhyouRecord(record, row);
        if (record.Status == static_cast<std::uint8_t>(TouhyouStatus::Touhyou)) window_.MarkUnbooked(row);
        grid_.SetCell(touhyou_column::kStatus, row, StatusText(record.Status));
        grid_.Repaint();
        // On disk at once: after a crash an entered bet must neither come back as reserved nor be lost.
        window_.SaveList();
    }
    void MarkFailed(int row) override {
        grid_.SetCell(touhyou_column::kStatus, row, StatusText(static_cast<std::uint8_t>(TouhyouStatus::Shippai)));
        grid_.Repaint();
    }
    bool Aborted(int row, bool reserved) override {
        run_.GP_Progress->StepIt();
        if (reserved) {
            grid_.SetRow(row);
            if (row > grid_.TopRow() + grid_.VisibleRowCount()) grid_.ScrollRows(1);
        }
        QApplication::processEvents();
        return Stopped();
    }
    bool Stopped() const override { return run_.abort_asked_ || run_.IPATIdle; }
    void Wait() override {
        if (run_.services_.State.Settings.IPATWait > 0) QThread::msleep(run_.services_.State.Settings.IPATWait);
    }

private:
    IpatRun& run_;
    TTouhyouForm& window_;
    StringGrid& grid_;
};

IpatRun::IpatRun(const Services& services, TTouhyouForm& window, QWidget& browser_panel)
    : services_(services),
      window_(window),
      browser_panel_(browser_panel),
      RP_Touhyou(MakeNamed<TRoundPanel>("RP_Touhyou", &window)),
      L_Status(MakeNamed<QLabel>("L_TouhyouStatus", RP_Touhyou)),
      GP_Progress(MakeNamed<TGradationProgressBar>("GP_Progress", RP_Touhyou)),
      BB_Chushi(MakeNamed<GlyphCheckBox>("BB_Chushi", "中止"_t, RP_Touhyou)) {
    Timer1.setSingleShot(true);
    Timer1.setInterval(kStepDelayMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    RP_Touhyou->SetColor(kWhite);
    RP_Touhyou->SetWakuColor(Rgb(25, 100, 140));
    RP_Touhyou->setFixedSize(393, 38);
    auto* layout = new QHBoxLayout(RP_Touhyou);
    layout->setContentsMargins(10, 4, 10, 4);
    L_Status->setFixedWidth(170);
    layout->addWidget(L_Status);
    GP_Progress->setFixedHeight(14);
    layout->addWidget(GP_Progress, 1);
    layout->addWidget(BB_Chushi);
    RP_Touhyou->hide();
    connect(BB_Chushi, &QAbstractButton::clicked, this, [this] { BB_ChushiClick(); });
}

// The browsers go before their session.
IpatRun::~IpatRun() {
    CWB_Login.reset();
    CWB_Brows.reset();
}

Text IpatRun::StartPage() const {
    return ServiceValue(services_.State.Deploy, "IPATStartPage");
}

bool IpatRun::MakeBrowsers() {
    if (session_) return true;
    std::string fault;
    session_ = StartBrowserSession(&fault);
    if (!session_) {
        ShowMessage(Text::FromUtf8("ブラウザを起動できません。\n" + fault));
        return false;
    }
    CWB_Login = session_->MakeBrowser();
    CWB_Brows = session_->MakeBrowser();
    CWB_Login->Widget().setObjectName("CWB_Login");
    CWB_Brows->Widget().setObjectName("CWB_Brows");
    auto* outer = new QVBoxLayout(&browser_panel_);
    outer->setContentsMargins({});
    auto* P_Brows = MakeNamed<QWidget>("P_Brows", &browser_panel_);
    outer->addWidget(P_Brows);
    auto* layout = new QStackedLayout(P_Brows);
    layout->setStackingMode(QStackedLayout::StackAll);
    layout->addWidget(&CWB_Login->Widget());
    layout->addWidget(&CWB_Brows->Widget());
    CWB_Login->SendNewWindowsTo(CWB_Brows.get());
    CWB_Login->Loaded = [this](bool) { CWB_LoginDocumentComplete(); };
    CWB_Brows->Loaded = [this](bool) { CWB_BrowsDocumentComplete(); };
    CWB_Login->CertificateRejected = [this] { CertificateRejected(); };
    CWB_Brows->CertificateRejected = [this] { CertificateRejected(); };
    // What was typed into a page goes with its form: only to IPAT.
    for (WebBrowser* browser : {CWB_Login.get(), CWB_Brows.get()}) {
        browser->SetFormTargets([this](TextView scheme, TextView host) { return MayType(scheme, host); });
        browser->FormRefused = [this] { CertificateRejected(); };
    }
    return true;
}

void IpatRun::StartIpat(IpatMode mode) {
    BB_Chushi->setChecked(false);
    abort_asked_ = false;
    const IPATLogin& login = services_.State.IPATInfo;
    if (std::ranges::any_of(login, [](const Text& text) { return text.IsEmpty(); })) {
        ShowMessage("IPAT情報が入力されていません。\n「設定」－「IPAT投票」で、IPAT情報を入力して下さい。"_t);
        return;
    }
    if (!MakeBrowsers()) return;
    TouhyouMode = mode;
    SetBusy(services_.State, true);
    IPATIdle = false;
    run_ = {.LoginCheck = true};
    entered_rows_.clear();
    page_title_.Clear();
    SetStatus(mode == IpatMode::Vote ? "投票入力 ログイン中..."_t : "残高確認 ログイン中..."_t);
    // In the middle of the list rather than over the page being filled in.
    const QWidget& list = window_.List();
    const int middle = list.mapTo(&window_, QPoint(0, list.height() / 2)).y();
    RP_Touhyou->move((window_.width() - RP_Touhyou->width()) / 2, middle - RP_Touhyou->height() / 2);
    RP_Touhyou->show();
    RP_Touhyou->raise();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    CWB_Login->SetNavigationLocked(false);
    CWB_Login->Widget().raise();
    CWB_Brows->SetSilent(true);
    CWB_Login->Navigate(StartPage());
}

// Empty when the page can't be read: the run then waits for the next one, or ends as the step decides.
Text IpatRun::GetPageTitle(bool login_browser) {
    try {
        return PageTitle((login_browser ? CWB_Login : CWB_Brows)->Markup());
    } catch (const std::exception&) {
        return {};
    }
}

void IpatRun::CWB_LoginDocumentComplete() {
    // Once the INET-ID is sent, this browser's pages are none of the run's business.
    if (IPATIdle || run_.LoginLocked) return;
    page_title_ = GetPageTitle(true);
    Arm();
}

void IpatRun::CWB_BrowsDocumentComplete() {
    CWB_Brows->Widget().raise();
    const Text title = GetPageTitle(false);
    if (IPATIdle && title.Contains("IPAT投票結果"_t)) return window_.SetTouhyouTotal();
    if (IPATIdle) return;
    page_title_ = title;
    if (title.Contains("残高照会"_t)) {
        if (RP_Touhyou->isVisible()) EndIpat(true);
        return;
    }
    Arm();
}

// A page that wasn't IPAT's, or wasn't proved to be: nothing more is typed.
void IpatRun::CertificateRejected() {
    if (!IPATIdle) EndIpat(false, LoginFailure());
}

void IpatRun::Arm() {
    if (!IPATIdle && !Timer1.isActive()) Timer1.start();
}

void IpatRun::Timer1Timer() {
    // A tick while no run is on does nothing. Steps never nest: a page that loaded while a step let the window live
    // has its step once that one is over.
    if (IPATIdle) return;
    if (stepping_) return Timer1.start();
    stepping_ = true;
    Step();
    stepping_ = false;
    // An abort clicked while the step waited for the page.
    if (abort_asked_ && !IPATIdle) Abort();
}

void IpatRun::Step() {
    if (services_.State.Settings.IPATWait > 0) QThread::msleep(services_.State.Settings.IPATWait);
    step_number_ = -1;
    try {
        switch (ChoosePage(page_title_, run_)) {
            case IpatPage::NotLogin:
            case IpatPage::Unknown: return EndIpat(false, LoginFailure());
            case IpatPage::InetId: return InetIdAction();
            case IpatPage::MemberLogin: return MemberLoginAction();
            case IpatPage::Menu: return MenuAction();
            case IpatPage::InquiryLogin: return InquiryLoginAction();
            case IpatPage::InquiryMenu: return InquiryMenuAction();
            case IpatPage::VoteInput: return InputIpat();
            case IpatPage::Total: return FinalPageAction();
            case IpatPage::Wait: return;
        }
    } catch (const std::exception&) {
        // The run was closed while the step let the window live.
        if (IPATIdle) {
            if (!entered_rows_.empty()) MarkEnteredFailed();
            return;
        }
        WriteFailure();
        EndIpat(false, "投票入力に失敗しました。"_t);
    }
}

bool IpatRun::MayType(TextView scheme, TextView host) const {
    const Lines hosts = IpatHosts(ServiceValue(services_.State.Deploy, "IPATHosts"), StartPage());
    return MayTypeInto({Text(scheme), Text(host)}, hosts);
}

bool IpatRun::MayType(const WebBrowser& browser) const {
    return MayType(browser.Scheme(), browser.Host());
}

void IpatRun::InetIdAction() {
    if (!MayType(*CWB_Login)) return EndIpat(false, LoginFailure());
    run_.LoginCheck = false;
    CWB_Login->SetValue("FORM1", "inetid", services_.State.IPATInfo[kInetId]);
    // Locked before the key: the answer comes as a new window, which goes to the member browser.
    run_.InetIdSent = run_.LoginLocked = true;
    CWB_Login->SetNavigationLocked(true);
    CWB_Login->PressReturn("FORM1", "inetid");
}

void IpatRun::MemberLoginAction() {
    if (!MayType(*CWB_Brows)) return EndIpat(false, LoginFailure());
    const IPATLogin& login = services_.State.IPATInfo;
    run_.MemberLoginDone = true;
    CWB_Brows->SetValue("FORM1", "i", login[kKanyusha]);
    CWB_Brows->SetValue("FORM2", "p", login[kPin]);
    CWB_Brows->SetValue("FORM3", "r", login[kPars]);
    CWB_Brows->PressReturn("FORM3", "r");
}

void IpatRun::MenuAction() {
    if (page_title_.Contains("お知らせ"_t)) return CWB_Brows->Submit("0");
    const Text wanted = TouhyouMode == IpatMode::Vote ? "投票入力"_t : "照会メニュー"_t;
    const int forms = CWB_Brows->FormCount();
    for (int form = 0; form < forms; ++form) {
        const Text form_key = IntToText(form);
        const int elements = CWB_Brows->ElementCount(form_key);
        for (int element = 0; element < elements; ++element) {
            const Text value = CWB_Brows->Value(form_key, IntToText(element));
            if (value.Contains(wanted)) return CWB_Brows->Submit(form_key);
            if (value.Contains("終"_t))
                return EndIpat(false, wanted + "ページの表示に失敗しました。\n"_t + DesignChanged());
        }
    }
}

void IpatRun::InquiryLoginAction() {
    if (!MayType(*CWB_Brows)) return EndIpat(false, LoginFailure());
    const IPATLogin& login = services_.State.IPATInfo;
    run_.InquiryLoginDone = true;
    SetStatus("残高確認 照会中..."_t);
    CWB_Brows->SetValue("FORM1", "i", login[kKanyusha]);
    CWB_Brows->SetValue("FORM1", "r", login[kPars]);
    CWB_Brows->SetValue("FORM1", "p", login[kPin]);
    const int elements = CWB_Brows->ElementCount("FORM1");
    for (int element = 0; element < elements; ++element) {
        const Text value = CWB_Brows->Value("FORM1", IntToText(element));
        if (value.Contains("ＯＫ"_t)) return CWB_Brows->Click("FORM1", IntToText(element));
        if (value.Contains("クリア"_t))
            return EndIpat(false, "残高確認ページの表示に失敗しました。\n"_t + DesignChanged());
    }
}

void IpatRun::InquiryMenuAction() {
    SetStatus("残高確認 照会中..."_t);
    CWB_Brows->Submit("FORM6");
}

void IpatRun::InputIpat() {
    SetStatus("投票入力中..."_t);
    Page page(*CWB_Brows);
    List list(*this);
    VoteInput input(page, list, Today());
    VoteResult result;
    try {
        result = input.Run();
    } catch (...) {
        std::ranges::copy(input.Entered(), std::back_inserter(entered_rows_));
        step_number_ = input.StepNumber();
        throw;
    }
    // Added to what an earlier vote page of this run took, should IPAT have answered the finish button with another.
    std::ranges::copy(result.EnteredRows, std::back_inserter(entered_rows_));
    // Closed while the step let the window live, and that end has shown its message: no total page will book what
    // this step entered, which therefore never stands as voted.
    if (IPATIdle) return MarkEnteredFailed();
    switch (result.End) {
        // The entered rows are booked once IPAT has answered the finish button with its total page.
        case VoteEnd::Finished: return;
        case VoteEnd::Aborted: return Abort();
        case VoteEnd::NothingEntered: return EndIpat(false, "投票可能なレースがありません。"_t);
        case VoteEnd::NoFinish:
            return EndIpat(false, "投票入力に失敗しました。\nIPATページのデザイン等が変更された可能性があります。"_t);
    }
}

void IpatRun::FinalPageAction() {
    // The total page answers the finish button: IPAT holds the bets now, and they go into the betting book, wherever
    // the page came from.
    std::string stream;
    for (const int row : std::exchange(entered_rows_, {})) {
        if (const auto record = window_.GetTouhyouRecord(row)) stream += EncodeTouhyou(*record);
    }
    const bool booked =
        UpdateBakenchou(services_.State.Roots.UserFolder, stream, services_.State.Settings.BakenchouUpdate);
    // IPAT holds them, for the user to vote on its page: no later start may offer them again.
    window_.MarkBooked();
    window_.SaveList();
    services_.Windows.RequestReload(SubWindowKind::Baken);
    if (!booked) ShowMessage("馬券帳の更新に、失敗しました。"_t);
    if (!MayType(*CWB_Brows)) return EndIpat(false, LoginFailure());
    const IPATLogin& login = services_.State.IPATInfo;
    CWB_Brows->SetValue("s", "i", login[kKanyusha]);
    CWB_Brows->SetValue("s", "p", login[kPin]);
    CWB_Brows->SetValue("s", "r", login[kPars]);
    EndIpat(true, "投票内容を確認後、合計金額を入力して「投票」ボタンを押して下さい。"_t);
    window_.SetVoteEnabled(false);
    CWB_Brows->SetSilent(false);
}

void IpatRun::BB_ChushiClick() {
    if (BB_Chushi->isChecked()) Stop();
}

void IpatRun::Stop() {
    if (IPATIdle) return;
    // Within the vote input the step itself stops between two reservations.
    if (stepping_) {
        abort_asked_ = true;
        return;
    }
    Abort();
}

void IpatRun::Abort() {
    Timer1.stop();
    IPATIdle = true;
    CWB_Brows->Navigate({});
    EndIpat(false, "投票入力を中止しました。\nやり直す場合は、ステータスを「予約」に変更して下さい。"_t);
}

// What this run entered without reaching the finish button may be voted again: it never went to IPAT.
void IpatRun::MarkEnteredFailed() {
    for (const int row : std::exchange(entered_rows_, {})) {
        std::optional<TouhyouRecord> record = window_.GetTouhyouRecord(row);
        if (!record || record->Status != static_cast<std::uint8_t>(TouhyouStatus::Touhyou)) continue;
        record->Status = static_cast<std::uint8_t>(TouhyouStatus::Shippai);
        window_.PutTouhyouRecord(*record, row);
        window_.List().SetCell(touhyou_column::kStatus, row, StatusText(record->Status));
    }
    window_.SaveList();
}

void IpatRun::WriteFailure() {
    const Text entry = page_title_ + "(" + IntToText(step_number_) + ")\r\n";
    try {
        SaveFile(services_.State.Roots.ProgramFolder / "IPATerror.txt", entry.Bytes());
    } catch (const FileError&) {
        // The run ends all the same.
    }
}

void IpatRun::EndIpat(bool keep_browser, TextView message) {
    Timer1.stop();
    const bool was_running = !IPATIdle || RP_Touhyou->isVisible();
    IPATIdle = true;
    // Whatever closes the run before IPAT's total page has answered the finish button, the bets that this run put
    // into the page never reached IPAT: they can be reserved again, and are never shown as voted.
    if (!keep_browser && !entered_rows_.empty()) MarkEnteredFailed();
    RP_Touhyou->hide();
    if (!message.IsEmpty()) ShowMessage(message);
    if (!was_running) return;
    if (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    emit Ended(keep_browser);
    SetBusy(services_.State, false);
}

void IpatRun::SetStatus(TextView text) {
    L_Status->setText(ToQString(text));
}

}  // namespace sorvan
