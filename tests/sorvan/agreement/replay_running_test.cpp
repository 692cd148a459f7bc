// A finished race of the sample season as the replay sets it up and runs it from its replay file, against the store:
// the corner places it carries, the field it starts with, the names and numbers it shows, whom its commentary
// names, the furlong poles and the order at the post.
#include <gmock/gmock.h>

#include <array>
#include <map>
#include <memory>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "ravelo/model/race.h"
#include "ravelo/model/texts.h"
#include "sorvan/media/replay_file.h"
#include "sorvan/state/app_state.h"
#include "sorvan/store/data_store.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr FieldSpan kCornerPlaces{RunnerLine::kCornerJyuni[0].Position, 8};

struct Played {
    Text Key;
    Lines Data;
    Lines File;
    ravelo::Race Race;
    std::array<double, ravelo::kMaxRunners> StartGaps{};       // by slot, behind the leader 600 metres out
    std::vector<Text> Said;                                    // the commentary's lines as they were queued
    std::vector<std::array<int, ravelo::kMaxRunners>> Orders;  // and the running order when each was chosen
    std::vector<int> States;
    std::vector<int> Home;  // by slot, the frame in which the runner passed the post; -1 not before the end
    std::vector<std::pair<int, double>> Poles;  // each furlong pole as it came into view, and the watched runner's way
};

// Runs the race to its end with numbered names, so that every name the commentary says carries its number.
Played Play(const Text& key, const Lines& data, const Lines& file) {
    Played played{.Key = key, .Data = data, .File = file};
    ravelo::Random random(3);
    played.Race = ravelo::SetUpRace(JoinLines(file), {.RunnersTable = false, .NumberedNames = true}, random);
    ravelo::Race& race = played.Race;
    played.Home.assign(static_cast<std::size_t>(race.RunnerCount), -1);
    for (int slot = 0; slot < race.RunnerCount; ++slot)
        played.StartGaps[static_cast<std::size_t>(slot)] = race.U(slot).Gap;
    bool pending = false;
    for (int frame = 0; frame < 5000 && race.State != ravelo::kEnded; ++frame) {
        const ravelo::Frame shown = ravelo::Advance(race, random);
        if (shown.PoleX && (played.Poles.empty() || played.Poles.back().first != shown.PoleIndex))
            played.Poles.emplace_back(shown.PoleIndex, race.U(race.Watched()).Remain);
        if (race.Comment.LinePending && !pending) {
            const auto queued = std::ranges::find_if(race.Comment.LineSlot.rbegin(), race.Comment.LineSlot.rend(),
                                                     [](const Text& line) { return !line.IsEmpty(); });
            played.Said.push_back(*queued);
            played.Orders.push_back(race.RankOrder);
            played.States.push_back(race.State);
        }
        pending = race.Comment.LinePending;
        for (int slot = 0; slot < race.RunnerCount; ++slot) {
            int& home = played.Home[static_cast<std::size_t>(slot)];
            if (!race.U(slot).Out && race.U(slot).Remain < 0 && home < 0) home = frame;
        }
    }
    return played;
}

class ReplayRunsAsItsRace : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        const std::vector<SampleRace> races = FillSampleStore(folder_->Root());
        const AppState state(folder_->Root());
        const DataStore store(state.Roots);
        played_ = std::make_unique<std::vector<Played>>();
        for (const SampleRace& sample : races) {
            const Lines data = store.GetRaceData(sample.Key);
            const ReplayFile replay = MakeReplayFile(data);
            if (!replay.File.empty()) played_->push_back(Play(sample.Key, data, replay.File));
        }
    }
    static void TearDownTestSuite() {
        played_.reset();
        folder_.reset();
    }
    static const std::vector<Played>& Races() { return *played_; }

