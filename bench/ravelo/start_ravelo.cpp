// The replay program over the folder given, ended as soon as the first frame of its race is on the screen.

#include <sys/resource.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/application.h"
#include "ravelo/window/main_form.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QApplication application(argc, argv);
    sorvan::PrepareApplication(application);
    ravelo::TMainForm window(sorvan::Path(argv[1]), 1);
    QObject::connect(&window, &ravelo::TMainForm::FramePainted, [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%ld", usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    });
    window.show();
    return QApplication::exec();
}
