#include "sorvan/store/denma_statistics.h"

#include <gtest/gtest.h>

#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using namespace card_lines;

// The statistics for a race on `race_date` after a single run: a win of 7,030,000 yen unless `runner` says otherwise.
DenmaUmaRecord AfterRun(TextView birth_year, TextView run_date, TextView race_date, Fields race, Fields runner = {}) {
    const Text key = run_date + "05010101";
    const Text uma_key = birth_year + "100001";
    const Text race_line = Race(key, race);
    const Text runner_line =
        With(Runner(key, uma_key, {{RunnerLine::kKakuteiJyuni, "01"}, {RunnerLine::kHonsyoukin, "00070300"}}), runner);
    const DenmaRun runs[] = {{RaceLine(race_line), RunnerLine(runner_line)}};
    DenmaUmaRecord header;
    header.Syoukin.fill(9);
    RecomputeStatistics(header, HorseLine(Horse(uma_key)), race_date, runs,
                        [](TextView code) { return code == "01000"; });
    return header;
}

DenmaUmaRecord AfterRun(Fields race, Fields runner = {}) {
    return AfterRun("2018", "20210301", "20210401", race, runner);
}

// Each counted placing as row * 10 + place.
std::vector<int> Counted(const DenmaUmaRecord& header) {
    std::vector<int> cells;
    for (std::size_t row = 0; row < header.Chakukaisu.size(); ++row) {
        for (std::size_t place = 0; place < 6; ++place) {
            if (header.Chakukaisu[row][place] != 0) cells.push_back(static_cast<int>(row * 10 + place));
        }
    }
    return cells;
}

TEST(DenmaStatistics, ARunCountsInTheRowsOfItsCourse) {
    using Cells = std::vector<int>;
    EXPECT_EQ(Counted(AfterRun({})), (Cells{0, 10, 40, 90, 210}));
    EXPECT_EQ(
        Counted(AfterRun({{RaceLine::kTrackCode, "24"}, {RaceLine::kKyori, "2200"}, {RaceLine::kDirtBabaCode, "4"}},
                         {{RunnerLine::kKakuteiJyuni, "12"}})),
        (Cells{5, 15, 65, 165, 255}));
    EXPECT_EQ(Counted(AfterRun({{RaceLine::kTrackCode, "29"}})), (Cells{0, 10, 50, 240}));
    EXPECT_EQ(Counted(AfterRun({{RaceLine::kTrackCode, "16"}})), (Cells{0, 10, 40, 90, 210})) << "still left-handed";
    EXPECT_EQ(Counted(AfterRun({{RaceLine::kTrackCode, "54"}})), (Cells{0, 10, 80, 170}));
    const std::pair<TextView, Cells> bounds[] = {
        {"22", {0, 10, 30, 90, 210}}, {"23", {0, 10, 70, 240}}, {"51", {0, 10, 80, 170}}};
    for (const auto& [track, cells] : bounds)
        EXPECT_EQ(Counted(AfterRun({{RaceLine::kTrackCode, track}})), cells) << track;
    EXPECT_EQ(Counted(AfterRun({{RaceLine::kJyouCode, "44"}}, {{{332, 5}, "40000"}})), (Cells{5})) << "pulled up";
    EXPECT_EQ(Counted(AfterRun({}, {{{332, 5}, "30000"}})), Cells{}) << "excluded";
    EXPECT_EQ(AfterRun({}, {{RunnerLine::kKyakusituKubun, "4"}}).Kyakusitu[3], 1);
    EXPECT_EQ(AfterRun({}, {{RunnerLine::kKyakusituKubun, "9"}}).Kyakusitu, DenmaUmaRecord().Kyakusitu);
}

TEST(DenmaStatistics, EarningsGoByClass) {
    using Prizes = std::array<std::int32_t, kPrizeKindCount>;
    EXPECT_EQ(AfterRun({}, {{RunnerLine::kFukasyoukin, "00000012"}}).Syoukin, (Prizes{70300, 0, 12, 0, 40000, 0}));
    EXPECT_EQ(AfterRun({{RaceLine::kTrackCode, "54"}}).Syoukin, (Prizes{0, 70300, 0, 0, 0, 40000}));
    EXPECT_EQ(AfterRun({{RaceLine::kTrackCode, "54"}, {RaceLine::kJyokenCode, "005"}}).Syoukin[kJumpEarnings], 40000);

    const auto earned = [](Fields race, Fields runner = {}) { return AfterRun(race, runner).Syoukin[kFlatEarnings]; };
    const FieldValue unclassed{RaceLine::kJyokenCode, "000"};
    const FieldValue second{RunnerLine::kKakuteiJyuni, "02"};
    EXPECT_EQ(earned({{RaceLine::kJyokenCode, "016"}}), 90000);
    EXPECT_EQ(earned({{RaceLine::kJyokenCode, "999"}}, {second}), 0);
    EXPECT_EQ(earned({{RaceLine::kGradeCode, "C"}}, {second, {RunnerLine::kHonsyoukin, "00003000"}}), 1000);
    EXPECT_EQ(earned({unclassed}, {{RunnerLine::kHonsyoukin, "00012900"}}), 12000);
    EXPECT_EQ(earned({unclassed}), 40000);
    EXPECT_EQ(earned({unclassed}, {{RunnerLine::kHonsyoukin, "00130400"}}), 65000);
    EXPECT_EQ(earned({unclassed}, {{RunnerLine::kHonsyoukin, "00120000"}}), 60000);
    EXPECT_EQ(earned({unclassed}, {{RunnerLine::kChokyosiCode, "01000"}, {RunnerLine::kBarei, "04"}}), 50000);
    EXPECT_EQ(earned({unclassed, {RaceLine::kHondai, "中央交流"}}, {{RunnerLine::kHonsyoukin, "00012900"}}), 40000);
}

TEST(DenmaStatistics, EarningsAreHalvedInTheSummerOfTheFourthYear) {
    const std::tuple<Text, Text, Text, int> cases[] = {
        {"2003", "20060701", "20070701", 25000}, {"2003", "20070616", "20070701", 50000},
        {"2004", "20070701", "20080620", 50000}, {"2004", "20070701", "20080621", 25000},
        {"2007", "20100701", "20110618", 25000}, {"2007", "20100701", "20110617", 50000},
        {"2001", "20060616", "20060617", 20000}, {"2001", "20050101", "20060616", 40000},
        {"2001", "20060617", "20080101", 50000}, {"2014", "20170701", "20180617", 25000},
        {"2015", "20180701", "20191201", 50000}, {"2021", "20240701", "20260105", 50000}};
    for (const auto& [born, run, race, earnings] : cases) {
        EXPECT_EQ(AfterRun(born, run, race, {{RaceLine::kJyokenCode, "005"}}).Syoukin[kFlatEarnings], earnings)
            << born << ' ' << run << ' ' << race;
    }
}

}  // namespace
}  // namespace sorvan
