#include <QCheckBox>
#include <QToolButton>

#include "common/controls/tab_strip.h"
#include "sorvan/racecard/card_page.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kCardRace = "2025113005050811";

void OpenTab(RunningProgram& program, CardTab tab) {
    ClickCell(program.Find<TabStrip>("SG_DenmaTab"), {static_cast<int>(tab), 0});
}

void ShootJouken(RunningProgram& program, const Camera& camera, const std::string& suffix) {
    OpenTab(program, CardTab::Jouken);
    camera.Shoot(program.Main(), "tab-jouken" + suffix);
    program.Choose("BX_Jouken", 4);
    camera.Shoot(program.Main(), "tab-jouken-distance" + suffix);
    program.Choose("BX_Jouken", 0);
}

void ShootKakoKekka(RunningProgram& program, const Camera& camera, const std::string& suffix) {
    OpenTab(program, CardTab::KakoKekka);
    camera.Shoot(program.Main(), "tab-kako" + suffix);
}

void ShootSankou(RunningProgram& program, const Camera& camera, const std::string& suffix) {
    OpenTab(program, CardTab::Sankou);
    camera.Shoot(program.Main(), "tab-sankou" + suffix);
    program.Find<QToolButton>("GS_Zenkyori").click();
    ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 3});
    camera.Shoot(program.Main(), "tab-sankou-axis" + suffix);
    ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 3}, Qt::RightButton);
    program.Find<QToolButton>("GS_Doukyori").click();
}

void ShootHanro(RunningProgram& program, const Camera& camera, const std::string& suffix) {
    OpenTab(program, CardTab::Hanro);
    ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 3});
    camera.Shoot(program.Main(), "tab-hanro" + suffix);
    program.Find<QCheckBox>("BB_HanroSaisoku").click();
    camera.Shoot(program.Main(), "tab-hanro-fastest" + suffix);
    program.Find<QCheckBox>("BB_HanroSaisoku").click();
}

}  // namespace

void TourCardPanels(RunningProgram& program, const Camera& camera) {
    TMainForm& main = program.Main();
    main.resize(1016, 624);
    program.ClickRace(kCardRace);
    ShootHanro(program, camera, "");
    ShootJouken(program, camera, "");
    ShootKakoKekka(program, camera, "");
    ShootSankou(program, camera, "");
    const std::pair<Text, const char*> races[] = {
        {"2025112905050705", "-first-starters"}, {"2025120606050111", "-registrations"}, {"2025112905050704", "-jump"}};
    for (const auto& [race_key, suffix] : races) {
        program.ClickRace(race_key);
        for (const auto& [tab, name] :
             {std::pair(CardTab::Sankou, "tab-sankou"), std::pair(CardTab::KakoKekka, "tab-kako"),
              std::pair(CardTab::Jouken, "tab-jouken"), std::pair(CardTab::Hanro, "tab-hanro")}) {
            // A race without a number or a short name has no earlier runnings to look for.
            if (!program.Find<TabStrip>("SG_DenmaTab").IsTabEnabled(static_cast<int>(tab))) continue;
            OpenTab(program, tab);
            camera.Shoot(program.Main(), name + std::string(suffix));
        }
    }
    program.ClickRace(kCardRace);
    main.resize(1920, 1080);
    ShootHanro(program, camera, "-large");
    ShootJouken(program, camera, "-large");
    ShootKakoKekka(program, camera, "-large");
    ShootSankou(program, camera, "-large");
    main.resize(1016, 624);
}

}  // namespace sorvan
