// The replay program: plays the race of the replay file beside it, or a demo race.
#include <QApplication>

#include <ctime>

#include "platform/process.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "ravelo/window/main_form.h"

using sorvan::operator""_t;

int main(int argc, char** argv) {
    const sorvan::SingleInstance instance("Vek_Ravelo");
    QApplication application(argc, argv);
    sorvan::PrepareApplication(application);
    QApplication::setApplicationName("Ravelo");
    if (!instance.IsHeld()) {
        sorvan::SetMessageCaption("Ravelo");
        sorvan::ShowMessage("すでに起動しています。\n別のレースを再生する場合は、終了後、起動して下さい。"_t,
                            sorvan::MessageIcon::Warning);
        return -1;
    }
    ravelo::TMainForm window(sorvan::ExecutableFolder(), static_cast<std::uint32_t>(std::time(nullptr)));
    window.show();
    return QApplication::exec();
}
