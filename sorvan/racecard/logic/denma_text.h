// The race on the card as plain text: its card with the prediction beside each runner, or one line of its picks.
#pragma once

#include "common/racecard/race_card_model.h"

namespace sorvan {

enum class DenmaTextKind {
    Card,              // the race card, between lines of dashes
    Picks,             // one line of picks
    PicksWithHeading,  // the same, after a heading for the meeting: for a course's first race
};

// Appends the race's lines; false when it had none to add. A race without picks adds no picks line.
bool MakeDenmaText(const RaceCardModel& model, DenmaTextKind kind, Lines& lines);

// Closes a text of picks with the rule that stands under each course's heading.
void EndPicksText(Lines& lines);

}  // namespace sorvan
