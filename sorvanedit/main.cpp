// The race-card layout editor: designs the layouts in its Data folder that the race card offers.
#include <QApplication>

#include <exception>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/session_end.h"
#include "sorvanedit/window/main_form.h"

int main(int argc, char** argv) {
    const sorvan::SingleInstance instance("QuilletDenmahyouEditor");
    if (!instance.IsHeld()) return -1;
    QApplication application(argc, argv);
    sorvan::PrepareApplication(application);
    QApplication::setApplicationName("SorvanEdit");
    sorvanedit::TMainForm* shown = nullptr;
    bool ending = false;
    const sorvan::SessionEnd session_end([&] {
        ending = true;
        if (shown != nullptr) shown->EndSession();
    });
    // What goes wrong on the way is told, rather than ending the program unexplained.
    try {
        sorvanedit::TMainForm window(sorvan::ExecutableFolder());
        shown = &window;
        window.show();
        if (ending) window.EndSession();
        const int code = QApplication::exec();
        shown = nullptr;
        return code;
    } catch (const std::exception& error) {
        shown = nullptr;
        sorvan::ShowMessage(sorvan::ErrorText(error), sorvan::MessageIcon::Error);
        return 1;
    }
}
