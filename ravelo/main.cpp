// The replay program: plays the race of the replay file beside it, or a demo race.
#include <QApplication>

#include <ctime>

#include "platform/process.h"
#include "platform/ui/application.h"
#include "ravelo/window/main_form.h"
#include "ravelo/window/single_start.h"

int main(int argc, char** argv) {
    const sorvan::SingleInstance instance(ravelo::kInstanceName);
    QApplication application(argc, argv);
    sorvan::PrepareApplication(application);
    QApplication::setApplicationName("Ravelo");
    if (!ravelo::IsTheOnlyStart(instance)) return -1;
    ravelo::TMainForm window(sorvan::ExecutableFolder(), static_cast<std::uint32_t>(std::time(nullptr)));
    window.show();
    return QApplication::exec();
}
