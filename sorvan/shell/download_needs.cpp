#include "sorvan/shell/download_needs.h"

#include "common/records/race_line.h"
#include "common/text/dates.h"
#include "sorvan/store/nittei_line.h"

namespace sorvan {
namespace {

constexpr int kRecentDays = 5;
constexpr int kEveningHour = 20;  // from then on all of tomorrow's races have odds
constexpr int kConfirmedOdds = 4;

TextView DateOf(TextView meeting) {
    return RaceKeyView(meeting).Date();
}

int DaysAfter(TextView date, TextView earlier) {
    return DaysBetween(ParseYmd(date), ParseYmd(earlier));
}

// Those that are later than `date`, too.
Lines RecentMeetings(const Lines& meetings, TextView date) {
    const auto is_old = [date](TextView meeting) { return DaysAfter(date, DateOf(meeting)) >= kRecentDays; };
    return {meetings.begin(), std::ranges::find_if(meetings, is_old)};
}

std::vector<RaceLine> RacesOf(const StoreFile& day) {
    std::vector<RaceLine> races;
    for (int i = 1; i < day.LineCount(); ++i) {
        if (day.Line(i).StartsWith("RA")) races.emplace_back(day.Line(i));
    }
    return races;
}

void AddDate(Lines& dates, TextView date) {
    if (std::count(dates.begin(), dates.end(), date) == 0) dates.emplace_back(date);
}

bool IsSoldInAdvance(const RaceLine& race, LocalTime now) {
    const TextView grade = race.GradeCode();
    return grade == "A" || grade == "B" || grade == "C" ||
           (now.Hour >= kEveningHour && DaysAfter(race.Date(), now.Date()) <= 1);
}

bool AwaitsFinalResults(const RaceLine& race) {
    const int stage = race.DataKubun().ToInt(9);
    return stage <= 5 && stage != 1;
}

// The days of one year's schedule file, newest first; none when it is missing.
std::optional<Lines> ReadMeetings(const DataStore& store, int year_number) {
    const Text year = IntToText(year_number);
    const CheckedPath path = store.Paths().Nittei(year, Courses::Chuo);
    if (!path || !FileExists(*path)) return std::nullopt;
    const SharedFile schedule = store.File(path);
    Lines meetings;
    for (int i = schedule->LineCount() - 1; i >= 1; --i) {
        const TextView key = schedule->Line(i).Field(NitteiLine::kKey);
        if (key.Length() == NitteiLine::kKey.Length) meetings.push_back(year + key);
    }
    return meetings;
}

}  // namespace

// A meeting can span the new year: next year's days of the coming few days go before this year's and last year's
// follow them, so that neither the Sunday after Saturday, 31 December, nor that Saturday after midnight is lost. The
// walks over the list stop a few days back. Next year's later days, nominations for the first meetings, are left out,
// so that they don't hide the last meeting of the year.
std::optional<Lines> ListLatestMeetings(const DataStore& store, LocalTime now) {
    std::optional<Lines> next_year = ReadMeetings(store, now.Year + 1);
    const std::optional<Lines> this_year = ReadMeetings(store, now.Year);
    const std::optional<Lines> last_year = ReadMeetings(store, now.Year - 1);
    if (!this_year && !last_year) return std::nullopt;
    Lines meetings;
    if (next_year) {
        const Text today = now.Date();
        std::erase_if(*next_year, [&](TextView meeting) { return DaysAfter(DateOf(meeting), today) >= kRecentDays; });
        std::ranges::move(*next_year, std::back_inserter(meetings));
    }
    for (const std::optional<Lines>& year : {this_year, last_year}) {
        if (year) meetings.insert(meetings.end(), year->begin(), year->end());
    }
    return meetings;
}

std::optional<RaceDayRequest> GetSokuhouNeeds(const DataStore& store, const Lines& meetings, LocalTime now) {
    if (meetings.empty()) return std::nullopt;
    const Text today = now.Date();
    RaceDayRequest needs;
    bool has_coming_races = false;
    for (const Text& meeting : RecentMeetings(meetings, DateOf(meetings.front()))) {
        const SharedFile day = store.File(store.Paths().RaceDay(meeting));
        if (day->LineCount() == 0) continue;
        AddDate(needs.Dates, DateOf(meeting));
        for (const RaceLine& race : RacesOf(*day)) {
            const bool is_coming = race.Date() > today;
            if (race.DataKubun() == "7" || (is_coming && !IsSoldInAdvance(race, now))) continue;
            has_coming_races |= is_coming;
            const Text odds = store.GetRecord("O1", race.RaceKey());
            if (RecordLine(odds).DataKubun().ToInt() < kConfirmedOdds) needs.RaceKeys.emplace_back(race.RaceKey());
        }
    }
    const bool is_meeting_day = std::ranges::count(needs.Dates, today) > 0;
    if (!is_meeting_day && !has_coming_races && needs.RaceKeys.empty()) return std::nullopt;
    return needs;
}

Lines GetUnfinishedDates(const DataStore& store, const Lines& meetings, TextView today) {
    const Lines recent = RecentMeetings(meetings, today);
    if (std::ranges::none_of(recent, [today](TextView meeting) { return DateOf(meeting) == today; })) return {};
    Lines dates;
    for (const Text& meeting : recent) {
        const SharedFile day = store.File(store.Paths().RaceDay(meeting));
        if (std::ranges::any_of(RacesOf(*day), AwaitsFinalResults)) AddDate(dates, DateOf(meeting));
    }
    return dates;
}

}  // namespace sorvan
