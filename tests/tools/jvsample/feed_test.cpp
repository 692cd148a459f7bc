#include <gmock/gmock.h>

#include <chrono>
#include <set>

#include "common/records/flash_lines.h"
#include "common/records/odds_line.h"
#include "common/records/tokubetu_line.h"
#include "tests/tools/jvsample/written_season.h"

namespace sorvan {
namespace {

SeasonOptions ShortSeason(TextView today) {
    return {.Seed = 5, .From = "20251215", .Today = today, .Small = true};
}

// By data spec and name.
std::map<std::string, std::string> FilesOf(const Path& feed) {
    std::map<std::string, std::string> files;
    for (const Text& spec : GetFileList(feed, "????")) {
        for (const Text& name : GetFileList(feed / ToPath(spec))) {
            files[ToUtf8(spec + "/" + name)] = ReadFile(feed / ToPath(spec) / ToPath(name)).value();
        }
    }
    return files;
}

bool IsRealTime(const std::string& name) {
    return name.starts_with("0B");
}

TEST(SampleFeed, ALaterDayContinuesTheFolder) {
    const WrittenSeason season(ShortSeason("20251227"));
    const auto before = FilesOf(season.Root());
    std::map<std::string, std::string> last_names;
    for (const auto& [name, content] : before) last_names[name.substr(0, 4)] = name;

    WriteSampleSeason(ShortSeason("20260113"), season.Root());
    const auto after = FilesOf(season.Root());
    const auto fresh = FilesOf(WrittenSeason(ShortSeason("20260113")).Root());
    for (const auto& [name, content] : before) {
        EXPECT_TRUE(IsRealTime(name) || (after.contains(name) && after.at(name) == content)) << name;
    }
    for (const auto& [name, content] : after) {
        // A program that has read the earlier feed asks for later time stamps only.
        EXPECT_TRUE(IsRealTime(name) ? fresh.contains(name)
                                     : before.contains(name) || name > last_names[name.substr(0, 4)])
            << name;
    }
    for (const auto& [name, content] : fresh) EXPECT_TRUE(after.contains(name) && after.at(name) == content) << name;

    const FileWatch watch([](FileAccess access, const Path& file) { EXPECT_EQ(access, FileAccess::Read) << file; });
    WriteSampleSeason(ShortSeason("20260113"), season.Root());
}

TEST(SampleFeed, RefusesWhatWouldMixSeasonsOrIsNoDate) {
    const WrittenSeason season(ShortSeason("20251223"));
    const auto before = FilesOf(season.Root());
    const SeasonOptions refused[] = {
        {6, "20251215", "20251224", true}, {5, "20251208", "20251224", true}, {5, "20251215", "20251224", false},
        {5, "20251215", "20251222", true}, {5, "20251215", "20260230", true}, {5, "2025-12-15", "20251224", true},
    };
    for (const SeasonOptions& options : refused)
        EXPECT_THROW(WriteSampleSeason(options, season.Root()), std::invalid_argument);
    EXPECT_TRUE(FilesOf(season.Root()) == before);
    EXPECT_THROW(WrittenSeason(ShortSeason("20251221")), std::invalid_argument);
}

TEST(SampleFeed, ListsTheCentralRacesRunByTodayOldestFirst) {
    const TempFolder folder;
    const std::vector<SampleRace> run = WriteSampleSeason(ShortSeason("20251229"), folder.Root());
    EXPECT_TRUE(std::ranges::is_sorted(run, {}, [](const SampleRace& race) { return race.Key.View().Left(8); }));
    std::map<Text, int> listed;
    for (const SampleRace& race : run) listed[race.Key] = race.Runners;
    std::map<Text, int> results;
    for (const auto& [key, race] : WrittenSeason(ShortSeason("20251229")).Races("RACE", "7"))
        results[key] = RaceLine(race.Line).TorokuTousu();
    EXPECT_EQ(listed.size(), run.size());
    EXPECT_EQ(listed, results);
}

TEST(SampleFeed, EveryDayHasResultsCardsOddsAndNominations) {
    for (TextView today : std::initializer_list<TextView>{"20251222", "20251226", "20251227", "20251228", "20251229"}) {
        SCOPED_TRACE(today);
        const WrittenSeason season(ShortSeason(today));
        const auto finished = season.Races("RACE", "7");
        ASSERT_FALSE(finished.empty());
        EXPECT_LT(RaceKeyView(finished.rbegin()->first).Date(), today);

        const Text last_card = season.Races("RACE", "2").rbegin()->first;
        EXPECT_GE(RaceKeyView(last_card).Date(), today);
        EXPECT_EQ(season.Records("0B30", "O", last_card + ".jvd").size(), 6U);
        EXPECT_GT(TokubetuLine(season.Records("TOKU", "TK").back()).Date(), RaceKeyView(last_card).Date());
        for (const auto& [name, content] : FilesOf(season.Root())) {
            EXPECT_TRUE(IsRealTime(name) || name.substr(5, 8) <= today.Bytes()) << name;
        }
    }
}

TEST(SampleFeed, ARaceDayTellsItsMorningAndAgreesWithMondaysResults) {
    const WrittenSeason saturday(ShortSeason("20251227"));
    const auto final_results = WrittenSeason(ShortSeason("20251229")).Races("RACE", "7");
    const auto runner_of = [&](const RunnerFlashLine& news) {
        return RunnerLine(final_results.at(news.RaceKey()).Runners.at(static_cast<std::size_t>(news.Umaban() - 1)));
    };
    const auto today = [&](TextView spec, TextView kind) { return saturday.Records(spec, kind, "20251227.jvd"); };

    EXPECT_EQ(today("0B12", "RA6").size(), 12U);
    EXPECT_EQ(today("0B12", "RA2").size(), 12U);
    EXPECT_EQ(today("0B12", "HR").size(), 12U);
    EXPECT_TRUE(saturday.Records("0B14", "", "20251228.jvd").empty());
    for (const Text& line : today("0B12", "RA6")) {
        EXPECT_EQ(line.From(RaceLine::kRaceKey.Position),
                  final_results.at(RaceLine(line).RaceKey()).Line.From(RaceLine::kRaceKey.Position));
    }
    const Text weights = today("0B11", "WH").at(0);
    EXPECT_EQ(WeightLine(weights).Entry(0).Bataijyu(),
              RunnerLine(final_results.at(WeightLine(weights).RaceKey()).Runners[0]).Bataijyu());
    const Text scratch = today("0B14", "AV1").at(0);
    EXPECT_EQ(runner_of(ScratchLine(scratch)).IjyouCode(), 1);
    const Text rider = today("0B14", "JC").at(0);
    EXPECT_EQ(runner_of(JockeyChangeLine(rider)).KisyuCode(), JockeyChangeLine(rider).KisyuCode());
    EXPECT_EQ(runner_of(JockeyChangeLine(rider)).KisyuCodeBefore(), JockeyChangeLine(rider).KisyuCodeBefore());
    const Text delay = today("0B14", "TC").at(0);
    EXPECT_EQ(RaceLine(final_results.at(TimeChangeLine(delay).RaceKey()).Line).HassoTime(),
              TimeChangeLine(delay).HassoTime());
    const Text route = today("0B14", "CC").at(0);
    EXPECT_EQ(RaceLine(final_results.at(CourseChangeLine(route).RaceKey()).Line).KyoriBefore(),
              CourseChangeLine(route).KyoriBefore());

    // The scratched horse has odds until the news comes.
    const Lines series = saturday.Records("0B41", "O1", ScratchLine(scratch).RaceKey() + ".jvd");
    ASSERT_GT(series.size(), 5U);
    EXPECT_GT(WinOddsLine(series.front()).Tansho(ScratchLine(scratch).Umaban() - 1).Odds(), 0);
    EXPECT_EQ(WinOddsLine(series.back()).Tansho(ScratchLine(scratch).Umaban() - 1).Odds(), 0);
    EXPECT_EQ(WinOddsLine(series.back()).HappyoTime(), "12271300");
}

TEST(SampleFeed, SomeRacesAreAnnouncedEveryMinuteAndEndWithTheLatestOdds) {
    const WrittenSeason saturday(ShortSeason("20251227"));
    int close_series = 0;
    for (const Text& name : GetFileList(saturday.Root() / "0B41", "20251227*")) {
        const Lines series = saturday.Records("0B41", "O1", name);
        const Lines latest = saturday.Records("0B30", "O1", name);
        ASSERT_FALSE(series.empty()) << name;
        ASSERT_EQ(latest.size(), 1U) << name;
        EXPECT_EQ(series.back(), latest.front()) << name;
        EXPECT_TRUE(std::ranges::is_sorted(series, {}, [](const Text& line) { return OddsLine(line).HappyoTime(); }));
        if (series.size() >= 100) {
            EXPECT_LE(series.size(), 300U);
            ++close_series;
        }
    }
    EXPECT_GE(close_series, 2);
}

// A week's final odds are kept for four weeks, its nominations for two and its cards for one.
TEST(SampleFeed, AFreshFolderHoldsOnlyTheLatestOfWhatIsKeptForAShortWhile) {
    const WrittenSeason season({.Seed = 5, .From = "20251201", .Today = "20260112", .Small = true});
    const auto days_delivered = [&](TextView spec, TextView time) {
        std::set<std::string> days;
        for (const Text& name : GetFileList(season.Root() / ToPath(spec), "*.jvd")) {
            if (name.View().Field(9, time.Length()) == time) days.insert(ToUtf8(name.Left(8)));
        }
        return days;
    };
    using Days = std::set<std::string>;
    EXPECT_EQ(days_delivered("RACE", "062"), (Days{"20251222", "20251229", "20260105", "20260112"}));
    EXPECT_EQ(days_delivered("TOKU", "07"), (Days{"20260105", "20260112"}));
    EXPECT_EQ(days_delivered("RACE", "07"), Days{"20260112"});
}

// By the week of the year, counted from 0, so that the same races recur every year.
TEST(SampleFeed, TheAgesOfTheRacesTurnInTheFirstWeekOfJune) {
    const auto week_of = [](TextView yyyymmdd) {
        using namespace std::chrono;
        const auto year = std::chrono::year(yyyymmdd.Number(1, 4));
        const sys_days day = year / yyyymmdd.Number(5, 2) / yyyymmdd.Number(7, 2);
        return (day - sys_days(year / January / 1)).count() / 7;
    };
    constexpr int kJuneWeek = 22;
    std::map<int, std::set<bool>> from_june_by_kind;
    for (const Text& line : WrittenSeason({1, "20250517", "20250616", true}).Records("RACE", "RA7")) {
        const RaceLine race(line);
        from_june_by_kind[race.SyubetuCode()].insert(week_of(race.Key().Date()) >= kJuneWeek);
    }
    EXPECT_EQ(from_june_by_kind[11], std::set{true});
    EXPECT_EQ(from_june_by_kind[12], (std::set{false, true}));
    EXPECT_EQ(from_june_by_kind[13], std::set{true});
    EXPECT_EQ(from_june_by_kind[14], std::set{false});
}

TEST(SampleFeed, GradedRacesRecurEachYear) {
    const auto graded_races = [](TextView from, TextView today) {
        std::map<int, Text> races;
        for (const Text& line : WrittenSeason({1, from, today, true}).Records("RACE", "RA")) {
            const RaceLine race(line);
            const int founded = race.Key().Year().ToInt() - race.Nkai();
            if (race.TokubetuNum() != 0)
                races[race.TokubetuNum()] =
                    Format("{} {} {} {}", race.Hondai(), founded, race.JyouCode(), race.Kyori());
        }
        return races;
    };
    const auto first_year = graded_races("20250401", "20250407");
    EXPECT_GE(first_year.size(), 2U);
    EXPECT_EQ(graded_races("20260401", "20260406"), first_year);
}

}  // namespace
}  // namespace sorvan
