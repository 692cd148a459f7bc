// The race set-up: the replay file or a demo race, the title and focus list, the draws of a simulation, and every
// runner's gaps and lane at the 600-metre point.

#include <cstdlib>

#include "common/text/text_helpers.h"
#include "platform/files.h"
#include "ravelo/model/demo_races.h"
#include "ravelo/model/race.h"
#include "ravelo/model/texts.h"

namespace ravelo {

using namespace sorvan;

namespace {

constexpr TextView kProduct = "Quillet";

// The race line's runner count, and its flag of a replayed race ('0') against a simulation.
int RunnerCountOf(TextView race_line) {
    return race_line.Number(64, 2);
}
bool IsReplayedRace(TextView race_line) {
    return race_line.At(144) == '0';
}

bool IsDigits(TextView field) {
    return std::ranges::all_of(field.Bytes(), [](char c) { return IsDigit(c); });
}

// The last three furlongs and the time, in the seven digits from byte 45. Without the last three furlongs the runner
// would pass the 600-metre point only when it finishes, hundreds of metres behind the field.
bool HasTimes(TextView line) {
    const TextView times = line.Field(45, 7);
    return IsDigits(times) && line.Number(45, 3) != 0;
}

bool TakesPart(TextView line) {
    const char code = line.At(36);
    return code == '0' || code == '5' || code == '7';
}

// In tenths of a second, as a replayed race's runner line gives it; 0 where the store had no time.
int FinishTime(TextView line) {
    return line.Number(48, 1) * 600 + line.Number(49, 3);
}

// The runners that take part reach the post in the order of their arrival places, and none in less time than one
// before it. One placed before a runner that took less time sets all those after it to fall back behind it: far
// enough behind, they never reach the post and the race never ends. So does a finisher without an arrival place, as
// the first to arrive. A runner disqualified or demoted may have no arrival place, and a runner no time: such a
// runner is left out of the comparison.
bool ArriveInTimeOrder(const Race& race, int count) {
    const auto compared = [](TextView line) {
        return TakesPart(line) && line.Number(55, 2) != 0 && FinishTime(line) != 0;
    };
    for (int a = 0; a < count; ++a) {
        const TextView first = race.U(a).Line;
        if (TakesPart(first) && first.At(36) == '0' && first.Number(55, 2) == 0) return false;
        if (!compared(first)) continue;
        for (int b = 0; b < count; ++b) {
            const TextView second = race.U(b).Line;
            if (compared(second) && first.Number(55, 2) < second.Number(55, 2) &&
                FinishTime(first) > FinishTime(second))
                return false;
        }
    }
    return true;
}

template <class Key>
void ExchangeSort(std::vector<int>& order, Key key) {
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            if (key(order[j]) < key(order[i])) std::swap(order[i], order[j]);
        }
    }
}

std::vector<int> Slots(int count) {
    std::vector<int> slots;
    for (int slot = 0; slot < count; ++slot) slots.push_back(slot);
    return slots;
}

// Reads the file into the race; false when it is refused.
bool ReadFile(const std::string& content, Race& race) {
    const std::vector<TextView> lines = SplitLines(content);
    if (lines.size() < 3) return false;
    race.ProducerLine = lines[0];
    race.RaceLine = lines[1];
    if (race.ProducerLine.Contains(kProduct)) race.OwnScheme = true;
    if (race.RaceLine.Length() != 144) return false;
    const int count = RunnerCountOf(race.RaceLine);
    if (count <= 0 || count > kMaxRunners) return false;
    const bool replay = IsReplayedRace(race.RaceLine);
    for (int slot = 0; slot < count; ++slot) {
        const auto index = static_cast<std::size_t>(slot + 2);
        if (index >= lines.size()) return false;
        const int length = lines[index].Length();
        if (length != 111 && length != 72 && length != 84) return false;
        // A runner's last three furlongs and time place it on the course: without them it never reaches the post,
        // and a runner of all zeros there leads so far that the others never do.
        if (replay && TakesPart(lines[index]) && !HasTimes(lines[index])) return false;
        race.U(slot).Line = lines[index];
    }
    // A race that nobody runs would never reach the straight.
    const bool anyone = std::any_of(race.Uma.begin(), race.Uma.begin() + count,
                                    [](const UmaState& uma) { return TakesPart(uma.Line); });
    if (replay && !ArriveInTimeOrder(race, count)) return false;
    return anyone && SetCourse(race.RaceLine).has_value();
}