private:
    static std::unique_ptr<TempFolder> folder_;
    static std::unique_ptr<std::vector<Played>> played_;
};
std::unique_ptr<TempFolder> ReplayRunsAsItsRace::folder_;
std::unique_ptr<std::vector<Played>> ReplayRunsAsItsRace::played_;

RunnerLine Entry(const Played& played, int slot) {
    return RunnerLine(played.Data[static_cast<std::size_t>(slot) + 1]);
}

// Gives `check` each two runners of a race of whom `ahead` says the first should be in front; returns how many.
template <class Ahead, class Check>
int CheckPairs(const std::vector<Played>& races, Ahead ahead, Check check) {
    int pairs = 0;
    for (const Played& played : races) {
        for (int a = 0; a < played.Race.RunnerCount; ++a) {
            for (int b = 0; b < played.Race.RunnerCount; ++b) {
                if (!ahead(played, a, b)) continue;
                ++pairs;
                check(played, a, b);
            }
        }
    }
    return pairs;
}

// The places of the horses at one corner as its passing order lists them: those in brackets ran abreast and share
// the place after the horses listed before them; "*" leads a bracket whose first horse was just ahead of the rest.
std::map<int, int> PassingPlaces(TextView order) {
    std::map<int, int> places;
    int listed = 0;
    int group_place = 0;
    bool grouped = false;
    bool led = false;
    for (int at = 1; at <= order.Length(); ++at) {
        const char c = order.At(at);
        if (c == '(') {
            grouped = true;
            group_place = listed + 1;
        } else if (c == ')') {
            grouped = false;
        } else if (c == '*') {
            led = true;
        } else if (IsDigit(c)) {
            const int length = IsDigit(order.At(at + 1)) ? 2 : 1;
            const int number = order.Number(at, length);
            at += length - 1;
            if (led) {
                places[number] = 1;
                group_place = 2;
                led = false;
            } else {
                places[number] = grouped ? group_place : listed + 1;
            }
            ++listed;
        }
    }
    return places;
}

