#include "tools/jvsample/programme.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace sorvan::sample {
namespace {

using enum Rank;

constexpr int kLaneCount = 3;
constexpr int kWeeksPerMeeting = 4;
constexpr int kMeetingsPerYear = 13;
constexpr int kRacesPerDay = 12;
constexpr int kFirstSpecial = 9;
constexpr int kMainRace = 11;

// The course of each lane, four weeks at a time; 0 where the lane rests.
constexpr int kRotation[kLaneCount][kMeetingsPerYear] = {
    {6, 5, 6, 6, 5, 5, 3, 4, 4, 6, 5, 5, 6},
    {8, 8, 9, 9, 8, 7, 9, 10, 10, 9, 8, 8, 9},
    {0, 10, 7, 3, 4, 2, 2, 1, 1, 0, 3, 0, 7},
};

constexpr int kPostTimes[kRacesPerDay] = {
    Clock(9, 55),  Clock(10, 25), Clock(10, 55), Clock(11, 25), Clock(12, 5),  Clock(12, 35),
    Clock(13, 15), Clock(13, 45), Clock(14, 20), Clock(14, 55), Clock(15, 30), Clock(16, 10),
};

const std::vector<Route>& RoutesOf(int course) {
    static const std::vector<Route> routes[] = {
        {{1200, 17, 2},
         {1500, 17, 2},
         {1800, 17, 4},
         {2000, 17, 4},
         {2600, 17, 4},
         {1000, 24, 2},
         {1700, 24, 4},
         {2400, 24, 4}},
        {{1000, 17, 2},
         {1200, 17, 2},
         {1800, 17, 4},
         {2000, 17, 4},
         {2600, 17, 4},
         {1000, 24, 2},
         {1700, 24, 4},
         {2400, 24, 4}},
        {{1200, 17, 2},
         {1800, 17, 4},
         {2000, 17, 4},
         {2600, 17, 4},
         {1150, 24, 2},
         {1700, 24, 4},
         {2400, 24, 4},
         {2750, 54, 4},
         {3380, 54, 4}},
        {{1000, 10, 0},
         {1200, 11, 2},
         {1400, 11, 2},
         {1600, 12, 2},
         {1800, 12, 2},
         {2000, 12, 2},
         {2200, 11, 4},
         {2400, 11, 4},
         {1200, 23, 2},
         {1800, 23, 4},
         {2850, 54, 4},
         {3250, 54, 4}},
        {{1400, 11, 2},
         {1600, 11, 2},
         {1800, 11, 3},
         {2000, 11, 3},
         {2400, 11, 4},
         {2500, 11, 4},
         {1300, 23, 2},
         {1400, 23, 2},
         {1600, 23, 2},
         {2100, 23, 4},
         {3000, 52, 4},
         {3100, 52, 4}},
        {{1200, 18, 2},
         {1600, 18, 3},
         {1800, 17, 4},
         {2000, 17, 4},
         {2200, 18, 4},
         {2500, 17, 4},
         {1200, 24, 2},
         {1800, 24, 4},
         {2400, 24, 4},
         {2880, 52, 4},
         {3210, 54, 4}},
        {{1200, 11, 2},
         {1800, 11, 4},
         {2000, 11, 4},
         {2500, 11, 4},
         {1000, 23, 2},
         {1700, 23, 4},
         {2300, 23, 4},
         {2800, 52, 4}},
        {{1200, 17, 2},
         {1400, 18, 2},
         {1600, 18, 2},
         {1800, 18, 2},
         {2000, 17, 4},
         {2200, 18, 4},
         {2400, 18, 4},
         {3000, 18, 4},
         {1200, 24, 2},
         {1400, 24, 2},
         {1800, 24, 4},
         {2910, 52, 4},
         {3170, 52, 4}},
        {{1200, 17, 2},
         {1400, 17, 2},
         {1600, 18, 2},
         {2000, 17, 4},
         {2200, 17, 4},
         {3000, 17, 4},
         {1200, 24, 2},
         {1400, 24, 2},
         {1800, 24, 4},
         {3140, 52, 4},
         {3900, 54, 4}},
        {{1200, 17, 2},
         {1800, 17, 4},
         {2000, 17, 4},
         {2600, 17, 4},
         {1000, 24, 2},
         {1700, 24, 4},
         {2400, 24, 4},
         {2900, 54, 4},
         {3390, 54, 4}},
    };
    return routes[course - 1];
}

enum class Group { Youngest, ThreeYearOlds, Older };

// A race of the day is of the one class or, as often, of the other.
struct Slot {
    Group Horses;
    Rank Class;
    Rank OtherClass;
};

using DayPattern = Slot[kRacesPerDay];
using enum Group;

constexpr DayPattern kJanuaryToMay = {
    {Youngest, Maiden, Maiden},  {Youngest, Maiden, Maiden},  {Youngest, Maiden, Maiden}, {Youngest, Maiden, Maiden},
    {Youngest, Unraced, Maiden}, {Youngest, OneWin, Maiden},  {Older, OneWin, OneWin},    {Older, OneWin, OneWin},
    {Youngest, OneWin, OneWin},  {Older, TwoWins, ThreeWins}, {Older, Open, ThreeWins},   {Older, TwoWins, OneWin},
};
constexpr DayPattern kJuneToSeptember = {
    {Youngest, Maiden, Maiden},      {ThreeYearOlds, Maiden, Maiden}, {ThreeYearOlds, Maiden, Maiden},
    {ThreeYearOlds, Maiden, Maiden}, {Youngest, Unraced, Unraced},    {Youngest, Unraced, Maiden},
    {Older, OneWin, OneWin},         {Older, OneWin, OneWin},         {Older, OneWin, TwoWins},
    {Older, TwoWins, ThreeWins},     {Older, Open, ThreeWins},        {Older, TwoWins, OneWin},
};
constexpr DayPattern kOctoberToDecember = {
    {Youngest, Maiden, Maiden},   {Youngest, Maiden, Maiden},  {Youngest, Maiden, Maiden}, {Youngest, Unraced, Maiden},
    {Youngest, Unraced, Unraced}, {Older, OneWin, OneWin},     {Older, OneWin, OneWin},    {Older, OneWin, TwoWins},
    {Youngest, OneWin, OneWin},   {Older, TwoWins, ThreeWins}, {Older, Open, ThreeWins},   {Older, TwoWins, OneWin},
};

int WeekOf(Date saturday) {
    return (saturday - Date(saturday.Year(), 1, 1)) / 7;
}

// The seasons turn with the weeks of the year, counted from 0, not with the months, so that a race keeps its
// conditions from year to year.
constexpr int kJuneWeek = 22;
constexpr int kSeptemberWeek = 35;
constexpr int kOctoberWeek = 39;

bool IsBeforeJune(const Meeting& meeting) {
    return meeting.Week < kJuneWeek;
}

Ages AgesOf(Group group, const Meeting& meeting) {
    if (group == Older) return IsBeforeJune(meeting) ? Ages::FourUp : Ages::ThreeUp;
    return group == ThreeYearOlds || IsBeforeJune(meeting) ? Ages::Three : Ages::Two;
}

int CountMeetings(int course, int last_block) {
    int count = 0;
    for (const auto& lane : kRotation) count += static_cast<int>(std::count(lane, lane + last_block + 1, course));
    return count;
}

char MainRaceGrade(const Meeting& meeting) {
    const auto week = static_cast<std::size_t>(meeting.Week % 4);
    if (meeting.Day.IsSunday()) return meeting.Lane == 0 ? "CBCA"[week] : meeting.Lane == 1 ? "BCAC"[week] : 'E';
    return meeting.Lane == 0 ? "ECEB"[week] : 'E';
}

void SetClass(RacePlan& race, Random& random) {
    const DayPattern& pattern = IsBeforeJune(race)         ? kJanuaryToMay
                                : race.Week < kOctoberWeek ? kJuneToSeptember
                                                           : kOctoberToDecember;
    Slot slot = pattern[race.Number - 1];
    const bool saturday = !race.Day.IsSunday();
    if (race.Number >= kFirstSpecial && race.Number <= kMainRace) race.Grade = 'E';
    if (race.Number == kMainRace) race.Grade = MainRaceGrade(race);

    if (race.Grade != ' ' && race.Grade != 'E') {
        const bool young = race.Lane == 1 && (IsBeforeJune(race) || race.Week >= kSeptemberWeek) && random.Chance(0.5);
        slot = {young ? Youngest : Older, Open, Open};
    } else if (race.Number == kFirstSpecial && saturday && race.Lane == 1 && race.Week % 8 == 3) {
        slot = {Older, JumpOpen, JumpOpen};
        race.Grade = "HGF"[race.Week / 8 % 3];
    } else if (race.Number == 4 && saturday && (race.Lane == 0 || (race.Lane == 1 && race.Week % 4 != 3))) {
        const Rank rank = race.Lane == 1 && race.Week % 4 == 1 ? JumpOpen : JumpMaiden;
        slot = {Older, rank, rank};
    } else if (race.Number == kFirstSpecial && slot.Horses == Youngest && random.Chance(0.6)) {
        slot = {Older, OneWin, TwoWins};
    }
    race.Class = random.Chance(0.5) ? slot.Class : slot.OtherClass;
    race.AgeGroup = AgesOf(slot.Horses, race);
}

void SetTitle(RacePlan& race, std::uint64_t seed, Random& random) {
    const int day_index = (race.Week * 2 + (race.Day.IsSunday() ? 1 : 0)) * kLaneCount + race.Lane;
    RaceTitle title = race.Class >= ThreeWins ? RaceTitle::Stakes
                      : race.IsForOneAge()    ? RaceTitle::Prize
                                              : RaceTitle::Special;
    if (race.Grade != 'E') {
        constexpr RaceTitle kGradedTitles[] = {RaceTitle::Stakes, RaceTitle::Prize, RaceTitle::Memorial,
                                               RaceTitle::Cup};
        title = race.IsJump() ? RaceTitle::Jump : random.Pick(kGradedTitles);
        race.TokubetuNum = 1 + day_index + (race.IsJump() ? 400 : 0);
        const Date saturday = race.Day.IsSunday() ? race.Day - 1 : race.Day;
        race.Edition = saturday.Year() - random.Between(1945, 1978);
    }
    const int offset = static_cast<int>(seed % kRaceNameCount);
    race.Title = InventRaceName((day_index * 3 + race.Number - kFirstSpecial + offset) % kRaceNameCount, title);
}

Route PickRoute(const RacePlan& race, Random& random) {
    const bool turf = random.Chance(race.IsGraded()         ? 0.85
                                    : race.IsSpecial()      ? 0.62
                                    : race.Class == Unraced ? 0.65
                                                            : 0.42);
    const bool staying = race.AgeGroup != Ages::Two && random.Chance(race.IsGraded() ? 0.7 : 0.3);
    std::vector<Route> fitting;
    for (const Route& route : RoutesOf(race.Course)) {
        const bool surface_fits = turf ? route.IsTurf() : route.IsDirt();
        const int longest = !staying ? 2000 : race.Class == Open ? 3600 : 2600;
        if (race.IsJump() ? route.IsJump() : surface_fits && route.Distance <= longest) fitting.push_back(route);
    }
    return random.Pick(fitting);
}

int PickFieldSize(const RacePlan& race, bool small, Random& random) {
    const int gates = race.IsJump() ? 14 : race.PlannedRoute.IsTurf() ? 18 : 16;
    if (race.IsGraded() && !race.IsJump()) return gates;
    if (small) return race.IsSpecial() ? random.Between(8, 10) : random.Between(6, 9);
    return gates - random.Skewed(9);
}

int WinnersPrize(const RacePlan& race) {
    switch (race.Grade) {
        case 'A': return 1'500'000;
        case 'B': return 600'000;
        case 'C': return 400'000;
        case 'F': return 660'000;
        case 'G': return 410'000;
        case 'H': return 300'000;
        default: break;
    }
    constexpr int kOrdinary[] = {70'000, 50'000, 74'000, 104'000, 177'000, 240'000, 78'000, 135'000};
    constexpr int kSpecial[] = {70'000, 50'000, 100'000, 147'000, 177'000, 240'000, 78'000, 165'000};
    return (race.IsSpecial() ? kSpecial : kOrdinary)[static_cast<int>(race.Class)];
}

}  // namespace

