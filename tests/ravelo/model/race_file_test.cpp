// Reading the replay file: what is refused, the course tables, the margins, the orders and the settings.

#include <gmock/gmock.h>

#include <set>

#include "platform/files.h"
#include "ravelo/model/demo_races.h"
#include "ravelo/model/race.h"
#include "ravelo/model/settings.h"
#include "ravelo/model/texts.h"
#include "tests/ravelo/model/race_files.h"

namespace ravelo {
namespace {

using namespace sorvan;

std::string Join(const std::vector<Text>& lines) {
    std::string content;
    for (const Text& line : lines) content += std::string(line.Bytes()) + "\r\n";
    return content;
}

std::vector<Text> Lines(const std::string& content) {
    std::vector<Text> lines;
    for (const TextView line : SplitLines(content)) lines.emplace_back(line);
    return lines;
}

Race Loaded(const std::string& content, unsigned seed = 7) {
    Random random(seed);
    return SetUpRace(content, {.RunnersTable = false}, random);
}

TEST(RaceFileTest, RefusesFaultyFilesAndPlaysADemoRaceInstead) {
    const std::vector<Text> good = Lines(testing::MakeReplay("20050501", "05", 11, 5, 3).File);
    ASSERT_FALSE(Loaded(Join(good)).Faulty);

    const auto changed = [&](auto change) {
        std::vector<Text> lines = good;
        change(lines);
        return Join(lines);
    };
    // The runner line of the file that `is` picks.
    const auto line_of = [](auto& l, auto is) -> Text& { return *std::find_if(l.begin() + 2, l.end(), is); };
    const std::string faulty[] = {
        changed([](auto& l) { l.resize(2); }),
        changed([](auto& l) { l[1] = l[1].Left(143); }),
        changed([](auto& l) { l[1] += "0"; }),
        changed([](auto& l) { l[3] = l[3].Left(83); }),
        changed([](auto& l) { l[3] += Text(27, ' ') + "."; }),
        changed([](auto& l) { l[3] = l[3].Left(73); }),
        changed([](auto& l) { l.resize(5); }),
        changed([](auto& l) { l[1].Overwrite(64, "00"); }),
        changed([](auto& l) { l[1].Overwrite(64, "19"); }),
        changed([](auto& l) {
            for (std::size_t i = 2; i < l.size(); ++i) l[i].Overwrite(36, "1");
        }),
        changed([](auto& l) {
            for (std::size_t i = 2; i < l.size(); ++i) l[i].Overwrite(49, "X");
        }),
        changed([](auto& l) {
            for (std::size_t i = 2; i < l.size(); ++i) l[i].Overwrite(45, "-9");
        }),
        changed([](auto& l) { l[2].Overwrite(45, "0000000"); }),
        // the second home without its last 600 metres
        changed([&](auto& l) { line_of(l, [](const Text& r) { return r.Number(55, 2) == 2; }).Overwrite(45, "000"); }),
        changed([](auto& l) { l[2].Overwrite(55, "00"); }),
        // the second home two minutes behind those after it
        changed([&](auto& l) { line_of(l, [](const Text& r) { return r.Number(55, 2) == 2; }).Overwrite(48, "3545"); }),
        changed([](auto& l) {
            for (std::size_t i = 2; i < l.size(); ++i) l[i].Overwrite(55, "00");
        }),
        changed([](auto& l) {
            for (std::size_t i = 2; i < l.size(); ++i)
                l[i].Overwrite(51, TextView::FromBytes(std::string_view("\0", 1)));
        }),
        changed([](auto& l) { l[1].Overwrite(9, "30"); }),
        changed([](auto& l) {
            l[1].Overwrite(9, "30");
            l[1].Overwrite(62, "24");
        }),
        changed([](auto& l) {
            l[1].Overwrite(9, "04");
            l[1].Overwrite(62, "10");
        }),
    };
    for (const std::string& file : faulty) {
        const Race race = Loaded(file);
        EXPECT_TRUE(race.Faulty) << file.substr(0, 200);
        EXPECT_TRUE(race.Simulation);
        EXPECT_TRUE(race.Title.StartsWith("[ デモ ]："_t)) << race.Title;
        EXPECT_EQ(race.RunnerCount, 18);
    }
    // A line of 111 characters carries a silks description; one of 72 is a simulation's.
    EXPECT_FALSE(Loaded(changed([](auto& l) { l[3] = l[3].Left(71) + Text(40, ' '); })).Faulty);
    // What the store may hold of a run race: a disqualified runner without its arrival place, a runner without its
    // time.
    const std::string sound[] = {
        changed([&](auto& l) { line_of(l, [](const Text& r) { return r.At(36) == '5'; }).Overwrite(55, "00"); }),
        changed([&](auto& l) { line_of(l, [](const Text& r) { return r.Number(55, 2) == 2; }).Overwrite(48, "0000"); }),
    };
    for (const std::string& file : sound) EXPECT_FALSE(Loaded(file).Faulty) << file.substr(0, 200);
}

TEST(RaceFileTest, KnowsEachCoursesStraight) {
    struct Case {
        const char* Date;
        const char* Course;
        int Track;
        int Straight;  // 0: refused
    } const cases[] = {
        {"20050501", "04", 12, 659}, {"20040901", "03", 24, 267}, {"20041001", "03", 24, 295},
        {"20061201", "09", 17, 356}, {"20061101", "09", 17, 353}, {"20050501", "30", 11, 0},
        {"20050501", "04", 10, 0},   {"20020601", "05", 11, 500}, {"20030601", "05", 11, 525},
    };
    for (const Case& c : cases) {
        const Text line = testing::RaceLine(TextView::FromBytes(c.Date), TextView::FromBytes(c.Course), c.Track, 5);
        const std::optional<CourseGeometry> course = SetCourse(line);
        EXPECT_EQ(course ? course->StraightLength : 0, c.Straight) << c.Date << " " << c.Course << " " << c.Track;
    }
    const CourseGeometry niigata_outer = *SetCourse(testing::RaceLine("20050501", "04", 12, 5));
    EXPECT_EQ(niigata_outer.BendLeft, 0);
    EXPECT_EQ(niigata_outer.StraightLeft, 600);
    const CourseGeometry tokyo = *SetCourse(testing::RaceLine("20050501", "05", 11, 5));
    EXPECT_EQ(tokyo.BendLeft, 75);
    EXPECT_EQ(tokyo.MapTurn, +1);
}

TEST(RaceFileTest, TurnsMarginsIntoGapsAtThePost) {
    testing::MadeRace made = testing::MakeReplay("20050501", "05", 11, 4, 11);
    std::vector<Text> lines = Lines(made.File);
    // Slot by slot: arrival 1 to 4 with one length, one and a half and a neck, all in the same time but the last,
    // which is a second behind the winner.
    const char* const margins[] = {"   ", "1  ", "112", "K  "};
    const int times[] = {945, 945, 945, 955};
    for (int slot = 0; slot < 4; ++slot) {
        Text& line = lines[static_cast<std::size_t>(slot + 2)];
        line.Overwrite(36, "0");
        line.Overwrite(48, IntToText(times[slot] / 600) + PadZero(Pad::Left, 3, times[slot] % 600));
        line.Overwrite(52, TextView::FromBytes(margins[slot]));
        line.Overwrite(55, PadZero(Pad::Left, 2, slot + 1) + PadZero(Pad::Left, 2, slot + 1));
    }
    const Race race = Loaded(Join(lines));
    ASSERT_FALSE(race.Faulty);
    EXPECT_DOUBLE_EQ(race.U(0).TargetGap, 0);
    EXPECT_DOUBLE_EQ(race.U(1).TargetGap, 1.6);
    EXPECT_DOUBLE_EQ(race.U(2).TargetGap, 4.0);
    EXPECT_DOUBLE_EQ(race.U(3).TargetGap, 10);  // 4.32 lengths' worth, but a second behind
}

// Two runners home level for second share one arrival place; the margin to the winner is the first one's, and the
// second one's tells the dead heat. Each comes home seven lengths behind the winner, whichever the file lists first.
TEST(RaceFileTest, PutsRunnersThatDeadHeatLevelAtThePostInAnyOrderOfTheFile) {
    struct Finisher {
        const char* Margin;
        int Arrival;
        double AtPost;
    };
    const Finisher winner{"   ", 1, 0}, seven{"7  ", 2, 11.2}, level{"D  ", 2, 11.2}, fourth{"1  ", 4, 12.8};
    const std::vector<Finisher> files[] = {
        {winner, seven, level, fourth},
        {winner, level, seven, fourth},
        {level, winner, fourth, seven},
        {fourth, level, seven, winner},
    };
    for (const std::vector<Finisher>& runners : files) {
        std::vector<Text> lines = Lines(testing::MakeReplay("20050501", "05", 11, 4, 11).File);
        for (std::size_t slot = 0; slot < runners.size(); ++slot) {
            // All in one time, so that only the margins part them.
            lines[slot + 2].Overwrite(36, "0");
            lines[slot + 2].Overwrite(48, "1345" + TextView::FromBytes(runners[slot].Margin) +
                                              PadZero(Pad::Left, 2, runners[slot].Arrival) +
                                              PadZero(Pad::Left, 2, runners[slot].Arrival));
        }
        const Race race = Loaded(Join(lines));
        ASSERT_FALSE(race.Faulty);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_NEAR(race.U(slot).TargetGap, runners[static_cast<std::size_t>(slot)].AtPost, 1e-9)
                << "slot " << slot << " of " << (&runners - files);
        }
        // The result table lists the one with the margin first, and "同着" below it.
        const auto margin_at = [&](std::size_t place) { return race.U(race.ResultOrder[place]).Line.Field(52, 3); };
        EXPECT_EQ(margin_at(1), Text("7  ")) << (&runners - files);
        EXPECT_EQ(margin_at(2), Text("D  ")) << (&runners - files);
    }
}

struct Runner {
    char Abnormality;
    const char* Corners;  // 1 to 4
    int Last600;
    int Time;
    const char* Margin;
    int Arrival;
};

// A replayed race of five runners at Tokyo.
Race FiveRunners(const std::array<Runner, 5>& runners) {
    testing::MadeRace made = testing::MakeReplay("20050501", "05", 11, 5, 11);
    std::vector<Text> lines = Lines(made.File);
    for (std::size_t slot = 0; slot < 5; ++slot) {
        const Runner& r = runners[slot];
        Text& line = lines[slot + 2];
        line.Overwrite(36, Text(1, r.Abnormality) + TextView::FromBytes(r.Corners) + PadZero(Pad::Left, 3, r.Last600) +
                               IntToText(r.Time / 600) + PadZero(Pad::Left, 3, r.Time % 600) +
                               TextView::FromBytes(r.Margin) + PadZero(Pad::Left, 2, r.Arrival) +
                               PadZero(Pad::Left, 2, r.Arrival));
    }
    return Loaded(Join(lines));
}

// Five runners worked out by hand: one scratched, two level for second and level at the 600-metre point too.
TEST(RaceFileTest, PlacesTheFieldAtThe600MetrePointByItsTimes) {
    const Race race = FiveRunners({{
        {'0', "00000101", 340, 945, "   ", 1},  // at 600 metres in 60.5 seconds
        {'1', "00000000", 0, 0, "   ", 0},      // scratched
        {'0', "00000302", 339, 947, "112", 2},  // 60.8, one and a half lengths
        {'0', "00000503", 339, 947, "D  ", 2},  // 60.8 too, wider at the third corner; a dead heat
        {'0', "00000404", 335, 950, "1  ", 4},  // 61.5, a length, half a second behind the winner
    }});
    ASSERT_FALSE(race.Faulty);
    EXPECT_THAT(race.RankOrder, ::testing::ElementsAre(0, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(race.ResultOrder, ::testing::ElementsAre(0, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(race.U(1).Out);
    // 1.2 units a tenth behind the leader; of the two level, the one wider at the third corner is put halfway to the
    // runner behind them.
    const double at600[] = {0, 9999, 3.6, 3.6 + (12 - 3.6) / 2, 12};
    const double at_post[] = {0, 0, 2.4, 2.4, 5};  // lengths of 1.6, or the time behind the winner where larger
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_NEAR(race.U(slot).Gap, at600[slot], 1e-9) << slot;
        EXPECT_NEAR(race.U(slot).TargetGap, at_post[slot], 1e-9) << slot;
    }
}

// Worked out by hand: 60.024 pixels of the view a unit; a runner moves in while no one in the lane inside it is
// within 112 pixels; one tenth or further back at the fourth corner that ends within 5 units of the winner goes
// outside anyone within 168 pixels in a lane outside it.
TEST(RaceFileTest, StartsTheRunnersInTheLanesTheirPlacesOnTheViewLeave) {
    const Race race = FiveRunners({{
        {'0', "00000101", 340, 945, "   ", 1},  // 60.5 at 600 metres: x 0
        {'0', "00000202", 340, 946, "H  ", 2},  // 60.6: x 72, too near the leader to move in
        {'0', "00001212", 338, 947, "1  ", 3},  // 60.9: x 288, twelfth at the fourth corner, 1.68 units at the post
        {'0', "00000303", 341, 948, "A  ", 4},  // 60.7: x 144, too near the second to move in
        {'0', "00000505", 345, 960, "5  ", 5},  // 61.5: x 720, alone
    }});
    ASSERT_FALSE(race.Faulty);
    const int lanes[] = {0, 1, 3, 2, 0};
    const int screen_x[] = {0, 72, 288, 144, 720};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(race.U(slot).Lane, lanes[slot]) << slot;
        EXPECT_EQ(race.U(slot).ScreenX, screen_x[slot]) << slot;
    }
    EXPECT_NEAR(race.U(2).TargetGap, 1.68, 1e-9);
    EXPECT_NEAR(race.U(3).TargetGap, 3, 1e-9);
}

TEST(RaceFileTest, PutsTheDisqualifiedAfterThePlacedAndBeforeThoseWhoStopped) {
    const testing::MadeRace made = testing::MakeReplay("20050501", "05", 11, 8, 5);
    const Race race = Loaded(made.File);
    std::vector<char> codes;
    for (int i = 0; i < race.RunnerCount; ++i)
        codes.push_back(race.U(race.ResultOrder[static_cast<std::size_t>(i)]).Line.At(36));
    EXPECT_THAT(codes, ::testing::ElementsAre('0', '0', '0', '0', '0', '0', '5', '4'));
    EXPECT_TRUE(race.U(race.ResultOrder[7]).Out);
}

TEST(RaceFileTest, DemoRaceTitle) {
    for (unsigned seed = 1; seed < 40; ++seed) {
        Random random(seed);
        const Race race = SetUpRace(std::nullopt, {}, random);
        if (!race.RaceLine.Contains("安田記念"_t)) continue;
        EXPECT_EQ(race.Title, "[ デモ ]：2101年 6月 3日 東京11R 第 151回安田記念(G1) 芝内1600m ・良"_t);
        EXPECT_EQ(race.State, kRunnersTable);
        EXPECT_TRUE(race.Stopped);
        return;
    }
    FAIL() << "no seed picked the first demo race";
}

// A demo race's field is drawn from its runners, none twice, each behind the horse number and frame of its slot. The
// simulation keeps the front of each line, the name among it.
TEST(RaceFileTest, DrawsADemoRacesFieldFromItsRunners) {
    std::set<int> races_drawn;
    for (unsigned seed = 1; seed < 40; ++seed) {
        Random random(seed);
        const Race race = SetUpRace(std::nullopt, {}, random);
        const auto demo = std::ranges::find(DemoRaces(), race.RaceLine, &DemoRace::RaceLine);
        ASSERT_NE(demo, DemoRaces().end());
        races_drawn.insert(static_cast<int>(demo - DemoRaces().begin()));
        std::set<Text> drawn;
        for (int slot = 0; slot < race.RunnerCount; ++slot) {
            const Text line = race.U(slot).Line;
            EXPECT_EQ(line.Left(3), TextView::FromBytes(kDemoHeads).Field(3 * slot + 1, 3));
            const Text front = line.Field(4, 33);
            EXPECT_TRUE(std::ranges::any_of(demo->Runners, [&](const Text& runner) {
                return runner.Left(33) == front;
            })) << line;
            EXPECT_TRUE(drawn.insert(front).second) << line;
        }
    }
    EXPECT_EQ(races_drawn.size(), 3u);
}

// The title and the runner tables' heading both name the course so.
TEST(RaceFileTest, NamesTheSurfaceSideAndDistanceOfTheCourse) {
    const struct {
        const char* Track;
        const char* Distance;
        const char* Words;
    } cases[] = {
        {"10", "1000", "芝直1000m "}, {"11", "1600", "芝内1600m "}, {"12", "2000", "芝外2000m "},
        {"17", "2500", "芝内2500m "}, {"22", "3600", "芝外3600m "}, {"23", "1400", "ダ1400m "},
        {"29", "1000", "ダ直1000m "}, {"24", "1800", "ダ1800m "},
    };
    for (const auto& c : cases) {
        Text line(144, ' ');
        line.Overwrite(58, TextView::FromBytes(c.Distance));
        line.Overwrite(62, TextView::FromBytes(c.Track));
        EXPECT_EQ(CourseWords(line), Text::FromUtf8(c.Words)) << c.Track;
    }
}

// The course, the weather and the going of the title and the tables' heading: every going past 3 is "不" and a weather
// or a course it doesn't know is left out.
TEST(RaceFileTest, NamesTheCourseTheWeatherAndTheGoingByTheirCodes) {
    const struct {
        const char* Course;
        int Code;
        const char* Jyou;
        const char* Tenko;
        const char* Baba;
    } cases[] = {
        {"01", 1, "札幌", "晴", "良"},   {"58", 2, "札幌", "曇", "稍"}, {"59", 3, "函館", "雨", "重"},
        {"60", 4, "新潟", "小雨", "不"}, {"61", 5, "中京", "雪", "不"}, {"10", 6, "小倉", "小雪", "不"},
        {"11", 0, "", "", "不"},         {"ab", 7, "", "", "不"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetJyouFullName(TextView::FromBytes(c.Course)), Text::FromUtf8(c.Jyou)) << c.Course;
        EXPECT_EQ(GetTenkoName(c.Code), Text::FromUtf8(c.Tenko)) << c.Code;
        EXPECT_EQ(GetBabaName(c.Code), Text::FromUtf8(c.Baba)) << c.Code;
    }
}

TEST(SettingsTest, ReadsWhatIsThereAndDefaultsTheRest) {
    const Settings partial = ReadSettings("10\r\n16\r\n");
    EXPECT_TRUE(partial.Choice.CloseQuestion);
    EXPECT_FALSE(partial.Choice.RunnersTable);
    EXPECT_FALSE(partial.Choice.DefaultFocus);
    EXPECT_FALSE(partial.Choice.NumberedNames);
    EXPECT_EQ(partial.ViewSize, 16);
    EXPECT_EQ(partial.WaitTime, 0);

    EXPECT_EQ(ReadSettings("0111\r\n").ViewSize, 6);
    EXPECT_TRUE(ReadSettings("0111\r\n").Choice.RunnersTable);
    EXPECT_EQ(ReadSettings("x\r\nsix\r\nten\r\n").ViewSize, 6);

    Settings settings;
    settings.Choice.NumberedNames = true;
    settings.ViewSize = 3;
    settings.WaitTime = 250;
    const Settings again = ReadSettings(WriteSettings(settings));
    EXPECT_TRUE(again.Choice.NumberedNames);
    EXPECT_EQ(again.ViewSize, 3);
    EXPECT_EQ(again.WaitTime, 250);
}

}  // namespace
}  // namespace ravelo
