#include "platform/ui/glyph_check_box.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"
#include "tools/laptables/lap_derivation.h"

namespace sorvan {
namespace {

constexpr TextView kMeetingRace = "2025112305050611";

void ShootMeetingAnalysis(RunningProgram& program, const Camera& camera) {
    program.Main().OpenWindow({SubWindowKind::Kaisai, kMeetingRace});
    ToolWindow& window = program.Window(SubWindowKind::Kaisai);
    camera.Shoot(window, "meeting-analysis");
    ClickButton(window, "GB_AutoHosei");
    FindIn<GlyphCheckBox>(window, "BB_Hosei").click();
    camera.Shoot(window, "meeting-analysis-corrected");
    program.Main().CloseWindows(SubWindowKind::Kaisai);
}

void ShootStandardLaps(RunningProgram& program, const Camera& camera) {
    program.Command("MI_Laptime");
    ToolWindow& window = program.Window(SubWindowKind::Laptime);
    FindIn<GlyphCheckBox>(window, "BB_KyoriAll").click();
    ClickButton(window, "GB_LapSet");
    camera.Shoot(window, "standard-laps");
    window.resize(1920, 1080);
    camera.Shoot(window, "standard-laps-large");
    program.Main().CloseWindows(SubWindowKind::Laptime);
}

}  // namespace

void TourAnalysis(RunningProgram& program, const Camera& camera) {
    // The tables that run.sh installs are made in the same way, from a longer season.
    for (const auto& [code, lines] : DeriveLapTables(program.Shared().Store)) {
        SaveLines(program.State().Roots.UserFolder / "Time" / ToPath("Lap" + code + ".dat"), lines);
    }
    ShootMeetingAnalysis(program, camera);
    ShootStandardLaps(program, camera);
}

}  // namespace sorvan