Text RacePlan::Key() const {
    return Format("{:08}{}{:02}{:02}{:02}", Day.Digits(), CourseCode, Kai, Nichi, Number);
}

int RacePlan::Prize(int place) const {
    constexpr int kPercent[] = {100, 40, 25, 15, 10};
    return place >= 1 && place <= 5 ? WinnersPrize(*this) / 1000 * kPercent[place - 1] / 10 * 100 : 0;
}

int RacePlan::AddedPrize(int place) const {
    constexpr int kShares[] = {7, 2, 1};
    if (!IsSpecial() || Where != Circuit::Central || place < 1 || place > 3) return 0;
    return FieldSize * (IsGraded() ? 60 : 30) * kShares[place - 1];
}

std::vector<Meeting> Programme::Meetings(Date saturday) const {
    const int week = WeekOf(saturday);
    const int block = std::min(week / kWeeksPerMeeting, kMeetingsPerYear - 1);
    const int lanes = !small_ ? kLaneCount : week % 4 == 3 ? 2 : 1;
    std::vector<Meeting> meetings;
    for (int day = 0; day < 2; ++day) {
        for (int lane = 0; lane < lanes; ++lane) {
            const int course = kRotation[lane][block];
            if (course == 0) continue;
            meetings.push_back({.Day = saturday + day,
                                .CourseCode = Format("{:02}", course),
                                .Course = course,
                                .Kai = CountMeetings(course, block),
                                .Nichi = (week - block * kWeeksPerMeeting) * 2 + day + 1,
                                .Lane = lane,
                                .Week = week});
        }
    }
    std::ranges::sort(meetings, {}, [](const Meeting& meeting) { return std::tuple(meeting.Day, meeting.Course); });
    return meetings;
}

