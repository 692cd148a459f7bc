// Cards whose runners have just the past runs that a test names.
#pragma once

#include "common/racecard/race_card_model.h"
#include "tests/support/card_lines.h"

namespace sorvan {

inline constexpr TextView kCardKey = "2024060905030611";

inline Text PastRun(TextView race_key, card_lines::Fields fields = {}) {
    return card_lines::With(card_lines::ZeroLine(race_key, KakoSeisekiLine::kLength), fields);
}

// The key of a past race that differs for each number.
inline Text PastKey(int number) {
    return Format("{}010106010101", 1900 + number);
}

// For each runner the numbers of its past races.
inline RaceCardModel CardWithRuns(const std::vector<std::vector<int>>& runners) {
    RaceCardModel model{.RaLine = card_lines::Race(kCardKey)};
    for (const std::vector<int>& races : runners) {
        CardRunner runner{.SeLine = card_lines::Runner(kCardKey, Format("20200000{:02}", model.RunnerCount()))};
        for (const int race : races) runner.KakoSeiseki += PastRun(PastKey(race));
        runner.UmaHeader.KakoCount = static_cast<std::int16_t>(races.size());
        model.Runners.push_back(runner);
    }
    return model;
}

}  // namespace sorvan
