// start_sorvan PROGRAM_FOLDER yyyymmdd: the whole program, until its list of races has been painted.

#include "bench/start/exit_when_painted.h"
#include "platform/clock.h"
#include "sorvan/shell/program.h"

int main(int argc, char** argv) {
    using namespace sorvan;
    if (argc != 3) return 2;
    const FixedClock clock(Text::FromUtf8(argv[2]));
    return RunSorvan(argc, argv, argv[1], [](TMainForm& window) {
        new ExitWhenPainted(*window.findChild<StringGrid*>("SG_Race")->viewport());
    });
}
