#include "tools/jvsample/careers.h"

#include <algorithm>

namespace sorvan::sample {
namespace {

// A starter without a place counts among the unplaced.
void Count(Placings& placings, const Runner& runner) {
    ++placings[static_cast<std::size_t>(runner.Place == 0 ? 5 : std::min(runner.Place - 1, 5))];
}

std::size_t DistanceRow(const Route& way) {
    return (way.IsTurf() ? 0U : 3U) + (way.Distance <= 1600 ? 0U : way.Distance <= 2200 ? 1U : 2U);
}

// Straight, right- and left-handed on turf, the same on dirt, then jumps.
std::size_t TrackRow(const Route& way) {
    if (way.IsJump()) return 6;
    return (way.IsTurf() ? 0U : 3U) + (way.IsStraight() ? 0U : way.IsLeftHanded() ? 2U : 1U);
}

// The four goings on turf, on dirt, then over jumps.
std::size_t GoingRow(const Race& race) {
    return (race.IsJump() ? 8U : race.Way.IsDirt() ? 4U : 0U) + static_cast<std::size_t>(race.Going() - 1);
}

void Add(Tally& tally, const Race& race, const Runner& runner) {
    const bool jump = race.IsJump();
    tally.Prize[jump] += runner.Prize;
    tally.AddedPrize[jump] += runner.AddedPrize;
    Count(tally.Overall[jump], runner);
    if (jump) return;
    Count(tally.ByCourse[static_cast<std::size_t>(race.Course - 1)][race.Way.IsDirt()], runner);
    Count(tally.ByDistance[DistanceRow(race.Way)], runner);
}

void Add(Ledger& ledger, const Race& race, const Runner& runner) {
    Add(ledger.Years[race.Day.Year()], race, runner);
    Add(ledger.Career, race, runner);
    const Run run{&race, &runner};
    if (!ledger.FirstRun[race.IsJump()]) ledger.FirstRun[race.IsJump()] = run;
    if (runner.Place != 1) return;
    if (!ledger.FirstWin[race.IsJump()]) ledger.FirstWin[race.IsJump()] = run;
    if (race.IsGraded()) ledger.GradedWins.push_back(run);
}

int EarningsOf(const Race& race, const Runner& runner) {
    constexpr int kForAWin[] = {40'000, 40'000, 50'000, 60'000, 90'000, 0, 40'000, 0};
    const bool open = race.Class == Rank::Open || race.Class == Rank::JumpOpen;
    const bool counts = runner.Place == 1 || (runner.Place == 2 && race.IsSpecial() && race.Grade != 'E');
    return !counts ? 0 : open ? runner.Prize / 2000 * 1000 : kForAWin[static_cast<int>(race.Class)];
}

Rank RankAfter(const Race& race, const Runner& runner) {
    const Rank rank = std::max(runner.Mount->Class, Rank::Maiden);
    if (runner.Place != 1) return rank;
    if (race.IsJump()) return Rank::JumpOpen;
    return std::min(static_cast<Rank>(static_cast<int>(std::max(rank, race.Class)) + 1), Rank::Open);
}

int DaysOfRest(World& world, const Runner& runner) {
    const bool troubled = runner.Trouble != Mishap::None && runner.Trouble != Mishap::Demoted;
    const bool holiday = troubled || world.Dice.Chance(world.Small ? 0.04 : 0.15);
    return world.Size.UsualRest + 7 * (holiday ? world.Dice.Between(6, 18) : world.Small ? 0 : world.Dice.Below(3));
}

RecordMark Challenge(World& world, RecordKind kind, const Text& key, const Race& race) {
    const Race*& holder = world.Records[{kind, key}];
    if (holder != nullptr && holder->Finishers[0]->Time <= race.Finishers[0]->Time) return RecordMark::None;
    return std::exchange(holder, &race) == nullptr ? RecordMark::FirstTime : RecordMark::Broken;
}

}  // namespace

void BookResult(World& world, Race& race) {
    for (const Runner& runner : race.Runners) {
        Horse& horse = *runner.Mount;
        horse.Runs.push_back({&race, &runner});
        horse.Changed = true;
        horse.LastRun = race.Day;
        horse.RestedOn = race.Day + DaysOfRest(world, runner);
        if (!runner.Started()) continue;
        horse.Class = RankAfter(race, runner);
        if (horse.AgeOn(race.Day) <= 3 && world.Dice.Chance(0.6)) horse.BodyWeight += 2;
        if (race.Where != Circuit::Central) continue;
        for (Ledger* ledger :
             {&runner.Jockey->Results, &horse.Trainer->Results, &horse.OwnedBy->Results, &horse.Dam->Farm->Results}) {
            Add(*ledger, race, runner);
        }
    }
    if (race.Where != Circuit::Central) return;
    const Text key =
        Format("{} {} {} {}", race.CourseCode, race.Way.Track, race.Way.Distance, race.AgeGroup == Ages::Two);
    race.Record = Challenge(world, RecordKind::Course, key, race);
    if (race.Grade == 'A') Challenge(world, RecordKind::GradeOne, IntToText(race.TokubetuNum), race);
}

Career CareerOf(const Horse& horse) {
    Career career;
    for (const auto& [race, runner] : horse.Runs) {
        if (!runner->Started()) continue;
        const bool jump = race->IsJump();
        Count(career.Overall, *runner);
        career.Earnings[jump] += EarningsOf(*race, *runner);
        if (race->Where != Circuit::Central) continue;
        career.Prize[jump] += runner->Prize;
        career.AddedPrize[jump] += runner->AddedPrize;
        Count(career.Central, *runner);
        Count(career.ByTrack[TrackRow(race->Way)], *runner);
        Count(career.ByGoing[GoingRow(*race)], *runner);
        if (!jump) Count(career.ByDistance[DistanceRow(race->Way)], *runner);
        if (runner->Style != 0) ++career.Styles[static_cast<std::size_t>(runner->Style - 1)];
    }
    return career;
}

}  // namespace sorvan::sample
