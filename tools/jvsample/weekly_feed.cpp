#include "tools/jvsample/weekly_feed.h"

#include <algorithm>

#include "tools/jvsample/betting_records.h"
#include "tools/jvsample/master_records.h"
#include "tools/jvsample/race_records.h"

namespace sorvan::sample {
namespace {

// How long after its Monday the service still has a week's final odds, nominations and cards, in days.
constexpr int kDaysOfFinalOdds = 28;
constexpr int kDaysOfNominations = 14;
constexpr int kDaysOfCards = 7;

// Delivers the files of one data spec a minute apart, so that they are read in this order.
class Batch {
public:
    Batch(FeedFolder& feed, TextView spec, Moment first) : feed_(feed), spec_(spec), next_(first) {}

    void Add(TextView name, const FeedFolder::Content& content) {
        feed_.Deliver(spec_, next_, name, content);
        ++next_.Time;
    }
    // A file of `write(out, item, day)` for each of the items.
    void AddEach(TextView name, const auto& items, auto write) {
        Add(name, [&](Records& out) {
            for (const auto& item : items) write(out, Pointee(item), next_.Day);
        });
    }
    void AddRaces(const Races& races, Issue (*issue_of)(const Race&)) {
        AddEach("RA", races, [&](Records& out, const Race& race, Date) { WriteRace(out, race, issue_of(race)); });
        AddEach("SE", races, [&](Records& out, const Race& race, Date) { WriteRunners(out, race, issue_of(race)); });
    }
    void AddPeople(const World& world) {
        AddEach("KS", world.Jockeys, WriteJockey);
        AddEach("CH", world.Trainers, WriteTrainer);
        AddEach("BR", world.Breeders, WriteBreeder);
        AddEach("BN", world.Owners, WriteOwner);
    }
    void AddCourseRecords(const World& world, Date since) {
        Add("RC", [&](Records& out) {
            for (const auto& [key, race] : world.Records) {
                if (race->ResultDay() >= since) WriteCourseRecord(out, std::get<RecordKind>(key), *race);
            }
        });
    }

private:
    template <class T>
    static const T& Pointee(const T& item) {
        return item;
    }
    template <class T>
    static const T& Pointee(T* item) {
        return *item;
    }

