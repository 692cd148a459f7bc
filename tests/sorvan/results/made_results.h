// Finished races, made up from the few fields that a test cares about.
#pragma once

#include <gmock/gmock.h>

#include "common/records/payout_line.h"
#include "common/text/text_helpers.h"
#include "tests/support/card_store.h"

namespace sorvan::made_results {

using namespace card_lines;

inline constexpr TextView kKey = "2025050405020411";

auto TextsAre(const auto&... texts) {
    return testing::ElementsAre(Text(texts)...);
}

inline Text WidePadded(TextView text, int length) {
    Text padded = text;
    while (padded.Length() < length) padded += "　"_t;
    return padded;
}

inline Text HorseId(int umaban) {
    return Format("20221000{:02}", umaban);
}

// Without a name, laps, passing orders or payouts.
inline Text PlainRace(TextView key, Fields fields = {}) {
    Text line = Race(key, {{RaceLine::kHondai, WidePadded("", 60)},
                           {RaceLine::kRyakusyo3, WidePadded("", 6)},
                           {RaceLine::kCourseKubun, "  "},
                           {RaceLine::kTenkoCode, "1"}});
    line.Overwrite(982, Text(4 * 72, ' '));
    return With(line, fields);
}

inline Text Finisher(TextView key, int umaban, int place, Fields fields = {}) {
    return With(Runner(key, HorseId(umaban),
                       {{RunnerLine::kUmaban, Format("{:02}", umaban)},
                        {RunnerLine::kKakuteiJyuni, Format("{:02}", place)},
                        {RunnerLine::kBamei, WidePadded("ウマ"_t + ZenkakuNumber(umaban), 36)},
                        {RunnerLine::kSexCode, "1"},
                        {RunnerLine::kBarei, "03"},
                        {RunnerLine::kFutan, "560"},
                        {RunnerLine::kKisyuRyakusyo, "山田太郎"},
                        {RunnerLine::kTime, "1345"},
                        {RunnerLine::kChakusaCode, "   "}}),
                fields);
}

// Horse number i + 1 takes places[i].
inline Lines Finishers(TextView key, const std::vector<int>& places) {
    Lines lines;
    for (int umaban = 1; const int place : places) lines.push_back(Finisher(key, umaban++, place));
    return lines;
}

struct Paid {
    PayoutKind Kind;
    Text Kumi;
    int Pay;
    int Ninki = 0;
};

inline Text WithPayouts(const Text& race_line, const std::vector<Paid>& payouts) {
    Text line = race_line + Text(PayoutTail::kLength, ' ');
    for (const Paid& paid : payouts) {
        const PayoutTail tail = PayoutTail::Of(line);
        int index = 0;
        while (tail.Entry(paid.Kind, index).IsUsed()) ++index;
        const PayoutEntry entry = tail.Entry(paid.Kind, index);
        const auto position = static_cast<int>(entry.Line().Bytes().data() - line.Bytes().data()) + 1;
        line.Overwrite(position,
                       Format("{}{:09}{:0{}}", paid.Kumi, paid.Pay, paid.Ninki, entry.NinkiDigits().Length()));
    }
    return line;
}

}  // namespace sorvan::made_results
