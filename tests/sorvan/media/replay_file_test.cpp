// The replay file of a stored race, and what the replay program makes of it.

#include "sorvan/media/replay_file.h"

#include <gmock/gmock.h>

#include "common/silks/silks_code.h"
#include "common/text/text_helpers.h"
#include "platform/files.h"
#include "ravelo/model/race.h"
#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using card_lines::Fields;

constexpr TextView kRaceKey = "2024060905030811";

Text Race(int runners, Fields fields = {}) {
    Text race = card_lines::Race(kRaceKey, {{RaceLine::kTorokuTousu, PadZero(Pad::Left, 2, runners)},
                                            {RaceLine::kHondai, PadSpace(Pad::Right, 60, "安田記念"_t)},
                                            {RaceLine::kGradeCode, "A"},
                                            {RaceLine::kTenkoCode, "1"}});
    return card_lines::With(race, fields);
}

// Horse `number` came home in that place, a length behind the one before it.
Text Runner(int number, Fields fields = {}) {
    const Text uma_key = "20200" + PadZero(Pad::Left, 5, number);
    Text line = card_lines::Runner(kRaceKey, uma_key,
                                   {{RunnerLine::kWakuban, IntToText((number + 1) / 2)},
                                    {RunnerLine::kUmaban, PadZero(Pad::Left, 2, number)},
                                    {RunnerLine::kBamei, PadSpace(Pad::Right, 36, "テストホース"_t)},
                                    {RunnerLine::kFukushoku, PadSpace(Pad::Right, 60, "青，白一本輪，袖赤"_t)},
                                    {RunnerLine::kNyusenJyuni, PadZero(Pad::Left, 2, number)},
                                    {RunnerLine::kKakuteiJyuni, PadZero(Pad::Left, 2, number)},
                                    {RunnerLine::kTime, IntToText(1330 + number)},
                                    {RunnerLine::kChakusaCode, number == 1 ? Text("   ") : Text("1  ")},
                                    {RunnerLine::kCornerJyuni[3], PadZero(Pad::Left, 2, number)},
                                    {RunnerLine::kHaronTimeL3, "340"}});
    return card_lines::With(line, fields);
}

Lines RaceData(int runners) {
    Lines data{Race(runners)};
    for (int number = 1; number <= runners; ++number) data.push_back(Runner(number));
    return data;
}

TEST(ReplayFile, WritesTheRaceForTheReplayProgram) {
    Lines data = RaceData(6);
    data[3].Overwrite(RunnerLine::kFukushoku.Position, Text(60, ' '));
    const ReplayFile replay = MakeReplayFile(data);
    ASSERT_TRUE(replay.Refusal.IsEmpty()) << replay.Refusal;
    ASSERT_EQ(replay.File.size(), 8u);
    EXPECT_EQ(replay.File[0], "Quillet　　　　　　Ver1.08"_t);
    const Text& race = replay.File[1];
    EXPECT_EQ(race.Length(), 144);
    EXPECT_EQ(race.Left(16), kRaceKey);
    EXPECT_EQ(race.Field(64, 2), "06");
    EXPECT_EQ(race.At(143), '2');  // a grade 1 that is no classic
    EXPECT_EQ(race.At(144), '0');
    for (std::size_t i = 2; i < replay.File.size(); ++i) {
        const Text& runner = replay.File[i];
        EXPECT_EQ(runner.Length(), 84) << runner;
        EXPECT_EQ(runner.Field(72, 1), ",");
        EXPECT_EQ(runner.Field(65, 2), "04");  // born in 2020
        EXPECT_EQ(runner.Field(37, 8), data[i - 1].Field(RunnerLine::kCornerJyuni[0].Position, 8));
        EXPECT_EQ(runner.Field(45, 3), data[i - 1].Field(RunnerLine::kHaronTimeL3));
    }
    EXPECT_EQ(replay.File[2].Field(73, 12), ParseFukushoku("青，白一本輪，袖赤"_t).Left(12));
    // Without a description the runner wears its frame's colours, and still twelve digits.
    EXPECT_EQ(replay.File[4].Field(73, 12).Length(), 12);
    EXPECT_NE(replay.File[4].Field(73, 12), replay.File[2].Field(73, 12));

    ravelo::Random random(3);
    const std::string content = JoinLines(replay.File);
    const ravelo::Race replayed = ravelo::SetUpRace(content, {}, random);
    EXPECT_FALSE(replayed.Faulty);
    EXPECT_FALSE(replayed.Simulation);
    EXPECT_EQ(replayed.ResultOrder[0], 0);
}

