#include "sorvan/racecard/data/race_loader.h"

#include <gtest/gtest.h>

#include <random>

#include "sorvan/racecard/data/card_facts.h"
#include "sorvan/racecard/data/layout_values.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace card_lines;

constexpr TextView kKey = "2022050805020611";
constexpr TextView kPastKey = "2022041006030611";

class RaceLoader : public testing::Test, protected CardStore {
protected:
    static Text Uma(int number) { return Format("20181000{:02}", number); }

    // Five runners, of which the fifth is scratched; the first has run four weeks ago under today's jockey.
    void AddCard(TextView data_kubun, Fields first_runner = {}) {
        Lines runners;
        for (int number = 1; number <= 5; ++number) {
            AddHorse(Horse(Uma(number)));
            runners.push_back(Runner(kKey, Uma(number),
                                     {{{28, 3}, Format("{0}{0:02}", number)},
                                      {RunnerLine::kKisyuCode, "01001"},
                                      {RunnerLine::kIjyouCode, IntToText(number / 5)}}));
        }
        runners[0] = With(runners[0], first_runner);
        AddRace(Race(kPastKey), {Runner(kPastKey, Uma(1), {{RunnerLine::kKisyuCode, "01001"}})});
        AddRace(Race(kKey, {{RaceLine::kDataKubun, data_kubun}}), runners);
    }

    static Text Flash(TextView kind, TextView body, TextView time = "05080900") {
        return kind + "120220508" + kKey + time + body;
    }
    void SaveFlash(const Lines& lines) { SaveLines(*Store.Paths().Sokuhou(kKey, lines[0].Left(2)), lines); }

    static Text WinOdds(TextView first_entry) {
        Text line = Flash("O1", "05057773" + first_entry);
        line.Overwrite(268, "010011102501");
        return line;
    }

    void SaveRaceDayChanges() {
        const auto jockey = [](TextView umaban, TextView code, TextView time, TextView futan = "550") {
            return Flash("JC",
                         umaban + Text(36, ' ') + futan + code + "新　騎手"_t + Text(26, ' ') + "355001001" +
                             "旧　騎手"_t + Text(26, ' ') + "0",
                         time);
        };
        const auto weight = [](TextView value) { return Flash("WH", "01" + Text(36, ' ') + value); };
        SaveFlash(
            {Flash("AV", "02"), Flash("AV", "00"), Flash("AV", "99"), With(Flash("AV", "03"), {{{26, 2}, "12"}})});
        SaveFlash({jockey("01", "01003", "05081000", "530"), jockey("01", "01002", "05080900"),
                   jockey("06", "01004", "05080900"), jockey("03", "01001", "05080900"),
                   jockey("04", "01005", "05080900", "000")});
        SaveFlash({weight("480+012"), weight("500-002")});
        SaveFlash({Flash("TC", "15451540"), Flash("TC", "15501545")});
        SaveFlash({Flash("CC", "1400231600111")});
        SaveFlash({WinOdds("01003402")});
    }

    RaceLoad Load() { return LoadRace(Store, State, kKey, RaceSource::RaceDay); }
    Path File() const { return *Store.Paths().Denma(kKey); }
};

TEST_F(RaceLoader, AppliesWhatTheRaceDayChanged) {
    AddCard("2");
    SaveRaceDayChanges();
    const Text record = With(ZeroLine("RC1202001011"
                                      "2020010105010101",
                                      499),
                             {{{94, 13}, "1316001111305"}});
    SaveLines(*Store.Paths().CourseRecords("05", CourseRecordFile::OtherAges), {record});
    const RaceCardModel model = Load().Model.value();

    EXPECT_EQ(model.RaLine.Field(698, 12), "140016002311"_t);
    EXPECT_EQ(model.RaLine.Field(874, 8), "15501545"_t);
    EXPECT_EQ(model.CourseRecordLine, record) << "of the course as it was announced";
    EXPECT_EQ(model.G1RecordLine, record);
    EXPECT_EQ(WakubanList(model), "12345"_t);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(model.Runner(slot).Torikeshi, slot == 1 || slot == 4) << slot;

    const CardRunner& first = model.Runner(0);
    EXPECT_EQ(first.SeLine.Field(297, 28), "0100301001新　騎手旧　騎手30"_t);
    EXPECT_EQ(first.SeLine.Field(289, 6), "530550"_t) << "the apprentice's allowance";
    EXPECT_TRUE(first.Norikae);
    // A change to the jockey who rides already changes nothing; one that names no weight keeps the weight.
    const Text third = Runner(kKey, Uma(3), {{{28, 3}, "303"}, {RunnerLine::kKisyuCode, "01001"}});
    EXPECT_EQ(model.Runner(2).SeLine.Field(289, 36), third.View().Field(289, 36));
    EXPECT_EQ(model.Runner(3).SeLine.Field(289, 6), third.View().Field(289, 6));
    EXPECT_EQ(model.Runner(3).SeLine.Field(297, 5), "01005");
    EXPECT_EQ(Format("{} {}", first.Bataijyu, first.BataijyuZougen), "480 +012"_t);
    EXPECT_EQ(Format("{} {} {}", first.TanshoOdds, first.UmaNinki, first.FukushoOdds), "0034 2   1.1～102.5"_t);
    EXPECT_EQ(first.RaceKankaku, " 中３週 "_t);
    EXPECT_EQ(model.Runner(2).RaceKankaku, " 初出走 "_t);
}