void PickDemoRace(Race& race, Random& random) {
    const DemoRace& demo = DemoRaces()[static_cast<std::size_t>(random.Mod(static_cast<int>(DemoRaces().size())))];
    race.ProducerLine = Text::FromUtf8(kDemoProducer);
    race.RaceLine = demo.RaceLine;
    race.Simulation = true;
    race.Demo = true;
    const TextView heads = TextView::FromBytes(kDemoHeads);
    std::array<bool, kDemoRunners> taken{};
    const int count = RunnerCountOf(race.RaceLine);
    for (int slot = 0; slot < count; ++slot) {
        int index = random.Mod(kDemoRunners);
        while (taken[static_cast<std::size_t>(index)]) index = (index + 1) % kDemoRunners;
        taken[static_cast<std::size_t>(index)] = true;
        race.U(slot).Line = heads.Field(3 * slot + 1, 3) + demo.Runners[static_cast<std::size_t>(index)];
    }
}

int Draw(Random& random, int low, int high) {
    if (low == high) return low;
    return low + random.Mod(std::abs(high - low));
}

// Turns the simulation's ranges into a finished race in the replay layout.
void DrawSimulation(Race& race, Random& random) {
    const int count = race.RunnerCount;
    std::vector<int> c3(static_cast<std::size_t>(count)), c4(c3.size()), fin(c3.size());
    for (int slot = 0; slot < count; ++slot) {
        const auto k = static_cast<std::size_t>(slot);
        const TextView line = race.U(slot).Line;
        if (race.U(slot).Out) {
            c3[k] = c4[k] = fin[k] = 999;
            continue;
        }
        c3[k] = Draw(random, line.Number(37, 2), line.Number(39, 2));
        c4[k] = Draw(random, line.Number(41, 2), line.Number(43, 2));
        fin[k] = Draw(random, line.Number(45, 2), line.Number(47, 2));
        if (c3[k] - c4[k] > 10) c4[k] = c3[k] - 10;
        if (c4[k] - c3[k] > 10) c4[k] = c3[k] + 10;
        c3[k] = std::clamp(c3[k], 0, 99);
        c4[k] = std::clamp(c4[k], 0, 99);
        if (line.Number(47, 2) < 90) {
            fin[k] = std::max(fin[k], 0);
        } else {
            fin[k] += random.Mod(30);
        }
    }
    for (int j = 0; j < count; ++j) {
        auto& score = fin[static_cast<std::size_t>(j)];
        for (int i = 0; i < j; ++i) {
            if (fin[static_cast<std::size_t>(i)] != score) continue;
            const bool down = (score > 0 && random.Mod(2) == 1) || score > 99;
            score += down ? -1 : 1;
            i = -1;
        }
    }
    const auto sorted_by = [&](const std::vector<int>& scores) {
        std::vector<int> order = Slots(count);
        ExchangeSort(order, [&](int slot) { return scores[static_cast<std::size_t>(slot)]; });
        return order;
    };
    const std::vector<int> order3 = sorted_by(c3), order4 = sorted_by(c4), order_fin = sorted_by(fin);
    const auto place = [&](const std::vector<int>& order, const std::vector<int>& scores, int slot) {
        for (std::size_t at = 0; at < order.size(); ++at) {
            if (scores[static_cast<std::size_t>(order[at])] == scores[static_cast<std::size_t>(slot)])
                return static_cast<int>(at) + 1;
        }
        return 0;
    };
    const int low3 = *std::min_element(c3.begin(), c3.end());
    const int low_fin = *std::min_element(fin.begin(), fin.end());
    for (int slot = 0; slot < count; ++slot) {
        const auto k = static_cast<std::size_t>(slot);
        const Text input = race.U(slot).Line;
        Text line = input.Left(36) + "0000";
        if (race.U(slot).Out) {
            line += Text(18, '0');
        } else {
            const Text finish = PadZero(Pad::Left, 2, place(order_fin, fin, slot));
            line += PadZero(Pad::Left, 2, place(order3, c3, slot)) + PadZero(Pad::Left, 2, place(order4, c4, slot)) +
                    PadZero(Pad::Left, 3, c3[k] - low3) + PadZero(Pad::Left, 3, fin[k] - low_fin) + "    " + finish +
                    finish;
        }
        line += input.Field(49, 2) + input.Field(69, 4) + input.Field(51, 6) + "0" + input.Field(57, 12);
        race.U(slot).Line = line;
    }
}

