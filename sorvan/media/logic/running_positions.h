// Where the runners are at a moment of the race video, estimated from the race's laps, its corner orders and the
// runners' times and margins. Prepared once for a race; each moment of the video then places every runner on a strip
// by its distance behind the front runner.
#pragma once

#include <array>
#include <optional>

#include "sorvan/media/logic/video_race.h"

namespace sorvan {

inline constexpr int kNoGap = 99999;
inline constexpr int kStripWidth = 300;
inline constexpr int kStripMarkWidth = 16;

// The corners' distances from the start; -1 for one that the race doesn't have or the course isn't known.
struct CornerDistances {
    std::array<int, 4> D{-1, -1, -1, -1};  // corners 1 to 4
    bool LeftTurn = false;

    int Of(int corner) const { return D[static_cast<std::size_t>(corner - 1)]; }
};
CornerDistances SetCornerDistance(TextView race_line);

// The gap units of each runner behind the front: row 0 at 600 metres out, rows 1-4 at the corners, row 5 at the
// finish, by slot.
using GapTable = std::array<std::array<int, kVideoSlots>, 6>;

struct PositionPlan {
    CornerDistances Corners;
    GapTable Gap{};
    int PositionScale = 100;  // below 100, the percentage to which the strip is shrunk
    bool AnyMarked = false;
    int Kyori = 0;
    std::array<int, 25> Laps{};             // tenths of a second; 0 ends them
    int FirstLap = 200;                     // metres of the first lap; the others are 200
    std::array<int, kVideoSlots> Finish{};  // tenths, kNoGap without a time
    int Count = 0;                          // slots
};

// Empty when the race can't be shown: too old, no laps or corner orders, a straight or jump race, an unknown course,
// an empty slot, no runner with a time at 600 metres, or a garbled order.
std::optional<PositionPlan> PreparePositions(const VideoRace& race);

// The gaps that a corner's passing order gives, in the order of the horses listed: (horse number, gap). Empty when
// a group isn't closed.
struct PassedHorse {
    int Umaban;
    int Gap;
};
std::optional<std::vector<PassedHorse>> ParsePassingOrder(TextView order);

// The first lap is shorter where the distance isn't a multiple of 200 metres.
int FirstLapMetres(int kyori);

// The margin to the runner ahead, in gap units.
int MarginUnits(TextView chakusa_code);

// The leader's metres at a race second and the tenths counted into it.
int LeaderDistance(const PositionPlan& plan, int race_second, int sub_ms);

// What is kept from one moment to the next.
struct StripState {
    int LastSecond = -1;
    int SubSecond = 0;  // milliseconds into the second
    std::array<int, kVideoSlots> Lane{};
};

struct StripMark {
    int Slot;
    int X;     // from the left, or from the right when the strip is mirrored
    int Lane;  // 0 top to 2 bottom
};

struct StripMoment {
    std::vector<StripMark> Marks;  // the runners drawn, front runner first
    bool Mirrored = false;         // the front is on the right
    Text TimeText;
};

struct MomentInput {
    Text Position;  // the player's "mm:ss"
    bool Scanning = false;
    bool Patrol = false;
    int IntervalMs = 200;
    bool ChangeAtCorners = false;  // turn the strip round between corners 1 and 4
    bool ShowTime = false;         // the race time and the leader's distance
};

// Empty when nothing is to be drawn at this moment.
std::optional<StripMoment> PositionsAt(const PositionPlan& plan, StripState& state, const MomentInput& input);

// 1, 2, 4, 5, 10 or 20 updates a second; any other setting is taken as 5.
int PositionsPerSecond(int setting);

}  // namespace sorvan