TEST_F(RaceLoader, AFinishedRaceGoesByItsOwnLinesAndTheFinalOdds) {
    AddCard("7", {{{325, 7}, "466-004"}, {{360, 6}, "002101"}});
    SaveRaceDayChanges();
    SaveLines(*Store.Paths().Odds(kKey, "O1"), {WinOdds("0100220102015003")});
    const RaceCardModel model = Load().Model.value();

    EXPECT_EQ(RaceLine(model.RaLine).Kyori(), 1600);
    EXPECT_FALSE(model.Runner(0).Norikae || model.Runner(1).Torikeshi);
    EXPECT_EQ(Format("{} {}", model.Runner(0).Bataijyu, model.Runner(0).BataijyuZougen), "466 -004"_t);
    EXPECT_EQ(model.Runner(0).TanshoOdds + model.Runner(1).TanshoOdds, "00210150"_t);
}

// Before the scratch itself is announced, the odds record may already hold dashes or stars for the runner.
TEST_F(RaceLoader, ARunnerWhoseOddsAreStarsHasNoPlaceOdds) {
    AddCard("2");
    Text odds = WinOdds("01******");
    odds.Overwrite(268, "01**********");
    SaveFlash({odds});
    const RaceCardModel model = Load().Model.value();
    const CardRunner& first = model.Runner(0);
    EXPECT_EQ(first.TanshoOdds, "****");
    EXPECT_EQ(first.FukushoOdds, "");

    // Nor has a runner without votes yet, whose odds are zeros.
    odds = WinOdds("01000000");
    odds.Overwrite(268, "010000000000");
    SaveFlash({odds});
    EXPECT_EQ(Load().Model.value().Runner(0).FukushoOdds, "");
}

// Nominations have no horse numbers yet, so the win odds of a slot belong to no runner.
TEST_F(RaceLoader, TakesNoWinOddsBeforeTheNumbersAreDrawn) {
    AddCard("1");
    SaveFlash({WinOdds("01003402")});
    const RaceCardModel model = Load().Model.value();
    const CardRunner& first = model.Runner(0);
    EXPECT_EQ(first.TanshoOdds, "");
    EXPECT_EQ(first.UmaNinki, 0);
}

TEST_F(RaceLoader, MarksCommentedRunsAndDropsTheDaysRegistrationCards) {
    AddCard("2");
    State.Roots.UserFolder = Folder / "User" / "me";
    const Text key = kPastKey + "_" + Uma(1) + "*";
    AddIndexed(*Store.Paths().Comments(kPastKey), key, {key + "出遅れ"_t});
    SaveFile(*Store.Paths().TokubetuDenma(kKey), "old");

    EXPECT_TRUE(Load().Model.value().Runner(0).Kako[0].KakoComment);
    EXPECT_FALSE(FileExists(*Store.Paths().TokubetuDenma(kKey)));
    State.Settings.DenmaComment = false;
    EXPECT_FALSE(Load().Model.value().Runner(0).Kako[0].KakoComment);
}

TEST_F(RaceLoader, MissingAndCancelledRacesFailSilently) {
    EXPECT_FALSE(Load().Model);
    AddCard("9");
    const RaceLoad load = Load();
    EXPECT_FALSE(load.Model);
    EXPECT_EQ(load.Message, ""_t);
}

TEST_F(RaceLoader, LinesThatDontBelongTogetherAreReported) {
    AddCard("2", {{RunnerLine::kUmaban, "02"}});
    EXPECT_EQ(Load().Message, "出馬表データが破損しています。\n\n"_t + ToText(File()));
    EXPECT_FALSE(SetDenma(Store, {}, {}).Model);
}

// A day that lost a runner's line, or a horse list short of one, is no card of five.
TEST_F(RaceLoader, FewerLinesThanTheRaceCountsAreReported) {
    AddCard("2");
    ASSERT_TRUE(Load().Model);
    const Lines race_data = Store.GetRaceData(kKey);
    ASSERT_EQ(race_data.size(), 6U);
    const Lines short_day(race_data.begin(), race_data.end() - 1);
    struct Case {
        const Lines& RaceData;
        std::size_t Horses;
    };
    for (const Case& c : {Case{short_day, 5}, Case{race_data, 4}}) {
        ASSERT_TRUE(Load().Model) << "built anew";
        const RaceLoad load = SetDenma(Store, c.RaceData, Lines(c.Horses));
        EXPECT_FALSE(load.Model);
        EXPECT_TRUE(load.Damaged);
        EXPECT_FALSE(FileExists(File()));
    }
}

TEST_F(RaceLoader, AMutatedFileLoadsOrIsReportedAndRebuilt) {
    AddCard("2");
    ASSERT_TRUE(Load().Model);
    const std::string sound = ReadFile(File()).value();
    CardLayout layout;
    layout.HasYosouItem = true;
    std::mt19937 random(11);
    int reported = 0;
    for (int round = 0; round < 400; ++round) {
        std::string bytes = sound;
        const std::size_t reach = round % 2 == 0 ? 800 : 32;
        for (int change = 0; change < 4; ++change) bytes[random() % reach] = static_cast<char>(random());
        if (round % 8 == 0) bytes.resize(random() % bytes.size());
        SaveFile(File(), bytes, SaveMode::Deferred);

        RaceLoad load = Load();
        if (!load.Model) {
            ++reported;
            ASSERT_TRUE(load.Message.Contains("破損"_t)) << round;
            load = Load();
            ASSERT_EQ(ReadFile(File()), sound) << round;
        }
        ApplyLayoutToRace(Store, State.Groupe, {}, layout, load.Model.value());
    }
    EXPECT_GT(reported, 50);
}

}  // namespace
}  // namespace sorvan
