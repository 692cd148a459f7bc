#include "common/controls/tab_strip.h"
#include "sorvan/racecard/card_page.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

void ShootResults(RunningProgram& program, const Camera& camera) {
    const std::pair<Text, const char*> races[] = {{"2025112305050611", "result"},
                                                  {"2025111505050302", "result-dead-heat"},
                                                  {"2025111505050306", "result-disqualified"},
                                                  {"2025111505050304", "result-faller"},
                                                  {"2025110108050709", "result-jump"},
                                                  {"2025110550120110", "result-local"},
                                                  {"20251113A8000007", "result-overseas"},
                                                  {"2025092806040607", "result-earlier"}};
    for (const auto& [race_key, name] : races) {
        program.Main().OpenWindow({SubWindowKind::Seiseki, race_key});
        camera.Shoot(program.Window(SubWindowKind::Seiseki), name);
    }
    ToolWindow& window = program.Window(SubWindowKind::Seiseki);
    ClickButton(window, "SB_IkouSeiseki");
    camera.Shoot(window, "result-later-races");
    program.Main().CloseWindows(SubWindowKind::Seiseki);
}

}  // namespace

void TourResults(RunningProgram& program, const Camera& camera) {
    ShootResults(program, camera);

    program.Main().OpenWindow({SubWindowKind::SeisekiList, "2025112305    "});
    ToolWindow& list = program.Window(SubWindowKind::SeisekiList);
    list.resize(list.width(), 700);
    camera.Shoot(list, "results-of-day");

    program.Command("MI_Henkou");
    camera.Shoot(program.Window(SubWindowKind::Henkou), "changes");

    program.ClickRace("2025112305050611");
    ClickCell(program.Find<TabStrip>("SG_DenmaTab"), {static_cast<int>(CardTab::Seiseki), 0});
    camera.Shoot(program.Main(), "card-result");
}

}  // namespace sorvan
