#include "sorvan/racecard_panels/data/sankou.h"

#include <gmock/gmock.h>

#include "common/text/text_helpers.h"
#include "sorvan/racecard/logic/card_links.h"
#include "sorvan/racecard/logic/page_defaults.h"
#include "sorvan/racecard_panels/data/course_surface.h"
#include "sorvan/racecard_panels/data/sankou_templates.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/store/note_files.h"
#include "sorvan/store/time_files.h"
#include "tests/sorvan/racecard/logic/made_card.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace sankou_column;
using card_lines::Race;
using card_lines::Runner;
using testing::ElementsAre;
namespace kf = kako_field;

Text HorseOf(int slot) {
    return Format("20200000{:02}", slot);
}

// A race some weeks before the card's, the older the more weeks.
Text KeyOf(int weeks) {
    return Format("{}{:02}{:02}05030611", 2023 - weeks / 48, 12 - weeks / 4 % 12, 28 - weeks % 4 * 7);
}

Text RunIn(TextView key, card_lines::Fields fields = {}) {
    return card_lines::With(PastRun(key, {{kf::kKyori.Full, "1600"},
                                          {kf::kTrackCode.Full, "11"},
                                          {kf::kKakuteiJyuni.Full, "05"},
                                          {kf::kBabaCode.Full, "1"}}),
                            fields);
}

// The short form that the card keeps of the runs after the tenth.
Text MiniRunIn(TextView key) {
    return card_lines::With(card_lines::ZeroLine(key, KakoSeisekiMiniLine::kLength), {{kf::kKyori.Mini, "1600"},
                                                                                      {kf::kTrackCode.Mini, "11"},
                                                                                      {kf::kKakuteiJyuni.Mini, "05"},
                                                                                      {kf::kBabaCode.Mini, "1"}});
}

struct Finish {
    int Slot;
    int Place;
    int Ninki = 5;
    Text TimeDiff = "+003";
};

void StoreRace(const CardStore& store, TextView key, const std::vector<Finish>& finishers) {
    Lines runners;
    for (const Finish& f : finishers) {
        runners.push_back(Runner(key, HorseOf(f.Slot),
                                 {{RunnerLine::kKakuteiJyuni, Format("{:02}", f.Place)},
                                  {RunnerLine::kNinki, Format("{:02}", f.Ninki)},
                                  {RunnerLine::kTimeDiff, f.TimeDiff}}));
    }
    store.AddRace(Race(key), runners);
}

RaceCardModel Card(const std::vector<Lines>& runs_by_slot) {
    RaceCardModel model{.RaLine = Race(kCardKey)};
    for (const Lines& runs : runs_by_slot) {
        CardRunner runner{.SeLine = Runner(kCardKey, HorseOf(model.RunnerCount()))};
        for (const Text& run : runs) {
            (run.Length() == KakoSeisekiMiniLine::kLength ? runner.KakoSeisekiMini : runner.KakoSeiseki) += run;
        }
        runner.UmaHeader.KakoCount = static_cast<std::int16_t>(runs.size());
        model.Runners.push_back(runner);
    }
    return model;
}

// A result with the memo that holds its rows.
struct Filtered : SankouResult {
    std::shared_ptr<SankouMemo> Memo;
};

Filtered Filter(const CardStore& store, const RaceCardModel& model, SankouFilter filter = {}, bool list = false) {
    auto memo = std::make_shared<SankouMemo>();
    return {SetSankou(store.Store, model, filter, list, DefaultKinkyoriTable(), *memo), memo};
}

Lines Names(const SankouResult& result) {
    Lines ids;
    for (const Lines* row : result.Rows) ids.push_back((*row)[kBamei].From(kBameiBytes + 1));
    return ids;
}

TEST(Sankou, EachTrackCodeFallsToTheSurfaceOfItsTab) {
    using enum CourseSurface;
    const std::pair<int, CourseSurface> cases[] = {{10, Turf}, {22, Turf}, {23, Dirt}, {29, Dirt},
                                                   {50, Dirt}, {51, Jump}, {59, Jump}};
    for (const auto& [track, surface] : cases) EXPECT_EQ(CourseSurfaceOf(track), surface) << track;
}

