#include "tools/jvsample/master_records.h"

#include <algorithm>

#include "tools/jvsample/careers.h"
#include "tools/jvsample/race_records.h"

namespace sorvan::sample {
namespace {

// Parents, grandparents and great-grandparents, each sire before his mate.
std::array<const Parent*, 14> PedigreeOf(const Horse& horse) {
    std::array<const Parent*, 14> pedigree{horse.Sire, horse.Dam};
    for (std::size_t i = 0; i < 6; ++i) {
        pedigree[2 * i + 2] = pedigree[i]->Sire;
        pedigree[2 * i + 3] = pedigree[i]->Dam;
    }
    return pedigree;
}

void WriteName(RecordWriter& record, const Parent& parent) {
    if (parent.Abroad) {
        record.Narrow(parent.Called.Roman, 36);
    } else {
        record.Wide(parent.Called.Full, 36);
    }
}

TextView BirthplaceOf(const Horse& horse) {
    return horse.IsForeignBred() ? "米"_t : horse.Dam->Farm->Town.View();
}

// How a horse came to Japan, in the records' codes.
enum class Import { BornHere = 0, Imported = 3, Never = 9 };

void WriteCareer(RecordWriter& record, const Horse& horse) {
    const Career career = CareerOf(horse);
    for (const auto& pair : {career.Prize, career.AddedPrize, career.Earnings})
        record.Number(pair[0], 9).Number(pair[1], 9);
    record.Counts(career.Overall, 3).Counts(career.Central, 3);
    for (const Placings& row : career.ByTrack) record.Counts(row, 3);
    for (const Placings& row : career.ByGoing) record.Counts(row, 3);
    for (const Placings& row : career.ByDistance) record.Counts(row, 3);
    for (int count : career.Styles) record.Number(count, 3);
    record.Number(std::ssize(horse.Runs), 3);
}

const Tally& TallyOf(const Ledger& ledger, int year) {
    static constexpr Tally kEmpty;
    const auto found = ledger.Years.find(year);
    return found != ledger.Years.end() ? found->second : kEmpty;
}

void WriteFullTally(RecordWriter& record, int year, const Tally& tally) {
    record.Number(year, 4);
    for (const auto& pair : {tally.Prize, tally.AddedPrize}) record.Number(pair[0], 10).Number(pair[1], 10);
    for (const Placings& row : tally.Overall) record.Counts(row, 6);
    for (const auto& course : tally.ByCourse) record.Counts(course[0], 6).Counts(course[1], 6);
    for (const Placings& row : tally.ByDistance) record.Counts(row, 6);
}

// The three latest graded wins, then this year, last year and the whole career.
void WriteAchievements(RecordWriter& record, const Ledger& ledger, Date made) {
    const std::vector<Run>& wins = ledger.GradedWins;
    for (std::size_t i = 1; i <= 3; ++i) {
        if (i > wins.size()) {
            record.Zeros(16).Wide({}, 98).Blanks(1).Zeros(12).Wide({}, 36);
            continue;
        }
        const auto& [race, runner] = wins[wins.size() - i];
        record.RaceKey(*race);
        WriteTitles(record, *race);
        record.Letter(race->Grade).Number(race->Starters(), 2).KeyAndName(*runner->Mount);
    }
    for (int year : {made.Year(), made.Year() - 1}) WriteFullTally(record, year, TallyOf(ledger, year));
    WriteFullTally(record, 0, ledger.Career);
}

// This year and the whole career, flat and jumps together.
void WriteShortTallies(RecordWriter& record, const Ledger& ledger, Date made) {
    for (int year : {made.Year(), 0}) {
        const Tally& tally = year != 0 ? TallyOf(ledger, year) : ledger.Career;
        record.Number(year, 4)
            .Number(tally.Prize[0] + tally.Prize[1], 10)
            .Number(tally.AddedPrize[0] + tally.AddedPrize[1], 10);
        for (std::size_t i = 0; i < 6; ++i) record.Number(tally.Overall[0][i] + tally.Overall[1][i], 6);
    }
}

void WriteMilestone(RecordWriter& record, const std::optional<Run>& run) {
    if (run) {
        record.RaceKey(*run->Event).Number(run->Event->Starters(), 2).KeyAndName(*run->Entry->Mount);
    } else {
        record.Zeros(28).Wide({}, 36);
    }
}

void WriteLicence(RecordWriter& record, const Professional& person) {
    record.Number(person.Code, 5).Zeros(1).Day(person.Licensed).Zeros(8).Day(person.Birth).Wide(person.Called.Full, 34);
}

void WriteOtherNames(RecordWriter& record, const PersonName& name) {
    const int gap = name.Kana.Find(" ");
    record.Narrow(name.Kana.Left(gap - 1), 15)
        .Narrow(name.Kana.From(gap + 1), 15)
        .Wide(name.Short, 8)
        .Narrow(name.Roman, 80);
}

// A horse stays in its stable while its rest ends within five weeks; for a longer one it goes away on holiday.
bool IsInStable(const Horse& horse, Date day) {
    constexpr int kLongestRestInStable = 35;  // days
    return horse.RestedOn - day <= kLongestRestInStable;
}

enum class Work { None, Canter, Gallop };

// A fast gallop in midweek and a canter at the weekend, for a horse that is not on holiday.
Work WorkOf(const World& world, const Horse& horse, Date day, Date saturday) {
    if (horse.IsVisitor()) return Work::None;
    const bool entered = horse.EnteredFor == saturday;
    if (world.Small ? !entered && horse.NominatedFor < saturday : !IsInStable(horse, day)) return Work::None;
    if (day.Weekday() == (horse.Serial % 4 == 0 ? 4 : 3)) return Work::Gallop;
    const int canter_day = horse.Serial % 3 == 0 ? 0 : horse.Serial % 3 == 1 ? 6 : 5;
    return !entered && !world.Small && horse.Serial % 5 < 3 && day.Weekday() == canter_day ? Work::Canter : Work::None;
}

}  // namespace

void WriteHorse(Records& out, const Horse& horse, Date made) {
    const Professional& trainer = *horse.Trainer;
    const Breeder& farm = *horse.Dam->Farm;
    RecordWriter record(out, "UM", horse.Retired ? '9' : horse.Registered == made ? '1' : '4', made);
    record.Narrow(horse.Key, 10)
        .Number(horse.Retired.has_value(), 1)
        .Day(horse.Registered)
        .Day(horse.Retired.value_or(Date()))
        .Day(horse.Birth);
    record.Wide(horse.Called.Full, 36).Narrow(horse.Called.Kana, 36);
    record.Narrow(horse.Called.Roman + (horse.IsForeignBred() ? "(USA)"_t : "(JPN)"_t), 60);
    record.Number(!horse.Retired && IsInStable(horse, made), 1).Blanks(19);
    record.Code(horse.Symbol(), 2).Code(horse.Gender, 1).Number(1, 1).Number(horse.Coat, 2);
    for (const Parent* parent : PedigreeOf(horse)) WriteName(record.Number(parent->Number, 8), *parent);
    record.Code(trainer.Home, 1).Number(trainer.Code, 5).Wide(trainer.Called.Short, 8).Wide(trainer.Region, 20);
    record.Number(farm.Code, 6).Wide(farm.Called.Full, 70).Wide(BirthplaceOf(horse), 20);
    record.Number(horse.OwnedBy->Code, 6).Wide(horse.OwnedBy->Called.Full, 64);
    WriteCareer(record, horse);
    record.End(1575);
}

void WriteFoal(Records& out, const Horse& foal, Date made) {
    RecordWriter record(out, "SK", '1', made);
    record.Narrow(foal.Key, 10).Day(foal.Birth).Code(foal.Gender == Sex::Female ? Sex::Female : Sex::Male, 1);
    record.Number(1, 1).Number(foal.Coat, 2);
    record.Code(foal.IsForeignBred() ? Import::Imported : Import::BornHere, 1);
    record.Number(foal.IsForeignBred() ? foal.Birth.Year() + 1 : 0, 4);
    record.Number(foal.Dam->Farm->Code, 6).Wide(BirthplaceOf(foal), 20);
    for (const Parent* parent : PedigreeOf(foal)) record.Number(parent->Number, 8);
    record.End(176);
}

void WriteParent(Records& out, const Parent& parent, Date made) {
    RecordWriter record(out, "HN", '1', made);
    record.Number(parent.Number, 8).Zeros(8 + 10 + 1);
    WriteName(record, parent);
    record.Narrow(parent.Abroad ? TextView() : parent.Called.Kana.View(), 40).Narrow(parent.Called.Roman, 80);
    record.Number(parent.BirthYear, 4).Code(parent.Gender, 1).Number(1, 1).Number(parent.Coat, 2);
    record.Code(parent.Abroad ? Import::Never : Import::BornHere, 1).Zeros(4);
    record.Wide(parent.Abroad ? TextView() : parent.Farm->Town.View(), 20);
    record.Number(parent.Sire ? parent.Sire->Number : 0, 8).Number(parent.Dam ? parent.Dam->Number : 0, 8).End(243);
}

void WriteJockey(Records& out, const Professional& jockey, Date made) {
    RecordWriter record(out, "KS", '2', made);
    WriteLicence(record, jockey);
    record.Wide({}, 34);
    WriteOtherNames(record, jockey.Called);
    record.Code(Sex::Male, 1).Number(1, 1).Number(jockey.Allowance, 1).Code(jockey.Home, 1).Wide({}, 20);
    record.Number(jockey.Master ? jockey.Master->Code : 0, 5)
        .Wide(jockey.Master ? jockey.Master->Called.Short.View() : TextView(), 8);
    for (const std::optional<Run>& run : jockey.Results.FirstRun) {
        WriteMilestone(record, run);
        record.Number(run ? run->Entry->Place : 0, 2).Code(run ? run->Entry->Trouble : Mishap::None, 1);
    }
    for (const std::optional<Run>& run : jockey.Results.FirstWin) WriteMilestone(record, run);
    WriteAchievements(record, jockey.Results, made);
    record.End(4171);
}

void WriteTrainer(Records& out, const Professional& trainer, Date made) {
    RecordWriter record(out, "CH", '2', made);
    WriteLicence(record, trainer);
    WriteOtherNames(record, trainer.Called);
    record.Code(Sex::Male, 1).Code(trainer.Home, 1).Wide(trainer.Region, 20);
    WriteAchievements(record, trainer.Results, made);
    record.End(3860);
}

void WriteOwner(Records& out, const Owner& owner, Date made) {
    RecordWriter record(out, "BN", '2', made);
    record.Number(owner.Code, 6).Wide(owner.Called.Full, 64).Wide(owner.Called.Full, 64);
    record.Narrow(owner.Called.Kana, 50).Narrow(owner.Called.Roman, 100).Wide(owner.Silks, 60);
    WriteShortTallies(record, owner.Results, made);
    record.End(475);
}

void WriteBreeder(Records& out, const Breeder& breeder, Date made) {
    RecordWriter record(out, "BR", '2', made);
    record.Number(breeder.Code, 6).Wide(breeder.Called.Full, 70).Wide(breeder.Called.Full, 70);
    record.Narrow(breeder.Called.Kana, 70).Narrow(breeder.Called.Roman, 168).Wide(breeder.Town, 20);
    WriteShortTallies(record, breeder.Results, made);
    record.End(535);
}

void WriteWorkouts(Records& out, const World& world, Date day) {
    const Date saturday = (day - 1).SaturdayOnOrAfter();
    for (const Horse* horse : world.InTraining) {
        const Work work = WorkOf(world, *horse, day, saturday);
        if (work == Work::None) continue;
        Random random(world.Seed, {day.Digits(), horse->Serial});
        const bool west = horse->Trainer->Home == Centre::West;
        RecordWriter record(out, "HC", '1', day);
        record.Number(west, 1).Day(day).TimeOfDay(random.Between(Clock(6, 0), Clock(9, 0))).Narrow(horse->Key, 10);

        // Four furlongs; each is written behind the time from its start to the top.
        const double pace = (work == Work::Gallop ? 135 : 160) - 1.5 * horse->Ability + random.Normal(3.5);
        constexpr double kShape[] = {1.08, 1.0, 0.96, 0.96};
        int laps[4];
        int remaining = 0;
        for (int i = 0; i < 4; ++i) remaining += laps[i] = static_cast<int>(pace * kShape[i] + random.Normal(2));
        for (int i = 0; i < 3; remaining -= laps[i++]) record.Number(remaining, 4).Number(laps[i], 3);
        record.Number(laps[3], 3).End(58);
    }
}

}  // namespace sorvan::sample
