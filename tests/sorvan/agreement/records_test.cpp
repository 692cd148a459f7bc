// A horse's record before a race, as the race card, its conditions tab and the horse window each count it.
#include <gmock/gmock.h>

#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/profiles/data/uma_shukei.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/racecard_panels/data/jouken_rows.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;
using R = RunnerLine;
using Places = std::array<int, 6>;

constexpr TextView kUma = "2019100001";
constexpr TextView kLast = "2022070306010111";

// Before its last race the horse won a dead heat, was scratched, ran second on a local track, fifth abroad, was
// demoted from first to third and was pulled up: five starts, one of each place but fourth.
class Records : public testing::Test, protected CardStore {
protected:
    Records() {
        AddHorse(Horse(kUma, {{RecordLine::kMakeDate, "20221231"}}));
        AddHorse(Horse(HorseId(2)));
        Run("2022010906010111",
            {{R::kKakuteiJyuni, "01"}, {R::kOdds, "0045"}, {R::kHonsyoukin, "00035000"}, {R::kFukasyoukin, "00000500"}},
            {{R::kKakuteiJyuni, "01"}},
            {{PayoutKind::Tansho, "01", 250},
             {PayoutKind::Tansho, "02", 180},
             {PayoutKind::Fukusho, "01", 120},
             {PayoutKind::Fukusho, "02", 110}});
        Run("2022020605010111", {{R::kIjyouCode, "1"}, {R::kKakuteiJyuni, "00"}, {R::kTime, "0000"}});
        Run("2022030644010111", {{R::kKakuteiJyuni, "02"}, {R::kHonsyoukin, "00010000"}}, {}, {},
            {{RaceLine::kDataKubun, "A"}});
        Run("20220403A6000011", {{R::kKakuteiJyuni, "05"}}, {}, {}, {{RaceLine::kDataKubun, "B"}});
        Run("2022050805010111",
            {{R::kIjyouCode, "7"}, {R::kNyusenJyuni, "01"}, {R::kKakuteiJyuni, "03"}, {R::kHonsyoukin, "00005000"}});
        Run("2022060505010111", {{R::kIjyouCode, "4"}, {R::kKakuteiJyuni, "00"}, {R::kTime, "0000"}});
        Run(kLast, {});
    }

    // The horse is number 1 of two; the other finishes second unless `other` says otherwise.
    void Run(TextView key, Fields horse, Fields other = {}, const std::vector<Paid>& payouts = {}, Fields race = {}) {
        const Text line = WithPayouts(PlainRace(key, race), payouts);
        AddRace(line, {With(Finisher(key, 1, 1, {{R::kUmaKey, kUma}, {R::kOdds, "0100"}, {R::kNinki, "02"}}), horse),
                       With(Finisher(key, 2, 2), other)});
    }

    // "  1-  1-  0", as the horse's panel joins them.
    static Places Split(TextView counts) {
        Places places{};
        TextView rest = counts;
        for (std::size_t slot = 0; slot < places.size(); ++slot) {
            const int dash = rest.Find("-");
            places[slot] = (dash == 0 ? rest : rest.Left(dash - 1)).Trim().ToInt();
            if (dash == 0) break;
            rest = rest.From(dash + 1);
        }
        return places;
    }
    static Places Cells(const Lines& row, int first) {
        Places places{};
        for (std::size_t slot = 0; slot < places.size(); ++slot) places[slot] = row[first + slot].Trim().ToInt();
        return places;
    }

    Lines pairs_;
};

TEST_F(Records, EveryWindowCountsTheSameStarts) {
    for (const UmaRun& run : Store.GetUmaRuns({.UmaKey = Text(kUma), .Date = "20229999"})) {
        pairs_.insert(pairs_.end(), {run.Race, run.Runner});
    }
    const Text horse_line = Store.GetRecord("UM", kUma);
    const HorseLine horse(horse_line);
    const UmaRuns runs{pairs_};
    ASSERT_EQ(runs.Count(), 7);
    const DateChoices dates = MakeDateChoices(horse, runs);
    const RecordChoice before_last = MakeRecordChoice(dates, 1, "20221231");
    const Places expected{1, 1, 1, 0, 1, 1};

    const UmaRecord record = MakeUmaRecord(Store, horse, runs, before_last);
    EXPECT_EQ(Split(record.Shousai[0].From(19)), expected) << record.Shousai[0];
    // By surface the horse record counts the JRA's courses only, as the race card does.
    const Places central{1, 0, 1, 0, 0, 1};
    EXPECT_EQ(Split(record.Shousai[1].From(19)), central) << record.Shousai[1];
    const std::vector<Lines> all = MakeShukeiRows(Store, UmaPage::Zenseiseki, kUma, runs, before_last.FirstPair);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(Cells(all[0], shukei_column::kFirst), expected);

    const RaceLoad load = LoadRace(Store, State, kLast, RaceSource::RaceDay);
    ASSERT_TRUE(load.Model) << ToUtf8(load.Message);
    const RaceCardModel& card = *load.Model;
    const auto& header = card.Runner(0).UmaHeader;
    Places on_card{};
    std::ranges::copy(header.Chakukaisu[kPlacingsAll], on_card.begin());
    EXPECT_EQ(on_card, expected);
    EXPECT_EQ(header.KakoCount, 6);

    // Prize money of the central runs, and the class money of the dead heat's maiden win: in the horse's panel in
    // units of 10,000 yen, on the card in hundreds.
    EXPECT_EQ(header.Syoukin[kFlatMainPrize] + header.Syoukin[kFlatAddedPrize], 40500);
    EXPECT_EQ(header.Syoukin[kFlatEarnings], 40000);
    EXPECT_EQ(ToUtf8(record.Shousai[5]), " 　収得賞金 平地    400万 / 障害      0万");
    EXPECT_EQ(ToUtf8(record.Shousai[6]), "本+付加賞金 平地    405万 / 障害      0万");

    JoukenMemo memo;
    const std::vector<Lines> jouken = MakeJoukenRows(Store, card, 0, {.Chihou = true}, memo);
    ASSERT_EQ(jouken.size(), 2u);
    const Lines& row = jouken[0];
    EXPECT_EQ(Cells(row, jouken_column::kFirst), expected);
    // The dead heat's win returns its share of the pool in both.
    EXPECT_EQ(ToUtf8(row[jouken_column::kReturn]), "   50.00");
    EXPECT_EQ(row[jouken_column::kReturn], all[0][shukei_column::kTanKaisyu]);
    EXPECT_EQ(row[jouken_column::kWinRate], all[0][shukei_column::kWinRate]);
    EXPECT_EQ(row[jouken_column::kNinki], all[0][shukei_column::kMeanNinki]);
    EXPECT_EQ(row[jouken_column::kChakujun], all[0][shukei_column::kMeanChakujun]);

    Places turf{};
    for (const int row : {2, 3, 4}) {
        for (std::size_t slot = 0; slot < turf.size(); ++slot) turf[slot] += header.Chakukaisu[row][slot];
    }
    EXPECT_EQ(turf, central);

    // Without the local tracks' races the tab counts the card's central runs, which leave out the run abroad too.
    Places on_card_central{};
    std::ranges::copy(header.Chakukaisu[kPlacingsCentral], on_card_central.begin());
    EXPECT_EQ(on_card_central, central);
    memo.Forget();
    EXPECT_EQ(Cells(MakeJoukenRows(Store, card, 0, {}, memo)[0], jouken_column::kFirst), central);
}

}  // namespace
}  // namespace sorvan
