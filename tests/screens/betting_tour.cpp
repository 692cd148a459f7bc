#include "common/records/runner_line.h"
#include "sorvan/betting/logic/bet_codes.h"
#include "sorvan/betting/logic/book_files.h"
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

// The sample day scratches a horse of its tenth race and cancels its third.
constexpr TextView kScratchRace = "2025112305050610";
constexpr TextView kCancelledRace = "2025112305050603";

TouhyouRecord Bet(TextView race_key, BetType type, BetMethod method, Kumiban axis, int units) {
    TouhyouRecord bet{.RaceKey = race_key,
                      .BetType = static_cast<std::uint8_t>(ToCode(type)),
                      .BetMethod = static_cast<std::uint8_t>(ToCode(method)),
                      .Points = 1,
                      .Units = units};
    bet.SetJiku(axis);
    return bet;
}

// Tickets that get their stake back: on the scratched horse, alone and with the winner, and on the cancelled race.
void ShootRefunds(RunningProgram& program, const Camera& camera) {
    const Lines race = program.Shared().Store.GetRaceData(kScratchRace);
    int scratched = 0;
    for (std::size_t k = 1; k < race.size(); ++k) {
        if (RunnerLine(race[k]).IsTorikeshi()) scratched = RunnerLine(race[k]).Umaban();
    }
    const int winner = race.at(0).View().Number(1271, 2);
    std::string stream = EncodeTouhyou(Bet(kScratchRace, BetType::Tansho, BetMethod::Single, {scratched, -1, -1}, 4));
    stream += EncodeTouhyou(Bet(kScratchRace, BetType::Tansho, BetMethod::Single, {winner, -1, -1}, 2));
    stream += EncodeTouhyou(Bet(kScratchRace, BetType::Umaren, BetMethod::Single,
                                {std::min(scratched, winner), std::max(scratched, winner), -1}, 3));
    stream += EncodeTouhyou(Bet(kCancelledRace, BetType::Tansho, BetMethod::Single, {1, -1, -1}, 5));
    if (!UpdateBakenchou(program.State().Roots.UserFolder, stream, false)) {
        throw std::runtime_error("The refunded tickets can't be filed");
    }
    program.Command("MI_Baken");
    ToolWindow& book = program.Window(SubWindowKind::Baken);
    auto& races = FindIn<StringGrid>(book, "SG_Bakenchou");
    for (int row = 1; row < races.RowCount(); ++row) {
        if (races.Cell(0, row).View().From(21) != kScratchRace) continue;
        races.SetTopRow(row - 1);
        ClickCell(races, {0, row});
    }
    camera.Shoot(book, "book-refunds");
    program.Main().CloseWindows(SubWindowKind::Baken);
}

}  // namespace

void TourBetting(RunningProgram& program, const Camera& camera) {
    program.UseSampleBook();
    program.Main().resize(1016, 624);
    ShootRefunds(program, camera);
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
