#include "tools/jvsample/race_day_feed.h"

#include <algorithm>

#include "tools/jvsample/betting_records.h"
#include "tools/jvsample/incidents.h"
#include "tools/jvsample/race_records.h"

namespace sorvan::sample {
namespace {

constexpr int kMinutesToResult = 10;
constexpr int kWeighInMinutes = 70;

bool IsCalledOff(const Race& race, Moment now) {
    return race.Has(Incident::CalledOff) && Moment{race.Day, kMorningNews} <= now;
}

bool IsOver(const Race& race, Moment now) {
    return !race.Has(Incident::CalledOff) && Moment{race.Day, race.Post + kMinutesToResult} <= now;
}

void WriteRaces(Records& out, const Races& day, Moment now) {
    const auto issue_of = [&](const Race& race) -> Issue {
        if (IsCalledOff(race, now)) return {Stage::CalledOff, race.Day};
        return IsOver(race, now) ? Issue{Stage::Flash, race.Day} : CardIssue(race);
    };
    for (const Race* race : day) {
        WriteRace(out, *race, issue_of(*race));
        WriteRunners(out, *race, issue_of(*race));
        if (IsOver(*race, now)) WritePayouts(out, *race, race->Day);
    }
}

void WriteWeighIn(Records& out, const Race& race, Moment now) {
    const Moment when{race.Day, race.PlannedPost - kWeighInMinutes};
    if (when > now || race.Has(Incident::CalledOff)) return;
    RecordWriter record(out, "WH", '1', race.Day);
    record.RaceKey(race).Announced(when);
    for (const Runner& runner : race.Runners) {
        record.Number(runner.Number, 2).Wide(runner.Mount->Called.Full, 36);
        WriteBodyWeight(record, runner);
    }
    record.Blanks((18 - static_cast<int>(race.Runners.size())) * 45).End(845);
}

void WriteWeather(Records& out, const World& world, const Meeting& meeting, Moment now) {
    enum class News { First = 1, Sky = 2, Going = 3 };
    const auto announce = [&](News news, int time, const Weather& after, const Weather& before) {
        if (Moment{meeting.Day, time} > now) return;
        RecordWriter record(out, "WE", '1', meeting.Day);
        record.MeetingKey(meeting).Announced({meeting.Day, time}).Code(news, 1);
        for (const Weather& weather : {after, before})
            record.Number(weather.Sky, 1).Number(weather.TurfGoing, 1).Number(weather.DirtGoing, 1);
        record.End(40);
    };
    const auto [morning, afternoon] = WeatherOf(world.Seed, meeting);
    announce(News::First, Clock(7, 0), morning, {});
    if (afternoon.Sky != morning.Sky) announce(News::Sky, kWeatherTurn - 1, {afternoon.Sky, 0, 0}, {morning.Sky, 0, 0});
    if (afternoon.TurfGoing != morning.TurfGoing || afternoon.DirtGoing != morning.DirtGoing) {
        announce(News::Going, kWeatherTurn, {0, afternoon.TurfGoing, afternoon.DirtGoing},
                 {0, morning.TurfGoing, morning.DirtGoing});
    }
}

void WriteWithdrawals(Records& out, const Race& race, Moment now) {
    for (const Runner& runner : race.Runners) {
        if (runner.Started() || WithdrawalTime(race, runner) > now) continue;
        // Scratched for illness, or excluded after an accident.
        const bool scratched = runner.Trouble == Mishap::Scratched;
        RecordWriter record(out, "AV", scratched ? '1' : '2', race.Day);
        record.RaceKey(race).Announced(WithdrawalTime(race, runner)).Number(runner.Number, 2);
        record.Wide(runner.Mount->Called.Full, 36).Number(scratched ? 1 : 2, 3).End(76);
    }
}

void WriteJockeyChanges(Records& out, const Race& race, Moment now) {
    const Moment when{race.Day, kMorningNews + 15};
    for (const Runner& runner : race.Runners) {
        if (runner.Jockey == runner.DeclaredJockey || when > now) continue;
        RecordWriter record(out, "JC", '1', race.Day);
        record.RaceKey(race).Announced(when).Number(runner.Number, 2).Wide(runner.Mount->Called.Full, 36);
        for (const Professional* jockey : {runner.Jockey, runner.DeclaredJockey}) {
            record.Number(race.Carried(runner, *jockey), 3).Number(jockey->Code, 5).Wide(jockey->Called.Full, 34);
            record.Number(race.AllowanceOf(*jockey), 1);
        }
        record.End(159);
    }
}

void WriteDelay(Records& out, const Race& race, Moment now) {
    const Moment when{race.Day, std::min(race.PlannedPost - 20, Clock(12, 20))};
    if (!race.Has(Incident::Delay) || when > now) return;
    RecordWriter(out, "TC", '1', race.Day)
        .RaceKey(race)
        .Announced(when)
        .TimeOfDay(race.Post)
        .TimeOfDay(race.PlannedPost)
        .End(43);
}

void WriteRouteChange(Records& out, const Race& race, Moment now) {
    constexpr int kStrongWind = 1;
    const Moment when{race.Day, kMorningNews - 30};
    if (!race.Has(Incident::RouteChange) || when > now) return;
    RecordWriter record(out, "CC", '1', race.Day);
    record.RaceKey(race).Announced(when);
    for (const Route& route : {race.Way, race.PlannedRoute}) record.Number(route.Distance, 4).Number(route.Track, 2);
    record.Number(kStrongWind, 1).End(48);
}

void WriteChanges(Records& out, const World& world, const Races& day, Moment now) {
    for (const Race* race : day) {
        if (race->Number == 1) WriteWeather(out, world, *race, now);
    }
    for (const auto write : {WriteWithdrawals, WriteJockeyChanges, WriteDelay, WriteRouteChange}) {
        for (const Race* race : day) write(out, *race, now);
    }
}

// A few races a day are watched closely through the morning, as the big races are.
bool IsWatchedClosely(const Race& race) {
    return race.Number % 4 == 3;
}

// Once a day before the race day, then at short intervals until the off. The last is the latest. The races watched
// closely have more announcements in between, so that the last one is the same for every race.
std::vector<OddsIssue> OddsSeries(const World& world, const Race& race, Moment now) {
    std::vector<OddsIssue> series;
    const auto add = [&](Moment when) {
        if (when <= now && !IsCalledOff(race, when)) series.push_back({OddsState::Running, when});
    };
    for (Date day = race.CardDay(); day < race.Day; day = day + 1) add({day, kFeedTime});
    const int step = world.Small ? 60 : 10;
    for (int time = Clock(9, 0); time < race.Post; time += step) add({race.Day, time});
    if (IsWatchedClosely(race) && !series.empty() && series.back().When.Day == race.Day) {
        const int last = series.back().When.Time;
        series.pop_back();
        for (int time = Clock(9, 0) + 1; time < last; ++time) {
            if ((time - Clock(9, 0)) % step != 0) add({race.Day, time});
        }
        std::ranges::stable_sort(series, {}, [](const OddsIssue& issue) { return issue.When; });
        add({race.Day, last});
    }
    if (IsOver(race, now)) series.push_back({OddsState::Settled, {race.Day, race.Post + kMinutesToResult}});
    return series;
}

void ReportOdds(FeedFolder& feed, const World& world, const Race& race, Moment now) {
    const std::vector<OddsIssue> series = OddsSeries(world, race, now);
    const Text key = race.Key();
    feed.Report("0B30", key, [&](Records& out) {
        for (int kind = 1; kind <= kOddsKindCount; ++kind) WriteOdds(out, kind, race, series.back());
    });
    for (int kind : {1, 2}) {
        feed.Report(Format("0B4{}", kind), key, [&](Records& out) {
            for (const OddsIssue& issue : series) WriteOdds(out, kind, race, issue);
        });
    }
}

}  // namespace

void ReportWeekend(FeedFolder& feed, const World& world, const Races& weekend) {
    const Moment now{feed.Today(), kFeedTime};
    std::map<Date, Races> days;
    for (Race* race : weekend) {
        days[race->Day].push_back(race);
        ReportOdds(feed, world, *race, now);
    }
    for (const auto& [date, races] : days) {
        const Races& day = races;
        const Text key = IntToText(date.Digits());
        feed.Report("0B12", key, [&](Records& out) { WriteRaces(out, day, now); });
        feed.Report("0B14", key, [&](Records& out) { WriteChanges(out, world, day, now); });
        feed.Report("0B11", key, [&](Records& out) {
            for (const Race* race : day) WriteWeighIn(out, *race, now);
        });
    }
}

}  // namespace sorvan::sample
