#include "sorvan/media/logic/running_positions.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kFirstYearShown = 2002;
constexpr int kLengthUnits = 16;
constexpr int kLaneGap = 10;  // pixels between runners that share the strip's width
constexpr int kLastLane = 2;

// Metres from corners 1 to 4 to the finish.
using CornerRow = std::array<int, 4>;
struct CourseCorners {
    TextView Code;
    CornerRow Turf;
    std::optional<CornerRow> OuterTurf;
    CornerRow Dirt;
};
const CourseCorners kCourseCorners[] = {
    {"01", {1500, 1150, 750, 296}, {}, {1350, 1050, 750, 294}},
    {"02", {1450, 1100, 700, 292}, {}, {1300, 1050, 650, 290}},
    {"03", {1450, 1100, 750, 322}, {}, {1270, 1000, 650, 326}},
    {"04", {1500, 1200, 750, 389}, CornerRow{2050, 1800, 1050, 689}, {1350, 1100, 650, 384}},
    {"05", {1950, 1650, 1000, 555}, {}, {1750, 1450, 900, 539}},
    {"06", {1530, 1200, 700, 340}, CornerRow{1680, 1200, 850, 340}, {1330, 1100, 650, 338}},
    {"07", {1430, 1150, 700, 344}, {}, {1280, 1050, 600, 342}},
    {"08", {1653, 1340, 800, 368}, CornerRow{1764, 1450, 850, 444}, {1400, 1200, 800, 369}},
    {"09", {1580, 1350, 880, 387}, CornerRow{1980, 1700, 1080, 494}, {1400, 1200, 780, 373}},
    {"10", {1500, 1150, 700, 323}, {}, {1300, 1050, 600, 321}},
};
constexpr TextView kNiigata = "04";
constexpr int kNiigataRebuilt = 2001;

bool IsOuterTurf(int track) {
    return track == 12 || track == 13 || track == 16 || track == 18 || track == 19 || track == 22;
}

bool TurnsLeft(int track) {
    return (track >= 11 && track <= 16) || track == 23 || track == 27 || track == 53;
}

std::optional<CornerRow> CornerRowOf(const RaceLine& race) {
    const int track = race.TrackCode();
    if (race.JyouCode() == kNiigata && race.Key().Year().ToInt() < kNiigataRebuilt) return std::nullopt;
    for (const CourseCorners& course : kCourseCorners) {
        if (race.JyouCode() != course.Code) continue;
        if (track > RaceLine::kLastTurfTrack) return course.Dirt;
        return IsOuterTurf(track) && course.OuterTurf ? *course.OuterTurf : course.Turf;
    }
    return std::nullopt;
}

// The mean of the gaps that are known; empty when they sum or count to nothing.
template <class Gaps>
std::optional<int> MeanGap(const Gaps& gaps) {
    long long sum = 0;
    int count = 0;
    for (const int gap : gaps) {
        if (gap == kNoGap) continue;
        sum += gap;
        ++count;
    }
    if (sum == 0 || count == 0) return std::nullopt;
    return static_cast<int>(sum / count);
}

// Exchange sort, as the strip has always ordered its runners: a later entry moves forward when it goes first.
template <class Before>
void ExchangeSort(std::vector<int>& order, Before before) {
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        for (std::size_t m = k + 1; m < order.size(); ++m) {
            if (before(order[m], order[k])) std::swap(order[k], order[m]);
        }
    }
}

// A horse number of one or two digits at the front, and a comma after it.
std::optional<int> TakeNumber(TextView& text) {
    int length = 0;
    while (length < 2 && IsDigit(text.At(length + 1))) ++length;
    if (length == 0) return std::nullopt;
    const int number = text.Left(length).ToInt();
    text = text.From(length + 1);
    if (text.At(1) == ',') text = text.From(2);
    return number;
}

}  // namespace

CornerDistances SetCornerDistance(TextView race_line) {
    const RaceLine race(race_line);
    CornerDistances corners;
    const std::optional<CornerRow> row = CornerRowOf(race);
    if (!row) return corners;
    corners.LeftTurn = TurnsLeft(race.TrackCode());
    for (int k = 0; k < RaceLine::kCornerCount; ++k) {
        const int corner = race.Corner(k).Corner();
        if (corner < 1 || corner > 4) continue;
        corners.D[static_cast<std::size_t>(corner - 1)] = race.Kyori() - (*row)[static_cast<std::size_t>(corner - 1)];
    }
    return corners;
}

