#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <optional>
#include <string_view>

#include "platform/browser/web_browser.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

// How long an answer is waited for at most: a page whose scripts are busy, or an engine that is still starting,
// answers late, but answers. Only a page that has stopped answering altogether reaches the limit.
constexpr int kMostAnswerWaitMs = 60000;
// A read is asked once more after each of these while no answer has come.
constexpr int kReadAgainMs = 5000;
// How often a shown page is asked whether it has been drawn yet.
constexpr int kDrawnAgainMs = 20;

// Runs in a world of its own, apart from the page's scripts; what it is given comes as one JSON value.
constexpr const char* kPageScript = R"js(
(function (a) {
  function pick(list, key, what) {
    if (/^[0-9]+$/.test(key)) {
      var i = parseInt(key, 10);
      if (i < list.length) return list[i];
      throw what + ' ' + key + ' is not there';
    }
    var found = list.namedItem ? list.namedItem(key) : null;
    if (found && !found.tagName && found.length) found = found[0];
    if (found) return found;
    var lower = key.toLowerCase();
    for (var j = 0; j < list.length; ++j) {
      var name = list[j].getAttribute('name') || list[j].id || '';
      if (name.toLowerCase() === lower) return list[j];
    }
    throw what + ' ' + key + ' is not there';
  }
  function form() { return pick(document.forms, a.form, 'form'); }
  function element() { return pick(form().elements, a.element, 'element'); }
  try {
    var v = null;
    switch (a.op) {
      case 'markup': v = document.documentElement ? document.documentElement.outerHTML : ''; break;
      case 'forms': v = document.forms.length; break;
      case 'elements': v = form().elements.length; break;
      case 'value': v = String(element().value); break;
      case 'setValue': element().value = a.value; break;
      case 'setChecked': element().checked = a.value === 'true'; break;
      case 'click': element().click(); break;
      case 'submit': form().submit(); break;
      case 'options':
        v = [];
        var select = element();
        if (!select.options) throw 'element ' + a.element + ' is no list';
        for (var k = 0; k < select.options.length; ++k) v.push(select.options[k].text);
        break;
      case 'choose':
        var list = element();
        if (!list.options) throw 'element ' + a.element + ' is no list';
        list.selectedIndex = parseInt(a.value, 10);
        list.dispatchEvent(new Event('change', {bubbles: true}));
        break;
      case 'focus': element().focus(); break;
      case 'drawn':
        // Drawn once a few frames have begun since the first question; a new page starts again. A hidden page, as in
        // a minimized window, gets no frames: there is nothing to wait for.
        if (document.visibilityState !== 'visible') { v = true; break; }
        if (!window.frames_seen) {
          window.frames_seen = 1;
          var next = function () {
            if (++window.frames_seen < 4) requestAnimationFrame(next);
          };
          requestAnimationFrame(next);
        }
        v = window.frames_seen >= 4;
        break;
      default: throw 'no operation ' + a.op;
    }
    return JSON.stringify({ok: true, v: v});
  } catch (e) {
    return JSON.stringify({ok: false, e: String(e)});
  }
})
)js";

class EngineBrowser;

class BrowserPage : public QWebEnginePage {
public:
    BrowserPage(QWebEngineProfile* profile, EngineBrowser& owner);

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType, bool) override;
    QWebEnginePage* createWindow(WebWindowType) override;
    void javaScriptAlert(const QUrl& origin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& default_value,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

private:
    EngineBrowser& owner_;
};

class EngineBrowser : public WebBrowser {
public:
    // The profile is shared with the session and the other browsers, and goes with the last of them: a page that
    // outlived it would be left to the engine to tear down, which may crash the program as it ends.
    explicit EngineBrowser(std::shared_ptr<QWebEngineProfile> profile)
        : profile_(std::move(profile)), widget_(new QWidget) {
        auto* layout = new QStackedLayout(widget_);
        layout->setContentsMargins({});
        view_ = new QWebEngineView;
        layout->addWidget(view_);
        Adopt(NewPage());
    }
    ~EngineBrowser() override {
        // The page goes before the view that shows it, and every page of this browser before the profile: also one
        // replaced whose deletion is still to come, and one opened for another browser's page. A window that held the
        // widget may have taken them all with it already.
        delete page_.data();
        if (widget_ != nullptr) qDeleteAll(widget_->findChildren<BrowserPage*>(Qt::FindDirectChildrenOnly));
        delete widget_;
    }

