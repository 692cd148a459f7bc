#include "sorvan/store/check_list.h"

#include <gmock/gmock.h>

#include "common/text/text_helpers.h"
#include "platform/clock.h"
#include "sorvan/store/check_line_builder.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace card_lines;

constexpr TextView kRace = "2009053105030410";
constexpr TextView kHorse = "2005100123";

Text Zenkaku(int width, Text text) {
    while (text.Length() < width) text += "　"_t;
    return text;
}

class CheckLineTest : public testing::Test, public CardStore {
protected:
    Text horse_ = Horse(kHorse, {{HorseLine::kBamei, Zenkaku(36, "アオ")},
                                 {HorseLine::kSexCode, "2"},
                                 {{213, 36}, Zenkaku(36, "チチ")},
                                 {{257, 36}, Zenkaku(36, "ハハ")},
                                 {{821, 14}, "401234山田太郎"},
                                 {HorseLine::kSyoutai, Zenkaku(20, "フランス")},
                                 {HorseLine::kBreederName, Zenkaku(70, "北牧場")},
                                 {HorseLine::kBanusiName, Zenkaku(64, "　南　一")},
                                 {{1021, 9}, "001234560"},
                                 {{1057, 9}, "000095000"},
                                 {{1075, 18}, "002001000000000004"}});
    Text race_ = Race(kRace, {{RaceLine::kRyakusyo3, "　　　"}, {RaceLine::kHondai, Zenkaku(60, "特別")}});
    Text runner_ = Runner(kRace, kHorse,
                          {{RunnerLine::kSexCode, "1"},
                           {{85, 14}, "201234山田太郎"},
                           {RunnerLine::kFutan, "570"},
                           {RunnerLine::kKisyuRyakusyo, "鈴木次郎"},
                           {{332, 5}, "70203"},
                           {RunnerLine::kNinki, "11"}});
    FixedClock clock_{"20090601"};
};

TEST_F(CheckLineTest, HoldsTheHorseItsLatestRunAndItsComingRaces) {
    AddHorse(horse_);
    AddRace(race_, {runner_});
    AddRace(Race("2009010406010101"), {Runner("2009010406010101", kHorse)});
    const auto registration = [](TextView key, TextView uma_key) {
        return With("TK120090601" + key, {{TokubetuLine::kRyakusyo3, "安田記"}, {{653, 16}, "001001" + uma_key}});
    };
    SaveLines(Store.Paths().Tokubetu(),
              {registration("2009060705030611", kHorse), registration("2009060105030511", kHorse),
               registration("2009060709030611", "2005100999"), registration("2009061405030811", kHorse)});

    const Text line = MakeCheckHorseLine(Store, {.Groupe = 3, .UmaKey = kHorse, .Bamei = "アオ"});
    EXPECT_EQ(line,
              "032005100123アオ              20仏山田太郎チチ　　　　　　　ハハ　　　　　　　南  一            "
              "北牧場            002001000000000004 12345   950199901011"
              "2009053105030410特別  1116001170203鈴木次郎5703"
              "2009061405030811安田記2009060705030611安田記");
    const CheckLine view(line);
    EXPECT_EQ(view.Syutoku(), "   950");
    EXPECT_EQ(view.KakuteiJyuni(), 3);
    EXPECT_EQ(view.Status(), RunStatus::Final);
    EXPECT_EQ(view.RegistrationCount(), 2);
    EXPECT_EQ(view.Registration(1).Key().Date(), "20090607");
}

TEST_F(CheckLineTest, MakesDoWithWhatIsStored) {
    EXPECT_EQ(MakeCheckHorseLine(Store, {.UmaKey = kHorse}), "01" + kHorse + Text(132, ' ') + Text(56, '0'));
    AddRace(race_, {runner_});
    EXPECT_EQ(MakeCheckHorseLine(Store, {.UmaKey = kHorse, .RaceKey = kRace}).Field(CheckLine::kHorseBlock),
              "10栗山田太郎"_t + Text(89, ' ') + "*     *     *000000000");

    PutField(race_, RaceLine::kHondai, Zenkaku(60, ""));
    EXPECT_EQ(MakeUmaLine(RaceLine(race_), RunnerLine("")), kRace + "未勝利111600"_t + Text(19, ' '));
    // A prize class is named as it was on the race's day.
    const Text since_2019 = "2020053105030410";
    const Text prize_class =
        Race(since_2019,
             {{RaceLine::kRyakusyo3, "　　　"}, {RaceLine::kHondai, Zenkaku(60, "")}, {RaceLine::kJyokenCode, "005"}});
    EXPECT_EQ(MakeUmaLine(RaceLine(prize_class), RunnerLine("")), since_2019 + "1勝ｸﾗｽ111600"_t + Text(19, ' '));
    PutField(runner_, RunnerLine::kDataKubun, "5");
    EXPECT_EQ(MakeUmaLine(RaceLine(""), RunnerLine(runner_)), kRace + Text(12, ' ') + "1170203鈴木次郎5702"_t);
}