int FirstLapMetres(int kyori) {
    const int odd_metres = kyori % 200;
    return odd_metres == 100 || odd_metres == 150 ? odd_metres : 200;
}

int MarginUnits(TextView code) {
    int units = 0;
    switch (const char first = code.At(1)) {
        case 'A':
        case 'H': units = 1; break;
        case 'K': units = 2; break;
        case 'T': units = 176; break;
        case 'Z': units = 10 * kLengthUnits; break;
        default: units = IsDigit(first) ? kLengthUnits * (first - '0') : 0;
    }
    switch (code.Field(2, 2).ToInt()) {
        case 12: return units + 8;
        case 14: return units + 4;
        case 34: return units + 12;
        default: return units;
    }
}

std::optional<std::vector<PassedHorse>> ParsePassingOrder(TextView order) {
    std::vector<PassedHorse> passed;
    int extra = 0;
    const auto list = [&passed, &extra](int umaban) {
        passed.push_back({umaban, static_cast<int>(passed.size()) + extra});
    };
    TextView rest = order;
    for (int tokens = 1; !rest.IsEmpty() && !rest.StartsWith("  ") && passed.size() < kVideoSlots; ++tokens) {
        if (tokens > rest.Length()) break;
        const char first = rest.At(1);
        if (first == '(') {
            const int close = rest.Find(")");
            if (close == 0) return std::nullopt;
            Text group = rest.Field(2, close - 2);
            rest = rest.From(close + 1);
            if (!passed.empty()) extra += 16;
            if (const int star = group.Find("*"); star != 0) {
                TextView after = TextView(group).From(star + 1);
                if (const std::optional<int> leader = TakeNumber(after)) {
                    list(*leader);
                    extra += 8;
                    group = group.Left(star - 1) + after;
                }
            }
            TextView members = group;
            while (!members.IsEmpty() && passed.size() < kVideoSlots) {
                if (const std::optional<int> umaban = TakeNumber(members)) {
                    list(*umaban);
                } else {
                    members = members.From(2);
                }
            }
            continue;
        }
        if (first == '-' || first == '=') {
            extra += first == '-' ? 32 : 96;
            rest = rest.From(2);
        } else {
            if (!IsDigit(first)) rest = rest.From(2);
            if (!passed.empty()) extra += 4;
        }
        if (const std::optional<int> umaban = TakeNumber(rest)) {
            list(*umaban);
        } else if (const char next = rest.At(1); next != '(' && next != '-' && next != '=') {
            rest = rest.From(2);
        }
    }
    return passed;
}

