#include "tools/jvsample/entries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/jvsample/population.h"
#include "tools/jvsample/running.h"

namespace sorvan::sample {
namespace {

constexpr int kSmallestField = 6;

// From the first choice to the last resort.
enum class Fitness { Ready, ShortOfRest, FromLowerClass, Busy, Barred };

bool MeetsAgeAndSex(const Race& race, const Horse& horse) {
    const int age = horse.AgeOn(race.Saturday);
    return (race.IsForOneAge() ? age == race.YoungestAge() : age >= race.YoungestAge()) &&
           (!race.FilliesOnly || horse.Gender == Sex::Female);
}

Fitness ClassFitness(const Race& race, const Horse& horse) {
    using enum Rank;
    const Rank rank = horse.Class;
    if (rank == race.Class) return Fitness::Ready;
    if (race.Class == JumpMaiden) return rank == Maiden || rank == OneWin ? Fitness::FromLowerClass : Fitness::Barred;
    if (race.Class == Open && race.IsForOneAge() && rank >= OneWin && rank < Open) {
        return rank > OneWin ? Fitness::Ready : Fitness::FromLowerClass;
    }
    const bool one_below = static_cast<int>(rank) + 1 == static_cast<int>(race.Class);
    return one_below ? Fitness::FromLowerClass : Fitness::Barred;
}

Fitness FitnessFor(const World& world, const Race& race, const Horse& horse) {
    const Fitness by_class = ClassFitness(race, horse);
    if (by_class == Fitness::Barred || !MeetsAgeAndSex(race, horse) || horse.EnteredFor == race.Saturday ||
        horse.NominatedFor >= race.Saturday) {
        return Fitness::Barred;
    }
    const bool runs_before = horse.EnteredFor > horse.LastRun && race.Saturday - horse.EnteredFor == 7;
    if (runs_before || race.Day - horse.LastRun < world.Size.ShortestRest) return Fitness::Busy;
    return by_class == Fitness::Ready && horse.RestedOn > race.Day ? Fitness::ShortOfRest : by_class;
}

// Stables run the horses that are in form and that the race suits.
double Eagerness(World& world, const Race& race, const Horse& horse) {
    const int last_place = horse.Runs.empty() ? 0 : horse.Runs.back().Entry->Place;
    const double form = last_place >= 1 && last_place <= 5 ? 0.5 : 0;
    const double suitability = Merit(horse, race.Way) - (race.IsGraded() ? 0 : horse.Ability);
    return form + suitability + world.Dice.Unit();
}

struct Demand {
    int Wanted;  // taken while there are horses of the class
    int Needed;  // made up with whatever there is
};

bool IsWarmingUp(const World& world, const Race& race) {
    return race.Saturday - world.FirstSaturday < world.Size.WarmUpWeeks * 7;
}

Demand DemandOf(const World& world, const Race& race) {
    const bool full = IsWarmingUp(world, race) || race.IsGraded() || race.Class <= Rank::Maiden;
    return {race.FieldSize, full ? race.FieldSize : std::max(kSmallestField, race.FieldSize * 2 / 3)};
}

Horse& RecruitFor(World& world, const Race& race, Date day) {
    const int age =
        race.YoungestAge() + (race.IsForOneAge() ? 0 : world.Dice.Skewed(4)) + day.Year() - race.Saturday.Year();
    const Rank rank = race.Class == Rank::Maiden && race.AgeGroup == Ages::Two ? Rank::Unraced : race.Class;
    return Recruit(world, day, age, rank, race.FilliesOnly ? std::optional(Sex::Female) : std::nullopt);
}

// Adds horses to `field`. Those that nobody has trained yet are registered on `day`.
void FillField(World& world, const Race& race, Demand demand, Date day, std::vector<Horse*>& field) {
    const Fitness worst = IsWarmingUp(world, race)     ? Fitness::Ready
                          : race.Class <= Rank::Maiden ? Fitness::FromLowerClass
                                                       : Fitness::Busy;
    std::vector<std::tuple<Fitness, double, Horse*>> candidates;
    for (Horse* horse : world.InTraining) {
        const Fitness fitness = FitnessFor(world, race, *horse);
        if (fitness <= worst) candidates.emplace_back(fitness, -Eagerness(world, race, *horse), horse);
    }
    const auto chosen = candidates.begin() + std::min<std::ptrdiff_t>(std::ssize(candidates), demand.Wanted);
    std::partial_sort(candidates.begin(), chosen, candidates.end());
    candidates.erase(chosen, candidates.end());
    for (const auto& [fitness, reluctance, horse] : candidates) {
        if (std::ssize(field) < (fitness <= Fitness::ShortOfRest ? demand.Wanted : demand.Needed))
            field.push_back(horse);
    }
    while (std::ssize(field) < demand.Needed) field.push_back(&RecruitFor(world, race, day));
}

// The outer brackets take the extra horses first.
int BracketOf(int number, int count) {
    int last_number = 0;
    for (int bracket = 1; bracket < 8; ++bracket) {
        last_number += count <= 8 ? 1 : count / 8 + (bracket > 8 - count % 8 ? 1 : 0);
        if (number <= last_number) return bracket;
    }
    return 8;
}

// What the public and the service's own forecast make of the field.
void JudgeField(World& world, Race& race) {
    double mean = 0;
    for (const Runner& runner : race.Runners)
        mean += Merit(*runner.Mount, race.Way) / static_cast<double>(race.Runners.size());
    const double par = ExpectedWinningTime(race);
    std::vector<Runner*> order;
    for (Runner& runner : race.Runners) {
        const double edge = Merit(*runner.Mount, race.Way) + runner.Jockey->Skill - mean;
        runner.Support = std::exp(1.35 * (edge + world.Dice.Normal(0.42)));
        runner.ForecastTime = static_cast<int>(par * 1000 / (991 + 5 * (edge + world.Dice.Normal(0.5))) * 100);
        order.push_back(&runner);
    }
    std::ranges::stable_sort(order, {}, &Runner::ForecastTime);
    for (int place = 0; Runner * runner : order) runner->ForecastPlace = ++place;
}

void Declare(World& world, Race& race, std::vector<Horse*> field) {
    world.Dice.Shuffle(field);
    const int count = static_cast<int>(field.size());
    std::vector<Runner*> by_ability;
    race.Runners.resize(field.size());
    for (int number = 0; Runner & runner : race.Runners) {
        runner.Mount = field[static_cast<std::size_t>(number)];
        runner.Number = ++number;
        runner.Bracket = BracketOf(number, count);
        runner.Impost = ImpostOf(race, *runner.Mount);
        runner.Mount->EnteredFor = race.Saturday;
        if (race.IsJump()) runner.Mount->Class = std::max(runner.Mount->Class, Rank::JumpMaiden);
        by_ability.push_back(&runner);
    }
    std::ranges::stable_sort(by_ability, {}, [](const Runner* runner) { return -runner->Mount->Ability; });
    for (Runner* runner : by_ability)
        runner->Jockey = runner->DeclaredJockey = &PickJockey(world, race, *runner->Mount);
    JudgeField(world, race);
}

Race& AddRace(World& world, const RacePlan& plan, Date saturday) {
    Race& race = world.AllRaces.emplace_back(plan);
    race.Serial = static_cast<int>(world.AllRaces.size());
    race.Saturday = saturday;
    return race;
}

void Nominate(World& world, Race& race) {
    Demand demand = DemandOf(world, race);
    demand.Wanted += world.Dice.Below(race.FieldSize / 2);
    FillField(world, race, demand, std::max(race.CardDay() - 7, world.FirstSaturday - 5), race.Nominees);
    for (Horse* horse : race.Nominees) horse->NominatedFor = race.Saturday;
}

// Every third jockey of each centre takes his turn at the third course.
bool RidesAt(const World& world, const Professional& jockey, const Race& race) {
    if (race.Where != Circuit::Central) return true;
    const bool travels = !world.Small && (jockey.Code + race.Week) % 3 == 0;
    return race.Lane == (travels ? 2 : jockey.Home == Centre::East ? 0 : 1);
}

}  // namespace

int ImpostOf(const Race& race, const Horse& horse) {
    const int age = horse.AgeOn(race.Saturday);
    const int for_sex = horse.Gender != Sex::Female ? 0 : age == 2 ? 10 : 20;
    if (race.IsJump()) return (age == 3 ? 580 : 600) - for_sex;
    if (race.Weights == WeightRule::Handicap) {
        const double par = 0.45 * (static_cast<int>(race.Class) - 1);
        return std::clamp(550 + static_cast<int>(std::lround((horse.Ability - par) * 2)) * 10, 510, 585) - for_sex;
    }
    return (age == 2 ? 550 : age > 3 ? 570 : race.IsForOneAge() ? 560 : 550) - for_sex;
}

double Merit(const Horse& horse, const Route& route) {
    if (route.IsJump()) return horse.Ability;
    return horse.Ability + (route.IsTurf() ? horse.TurfLiking : -horse.TurfLiking) -
           std::abs(route.Distance - horse.BestDistance) / 1100.0;
}

Professional& PickJockey(World& world, const Race& race, const Horse& horse) {
    const auto is_free = [&](const Professional& jockey) {
        if (!RidesAt(world, jockey, race)) return false;
        for (const Runner& runner : race.Runners) {
            if (runner.Jockey == &jockey || runner.DeclaredJockey == &jockey) return false;
        }
        return true;
    };
    if (!horse.Runs.empty() && world.Dice.Chance(0.6)) {
        Professional& last = *horse.Runs.back().Entry->Jockey;
        if (is_free(last)) return last;
    }
    while (true) {
        Professional& jockey = world.Jockeys[static_cast<std::size_t>(world.Dice.Skewed(world.Size.Jockeys))];
        if (is_free(jockey)) return jockey;
    }
}

Races OpenWeekend(World& world, Date saturday) {
    Races weekend;
    for (const Meeting& meeting : world.Calendar.Meetings(saturday)) {
        for (const RacePlan& plan : world.Calendar.Races(meeting)) weekend.push_back(&AddRace(world, plan, saturday));
    }
    Races by_class = weekend;
    std::ranges::stable_sort(by_class, std::greater<>(), [](const Race* race) { return race->Prize(1); });
    for (Race* race : by_class) {
        if (race->IsSpecial()) Nominate(world, *race);
    }
    return weekend;
}

void DeclareRunners(World& world, const Races& weekend) {
    // Those who miss the cut of a special race are free for an ordinary one.
    for (Race* race : weekend) {
        if (!race->IsSpecial()) continue;
        std::vector<Horse*> field;
        for (Horse* horse : race->Nominees) {
            if (std::ssize(field) < race->FieldSize && ClassFitness(*race, *horse) != Fitness::Barred) {
                field.push_back(horse);
            } else {
                horse->NominatedFor = Date();
            }
        }
        if (std::ssize(field) < kSmallestField)
            FillField(world, *race, {kSmallestField, kSmallestField}, race->CardDay(), field);
        Declare(world, *race, std::move(field));
    }
    for (Race* race : weekend) {
        if (race->IsSpecial()) continue;
        std::vector<Horse*> field;
        FillField(world, *race, DemandOf(world, *race), race->CardDay(), field);
        Declare(world, *race, std::move(field));
    }
}

Races EnterAwayRaces(World& world, Date saturday) {
    Races races;
    for (const RacePlan& plan : world.Calendar.AwayRaces(saturday)) {
        Race& race = AddRace(world, plan, saturday);
        std::vector<Horse*> field;
        FillField(world, race, {race.FieldSize, kSmallestField}, race.CardDay(), field);
        Declare(world, race, std::move(field));
        races.push_back(&race);
    }
    return races;
}

}  // namespace sorvan::sample
