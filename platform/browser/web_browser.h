// An embedded web browser whose pages the program reads and fills in for the user. The engine behind it is large, so
// it is a module of its own that is loaded only when the first browser is asked for. Its scripting is asynchronous;
// each call here waits for its answer, so that a caller can work through a page step by step.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/text.h"

class QWidget;

namespace sorvan {

// A form, element or call that the page hasn't got, a script that failed, or a page that didn't answer in time.
class PageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a form or an element is known by: its name, or its index written in decimal. A name that isn't there is
// looked for once more without regard to case.
using PageKey = TextView;

class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // The widget that shows the page, for a layout to take.
    virtual QWidget& Widget() = 0;

    // Starts loading and returns at once; Loaded follows. An empty address shows a blank page.
    virtual void Navigate(TextView address) = 0;
    // Of the page shown.
    virtual Text Address() const = 0;
    virtual Text Scheme() const = 0;
    virtual Text Host() const = 0;

    // The pages that this one opens in new windows go into `target` instead, also when they are the answer to a
    // form that was posted.
    virtual void SendNewWindowsTo(WebBrowser* target) = 0;
    // While locked, the page can go nowhere.
    virtual void SetNavigationLocked(bool locked) = 0;
    // A form is sent only to an address that `allowed` accepts by its scheme and host; a form refused goes nowhere,
    // and FormRefused follows. Also for the pages that this one sends into another browser.
    virtual void SetFormTargets(std::function<bool(TextView scheme, TextView host)> allowed) = 0;
    // While silent, the page's alerts, confirmations and prompts are answered as closed, unseen.
    virtual void SetSilent(bool silent) = 0;

    // The page's whole markup, in the system's code page.
    virtual Text Markup() = 0;
    virtual int FormCount() = 0;
    virtual int ElementCount(PageKey form) = 0;
    virtual Text Value(PageKey form, PageKey element) = 0;
    virtual void SetValue(PageKey form, PageKey element, TextView value) = 0;
    virtual void SetChecked(PageKey form, PageKey element, bool checked) = 0;
    virtual void Click(PageKey form, PageKey element) = 0;
    virtual void Submit(PageKey form) = 0;
    // The texts of a select element's options, and the choice of one, which runs its change handler.
    virtual Lines OptionTexts(PageKey form, PageKey element) = 0;
    virtual void Choose(PageKey form, PageKey element, int index) = 0;
    // Gives the element the page's focus and presses Return there: the key goes to this page and nowhere else.
    virtual void PressReturn(PageKey form, PageKey element) = 0;

    // A page has finished loading, or failed to.
    std::function<void(bool ok)> Loaded;
    // The page's certificate failed the browser's own checks, which always apply, and the page wasn't loaded.
    std::function<void()> CertificateRejected;
    std::function<void()> FormRefused;
};

// The browsers of one session share its cookies and its cache, which stay in memory and go with the last of the
// session and its browsers.
class BrowserSession {
public:
    virtual ~BrowserSession() = default;
    virtual std::unique_ptr<WebBrowser> MakeBrowser() = 0;
};

// Loads the engine's module from beside the program. Null, with the reason, when it can't be loaded.
std::unique_ptr<BrowserSession> StartBrowserSession(std::string* fault = nullptr);

// The module's one entry point.
using StartBrowserFunction = BrowserSession* (*)();
inline constexpr const char* kStartBrowserSymbol = "SorvanStartBrowser";

}  // namespace sorvan
