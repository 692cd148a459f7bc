#include "platform/browser/web_browser.h"

#include <gmock/gmock.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"
#include "tests/support/test_certificates.h"
#include "tools/ipat_site/ipat_site.h"

namespace sorvan {
namespace {

// How long an event of the engine is waited for at most. A loaded machine may take well over 20 s over a page; each
// wait ends as soon as its event comes, so a quiet machine is no slower for it.
constexpr int kMostEventWaitMs = 120000;

// Pumps events until the browser has loaded a page, or fails after a while.
bool WaitForLoad(WebBrowser& browser, int timeout_ms = kMostEventWaitMs) {
    QEventLoop loop;
    bool ok = false, loaded = false;
    browser.Loaded = [&](bool success) {
        ok = success;
        loaded = true;
        loop.quit();
    };
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    loop.exec();
    browser.Loaded = nullptr;
    return loaded && ok;
}

// The text that a label shows: read as markup where the label takes it for markup.
QString ShownText(const QLabel& label) {
    if (label.textFormat() == Qt::PlainText ||
        (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()))) {
        return label.text();
    }
    QTextDocument shown;
    shown.setHtml(label.text());
    return shown.toPlainText();
}

// Shown, as a user would see it.
std::unique_ptr<WebBrowser> Show(std::unique_ptr<WebBrowser> browser) {
    browser->Widget().resize(640, 480);
    browser->Widget().show();
    return browser;
}

SiteSetup MakeSetup(bool https) {
    SiteSetup setup;
    setup.Login = {"A1234567", "12345678", "1234", "9876"};
    setup.Meetings = {{"05", "東京(土)"_t}};
    if (https) {
        const TestCertificates& certificates = TrustedTestCertificates();
        setup.Certificate = certificates.Server;
        setup.Key = certificates.Key;
    }
    return setup;
}

// The warnings written while it lives, Qt's and its engine's.
class WarningLog {
public:
    WarningLog() : previous_(qInstallMessageHandler(&Take)) { current_ = this; }
    ~WarningLog() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    static void Take(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg) current_->warnings_.push_back(message.toStdString());
        if (current_->previous_ != nullptr) current_->previous_(type, context, message);
    }

    static inline WarningLog* current_ = nullptr;
    const QtMessageHandler previous_;
    std::vector<std::string> warnings_;
};

class Browser : public testing::Test {
protected:
    // Before the browser starts, which reads the certificate store once.
    const TestCertificates& certificates_ = TrustedTestCertificates();
    std::unique_ptr<BrowserSession> session_ = StartBrowserSession();

    // A shown browser on a page that a server of the test's own serves for every request, or none when the page
    // didn't load.
    std::unique_ptr<WebBrowser> OpenPage(std::string page) {
        server_ = std::make_unique<LoopbackServer>(
            [page = std::move(page)](const std::string&) { return LoopbackServer::Response(page); });
        std::unique_ptr<WebBrowser> browser = Show(session_->MakeBrowser());
        browser->Navigate(Text::FromUtf8(server_->Address("/")));
        return WaitForLoad(*browser) ? std::move(browser) : nullptr;
    }
    const LoopbackServer& Server() const { return *server_; }

private:
    std::unique_ptr<LoopbackServer> server_;
};

TEST_F(Browser, FillsFormsAndSendsNewWindowsToTheOtherBrowser) {
    IpatSite site(MakeSetup(true));
    ASSERT_TRUE(session_);
    const auto login_browser = Show(session_->MakeBrowser());
    const auto member_browser = Show(session_->MakeBrowser());
    WebBrowser& login = *login_browser;
    WebBrowser& member = *member_browser;
    login.SendNewWindowsTo(&member);
    login.Navigate(site.StartAddress());
    ASSERT_TRUE(WaitForLoad(login));
    EXPECT_TRUE(login.Markup().Contains("<title>IPAT投票　ログイン</title>"_t));
    EXPECT_EQ(login.Scheme(), "https");
    EXPECT_EQ(login.Host(), "127.0.0.1");
    EXPECT_EQ(login.FormCount(), 1);
    // The name is found without regard to case; a missing one is an error.
    login.SetValue("form1", "INETID", "A1234567");
    EXPECT_EQ(login.Value("FORM1", "inetid"), "A1234567");
    EXPECT_THROW(login.Value("FORM1", "nothing"), PageError);
    EXPECT_THROW(login.Value("3", "0"), PageError);
    login.PressReturn("FORM1", "inetid");
    ASSERT_TRUE(WaitForLoad(member));
    EXPECT_TRUE(member.Markup().Contains("加入者番号"_t));
    EXPECT_EQ(member.FormCount(), 3);
    EXPECT_THAT(site.Requests().back(), testing::HasSubstr("POST /member inetid=*8"));
}

