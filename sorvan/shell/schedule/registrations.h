// Special registrations, made to read like the races of a day that isn't scheduled yet.
#pragma once

#include <utility>

#include "common/records/tokubetu_line.h"

namespace sorvan {

// The name and conditions at the places where a race record has them.
inline Text AsRaceLine(TokubetuLine registration) {
    constexpr std::pair<FieldSpan, FieldSpan> kMoves[] = {
        {TokubetuLine::kSyubetuCode, RaceLine::kSyubetuCode}, {TokubetuLine::kKigouCode, RaceLine::kKigouCode},
        {TokubetuLine::kJyokenCode, RaceLine::kJyokenCode},   {TokubetuLine::kKyori, RaceLine::kKyori},
        {TokubetuLine::kTrackCode, RaceLine::kTrackCode},
    };
    Text race = registration.Line().Left(NamedRaceLine::kGradeCode.Position);
    for (const auto& [from, to] : kMoves) race.Overwrite(to.Position, registration.Field(from));
    return race;
}

}  // namespace sorvan