TEST(Sankou, ARaceThatTwoRunnersMetInGivesEachARowAndACount) {
    const CardStore store;
    StoreRace(store, KeyOf(1), {{0, 2}, {1, 1}, {5, 3}});
    StoreRace(store, KeyOf(2), {{1, 4}});
    const RaceCardModel model = Card({{RunIn(KeyOf(1))}, {RunIn(KeyOf(1)), RunIn(KeyOf(2))}});
    const Filtered all = Filter(store, model);
    EXPECT_THAT(Names(all), ElementsAre(HorseOf(1), HorseOf(0), HorseOf(1)));
    EXPECT_EQ(FormatSankouCount(all.Counts[0]), " 0- 1- 0-  0");
    EXPECT_EQ(FormatSankouCount(all.Counts[1]), " 1- 0- 0-  1");
    EXPECT_EQ((*all.Rows[0])[kDate].Left(16), KeyOf(1));
    EXPECT_EQ((*all.Rows[0])[kKaisai].Left(kHiddenKaisaiBytes), "050306") << "its course, meeting and day";

    // With an axis the races are its own, but whoever else ran in them gets a row, unless only the axis is wanted.
    EXPECT_THAT(Names(Filter(store, model, {.Jiku = 1})), ElementsAre(HorseOf(1), HorseOf(0)));
    EXPECT_THAT(Names(Filter(store, model, {.Jiku = 1, .SelectOnly = true})), ElementsAre(HorseOf(0)));
}

// A run's time, or failing one the short name of what befell the runner when it is one that ends the run; its last
// three furlongs unless they were not taken.
TEST(Sankou, ARowShowsTheRunnersTimeOrWhatEndedItsRun) {
    const CardStore store;
    struct Case {
        Text Time;
        Text Ijyou;
        Text LastThree;
        Text ShownTime;
        Text ShownLastThree;
    };
    const std::vector<Case> cases{{"1345", "0", "345", "1.34.5", "34.5"},
                                  {"0000", "4", "000", "中止", ""},
                                  {"1350", "0", "999", "1.35.0", ""},
                                  {"0000", "6", "000", "", ""}};
    Lines runners;
    for (std::size_t slot = 0; slot < cases.size(); ++slot) {
        runners.push_back(Runner(KeyOf(1), HorseOf(static_cast<int>(slot)),
                                 {{RunnerLine::kKakuteiJyuni, Format("{:02}", slot + 1)},
                                  {RunnerLine::kTime, cases[slot].Time},
                                  {RunnerLine::kIjyouCode, cases[slot].Ijyou},
                                  {RunnerLine::kHaronTimeL3, cases[slot].LastThree}}));
    }
    store.AddRace(Race(KeyOf(1)), runners);
    const Filtered all = Filter(store, Card(std::vector<Lines>(cases.size(), Lines{RunIn(KeyOf(1))})));
    ASSERT_EQ(all.Rows.size(), cases.size());
    for (std::size_t slot = 0; slot < cases.size(); ++slot) {
        const auto row = std::ranges::find_if(all.Rows, [&](const Lines* r) {
            return (*r)[kBamei].From(kBameiBytes + 1) == HorseOf(static_cast<int>(slot));
        });
        ASSERT_NE(row, all.Rows.end()) << slot;
        EXPECT_EQ((**row)[kTime], cases[slot].ShownTime) << slot;
        EXPECT_EQ((**row)[kHaron3], cases[slot].ShownLastThree) << slot;
    }
}

