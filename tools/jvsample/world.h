// Everything and everybody in the invented racing world. Money is in hundreds of yen, times in tenths of a second.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "tools/jvsample/date.h"
#include "tools/jvsample/names.h"
#include "tools/jvsample/programme.h"
#include "tools/jvsample/random.h"

namespace sorvan::sample {

struct Race;
struct Runner;

struct Run {
    const Race* Event;
    const Runner* Entry;
};

// How often first to fifth, and behind.
using Placings = std::array<int, 6>;

// Pairs are the flat, then jumps.
template <class T>
using FlatAndJump = std::array<T, 2>;

struct Tally {
    FlatAndJump<std::int64_t> Prize{};
    FlatAndJump<std::int64_t> AddedPrize{};
    FlatAndJump<Placings> Overall{};
    std::array<std::array<Placings, 2>, 10> ByCourse{};  // on the flat: turf, then dirt
    std::array<Placings, 6> ByDistance{};
};

// What a jockey, trainer, owner or breeder has achieved on the central circuit.
struct Ledger {
    std::map<int, Tally> Years;
    Tally Career;
    FlatAndJump<std::optional<Run>> FirstRun;
    FlatAndJump<std::optional<Run>> FirstWin;
    std::vector<Run> GradedWins;
};

// The values are the records' codes.
enum class Centre { East = 1, West = 2, Regional = 3 };
enum class Sex { Male = 1, Female = 2, Gelding = 3 };
enum class Mishap { None = 0, Scratched = 1, Excluded = 3, Fell = 4, Disqualified = 5, Demoted = 7 };
enum class HorseSymbol {
    None = 0,
    FromRegion = 5,
    ForeignBred = 6,
    ForeignBredFromRegion = 11,
    Visitor = 21,
    ForeignBredVisitor = 22,
};

// A jockey or a trainer.
struct Professional {
    int Code = 0;
    PersonName Called;
    Date Birth;
    Date Licensed;
    Centre Home = Centre::East;
    Text Region;  // where a regional trainer has his stable
    double Skill = 0;
    int Allowance = 0;                     // an apprentice's kilograms, which are also his code
    const Professional* Master = nullptr;  // an apprentice's trainer
    Ledger Results;
};

struct Owner {
    int Code = 0;
    Name Called;
    Name Prefix;
    Text Silks;
    Ledger Results;
};

struct Breeder {
    int Code = 0;
    Name Called;
    Text Town;
    Ledger Results;
};

// A stallion or a broodmare.
struct Parent {
    int Number = 0;
    Name Called;
    Sex Gender = Sex::Male;
    int BirthYear = 0;
    int Coat = 0;
    bool Abroad = false;  // it never came to Japan, and is known by its Roman name
    double Quality = 0;
    double TurfLiking = 0;
    const Parent* Sire = nullptr;
    const Parent* Dam = nullptr;
    Breeder* Farm = nullptr;
    std::vector<const struct Horse*> Foals;
};

struct Horse {
    int Serial = 0;  // in World::Horses
    Text Key;
    Date Birth;
    Sex Gender = Sex::Male;
    int Coat = 0;
    const Parent* Sire = nullptr;
    const Parent* Dam = nullptr;

    // A foal has none of these until it goes into training.
    Name Called;
    Professional* Trainer = nullptr;
    Owner* OwnedBy = nullptr;
    Date Registered;
    bool BeganInRegion = false;

    // What it keeps for life. Ability and liking are in standard deviations.
    double Ability = 0;
    double TurfLiking = 0;
    double Keenness = 0;  // high for a front runner
    int BestDistance = 0;
    bool Blinkers = false;

    Rank Class = Rank::Unraced;
    int BodyWeight = 0;
    std::vector<Run> Runs;
    Date LastRun;
    Date RestedOn;      // from this day on it is fit to run again
    Date EnteredFor;    // the Saturday of the week of its latest entry
    Date NominatedFor;  // likewise
    std::optional<Date> Retired;
    bool Changed = true;  // since its master record was last issued

    bool IsRegistered() const { return Trainer != nullptr; }
    bool IsForeignBred() const { return Dam->Abroad; }
    // It stays in a regional stable, and has no colours registered for the central circuit.
    bool IsVisitor() const { return Trainer->Home == Centre::Regional; }
    int AgeOn(Date day) const { return day.Year() - Birth.Year(); }
    HorseSymbol Symbol() const {
        using enum HorseSymbol;
        if (IsVisitor()) return IsForeignBred() ? ForeignBredVisitor : Visitor;
        if (BeganInRegion) return IsForeignBred() ? ForeignBredFromRegion : FromRegion;
        return IsForeignBred() ? ForeignBred : None;
    }
};

struct Runner {
    Horse* Mount = nullptr;
    int Number = 0;
    int Bracket = 0;
    int Impost = 0;  // tenths of a kilogram, before an apprentice's allowance
    Professional* DeclaredJockey = nullptr;
    Professional* Jockey = nullptr;
    double Support = 0;    // the weight of the public's money on it at the off
    int ForecastTime = 0;  // hundredths of a second
    int ForecastPlace = 0;

