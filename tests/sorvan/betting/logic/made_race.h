// A race for the bet panel's tests: horses 1 to n, two to a frame, each named by its number.
#pragma once

#include <set>

#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/touhyou_panel.h"
#include "tests/support/card_lines.h"

namespace sorvan::test {

inline constexpr TextView kTouhyouRace = "2025112905040811";

// Off at 15:40; `race` is written over the race's line after that.
inline TouhyouRace MadeTouhyouRace(int n, const std::set<int>& scratched = {}, card_lines::Fields race = {}) {
    Lines runners;
    std::vector<bool> torikeshi;
    for (int horse = 1; horse <= n; ++horse) {
        runners.push_back(
            card_lines::Runner(kTouhyouRace, Format("20210{:05}", horse),
                               {{RunnerLine::kWakuban, IntToText((horse + 1) / 2)},
                                {RunnerLine::kBamei, PadSpace(Pad::Right, 36, Format("ホース{}", horse))}}));
        torikeshi.push_back(scratched.contains(horse));
    }
    const Text line =
        card_lines::Race(kTouhyouRace, {{RaceLine::kTorokuTousu, Format("{:02}", n)}, {RaceLine::kHassoTime, "1540"}});
    return MakeTouhyouRace(card_lines::With(line, race), runners, torikeshi);
}

}  // namespace sorvan::test
