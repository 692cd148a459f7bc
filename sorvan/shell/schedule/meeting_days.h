// The meeting days of a year, as the schedule lists them: a row for each day, with up to three meetings.
#pragma once

#include <array>
#include <vector>

#include "sorvan/store/data_store.h"

namespace sorvan {

inline constexpr int kMeetingsOfDay = 3;
inline constexpr int kColumnsOfMeeting = 3;  // the meeting, its main race and that race's class

// Which meetings are shown: an item of the course selector.
struct CourseView {
    int Index = 0;  // 1 to 10 are course codes

    bool IsAllCourses() const { return Index == 0; }
    bool IsOneCourse() const { return Index >= 1 && Index <= 10; }
    bool IsLocal() const { return Index == 11; }  // local and overseas
    bool IsRegistrations() const { return Index == 12; }
    bool Admits(TextView jyou_code) const { return !IsOneCourse() || jyou_code.ToInt() == Index; }
};

struct MeetingDay {
    Text Date;                                     // yyyymmdd
    std::array<Text, kMeetingsOfDay> NitteiLines;  // east, west and the rest in the view of all courses; may be empty
    bool Registration = false;                     // after the last scheduled day

    // The date and course of a meeting, or nothing.
    Text DayJyouKey(int meeting) const;
    // Those of the meetings that there are, in their order.
    Lines DayJyouKeys() const;
};

bool HasScheduleFiles(const Folders& folders);
// Oldest first. Around New Year it includes a year that is known only from registrations.
Lines ListScheduleYears(const DataStore& store);
// Oldest first. Removes the registrations for races long past from their file.
std::vector<MeetingDay> ListMeetingDays(const DataStore& store, TextView year, CourseView view);
// The date, then three cells for each meeting.
Lines MakeNitteiRow(const MeetingDay& day);

}  // namespace sorvan