// A race's first half and last three furlongs against the standard laps of its course, its class and distance, and
// its pace. The standard's first half here is 120 + 112 + 118 + 122 = 47.2 and its last three 3 x 11.5 = 34.5.
TEST(Sankou, ARowShowsTheRacesPaceAgainstTheStandardOfItsCourse) {
    CardStore store;
    store.State.Roots.UserFolder = store.Folder / "Me";
    const Text laps = "125110118121120116115115";  // a first half of 47.4
    const Text elsewhere = "2023113006050211";     // Nakayama, whose table has no standard
    struct Case {
        Text Key;
        Text LastThree;
        Text Laps;
        Text Pace;
        Lines Shown;  // first half, its rate, last three, its rate, pace
    };
    const std::vector<Case> cases{
        {KeyOf(1), "346", laps, "3345350", {"0.47.4", " 99.6%(0.47.2)", "34.6", " 99.7%(34.5)", "MA"}},
        {KeyOf(2), "000", laps, "       ", {"", "      (0.47.2)", "", "      (34.5)", ""}},
        // Untimed: neither laps nor a winner's time, but last three furlongs.
        {KeyOf(3), "350", Text(75, '0'), "8345350", {"", "      (0.47.2)", "", " 98.6%(34.5)", "SC"}},
        {elsewhere, "346", laps, "0345350", {"0.47.4", "", "34.6", "", "HA"}},
    };
    Lines runs;
    TimeEntries entries;
    for (const Case& c : cases) {
        const Text race = Race(c.Key, {{RaceLine::kLapTimes, c.Laps}, {RaceLine::kHaronTimeL3, c.LastThree}});
        store.AddRace(race, {Runner(c.Key, HorseOf(0), {{RunnerLine::kKakuteiJyuni, "01"}})});
        entries.AddPaces(RaceKeyView(c.Key), Text(10 * PaceEntry::kLength, ' ') + c.Pace + Text(7, ' '));
        runs.push_back(RunIn(c.Key));
    }
    SaveLines(*store.Store.Paths().Paces(KeyOf(1)), {entries.Paces});
    const Text tokyo_line = Race(KeyOf(1));
    const RaceLine tokyo(tokyo_line);
    const Text cell = MakeLapKey(tokyo, GetLapClass(tokyo).value_or(0));
    SaveLines(*store.Store.Paths().KijunLaps("05"), {cell, cell + "120112118122118115115115"});

    const Filtered all = Filter(store, Card({runs}));
    ASSERT_EQ(all.Rows.size(), cases.size());
    for (const Case& c : cases) {
        const auto row = std::ranges::find_if(all.Rows, [&](const Lines* r) { return (*r)[kDate].Left(16) == c.Key; });
        ASSERT_NE(row, all.Rows.end()) << c.Key;
        const Lines& cells = **row;
        EXPECT_THAT((Lines{cells[kZenhan], cells[kKijunZenhan], cells[kAgari], cells[kKijunAgari], cells[kPace]}),
                    testing::ElementsAreArray(c.Shown))
            << c.Key;
    }
}

// All horses without a registration number share one id: another such horse in a past race is not the card's.
TEST(Sankou, ARunnerWithoutARegistrationNumberGetsNoOtherHorsesRuns) {
    const CardStore store;
    store.AddRace(Race(KeyOf(1)), {Runner(KeyOf(1), HorseOf(1), {{RunnerLine::kKakuteiJyuni, "02"}}),
                                   Runner(KeyOf(1), kNoUmaKey, {{RunnerLine::kKakuteiJyuni, "01"}})});
    RaceCardModel model = Card({{}, {RunIn(KeyOf(1))}});
    model.Runners[0].SeLine = Runner(kCardKey, kNoUmaKey);
    const Filtered all = Filter(store, model);
    EXPECT_THAT(Names(all), ElementsAre(HorseOf(1)));
    EXPECT_EQ(FormatSankouCount(all.Counts[0]), " 0- 0- 0-  0");
    EXPECT_EQ(FormatSankouCount(all.Counts[1]), " 0- 1- 0-  0");
    EXPECT_EQ(JoinCardHorseIds(model), HorseOf(1) + "*");
}

// The class box holds four bytes to the right: a class named by wins sits where its money name did.
TEST(Sankou, TheClassOfARaceSitsInItsBoxAsTheMoneyNameDid) {
    const CardStore store;
    const Text older = "2019050505030611";
    for (const Text& key : {KeyOf(1), older}) {
        store.AddRace(Race(key, {{RaceLine::kJyokenCode, "005"}}),
                      {Runner(key, HorseOf(0), {{RunnerLine::kKakuteiJyuni, "01"}})});
    }
    const Filtered all = Filter(store, Card({{RunIn(KeyOf(1)), RunIn(older)}}));
    Lines classes;
    for (const Lines* row : all.Rows) classes.push_back((*row)[kClass].View().Field(2, 4));
    EXPECT_THAT(classes, ElementsAre(" 1勝"_t, " 500"_t));
}