std::vector<RacePlan> Programme::Races(const Meeting& meeting) const {
    std::vector<RacePlan> races;
    for (int number = 1; number <= kRacesPerDay; ++number) races.push_back(RaceOf(meeting, number));
    return races;
}

RacePlan Programme::RaceOf(const Meeting& meeting, int number) const {
    Random random(seed_, {meeting.Week, meeting.Day.Weekday(), meeting.Lane, number});
    RacePlan race;
    static_cast<Meeting&>(race) = meeting;
    race.Number = number;
    SetClass(race, random);
    if (race.IsSpecial()) SetTitle(race, seed_, random);
    race.FilliesOnly = !race.IsJump() && random.Chance(small_ && race.Class > Maiden ? 0 : 0.12);
    if (race.IsForOneAge()) {
        race.Weights = WeightRule::ByAge;
    } else if (race.IsSpecial() && race.Class >= TwoWins && race.Grade != 'A') {
        race.Weights = !race.IsJump() && random.Chance(0.35) ? WeightRule::Handicap : WeightRule::Special;
    }
    race.PlannedRoute = PickRoute(race, random);
    constexpr int kLaneDelay[kLaneCount] = {10, 0, -10};
    race.PlannedPost = kPostTimes[number - 1] + kLaneDelay[meeting.Lane];
    race.FieldSize = PickFieldSize(race, small_, random);
    return race;
}