double MarginValue(TextView code, int finish_time, int previous_time) {
    double value = 0;
    const char first = code.At(1);
    if (first == 'A') {
        value = 0.16;
    } else if (first == 'H') {
        value = 0.08;
    } else if (first == 'K') {
        value = 0.32;
    } else if (first == 'Z') {
        value = 16;
    } else if (first == 'T') {
        value = finish_time - previous_time;
    } else if (IsDigit(first)) {
        value = 1.6 * (first - '0');
    }
    const TextView fraction = code.Field(2, 2);
    if (fraction == "12") value += 0.8;
    if (fraction == "34") value += 1.2;
    if (fraction == "14") value += 0.4;
    return value;
}

void FillFocusList(Race& race) {
    race.FocusItems = {"自動"_t};
    race.InitialFocus = 0;
    for (int slot = 0; slot < race.RunnerCount; ++slot) {
        const UmaState& uma = race.U(slot);
        const Text name = uma.Line.Field(4, 18);
        const Text number = PadSpace(Pad::Left, 2, IntToText(slot + 1));
        if (uma.Out) {
            race.FocusItems.push_back("　  "_t + name);
        } else if (uma.Marked) {
            race.FocusItems.push_back("◎"_t + number + name);
        } else {
            race.FocusItems.push_back("　"_t + number + name);
        }
    }
    if (!race.Choice.DefaultFocus || race.Simulation) return;
    for (int slot = 0; slot < race.RunnerCount; ++slot) {
        if (race.U(slot).Line.At(71) == '2') {
            race.InitialFocus = slot + 1;
            race.Focus = slot;
            return;
        }
    }
}

// Each runner's gap where the bend ends, from its gap now, its gap at the post and its place at the fourth corner,
// taken in that corner's order; its rate over the bend takes it there.
void PlanTheBend(Race& race, const std::vector<int>& fourth, const std::array<int, kMaxRunners>& corner4,
                 Random& random) {
    const double bend = race.Course.BendLeft;
    const auto at = [](const auto& values, int slot) { return values[static_cast<std::size_t>(slot)]; };
    std::array<double, kMaxRunners> entry{};
    int previous = -1;
    for (const int slot : fourth) {
        UmaState& uma = race.U(slot);
        if (uma.Out) continue;
        const int c = at(corner4, slot);
        const double f = c <= uma.Gap ? bend / 600 * 0.1 : bend / 600 * 0.01;
        const double d = uma.TargetGap - uma.Gap;
        double gap = uma.Gap + 0.1 * f * d * std::abs(d);
        if (previous != -1) {
            const double before = at(entry, previous);
            if (c == at(corner4, previous)) {
                gap = before;
            } else if (gap < before) {
                if (c >= 7 && uma.Gap < 10) {
                    gap = uma.Gap;
                    if (c > gap) gap += c / 2;
                } else {
                    gap = uma.Gap > before ? uma.Gap : before + 1;
                }
            }
        }
        gap += random.Mod(5) * 0.1;
        if (previous != -1 && at(entry, previous) - gap > 1) gap = at(entry, previous) + 0.1;
        entry[static_cast<std::size_t>(slot)] = gap;
        uma.Rate = gap != uma.Gap ? (gap - uma.Gap) / bend : 0;
        previous = slot;
    }
}

