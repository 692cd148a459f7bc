// A past race's card, its side tabs, its prediction and its horses' records as they stood before it, over the sample
// season: a store told up to the eve of a race day gives what the store of the whole season gives for that day.
#include <gmock/gmock.h>

#include <memory>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/profiles/data/uma_shukei.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/racecard_panels/data/hanro_rows.h"
#include "sorvan/racecard_panels/data/jouken_rows.h"
#include "sorvan/racecard_panels/data/sankou.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr TextView kEve = "20251018";
constexpr TextView kRaceDay = "20251019";

struct SeasonStore {
    TempFolder Folder;
    std::unique_ptr<AppState> State;
    std::unique_ptr<DataStore> Store;

    explicit SeasonStore(TextView today) {
        SeasonOptions season = SmallSeason();
        season.Today = today;
        FillSampleStore(Folder.Root(), season);
        State = std::make_unique<AppState>(Folder.Root());
        Store = std::make_unique<DataStore>(State->Roots);
    }

    RaceCardModel Card(TextView race_key) const {
        RaceLoad load = LoadRace(*Store, *State, race_key, RaceSource::RaceDay);
        if (!load.Model) throw std::runtime_error(ToUtf8(load.Message));
        return std::move(*load.Model);
    }
};

Lines RaceKeysOf(const DataStore& store, TextView date) {
    Lines keys;
    for (int jyou = 1; jyou <= 10; ++jyou) {
        for (int race = 1; race <= 12; ++race) {
            const Lines data = store.GetRaceData(Format("{}{:02}    {:02}", date, jyou, race));
            if (!data.empty()) keys.push_back(RaceLine(data.front()).RaceKey());
        }
    }
    return keys;
}

// A course, a jockey or a runner changed on the day makes another race of it.
bool RunAsAnnounced(const RaceCardModel& card, const RaceCardModel& run) {
    const RaceLine a(card.RaLine);
    const RaceLine b(run.RaLine);
    if (a.Kyori() != b.Kyori() || a.TrackCode() != b.TrackCode() || card.RunnerCount() != run.RunnerCount())
        return false;
    for (int slot = 0; slot < card.RunnerCount(); ++slot) {
        const RunnerLine x(card.Runner(slot).SeLine);
        const RunnerLine y(run.Runner(slot).SeLine);
        if (x.KisyuCode() != y.KisyuCode() || card.Runner(slot).Torikeshi != run.Runner(slot).Torikeshi) return false;
    }
    return true;
}

std::vector<Lines> SankouRows(const SeasonStore& season, const RaceCardModel& card, int kako_item) {
    SankouMemo memo;
    SankouFilter filter{.Switch = SankouKyori::All, .Kako = kako_item};
    const SankouResult result =
        SetSankou(*season.Store, card, filter, true, season.State->Settings.KinkyoriTable, memo);
    std::vector<Lines> rows;
    for (const Lines* row : result.Rows) rows.push_back(*row);
    for (const SankouCount& count : result.Counts) rows.push_back({FormatSankouCount(count)});
    return rows;
}

std::vector<Lines> JoukenRows(const SeasonStore& season, const RaceCardModel& card, int condition) {
    JoukenMemo memo;
    std::vector<Lines> rows = MakeJoukenRows(*season.Store, card, condition,
                                             {.Chihou = true, .Kinkyori = season.State->Settings.KinkyoriTable}, memo);
    for (Lines& row : rows) row[jouken_column::kTansho].Clear();  // today's odds
    return rows;
}

// Gallops after the race are shown on its card as on today's: only those before it are compared.
std::vector<Lines> HanroRowsBefore(const SeasonStore& season, const RaceCardModel& card, int slot, int kikan_item) {
    std::vector<Lines> rows =
        MakeHanroRows(*season.Store, MakeHanroHorse(card, slot), HanroPeriod::OfItem(kikan_item), 2025);
    const int race_date = RaceLine(card.RaLine).Date().ToInt();
    std::erase_if(rows, [&](const Lines& row) {
        const int date = row[0].Number(1, 4) * 10000 + row[0].Number(6, 2) * 100 + row[0].Number(9, 2);
        return !IsHanroRaceRow(row) && date >= race_date;
    });
    std::ranges::sort(rows);
    return rows;
}

struct HorseRecord {
    std::vector<Lines> Rows;
    std::vector<std::vector<Lines>> Pages;
};

