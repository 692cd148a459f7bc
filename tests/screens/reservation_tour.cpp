#include <QTest>

#include "platform/ui/numeric_edit.h"
#include "sorvan/betting/logic/bet_codes.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2025112905050711";

void ClickTab(RunningProgram& program, const QString& strip, int tab) {
    ClickCell(program.Find<StringGrid>(strip), {tab, 0});
}

// Marks the numbers of each leg on the bet panel and reserves the bet.
void Reserve(RunningProgram& program, BetType type, BetMethod method, std::vector<std::vector<int>> legs) {
    ClickTab(program, "SG_OddsTab", ToCode(type));
    ClickTab(program, "SG_TouhyouTab", ToCode(method));
    for (std::size_t leg = 0; leg < legs.size(); ++leg) {
        auto& grid = program.Find<StringGrid>(QString("SG_Touhyou%1").arg(leg + 1));
        for (int horse : legs[leg]) ClickCell(grid, {horse - 1, 0});
    }
    program.Click("GB_Touhyou");
}

}  // namespace

void TourReservations(RunningProgram& program, const Camera& camera) {
    program.Main().resize(1016, 624);
    program.ClickRace(kRace);
    ClickTab(program, "SG_DenmaTab", 1);
    Reserve(program, BetType::Tansho, BetMethod::Single, {{3}});
    Reserve(program, BetType::Umaren, BetMethod::Box, {{1, 3, 5, 7}});
    Reserve(program, BetType::Umatan, BetMethod::OneAxis, {{2}, {4, 6, 8}});
    Reserve(program, BetType::Sanrentan, BetMethod::Formation, {{1, 2}, {1, 2, 3}, {4, 5, 6}});
    program.Command("MI_IPAT");
    QWidget& window = program.Window(SubWindowKind::Touhyou);
    ShowAndActivate(window);
    camera.Shoot(window, "reservations");

    auto& list = FindIn<StringGrid>(window, "SG_TouhyouList");
    ClickCell(list, {0, 2});
    ClickButton(window, "GB_Keep");
    ClickCell(list, {0, 4});
    ClickButton(window, "GB_Delete");
    ClickCell(list, {5, 0});
    camera.Shoot(window, "reservations-statuses");

    ClickButton(window, "GB_YoyakuAll");
    ClickCell(list, {0, 2});
    ClickButton(window, "GB_Haibun");
    auto& fund = FindIn<NumericEdit>(window, "SE_Sikin");
    fund.selectAll();
    QTest::keyClicks(&fund, "30");
    ClickButton(window, "GB_HaibunHaraimodosi");
    camera.Shoot(window, "reservations-distribution");
    ClickButton(window, "GB_HaibunSet");
    camera.Shoot(window, "reservations-distributed");
    window.close();
}

}  // namespace sorvan