    QWidget& Widget() override { return *widget_; }
    void Navigate(TextView address) override {
        if (page_ == nullptr) return;
        page_->setUrl(address.IsEmpty() ? QUrl("about:blank") : QUrl(ToQString(address)));
    }
    Text Address() const override { return ToText(Url().toString()); }
    Text Scheme() const override { return ToText(Url().scheme()); }
    Text Host() const override { return ToText(Url().host()); }
    void SendNewWindowsTo(WebBrowser* target) override { new_windows_to_ = static_cast<EngineBrowser*>(target); }
    void SetNavigationLocked(bool locked) override { locked_ = locked; }
    void SetFormTargets(std::function<bool(TextView, TextView)> allowed) override {
        form_targets_ = std::move(allowed);
    }
    void SetSilent(bool silent) override { silent_ = silent; }

    Text Markup() override { return ToText(ValueOf(Run("markup")).toString()); }
    int FormCount() override { return ValueOf(Run("forms")).toInt(); }
    int ElementCount(PageKey form) override { return ValueOf(Run("elements", form)).toInt(); }
    Text Value(PageKey form, PageKey element) override {
        return ToText(ValueOf(Run("value", form, element)).toString());
    }
    void SetValue(PageKey form, PageKey element, TextView value) override {
        Run("setValue", form, element, ToQString(value));
    }
    void SetChecked(PageKey form, PageKey element, bool checked) override {
        Run("setChecked", form, element, checked ? "true" : "false");
    }
    void Click(PageKey form, PageKey element) override { Run("click", form, element); }
    void Submit(PageKey form) override { Run("submit", form); }
    Lines OptionTexts(PageKey form, PageKey element) override {
        Lines texts;
        for (const QJsonValue& text : ValueOf(Run("options", form, element)).toArray())
            texts.push_back(ToText(text.toString()));
        return texts;
    }
    void Choose(PageKey form, PageKey element, int index) override {
        Run("choose", form, element, QString::number(index));
    }
    void PressReturn(PageKey form, PageKey element) override {
        AwaitDrawn();
        Run("focus", form, element);
        view_->setFocus();
        QWidget* target = view_->focusProxy() != nullptr ? view_->focusProxy() : view_;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r");
            QCoreApplication::sendEvent(target, &key);
        }
    }

private:
    friend class BrowserPage;

    QUrl Url() const { return page_ != nullptr ? page_->url() : QUrl(); }

    // The engine drops the keys that come to a page before it has been drawn, which on a busy machine may
    // be well after it has loaded: a key pressed then would be lost without a word. So a shown page is waited for,
    // within the limit; a hidden one is never drawn, and isn't waited for, also one hidden while it is waited for.
    void AwaitDrawn() {
        if (!view_->isVisible()) return;
        QElapsedTimer waited;
        waited.start();
        while (!ValueOf(Run("drawn")).toBool() && waited.elapsed() < kMostAnswerWaitMs) {
            QEventLoop pause;
            QTimer::singleShot(kDrawnAgainMs, &pause, &QEventLoop::quit);
            pause.exec();
        }
    }

    BrowserPage* NewPage() {
        auto* page = new BrowserPage(profile_.get(), *this);
        QPointer<BrowserPage> told(page);
        QObject::connect(page, &QWebEnginePage::loadFinished, widget_, [this, told](bool ok) {
            Later([this, told, ok] {
                if (told && page_ == told && Loaded) Loaded(ok);
            });
        });
        // Never accepted: the load fails, as the browser's checks decide.
        QObject::connect(page, &QWebEnginePage::certificateError, widget_, [this](const QWebEngineCertificateError&) {
            Later([this] {
                if (CertificateRejected) CertificateRejected();
            });
        });
        return page;
    }

    // The engine tells of a page from within its own work, and does that work in events that it posts to itself.
    // A handler that waits for the page's answer, or for the user, must not run there, nor among posted events,
    // where the engine's next ones would wait until it is over: on a busy machine the page's answer then came only
    // when some timer happened to wake the loop. So the handlers are called from a timer.
    void Later(std::function<void()> tell) { QTimer::singleShot(1, widget_, std::move(tell)); }

    void Adopt(BrowserPage* page) {
        BrowserPage* old = std::exchange(page_, page);
        view_->setPage(page);
        if (old != nullptr && old != page) old->deleteLater();
    }

    static QJsonValue ValueOf(const QString& json) {
        return QJsonDocument::fromJson(json.toUtf8()).object().value("v");
    }

    // Runs one operation of the page script and returns its result as JSON text. What it is given goes in as one
    // JSON value, never as script text.
    QString Run(const char* operation, PageKey form = {}, PageKey element = {}, const QString& value = {}) {
        const QJsonObject arguments{
            {"op", operation}, {"form", ToQString(form)}, {"element", ToQString(element)}, {"value", value}};
        const QString script = QString::fromUtf8(kPageScript) + "(" +
                               QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) + ")";
        const std::string_view name = operation;
        const bool read = name == "markup" || name == "forms" || name == "elements" || name == "value" ||
                          name == "options" || name == "drawn";
        if (page_ == nullptr) throw PageError("the page has gone");
        const std::optional<QString> json = Ask(script, read);
        if (!json) throw PageError("the page didn't answer");
        const QJsonObject result = QJsonDocument::fromJson(json->toUtf8()).object();
        if (!result.value("ok").toBool()) throw PageError(result.value("e").toString().toStdString());
        return QString::fromUtf8(QJsonDocument(QJsonObject{{"v", result.value("v")}}).toJson(QJsonDocument::Compact));
    }

    // Waits for the answer however late it comes, within the limit. What changes the page is asked once. A read is
    // asked again while its answer is awaited, and the first answer to any of its questions is taken: an engine
    // that is slow to start the page's scripts may lose a question as well as delay it. Empty when the page went
    // away first: once another page begins to load, a read's answer may never come.
    std::optional<QString> Ask(const QString& script, bool read) {
        struct Answer {
            bool Arrived = false;
            QString Json;
        };
        auto answer = std::make_shared<Answer>();
        QEventLoop loop;
        QPointer<QEventLoop> waiting(&loop);
        QPointer<QWebEnginePage> page(page_);
        const auto ask = [&, answer, waiting, page] {
            if (!page) return;
            page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                [answer, waiting, read](const QVariant& result) {
                                    // An empty result is a script that didn't run: for a read, the next question
                                    // may still be answered.
                                    if (answer->Arrived || (read && !result.isValid())) return;
                                    answer->Arrived = true;
                                    answer->Json = result.toString();
                                    if (waiting) waiting->quit();
                                });
        };
        ask();
        if (answer->Arrived) return answer->Json;
        QTimer again;
        if (read) {
            QObject::connect(&again, &QTimer::timeout, &loop, ask);
            again.start(kReadAgainMs);
        }
        // Ends with the wait: a single shot would stay in the event loop for its whole time after the answer.
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(kMostAnswerWaitMs);
        QObject::connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(page, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
        if (read) QObject::connect(page, &QWebEnginePage::loadStarted, &loop, &QEventLoop::quit);
        loop.exec();
        if (!answer->Arrived) return std::nullopt;
        return answer->Json;
    }

    const std::shared_ptr<QWebEngineProfile> profile_;
    QPointer<QWidget> widget_;
    QWebEngineView* view_ = nullptr;
    QPointer<BrowserPage> page_;
    EngineBrowser* new_windows_to_ = nullptr;
    std::function<bool(TextView, TextView)> form_targets_;
    bool locked_ = false;
    bool silent_ = true;
};