namespace {

// The rows of the gap table beside those of the corners.
constexpr std::size_t kGapsAt600 = 0;
constexpr std::size_t kGapsAtFinish = 5;
// Gap units: ten to a tenth of a second behind, kLengthUnits to a length.
constexpr int kUnitsPerTenth = 10;
// A runner's gap 600 metres out moves a tenth of the way towards its gap at the post, by this many units at most.
constexpr int kMostPullTowardsFinish = 5;
constexpr double kPixelsPerUnit = 1.2;
// A field spread wider than this many pixels is shrunk only so far: the runners beyond stand at the strip's end.
constexpr int kWidestShrunk = 500;
// The abnormality code of a runner that stopped in the race.
constexpr int kStopped = 4;

// From kFirstYearShown on, with laps and a first corner order, and neither on a straight course nor over jumps.
bool MayShow(const RaceLine& race) {
    const int track = race.TrackCode();
    return race.Key().Year().ToInt() >= kFirstYearShown && race.LapTime(0) != 0 &&
           !race.Corner(0).Jyuni().Trim().IsEmpty() && !RaceLine::IsStraightTrack(track) &&
           !RaceLine::IsJumpTrack(track);
}

// What the gaps are worked out from, by slot.
struct RunnerTimes {
    std::vector<int> At600;     // tenths to 600 metres out; kNoGap without the time or the last 600 metres
    std::vector<int> Chakujun;  // 0 for none
};

// Also the plan's finish times and whether any runner is marked.
RunnerTimes ReadRunnerTimes(const VideoRace& video, PositionPlan& plan) {
    const auto n = static_cast<std::size_t>(plan.Count);
    RunnerTimes times{std::vector<int>(n), std::vector<int>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        const VideoRunner& runner = video.Slots[i];
        const RunnerLine line(runner.Line);
        const int finish = line.TimeInTenths();
        const int last600 = line.Field(RunnerLine::kHaronTimeL3).ToInt(999);
        const bool timed = finish != 0 && last600 != 0 && last600 != 999;
        times.At600[i] = timed ? finish - last600 : kNoGap;
        plan.Finish[i] = finish == 0 ? kNoGap : finish;
        times.Chakujun[i] = GetChakujun(runner.Line);
        plan.AnyMarked = plan.AnyMarked || runner.Marked;
    }
    return times;
}

std::vector<int> Slots(int count) {
    std::vector<int> slots(static_cast<std::size_t>(count));
    std::iota(slots.begin(), slots.end(), 0);
    return slots;
}

// The gaps at the post, in the order of arrival: each runner's margin added to the gap of the one before it, or
// where the margin is blank its time behind the first.
void PutFinishGaps(const VideoRace& video, const RunnerTimes& times, PositionPlan& plan) {
    const auto finish = [&plan](int slot) { return plan.Finish[static_cast<std::size_t>(slot)]; };
    const auto place = [&times](int slot) { return times.Chakujun[static_cast<std::size_t>(slot)]; };
    std::vector<int> finish_order = Slots(plan.Count);
    ExchangeSort(finish_order,
                 [&](int m, int k) { return place(m) != 0 && (finish(m) < finish(k) || place(m) < place(k)); });
    auto& at_finish = plan.Gap[kGapsAtFinish];
    const int reference = finish(finish_order.front());
    at_finish[static_cast<std::size_t>(finish_order.front())] = 0;
    int last_gap = 0;
    for (std::size_t k = 1; k < finish_order.size(); ++k) {
        const int slot = finish_order[k];
        if (finish(slot) == kNoGap) continue;
        const TextView margin = RunnerLine(video.Slots[static_cast<std::size_t>(slot)].Line).ChakusaCode();
        last_gap = margin == "   " ? (finish(slot) - reference) * kUnitsPerTenth : last_gap + MarginUnits(margin);
        at_finish[static_cast<std::size_t>(slot)] = last_gap;
    }
}

// The gaps 600 metres out by the times behind the first there, each pulled towards its gap at the post.
void Put600Gaps(const RunnerTimes& times, PositionPlan& plan) {
    const auto a600 = [&times](int slot) { return times.At600[static_cast<std::size_t>(slot)]; };
    std::vector<int> order600 = Slots(plan.Count);
    ExchangeSort(order600, [&](int m, int k) { return a600(m) < a600(k); });
    const auto& at_finish = plan.Gap[kGapsAtFinish];
    auto& at_600 = plan.Gap[kGapsAt600];
    const int reference600 = a600(order600.front());
    at_600[static_cast<std::size_t>(order600.front())] = 0;
    for (std::size_t k = 1; k < order600.size(); ++k) {
        const int slot = order600[k];
        if (a600(slot) == kNoGap) continue;
        const int gap = (a600(slot) - reference600) * kUnitsPerTenth;
        const int goal = at_finish[static_cast<std::size_t>(slot)];
        const int pull = std::min(std::abs(goal - gap) / 10, kMostPullTowardsFinish);
        at_600[static_cast<std::size_t>(slot)] = gap < goal ? gap + pull : gap > goal ? gap - pull : gap;
    }
}

struct CornerEntry {
    int Corner = 0;
    std::vector<PassedHorse> Passed;
    int Mean = 0;
    bool Read = false;
};
using CornerEntries = std::array<CornerEntry, RaceLine::kCornerCount>;

// The race's corner entries with the gaps of their passing orders; an entry of no corner, or with no order, is left
// unread. Empty where an order is garbled or its gaps sum to nothing.
std::optional<CornerEntries> ReadCorners(const RaceLine& race) {
    CornerEntries entries;
    for (int k = 0; k < RaceLine::kCornerCount; ++k) {
        const CornerOrder corner = race.Corner(k);
        CornerEntry& entry = entries[static_cast<std::size_t>(k)];
        entry.Corner = corner.Corner();
        if (entry.Corner < 1 || entry.Corner > 4 || corner.Jyuni().Trim().IsEmpty()) continue;
        std::optional<std::vector<PassedHorse>> passed = ParsePassingOrder(corner.Jyuni());
        if (!passed) return std::nullopt;
        entry.Passed = std::move(*passed);
        std::vector<int> gaps;
        for (const PassedHorse& horse : entry.Passed) gaps.push_back(horse.Gap);
        const std::optional<int> mean = MeanGap(gaps);
        if (!mean) return std::nullopt;
        entry.Mean = *mean;
        entry.Read = true;
    }
    return entries;
}

// The passing orders count places rather than distance: each corner's gaps, from the fourth back, are scaled to a
// mean drawn from those 600 metres out and at the post or the corner after it, and for the second and first corners
// from the mean of the race's second and first entries. The entries are taken from the last, each as long as it is
// the corner expected next; false where a corner has nothing to scale by.
bool PutCornerGaps(const CornerEntries& entries, int mean600, int mean_finish, PositionPlan& plan) {
    int previous = 0;
    int expected = 4;
    for (int k = RaceLine::kCornerCount - 1; k >= 0; --k) {
        const CornerEntry& entry = entries[static_cast<std::size_t>(k)];
        if (!entry.Read || entry.Corner != expected) continue;
        int target = 0;
        switch (expected) {
            case 4: target = (3 * mean600 + mean_finish) / 4; break;
            case 3: target = (2 * mean600 + previous) / 3; break;
            case 2: target = (2 * entries[1].Mean + mean600 + previous) / 4; break;
            default: target = (2 * entries[0].Mean + mean600 + previous) / 4; break;
        }
        // Two abreast alone average less than one place: a corner with nothing to scale by switches the strip off.
        if (entry.Mean == 0) return false;
        const float scale = static_cast<float>(static_cast<double>(target) / entry.Mean * 100);
        auto& row = plan.Gap[static_cast<std::size_t>(expected)];
        std::vector<int> scaled;
        for (const PassedHorse& horse : entry.Passed) {
            const int gap = static_cast<int>(horse.Gap * 0.01 * scale);
            scaled.push_back(gap);
            if (horse.Umaban >= 1 && horse.Umaban <= kVideoSlots) row[static_cast<std::size_t>(horse.Umaban - 1)] = gap;
        }
        const std::optional<int> mean = MeanGap(scaled);
        if (!mean) return false;
        previous = *mean;
        --expected;
    }
    return true;
}

// The percentage that fits the widest gap before the post, in pixels, into the strip; 100 where all are 0. A runner
// that stopped is left out of it.
int PositionScaleOf(const VideoRace& video, const PositionPlan& plan) {
    int widest = 0;
    for (int i = 0; i < plan.Count; ++i) {
        if (RunnerLine(video.Slots[static_cast<std::size_t>(i)].Line).IjyouCode() == kStopped) continue;
        for (std::size_t row = kGapsAt600; row < kGapsAtFinish; ++row) {
            const int gap = plan.Gap[row][static_cast<std::size_t>(i)];
            if (gap != kNoGap) widest = std::max(widest, gap);
        }
    }
    if (widest == 0) return 100;
    const int shown = std::min(static_cast<int>(widest * kPixelsPerUnit), kWidestShrunk);
    return static_cast<int>(static_cast<double>(kStripWidth) / shown * 100);
}

}  // namespace

