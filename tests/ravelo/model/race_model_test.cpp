// Seeded races, run headless from the set-up to the result table.

#include <gmock/gmock.h>

#include <map>

#include "platform/files.h"
#include "ravelo/model/commentary.h"
#include "ravelo/model/course.h"
#include "ravelo/model/race.h"
#include "tests/ravelo/model/race_files.h"

namespace ravelo {
namespace {

using namespace sorvan;

constexpr int kFrameLimit = 20000;

struct Course {
    TextView Code;
    int Track;
    TextView Date;
};

// Every racecourse on turf and dirt, in both directions where it has them, before and after its changes.
std::vector<Course> AllCourses() {
    std::vector<Course> courses;
    const TextView codes[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
    const TextView dates[] = {"19990604", "20101205"};
    for (const TextView code : codes) {
        for (const int track : {11, 12, 17, 18, 23, 24}) {
            for (const TextView date : dates) courses.push_back({code, track, date});
        }
    }
    return courses;
}

struct Crossing {
    int Slot;
    double Time;  // in frames, between two frames
};

// Runs the race to its result table, and on until every runner has passed the post.
struct RaceRun {
    Race R;
    std::vector<Crossing> Crossings;
    std::vector<Text> Said;
    bool ReachedResult = false;
    bool Ended = false;
};

RaceRun RunRace(const std::optional<std::string>& file, unsigned seed, Choices choices = {.RunnersTable = false}) {
    Random random(seed);
    RaceRun run{SetUpRace(file, choices, random)};
    Race& race = run.R;
    std::map<int, double> previous;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        for (int slot = 0; slot < race.RunnerCount; ++slot) previous[slot] = race.U(slot).Remain;
        const Frame shown = Advance(race, random);
        for (const Text& row : shown.CommentRows) {
            if (run.Said.empty() || !row.StartsWith(run.Said.back().Left(8))) run.Said.push_back(row);
            run.Said.back() = row;
        }
        for (int slot = 0; slot < race.RunnerCount; ++slot) {
            const UmaState& uma = race.U(slot);
            const bool crossed = std::ranges::any_of(run.Crossings, [&](const Crossing& c) { return c.Slot == slot; });
            if (uma.Out || crossed || uma.Remain >= 0) continue;
            const double before = previous[slot];
            run.Crossings.push_back({slot, frame - 1 + before / (before - uma.Remain)});
        }
        if (race.State == kResultTable) run.ReachedResult = true;
        if (race.State == kEnded) {
            run.Ended = true;
            // The race is over for the viewer; the rest of the field still runs home, for the test.
            race.State = kCountDown;
            race.EndCount = kFrameLimit;
        }
        const auto running = std::ranges::count_if(
            race.Uma, [&](const UmaState& uma) { return &uma - race.Uma.data() < race.RunnerCount && !uma.Out; });
        if (run.Ended && static_cast<long>(run.Crossings.size()) == running) break;
    }
    std::ranges::sort(run.Crossings, {}, &Crossing::Time);
    return run;
}

// What the viewer saw at the post matches the file's result: whoever came home first crossed first, but for
// runners whom the file puts level.
void ExpectResultAtThePost(const RaceRun& run) {
    const Race& race = run.R;
    for (std::size_t i = 1; i < run.Crossings.size(); ++i) {
        const UmaState& ahead = race.U(run.Crossings[i - 1].Slot);
        const UmaState& behind = race.U(run.Crossings[i].Slot);
        if (std::abs(ahead.TargetGap - behind.TargetGap) < 1e-6) continue;
        EXPECT_LT(ahead.Line.Number(55, 2), behind.Line.Number(55, 2))
            << race.Title << ": " << ahead.Line.Field(1, 2) << " before " << behind.Line.Field(1, 2) << " targets "
            << ahead.TargetGap << " " << behind.TargetGap << " at " << run.Crossings[i - 1].Time << " "
            << run.Crossings[i].Time;
    }
}

void ExpectWholeCommentary(const RaceRun& run) {
    EXPECT_TRUE(run.Ended) << run.R.Title;
    EXPECT_EQ(run.R.CommentPhase, -1) << run.R.Title;
    EXPECT_GT(run.Said.size(), 5u) << run.R.Title;
    for (const Text& row : run.Said) {
        for (const char* mark : {"/h", "/j", "/s", "/p", "/l", "/r", "/n", "/w"}) {
            EXPECT_FALSE(row.Contains(TextView::FromBytes(mark))) << run.R.Title << ": " << row;
        }
    }
}

TEST(RaceModelTest, ReplaysFinishInTheFilesOrderOnEveryCourseAndField) {
    int shown = 0;
    unsigned seed = 1;
    for (const Course& course : AllCourses()) {
        for (int count = 3; count <= 18; ++count) {
            const testing::MadeRace made = testing::MakeReplay(course.Date, course.Code, course.Track, count, ++seed);
            const RaceRun run = RunRace(made.File, seed);
            if (run.R.Faulty) continue;
            ++shown;
            ASSERT_EQ(run.R.RunnerCount, count);
            ExpectResultAtThePost(run);
            ExpectWholeCommentary(run);
        }
    }
    EXPECT_GT(shown, 1500);
}

TEST(RaceModelTest, SimulationsFinishInTheirDrawnOrder) {
    unsigned seed = 100;
    for (const Course& course : AllCourses()) {
        for (const int count : {3, 8, 18}) {
            const std::string file = testing::MakeSimulation(course.Date, course.Code, course.Track, count, ++seed);
            const RaceRun run = RunRace(file, seed);
            if (run.R.Faulty) continue;
            EXPECT_TRUE(run.R.Simulation);
            ExpectResultAtThePost(run);
            ExpectWholeCommentary(run);
        }
    }
}

TEST(RaceModelTest, NamesNoWinnerAfterRunnersLevelAtThePostInASmallField) {
    // Placed runners in arrival order, all in the same time: two level at the front of three, three of four.
    const std::vector<std::vector<const char*>> fields = {{"   ", "K  ", "3  "}, {"   ", "H  ", "H  ", "3  "}};
    for (const auto& margins : fields) {
        const int count = static_cast<int>(margins.size());
        const testing::MadeRace made = testing::MakeReplay("20050501", "05", 11, count, 3);
        std::string file;
        int index = 0;
        for (const TextView line : SplitLines(made.File)) {
            Text changed(line);
            if (const int slot = index++ - 2; slot >= 0) {
                changed.Overwrite(36, "0");
                changed.Overwrite(48, "1345");
                changed.Overwrite(52, TextView::FromBytes(margins[static_cast<std::size_t>(slot)]));
                changed.Overwrite(55, PadZero(Pad::Left, 2, slot + 1) + PadZero(Pad::Left, 2, slot + 1));
            }
            file += std::string(changed.Bytes()) + "\r\n";
        }
        for (unsigned seed = 1; seed <= 5; ++seed) {
            const RaceRun run = RunRace(file, seed);
            ExpectWholeCommentary(run);
            EXPECT_TRUE(std::ranges::any_of(run.Said, [](const Text& row) { return row.Contains("ゴールイン"_t); }));
            for (const Text& row : run.Said) {
                EXPECT_FALSE(row.Contains("勝ちました"_t) || row.Contains("を制しました"_t)) << count << ": " << row;
            }
        }
    }
}

// A made replay with some runners changed: those given an abnormality code take no part, the others keep the file's
// result, or take the one given here.
struct Changed {
    int Slot;
    char Abnormality = '0';
    int Arrival = 0;  // with a placing and time, replaces the made result
    int Placing = 0;
    int Time = 0;
    const char* Margin = "   ";
};

std::string ChangeRunners(const std::string& made, TextView distance, const std::vector<Changed>& changes) {
    std::string file;
    int index = 0;
    for (const TextView line : SplitLines(made)) {
        Text changed(line);
        if (index == 1) changed.Overwrite(58, distance);
        const int slot = index++ - 2;
        for (const Changed& change : changes) {
            if (change.Slot != slot) continue;
            changed.Overwrite(36, Text(1, change.Abnormality));
            if (change.Abnormality != '0') {
                changed.Overwrite(45, "0000000   0000"_t);
            } else if (change.Arrival != 0) {
                changed.Overwrite(37, "0000" + PadZero(Pad::Left, 2, slot + 1) + PadZero(Pad::Left, 2, slot + 1) +
                                          PadZero(Pad::Left, 3, 340 + slot));
                changed.Overwrite(48, IntToText(change.Time / 600) + PadZero(Pad::Left, 3, change.Time % 600));
                changed.Overwrite(52, TextView::FromBytes(change.Margin));
                changed.Overwrite(55, PadZero(Pad::Left, 2, change.Arrival) + PadZero(Pad::Left, 2, change.Placing));
            }
        }
        file += std::string(changed.Bytes()) + "\r\n";
    }
    return file;
}

TEST(RaceModelTest, OddFieldsRunHomeWithOnlyTheRunnersThatRan) {
    struct Case {
        const char* Name;
        int Count;
        int Track;
        const char* Distance;
        std::vector<Changed> Changes;
    };
    const std::vector<Case> cases = {
        {"one runner", 1, 11, "1600", {}},
        {"two runners", 2, 24, "1000", {}},
        {"two, one scratched", 2, 11, "1600", {{.Slot = 1, .Abnormality = '1'}}},
        {"three, two out", 3, 23, "1000", {{.Slot = 0, .Abnormality = '1'}, {.Slot = 2, .Abnormality = '2'}}},
        {"eighteen, four out",
         18,
         17,
         "3600",
         {{.Slot = 0, .Abnormality = '1'},
          {.Slot = 5, .Abnormality = '2'},
          {.Slot = 7, .Abnormality = '3'},
          {.Slot = 9, .Abnormality = '4'}}},
        {"steeplechase", 14, 54, "3900", {{.Slot = 3, .Abnormality = '6'}}},
        {"dead heat for the win, one arrival number",
         4,
         11,
         "1600",
         {{1, '0', 1, 1, 945}, {2, '0', 1, 1, 945, "D  "}, {0, '0', 3, 3, 947, "1  "}, {3, '0', 4, 4, 950, "2  "}}},
        {"dead heat of three",
         5,
         12,
         "2000",
         {{0, '0', 1, 1, 945},
          {1, '0', 1, 1, 945, "D  "},
          {2, '0', 1, 1, 945, "D  "},
          {3, '0', 4, 4, 950, "2  "},
          {4, '0', 5, 5, 951, "K  "}}},
        {"dead heat for third",
         5,
         11,
         "1600",
         {{0, '0', 1, 1, 945},
          {1, '0', 2, 2, 946, "K  "},
          {2, '0', 3, 3, 948, "1  "},
          {3, '0', 3, 3, 948, "D  "},
          {4, '0', 5, 5, 951, "2  "}}},
    };
    unsigned seed = 40;
    for (const Case& c : cases) {
        const testing::MadeRace made = testing::MakeReplay("20101205", "05", c.Track, c.Count, ++seed);
        const std::string file = ChangeRunners(made.File, TextView::FromBytes(c.Distance), c.Changes);
        for (unsigned s = 1; s <= 5; ++s) {
            const RaceRun run = RunRace(file, s);
            ASSERT_FALSE(run.R.Faulty) << c.Name;
            ExpectWholeCommentary(run);
            ExpectResultAtThePost(run);
            const auto ran = std::ranges::count_if(run.R.Uma.begin(), run.R.Uma.begin() + c.Count,
                                                   [](const UmaState& uma) { return !uma.Out; });
            EXPECT_EQ(static_cast<long>(run.Crossings.size()), ran) << c.Name;
            for (const Crossing& crossing : run.Crossings) EXPECT_FALSE(run.R.U(crossing.Slot).Out) << c.Name;
            // Runners that the file puts level cross the line together.
            for (const Crossing& a : run.Crossings) {
                for (const Crossing& b : run.Crossings) {
                    const TextView la = run.R.U(a.Slot).Line, lb = run.R.U(b.Slot).Line;
                    const bool level = la.Field(52, 3) == "D  " || lb.Field(52, 3) == "D  ";
                    if (level && la.Number(57, 2) == lb.Number(57, 2)) {
                        EXPECT_NEAR(a.Time, b.Time, 1e-6) << c.Name;
                    }
                }
            }
        }
    }
}

// A runner disqualified or demoted that the file gives no arrival place still comes home where its time puts it,
// whichever place it had, and the runners behind it keep their margins: none is drawn level with the winner.
TEST(RaceModelTest, ARunnerPenalisedWithoutItsArrivalPlaceComesHomeByItsTime) {
    const testing::MadeRace made = testing::MakeReplay("20101205", "05", 11, 8, 77);
    for (const char code : {'5', '7'}) {
        for (int place = 1; place <= 7; ++place) {
            std::string file;
            std::map<int, int> arrived;  // by slot, as made
            int index = 0;
            for (const TextView line : SplitLines(made.File)) {
                Text changed(line);
                if (const int slot = index++ - 2; slot >= 0) {
                    arrived[slot] = line.Number(55, 2);
                    if (arrived[slot] == place && line.At(36) == '0') {
                        changed.Overwrite(36, Text(1, code));
                        changed.Overwrite(55, "00"_t);
                    }
                }
                file += std::string(changed.Bytes()) + "\r\n";
            }
            const RaceRun run = RunRace(file, 3);
            ASSERT_FALSE(run.R.Faulty);
            const std::string name = std::string("code ") + code + " place " + std::to_string(place);
            for (std::size_t i = 1; i < run.Crossings.size(); ++i) {
                const int a = run.Crossings[i - 1].Slot, b = run.Crossings[i].Slot;
                EXPECT_LE(arrived[a], arrived[b]) << name << ": " << a + 1 << " before " << b + 1;
                if (arrived[a] != arrived[b]) {
                    EXPECT_LT(run.R.U(a).TargetGap, run.R.U(b).TargetGap) << name;
                }
            }
        }
    }
}

// A runner that the file gives no finishing time, whichever place it came home in, starts among the field at 600
// metres out and comes home in its place.
TEST(RaceModelTest, ARunnerWithoutItsFinishingTimeRunsWithTheField) {
    const testing::MadeRace made = testing::MakeReplay("20050501", "05", 11, 8, 3);
    int changed_runners = 0;
    for (int place = 1; place <= 7; ++place) {
        std::string file;
        int index = 0;
        for (const TextView line : SplitLines(made.File)) {
            Text changed(line);
            if (index++ >= 2 && line.Number(55, 2) == place && line.At(36) == '0') {
                changed.Overwrite(48, "0000"_t);
                ++changed_runners;
            }
            file += std::string(changed.Bytes()) + "\r\n";
        }
        const RaceRun run = RunRace(file, 3);
        ASSERT_FALSE(run.R.Faulty);
        Random random(3);
        const Race start = SetUpRace(file, {.RunnersTable = false}, random);
        for (int slot = 0; slot < start.RunnerCount; ++slot) {
            if (start.U(slot).Out) continue;
            EXPECT_LT(start.U(slot).Gap, 100) << "place " << place << " horse " << slot + 1;
        }
        ExpectResultAtThePost(run);
        EXPECT_TRUE(run.Ended);
    }
    EXPECT_GE(changed_runners, 5);
}

// Each frame of a race played to its end, with the state it was made in.
std::vector<std::pair<int, Frame>> PlayFrames(const std::string& file, unsigned seed) {
    Random random(seed);
    Race race = SetUpRace(file, {.RunnersTable = false}, random);
    std::vector<std::pair<int, Frame>> frames;
    for (int frame = 0; frame < kFrameLimit && race.State != kEnded; ++frame) {
        Frame shown = Advance(race, random);
        frames.emplace_back(race.State, std::move(shown));
    }
    return frames;
}

TEST(RaceModelTest, TheRunnersAreDrawnFromTheBendsFramesUntilTheTurnAndFromTheStraightsAfter) {
    // A row of the sprite sheet holds eight frames for each way round, the bend's from x 0 and the straight's from 896.
    for (const int track : {11, 17, 23, 24, 52}) {
        const testing::MadeRace made = testing::MakeReplay("20101205", "08", track, 8, 4);
        int bend = 0;
        int straight = 0;
        for (const auto& [state, frame] : PlayFrames(made.File, 3)) {
            const bool turned = state >= kStraight;
            for (const SpriteDraw& sprite : frame.Sprites) {
                EXPECT_EQ(sprite.SourceX >= 896, turned) << track << ": state " << state << " x " << sprite.SourceX;
                ++(turned ? straight : bend);
            }
        }
        EXPECT_GT(bend, 0) << track;
        EXPECT_GT(straight, 0) << track;
    }
}

TEST(RaceModelTest, TheTrackStopsWithTheWinningPostOnceItStandsAfterThePost) {
    // Left-handed and right-handed courses, whose posts come in over a different number of steps.
    for (const int track : {11, 17, 52}) {
        const testing::MadeRace made = testing::MakeReplay("20101205", "05", track, 10, 6);
        const Frame* last = nullptr;
        int standing = 0;
        for (const auto& [state, frame] : PlayFrames(made.File, 2)) {
            if (state < kSlowMotion || !frame.Composed || !frame.PostX) continue;
            if (last && last->PostX) {
                const bool post_moved = *frame.PostX != *last->PostX;
                EXPECT_EQ(frame.ScrollPhase != last->ScrollPhase, post_moved) << track << " at post " << *frame.PostX;
                standing += !post_moved;
            }
            last = &frame;
        }
        EXPECT_GT(standing, 0) << track;
    }
}

TEST(RaceModelTest, TheFinishIsCalledInTurnForAClearWinnerAndForRunnersHomeLevel) {
    // The field home in turn, three lengths apart but for those level at the front; each case gives what the caller
    // says from the first call of the finish on, in order, and what it never says there.
    struct Case {
        const char* Name;
        int Level;
        std::vector<const char*> Calls;
        std::vector<const char*> Never;
    };
    const Case cases[] = {
        {"a clear winner", 1, {"ゴールイン", "そして、２着に", "と続いています", "勝ちました|を制しました"}, {}},
        {"two in a photo",
         2,
         {"２頭並んでゴールイン", "さあ、勝ったのは", "と続いています"},
         {"２着", "勝ちました", "を制しました"}},
        {"three in a photo",
         3,
         {"頭並んでゴールイン|頭一線でゴールイン", "わずかに、", "ほとんど差がありません", "と続いています"},
         {"２着", "勝ちました", "を制しました"}},
    };
    for (const Case& c : cases) {
        std::vector<Changed> changes;
        for (int slot = 0; slot < 6; ++slot) {
            const bool level = slot < c.Level;
            changes.push_back({.Slot = slot,
                               .Arrival = level ? 1 : slot + 1,
                               .Placing = level ? 1 : slot + 1,
                               .Time = level ? 945 : 945 + 5 * (slot - c.Level + 1),
                               .Margin = slot == 0 ? "   "
                                         : level   ? "D  "
                                                   : "3  "});
        }
        const testing::MadeRace made = testing::MakeReplay("20101205", "05", 11, 6, 9);
        const std::string file = ChangeRunners(made.File, "1600", changes);
        for (unsigned seed = 1; seed <= 5; ++seed) {
            const RaceRun run = RunRace(file, seed);
            ExpectWholeCommentary(run);
            // Any of the words between the bars.
            const auto says = [](const Text& row, std::string_view words) {
                for (std::size_t from = 0; from <= words.size();) {
                    const std::size_t bar = std::min(words.find('|', from), words.size());
                    if (row.Contains(Text::FromUtf8(words.substr(from, bar - from)))) return true;
                    from = bar + 1;
                }
                return false;
            };
            auto row = std::ranges::find_if(run.Said, [](const Text& r) { return r.Contains("ゴールイン"_t); });
            for (const char* call : c.Calls) {
                row = std::find_if(row, run.Said.end(), [&](const Text& r) { return says(r, call); });
                ASSERT_NE(row, run.Said.end()) << c.Name << ", seed " << seed << ": no " << call;
            }
            for (const char* word : c.Never) {
                for (const Text& said : run.Said) EXPECT_FALSE(says(said, word)) << c.Name << ": " << said;
            }
        }
    }
}

TEST(RaceModelTest, SteeplechaseRunnersThatTheBendLeavesBeyondTheFurthestCheckpointRunHome) {
    // Steeplechases as stored, whose times over the last 600 m read 13 to 14 seconds: the gaps there are those at the
    // post less a little. The bend keeps the fourth corner's order, so a runner that was near the front there and is
    // beaten far at the post falls back beyond the furthest checkpoint of the straight, where no checkpoint changes
    // its rate again.
    // Third and fourth corners, last 600 m, time, margin, arrival and placing of each runner line.
    struct Case {
        const char* Date;
        const char* Distance;
        std::vector<const char*> Runners;
    };
    const Case cases[] = {
        // The last home was second at the fourth corner: it takes the winner and most of the field back behind it,
        // and too few are left to end the race.
        {"20250607",
         "3000",
         {"040713832715  1111", "091013732614  0909", "070913532353  0404", "09071343217   0101", "141413932922  1313",
          "09101393288Z  1212", "020313632485  0707", "040313532371140505", "040313432191120202", "091013732631121010",
          "131013532306  0303", "01021433348T  1414", "070613632402  0606", "020113632543120808"}},
        // The race ends, but the runners placed second and fourth, back on the bend, would never reach the post.
        {"20261107",
         "3100",
         {"02011373329   0101", "040514033732  0909", "111013833526  0606", "131414234144  1414", "01021373333 120303",
          "030314234064  1313", "111014033706  0808", "08091373333K  0404", "070814133868  1111", "060513933604  0707",
          "081014133998  1212", "13101403373A  1010", "040413833425  0505", "080513733321340202"}},
    };
    for (const Case& race : cases) {
        SCOPED_TRACE(race.Date);
        const int count = static_cast<int>(race.Runners.size());
        const testing::MadeRace made = testing::MakeReplay(TextView::FromBytes(race.Date), "05", 52, count, 5);
        std::string file;
        int index = 0;
        for (const TextView line : SplitLines(made.File)) {
            Text changed(line);
            if (index == 1) changed.Overwrite(58, TextView::FromBytes(race.Distance));
            if (const int slot = index++ - 2; slot >= 0) {
                changed.Overwrite(36, "0");
                changed.Overwrite(41, TextView::FromBytes(race.Runners[static_cast<std::size_t>(slot)]));
            }
            file += std::string(changed.Bytes()) + "\r\n";
        }
        for (unsigned seed = 1; seed <= 5; ++seed) {
            const RaceRun run = RunRace(file, seed);
            ASSERT_FALSE(run.R.Faulty);
            ExpectWholeCommentary(run);
            ExpectResultAtThePost(run);
            EXPECT_EQ(static_cast<int>(run.Crossings.size()), count);
        }
    }
}

TEST(RaceModelTest, TheBendsCallNamesTheLastOfTheRunnersThatRunAfterAScratching) {
    // A short straight leaves a long bend, in which the caller walks down a small field to its last runner.
    const testing::MadeRace made = testing::MakeReplay("20101205", "01", 17, 6, 7);
    const std::string file = ChangeRunners(made.File, "1800", {{.Slot = 2, .Abnormality = '1'}});
    int named_last = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const RaceRun run = RunRace(file, seed);
        ExpectWholeCommentary(run);
        named_last += std::ranges::count_if(run.Said, [](const Text& row) { return row.Contains("最後方から"_t); });
    }
    EXPECT_GT(named_last, 0);
}

// A runner whose mark is 1 or 2 is marked in the focus list, and with the box ticked the first one marked 2 is the
// focus from the start; a simulation marks nobody. A choice in the list, "自動" first, follows that runner or none.
TEST(RaceModelTest, TheFocusListMarksTheUsersRunnersAndStartsOnTheFirstChosen) {
    // Runners 2, 4 and 5 (the lines after the maker's and the race's) carry the marks 1, 2 and 2; runner 5 stops.
    const std::string made = testing::MakeReplay("20050501", "05", 11, 6, 3).File;
    std::string file;
    int at = 0;
    for (Text line : SplitLines(made)) {
        if (at == 3) line.Overwrite(71, "1");
        if (at == 5 || at == 6) line.Overwrite(71, "2");
        file += std::string(line.Bytes()) + "\r\n";
        ++at;
    }
    const struct {
        bool DefaultFocus;
        bool Simulation;
        int InitialFocus;
        std::vector<int> Marked;  // the entries with their mark
    } cases[] = {
        {false, false, 0, {2, 4}},
        {true, false, 4, {2, 4}},
        {true, true, 0, {}},
    };
    for (const auto& c : cases) {
        Random random(1);
        const std::string read = c.Simulation ? testing::MakeSimulation("20050501", "05", 11, 6, 3) : file;
        Race race = SetUpRace(read, {.DefaultFocus = c.DefaultFocus}, random);
        ASSERT_EQ(race.FocusItems.size(), 7u);
        ASSERT_EQ(race.U(4).Out, !c.Simulation);
        EXPECT_EQ(race.FocusItems[0], "自動"_t);
        std::vector<int> marked;
        for (int entry = 1; entry <= 6; ++entry) {
            if (race.FocusItems[static_cast<std::size_t>(entry)].StartsWith("◎"_t +
                                                                            PadSpace(Pad::Left, 2, IntToText(entry))))
                marked.push_back(entry);
        }
        EXPECT_EQ(marked, c.Marked) << c.DefaultFocus << c.Simulation;
        EXPECT_EQ(race.InitialFocus, c.InitialFocus) << c.DefaultFocus << c.Simulation;
        EXPECT_EQ(race.Focus, c.InitialFocus - 1) << c.DefaultFocus << c.Simulation;
        ChooseFocus(race, 2);
        EXPECT_EQ(race.Focus, 1);
        EXPECT_FALSE(race.FocusJump);
        // In the straight the view goes over to the runner chosen at once.
        race.State = kStraight;
        ChooseFocus(race, 0);
        EXPECT_EQ(race.Focus, -1);
        EXPECT_TRUE(race.FocusJump);
    }
}

// A click on the view closes the window after the race, starts it from the runners' table, pauses or resumes it while
// they run, skips the count-down to the result table, and does nothing during the slow finish; a click on the play
// button takes only the start. A click at the first frame of a pause lets the commentary go on at once.
TEST(RaceModelTest, AClickOnTheViewActsByTheStateOfTheRace) {
    const struct {
        RunState State;
        bool OnView;
        bool Closes;
        RunState After;
        bool Stopped;  // from stopped
        int TableScroll;
    } cases[] = {
        {kEnded, true, true, kEnded, true, 0},
        {kResultTable, false, true, kResultTable, true, 0},
        {kRunnersTable, false, false, kBend, false, 0},
        {kBend, true, false, kBend, false, 0},
        {kBend, false, false, kBend, true, 0},
        {kStraight, true, false, kStraight, false, 0},
        {kSlowMotion, true, false, kSlowMotion, true, 0},
        {kCountDown, true, false, kResultTable, true, 320},
        {kCountDown, false, false, kCountDown, true, 0},
    };
    for (const auto& c : cases) {
        Random random(1);
        Race race = SetUpRace(std::nullopt, {}, random);
        race.State = c.State;
        race.Stopped = true;
        race.TableScroll = 0;
        EXPECT_EQ(ClickView(race, c.OnView), c.Closes) << c.State;
        EXPECT_EQ(race.State, c.After) << c.State;
        EXPECT_EQ(race.Stopped, c.Stopped) << c.State;
        EXPECT_EQ(race.TableScroll, c.TableScroll) << c.State;
    }
    for (const int pause : {1, 2}) {
        Random random(1);
        Race race = SetUpRace(std::nullopt, {}, random);
        race.State = kBend;
        race.PauseFrames = pause;
        race.Comment.WaitFrames = 5;
        race.Comment.LinePending = true;
        ClickView(race, true);
        EXPECT_EQ(race.Comment.WaitFrames, pause == 1 ? 0 : 5);
        EXPECT_EQ(race.Comment.LinePending, pause != 1);
    }
}

TEST(RaceModelTest, DemoRacesPlayWithoutAFile) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        const RaceRun run = RunRace(std::nullopt, seed);
        EXPECT_TRUE(run.R.Demo);
        EXPECT_FALSE(run.R.Faulty);
        EXPECT_EQ(run.R.RunnerCount, 18);
        ExpectResultAtThePost(run);
        ExpectWholeCommentary(run);
    }
}

// A name spoilt into an odd number of bytes, as by one half-width character, must not stop the commentary short of
// the result.
TEST(RaceModelTest, ARunnerNamedInHalfWidthCharactersStillHearsTheRaceOut) {
    for (const TextView name : {"テスト０-"_t, "テスト１    9"_t, "X"_t}) {
        const std::string made = testing::MakeReplay("20050501", "05", 11, 8, 3).File;
        std::string file;
        for (Text line : SplitLines(made)) {
            if (line.Length() != 144 && !line.StartsWith("Quillet")) line.Overwrite(4, PadSpace(Pad::Right, 18, name));
            file += std::string(line.Bytes()) + "\r\n";
        }
        const RaceRun run = RunRace(file, 7);
        ASSERT_FALSE(run.R.Faulty) << name;
        EXPECT_TRUE(run.ReachedResult) << name;
        ExpectWholeCommentary(run);
    }
}

}  // namespace
}  // namespace ravelo
