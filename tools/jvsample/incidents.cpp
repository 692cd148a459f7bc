#include "tools/jvsample/incidents.h"

#include <algorithm>

#include "tools/jvsample/entries.h"

namespace sorvan::sample {
namespace {

using enum Incident;

constexpr int kFine = 1;
constexpr int kCloudy = 2;
constexpr int kRain = 3;
constexpr int kDrizzle = 4;

struct IncidentRate {
    Incident What;
    double PerRace;
};

constexpr IncidentRate kRates[] = {
    {Scratch, 0.02},   {Exclusion, 0.02},         {JockeyChange, 0.06}, {Delay, 0.04},
    {DeadHeat, 0.006}, {Disqualification, 0.002}, {Fall, 0.03},         {CalledOff, 0.001},
    {Reissue, 0.003},  {StrayEntry, 0.001},       {Demotion, 0.004},
};

// What is not left to chance at the eastern course. Every race day has one change of each kind; the other rows
// serve the small season, which is too short to wait for rare things.
struct ScriptedIncident {
    Incident What;
    int RaceNumber;
    int EveryWeeks;
    std::optional<int> Weekday;
};

constexpr int kSunday = 0;
constexpr int kSaturday = 6;
constexpr ScriptedIncident kScript[] = {
    {Scratch, 10, 1, {}},        {JockeyChange, 9, 1, {}},
    {Delay, 12, 1, {}},          {RouteChange, 8, 1, {}},
    {DeadHeat, 2, 2, kSaturday}, {Exclusion, 3, 2, kSaturday},
    {Fall, 4, 2, kSaturday},     {Disqualification, 6, 2, kSaturday},
    {DeadHeat, 7, 4, kSunday},   {CalledOff, 3, 4, kSunday},
    {Reissue, 1, 4, kSunday},    {StrayEntry, 2, 4, kSunday},
    {Demotion, 6, 4, kSunday},
};

bool IsDue(const ScriptedIncident& row, const Race& race) {
    return race.Lane == 0 && race.Number == row.RaceNumber && race.Week % row.EveryWeeks == row.EveryWeeks / 2 &&
           (!row.Weekday || *row.Weekday == race.Day.Weekday());
}

std::set<Incident> PickIncidents(World& world, const Race& race) {
    std::set<Incident> incidents;
    for (const ScriptedIncident& row : kScript) {
        if (IsDue(row, race) && (world.Small || row.EveryWeeks == 1)) incidents.insert(row.What);
    }
    if (world.Small) return incidents;
    for (const IncidentRate& rate : kRates) {
        if (world.Dice.Chance(rate.What == Fall && race.IsJump() ? 0.4 : rate.PerRace)) incidents.insert(rate.What);
    }
    if (incidents.contains(CalledOff)) return {CalledOff};
    if (incidents.contains(DeadHeat)) incidents.erase(Disqualification);
    if (incidents.contains(DeadHeat) || incidents.contains(Disqualification)) incidents.erase(Demotion);
    // Enough horses must finish for every kind of bet.
    if (race.Runners.size() < 9) {
        incidents.erase(Exclusion);
        incidents.erase(Disqualification);
        incidents.erase(Demotion);
    }
    return incidents;
}

Runner& PickUntroubled(World& world, Race& race) {
    while (true) {
        Runner& runner = world.Dice.Pick(race.Runners);
        if (runner.Trouble == Mishap::None) return runner;
    }
}

}  // namespace

DayWeather WeatherOf(std::uint64_t seed, const Meeting& meeting) {
    Random random(seed, {meeting.Day.Digits(), meeting.Course});
    constexpr Weather kMornings[] = {
        {kFine, 1, 1},   {kFine, 1, 1},    {kFine, 1, 1},    {kFine, 1, 1}, {kFine, 1, 1},
        {kCloudy, 1, 1}, {kCloudy, 1, 1},  {kCloudy, 1, 1},  {kFine, 1, 2}, {kFine, 2, 3},
        {kCloudy, 2, 2}, {kDrizzle, 1, 2}, {kDrizzle, 2, 3}, {kRain, 3, 3},
    };
    const Weather morning = random.Pick(kMornings);
    Weather afternoon = morning;
    if (random.Chance(0.5)) {
        const int step = morning.Sky >= kRain ? 1 : -1;
        afternoon.Sky = morning.Sky == kFine ? kCloudy : morning.Sky == kCloudy ? kFine : kRain;
        afternoon.TurfGoing = std::clamp(morning.TurfGoing + step, 1, 4);
        afternoon.DirtGoing = std::clamp(morning.DirtGoing + step, 1, 4);
    }
    return {morning, afternoon};
}

void DrawIncidents(World& world, Race& race) {
    if (race.Where == Circuit::Central) race.Incidents = PickIncidents(world, race);
    if (race.Has(Delay)) race.Post += world.Dice.Between(1, 5);
    if (race.Has(RouteChange)) race.Way = SubstituteRoute(race);
    if (race.Has(JockeyChange)) {
        Runner& runner = PickUntroubled(world, race);
        runner.Jockey = &PickJockey(world, race, *runner.Mount);
    }
    if (race.Has(Scratch)) PickUntroubled(world, race).Trouble = Mishap::Scratched;
    if (race.Has(Exclusion)) PickUntroubled(world, race).Trouble = Mishap::Excluded;
    if (race.Has(Fall)) PickUntroubled(world, race).Trouble = Mishap::Fell;
    const DayWeather weather = WeatherOf(world.Seed, race);
    race.Conditions = race.Post < kWeatherTurn ? weather.Morning : weather.Afternoon;
}

Moment WithdrawalTime(const Race& race, const Runner& runner) {
    return {race.Day, runner.Trouble == Mishap::Scratched ? kMorningNews : race.Post - 5};
}

}  // namespace sorvan::sample