TEST_F(ReplayRunsAsItsRace, CarriesTheRecordedCornerPlacesWhichThePassingOrdersGiveToo) {
    int checked = 0;
    for (const Played& played : Races()) {
        const RaceLine race(played.Data.front());
        for (int slot = 0; slot < played.Race.RunnerCount; ++slot) {
            SCOPED_TRACE(ToUtf8(played.Key) + " horse " + std::to_string(slot + 1));
            const Text recorded = played.Data[static_cast<std::size_t>(slot) + 1].Field(kCornerPlaces);
            EXPECT_EQ(ToUtf8(recorded), ToUtf8(played.Race.U(slot).Line.Field(37, 8)));
        }
        for (int entry = 0; entry < RaceLine::kCornerCount; ++entry) {
            const CornerOrder corner = race.Corner(entry);
            if (corner.Jyuni().Trim().IsEmpty()) continue;
            for (const auto& [number, place] : PassingPlaces(corner.Jyuni().TrimRight())) {
                SCOPED_TRACE(ToUtf8(played.Key) + " corner " + std::to_string(corner.Corner()) + " horse " +
                             std::to_string(number));
                ASSERT_LE(number, played.Race.RunnerCount);
                EXPECT_EQ(place, played.Race.U(number - 1).Line.Number(35 + 2 * corner.Corner(), 2));
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

// The replay takes its field at 600 metres out from the runners' times there, which put them in the order in which
// they passed the last corner. Runners timed level there may stand either way round.
TEST_F(ReplayRunsAsItsRace, StartsTheFieldInTheOrderOfTheLastCorner) {
    const auto at_600 = [](const Played& played, int slot) {
        const TextView line = played.Race.U(slot).Line;
        return line.Number(48, 1) * 600 + line.Number(49, 3) - line.Number(45, 3);
    };
    const auto ahead_at_the_corner = [&](const Played& played, int a, int b) {
        const ravelo::Race& race = played.Race;
        if (race.U(a).Out || race.U(b).Out || at_600(played, a) == at_600(played, b)) return false;
        const int corner_a = race.U(a).Line.Number(43, 2);
        const int corner_b = race.U(b).Line.Number(43, 2);
        return corner_a != 0 && corner_b != 0 && corner_a < corner_b;
    };
    const int pairs = CheckPairs(Races(), ahead_at_the_corner, [](const Played& played, int a, int b) {
        EXPECT_LT(played.StartGaps[static_cast<std::size_t>(a)], played.StartGaps[static_cast<std::size_t>(b)])
            << ToUtf8(played.Key) << " horses " << a + 1 << " and " << b + 1;
    });
    EXPECT_GT(pairs, 5000);
}

// Every runner takes between 30 and 60 seconds over the last 600 metres. The records of a jump race have no such
// time, and it is not replayed.
TEST_F(ReplayRunsAsItsRace, TakesTheLast600MetresAtAPaceAHorseRuns) {
    for (const Played& played : Races()) {
        for (int slot = 0; slot < played.Race.RunnerCount; ++slot) {
            if (played.Race.U(slot).Out) continue;
            EXPECT_THAT(played.Race.U(slot).Line.Number(45, 3), testing::AllOf(testing::Ge(300), testing::Le(600)))
                << ToUtf8(played.Key) << " horse " << slot + 1;
        }
    }
}

// Race results sent before the corner places: the passing orders give them back as the full result has them.
TEST_F(ReplayRunsAsItsRace, GivesARaceWithoutItsCornerPlacesThoseOfItsPassingOrders) {
    for (const Played& played : Races()) {
        Lines data = played.Data;
        for (std::size_t i = 1; i < data.size(); ++i) data[i].Overwrite(kCornerPlaces.Position, "00000000");
        const ReplayFile rebuilt = MakeReplayFile(data);
        ASSERT_EQ(played.File.size(), rebuilt.File.size()) << ToUtf8(played.Key) << ToUtf8(rebuilt.Refusal);
        for (std::size_t i = 2; i < rebuilt.File.size(); ++i) {
            EXPECT_EQ(ToUtf8(played.File[i].Field(37, 8)), ToUtf8(rebuilt.File[i].Field(37, 8)))
                << ToUtf8(played.Key) << " horse " << i - 1;
        }
    }
}

TEST_F(ReplayRunsAsItsRace, ShowsEachRunnerByItsNumberNameAndJockeyOnTheCard) {
    for (const Played& played : Races()) {
        const ravelo::Race& race = played.Race;
        ASSERT_EQ(static_cast<std::size_t>(race.RunnerCount) + 2, played.File.size()) << ToUtf8(played.Key);
        ASSERT_EQ(static_cast<std::size_t>(race.RunnerCount) + 1, race.FocusItems.size());
        for (int slot = 0; slot < race.RunnerCount; ++slot) {
            const RunnerLine entry = Entry(played, slot);
            const TextView line = race.U(slot).Line;
            SCOPED_TRACE(ToUtf8(played.Key) + " slot " + std::to_string(slot));
            // The order panel and the commentary number a runner by its slot.
            EXPECT_EQ(slot + 1, entry.Umaban());
            EXPECT_EQ(entry.Umaban(), line.Number(1, 2));
            EXPECT_EQ(entry.Wakuban(), line.Number(3, 1));
            const Text name = ZenkakuTrim(entry.Bamei().Left(18));
            EXPECT_EQ(ToUtf8(name), ToUtf8(ravelo::HorseName(line)));
            EXPECT_TRUE(race.FocusItems[static_cast<std::size_t>(slot) + 1].Contains(name));
            EXPECT_EQ(ToUtf8(entry.KisyuRyakusyo()), ToUtf8(line.Field(27, 8)));
            EXPECT_EQ(entry.Futan(), line.Number(23, 3));
            EXPECT_EQ(entry.SexCode(), line.Number(22, 1));
            EXPECT_EQ(entry.Blinker(), line.Number(26, 1));
            EXPECT_EQ(entry.Barei(), line.Number(65, 2));
            EXPECT_EQ(entry.Ninki(), line.Number(59, 2));
            EXPECT_EQ(entry.Odds(), line.Number(61, 4));
            // A runner that didn't run the race through is left out of the replay.
            EXPECT_EQ(entry.IjyouCode() != 0 && entry.IjyouCode() != 5 && entry.IjyouCode() != 7, race.U(slot).Out);
        }
    }
}

TEST_F(ReplayRunsAsItsRace, TitlesTheRaceAsTheStoreHasIt) {
    for (const Played& played : Races()) {
        const RaceLine race(played.Data.front());
        const Text title = played.Race.Title;
        SCOPED_TRACE(ToUtf8(played.Key) + " " + ToUtf8(title));
        const TextView key = played.Key;
        EXPECT_TRUE(title.Contains(GetJyouName(key.Field(9, 2))));
        EXPECT_TRUE(title.Contains(Text(ravelo::Spaced(key.Field(15, 2))) + "R "));
        EXPECT_TRUE(title.Contains(IntToText(race.Kyori()) + "m "));
        EXPECT_TRUE(title.Contains(Text(GetTenkoName(race.TenkoCode())) + "・"_t));
        const bool dirt = race.TrackCode() > 22;
        EXPECT_TRUE(title.Contains(dirt ? "ダ"_t : "芝"_t));
        const int going = dirt ? race.DirtBabaCode() : race.SibaBabaCode();
        EXPECT_TRUE(title.EndsWith("・"_t + GetBabaName(going).Left(2)));
    }
}

// Every name is said with its number, "３番ＮＡＭＥ"; "３番手" is a place in the running order.
TEST_F(ReplayRunsAsItsRace, NamesOnlyRunnersOfTheRaceByTheirNumbers) {
    int names = 0;
    for (const Played& played : Races()) {
        const ravelo::Race& race = played.Race;
        for (const Text& said : played.Said) {
            SCOPED_TRACE(ToUtf8(played.Key) + " " + ToUtf8(said));
            for (const TextView placeholder : {"/h"_t, "/j"_t, "/s"_t, "/p"_t, "/l"_t, "/r"_t})
                EXPECT_FALSE(said.Contains(placeholder));
            for (int slot = 0; slot < race.RunnerCount; ++slot) {
                const Text name = ravelo::HorseName(race.U(slot).Line);
                const Text numbered = ZenkakuNumber(Entry(played, slot).Umaban()) + "番"_t + name;
                const int at = said.Find(numbered);
                if (at == 0) continue;
                ++names;
                EXPECT_FALSE(race.U(slot).Out) << "horse " << slot + 1;
            }
        }
    }
    EXPECT_GT(names, 3000);
}

TEST_F(ReplayRunsAsItsRace, CallsTheWinnerAndTheSecondAsTheResultPlacesThem) {
    int calls = 0;
    for (const Played& played : Races()) {
        const ravelo::Race& race = played.Race;
        const auto placed = [&](const Text& said, TextView before, TextView after) {
            for (int slot = 0; slot < race.RunnerCount; ++slot) {
                const Text named = ZenkakuNumber(slot + 1) + "番"_t + ravelo::HorseName(race.U(slot).Line);
                if (said.Contains(Text(before) + named + after)) return Entry(played, slot).KakuteiJyuni();
            }
            return -1;
        };
        for (const Text& said : played.Said) {
            SCOPED_TRACE(ToUtf8(played.Key) + " " + ToUtf8(said));
            struct Call {
                const char* Before;
                const char* After;
                int Place;
            } const kCalls[] = {
                {"", "が、勝ちました！", 1},       {"", "が/n", 1},  // ... won the graded race
                {"", "が先頭で、ゴールイン！", 1}, {"そして、２着に", "！", 2},
                {"２着は、わずかに", "！", 2},
            };
            for (const Call& call : kCalls) {
                if (call.After == std::string_view("が/n") && !said.Contains("を制しました！"_t)) continue;
                const int place = placed(said, Text::FromUtf8(call.Before), Text::FromUtf8(call.After));
                if (place < 0) continue;
                ++calls;
                EXPECT_EQ(call.Place, place);
            }
        }
    }
    EXPECT_GT(calls, 300);
}

// In the final bend the caller names the leader as leading and the last runner as the last: the runners that don't
// run stand behind them in the order.
TEST_F(ReplayRunsAsItsRace, CallsTheLeaderAndTheLastInTheBendByTheirPlaces) {
    const struct Call {
        const char* Opening;  // and the name straight after it
        bool Last;
    } kCalls[] = {
        {"先頭は、", false},           {"先頭は、わずかに", false},
        {"依然として、先頭は", false}, {"ここで、", false},  // ... took the lead
        {"最後方から　", true},
    };
    int calls = 0;
    for (const Played& played : Races()) {
        const ravelo::Race& race = played.Race;
        const auto numbered = [&](int slot) {
            return ZenkakuNumber(slot + 1) + "番"_t + ravelo::HorseName(race.U(slot).Line);
        };
        int running = 0;
        for (int slot = 0; slot < race.RunnerCount; ++slot) running += race.Racing(slot);
        for (std::size_t i = 0; i < played.Said.size(); ++i) {
            if (played.States[i] != ravelo::kBend) continue;
            const Text& said = played.Said[i];
            for (const Call& call : kCalls) {
                const Text opening = Text::FromUtf8(call.Opening);
                for (int slot = 0; slot < race.RunnerCount; ++slot) {
                    if (!said.StartsWith(opening + numbered(slot))) continue;
                    const int place = call.Last ? running - 1 : 0;
                    EXPECT_EQ(played.Orders[i][static_cast<std::size_t>(place)], slot)
                        << ToUtf8(played.Key) << " " << ToUtf8(said);
                    ++calls;
                }
            }
        }
    }
    EXPECT_GT(calls, 300);
}

// The finishers cross the post in their order of arrival; runners level in a frame may cross together.
TEST_F(ReplayRunsAsItsRace, BringsTheRunnersHomeInTheirOrderOfArrival) {
    const auto home = [](const Played& played, int slot) { return played.Home[static_cast<std::size_t>(slot)]; };
    const auto arrived_first = [&](const Played& played, int a, int b) {
        return home(played, a) >= 0 && home(played, b) >= 0 &&
               Entry(played, a).NyusenJyuni() < Entry(played, b).NyusenJyuni();
    };
    const int pairs = CheckPairs(Races(), arrived_first, [&](const Played& played, int a, int b) {
        EXPECT_LE(home(played, a), home(played, b)) << ToUtf8(played.Key) << " horses " << a + 1 << " and " << b + 1;
    });
    EXPECT_GT(pairs, 3000);
}

// The poles at 600, 400 and 200 metres come into view as the watched runner reaches them.
TEST_F(ReplayRunsAsItsRace, ShowsEachFurlongPoleAsTheWatchedRunnerReachesIt) {
    for (const Played& played : Races()) {
        ASSERT_EQ(3u, played.Poles.size()) << ToUtf8(played.Key);
        for (int i = 0; i < 3; ++i) {
            const auto [pole, remain] = played.Poles[static_cast<std::size_t>(i)];
            const int metres = 600 - 200 * i;
            EXPECT_EQ(metres, 200 * (pole + 1)) << ToUtf8(played.Key);
            EXPECT_LE(remain, metres) << ToUtf8(played.Key) << " pole " << metres;
            EXPECT_GE(remain, metres - 4) << ToUtf8(played.Key) << " pole " << metres;
        }
    }
}

// The result lists the runners by their official places, a dead heat sharing one, then a runner disqualified, then
// those that didn't run the race through; the order panel leaves them at the post in the order they arrived, a
// runner demoted among them at its arrival.
TEST_F(ReplayRunsAsItsRace, ListsTheResultByThePlacesAndLeavesThePanelInTheOrderOfArrival) {
    int demoted = 0;
    for (const Played& played : Races()) {
        const ravelo::Race& race = played.Race;
        const auto rank = [&](int slot) {
            const RunnerLine entry = Entry(played, slot);
            if (race.U(slot).Out) return 100;
            return entry.KakuteiJyuni() == 0 ? 99 : entry.KakuteiJyuni();
        };
        for (int k = 1; k < race.RunnerCount; ++k) {
            EXPECT_LE(rank(race.ResultOrder[static_cast<std::size_t>(k - 1)]),
                      rank(race.ResultOrder[static_cast<std::size_t>(k)]))
                << ToUtf8(played.Key) << " row " << k + 1;
        }
        for (int slot = 0; slot < race.RunnerCount; ++slot) {
            const RunnerLine entry = Entry(played, slot);
            demoted += entry.IjyouCode() == 7;
            if (race.U(slot).Out || entry.NyusenJyuni() == 0) continue;
            const TextView line = race.U(slot).Line;
            EXPECT_EQ(entry.KakuteiJyuni(), line.Number(57, 2)) << ToUtf8(played.Key) << " horse " << slot + 1;
            EXPECT_EQ(ToUtf8(played.Data[static_cast<std::size_t>(slot) + 1].Field(RunnerLine::kTime)),
                      ToUtf8(line.Field(48, 4)));
        }
    }
    EXPECT_GT(demoted, 0);
    const auto arrived_first = [](const Played& played, int a, int b) {
        return !played.Race.U(a).Out && !played.Race.U(b).Out && Entry(played, a).NyusenJyuni() != 0 &&
               Entry(played, a).NyusenJyuni() < Entry(played, b).NyusenJyuni();
    };
    const int pairs = CheckPairs(Races(), arrived_first, [](const Played& played, int a, int b) {
        EXPECT_LT(played.Race.U(a).TargetGap, played.Race.U(b).TargetGap)
            << ToUtf8(played.Key) << " horses " << a + 1 << " and " << b + 1;
    });
    EXPECT_GT(pairs, 3000);
}

// The running order as the field turns into the straight.
std::array<int, ravelo::kMaxRunners> OrderIntoTheStraight(const Lines& file) {
    ravelo::Random random(3);
    ravelo::Race race = ravelo::SetUpRace(JoinLines(file), {.RunnersTable = false}, random);
    for (int frame = 0; frame < 5000 && race.State <= ravelo::kBend; ++frame) ravelo::Advance(race, random);
    return race.RankOrder;
}

// A runner whose places at the corners the file lacks still runs the bend among the runners about it, as its time at
// 600 metres out places it, rather than going from the middle of the field to its head or its tail.
TEST_F(ReplayRunsAsItsRace, ARunnerWithoutItsCornerPlacesTurnsIntoTheStraightAmongTheField) {
    int checked = 0;
    for (const Played& played : Races()) {
        const ravelo::Race& race = played.Race;
        if (race.Starters() < 7) continue;
        const int slot = race.RankOrder[static_cast<std::size_t>(race.Starters() / 2)];
        Lines file = played.File;
        file[static_cast<std::size_t>(slot) + 2].Overwrite(37, "00000000"_t);
        const auto place = [slot](const std::array<int, ravelo::kMaxRunners>& order) {
            return std::ranges::find(order, slot) - order.begin();
        };
        const auto recorded = place(OrderIntoTheStraight(played.File));
        const auto without = place(OrderIntoTheStraight(file));
        EXPECT_LE(std::abs(recorded - without), 3) << ToUtf8(played.Key) << " horse " << slot + 1;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace sorvan