// The starting lanes: each runner moves in while the lane inside it is free where it stands on the view, and one
// tenth or further back at the fourth corner that ends within 5 units of the winner goes outside those near it.
// `rank` is the order at the 600-metre point.
void PlaceInLanes(Race& race, const std::vector<int>& rank) {
    const int count = race.RunnerCount;
    for (int slot = 0; slot < count; ++slot) {
        UmaState& uma = race.U(slot);
        uma.ScreenX = uma.Gap == 0 ? 0 : static_cast<int>(uma.Gap * 60.024009603841539304);
        uma.Lane = slot;
    }
    for (int round = 0; round < 2; ++round) {
        for (int h = 0; h < count; ++h) {
            UmaState& uma = race.U(h);
            const auto lane_free = [&] {
                for (int other = 0; other < count; ++other) {
                    const UmaState& o = race.U(other);
                    if (other != h && o.Lane == uma.Lane - 1 && std::abs(o.ScreenX - uma.ScreenX) < 112) return false;
                }
                return true;
            };
            while (uma.Lane > 0 && lane_free()) --uma.Lane;
        }
        for (const int o : rank) {
            UmaState& late = race.U(o);
            if (late.Line.Number(43, 2) < 10 || late.TargetGap >= 5) continue;
            for (const int t : rank) {
                if (t == o) continue;
                const UmaState& other = race.U(t);
                if (late.Lane < other.Lane && std::abs(late.ScreenX - other.ScreenX) < 168) late.Lane = other.Lane + 1;
            }
        }
    }
}

// What the file gives of each runner for its placing: its finishing time, and its places at the fourth corner, at the
// post and in the result. A runner that doesn't take part comes after all the others in each.
struct Figures {
    std::array<int, kMaxRunners> FinishTime{};
    std::array<int, kMaxRunners> Corner4{};
    std::array<int, kMaxRunners> Arrival{};
    std::array<int, kMaxRunners> Placing{};
};

template <class Values>
auto At(const Values& values, int slot) {
    return values[static_cast<std::size_t>(slot)];
}

// The figures of each runner; its gap is set to the time it took to the 600-metre point.
Figures ReadFigures(Race& race) {
    Figures figures;
    for (int slot = 0; slot < race.RunnerCount; ++slot) {
        UmaState& uma = race.U(slot);
        const auto k = static_cast<std::size_t>(slot);
        if (uma.Out) {
            uma.Gap = 9999.0;
            figures.FinishTime[k] = 9999;
            figures.Corner4[k] = figures.Arrival[k] = figures.Placing[k] = 99;
            continue;
        }
        const TextView line = uma.Line;
        if (race.Simulation) {
            figures.FinishTime[k] = line.Number(48, 3);
            uma.Gap = line.Number(45, 3) * 0.25;
        } else {
            figures.FinishTime[k] = line.Number(48, 1) * 600 + line.Number(49, 3);
            uma.Gap = figures.FinishTime[k] - line.Number(45, 3);
        }
        figures.Corner4[k] = line.Number(43, 2);
        figures.Arrival[k] = line.Number(55, 2);
        figures.Placing[k] = line.Number(57, 2);
    }
    // A runner that ran without its finishing time in the file would pass the 600-metre point before the start, far
    // ahead of the field. It is taken to have finished in the time of the runner that arrived just before it, or, for
    // the first home or one without an arrival place, of the nearest behind or the last home.
    if (!race.Simulation) {
        for (int slot = 0; slot < race.RunnerCount; ++slot) {
            const auto k = static_cast<std::size_t>(slot);
            if (race.U(slot).Out || figures.FinishTime[k] != 0) continue;
            const int arrival = figures.Arrival[k];
            int before = -1, after = -1, last = -1;
            for (int other = 0; other < race.RunnerCount; ++other) {
                const auto o = static_cast<std::size_t>(other);
                if (race.U(other).Out || figures.FinishTime[o] == 0) continue;
                const int at = figures.Arrival[o];
                if (last == -1 || figures.FinishTime[o] > At(figures.FinishTime, last)) last = other;
                if (arrival == 0 || at == 0) continue;
                if (at <= arrival && (before == -1 || at > At(figures.Arrival, before))) before = other;
                if (at > arrival && (after == -1 || at < At(figures.Arrival, after))) after = other;
            }
            const int like = before != -1 ? before : after != -1 ? after : last;
            if (like == -1) continue;
            figures.FinishTime[k] = At(figures.FinishTime, like);
            race.U(slot).Gap = figures.FinishTime[k] - race.U(slot).Line.Number(45, 3);
        }
    }
    // A runner that the file gives no place at the fourth corner would come first in that corner's order, and the
    // plan for the bend would take it from wherever it is to the head of the field, or send the runners it passes
    // back behind it. It takes the place that its time at the 600-metre point gives it.
    for (int slot = 0; slot < race.RunnerCount; ++slot) {
        const auto k = static_cast<std::size_t>(slot);
        if (race.U(slot).Out || figures.Corner4[k] != 0) continue;
        int place = 1;
        for (int other = 0; other < race.RunnerCount; ++other) {
            place += !race.U(other).Out && race.U(other).Gap < race.U(slot).Gap;
        }
        figures.Corner4[k] = place;
    }
    return figures;
}