// The whole record, or as it stood before the race of `date`.
HorseRecord RecordOf(const SeasonStore& season, TextView uma_key, TextView date) {
    Lines pairs;
    for (const UmaRun& run : season.Store->GetUmaRuns({.UmaKey = uma_key, .Date = "20259999"})) {
        pairs.insert(pairs.end(), {run.Race, run.Runner});
    }
    const Text line = season.Store->GetRecord("UM", uma_key);
    const HorseLine horse(line);
    const DateChoices choices = MakeDateChoices(horse, {pairs});
    const auto found = std::ranges::find(choices.Items, date.IsEmpty() ? Text() : FormatSlashDate(date));
    const int item = found == choices.Items.end() ? 0 : static_cast<int>(found - choices.Items.begin());
    HorseRecord record{.Rows =
                           MakeUmaRecord(*season.Store, horse, {pairs}, MakeRecordChoice(choices, item, kEve)).Rows};
    for (int page = static_cast<int>(UmaPage::Zenseiseki); page < kUmaPageCount; ++page) {
        record.Pages.push_back(
            MakeShukeiRows(*season.Store, static_cast<UmaPage>(page), uma_key, {pairs}, choices.FirstPair(item)));
    }
    return record;
}

TEST(PastRaceCard, ShowsWhatTheStoreHeldOnTheEveOfTheRace) {
    const SeasonStore eve(kEve);
    const SeasonStore season(kSampleToday);
    CardLayout layout;
    layout.HasYosouItem = true;
    layout.LayoutHeader.KakoCount = kFullPastRuns;

    int compared = 0;
    for (const Text& key : RaceKeysOf(*eve.Store, kRaceDay)) {
        SCOPED_TRACE(ToUtf8(key));
        RaceCardModel card = eve.Card(key);
        RaceCardModel past = season.Card(key);
        ASSERT_EQ(RaceLine(past.RaLine).DataKubun(), "7");
        if (!RunAsAnnounced(card, past)) continue;
        ++compared;
        // The prediction reads the horses' records as the store holds them: the same ones for both.
        for (int slot = 0; slot < card.RunnerCount(); ++slot) past.Runner(slot).UmLine = card.Runner(slot).UmLine;
        ApplyLayoutToRace(*eve.Store, eve.State->Groupe, std::nullopt, layout, card);
        ApplyLayoutToRace(*season.Store, season.State->Groupe, std::nullopt, layout, past);

        for (int slot = 0; slot < card.RunnerCount(); ++slot) {
            const CardRunner& before = card.Runner(slot);
            const CardRunner& after = past.Runner(slot);
            EXPECT_EQ(before.KakoSeiseki, after.KakoSeiseki) << slot;
            EXPECT_EQ(before.KakoSeisekiMini, after.KakoSeisekiMini) << slot;
            EXPECT_EQ(before.UmaHeader.Chakukaisu, after.UmaHeader.Chakukaisu) << slot;
            EXPECT_EQ(before.UmaHeader.Kyakusitu, after.UmaHeader.Kyakusitu) << slot;
            EXPECT_EQ(before.RaceKankaku, after.RaceKankaku) << slot;
            for (int run = 0; run < kFullPastRuns; ++run) {
                EXPECT_EQ(before.Kako[run].TimeFigure, after.Kako[run].TimeFigure) << slot << " " << run;
            }
            EXPECT_EQ(before.YosouMark, after.YosouMark) << slot;
            EXPECT_EQ(before.YosouRank, after.YosouRank) << slot;
            EXPECT_EQ(before.YosouShare, after.YosouShare) << slot;

            for (int item = 0; item < std::ssize(GetHanroKikanItems()); ++item) {
                EXPECT_EQ(HanroRowsBefore(eve, card, slot, item), HanroRowsBefore(season, past, slot, item)) << item;
            }
            const Text uma_key(RunnerLine(before.SeLine).UmaKey());
            const HorseRecord known = RecordOf(eve, uma_key, {});
            const HorseRecord as_of = RecordOf(season, uma_key, kRaceDay);
            EXPECT_EQ(known.Rows, as_of.Rows) << slot;
            EXPECT_EQ(known.Pages, as_of.Pages) << slot;
        }
        EXPECT_EQ(card.YosouTansho, past.YosouTansho);
        for (int item = 0; item < std::ssize(GetSankouKakoItems()); ++item) {
            EXPECT_EQ(SankouRows(eve, card, item), SankouRows(season, past, item)) << item;
        }
        for (int condition = 0; condition < std::ssize(GetJoukenItems()); ++condition) {
            if (condition == 9 || condition == 19) continue;  // today's odds and body weight
            EXPECT_EQ(JoukenRows(eve, card, condition), JoukenRows(season, past, condition)) << condition;
        }
    }
    EXPECT_GE(compared, 5);
}

}  // namespace
}  // namespace sorvan
