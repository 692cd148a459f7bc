#include <QMenu>

#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr int kHorizontalLayout = 2;
constexpr int kNewestRunRow = 2;

void ShootOrientations(RunningProgram& program, const Camera& camera, const std::string& suffix) {
    program.Choose("BX_Denma", kHorizontalLayout);
    camera.Shoot(program.Main(), "card-horizontal" + suffix);
    program.Choose("BX_Denma", 0);
    camera.Shoot(program.Main(), "card-vertical" + suffix);
}

}  // namespace

void TourRaceCard(RunningProgram& program, const Camera& camera) {
    TMainForm& main = program.Main();
    main.resize(1016, 624);
    program.ClickRace("2025113005050811");
    ShootOrientations(program, camera, "");
    main.resize(1920, 1080);
    ShootOrientations(program, camera, "-large");

    auto& runs = program.Find<StringGrid>("SG_Denma");
    ClickCell(runs, {runs.ColCount() - 4, kNewestRunRow}, Qt::RightButton);
    auto& menu = program.Find<QMenu>("PM_Denma");
    camera.Shoot(menu, "card-menu");
    menu.close();
    program.Command("MI_IroDouitu");
    MoveOverCell(runs, {runs.ColCount() - 4, kNewestRunRow});
    camera.Shoot(main, "card-shared-races");

    main.resize(1016, 624);
    program.Choose("BX_Denma", kHorizontalLayout + 1);
    const std::pair<Text, const char*> races[] = {{"2025112305050611", "card-finished"},
                                                  {"2025112905050705", "card-first-starters"},
                                                  {"2025120606050111", "card-registrations"},
                                                  {"2025112305050606", "card-class"}};
    for (const auto& [race_key, name] : races) {
        program.ClickRace(race_key);
        camera.Shoot(main, name);
    }
    // A race of a class named by wins, whose runners' past runs are of such classes too.
    program.Choose("BX_Denma", 0);
    camera.Shoot(main, "card-class-vertical");
}

}  // namespace sorvan