// The times to the 600-metre point become gaps behind the first there. Of two level, the one further back at the
// third corner goes halfway to the runner behind. A position is passed over when slot h is out, not the runner at
// position h: every replay has been placed so. `rank` is the order at the 600-metre point.
void GapsAtSixHundredMetres(Race& race, const std::vector<int>& rank) {
    const int count = race.RunnerCount;
    const double t0 = static_cast<int>(race.U(rank[0]).Gap);
    for (int slot = 0; slot < count; ++slot) {
        if (!race.U(slot).Out) race.U(slot).Gap = (race.U(slot).Gap - t0) * 1.2;
    }
    for (int h = 1; h <= count - 2; ++h) {
        if (race.U(h).Out) continue;
        UmaState& here = race.U(rank[static_cast<std::size_t>(h)]);
        const UmaState& ahead = race.U(rank[static_cast<std::size_t>(h - 1)]);
        const UmaState& behind = race.U(rank[static_cast<std::size_t>(h + 1)]);
        if (here.Gap == ahead.Gap && here.Line.Number(41, 2) > ahead.Line.Number(41, 2) && !behind.Out) {
            const double d = behind.Gap - here.Gap;
            if (d != 0) here.Gap += d * 0.5;
        }
    }
}

// The gaps at the post. A simulation's come from its times; a race's build up down the arrival order from the
// margins, and where they fall a unit or more short of a runner's time behind the winner, that time is taken.
// `arrivals` is the arrival order.
void GapsAtThePost(Race& race, const std::vector<int>& arrivals, const Figures& figures) {
    if (race.Simulation) {
        for (int slot = 0; slot < race.RunnerCount; ++slot) race.U(slot).TargetGap = At(figures.FinishTime, slot) / 4;
        return;
    }
    double accumulated = 0;
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        UmaState& uma = race.U(arrivals[i]);
        if (uma.Out) continue;
        const int time = At(figures.FinishTime, arrivals[i]);
        accumulated += MarginValue(uma.Line.Field(52, 3), time, At(figures.FinishTime, arrivals[i - 1]));
        const int behind_winner = time - At(figures.FinishTime, arrivals[0]);
        if (accumulated + 1 <= behind_winner) accumulated = behind_winner;
        uma.TargetGap = accumulated;
    }
}