std::optional<PositionPlan> PreparePositions(const VideoRace& video) {
    const RaceLine race(video.RaceLine);
    if (!MayShow(race)) return std::nullopt;
    PositionPlan plan;
    plan.Corners = SetCornerDistance(video.RaceLine);
    const bool any_empty = std::ranges::any_of(video.Slots, [](const VideoRunner& r) { return r.Line.IsEmpty(); });
    if (plan.Corners.Of(4) == -1 || any_empty || video.Slots.empty()) return std::nullopt;

    plan.Count = static_cast<int>(video.Slots.size());
    plan.Kyori = race.Kyori();
    plan.FirstLap = FirstLapMetres(plan.Kyori);
    for (int k = 0; k < RaceLine::kLapCount; ++k) plan.Laps[static_cast<std::size_t>(k)] = race.LapTime(k);
    for (auto& row : plan.Gap) row.fill(kNoGap);

    const RunnerTimes times = ReadRunnerTimes(video, plan);
    if (std::ranges::all_of(times.At600, [](int time) { return time == kNoGap; })) return std::nullopt;
    PutFinishGaps(video, times, plan);
    Put600Gaps(times, plan);

    const std::optional<CornerEntries> corners = ReadCorners(race);
    if (!corners) return std::nullopt;
    const std::optional<int> mean600 = MeanGap(plan.Gap[kGapsAt600]);
    const std::optional<int> mean_finish = MeanGap(plan.Gap[kGapsAtFinish]);
    if (!mean600 || !mean_finish) return std::nullopt;
    if (!PutCornerGaps(*corners, *mean600, *mean_finish, plan)) return std::nullopt;

    plan.PositionScale = PositionScaleOf(video, plan);
    return plan;
}

