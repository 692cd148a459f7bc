#include <gmock/gmock.h>

#include <set>

#include "common/records/horse_line.h"
#include "common/records/master_lines.h"
#include "common/records/odds_line.h"
#include "common/records/payout_line.h"
#include "common/records/tokubetu_line.h"
#include "common/silks/silks_code.h"
#include "common/text/text_helpers.h"
#include "sorvan/store/kijun_time.h"
#include "tests/tools/jvsample/written_season.h"

namespace sorvan {
namespace {

using testing::IsSupersetOf;

constexpr int kDemoted = 7;

bool Started(const RunnerLine& runner) {
    return runner.IjyouCode() == 0 || runner.IjyouCode() > 3;
}

std::vector<RunnerLine> Finishers(const WrittenRace& race) {
    std::vector<RunnerLine> finishers;
    for (const Text& line : race.Runners) {
        if (RunnerLine(line).NyusenJyuni() > 0) finishers.emplace_back(line);
    }
    std::ranges::stable_sort(finishers, {}, &RunnerLine::NyusenJyuni);
    return finishers;
}

std::vector<int> NumbersIn(TextView order) {
    std::vector<int> numbers;
    for (int i = 1; i <= order.Length(); ++i) {
        if (!IsDigit(order.At(i))) continue;
        if (!IsDigit(order.At(i - 1))) numbers.push_back(0);
        numbers.back() = numbers.back() * 10 + order.At(i) - '0';
    }
    return numbers;
}

void ExpectPlacesAndMarginsAgree(const std::vector<RunnerLine>& finishers) {
    int struck_out = 0;
    int demoted_to = 0;
    for (std::size_t i = 1; i < finishers.size(); ++i) {
        const RunnerLine& runner = finishers[i];
        const int gap = runner.TimeInTenths() - finishers[i - 1].TimeInTenths();
        const bool tied = runner.NyusenJyuni() == finishers[i - 1].NyusenJyuni();
        if (!tied) {
            EXPECT_EQ(runner.NyusenJyuni(), static_cast<int>(i) + 1);
        }
        if (runner.IjyouCode() == kDemoted) {
            demoted_to = runner.KakuteiJyuni();
            EXPECT_GT(demoted_to, runner.NyusenJyuni());
        } else {
            if (runner.IjyouCode() != 0) ++struck_out;
            const int promoted = struck_out + (runner.NyusenJyuni() <= demoted_to ? 1 : 0);
            EXPECT_EQ(runner.KakuteiJyuni(), runner.IjyouCode() != 0 ? 0 : runner.NyusenJyuni() - promoted);
        }
        EXPECT_EQ(runner.TimeDiff().From(2).ToInt(), runner.TimeInTenths() - finishers[0].TimeInTenths());

        const char margin = runner.ChakusaCode().At(1);
        const int lengths = margin == 'Z' || margin == 'T' ? 10 : IsDigit(margin) ? margin - '0' : 0;
        EXPECT_EQ(margin == 'D', tied);
        EXPECT_GE(gap, std::max(0.0, lengths * 1.65 - 2));
        EXPECT_LE(gap, margin == 'T' ? 999 : tied ? 0 : lengths * 1.65 + 2.5);
    }
}

void ExpectCornersAgree(const RaceLine& race, const Lines& runners) {
    for (int i = 0; i < RaceLine::kCornerCount && race.Corner(i).Corner() != 0; ++i) {
        const std::vector<int> order = NumbersIn(race.Corner(i).Jyuni());
        EXPECT_GE(std::set(order.begin(), order.end()).size(), static_cast<std::size_t>(race.NyusenTousu()));
        int previous = 1;
        for (int index = 0; int number : order) {
            const int position =
                RunnerLine(runners.at(static_cast<std::size_t>(number - 1))).CornerJyuni(race.Corner(i).Corner() - 1);
            ++index;
            EXPECT_TRUE(position == index || position == previous) << race.Corner(i).Jyuni();
            previous = position;
        }
    }
}

void ExpectTimeIsPlausible(const RaceLine& race, int winning_time) {
    const float standard = GetKijunTime({race.Kyori(), race.TrackCode(), race.JyouCode()});
    ASSERT_GT(standard, 0);
    EXPECT_NEAR(winning_time * 100.0 / race.Kyori(), standard + 2.2, 3.6);
    int laps = 0;
    for (int i = 0; i < RaceLine::kLapCount; ++i) laps += race.LapTime(i);
    EXPECT_EQ(laps, race.TrackCode() > 50 ? 0 : winning_time);
}

void ExpectResultsHoldTogether(const WrittenSeason& season) {
    for (const auto& [key, written] : season.Races("RACE", "7")) {
        SCOPED_TRACE(key);
        const RaceLine race(written.Line);
        const std::vector<RunnerLine> finishers = Finishers(written);
        ASSERT_EQ(std::ssize(written.Runners), race.TorokuTousu());
        ASSERT_EQ(std::ssize(finishers), race.NyusenTousu());
        ExpectPlacesAndMarginsAgree(finishers);
        ExpectCornersAgree(race, written.Runners);
        ExpectTimeIsPlausible(race, finishers[0].TimeInTenths());

        std::map<int, int> odds_by_popularity;
        std::set<TextView> jockeys;
        for (const Text& line : written.Runners) {
            const RunnerLine runner(line);
            if (Started(runner)) odds_by_popularity[runner.Ninki()] = runner.Odds();
            EXPECT_TRUE(jockeys.insert(runner.KisyuCode()).second);
        }
        EXPECT_EQ(std::ssize(odds_by_popularity), race.SyussoTousu());
        EXPECT_TRUE(std::ranges::is_sorted(odds_by_popularity, {}, [](const auto& entry) { return entry.second; }));
    }
}

TEST(SampleWorld, ResultsHoldTogether) {
    ExpectResultsHoldTogether(WrittenSeason(kSmallSeason));
}

void ExpectEverySilksPattern(const WrittenSeason& season) {
    std::set<int> bodies;
    std::set<int> sleeves;
    bool three_colours = false;
    for (const Text& line : season.Records("RCOV", "BN")) {
        const Silks silks = DecodeSilks(ParseFukushoku(ZenkakuSpaceTrim(BanusiLine(line).Fukushoku()).Trim()));
        bodies.insert(silks.Body.Pattern);
        sleeves.insert(silks.Sleeves.Pattern);
        three_colours |= silks.SecondAndThird.has_value();
    }
    EXPECT_EQ(bodies.size(), 44U);
    EXPECT_EQ(sleeves.size(), 18U);
    EXPECT_TRUE(three_colours);
}

void ExpectVisitorsWithoutSilks(const WrittenSeason& season) {
    int visitors = 0;
    for (const Text& line : season.Records("RACE", "SE")) {
        const RunnerLine runner(line);
        const bool is_visitor = runner.UmaKigouCode() >= 21;
        visitors += is_visitor;
        EXPECT_EQ(runner.TozaiCode() == 3, is_visitor);
        EXPECT_EQ(runner.Fukushoku().StartsWith("　"_t), is_visitor);
    }
    EXPECT_GT(visitors, 0);
}

TEST(SampleWorld, AFullSizeWeekendHoldsTogether) {
    const WrittenSeason season({.Seed = 7, .From = "20250802", .Today = "20250804"});
    EXPECT_EQ(season.Races("RACE", "7").size(), 72U);
    ExpectResultsHoldTogether(season);
    ExpectEverySilksPattern(season);
    ExpectVisitorsWithoutSilks(season);
}

TEST(SampleWorld, ApprenticesClaimTheirAllowanceInOrdinaryRacesOnly) {
    int claimed = 0;
    for (const auto& [key, race] : WrittenSeason(kSmallSeason).Races("RACE", "7")) {
        const bool special = RaceLine(race.Line).GradeCode() != " ";
        for (const Text& line : race.Runners) {
            const RunnerLine runner(line);
            claimed += runner.MinaraiCode() > 0;
            EXPECT_FALSE(special && runner.MinaraiCode() + runner.MinaraiCodeBefore() > 0) << key;
        }
    }
    EXPECT_GT(claimed, 0);
}

// A horse sent away for a long rest leaves its stable, and a retired one has none.
TEST(SampleWorld, MostHorsesThatRunStayInTheirStables) {
    std::map<int, int> by_flag;
    for (const Text& line : WrittenSeason(kSmallSeason).Records("DIFF", "UM")) {
        const HorseLine horse(line);
        if (horse.DelKubun() == 1) {
            EXPECT_EQ(horse.ZaikyuFlag(), 0) << horse.UmaKey();
        } else {
            ++by_flag[horse.ZaikyuFlag()];
        }
    }
    EXPECT_GT(by_flag[0], 0);
    EXPECT_GT(by_flag[1], by_flag[0] * 2);
}

// A jump that crosses the dirt is run on the going of both.
TEST(SampleWorld, EachRaceTellsTheGoingOfTheSurfacesItIsRunOn) {
    constexpr int kJumpOverDirt = 52;
    std::map<std::string, std::set<std::pair<bool, bool>>> seen;
    for (const auto& [key, race] : WrittenSeason(kSmallSeason).Races("RACE", "7")) {
        const RaceLine line(race.Line);
        const int track = line.TrackCode();
        const std::string kind = track == kJumpOverDirt ? "jump over dirt"
                                 : line.IsJump()        ? "jump"
                                 : track < 23           ? "turf"
                                                        : "dirt";
        seen[kind].emplace(line.SibaBabaCode() > 0, line.DirtBabaCode() > 0);
    }
    using Goings = std::set<std::pair<bool, bool>>;
    EXPECT_EQ(seen["turf"], (Goings{{true, false}}));
    EXPECT_EQ(seen["dirt"], (Goings{{false, true}}));
    EXPECT_EQ(seen["jump"], (Goings{{true, false}}));
    EXPECT_EQ(seen["jump over dirt"], (Goings{{true, true}}));
}

TEST(SampleWorld, PayoutsFollowFromResultsAndFinalOdds) {
    const WrittenSeason season(kSmallSeason);
    const auto races = season.Races("RACE", "7");
    std::map<Text, Text> odds;
    for (const Text& line : season.Records("RACE", "O")) odds[OddsLine(line).Kind() + OddsLine(line).RaceKey()] = line;

    int compared = 0;
    for (const Text& line : season.Records("RACE", "HR")) {
        const TextView key = PayoutLine(line).RaceKey();
        SCOPED_TRACE(key);
        const Text tail_line = PayoutLine(line).Tail();
        const PayoutTail tail(tail_line);
        std::vector<RunnerLine> placed = Finishers(races.at(key));
        std::erase_if(placed, [](const RunnerLine& runner) { return runner.KakuteiJyuni() == 0; });
        std::ranges::stable_sort(placed, {}, &RunnerLine::KakuteiJyuni);
        const bool dead_heat = std::ranges::any_of(placed, &RunnerLine::DochakuKubun);
        EXPECT_EQ(tail.Entry(PayoutKind::Sanrentan, 1).IsUsed(), dead_heat);
        if (dead_heat) continue;

        EXPECT_EQ(tail.Entry(PayoutKind::Tansho, 0).Pay(), placed[0].Odds() * 10);
        EXPECT_EQ(tail.Entry(PayoutKind::Tansho, 0).Ninki(), placed[0].Ninki());
        EXPECT_EQ(tail.Entry(PayoutKind::Sanrentan, 0).Kumi(),
                  Format("{:02}{:02}{:02}", placed[0].Umaban(), placed[1].Umaban(), placed[2].Umaban()));
        if (!odds.contains("O1" + key)) continue;

        ++compared;
        const WinOddsLine win(odds.at("O1" + key));
        EXPECT_EQ(win.Tansho(placed[0].Umaban() - 1).Odds(), placed[0].Odds());
        const FukushoOddsEntry place = win.Fukusho(placed[1].Umaban() - 1);
        EXPECT_GE(tail.Entry(PayoutKind::Fukusho, 1).Pay(), place.OddsLow() * 10);
        EXPECT_LE(tail.Entry(PayoutKind::Fukusho, 1).Pay(), place.OddsHigh() * 10);
        struct Case {
            PayoutKind Bet;
            TextView Kind;
            int OddsWidth;
        };
        for (const Case& c : {Case{PayoutKind::Wakuren, "O1", 5},
                              {PayoutKind::Umaren, "O2", 6},
                              {PayoutKind::Umatan, "O4", 6},
                              {PayoutKind::Sanrenpuku, "O5", 6},
                              {PayoutKind::Sanrentan, "O6", 7}}) {
            const PayoutEntry entry = tail.Entry(c.Bet, 0);
            if (!entry.IsUsed()) continue;
            const Text& record = odds.at(c.Kind + key);
            const Text quote = Format("{}{:0{}}{}", entry.Kumi(), entry.Pay() / 10, c.OddsWidth, entry.NinkiDigits());
            EXPECT_NE(record.Bytes().find(quote.Bytes()), std::string_view::npos) << c.Kind;
            // A full field fills every slot, so each combination is at its place.
            EXPECT_TRUE(c.Kind == "O1" || win.TorokuTousu() < 18 || record.Bytes().find(' ') == std::string_view::npos);
        }
    }
    EXPECT_GT(compared, 100);
}

TEST(SampleWorld, HorseTotalsEqualTheirRuns) {
    const WrittenSeason season(kSmallSeason);
    struct Totals {
        std::array<int, ChakuKaisu::kPlaceCount> Placings{};
        int CentralPrize = 0;
    };
    std::map<Text, Totals> totals;
    std::set<Text> runs;
    for (const auto& [spec, kind] : {std::pair<Text, Text>{"RACE", "7"}, {"DIFF", "A"}, {"DIFF", "B"}}) {
        for (const auto& [key, race] : season.Races(spec, kind)) {
            for (const Text& line : race.Runners) {
                const RunnerLine runner(line);
                EXPECT_TRUE(runs.insert(runner.UmaKey() + runner.Date()).second) << "twice on a day: " << key;
                if (!Started(runner)) continue;
                const int place = runner.KakuteiJyuni();
                ++totals[runner.UmaKey()].Placings[static_cast<std::size_t>(place == 0 || place > 6 ? 5 : place - 1)];
                if (runner.Key().IsChuo()) totals[runner.UmaKey()].CentralPrize += runner.Honsyoukin();
            }
        }
    }
    // A program that follows the weekly changes ends up with the same masters as one that takes the week's cover.
    for (TextView spec : {TextView("DIFF"), TextView("RCOV")}) {
        std::map<Text, Text> horses;
        for (const Text& line : season.Records(spec, "UM")) horses[HorseLine(line).UmaKey()] = line;
        EXPECT_GE(horses.size(), totals.size());
        for (const auto& [key, line] : horses) {
            const HorseLine horse(line);
            Totals told{.CentralPrize = horse.RuikeiSyoukin(0).ToInt() + horse.RuikeiSyoukin(1).ToInt()};
            for (int i = 0; int& count : told.Placings) count = horse.ChakuSogo().Count(i++);
            const Totals counted = totals.contains(key) ? totals.at(key) : Totals();
            EXPECT_EQ(told.Placings, counted.Placings) << spec << key;
            EXPECT_EQ(told.CentralPrize, counted.CentralPrize) << spec << key;
        }
    }
}

// A jockey's or trainer's runs on each course are split into turf and dirt, and jumps are counted apart.
TEST(SampleWorld, ThePeoplesCourseRowsAreTheirFlatRuns) {
    const WrittenSeason season(kSmallSeason);
    int dirt_runs = 0;
    for (TextView kind : {TextView("KS"), TextView("CH")}) {
        for (const Text& line : season.Records("RCOV", kind)) {
            const PersonLine person(line);
            for (int index = 0; index < PersonLine::kTallyCount; ++index) {
                const PersonTally tally = person.Tally(index);
                for (int place = 0; place < 6; ++place) {
                    int by_course = 0;
                    for (int course = 0; course < PersonTally::kCourseCount; ++course) {
                        const int dirt = PersonTally::PlaceCount(tally.CoursePlaces(course, true), place);
                        by_course += PersonTally::PlaceCount(tally.CoursePlaces(course, false), place) + dirt;
                        dirt_runs += dirt;
                    }
                    EXPECT_EQ(by_course, PersonTally::PlaceCount(tally.FlatPlaces(), place)) << person.Code();
                }
            }
        }
    }
    EXPECT_GT(dirt_runs, 0);
}

TEST(SampleWorld, TheCoversBringEverybodyWhoIsEntered) {
    const WrittenSeason season(kSmallSeason);
    std::set<Text> known;
    for (const Text& line : season.Records("RCOV", "UM")) known.insert(HorseLine(line).UmaKey());
    for (const Text& line : season.Records("RCOV", "KS")) known.insert("KS" + KishuLine(line).Code());
    for (const Text& line : season.Records("RCOV", "CH")) known.insert("CH" + ChoukyoushiLine(line).Code());
    for (const Text& line : season.Records("RCOV", "BN")) known.insert("BN" + BanusiLine(line).Code());
    for (const Text& line : season.Records("RACE", "SE2")) {
        const RunnerLine runner(line);
        for (const Text& code : {Text(runner.UmaKey()), "KS" + runner.KisyuCode(), "CH" + runner.ChokyosiCode(),
                                 "BN" + runner.BanusiCode()}) {
            EXPECT_TRUE(known.contains(code)) << code;
        }
    }
    std::set<Text> nominees;
    for (const Text& line : season.Records("TCOV", "UM")) nominees.insert(HorseLine(line).UmaKey());
    for (const Text& line : season.Records("TOKU", "TK", "20251124*")) {
        const TokubetuLine race(line);
        for (int i = 0; i < race.EntryCount(); ++i) EXPECT_TRUE(nominees.contains(race.Entry(i).UmaKey()));
    }
}

TEST(SampleWorld, TheSmallSeasonHoldsEveryClassAndRareEvent) {
    const WrittenSeason season(kSmallSeason);
    std::set<std::string> seen;
    for (const Text& line : season.Records("RACE", "")) {
        seen.insert(ToUtf8(line.Left(3)));
        if (line.StartsWith("RA7")) {
            const RaceLine race(line);
            seen.insert({fmt::format("class {}", race.JyokenCode()), fmt::format("grade {}", race.GradeCode()),
                         fmt::format("{} runners", race.TorokuTousu())});
        } else if (line.StartsWith("SE7")) {
            const RunnerLine runner(line);
            seen.insert({fmt::format("mishap {}", runner.IjyouCode()), fmt::format("symbol {}", runner.UmaKigouCode()),
                         fmt::format("tied {}", runner.DochakuKubun() * runner.KakuteiJyuni())});
        }
    }
    for (const Text& line : season.Records("RCOV", "")) seen.insert(ToUtf8(line.Left(3)));
    EXPECT_THAT(seen,
                IsSupersetOf({"class 701", "class 703", "class 5",  "class 10", "class 16",   "class 999", "grade A",
                              "grade B",   "grade C",   "grade E",  "grade F",  "18 runners", "mishap 1",  "mishap 3",
                              "mishap 4",  "mishap 5",  "tied 1",   "tied 2",   "tied 3",     "RA9",       "SE0",
                              "RAA",       "RAB",       "UM9",      "SK1",      "HN1",        "BR2",       "RC1",
                              "H15",       "mishap 7",  "symbol 5", "symbol 6"}));
}

}  // namespace
}  // namespace sorvan