// The axis item and the row cell keep a name to different widths; a name whose half-width letters put a character
// across the item's width is still the axis's, and only its.
TEST(Sankou, TheAxisIsKnownInItsRowsByItsName) {
    for (const char* name : {"ユポダハヤテ", "髙嶋①Ⅲ　㈱ﾎｰｽカキクケ", "アイルランドトロフィーホース"}) {
        const Text bamei = PadSpace(Pad::Right, RunnerLine::kBamei.Length, Text::FromUtf8(name));
        const CardStore store;
        store.AddRace(Race(KeyOf(1)), {Runner(KeyOf(1), HorseOf(0), {{RunnerLine::kBamei, bamei}}),
                                       Runner(KeyOf(1), HorseOf(1), {{RunnerLine::kBamei, "ベーロマーチ"_t}})});
        RaceCardModel model = Card({{RunIn(KeyOf(1))}, {RunIn(KeyOf(1))}});
        model.Runners[0].SeLine = Runner(kCardKey, HorseOf(0), {{RunnerLine::kBamei, bamei}});
        const Text axis = GetSankouJikuItems(model)[1];
        const Filtered rows = Filter(store, model, {.Jiku = 1});
        ASSERT_EQ(rows.Rows.size(), 2u) << name;
        EXPECT_TRUE(NamesAxis((*rows.Rows[0])[kBamei], axis)) << name;
        EXPECT_FALSE(NamesAxis((*rows.Rows[1])[kBamei], axis)) << name;
    }
}

// Names are unique among the horses of a card, but one may begin with another.
TEST(Sankou, TheAxisIsNotARunnerWhoseNameBeginsWithItsName) {
    const Lines names = {"キング"_t, "キングヘイロー"_t};
    const auto named = [](TextView key, int slot, TextView name) {
        return Runner(key, HorseOf(slot),
                      {{RunnerLine::kBamei, PadSpace(Pad::Right, RunnerLine::kBamei.Length, name)}});
    };
    const CardStore store;
    store.AddRace(Race(KeyOf(1)), {named(KeyOf(1), 0, names[0]), named(KeyOf(1), 1, names[1])});
    for (const int jiku : {1, 2}) {
        RaceCardModel model = Card({{RunIn(KeyOf(1))}, {RunIn(KeyOf(1))}});
        for (int slot = 0; slot < 2; ++slot) model.Runners[slot].SeLine = named(kCardKey, slot, names[slot]);
        const Text axis = GetSankouJikuItems(model)[static_cast<std::size_t>(jiku)];
        const Filtered rows = Filter(store, model, {.Jiku = jiku});
        ASSERT_EQ(rows.Rows.size(), 2u) << jiku;
        EXPECT_EQ(NamesAxis((*rows.Rows[0])[kBamei], axis), jiku == 1) << jiku;
        EXPECT_EQ(NamesAxis((*rows.Rows[1])[kBamei], axis), jiku == 2) << jiku;
    }
}

TEST(Sankou, CountBeforeThePopularityAndMarginFilters) {
    const CardStore store;
    StoreRace(store, KeyOf(1), {{0, 1, 1}, {1, 2, 9, "+012"}});
    const RaceCardModel model =
        Card({{RunIn(KeyOf(1), {{kf::kKakuteiJyuni.Full, "01"}, {kf::kNinki.Full, "01"}})}, {}});
    const Filtered result = Filter(store, model, {.Ninki = 1});
    EXPECT_THAT(Names(result), ElementsAre(HorseOf(0)));
    EXPECT_EQ(FormatSankouCount(result.Counts[1]), " 0- 1- 0-  0");
    // The run that brought the race in was won; the runner 1.2 seconds behind is counted but has no row.
    const Filtered close = Filter(store, model, {.Sa = 5});
    EXPECT_THAT(Names(close), ElementsAre(HorseOf(0)));
    EXPECT_EQ(FormatSankouCount(close.Counts[1]), " 0- 1- 0-  0");
}

