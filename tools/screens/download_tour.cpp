#include "common/controls/panels.h"
#include "tools/screens/screens.h"

namespace sorvan {

void TourDownload(RunningProgram& program, const Camera& camera) {
    bool is_shot = false;
    // The panel is gone when the command returns, so the picture is taken while it saves a file.
    const FileWatch watch([&](FileAccess access, const Path&) {
        if (access != FileAccess::Write || program.Find<Panel>("RP_Label2").Caption().IsEmpty()) return;
        if (!std::exchange(is_shot, true)) camera.Shoot(program.Main(), "download");
    });
    program.Command("MI_Sokuhou");
}

}  // namespace sorvan