TEST(ReplayFile, GivesTheGoingOfTheSurfaceRunOn) {
    // The turf's going is good throughout; the dirt's is given or not.
    struct Case {
        TextView Track;
        char DirtGoing;
        char Going;
    } const cases[] = {
        {"17", '0', '1'},  // turf
        {"24", '3', '3'},  // dirt
        {"17", '3', '1'},  // turf, on a day the dirt's going is given too
    };
    for (const Case& c : cases) {
        Lines data = RaceData(6);
        data[0].Overwrite(RaceLine::kTrackCode.Position, c.Track);
        data[0].Overwrite(RaceLine::kSibaBabaCode.Position, "1");
        data[0].Overwrite(RaceLine::kDirtBabaCode.Position, Text(1, c.DirtGoing));
        const ReplayFile replay = MakeReplayFile(data);
        ASSERT_TRUE(replay.Refusal.IsEmpty()) << replay.Refusal;
        EXPECT_EQ(replay.File[1].At(66), c.Going) << c.Track;
    }
}

void Jump(Lines& data, TextView track) {
    data[0].Overwrite(RaceLine::kTrackCode.Position, track);
    for (std::size_t i = 1; i < data.size(); ++i) data[i].Overwrite(RunnerLine::kHaronTimeL3.Position, "136");
}