TEST(Sankou, TheLongPeriodsAndWideMarginsAdmitWhatTheySay) {
    const CardStore store;
    Lines runs;
    for (int week = 1; week <= 31; ++week) {
        StoreRace(store, KeyOf(week), {{0, 5}});
        runs.push_back(week <= kFullPastRuns ? RunIn(KeyOf(week)) : MiniRunIn(KeyOf(week)));
    }
    const RaceCardModel model = Card({runs});
    for (const auto& [item, count] : {std::pair(17, 10), std::pair(18, 15), std::pair(19, 20), std::pair(20, 30)}) {
        EXPECT_EQ(Filter(store, model, {.Kako = item}).Rows.size(), static_cast<std::size_t>(count)) << item;
    }

    const CardStore margins;
    const Lines tenths{"+011", "+012", "+013", "+015", "+016", "+020", "+021"};
    Lines margin_runs;
    for (int index = 0; index < std::ssize(tenths); ++index) {
        const Text diff = tenths[static_cast<std::size_t>(index)];
        StoreRace(margins, KeyOf(index + 1), {{0, 5, 5, diff}});
        margin_runs.push_back(RunIn(KeyOf(index + 1), {{kf::kTimeDiff.Full, diff}}));
    }
    const RaceCardModel field = Card({margin_runs});
    for (const auto& [item, count] : {std::pair(11, 0), std::pair(12, 2), std::pair(13, 4), std::pair(14, 6)}) {
        EXPECT_EQ(Filter(margins, field, {.Sa = item}).Rows.size(), static_cast<std::size_t>(count)) << item;
    }
}

// The card's race is a maiden race on Tokyo's turf, turning left; each run differs from it in its own ways.
TEST(Sankou, TheCourseSurfaceClassGoingAndFinishFiltersTestEachRun) {
    struct Ran {
        Text Key;
        Text Track;
        Text Jyoken;
        Text Grade;
        Text Baba;
        int Place;
    };
    const std::vector<Ran> runs{
        {"2023110405050111", "11", "703", " ", "1", 5},  // A: Tokyo, turf left, a maiden race
        {"2023111106050211", "17", "005", " ", "3", 5},  // B: Nakayama, turf right, 500万, heavy
        {"2023111830010111", "24", "000", " ", "1", 5},  // C: a local track, dirt right, no class
        {"2023112505050311", "11", "999", "A", "2", 5},  // D: Tokyo, a grade 1
        {"2023120209050111", "51", "999", "F", "1", 1},  // E: Hanshin, a jump grade 1, won
    };
    const CardStore store;
    Lines past;
    for (const Ran& run : runs) {
        StoreRace(store, run.Key, {{0, run.Place}});
        past.push_back(RunIn(run.Key, {{kf::kTrackCode.Full, run.Track},
                                       {kf::kJyokenCode.Full, run.Jyoken},
                                       {kf::kGradeCode.Full, run.Grade},
                                       {kf::kBabaCode.Full, run.Baba},
                                       {kf::kKakuteiJyuni.Full, Format("{:02}", run.Place)}}));
    }
    const RaceCardModel model = Card({past});
    const auto shown = [&](SankouFilter filter) {
        Text races;
        for (const Lines* row : Filter(store, model, filter).Rows) {
            const auto ran = std::ranges::find(runs, (*row)[kDate].Left(16), &Ran::Key);
            races += Text(1, static_cast<char>('A' + (ran - runs.begin())));
        }
        return races;
    };
    const SankouFilter every{.Switch = SankouKyori::All, .Dou = false};
    EXPECT_EQ(shown(every), "EDCBA");
    // Each filter set alone, at each of its values, and the runs that pass it.
    const auto alone = [&]<typename T>(T SankouFilter::*member, std::initializer_list<std::pair<T, Text>> cases) {
        for (const auto& [value, races] : cases) {
            SankouFilter filter = every;
            filter.*member = value;
            EXPECT_EQ(shown(filter), races) << testing::PrintToString(value);
        }
    };
    alone(&SankouFilter::Jyou, {{5, "DA"}, {9, "E"}, {11, "EDBA"}, {12, "C"}, {13, "CB"}, {14, "DA"}});
    alone(&SankouFilter::Dou, {{true, "DBA"}});
    alone(&SankouFilter::Siba, {{false, "EC"}});
    alone(&SankouFilter::Shougai, {{false, "DCBA"}});
    alone(&SankouFilter::Class,
          {{1, "EDBA"}, {2, "CA"}, {3, "EDB"}, {4, "C"}, {5, "ED"}, {6, ""}, {8, "ED"}, {11, "B"}, {12, "A"}});
    alone(&SankouFilter::Baba, {{{true, true, false, true}, "EDCA"}, {{false, true, true, true}, "DB"}});
    alone(&SankouFilter::Chaku, {{1, "E"}, {4, "E"}, {5, "EDCBA"}});
}