int LeaderDistance(const PositionPlan& plan, int race_second, int sub_ms) {
    int total = 0;
    int metres = 0;
    for (std::size_t k = 0; k < plan.Laps.size() && plan.Laps[k] != 0; ++k) {
        const int lap = plan.Laps[k];
        const int length = k == 0 ? plan.FirstLap : 200;
        total += lap;
        if (race_second * 10 < total) {
            const int tenths = race_second * 10 + sub_ms / 100;
            const int speed = length / std::max(lap / 10, 1);  // whole seconds; a lap under one takes one
            return metres + speed * (lap - (total - tenths)) / 10;
        }
        metres += length;
    }
    return metres;
}

namespace {

// The race second that the player's "mm:ss" shows: a race video begins 3 seconds before the start, a patrol video 7.
std::optional<int> RaceSecond(const MomentInput& input) {
    const TextView position = input.Position;
    if (position.Length() != 5 || position.At(3) != ':') return std::nullopt;
    const int minutes = position.Left(2).ToInt(-1);
    const int seconds = position.Field(4, 2).ToInt(-1);
    const int second = minutes * 60 + seconds - (input.Patrol ? 7 : 3);
    if (minutes < 0 || seconds < 0 || second < 0) return std::nullopt;
    return second;
}

// Where the leader is: past corner `From`, or before the first corner the race has, and the per cent of the way to
// the next corner or the post that the strip has moved.
struct Stretch {
    int From = 4;
    bool AtStart = false;
    float Percent = 0;
};

Stretch StretchAt(const PositionPlan& plan, int leader_metres) {
    const CornerDistances& corners = plan.Corners;
    Stretch stretch;
    int& g = stretch.From;
    for (int k = RaceLine::kCornerCount - 1; k >= 0; --k) {
        // The corners in the order of the race's entries, which the plan keeps by corner number.
        const int corner = k + 1;
        if (corners.Of(corner) == -1) continue;
        if (corners.Of(corner) < leader_metres) break;
        g = corner - 1;
    }
    stretch.AtStart = g == 0 || corners.Of(g) == -1;
    const int next = g == 4 ? plan.Kyori : corners.Of(g + 1);
    const int length = stretch.AtStart ? next : next - corners.Of(g);
    const int covered = stretch.AtStart ? leader_metres : leader_metres - corners.Of(g);
    float p = 0;
    if (length != 0 && covered != 0) {
        p = static_cast<float>(static_cast<double>(covered) / length * 100);
        // Over a run of more than 500 metres to the first corner, its first 200 metres make 60 per cent of the
        // change; in the straight, its first half makes 35.
        if (stretch.AtStart && length > 500) {
            const double b = 200.0 / length * 100;
            p = static_cast<float>(p < b ? p / b * 60 : p == b ? 60 : (p - b) / (100 - b) * 40 + 60);
        } else if (g == 4) {
            p = static_cast<float>(p < 50 ? p * 0.02 * 35 : p == 50 ? 35 : (p - 50) * 0.02 * 65 + 35);
        }
    }
    stretch.Percent = std::min(p, 100.0F);
    return stretch;
}

// Each runner's pixels behind the front of the field, moved from its gap at the corner passed towards its gap at the
// next corner or the post, by slot; kNoGap for one not shown.
std::vector<int> PixelsOf(const PositionPlan& plan, const Stretch& stretch) {
    const int g = stretch.From;
    const float p = stretch.Percent;
    std::vector<int> x(static_cast<std::size_t>(plan.Count), kNoGap);
    for (int i = 0; i < plan.Count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const int target = plan.Gap[g == 4 ? kGapsAtFinish : static_cast<std::size_t>(g + 1)][slot];
        const int origin = stretch.AtStart ? 0 : plan.Gap[static_cast<std::size_t>(g)][slot];
        if ((stretch.AtStart ? target : origin) == kNoGap) continue;
        double place = origin;
        if (p != 0 && target != origin) place = static_cast<int>(origin + p * (target - origin) * 0.01);
        int shown = static_cast<int>(place * kPixelsPerUnit);
        if (plan.PositionScale < 100 && shown != 0) shown = static_cast<int>(shown * 0.01 * plan.PositionScale);
        x[slot] = shown;
    }
    return x;
}

// Runners closer than kLaneGap to the one ahead stack upwards from the bottom lane, a pair or a trio in the order of
// their slots, the lowest at the bottom. `order` is front first.
std::array<int, kVideoSlots> StackLanes(const std::vector<int>& order, const std::vector<int>& x) {
    const auto at = [&x](int slot) { return x[static_cast<std::size_t>(slot)]; };
    std::array<int, kVideoSlots> lanes;
    lanes.fill(kLastLane);
    int lane = kLastLane;
    for (std::size_t k = 1; k < order.size(); ++k) {
        const int slot = order[k];
        const int ahead = order[k - 1];
        if (at(slot) == kNoGap) continue;
        auto& own = lanes[static_cast<std::size_t>(slot)];
        if (at(slot) - at(ahead) < kLaneGap) {
            lane = std::max(lane - 1, 0);
            own = lane;
            if (lane == 1 && ahead > slot) {
                own = kLastLane;
                lanes[static_cast<std::size_t>(ahead)] = 1;
            }
            if (lane == 0 && k >= 2) {
                std::array trio{order[k - 2], ahead, slot};
                std::ranges::sort(trio);
                lanes[static_cast<std::size_t>(trio[0])] = 2;
                lanes[static_cast<std::size_t>(trio[1])] = 1;
                lanes[static_cast<std::size_t>(trio[2])] = 0;
            }
        } else {
            own = kLastLane;
        }
        lane = own;
    }
    return lanes;
}

// Once the leader is home, the front runner's time with its tenth; once that time is up, without it; before, the
// race time and the leader's metres run.
Text TimeText(const PositionPlan& plan, int front_slot, int second, int leader_metres, TextView arrow) {
    // The front runner's finishing time, kept in tenths.
    const int finish = plan.Finish[static_cast<std::size_t>(front_slot)];
    const Text minutes = IntToText(finish / 600);
    const Text seconds = PadZero(Pad::Left, 2, finish % 600 / 10);
    if (leader_metres >= plan.Kyori) return "  " + minutes + "." + seconds + "." + IntToText(finish % 10) + "       ";
    if (finish / 10 < second) return "  " + minutes + "." + seconds + "         ";
    if (second < 1) return Text("  0.00         ");
    const Text tail = leader_metres < 1 ? Text("         ")
                                        : "  (" + PadSpace(Pad::Left, 4, IntToText(leader_metres / 10 * 10)) + "m)";
    return arrow + IntToText(second / 60) + "." + PadZero(Pad::Left, 2, second % 60) + tail;
}

}  // namespace

