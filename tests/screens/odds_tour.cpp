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

void MarkNumbers(RunningProgram& program, int leg, std::initializer_list<int> cols) {
    auto& grid = program.Find<StringGrid>(QString("SG_Touhyou%1").arg(leg));
    for (int col : cols) ClickCell(grid, {col, 0});
}

}  // namespace

void TourOdds(RunningProgram& program, const Camera& camera) {
    TMainForm& main = program.Main();
    // Each kind of bet as its tab shows it, by the name of its picture.
    constexpr std::pair<BetType, const char*> kKinds[] = {
        {BetType::Tansho, "odds-win"},      {BetType::Fukusho, "odds-place"},      {BetType::Wakuren, "odds-bracket"},
        {BetType::Umaren, "odds-quinella"}, {BetType::Wide, "odds-wide"},          {BetType::Umatan, "odds-exacta"},
        {BetType::Sanrenpuku, "odds-trio"}, {BetType::Sanrentan, "odds-trifecta"},
    };
    for (const auto& [width, height, suffix] : {std::tuple{1016, 624, ""}, std::tuple{1920, 1080, "-large"}}) {
        main.resize(width, height);
        program.ClickRace(kWatchedRace);
        ClickTab(program, "SG_DenmaTab", 1);
        const std::string tail = suffix;
        for (const auto& [type, name] : kKinds) {
            ClickTab(program, "SG_OddsTab", ToCode(type));
            camera.Shoot(main, name + tail);
        }
        ClickTab(program, "SG_OddsTab", ToCode(BetType::Tansho));
        QTest::mouseClick(&program.Find("GP_OddsJikeiFold"), Qt::LeftButton);
        camera.Shoot(main, "odds-series" + tail);
        ClickTab(program, "SG_OddsTab", ToCode(BetType::Umaren));
        camera.Shoot(main, "odds-series-quinella" + tail);
        QTest::mouseClick(&program.Find("GP_OddsJikei"), Qt::LeftButton);
        ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 3});
        camera.Shoot(main, "odds-axis" + tail);
        ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 3}, Qt::RightButton);

        ClickTab(program, "SG_TouhyouTab", ToCode(BetMethod::Box));
        MarkNumbers(program, 1, {0, 2, 4, 6});
        camera.Shoot(main, "odds-bet-box" + tail);
        ClickTab(program, "SG_OddsTab", ToCode(BetType::Umatan));
        ClickTab(program, "SG_TouhyouTab", ToCode(BetMethod::OneAxis));
        MarkNumbers(program, 1, {2});
        MarkNumbers(program, 2, {0, 4, 6});
        program.Click("BB_Multi");
        camera.Shoot(main, "odds-bet-one-axis" + tail);
        ClickTab(program, "SG_OddsTab", ToCode(BetType::Sanrentan));
        camera.Shoot(main, "odds-trifecta-axis" + tail);
        ClickTab(program, "SG_TouhyouTab", ToCode(BetMethod::TwoAxis));
        MarkNumbers(program, 1, {0});
        MarkNumbers(program, 2, {2});
        MarkNumbers(program, 3, {4, 5, 6});
        camera.Shoot(main, "odds-bet-two-axis" + tail);
        ClickTab(program, "SG_TouhyouTab", ToCode(BetMethod::Formation));
        for (int leg = 1; leg <= 3; ++leg) MarkNumbers(program, leg, {leg - 1, leg, leg + 1});
        camera.Shoot(main, "odds-bet-panel" + tail);
        program.Click("GB_TouhyouOdds");
        camera.Shoot(main, "odds-selected" + tail);
        QTest::mouseClick(&program.Find("GP_Touhyou"), Qt::LeftButton);
        camera.Shoot(main, "odds-bet-folded" + tail);
        QTest::mouseClick(&program.Find("GP_TouhyouFold"), Qt::LeftButton);
        ClickTab(program, "SG_OddsTab", ToCode(BetType::Tansho));
        ClickCell(program.Find<StringGrid>("SG_DenmaS"), {2, 1}, Qt::RightButton);
    }
}

}  // namespace sorvan
