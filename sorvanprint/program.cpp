#include "sorvanprint/program.h"

#include <QApplication>

#include "platform/channel/program_call.h"
#include "platform/process.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/session_end.h"

namespace sorvanprint {

int RunSorvanPrint(int& argc, char** argv, const Path& program_folder, const PrintTarget& target,
                   const std::function<void(TMainForm&)>& before_start) {
    const sorvan::SingleInstance instance(kPrintProgramName);
    if (!instance.IsHeld()) return -1;

    QApplication application(argc, argv);
    sorvan::PrepareApplication(application);
    QApplication::setApplicationName(sorvan::ToQString(PrintProgramTitle()));
    sorvan::SetMessageCaption(PrintProgramTitle());
    // From before the window is made: an end that comes meanwhile is kept for it.
    TMainForm* shown = nullptr;
    bool ending = false;
    const sorvan::SessionEnd session_end([&] {
        ending = true;
        if (shown != nullptr) shown->EndSession();
    });
    TMainForm form(program_folder, target);
    shown = &form;
    // Called with a new list: it comes forward and shows it, as when it is activated.
    sorvan::ProgramCalls calls(kPrintProgramName);
    QObject::connect(&calls, &sorvan::ProgramCalls::Called, &form, [&form] {
        form.LoadPrintList();
        form.showNormal();
        form.raise();
        form.activateWindow();
    });
    QObject::connect(
        &form, &TMainForm::Closed, &application, [] { QApplication::exit(0); }, Qt::QueuedConnection);
    if (before_start) before_start(form);
    form.show();
    // Activation may come late or not at all without a window manager.
    form.LoadPrintList();
    if (ending) form.EndSession();
    const int code = QApplication::exec();
    shown = nullptr;
    return code;
}

}  // namespace sorvanprint