std::optional<StripMoment> PositionsAt(const PositionPlan& plan, StripState& state, const MomentInput& input) {
    const std::optional<int> race_second = RaceSecond(input);
    if (!race_second) return std::nullopt;
    const int second = *race_second;
    if (second != state.LastSecond) {
        state.SubSecond = 0;
        state.LastSecond = second;
    } else {
        state.SubSecond += input.IntervalMs;
    }
    if (state.SubSecond != 0 && input.Scanning) return std::nullopt;

    const int d = LeaderDistance(plan, second, state.SubSecond);
    const Stretch stretch = StretchAt(plan, d);
    StripMoment moment;
    const int g = stretch.From;
    moment.Mirrored = plan.Corners.LeftTurn != (input.ChangeAtCorners && g >= 1 && g <= 3);

    std::vector<int> x = PixelsOf(plan, stretch);
    const auto at = [&x](int slot) -> int& { return x[static_cast<std::size_t>(slot)]; };
    std::vector<int> order = Slots(plan.Count);
    ExchangeSort(order, [&](int m, int k) { return at(m) < at(k); });
    const int front = at(order.front());
    for (const int slot : order) {
        if (at(slot) == kNoGap) continue;
        at(slot) = std::min(at(slot) - front, kStripWidth - kStripMarkWidth);
    }
    // Within a second the lanes stay as they were at its start.
    if (state.SubSecond == 0) state.Lane = StackLanes(order, x);
    for (const int slot : order) {
        if (at(slot) != kNoGap) moment.Marks.push_back({slot, at(slot), state.Lane[static_cast<std::size_t>(slot)]});
    }

    if (!input.ShowTime) return moment;
    const TextView arrow = moment.Mirrored ? "→"_t : "←"_t;
    moment.TimeText = input.Patrol ? Text(arrow) : TimeText(plan, order.front(), second, d, arrow);
    return moment;
}

int PositionsPerSecond(int setting) {
    constexpr int kAllowed[] = {1, 2, 4, 5, 10, 20};
    return std::ranges::find(kAllowed, setting) != std::end(kAllowed) ? setting : 5;
}

}  // namespace sorvan
