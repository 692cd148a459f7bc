#include "common/controls/panels.h"
#include "tests/screens/screens.h"

namespace sorvan {

void TourDownload(RunningProgram& program, const Camera& camera) {
    // The panel is gone when a command returns, so the picture is taken as it turns to a file.
    const auto shoot_during = [&](const char* command, const char* name, TextView caption) {
        bool is_shot = false;
        const FileWatch watch([&](FileAccess, const Path&) {
            const Panel& panel = program.Find<Panel>("RP_Download");
            const Panel& count = program.Find<Panel>("RP_Label2");
            if (is_shot || !panel.isVisible() || !panel.Caption().Contains(caption)) return;
            if (count.isVisible() && count.Caption().IsEmpty()) return;
            is_shot = true;
            camera.Shoot(program.Main(), name);
        });
        program.Command(command);
    };
    shoot_during("MI_Sokuhou", "download-race-day", "速報オッズ"_t);
    program.State().Settings.SokuhouInfo = true;
    shoot_during("MI_Nittei", "download-banner", "速報"_t);

    // Without its from-times the program fetches everything again.
    const Path from_times = program.Shared().Store.Paths().FromTimes();
    RemoveFile(from_times);
    shoot_during("MI_Download", "download", "レース情報データ  "_t);
    RemoveFile(from_times);
    shoot_during("MI_Download", "download-race-cards", "作成中(10"_t);
}

}  // namespace sorvan