    Mishap Trouble = Mishap::None;
    int BodyWeight = 0;
    std::optional<int> WeightChange;
    int Odds = 0;
    int Popularity = 0;
    int Arrival = 0;
    int Place = 0;
    bool DeadHeat = false;
    int Time = 0;
    TextView Margin;
    std::array<int, 4> CornerPositions{};
    int LastThreeFurlongs = 0;
    int Style = 0;
    int Prize = 0;
    int AddedPrize = 0;

    bool Started() const { return Trouble != Mishap::Scratched && Trouble != Mishap::Excluded; }
    bool LostItsPlace() const { return Trouble == Mishap::Disqualified || Trouble == Mishap::Demoted; }
};

// In the records' codes.
struct Weather {
    int Sky = 0;
    int TurfGoing = 0;
    int DirtGoing = 0;
};

enum class Incident {
    Scratch,
    Exclusion,
    JockeyChange,
    Delay,
    RouteChange,
    DeadHeat,
    Disqualification,
    Demotion,
    Fall,
    CalledOff,
    Reissue,     // the service sends the result a second time
    StrayEntry,  // the service sends a runner that never was, and then deletes it
};

enum class RecordMark { None = 0, FirstTime = 1, Broken = 2 };

struct Race : RacePlan {
    explicit Race(const RacePlan& plan) : RacePlan(plan), Way(plan.PlannedRoute), Post(plan.PlannedPost) {}

    int Serial = 0;  // in World::Races
    Date Saturday;   // of its week
    std::vector<Horse*> Nominees;
    std::vector<Runner> Runners;  // by number

    Route Way;
    int Post;
    std::set<Incident> Incidents;
    Weather Conditions;
    std::vector<const Runner*> Finishers;  // as they passed the post
    std::vector<const Runner*> Placed;     // as the stewards placed them
    std::vector<int> Laps;
    std::vector<Text> CornerOrders;
    RecordMark Record = RecordMark::None;

    bool Has(Incident incident) const { return Incidents.contains(incident); }
    int Starters() const { return static_cast<int>(std::ranges::count_if(Runners, &Runner::Started)); }
    int Going() const { return Way.IsDirt() ? Conditions.DirtGoing : Conditions.TurfGoing; }
    // An apprentice's kilograms off; special races allow none.
    int AllowanceOf(const Professional& jockey) const { return IsSpecial() ? 0 : jockey.Allowance; }
    // In tenths of a kilogram.
    int Carried(const Runner& runner, const Professional& jockey) const {
        return runner.Impost - AllowanceOf(jockey) * 10;
    }
    Date CardDay() const { return Saturday - 5; }
    Date ResultDay() const { return Saturday + 2; }
};

using Races = std::vector<Race*>;

// How big the world is.
struct Scale {
    int Jockeys;
    int Trainers;
    int Owners;
    int Breeders;
    int Stallions;
    int Broodmares;
    int FoalsPerWeek;
    int UnracedReserve;
    int WarmUpWeeks;   // while they last, new horses fill whatever the fields lack
    int ShortestRest;  // days
    int UsualRest;
};

inline constexpr Scale kFullScale{132, 200, 900, 500, 120, 11000, 154, 500, 6, 13, 20};
inline constexpr Scale kSmallScale{44, 24, 40, 24, 12, 360, 1, 8, 2, 6, 13};

enum class RecordKind { Course = 1, GradeOne = 2 };

struct World {
    World(std::uint64_t seed, bool small, Date first_saturday)
        : Seed(seed),
          Small(small),
          Size(small ? kSmallScale : kFullScale),
          Calendar(seed, small),
          Dice(seed, {}),
          FirstSaturday(first_saturday) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::uint64_t Seed;
    const bool Small;
    const Scale Size;
    const Programme Calendar;
    Random Dice;  // only the course of the world draws from it, never the writing of records
    const Date FirstSaturday;

    std::deque<Professional> Jockeys;
    std::deque<Professional> Trainers;
    std::deque<Owner> Owners;
    std::deque<Breeder> Breeders;
    std::deque<Parent> Parents;
    std::deque<Horse> Horses;
    std::deque<Race> AllRaces;

    std::vector<Horse*> InTraining;
    std::map<int, std::vector<Horse*>> FoalsByYear;  // not yet in training
    std::map<int, int> CropSizes;
    std::map<std::tuple<int, Sex, int>, Parent*> StudBook;  // by generation, sex and slot
    std::unordered_set<Text, TextHash, std::equal_to<>> TakenNames;
    std::map<std::tuple<RecordKind, Text>, const Race*> Records;
};

}  // namespace sorvan::sample
