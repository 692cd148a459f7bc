#include "tools/jvsample/sample_season.h"

#include <algorithm>
#include <stdexcept>

#include "tools/jvsample/careers.h"
#include "tools/jvsample/entries.h"
#include "tools/jvsample/incidents.h"
#include "tools/jvsample/population.h"
#include "tools/jvsample/race_day_feed.h"
#include "tools/jvsample/running.h"
#include "tools/jvsample/weekly_feed.h"

namespace sorvan {
namespace sample {
namespace {

Date CheckedDate(TextView digits) {
    const std::optional<Date> date = Date::Parse(digits);
    if (!date) throw std::invalid_argument("\"" + ToUtf8(digits) + "\" is not a date yyyymmdd from 1980 on");
    return *date;
}

void RunRaces(World& world, const Races& races) {
    for (Race* race : races) {
        DrawIncidents(world, *race);
        if (race->Has(Incident::CalledOff)) continue;
        RunRace(world, *race);
        BookResult(world, *race);
    }
}

// The world moves on a week at a time, and is published each Monday before the week's races are run.
void LiveThrough(World& world, FeedFolder& feed) {
    CreatePeople(world);
    WeeklyFeed weekly(feed, world);
    WeekNews week{.Monday = world.FirstSaturday - 5, .Nominated = OpenWeekend(world, world.FirstSaturday)};
    for (; week.Monday <= feed.Today(); week.Monday = week.Monday + 7) {
        const Date saturday = week.Monday + 5;
        RenewHorses(world, week.Monday);
        week.Finished = std::exchange(week.Declared, week.Nominated);
        DeclareRunners(world, week.Declared);
        week.Nominated = OpenWeekend(world, saturday + 7);
        const Races away = EnterAwayRaces(world, saturday);

        weekly.Publish(week);
        for (Horse& horse : world.Horses) horse.Changed = false;

        RunRaces(world, away);
        RunRaces(world, week.Declared);
        week.FinishedAway = away;
    }
    ReportWeekend(feed, world, week.Finished);
    ReportWeekend(feed, world, week.Declared);
    feed.DropStaleReports();
}

}  // namespace
}  // namespace sample

std::vector<SampleRace> WriteSampleSeason(const SeasonOptions& options, const Path& feed) {
    const sample::Date first_saturday = sample::CheckedDate(options.From).SaturdayOnOrAfter();
    const sample::Date today = sample::CheckedDate(options.Today);
    if (today < first_saturday + 2) throw std::invalid_argument("a whole weekend must lie between the start and today");
    sample::FeedFolder folder(feed, options, today);
    sample::World world(options.Seed, options.Small, first_saturday);
    sample::LiveThrough(world, folder);
    std::vector<SampleRace> run;
    for (const sample::Race& race : world.AllRaces) {
        if (race.Where != sample::Circuit::Central || race.Finishers.empty() || today < race.Day) continue;
        run.push_back({race.Key(), static_cast<int>(race.Runners.size())});
    }
    std::ranges::stable_sort(run, {}, [](const SampleRace& race) { return race.Key.View().Left(8); });
    return run;
}

}  // namespace sorvan
