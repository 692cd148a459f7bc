// The racing calendar. It follows from the seed and the week of the year, so the named races recur every year.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/jvsample/date.h"
#include "tools/jvsample/names.h"

namespace sorvan::sample {

// The class of a race, and of the horses that belong in it.
enum class Rank { Unraced, Maiden, OneWin, TwoWins, ThreeWins, Open, JumpMaiden, JumpOpen };

// The values are the records' codes.
enum class Ages { Two = 11, Three = 12, ThreeUp = 13, FourUp = 14 };
enum class WeightRule { Handicap = 1, Special = 2, ByAge = 3, Fixed = 4 };

enum class Circuit { Central, Local, Overseas };

struct Route {
    int Distance = 0;
    int Track = 0;
    int Corners = 0;

    bool IsTurf() const { return Track < 23; }
    bool IsJump() const { return Track > 50; }
    bool IsDirt() const { return !IsTurf() && !IsJump(); }
    // The jump course that crosses the dirt for part of the way, and so is run on its going as well as the turf's.
    bool IsJumpOverDirt() const { return Track == 52; }
    bool IsStraight() const { return Track == 10; }
    bool IsLeftHanded() const { return (Track >= 11 && Track <= 16) || Track == 23; }
    bool operator==(const Route&) const = default;
};

// One day at one course.
struct Meeting {
    Date Day;
    Circuit Where = Circuit::Central;
    Text CourseCode;
    int Course = 0;  // 1 to 10 on the central circuit
    int Kai = 0;
    int Nichi = 0;
    int Lane = 0;  // 0 in the east, 1 in the west, 2 at a third course
    int Week = 0;  // of the year, from 0
};

struct RacePlan : Meeting {
    int Number = 0;
    RaceName Title;
    char Grade = ' ';
    int TokubetuNum = 0;
    int Edition = 0;
    Rank Class = Rank::Maiden;
    Ages AgeGroup = Ages::ThreeUp;
    bool FilliesOnly = false;
    WeightRule Weights = WeightRule::Fixed;
    Route PlannedRoute;
    int PlannedPost = 0;
    int FieldSize = 0;

    bool IsSpecial() const { return Grade != ' '; }
    bool IsGraded() const { return TokubetuNum != 0; }
    bool IsJump() const { return Class >= Rank::JumpMaiden; }
    bool IsForOneAge() const { return AgeGroup <= Ages::Three; }
    int YoungestAge() const { return AgeGroup == Ages::Two ? 2 : AgeGroup == Ages::FourUp ? 4 : 3; }
    // Day, course, kai, nichi and number, as the records and the store know the race.
    Text Key() const;
    // In hundreds of yen, for the places from 1.
    int Prize(int place) const;
    int AddedPrize(int place) const;
};

class Programme {
public:
    Programme(std::uint64_t seed, bool small) : seed_(seed), small_(small) {}

    // Saturday's and Sunday's, by day and course.
    std::vector<Meeting> Meetings(Date saturday) const;
    std::vector<RacePlan> Races(const Meeting& meeting) const;
    RacePlan RaceOf(const Meeting& meeting, int number) const;
    // The races away from the central courses that some of our horses travel to.
    std::vector<RacePlan> AwayRaces(Date saturday) const;

private:
    std::uint64_t seed_;
    bool small_;
};

// Where a race goes when its own route can't be used.
Route SubstituteRoute(const RacePlan& race);

}  // namespace sorvan::sample
