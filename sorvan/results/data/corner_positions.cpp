#include "sorvan/results/data/corner_positions.h"

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

// One blank between two numbers is enough; elsewhere it takes as many more as there are numbers missing beside it.
bool IsGapAt(TextView order, int at) {
    int blanks = 0;
    while (order.At(at + blanks) == ' ') ++blanks;
    return blanks > 0 && blanks + IsDigit(order.At(at - 1)) + IsDigit(order.At(at + blanks)) >= 3;
}

void PutCornerPositions(Text& runner_line, RaceLine race, int umaban) {
    for (const FieldSpan field : RunnerLine::kCornerJyuni) PutField(runner_line, field, "00");
    for (int index = 0; index < RaceLine::kCornerCount; ++index) {
        const int corner = race.Corner(index).Corner();
        const std::optional<int> position = GetCornerPosition(race.Corner(index).Jyuni(), umaban);
        if (!position || corner < 1 || corner > RaceLine::kCornerCount) continue;
        PutField(runner_line, RunnerLine::kCornerJyuni[corner - 1], PadZero(Pad::Left, 2, *position));
    }
}

}  // namespace

std::optional<int> GetCornerPosition(TextView order, int umaban) {
    int position = 1;
    int abreast = 0;
    bool in_group = false;
    bool passed = true;
    for (int at = 1; at <= order.Length(); ++at) {
        const char character = order.At(at);
        if (IsGapAt(order, at)) passed = false;
        if (character == '(' || character == ')') {
            if (character == ')') position += abreast;
            in_group = character == '(';
            abreast = 0;
        }
        if (!IsDigit(character)) continue;

        const int digits = IsDigit(order.At(at + 1)) ? 2 : 1;
        if (order.Number(at, digits) == umaban) {
            if (at > 2 && order.At(at - 1) == '*') return 1;
            if (!passed) return std::nullopt;
            return position == 1 && order.Contains("*") ? 2 : position;
        }
        ++(in_group ? abreast : position);
        at += digits - 1;
    }
    return std::nullopt;
}

void DeriveCornerPositions(RaceResult& result) {
    const auto has_last_corner = [](const Text& line) {
        return RunnerLine(line).CornerJyuni(RaceLine::kCornerCount - 1) != 0;
    };
    if (std::ranges::any_of(result.ResultUma, has_last_corner)) return;
    if (result.Race().Corner(0).Jyuni().Trim().IsEmpty()) return;

    int umaban = 0;
    for (Text& line : result.ResultUma) {
        ++umaban;
        if (!line.IsEmpty()) PutCornerPositions(line, result.Race(), umaban);
    }
}

}  // namespace sorvan