std::vector<RacePlan> Programme::AwayRaces(Date saturday) const {
    RacePlan race;
    race.Week = WeekOf(saturday);
    race.AgeGroup = AgesOf(Older, race);
    const auto turn = static_cast<std::size_t>(race.Week / 4 % 3);
    std::vector<RacePlan> races;
    if (!small_ || race.Week % 4 == 0) {
        constexpr TextView kLocalCourses[] = {"43", "45", "50"};
        race.Day = saturday - 3;
        race.Where = Circuit::Local;
        race.CourseCode = kLocalCourses[turn];
        race.Kai = race.Week / 4 + 1;
        race.Nichi = race.Week % 4 + 1;
        race.Number = 10;
        race.Title = InventRaceName(kRaceNameCount - 1 - race.Week, RaceTitle::Special);
        race.Title.Full += "　中央交流"_t;
        race.Class = OneWin;
        race.PlannedRoute = {1400, turn == 2 ? 24 : 23, 4};
        race.PlannedPost = Clock(15, 50);
        race.FieldSize = small_ ? 6 : 10;
        races.push_back(race);
    }
    if (race.Week % (small_ ? 4 : 12) == 1) {
        constexpr TextView kCountries[] = {"G0", "C7", "A8"};
        race.Day = saturday - 2;
        race.Where = Circuit::Overseas;
        race.CourseCode = kCountries[(turn + static_cast<std::size_t>(race.Week / 12)) % 3];
        race.Kai = race.Nichi = 0;
        race.Number = 7;
        Random random(seed_, {race.Week});
        const Name place = InventPrefix(random);
        race.Title = {place.Full + "カップ"_t, place.Full + "Ｃ"_t, place.Full.Left(6), place.Roman + " Cup"};
        race.Grade = 'B';
        race.Class = Open;
        race.PlannedRoute = {2000, 17, 0};
        race.PlannedPost = 0;
        race.FieldSize = 6;
        races.push_back(race);
    }
    return races;
}

Route SubstituteRoute(const RacePlan& race) {
    const Route planned = race.PlannedRoute;
    return std::ranges::min(RoutesOf(race.Course), {}, [&](const Route& route) {
        return route.IsDirt() && route != planned ? std::abs(route.Distance - planned.Distance) : 9999;
    });
}

}  // namespace sorvan::sample