    FeedFolder& feed_;
    TextView spec_;
    Moment next_;
};

Races Filtered(Races races, const auto& keep) {
    std::erase_if(races, [&](const Race* race) { return !keep(*race); });
    return races;
}

Races WithIncident(const Races& races, Incident incident) {
    return Filtered(races, [&](const Race& race) { return race.Has(incident); });
}

Races ThatWereRun(const Races& races) {
    return Filtered(races, [](const Race& race) { return !race.Has(Incident::CalledOff); });
}

// In the order of their keys, in which the store files them.
std::vector<const Horse*> SortedByKey(std::vector<const Horse*> horses) {
    std::ranges::sort(horses, {},
                      [](const Horse* horse) { return horse->Birth.Year() * 10'000'000LL + horse->Serial; });
    horses.erase(std::unique(horses.begin(), horses.end()), horses.end());
    return horses;
}

std::vector<const Horse*> RunnersOf(const Races& races) {
    std::vector<const Horse*> horses;
    for (const Race* race : races) {
        for (const Runner& runner : race->Runners) horses.push_back(runner.Mount);
    }
    return horses;
}

// Somebody who ran elsewhere that weekend is listed as one more runner.
void WriteStrayEntry(Records& out, const Races& weekend, const Race& race, Stage stage) {
    Runner stray = (weekend.back() != &race ? weekend.back() : weekend.front())->Runners.front();
    stray.Number = static_cast<int>(race.Runners.size()) + 1;
    stray.Bracket = 8;
    WriteRunner(out, race, stray, {stage, race.ResultDay()});
}

// The earlier runs of the horses. Away races come with all their runners, as the results don't bring them.
void AddPastRuns(Batch& batch, const std::vector<const Horse*>& horses) {
    std::map<std::tuple<Date, int, int>, Run> runs;
    for (const Horse* horse : horses) {
        for (const auto& [race, own] : horse->Runs) {
            for (const Runner& runner : race->Runners) {
                if (&runner != own && race->Where == Circuit::Central) continue;
                runs.emplace(std::tuple(race->Day, race->Serial, runner.Number), Run{race, &runner});
            }
        }
    }
    batch.Add("RA", [&](Records& out) {
        const Race* written = nullptr;
        for (const auto& [order, run] : runs) {
            if (std::exchange(written, run.Event) != run.Event) WriteRace(out, *run.Event, FinalIssue(*run.Event));
        }
    });
    batch.Add("SE", [&](Records& out) {
        for (const auto& [order, run] : runs) WriteRunner(out, *run.Event, *run.Entry, FinalIssue(*run.Event));
    });
}

// The masters of the horses, of their dams' other foals and of their parents.
void AddFamilies(Batch& batch, const std::vector<const Horse*>& horses) {
    std::vector<const Horse*> registered;
    std::vector<const Horse*> foals;
    std::map<int, const Parent*> parents;
    for (const Horse* horse : horses) {
        for (const Horse* sibling : horse->Dam->Foals)
            (sibling->IsRegistered() ? registered : foals).push_back(sibling);
        for (const Parent* parent : {horse->Sire, horse->Dam, horse->Dam->Sire, horse->Dam->Dam})
            parents[parent->Number] = parent;
    }
    batch.AddEach("UM", SortedByKey(registered), WriteHorse);
    batch.AddEach("SK", SortedByKey(foals), WriteFoal);
    batch.AddEach("HN", parents,
                  [](Records& out, const auto& entry, Date made) { WriteParent(out, *entry.second, made); });
}

// What a program that keeps no full masters needs for the week's races. The runners of the last weekend are included,
// as their cards can still be opened; a small world is sent whole.
void PublishRunnerCover(FeedFolder& feed, const World& world, const WeekNews& week) {
    std::vector<const Horse*> horses = RunnersOf(week.Declared);
    std::ranges::copy(RunnersOf(week.Finished), std::back_inserter(horses));
    Batch batch(feed, "RCOV", {week.Monday, Clock(7, 0)});
    AddPastRuns(batch, horses);
    if (world.Small) {
        for (const Horse& horse : world.Horses) horses.push_back(&horse);
    }
    AddFamilies(batch, horses);
    batch.AddPeople(world);
    batch.AddCourseRecords(world, Date());
}

void PublishNomineeCover(FeedFolder& feed, const WeekNews& week) {
    std::vector<const Horse*> horses;
    for (const Race* race : week.Nominated) horses.insert(horses.end(), race->Nominees.begin(), race->Nominees.end());
    Batch batch(feed, "TCOV", {week.Monday, Clock(7, 0)});
    AddPastRuns(batch, horses);
    AddFamilies(batch, horses);
}

}  // namespace

void WeeklyFeed::Publish(const WeekNews& week) {
    PublishSchedule(week);
    PublishResults(week);
    PublishCorrections(week);
    PublishMasters(week);
    PublishBloodstock(week.Monday);
    PublishWorkouts(week.Monday);

    // The service keeps these for a short while only.
    const int age = feed_.Today() - week.Monday;
    if (age < kDaysOfFinalOdds) PublishFinalOdds(week);
    if (age < kDaysOfNominations) {
        const Races special = Filtered(week.Nominated, [](const Race& race) { return race.IsSpecial(); });
        Batch(feed_, "TOKU", {week.Monday, Clock(7, 0)}).AddEach("TK", special, WriteNominations);
    }
    if (age < kDaysOfCards) PublishCards(week);
}

void WeeklyFeed::PublishSchedule(const WeekNews& week) {
    const Programme& calendar = world_.Calendar;
    const Date first = scheduled_until_;
    // Next year's calendar comes out in November.
    const int last_year = (week.Monday + 42).Year();
    while (scheduled_until_.Year() <= last_year) scheduled_until_ = scheduled_until_ + 7;
    feed_.Deliver("YSCH", {week.Monday, Clock(6, 0)}, "YS", [&](Records& out) {
        for (const Race* race : week.Finished) {
            if (race->Number == 1) WriteMeeting(out, calendar, *race, MeetingState::Held, week.Monday);
        }
        for (Date saturday = first; saturday < scheduled_until_; saturday = saturday + 7) {
            for (const Meeting& meeting : calendar.Meetings(saturday))
                WriteMeeting(out, calendar, meeting, MeetingState::Planned, week.Monday);
        }
    });
}

void WeeklyFeed::PublishResults(const WeekNews& week) {
    Batch batch(feed_, "RACE", {week.Monday, Clock(6, 0)});
    // A store takes no notice of a cancellation unless it has the race, and the cards of past weeks are not kept.
    batch.AddRaces(WithIncident(week.Finished, Incident::CalledOff), CardIssue);
    batch.AddRaces(week.Finished, FinalIssue);
    batch.AddEach("HR", ThatWereRun(week.Finished), WritePayouts);
}

void WeeklyFeed::PublishCorrections(const WeekNews& week) {
    Batch batch(feed_, "RACE", {week.Monday, Clock(6, 10)});
    for (Stage stage : {Stage::Card, Stage::Deleted}) {
        batch.AddEach("SE", WithIncident(week.Finished, Incident::StrayEntry),
                      [&](Records& out, const Race& race, Date) { WriteStrayEntry(out, week.Finished, race, stage); });
    }
    Batch(feed_, "RACE", {week.Monday + 3, Clock(6, 0)})
        .AddRaces(WithIncident(week.Finished, Incident::Reissue), [](const Race& race) {
            return Issue{Stage::Final, race.ResultDay() + 3};
        });
}

void WeeklyFeed::PublishFinalOdds(const WeekNews& week) {
    const Races races = ThatWereRun(week.Finished);
    Batch batch(feed_, "RACE", {week.Monday, Clock(6, 20)});
    batch.AddEach("H1", Filtered(races, [](const Race& race) { return race.IsGraded(); }),
                  [](Records& out, const Race& race, Date) { WriteVotes(out, race); });
    for (int kind = 1; kind <= kOddsKindCount; ++kind) {
        batch.AddEach(Format("O{}", kind), races, [&](Records& out, const Race& race, Date made) {
            WriteOdds(out, kind, race, {OddsState::Final, {made}});
        });
    }
}

void WeeklyFeed::PublishCards(const WeekNews& week) {
    Batch(feed_, "RACE", {week.Monday, Clock(7, 0)}).AddRaces(week.Declared, CardIssue);
    PublishRunnerCover(feed_, world_, week);
    PublishNomineeCover(feed_, week);
}

void WeeklyFeed::PublishMasters(const WeekNews& week) {
    std::vector<const Horse*> changed;
    for (const Horse& horse : world_.Horses) {
        if (horse.Changed && horse.IsRegistered()) changed.push_back(&horse);
    }
    Batch batch(feed_, "DIFF", {week.Monday, Clock(7, 0)});
    batch.AddEach("UM", SortedByKey(changed), WriteHorse);
    batch.AddRaces(week.FinishedAway, FinalIssue);
    batch.AddCourseRecords(world_, week.Monday);
    // These are bulky, and their statistics move slowly.
    if ((week.Declared.front()->Saturday - world_.FirstSaturday) % 28 == 0) batch.AddPeople(world_);
}

void WeeklyFeed::PublishBloodstock(Date monday) {
    Batch batch(feed_, "BLOD", {monday, Clock(7, 0)});
    batch.Add("HN", [&](Records& out) {
        for (std::size_t i = published_parents_; i < world_.Parents.size(); ++i)
            WriteParent(out, world_.Parents[i], monday);
    });
    std::vector<const Horse*> foals;
    for (std::size_t i = published_foals_; i < world_.Horses.size(); ++i) foals.push_back(&world_.Horses[i]);
    batch.AddEach("SK", SortedByKey(foals), WriteFoal);
    published_parents_ = world_.Parents.size();
    published_foals_ = world_.Horses.size();
}

void WeeklyFeed::PublishWorkouts(Date monday) {
    for (Date day = monday + 2; day < monday + 7; day = day + 1) {
        feed_.Deliver("SLOP", {day, Clock(9, 30)}, "HC", [&](Records& out) { WriteWorkouts(out, world_, day); });
    }
}

}  // namespace sorvan::sample
