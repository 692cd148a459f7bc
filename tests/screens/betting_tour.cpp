#include "sorvan/betting/logic/bet_codes.h"
#include "sorvan/betting/logic/book_summary.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kOpenRace = "2025112905050711";

void ShootComparison(RunningProgram& program, const Camera& camera) {
    program.ClickRace(kOpenRace);
    ClickCell(program.Find<StringGrid>("SG_DenmaTab"), {1, 0});
    ClickCell(program.Find<StringGrid>("SG_OddsTab"), {ToCode(BetType::Umaren), 0});
    ClickCell(program.Find<StringGrid>("SG_Odds"), {5, 3});
    ToolWindow& comparison = program.Window(SubWindowKind::Odds);
    camera.Shoot(comparison, "odds-comparison");
    ClickCell(program.Find<StringGrid>("SG_OddsTab"), {ToCode(BetType::Sanrenpuku), 0});
    ClickCell(program.Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Box), 0});
    for (int col = 0; col < 6; ++col) ClickCell(program.Find<StringGrid>("SG_Touhyou1"), {col, 0});
    program.Click("GB_TouhyouOdds");
    auto& split = FindIn<StringGrid>(comparison, "SG_Haibun");
    ClickCell(split, {1, 2});
    camera.Shoot(comparison, "odds-comparison-trio");
    comparison.showMaximized();
    camera.Shoot(comparison, "odds-comparison-maximised");
    program.Main().CloseWindows(SubWindowKind::Odds);
}

}  // namespace

void TourBetting(RunningProgram& program, const Camera& camera) {
    program.UseSampleBook();
    program.Main().resize(1016, 624);
    program.Command("MI_Baken");
    ToolWindow& book = program.Window(SubWindowKind::Baken);
    camera.Shoot(book, "book-races");
    ClickCell(FindIn<StringGrid>(book, "SG_Bakenchou"), {0, 3});
    camera.Shoot(book, "book-race-tickets");
    const std::pair<BookGrouping, const char*> groupings[] = {{BookGrouping::Year, "book-years"},
                                                              {BookGrouping::Month, "book-months"},
                                                              {BookGrouping::Course, "book-courses"},
                                                              {BookGrouping::BetType, "book-bet-types"}};
    for (const auto& [grouping, name] : groupings) {
        ChooseItem(book, "BX_Type", static_cast<int>(grouping));
        camera.Shoot(book, name);
    }
    ChooseItem(book, "BX_Type", static_cast<int>(BookGrouping::Day));
    book.showMaximized();
    camera.Shoot(book, "book-days-maximised");
    book.showNormal();
    ShootComparison(program, camera);
}

}  // namespace sorvan