BrowserPage::BrowserPage(QWebEngineProfile* profile, EngineBrowser& owner)
    : QWebEnginePage(profile, owner.widget_), owner_(owner) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool) {
    if (type == NavigationTypeFormSubmitted && owner_.form_targets_ &&
        !owner_.form_targets_(ToText(url.scheme()), ToText(url.host()))) {
        // Told after the engine has its answer.
        owner_.Later([owner = &owner_] {
            if (owner->FormRefused) owner->FormRefused();
        });
        return false;
    }
    return !owner_.locked_;
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {
    // What a page writes to its console stays there: it may hold what was typed into the page.
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType) {
    EngineBrowser* target = owner_.new_windows_to_ != nullptr ? owner_.new_windows_to_ : &owner_;
    BrowserPage* page = target->NewPage();
    target->Adopt(page);
    return page;
}

void BrowserPage::javaScriptAlert(const QUrl& origin, const QString& message) {
    if (!owner_.silent_) QWebEnginePage::javaScriptAlert(origin, message);
}

bool BrowserPage::javaScriptConfirm(const QUrl& origin, const QString& message) {
    return !owner_.silent_ && QWebEnginePage::javaScriptConfirm(origin, message);
}

bool BrowserPage::javaScriptPrompt(const QUrl& origin, const QString& message, const QString& default_value,
                                   QString* result) {
    return !owner_.silent_ && QWebEnginePage::javaScriptPrompt(origin, message, default_value, result);
}

class EngineSession : public BrowserSession {
public:
    EngineSession() {
#ifndef _WIN32
        // The engine's sandbox refuses to start for root; a user's own session keeps it.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
        // Without a storage name the profile is off the record: nothing that it sees is written to disk.
        profile_ = std::make_shared<QWebEngineProfile>();
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile_->setSpellCheckEnabled(false);
    }

    std::unique_ptr<WebBrowser> MakeBrowser() override {
        return std::make_unique<EngineBrowser>(profile_);
    }

private:
    std::shared_ptr<QWebEngineProfile> profile_;
};

}  // namespace
}  // namespace sorvan

extern "C" Q_DECL_EXPORT sorvan::BrowserSession* SorvanStartBrowser() {
    return new sorvan::EngineSession();
}
