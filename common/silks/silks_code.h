// The silks code: two digits each for the body's colour, pattern colour and pattern, then the same for the
// sleeves. A body of three colours adds "三色" and those three.
#pragma once

#include <array>
#include <optional>

#include "common/records/runner_line.h"
#include "platform/color.h"

namespace sorvan {

// The code for a description such as "青，白一本輪，袖赤": 12 or 22 bytes, or none when it names no body.
Text ParseFukushoku(TextView description);

// Gives the runners of one race their codes, in the order of their numbers. Those without a description wear their
// frame's colour, in two variants that alternate within the frame.
class SilksAssigner {
public:
    Text Next(const RunnerLine& runner);

private:
    int frame_ = 0;
    bool quartered_alternate_ = false;
    bool striped_alternate_ = false;
};

struct SilksCloth {
    Color Ground = kWhite;
    Color Figure = kWhite;
    int Pattern = 0;  // in the body's or the sleeves' own numbering; 0 is plain
};

struct Silks {
    SilksCloth Body;
    SilksCloth Sleeves;
    std::optional<std::array<Color, 2>> SecondAndThird;  // of a three-colour body, in place of its pattern
};

// The one body pattern that runs on over the sleeves.
inline constexpr int kDiagonalStripes = 22;

// Whatever isn't a number counts as 0, so the empty code is plain white.
Silks DecodeSilks(TextView code);

}  // namespace sorvan
