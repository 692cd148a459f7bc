#include <QLibrary>

#include "platform/browser/web_browser.h"
#include "platform/process.h"
#include "platform/ui/qt_text.h"

namespace sorvan {

std::unique_ptr<BrowserSession> StartBrowserSession(std::string* fault) {
    // Loaded once and kept: the engine's threads live until the process ends.
    static QLibrary* const module = new QLibrary(ToQString(ExecutableFolder() / "sorvan_web"));
    const auto start = reinterpret_cast<StartBrowserFunction>(module->resolve(kStartBrowserSymbol));
    if (start == nullptr) {
        if (fault != nullptr) *fault = module->errorString().toStdString();
        return nullptr;
    }
    return std::unique_ptr<BrowserSession>(start());
}

}  // namespace sorvan
