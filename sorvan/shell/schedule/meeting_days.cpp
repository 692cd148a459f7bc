#include "sorvan/shell/schedule/meeting_days.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/text_helpers.h"
#include "platform/clock.h"
#include "sorvan/shell/schedule/registrations.h"
#include "sorvan/store/main_race.h"
#include "sorvan/store/nittei_line.h"

namespace sorvan {
namespace {

constexpr int kDaysARegistrationStays = 5;
// From late December to early January (mmdd, both bounds left out) the registrations may be for a year that has no
// schedule file yet.
constexpr int kNewYearFrom = 1220;
constexpr int kNewYearUntil = 105;

Lines ScheduleFileNames(const Folders& folders) {
    return GetFileList(StorePaths(folders).NitteiFolder(), "N*.dat");
}

bool IsNumber(TextView digits, int length) {
    return digits.Length() == length && std::ranges::all_of(digits.Bytes(), IsDigit);
}

Lines ReadScheduleLines(const DataStore& store, TextView year, CourseView view) {
    if (view.IsRegistrations()) return {};
    const SharedFile file = store.File(store.Paths().Nittei(year, view.IsLocal() ? Courses::Others : Courses::Chuo));
    Lines lines;
    for (int number = 1; number < file->LineCount(); ++number) {
        if (IsNumber(NitteiLine(file->Line(number)).MonthDay(), 4)) lines.emplace_back(file->Line(number));
    }
    return lines;
}

bool StaysRegistered(TextView line, TextView today, TextView last_date) {
    const TextView date = TokubetuLine(line).Date();
    return date >= today || DaysBetween(ParseYmd(last_date), ParseYmd(date)) < kDaysARegistrationStays;
}

// `lines` are those of the copy that the schedule was made from. The file is pruned as it stands: a program that
// shares the store may have added registrations since that copy was read, and they stay.
void PruneRegistrations(const DataStore& store, std::span<const TextView> lines, TextView last_date) {
    const Text today = Today();
    if (std::ranges::all_of(lines, [&](TextView line) { return StaysRegistered(line, today, last_date); })) return;
    try {
        const Path file = store.Paths().Tokubetu();
        const Lines current = ReadLines(file);
        Lines kept;
        std::ranges::copy_if(current, std::back_inserter(kept),
                             [&](const Text& line) { return StaysRegistered(line, today, last_date); });
        if (kept.size() != current.size()) SaveLines(file, kept);
    } catch (const FileError&) {
        // Only tidying: the schedule can be shown without it, and the next fill tries again.
    }
}

// A schedule line for each meeting of `year` after `last_date` that has registrations.
Lines MakeRegistrationLines(const DataStore& store, TextView year, TextView last_date) {
    const SharedFile file = store.File(store.Paths().Tokubetu());
    Lines races;
    for (const TextView line : file->AllLines()) {
        const TokubetuLine race(line);
        if (race.Key().Year() == year && IsNumber(race.RaceKey(), kRaceKeyLength) && race.Date() > last_date) {
            races.push_back(AsRaceLine(race));
        }
    }
    if (races.empty()) return {};
    PruneRegistrations(store, file->AllLines(), last_date);

    std::ranges::stable_sort(races, {}, [](const Text& race) { return RaceLine(race).RaceKey(); });
    Lines lines;
    for (const Text& line : races) {
        const RaceLine race(line);
        Text day_line = MakeNitteiLine(race);
        if (lines.empty() || lines.back().Field(NitteiLine::kKey) != day_line.Field(NitteiLine::kKey)) {
            lines.push_back(std::move(day_line));
        } else if (MayStandForDay(race) && TakesTheDay(race, NitteiLine(lines.back()))) {
            lines.back() = std::move(day_line);
        }
    }
    return lines;
}

// The east goes first and the west second, each by its main courses before its smaller ones.
void PlaceByRegion(std::array<Text, kMeetingsOfDay>& lines) {
    const auto take = [&lines](std::initializer_list<std::set<int>> choices) {
        for (const std::set<int>& courses : choices) {
            for (Text& line : lines) {
                if (courses.contains(NitteiLine(line).JyouCode().ToInt())) return std::exchange(line, {});
            }
        }
        return Text();
    };
    Text east = take({{5, 6}, {3, 4}});
    Text west = take({{8, 9}, {7, 10}});
    std::ranges::stable_partition(lines, [](const Text& line) { return !line.IsEmpty(); });
    lines = {std::move(east), std::move(west), Text(lines[0])};
}

Text MeetingName(NitteiLine meeting) {
    const TextView course = GetJyouName(meeting.JyouCode());
    const int kaiji = meeting.Kaiji().ToInt();
    if (kaiji == 0) return course;
    return Format("{}{}回{}日", course, ZenkakuNumber(kaiji), ZenkakuNumber(meeting.Nichiji().ToInt()));
}

Text ClassName(NitteiLine meeting, TextView date) {
    if (meeting.Field(NitteiLine::kJyokenCode) == "000") return "　  "_t;
    const Text name = GetGradeName(meeting.JyokenCode(), meeting.GradeCode(), CharWidth::Full, date);
    // To the right of its badge, as " 500" is: " 2勝".
    return PadSpace(Pad::Left, 4, LeftWholeCharacters(name, 4));
}

}  // namespace

Text MeetingDay::DayJyouKey(int meeting) const {
    const NitteiLine line(NitteiLines[meeting]);
    return line.Line().IsEmpty() ? Text() : Date + line.JyouCode();
}

Lines MeetingDay::DayJyouKeys() const {
    Lines keys;
    for (int meeting = 0; meeting < kMeetingsOfDay; ++meeting) {
        if (Text key = DayJyouKey(meeting); !key.IsEmpty()) keys.push_back(std::move(key));
    }
    return keys;
}

bool HasScheduleFiles(const Folders& folders) {
    return !ScheduleFileNames(folders).empty();
}

Lines ListScheduleYears(const DataStore& store) {
    std::set<Text, std::less<>> years;
    for (const Text& name : ScheduleFileNames(store.Roots())) years.insert(name.Field(2, 4));
    if (const int month_day = Today().Number(5, 4); month_day > kNewYearFrom || month_day < kNewYearUntil) {
        const SharedFile registrations = store.File(store.Paths().Tokubetu());
        for (const TextView line : registrations->AllLines()) years.emplace(TokubetuLine(line).Key().Year());
    }
    std::erase_if(years, [](const Text& year) { return !IsNumber(year, 4); });
    return {years.begin(), years.end()};
}

std::vector<MeetingDay> ListMeetingDays(const DataStore& store, TextView year, CourseView view) {
    Lines lines = ReadScheduleLines(store, year, view);
    const Text last_date = year + (lines.empty() ? TextView("0000") : NitteiLine(lines.back()).MonthDay());
    if (!view.IsLocal()) std::ranges::move(MakeRegistrationLines(store, year, last_date), std::back_inserter(lines));

    std::vector<MeetingDay> days;
    for (const Text& line : lines) {
        if (!view.Admits(NitteiLine(line).JyouCode())) continue;
        const Text date = year + NitteiLine(line).MonthDay();
        if (days.empty() || days.back().Date != date) days.push_back({.Date = date, .Registration = date > last_date});
        auto& meetings = days.back().NitteiLines;
        const auto free = std::ranges::find_if(meetings, &Text::IsEmpty);
        if (free != meetings.end()) *free = line;
    }
    if (view.IsAllCourses()) {
        for (MeetingDay& day : days) PlaceByRegion(day.NitteiLines);
    }
    return days;
}

Lines MakeNitteiRow(const MeetingDay& day) {
    const RaceKeyView date(day.Date);
    Lines cells{Format("{:2}月{:2}日", date.Month().ToInt(), date.Day().ToInt())};
    for (const Text& line : day.NitteiLines) {
        const NitteiLine meeting(line);
        if (line.IsEmpty()) {
            cells.insert(cells.end(), {" ", " ", "　"_t});
        } else {
            cells.insert(cells.end(),
                         {MeetingName(meeting), meeting.RaceName().Left(18), ClassName(meeting, day.Date)});
        }
    }
    return cells;
}

}  // namespace sorvan
