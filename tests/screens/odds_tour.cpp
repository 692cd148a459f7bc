#include <QTest>

#include "sorvan/betting/logic/bet_codes.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

// Announced every minute through the morning.
constexpr TextView kWatchedRace = "2025112905050711";

void ClickTab(RunningProgram& program, const QString& strip, int tab) {
    ClickCell(program.Find<StringGrid>(strip), {tab, 0});
}

}  // namespace

void TourOdds(RunningProgram& program, const Camera& camera) {
    TMainForm& main = program.Main();
    for (const auto& [width, height, suffix] : {std::tuple{1016, 624, ""}, std::tuple{1920, 1080, "-large"}}) {
        main.resize(width, height);
        program.ClickRace(kWatchedRace);
        ClickTab(program, "SG_DenmaTab", 1);
        const std::string tail = suffix;
        camera.Shoot(main, "odds-win" + tail);
        QTest::mouseClick(&program.Find("GP_OddsJikeiFold"), Qt::LeftButton);
        camera.Shoot(main, "odds-series" + tail);
        QTest::mouseClick(&program.Find("GP_OddsJikei"), Qt::LeftButton);
        ClickTab(program, "SG_OddsTab", ToCode(BetType::Umaren));
        camera.Shoot(main, "odds-quinella" + tail);
        ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 3});
        camera.Shoot(main, "odds-axis" + tail);
        ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 3}, Qt::RightButton);
        ClickTab(program, "SG_OddsTab", ToCode(BetType::Sanrentan));
        camera.Shoot(main, "odds-trifecta" + tail);
        ClickTab(program, "SG_TouhyouTab", ToCode(BetMethod::Formation));
        for (int leg = 1; leg <= 3; ++leg) {
            auto& grid = program.Find<StringGrid>(QString("SG_Touhyou%1").arg(leg));
            for (int col = leg - 1; col < leg + 2; ++col) ClickCell(grid, {col, 0});
        }
        camera.Shoot(main, "odds-bet-panel" + tail);
        program.Click("GB_TouhyouOdds");
        camera.Shoot(main, "odds-selected" + tail);
        ClickTab(program, "SG_OddsTab", ToCode(BetType::Tansho));
        ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 1}, Qt::RightButton);
    }
}

}  // namespace sorvan