// The gaps at the 600-metre point and at the post, the plan for the bend and the starting lanes.
void PlaceRunners(Race& race, Random& random) {
    const int count = race.RunnerCount;
    const Figures figures = ReadFigures(race);

    std::vector<int> rank = Slots(count);
    ExchangeSort(rank, [&](int slot) { return race.U(slot).Gap; });
    // Runners home level share their arrival place, and the margin of the second of them tells the dead heat: it is
    // measured from the first, so comes after it whatever the order of the file.
    const auto dead_heat = [&](int slot) { return race.U(slot).Line.At(52) == 'D' ? 1 : 0; };
    // A runner disqualified or demoted may come without its arrival place. It arrived where its time puts it, after
    // the runners home in no more time than it: as the first of the list it would take the winner's place at the post,
    // and the winner's margin would go uncounted.
    const auto arrival_key = [&](int slot) {
        if (race.U(slot).Out || At(figures.Arrival, slot) != 0) return 2 * At(figures.Arrival, slot) + dead_heat(slot);
        int ahead = 0;
        for (int other = 0; other < count; ++other) {
            ahead += !race.U(other).Out && At(figures.Arrival, other) != 0 &&
                     At(figures.FinishTime, other) <= At(figures.FinishTime, slot);
        }
        return 2 * ahead + 1;
    };
    std::vector<int> arrivals = Slots(count);
    ExchangeSort(arrivals, arrival_key);
    // A runner without a placing comes after the placed ones and before those that didn't finish; of runners placed
    // level, the one whose margin tells the dead heat after the other.
    std::vector<int> results = Slots(count);
    ExchangeSort(results, [&](int slot) {
        return 2 * (At(figures.Placing, slot) == 0 ? 98 : At(figures.Placing, slot)) + dead_heat(slot);
    });
    std::vector<int> fourth = arrivals;
    ExchangeSort(fourth, [&](int slot) { return At(figures.Corner4, slot); });

    GapsAtSixHundredMetres(race, rank);
    GapsAtThePost(race, arrivals, figures);
    if (race.Course.BendLeft != 0) PlanTheBend(race, fourth, figures.Corner4, random);
    PlaceInLanes(race, rank);

    for (int i = 0; i < count; ++i) {
        race.RankOrder[static_cast<std::size_t>(i)] = rank[static_cast<std::size_t>(i)];
        race.ResultOrder[static_cast<std::size_t>(i)] = results[static_cast<std::size_t>(i)];
    }
    race.Subject = race.CameraTarget = race.RankOrder[0];
    race.CameraGlide = 10;
}

}  // namespace

int Race::Watched() const {
    if (Focus >= 0 && Focus < RunnerCount && Racing(Focus)) return Focus;
    return Leader();
}

int Race::Starters() const {
    return static_cast<int>(
        std::count_if(Uma.begin(), Uma.begin() + RunnerCount, [](const UmaState& uma) { return !uma.Out; }));
}

Race SetUpRace(const std::optional<std::string>& file, const Choices& choices, Random& random) {
    Race race;
    race.Choice = choices;
    if (file) {
        race.Demo = false;
        race.Faulty = !ReadFile(*file, race);
    }
    if (!file || race.Faulty) {
        race.Uma = {};
        PickDemoRace(race, random);
    } else {
        race.Simulation = !IsReplayedRace(race.RaceLine);
    }
    const TextView prefix = race.Demo || race.Faulty ? "[ デモ ]："_t
                            : race.Simulation        ? "[ シミュレーション ]："_t
                                                     : "[ Ｒａｖｅｌｏ ]："_t;
    race.Title = prefix + RaceDescription(race.RaceLine);
    race.RunnerCount = RunnerCountOf(race.RaceLine);
    race.Course = *SetCourse(race.RaceLine);
    race.MapX = race.Course.MapX;
    race.MapY = race.Course.MapY;
    race.MapSpeed = race.Course.MapSpeedBend;

    const int track = race.RaceLine.Number(62, 2);
    race.RightHanded = !(track <= 16 || track == 23);
    race.Direction = race.RightHanded ? -1 : +1;
    race.ScrollPhase = race.RightHanded ? 72 : 0;

    if (choices.RunnersTable) {
        race.State = kRunnersTable;
        race.Stopped = true;
    }
    for (int slot = 0; slot < race.RunnerCount; ++slot) {
        UmaState& uma = race.U(slot);
        uma.SpriteFrame = random.Mod(8);
        uma.Marked = !race.Simulation && uma.Line.Number(71, 1) != 0;
        uma.Out = !TakesPart(uma.Line);
        if (!uma.Out && race.Simulation && uma.Line.Number(49, 2) == 1) race.FavouriteHorse = slot;
        race.RankOrder[static_cast<std::size_t>(slot)] = slot;
        race.LaneOrder[static_cast<std::size_t>(slot)] = slot;
    }
    FillFocusList(race);
    if (race.Simulation) DrawSimulation(race, random);
    PlaceRunners(race, random);
    return race;
}

}  // namespace ravelo