TEST_F(CheckLineTest, FavouritesTellHowFarTheLatestRaceHasGot) {
    EXPECT_EQ(MakeCheckLine(Store, kHorse), "");
    AddHorse(horse_);
    const Text head = kHorse + Zenkaku(18, "アオ");
    const Text body = "201234山田太郎"_t + Zenkaku(36, "チチ") + Zenkaku(34, "ハハ") + "*400200700095000123456";
    EXPECT_EQ(MakeCheckLine(Store, kHorse), head + "19990101" + body + "0");

    AddRace(race_, {runner_});
    EXPECT_EQ(MakeCheckLine(Store, kHorse), head + "20090531" + body + "2" + kRace + "01　　　16001111102037"_t);
    const TextView next = "2009060705030611";
    AddRace(Race(next, {{RaceLine::kDataKubun, "2"}}), {With(runner_, {{RunnerLine::kRaceKey, next}})});
    EXPECT_EQ(MakeCheckLine(Store, kHorse).From(143), "1" + next + "010000001600111鈴木次郎570"_t);

    SaveLines(*Store.Paths().Horse(kHorse), {kHorse + "*", With(horse_, {{HorseLine::kDelKubun, "1"}})});
    EXPECT_EQ(MakeCheckLine(Store, kHorse).From(143), "3");
}

// On 30 December the race cards of a meeting on 1 January are out.
TEST_F(CheckLineTest, AFavouritesLatestRaceMayBeOfTheComingYear) {
    clock_.Set("20221230");
    AddHorse(horse_);
    AddRace(Race("2022122506050811"), {Runner("2022122506050811", kHorse)});
    const TextView next = "2023010106050911";
    AddRace(Race(next, {{RaceLine::kDataKubun, "2"}}), {With(runner_, {{RunnerLine::kRaceKey, next}})});
    EXPECT_EQ(MakeCheckLine(Store, kHorse).Field(143, 17), "1" + next);
}

TEST_F(CheckLineTest, AFoalIsCalledAfterItsDam) {
    const Text foal = With("SK1200906012009100001200904012", {{{213, 34}, PadSpace(Pad::Right, 34, "ハルカゼ"_t)}});
    const Text line = MakeCheckLine(Store, foal);
    EXPECT_EQ(line.Left(37), "2009100001ハルカゼの09      200906012");
    EXPECT_EQ(line.From(143), "5");
}

TEST(CheckListTest, HorsesAreAddedMovedAndRemoved) {
    Lines list;
    for (const Text& line : Lines{"012005100001A", "032005100002B", "102005100003C"}) {
        EXPECT_EQ(AddCheckLine(list, CheckLine(line)), AddResult::Added);
    }
    EXPECT_EQ(AddCheckLine(list, CheckLine("052005100002B")), AddResult::AlreadyWatched);
    EXPECT_TRUE(SetCheckGroupe(list, kRemoveFromList, "2005100001"));
    EXPECT_TRUE(SetCheckGroupe(list, 7, "2005100003"));
    EXPECT_FALSE(SetCheckGroupe(list, 7, "2005100001"));
    EXPECT_EQ(list, (Lines{"2005100002_03*2005100003_07*", "032005100002B", "072005100003C"}));
}

TEST(CheckListTest, AFullOrDamagedListIsLeftAlone) {
    Lines list;
    for (int horse = 0; horse <= kMaxCheckHorses; ++horse) {
        EXPECT_EQ(AddCheckLine(list, CheckLine(Format("012005100{:03}", horse))),
                  horse < kMaxCheckHorses ? AddResult::Added : AddResult::ListFull);
    }
    // Fullness is told first, also of a horse that is watched already.
    EXPECT_EQ(AddCheckLine(list, CheckLine("012005100000")), AddResult::ListFull);
    const Lines damaged{"2005100001_01*2005100002_03*", "032005100002B"};
    list = damaged;
    EXPECT_EQ(AddCheckLine(list, CheckLine("012005100003C")), AddResult::ListBroken);
    EXPECT_FALSE(SetCheckGroupe(list, kRemoveFromList, "2005100001"));
    EXPECT_FALSE(SetCheckGroupe(list, 5, "2005100002"));
    EXPECT_EQ(list, damaged);

    const Lines sound{"2005100002_03*", "032005100002B"};
    list = sound;
    for (const int beyond : {0, -2, kCheckGroupes + 1, 200}) EXPECT_FALSE(SetCheckGroupe(list, beyond, "2005100002"));
    EXPECT_EQ(list, sound);
    EXPECT_TRUE(SetCheckGroupe(list, kCheckGroupes, "2005100002"));
    EXPECT_EQ(list, (Lines{"2005100002_10*", "102005100002B"}));
}

}  // namespace
}  // namespace sorvan
