// The races of one day, with the race day's changes applied.
#pragma once

#include <optional>

#include "platform/clock.h"
#include "sorvan/shell/schedule/meeting_days.h"

namespace sorvan {

enum class RaceState { Registered, Coming, FirstThree, FirstFive, Final, Cancelled };

struct ListedRace {
    Text RaceKey;
    Text Name;
    Text Track;
    int Kyori = 0;
    int Tousu = 0;
    RaceState State = RaceState::Coming;
    Text HassoTime;  // hhmm
    // Each of these is 0 unless it differs from the meeting's races before.
    int Tenko = 0;
    int SibaBaba = 0;
    int DirtBaba = 0;

    Text DistanceText() const;  // in hundreds of metres
    Text StateText() const;
    // Only for a race of that day.
    std::optional<int> MinutesToPost(const LocalTime& now) const;
};

struct RaceListRow {
    Text Label;
    std::array<std::optional<ListedRace>, kMeetingsOfDay> Races;
};

struct RaceList {
    std::array<Text, kMeetingsOfDay> Headers;
    std::array<Text, kMeetingsOfDay> Going;  // the latest announcement, or empty
    std::vector<RaceListRow> Rows;           // twelve, or one for each local race; none on a day without races
};

RaceList MakeRaceList(const DataStore& store, const MeetingDay& day, CourseView view);

}  // namespace sorvan