TEST_F(Browser, SendsAFormOnlyWhereItMayGo) {
    SiteSetup setup = MakeSetup(true);
    setup.Fault = SiteFault::ForeignHost;  // the login form goes to localhost
    IpatSite site(setup);
    const auto login_browser = Show(session_->MakeBrowser());
    const auto member_browser = Show(session_->MakeBrowser());
    WebBrowser& login = *login_browser;
    login.SendNewWindowsTo(member_browser.get());
    bool refused = false;
    QEventLoop answered;
    for (WebBrowser* browser : {&login, member_browser.get()}) {
        browser->SetFormTargets(
            [](TextView scheme, TextView host) { return scheme == "https" && host == "127.0.0.1"; });
        browser->FormRefused = [&] {
            refused = true;
            answered.quit();
        };
    }
    login.Navigate(site.StartAddress());
    ASSERT_TRUE(WaitForLoad(login));
    login.SetValue("FORM1", "inetid", "A1234567");
    login.PressReturn("FORM1", "inetid");
    // Either the refusal comes or the form's page loads; an engine under load may take its time over either.
    member_browser->Loaded = [&](bool ok) {
        if (ok) answered.quit();
    };
    QTimer::singleShot(kMostEventWaitMs, &answered, &QEventLoop::quit);
    if (!refused) answered.exec();
    member_browser->Loaded = nullptr;
    EXPECT_TRUE(refused);
    EXPECT_THAT(site.Requests(), testing::Not(testing::Contains(testing::HasSubstr("inetid="))));
}

TEST_F(Browser, ChoosesOptionsRunsTheirHandlersAndAnswersDialogsUnseen) {
    const std::string page =
        "<html><head><meta charset=\"utf-8\"><title>選択</title></head><body>"
        "<form name=\"f\"><select name=\"Race\" onchange=\"document.forms.f.seen.value='changed '+this.value;"
        "alert('shown')\"><option value=\"1\">1 R</option><option value=\"2\">11R</option></select>"
        "<input name=\"seen\"><input type=\"checkbox\" name=\"box\" value=\"7\">"
        "<input type=\"button\" name=\"go\" value=\"次\" onclick=\"location.href='/next'\"></form></body></html>";
    const auto shown = OpenPage(page);
    ASSERT_TRUE(shown);
    WebBrowser& browser = *shown;
    EXPECT_EQ(browser.OptionTexts("0", "Race"), (Lines{"1 R", "11R"}));
    EXPECT_THROW(browser.OptionTexts("f", "seen"), PageError);
    // The value goes in as data: a quote can't end the script.
    browser.SetValue("f", "seen", "');throw 1;('");
    EXPECT_EQ(browser.Value("f", "seen"), "');throw 1;('");
    browser.Choose("f", "race", 1);
    EXPECT_EQ(browser.Value("f", "seen"), "changed 2");
    browser.SetChecked("f", "1", true);
    browser.SetNavigationLocked(true);
    browser.Click("f", "go");
    WaitForLoad(browser, 1000);
    for (const std::string& request : Server().Requests())
        EXPECT_THAT(request, testing::Not(testing::HasSubstr("/next")));
    EXPECT_EQ(browser.ElementCount("f"), 4);
}

// An engine under load answers late. A read waits for the answer, however late it comes, rather than giving up: a
// title that came back empty would leave a run waiting for a page that has loaded already.
TEST_F(Browser, WaitsForAPageWhoseScriptsAreBusy) {
    const std::string page =
        "<html><head><title>busy</title></head><body><form name=\"f\"><input name=\"v\" value=\"here\">"
        "<input type=\"button\" name=\"go\" onclick=\"setTimeout(function () {"
        "var end = Date.now() + 17000; while (Date.now() < end) {} }, 0)\"></form></body></html>";
    const auto shown = OpenPage(page);
    ASSERT_TRUE(shown);
    WebBrowser& browser = *shown;
    browser.Click("f", "go");
    EXPECT_TRUE(browser.Markup().Contains("<title>busy</title>"));
    EXPECT_EQ(browser.Value("f", "v"), "here");
}