// The class items from the grades down, each on a run of its own; a jump race's grade is its flat one's.
TEST(Sankou, EachClassItemAdmitsTheRunsOfItsClass) {
    const std::vector<std::pair<Text, Text>> classes{{"999", "A"}, {"999", "G"}, {"999", "C"},
                                                     {"999", "H"}, {"999", " "}, {"016", " "},
                                                     {"010", " "}, {"005", " "}, {"703", " "}};
    const CardStore store;
    Lines runs;
    for (int index = 0; index < std::ssize(classes); ++index) {
        const auto& [jyoken, grade] = classes[static_cast<std::size_t>(index)];
        StoreRace(store, KeyOf(index + 1), {{0, 5}});
        runs.push_back(RunIn(KeyOf(index + 1), {{kf::kJyokenCode.Full, jyoken}, {kf::kGradeCode.Full, grade}}));
    }
    const RaceCardModel model = Card({runs});
    // By the classes' places in the list above.
    const auto shown = [&](int item) {
        Text places;
        for (const Lines* row : Filter(store, model, {.Switch = SankouKyori::All, .Class = item}).Rows) {
            for (int index = 0; index < std::ssize(classes); ++index) {
                if ((*row)[kDate].Left(16) == KeyOf(index + 1)) places += IntToText(index);
            }
        }
        return places;
    };
    const std::pair<int, Text> cases[] = {{5, "0"}, {6, "1"},  {7, "23"}, {8, "01234"},
                                          {9, "5"}, {10, "6"}, {11, "7"}, {12, "8"}};
    for (const auto& [item, places] : cases) EXPECT_EQ(shown(item), places) << item;
}

// A jump race is run on turf, and tells the turf's going.
TEST(Sankou, TellTheGoingOfTheSurfaceRunOn) {
    const CardStore store;
    Lines runs;
    for (const auto& [weeks, track] : std::vector<std::pair<int, Text>>{{1, "11"}, {2, "24"}, {3, "51"}}) {
        store.AddRace(
            Race(KeyOf(weeks),
                 {{RaceLine::kTrackCode, track}, {RaceLine::kSibaBabaCode, "1"}, {RaceLine::kDirtBabaCode, "3"}}),
            {Runner(KeyOf(weeks), HorseOf(0), {{RunnerLine::kKakuteiJyuni, "05"}})});
        runs.push_back(RunIn(KeyOf(weeks), {{kf::kTrackCode.Full, track}}));
    }
    Lines goings;
    const Filtered all = Filter(store, Card({runs}), {.Switch = SankouKyori::All, .Dou = false});
    for (const Lines* row : all.Rows) goings.push_back((*row)[kKyori].Right(2));
    EXPECT_THAT(goings, ElementsAre("良"_t, "重"_t, "良"_t));
}

TEST(Sankou, ListTheDistancesOfEveryRunAndTestTheChosenOne) {
    const CardStore store;
    StoreRace(store, KeyOf(1), {{0, 5}});
    StoreRace(store, KeyOf(2), {{0, 5}});
    const RaceCardModel model =
        Card({{RunIn(KeyOf(1), {{kf::kKyori.Full, "2000"}}),
               RunIn(KeyOf(2), {{kf::kIjyouCode.Full, "1"}, {kf::kKyori.Full, "1200"}}), RunIn(KeyOf(2))}});
    const Filtered listed = Filter(store, model, {}, true);
    EXPECT_THAT(listed.Distances, ElementsAre("指定距離"_t, "1200m"_t, "1600m"_t, "2000m"_t));
    EXPECT_EQ(listed.Rows.size(), 1U) << "the same distance, and the scratched run never";
    EXPECT_EQ(Filter(store, model, {.KyoriItem = 3, .Kyori = 2000}).Rows.size(), 1U);
    EXPECT_EQ(Filter(store, model, {.KyoriItem = -1}).Rows.size(), 1U) << "no choice leaves it to the switches";
    EXPECT_EQ(Filter(store, model, {.Switch = SankouKyori::All}).Rows.size(), 2U);
}

