// The race that a race-video window shows: its runners as the window lists them.
#pragma once

#include <vector>

#include "platform/text.h"

namespace sorvan {

inline constexpr int kVideoSlots = 28;

struct VideoRunner {
    Text Line;  // empty for a slot that the store has no runner for
    bool Marked = false;
    bool NotStarted = false;
};

struct VideoRace {
    Text RaceLine;
    std::vector<VideoRunner> Slots;  // in horse-number order, at most kVideoSlots

    Lines RunnerLines() const;
    // Each followed by "*".
    Text MarkedHorseIds() const;
    bool IsCentral() const;
};

// The runner lines carry a mark in front: "1" for a horse that the caller wants marked, "0" for the others.
VideoRace TakeHandOver(const Lines& race_data);
// "1" or "0" in front of each runner line, after the race line. Empty slots stay empty.
Lines MarkRunners(const Lines& race_data, TextView horse_ids);

// The slots in list order: by final position, then the others by horse number; the marked runners first if asked.
// Every slot has its row, an empty one too.
std::vector<int> ListOrder(const VideoRace& race, bool marked_first);

// The list's columns of a slot: finishing position and arrival order; frame, horse number and slot; the name.
Lines RowTexts(const VideoRace& race, int slot);
// The slot of a row, from its second column.
int SlotOfRow(TextView second_column);

// "08/01/05東京11R 京成杯(G3)": the window's heading, by which the pool knows a race it shows.
Text VideoRaceHeading(TextView race_line);

}  // namespace sorvan
