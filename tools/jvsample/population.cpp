#include "tools/jvsample/population.h"

#include <algorithm>
#include <cmath>

namespace sorvan::sample {
namespace {

// From the best to the weakest, so that the prediction, which rates jockeys by their codes, meets all its ratings.
constexpr int kRatedJockeyCodes[] = {
    666,  897,  945,  875,  5212, 140, 660,  432,  895,  5203, 1032, 367,  663,  1014, 732,
    894,  1088, 1099, 1095, 682,  733, 1026, 689,  5243, 1077, 1071, 815,  1084, 672,  652,
    1092, 1096, 1085, 1051, 1059, 642, 620,  1079, 1074, 1083, 1089, 1056, 591,  647,
};
constexpr int kCoats[] = {1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 5, 7, 7, 2, 6};
constexpr int kGenerations = 3;
constexpr double kShareAbroad[kGenerations] = {0.04, 0.25, 0.6};
constexpr std::size_t kOwnersPerForeignSilks = 12;

template <class Invent>
auto Unique(World& world, Invent invent) {
    while (true) {
        auto name = invent(world.Dice);
        if (world.TakenNames.insert(name.Full).second) return name;
    }
}

Name UniqueHorseName(World& world, const Name* prefix) {
    int tries = 0;
    return Unique(world, [&](Random& dice) {
        return InventHorseName(dice, prefix != nullptr && tries++ < 3 ? *prefix : InventPrefix(dice));
    });
}

Professional NewProfessional(World& world, int code, int age, int licensed_at) {
    Professional person;
    person.Code = code;
    person.Called = Unique(world, InventPersonName);
    const int birth_year = world.FirstSaturday.Year() - age;
    const int month = world.Dice.Between(1, 12);
    person.Birth = Date(birth_year, month, world.Dice.Between(1, 28));
    person.Licensed = Date(birth_year + licensed_at, 3, 1);
    return person;
}

void CreateTrainers(World& world) {
    for (int i = 0; i < world.Size.Trainers; ++i) {
        Professional& trainer =
            world.Trainers.emplace_back(NewProfessional(world, 310 + i * 4, world.Dice.Between(40, 66), 38));
        trainer.Home = i % 2 == 0 ? Centre::East : Centre::West;
    }
    // One stable of so few would make visitors far too common.
    if (world.Small) return;
    world.Trainers.back().Home = Centre::Regional;
    world.Trainers.back().Region = "笠松"_t;
}

void CreateJockeys(World& world) {
    const int count = world.Size.Jockeys;
    const int rated = static_cast<int>(std::size(kRatedJockeyCodes));
    for (int i = 0; i < count; ++i) {
        const bool apprentice = i >= count - count / 7;
        const int age = apprentice ? world.Dice.Between(19, 21) : world.Dice.Between(24, 46);
        Professional& jockey =
            world.Jockeys.emplace_back(NewProfessional(world, i < rated ? kRatedJockeyCodes[i] : 1101 + i, age, 18));
        jockey.Home = i % 2 == 0 ? Centre::East : Centre::West;
        jockey.Skill = 0.45 * std::exp(-i / 14.0);
        if (!apprentice) continue;
        jockey.Allowance = 1 + i % 3;
        jockey.Master = &world.Trainers[static_cast<std::size_t>(i % world.Size.Trainers)];
    }
}

Parent& NewParent(World& world, int generation, Sex sex);

// The stud book has a fixed number of slots, filled when first drawn; that makes horses share their ancestors.
Parent& PickParent(World& world, int generation, Sex sex) {
    const int slot = sex == Sex::Male ? world.Dice.Skewed(world.Size.Stallions)
                                      : world.Dice.Below(world.Size.Broodmares >> 2 * generation);
    Parent*& parent = world.StudBook[{generation, sex, slot}];
    if (parent == nullptr) parent = &NewParent(world, generation, sex);
    return *parent;
}

Parent& NewParent(World& world, int generation, Sex sex) {
    Parent parent;
    if (generation + 1 < kGenerations) {
        parent.Sire = &PickParent(world, generation + 1, Sex::Male);
        parent.Dam = &PickParent(world, generation + 1, Sex::Female);
    }
    parent.Number = (sex == Sex::Male ? 11'200'000 : 12'200'000) + 1000 + static_cast<int>(world.Parents.size());
    parent.Called = UniqueHorseName(world, nullptr);
    parent.Gender = sex;
    parent.BirthYear = world.FirstSaturday.Year() - 12 - generation * 9 - world.Dice.Below(5);
    parent.Coat = world.Dice.Pick(kCoats);
    parent.Abroad =
        (generation > 0 || sex == Sex::Female) && Random(world.Seed, {parent.Number}).Chance(kShareAbroad[generation]);
    parent.Quality = world.Dice.Normal(0.35);
    parent.TurfLiking = world.Dice.Normal(0.3);
    parent.Farm = &world.Breeders[static_cast<std::size_t>(world.Dice.Skewed(world.Size.Breeders))];
    return world.Parents.emplace_back(std::move(parent));
}

// A mare has one foal a year at most.
Parent& PickDam(World& world, int year) {
    for (int tries = 0; tries < 12; ++tries) {
        Parent& mare = PickParent(world, 0, Sex::Female);
        if (std::ranges::none_of(mare.Foals, [&](const Horse* foal) { return foal->Birth.Year() == year; }))
            return mare;
    }
    return NewParent(world, 0, Sex::Female);
}

Horse& NewFoal(World& world, int year, std::optional<Sex> sex) {
    Random& dice = world.Dice;
    Parent& dam = PickDam(world, year);
    Horse& foal = world.Horses.emplace_back();
    foal.Serial = static_cast<int>(world.Horses.size());
    foal.Key = Format("{}1{:05}", year, ++world.CropSizes[year]);
    foal.Birth = Date(year, 2, 1) + dice.Below(115);
    foal.Gender = sex ? *sex : dice.Chance(0.45) ? Sex::Female : Sex::Male;
    foal.Sire = &PickParent(world, 0, Sex::Male);
    foal.Dam = &dam;
    foal.Coat = dice.Chance(0.5) ? foal.Sire->Coat : dam.Coat;
    foal.Ability = foal.Sire->Quality + dam.Quality + dice.Normal(0.8);
    foal.TurfLiking = foal.Sire->TurfLiking + dice.Normal(0.25);
    foal.Keenness = dice.Normal(1);
    foal.BestDistance = 1650 + static_cast<int>(dice.Normal(330));
    foal.Blinkers = dice.Chance(0.08);
    foal.BodyWeight = (foal.Gender == Sex::Female ? 226 : 240) * 2 + static_cast<int>(dice.Normal(11)) * 2;
    dam.Foals.push_back(&foal);
    return foal;
}

Horse& TakeFoal(World& world, int year, std::optional<Sex> sex) {
    std::vector<Horse*>& foals = world.FoalsByYear[year];
    const auto found =
        std::find_if(foals.rbegin(), foals.rend(), [&](const Horse* foal) { return !sex || foal->Gender == *sex; });
    if (found == foals.rend()) return NewFoal(world, year, sex);
    Horse& foal = **found;
    foals.erase(std::next(found).base());
    return foal;
}

double WeeklyChanceOfRetiring(const World& world, const Horse& horse, Date monday) {
    const int age = horse.AgeOn(monday);
    if (monday - std::max(horse.LastRun, horse.Registered) > 240) return 0.3;
    // No maiden race is left for these. A small world needs them to make up the fields of the next class.
    const bool overdue = horse.Class <= Rank::Maiden && (age > 3 || (age == 3 && monday.Month() >= 10));
    if (overdue) return world.Small ? 0.01 : 0.25;
    return age >= 8 ? 0.06 : age >= 6 ? 0.012 : age >= 4 ? 0.004 : 0;
}

void GiveForeignSilks(World& world) {
    int count = 0;
    for (std::size_t i = kOwnersPerForeignSilks - 1; i < world.Owners.size(); i += kOwnersPerForeignSilks) {
        Random random(world.Seed, {world.Owners[i].Code});
        world.Owners[i].Silks = InventForeignSilks(random, count++);
    }
}

}  // namespace

void CreatePeople(World& world) {
    CreateTrainers(world);
    CreateJockeys(world);
    for (int i = 0; i < world.Size.Owners; ++i) {
        Owner& owner = world.Owners.emplace_back();
        owner.Code = (i * 37 + 11) % 1000 * 1000 + 30;
        owner.Called = i % 4 == 0 ? Unique(world, InventStableName) : Unique(world, InventPersonName);
        owner.Prefix = Unique(world, InventPrefix);
        owner.Silks = InventSilks(world.Dice);
    }
    GiveForeignSilks(world);
    for (int i = 0; i < world.Size.Breeders; ++i) {
        Breeder& breeder = world.Breeders.emplace_back();
        breeder.Code = (i * 173 + 101) % 1000 * 1000 + 46;
        breeder.Called = Unique(world, InventFarmName);
        breeder.Town = PickBreedingTown(world.Dice);
    }
}

Horse& Recruit(World& world, Date day, int age, Rank rank, std::optional<Sex> sex) {
    constexpr double kAbilityOfRank[] = {0, -0.3, 0.5, 1.0, 1.4, 1.9, 0, 0.7};
    Random& dice = world.Dice;
    Horse& horse = TakeFoal(world, day.Year() - age, sex);
    horse.Class = rank;
    if (rank != Rank::Unraced) horse.Ability = kAbilityOfRank[static_cast<int>(rank)] + horse.Ability * 0.6;
    if (horse.Gender == Sex::Male && dice.Chance(age > 2 ? 0.1 : 0.02)) horse.Gender = Sex::Gelding;
    horse.Trainer = &dice.Pick(world.Trainers);
    horse.OwnedBy = &world.Owners[static_cast<std::size_t>(dice.Skewed(world.Size.Owners))];
    horse.Called = UniqueHorseName(world, dice.Chance(0.6) ? &horse.OwnedBy->Prefix : nullptr);
    horse.Registered = day;
    horse.BeganInRegion = rank != Rank::Unraced && Random(world.Seed, {horse.Serial}).Chance(0.06);
    horse.Changed = true;
    world.InTraining.push_back(&horse);
    return horse;
}

void RenewHorses(World& world, Date monday) {
    for (int i = 0; i < world.Size.FoalsPerWeek; ++i) {
        Horse& foal = NewFoal(world, monday.Year() - 1, std::nullopt);
        world.FoalsByYear[foal.Birth.Year()].push_back(&foal);
    }
    std::erase_if(world.InTraining, [&](Horse* horse) {
        if (horse->NominatedFor > monday || !world.Dice.Chance(WeeklyChanceOfRetiring(world, *horse, monday)))
            return false;
        horse->Retired = monday;
        horse->Changed = true;
        return true;
    });
    // Newcomers arrive some weeks before they race; the two-year-olds begin in June.
    const int age = monday.Month() >= 5 ? 2 : 3;
    const auto waiting = std::ranges::count_if(world.InTraining, [&](const Horse* horse) {
        return horse->Class == Rank::Unraced && horse->AgeOn(monday) == age;
    });
    const int reserve = age == 2 ? world.Size.UnracedReserve : world.Size.UnracedReserve / 3;
    for (auto i = waiting; i < reserve; ++i) Recruit(world, monday, age, Rank::Unraced);
}

}  // namespace sorvan::sample