TEST(Sankou, AScratchedRunnerHasNoRacesOfItsOwnButIsCountedInOthers) {
    const CardStore store;
    StoreRace(store, KeyOf(1), {{0, 3}, {1, 1}});
    StoreRace(store, KeyOf(2), {{1, 2}});
    RaceCardModel model = Card({{RunIn(KeyOf(1))}, {RunIn(KeyOf(1)), RunIn(KeyOf(2))}});
    model.Runner(1).Torikeshi = true;
    const Filtered result = Filter(store, model);
    EXPECT_THAT(Names(result), ElementsAre(HorseOf(1), HorseOf(0)));
    EXPECT_EQ(FormatSankouCount(result.Counts[1]), " 1- 0- 0-  0");
}

TEST(Sankou, ShowACommentWrittenWhileTheRowsAreKept) {
    CardStore store;
    store.State.Roots.UserFolder = store.Folder / "Me";
    StoreRace(store, KeyOf(1), {{0, 2}, {1, 1}});
    const RaceCardModel model = Card({{RunIn(KeyOf(1))}, {}});
    SankouMemo memo;
    const auto comments = [&] {
        Lines texts;
        for (const Lines* row : SetSankou(store.Store, model, {}, false, DefaultKinkyoriTable(), memo).Rows) {
            texts.push_back((*row)[kComment]);
        }
        return texts;
    };
    EXPECT_THAT(comments(), ElementsAre(""_t, ""_t));
    SaveNote(store.Store.Paths(), NoteKind::Comment, NoteKey(KeyOf(1), HorseOf(0)), "出遅れ"_t);
    EXPECT_THAT(comments(), ElementsAre(""_t, "出遅れ"_t));
    SaveNote(store.Store.Paths(), NoteKind::Comment, NoteKey(KeyOf(1), HorseOf(1)), "好位"_t);
    EXPECT_THAT(comments(), ElementsAre("好位"_t, "出遅れ"_t));
}

TEST(SankouTemplates, KeepEveryFilterButTheAxis) {
    const SankouFilter filter{.Jiku = 3,
                              .Switch = SankouKyori::Near,
                              .KyoriItem = -1,
                              .Dou = false,
                              .Siba = false,
                              .Baba = {true, false, false, true},
                              .Jyou = 13,
                              .Class = 2,
                              .Kako = 9,
                              .Chaku = 3,
                              .Ninki = 7,
                              .Sa = 14};
    const std::string bytes = MakeSankouTemplate(filter);
    ASSERT_EQ(bytes.size(), 16U);
    // One byte a control, in the order of the tab; an unselected box is -1.
    EXPECT_EQ(bytes, std::string({2, 13, 0, 0, 1, 1, 1, 0, 0, 1, '\xff', 3, 7, 9, 2, 14}));
    const std::optional<SankouFilter> read = ReadSankouTemplate(bytes + "more", {});
    ASSERT_TRUE(read);
    EXPECT_EQ(MakeSankouTemplate(*read), bytes);
    EXPECT_EQ(read->Jiku, 0);
    EXPECT_EQ(read->KyoriItem, -1);
    EXPECT_FALSE(ReadSankouTemplate(bytes.substr(0, 10), {}));
    // A first byte that names no switch leaves them as they are.
    std::string odd = bytes;
    odd[0] = 7;
    EXPECT_EQ(ReadSankouTemplate(odd, {.Switch = SankouKyori::All})->Switch, SankouKyori::All);
}

// A template copied from Windows may spell its extension in capitals: it is listed, opened and saved over.
TEST(SankouTemplates, OneSpeltInCapitalsIsTheTemplateOfItsName) {
    const CardStore store;
    const Folders& roots = store.State.Roots;
    SaveFile(SankouTemplateFolder(roots) / "右回り.DAT", MakeSankouTemplate({}));
    if (!NamesKeepCase(SankouTemplateFolder(roots))) GTEST_SKIP() << "names here ignore case";
    EXPECT_THAT(ListSankouTemplates(roots), ElementsAre("右回り"_t));
    EXPECT_EQ(SankouTemplateFile(roots, " 右回り"_t), SankouTemplateFolder(roots) / "右回り.DAT");
    EXPECT_EQ(SankouTemplateFile(roots, "左回り"_t), SankouTemplateFolder(roots) / "左回り.dat");
}

}  // namespace
}  // namespace sorvan
