// The colouring of past-run cells: its modes, the marks that class each run, and the colour that a mark gets.
#pragma once

#include <array>
#include <cstdint>

#include "common/racecard/race_card_model.h"
#include "platform/color.h"

namespace sorvan {

// The numbers are stored in settings and in a race's colouring file.
enum class IrowakeMode : std::int16_t {
    Normal,
    Douitu,     // every race that two runners shared
    Select,     // the shared races that the user picked
    Mouse,      // the race under the mouse
    Track,      // turf, dirt, jump
    Jyou,       // course
    Saka,       // uphill or flat straight
    Kyori,      // same, near or other distance
    Class,      // same, higher or lower class
    Gentei,     // restricted or mixed
    Kyakusitu,  // running style
    Baba,       // going
    Timesa,     // time margin
};
inline constexpr int kIrowakeModeCount = 13;

// A byte for each runner slot and each of its ten newest runs: table[slot][run].
using IrowakeTable = std::array<std::array<std::uint8_t, kFullPastRuns>, kMaxCardRunners>;

// A colouring file holds the two tables in this order.
struct IrowakeMark {
    IrowakeTable Selected{};  // 1 where the user picked the run
    IrowakeTable Class{};     // the run's class under the mode in force; 0: none

    bool operator==(const IrowakeMark&) const = default;
};

struct Irowake {
    IrowakeMode Mode = IrowakeMode::Normal;
    IrowakeMark Mark;

    bool operator==(const Irowake&) const = default;
};

// The user's colours for the marks of all modes.
using IrowakeColors = std::array<Color, 71>;

// The background of a run of class `mark`. In the Mouse mode, that of the runs of every other race.
Color GetIrowakeColor(IrowakeMode mode, int mark, const IrowakeColors& color_table);

}  // namespace sorvan