TEST(ReplayFile, RefusesWhatCantBeAnimated) {
    struct Case {
        const char* Why;
        std::function<void(Lines&)> Change;
        TextView Message;
    } const cases[] = {
        {"no race", [](Lines& d) { d.resize(1); }, "レースデータが見つかりません。"_t},
        {"a straight course, without corners",
         [](Lines& d) {
             d[0].Overwrite(RaceLine::kTrackCode.Position, "10");
             for (std::size_t i = 1; i < d.size(); ++i) d[i].Overwrite(RunnerLine::kCornerJyuni[3].Position, "00");
         },
         "このコースのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
        {"a straight course on dirt", [](Lines& d) { d[0].Overwrite(RaceLine::kTrackCode.Position, "29"); },
         "このコースのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
        {"a local course", [](Lines& d) { d[0].Overwrite(RaceLine::kJyouCode.Position, "44"); },
         "このコースのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
        {"no result", [](Lines& d) { d[0].Overwrite(3, "4"); },
         "成績データがありません。\n全着順が確定している場合は、データをダウンロードしてください。"_t},
        {"no corners",
         [](Lines& d) {
             for (std::size_t i = 1; i < d.size(); ++i) d[i].Overwrite(RunnerLine::kCornerJyuni[3].Position, "00");
         },
         "コーナー通過順位データが不足しています。\n速報データの場合は、しばらくお待ちいただいてから、再度データをダウンロードして下さい。"_t},
        {"two finishers",
         [](Lines& d) {
             for (std::size_t i = 3; i < d.size(); ++i) {
                 d[i].Overwrite(RunnerLine::kNyusenJyuni.Position, "0000");
                 d[i].Overwrite(RunnerLine::kIjyouCode.Position, "1");
             }
         },
         "出走頭数が19頭以上、または入線頭数が３頭未満のレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
        {"a runner missing", [](Lines& d) { d[4].Clear(); },
         "レースデータが不足しています。\nこのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
        {"no last 600 metres", [](Lines& d) { d[2].Overwrite(RunnerLine::kHaronTimeL3.Position, "000"); },
         "上がり３Ｆタイムのデータが不足しています。\nこのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
        {"last 600 metres not taken", [](Lines& d) { d[2].Overwrite(RunnerLine::kHaronTimeL3.Position, "999"); },
         "上がり３Ｆタイムのデータが不足しています。\nこのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
        // Over jumps each runner's field holds its mean time of a furlong.
        {"a jump race on the turf", [](Lines& d) { Jump(d, "54"); },
         "上がり３Ｆタイムのデータが不足しています。\nこのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
        {"a jump race over the dirt", [](Lines& d) { Jump(d, "52"); },
         "上がり３Ｆタイムのデータが不足しています。\nこのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t},
    };
    for (const Case& c : cases) {
        Lines data = RaceData(6);
        c.Change(data);
        const ReplayFile replay = MakeReplayFile(data);
        EXPECT_EQ(replay.Refusal, c.Message) << c.Why;
        EXPECT_TRUE(replay.File.empty()) << c.Why;
    }
    EXPECT_FALSE(MakeReplayFile(RaceData(3)).File.empty());
    EXPECT_EQ(MakeReplayFile(RaceData(19)).Refusal,
              "出走頭数が19頭以上、または入線頭数が３頭未満のレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t);

    // A runner that stopped needs no time over the last 600 metres.
    Lines stopped = RaceData(6);
    stopped[2].Overwrite(RunnerLine::kHaronTimeL3.Position, "000");
    stopped[2].Overwrite(RunnerLine::kIjyouCode.Position, "4");
    EXPECT_TRUE(MakeReplayFile(stopped).Refusal.IsEmpty());
    stopped[2].Overwrite(RunnerLine::kHaronTimeL3.Position, "999");
    EXPECT_TRUE(MakeReplayFile(stopped).Refusal.IsEmpty());
}

// The replay program refuses a runner that took part without digits in its last 600 metres or time: the runners a
// result can hold must still reach it as a replay, not as a demo race.
TEST(ReplayFile, EveryResultPlaysAsAReplay) {
    struct Case {
        const char* Why;
        std::function<void(Lines&)> Change;
    } const cases[] = {
        {"disqualified", [](Lines& d) { d[2].Overwrite(RunnerLine::kIjyouCode.Position, "5"); }},
        {"demoted", [](Lines& d) { d[3].Overwrite(RunnerLine::kIjyouCode.Position, "7"); }},
        {"dead heat",
         [](Lines& d) {
             d[3] = card_lines::With(d[3], {{RunnerLine::kNyusenJyuni, "01"},
                                            {RunnerLine::kKakuteiJyuni, "01"},
                                            {RunnerLine::kTime, "1331"},
                                            {RunnerLine::kChakusaCode, "D  "}});
         }},
        {"stopped, without times",
         [](Lines& d) {
             d[4] = card_lines::With(d[4], {{RunnerLine::kIjyouCode, "4"},
                                            {RunnerLine::kTime, "0000"},
                                            {RunnerLine::kHaronTimeL3, "000"},
                                            {RunnerLine::kNyusenJyuni, "00"},
                                            {RunnerLine::kKakuteiJyuni, "00"}});
         }},
    };
    for (const Case& c : cases) {
        Lines data = RaceData(6);
        c.Change(data);
        const ReplayFile replay = MakeReplayFile(data);
        ASSERT_TRUE(replay.Refusal.IsEmpty()) << c.Why << ": " << replay.Refusal;
        ravelo::Random random(3);
        const ravelo::Race replayed = ravelo::SetUpRace(JoinLines(replay.File), {}, random);
        EXPECT_FALSE(replayed.Faulty) << c.Why;
        EXPECT_FALSE(replayed.Demo) << c.Why;
    }
}

TEST(ReplayFile, RebuildsCornersFromThePassingOrder) {
    Text race = Race(8);
    race.Overwrite(982 + 72 * 3, "4" + Text(1, '1') + PadSpace(Pad::Right, 70, "(*3,5)-(2,7)=1"));
    race.Overwrite(982, "3" + Text(1, '1') + PadSpace(Pad::Right, 70, "1-2-3-4-5-6-7-8"));
    race.Overwrite(982 + 72, "9" + Text(1, '1') + PadSpace(Pad::Right, 70, "8-7"));
    // Past a gap of two blanks no place can be told.
    race.Overwrite(982 + 72 * 2, "2" + Text(1, '1') + PadSpace(Pad::Right, 70, "1-2  3"));
    const Lines corners = RebuildCorners(race, 8);
    const char* const expected[] = {"00010105", "00020203", "00000301", "00000400",
                                    "00000502", "00000600", "00000703", "00000800"};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(corners[i], TextView::FromBytes(expected[i])) << "horse " << i + 1;

    Lines data{race};
    for (int number = 1; number <= 8; ++number) {
        data.push_back(card_lines::With(Runner(number), {{RunnerLine::kCornerJyuni[3], "00"}}));
    }
    const ReplayFile replay = MakeReplayFile(data);
    ASSERT_TRUE(replay.Refusal.IsEmpty()) << replay.Refusal;
    EXPECT_EQ(replay.File[4].Field(37, 8), "00000301");
}

}  // namespace
}  // namespace sorvan
