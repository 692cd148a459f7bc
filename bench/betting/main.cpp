// The betting windows over a season's volume: the betting book of 20,000 tickets under each grouping in turn, a
// keystroke in the odds comparison's fund over an 18-horse trio box, and the payout levelling of the reservation
// window's distribution over an 18-horse trifecta box.
#include <QTest>

#include <set>

#include "bench/window_harness.h"
#include "platform/ui/numeric_edit.h"
#include "sorvan/betting/logic/bet_codes.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/book_summary.h"
#include "sorvan/betting/logic/fund_distribution.h"
#include "tests/sorvan/betting/logic/made_odds.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr int kBookRounds = 13;  // each grouping twice
constexpr int kKeystrokes = 301;
constexpr int kOddsTab = 1;
constexpr int kTickets = 20'000;
constexpr int kBookRaces = 5'000;
constexpr int kGroupings = 6;
constexpr int kLevellingRounds = 11;
constexpr long long kLargestFund = 32767;  // units, the most that the distribution's up-down takes

// Every file of the book and the race-day file of each of its races, read once.
Job ReadingBookAndRaces(RunningProgram& program) {
    const Path user = program.State().Roots.UserFolder;
    const DataStore& store = program.Shared().Store;
    std::vector<Path> files;
    std::set<Text> races;
    for (const Text& year : BookYears(user)) {
        const Path folder = BakenYearFolder(user, year);
        for (const Text& name : GetFileList(folder, "BL*.*")) {
            const Path file = folder / ToPath(name);
            files.push_back(file);
            const std::string tickets = ReadFile(file).value_or(std::string());
            if (!name.View().EndsWith(".dat")) continue;
            for (std::size_t at = 0; at + BakenRecord::kSize <= tickets.size(); at += BakenRecord::kSize)
                races.insert(Text(DecodeBaken(std::string_view(tickets).substr(at, BakenRecord::kSize))->RaceKey));
        }
    }
    std::set<Path> race_days;
    for (const Text& race : races) {
        if (const CheckedPath day = store.Paths().RaceDay(race)) race_days.insert(*day);
    }
    files.insert(files.end(), race_days.begin(), race_days.end());
    return {[files] {
        for (const Path& file : files) {
            if (!ReadFile(file)) throw std::runtime_error("A file of the yardstick is gone: " + file.string());
        }
    }};
}

class BookWindow {
public:
    BookWindow() {
        program_.SampleRaces = FillSampleStore(program_.Home.Root(), FullSeason(2));
        program_.Start();
        program_.UseSampleBook({.Tickets = kTickets, .Races = kBookRaces});
        program_.Command("MI_Baken");
        window_ = &program_.Window(SubWindowKind::Baken);
        // The first summary settles the paid tickets once, as a user's first opening does.
        ChooseItem(*window_, "BX_Type", static_cast<int>(BookGrouping::Race));
    }

    Job Groupings() {
        return {[this] { ChooseItem(*window_, "BX_Type", grouping_); },
                [this] { grouping_ = (grouping_ + 1) % kGroupings; }};
    }
    Job Yardstick() { return ReadingBookAndRaces(program_); }

private:
    RunningProgram program_;
    ToolWindow* window_ = nullptr;
    int grouping_ = 0;
};

class ComparisonWindow {
public:
    ComparisonWindow() {
        FillSampleStore(program_.Home.Root(), FullSeason(1));
        program_.Start();
        program_.Main().resize(1920, 1080);
        race_ = FindTodaysFullField(program_.Shared().Store);
        program_.ClickRace(race_);
        program_.State().Settings.AutoDownload = false;
        ClickCell(program_.Find<StringGrid>("SG_DenmaTab"), {kOddsTab, 0});
        ClickCell(program_.Find<StringGrid>("SG_OddsTab"), {ToCode(BetType::Sanrenpuku), 0});
        ClickCell(program_.Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Box), 0});
        for (int col = 0; col < 18; ++col) ClickCell(program_.Find<StringGrid>("SG_Touhyou1"), {col, 0});
        program_.Click("GB_TouhyouOdds");
        ToolWindow& window = program_.Window(SubWindowKind::Odds);
        if (FindIn<StringGrid>(window, "SG_Hikaku").RowCount() != 817) {
            throw std::runtime_error("The comparison didn't list the 816 trios");
        }
        fund_ = &FindIn<NumericEdit>(window, "SE_Sikin");
        fund_->setText("30");
    }

    // The fund goes from 30 to 300 and back, a digit at a time.
    Job Keystroke() {
        return {[this] {
            if (fund_->text() == "300") {
                QTest::keyClick(fund_, Qt::Key_Backspace);
            } else {
                QTest::keyClick(fund_, '0');
            }
        }};
    }

    // The race's trio and trifecta odds, read once from their files.
    Job Yardstick() {
        const StorePaths& paths = program_.Shared().Store.Paths();
        std::vector<Path> files;
        for (const TextView kind : {TextView("O5"), TextView("O6")}) {
            for (const CheckedPath& file : {paths.Odds(race_, kind), paths.Sokuhou(race_, kind)}) {
                if (file && FileExists(*file)) files.push_back(*file);
            }
        }
        if (files.empty()) throw std::runtime_error("The race has no odds files");
        return {[files] {
            for (const Path& file : files) ReadFile(file);
        }};
    }

private:
    RunningProgram program_;
    Text race_;
    NumericEdit* fund_ = nullptr;
};

// The 4896 rows of a trifecta box and the largest fund: what "払戻し" spends unit by unit, against making the rows.
class Levelling {
public:
    Levelling() {
        record_.BetType = static_cast<std::uint8_t>(ToCode(BetType::Sanrentan));
        record_.BetMethod = static_cast<std::uint8_t>(ToCode(BetMethod::Box));
        record_.Selection[0].fill(1);
        rows_ = HaibunRows(record_, 0, line_, race_);
        if (rows_.size() != 4896) throw std::runtime_error("The box didn't expand to its 4896 rows");
    }

    Job Spreading() {
        return {[this] { Distribute(spread_, HaibunMethod::Haraimodosi, kLargestFund, false); },
                [this] { spread_ = rows_; }};
    }
    Job MakingRows() {
        return {[this] { made_ = HaibunRows(record_, 0, line_, race_); }};
    }

private:
    Text line_ = test::MakeOddsLine(6);
    TouhyouRace race_;
    TouhyouRecord record_;
    std::vector<HaibunRow> rows_, spread_, made_;
};

Comparison Level() {
    Levelling levelling;
    return Compare(levelling.Spreading(), levelling.MakingRows(), kLevellingRounds);
}

Comparison BookOpen() {
    BookWindow book;
    return Compare(book.Groupings(), book.Yardstick(), kBookRounds);
}

Comparison CompareEdit() {
    ComparisonWindow comparison;
    return Compare(comparison.Keystroke(), comparison.Yardstick(), kKeystrokes);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    return RunWindowBenchmarks(
        argc, argv, {{"book-open", 3, BookOpen}, {"compare-edit", 2, CompareEdit}, {"haibun-level", 8, Level}});
}