// Each question to the page is waited for within a limit that ends with the wait: a run asks hundreds of them, and
// limits that outlived their answers piled up in the event loop for a minute each.
TEST_F(Browser, LeavesNoTimerBehindItsQuestions) {
    const auto shown = OpenPage("<html><body><form name=\"f\"><input name=\"v\" value=\"here\"></form></body></html>");
    ASSERT_TRUE(shown);
    WebBrowser& browser = *shown;
    EXPECT_EQ(browser.Value("f", "v"), "here");
    const auto timers = [] { return QAbstractEventDispatcher::instance()->children().size(); };
    const auto before = timers();
    for (int question = 0; question < 10; ++question) {
        browser.SetValue("f", "v", "here");
        EXPECT_EQ(browser.Value("f", "v"), "here");
    }
    EXPECT_EQ(timers(), before);
}

// Once the user has the page, its alerts, confirmations and prompts show what the page wrote, markup and all.
TEST_F(Browser, ThePagesDialogsShowItsTextAsWritten) {
    const std::string page =
        "<html><head><title>dialogs</title></head><body><form name=\"f\"><input type=\"button\" name=\"go\" "
        "onclick=\"var m = '&lt;b&gt;x&lt;/b&gt;&lt;br&gt;y &amp;amp; z'; alert(m); confirm(m); prompt(m, '')\">"
        "</form></body></html>";
    const auto shown = OpenPage(page);
    ASSERT_TRUE(shown);
    shown->SetSilent(false);
    std::vector<std::string> seen;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        const auto* label = qobject_cast<QMessageBox*>(dialog) ? dialog->findChild<QLabel*>("qt_msgbox_label")
                                                               : dialog->findChild<QLabel*>();
        seen.push_back(label != nullptr ? ShownText(*label).toStdString() : "");
        dialog->accept();
    });
    answer.start(50);
    shown->Click("f", "go");
    QEventLoop loop;
    QTimer::singleShot(kMostEventWaitMs, &loop, &QEventLoop::quit);
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (seen.size() == 3) loop.quit();
    });
    done.start(50);
    loop.exec();
    EXPECT_EQ(seen, std::vector<std::string>(3, "<b>x</b><br>y &amp; z"));
}

TEST_F(Browser, RefusesAnUntrustedCertificate) {
    SiteSetup setup = MakeSetup(false);
    const TestCertificates& strangers = UntrustedTestCertificates();
    setup.Certificate = strangers.Server;
    setup.Key = strangers.Key;
    IpatSite site(setup);
    const auto shown = Show(session_->MakeBrowser());
    WebBrowser& browser = *shown;
    bool rejected = false;
    browser.CertificateRejected = [&] { rejected = true; };
    browser.Navigate(site.StartAddress());
    WaitForLoad(browser);
    EXPECT_TRUE(rejected);
    EXPECT_FALSE(browser.Markup().Contains("IPAT"_t));
    EXPECT_TRUE(site.Requests().empty());
}

// Every page goes before the profile it was made in, whichever goes first: the session, a browser, or a window that
// holds a browser's widget. Also the page that another browser opened in this one, and the page that it replaced.
TEST_F(Browser, NoPageOutlivesItsProfile) {
    const WarningLog log;
    IpatSite site(MakeSetup(true));
    auto opener = Show(session_->MakeBrowser());
    auto target = Show(session_->MakeBrowser());
    opener->SendNewWindowsTo(target.get());
    opener->Navigate(site.StartAddress());
    ASSERT_TRUE(WaitForLoad(*opener));
    opener->PressReturn("FORM1", "inetid");
    ASSERT_TRUE(WaitForLoad(*target));
    auto window = std::make_unique<QWidget>();
    target->Widget().setParent(window.get());

    session_.reset();
    // The browsers work on without their session.
    EXPECT_TRUE(target->Markup().Contains("INET-IDが違います"_t));
    EXPECT_EQ(opener->FormCount(), 1);
    window.reset();
    EXPECT_THROW(target->Markup(), PageError);
    target.reset();
    opener.reset();
    EXPECT_THAT(log.Warnings(), testing::Not(testing::Contains(testing::HasSubstr("WebEnginePage"))));
}

}  // namespace
}  // namespace sorvan
