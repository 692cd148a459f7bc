// The replay program: plays the race of the replay file beside it, or a demo race.
#include <QApplication>

#include <ctime>

#include "platform/process.h"
#include "platform/ui/application.h"
#include "platform/ui/session_end.h"
#include "ravelo/window/main_form.h"
#include "ravelo/window/single_start.h"

int main(int argc, char** argv) {
    const sorvan::SingleInstance instance(ravelo::kInstanceName);
    QApplication application(argc, argv);
    sorvan::PrepareApplication(application);
    QApplication::setApplicationName("Ravelo");
    if (!ravelo::IsTheOnlyStart(instance)) return -1;
    ravelo::TMainForm* shown = nullptr;
    bool ending = false;
    const sorvan::SessionEnd session_end([&] {
        ending = true;
        if (shown != nullptr) shown->EndSession();
    });
    ravelo::TMainForm window(sorvan::ExecutableFolder(), static_cast<std::uint32_t>(std::time(nullptr)));
    shown = &window;
    window.show();
    if (ending) window.EndSession();
    const int code = QApplication::exec();
    shown = nullptr;
    return code;
}
