#include "tools/jvsample/race_records.h"

#include <cstdlib>

#include "tools/jvsample/entries.h"
#include "tools/jvsample/running.h"

namespace sorvan::sample {
namespace {

bool HasResult(Stage stage) {
    return stage != Stage::Deleted && stage != Stage::Card && stage != Stage::CalledOff;
}

int WeekdayCode(Date day) {
    return day.Weekday() == 6 ? 1 : day.IsSunday() ? 2 : day.Weekday() + 3;
}

int KindCode(const RacePlan& race) {
    return static_cast<int>(race.AgeGroup) + (race.IsJump() ? 5 : 0);
}

void WriteShortTitles(RecordWriter& record, const RaceName& title) {
    record.Wide(title.Full.Length() <= 20 ? title.Full : title.Short, 20).Wide(title.Short, 12).Wide(title.Shortest, 6);
}

// From the weekday to the grade: the same in race and nomination records.
void WriteHeading(RecordWriter& record, const Race& race) {
    record.RaceKey(race).Number(WeekdayCode(race.Day), 1).Number(race.TokubetuNum, 4);
    record.Wide(race.Title.Full, 60).Wide({}, 120).Narrow(race.Title.Roman, 120).Blanks(240);
    WriteShortTitles(record, race.Title);
    record.Zeros(1).Number(race.Edition, 3).Letter(race.Grade);
}

// The kind, the symbols and the weight rule.
void WriteTerms(RecordWriter& record, const RacePlan& race) {
    record.Number(KindCode(race), 2);
    record.Letter(race.IsGraded()                             ? 'N'
                  : race.Number % 3 == 1 && !race.IsSpecial() ? '0'
                                                              : 'A')
        .Letter(race.FilliesOnly ? '2' : '0');
    record.Letter(race.IsJump() ? '0' : race.IsGraded() ? '1' : race.IsForOneAge() ? '3' : '4').Code(race.Weights, 1);
}

// For the ages two, three, four, five and older, and the youngest.
void WriteConditionCodes(RecordWriter& record, const Race& race) {
    constexpr int kCodes[] = {701, 703, 5, 10, 16, 999, 703, 999};
    const int code = race.Where == Circuit::Central ? kCodes[static_cast<int>(race.Class)] : 0;
    for (int age = 2; age <= 5; ++age) {
        record.Number(age == race.YoungestAge() || (age > race.YoungestAge() && !race.IsForOneAge()) ? code : 0, 3);
    }
    record.Number(code, 3);
}

// The position of the rail, which moves out as the turf wears.
TextView RailOf(const Race& race, const Route& route) {
    if (!route.IsTurf() || race.Where != Circuit::Central) return {};
    return race.Nichi <= 4 ? TextView("A") : TextView("B");
}

void WriteRouteAndPrizes(RecordWriter& record, const Race& race, bool result) {
    const Route way = result ? race.Way : race.PlannedRoute;
    const Route before = way != race.PlannedRoute ? race.PlannedRoute : Route{};
    record.Number(way.Distance, 4).Number(before.Distance, 4).Number(way.Track, 2).Number(before.Track, 2);
    record.Narrow(RailOf(race, way), 2).Narrow(before.Track != 0 ? RailOf(race, before) : TextView(), 2);
    for (int place = 1; place <= 7; ++place) record.Number(race.Prize(place), 8);
    record.Zeros(5 * 8);
    for (int place = 1; place <= 5; ++place) record.Number(race.AddedPrize(place), 8);
    record.Zeros(3 * 8);
    const int post = result ? race.Post : race.PlannedPost;
    record.TimeOfDay(post).TimeOfDay(post != race.PlannedPost ? race.PlannedPost : 0);
}

void WriteRaceResult(RecordWriter& record, const Race& race) {
    const Route& way = race.Way;
    record.Number(race.Starters(), 2).Number(std::ssize(race.Finishers), 2).Number(race.Conditions.Sky, 1);
    record.Number(way.IsDirt() ? 0 : race.Conditions.TurfGoing, 1);
    record.Number(way.IsDirt() || way.IsJumpOverDirt() ? race.Conditions.DirtGoing : 0, 1);
    for (int lap : race.Laps) record.Number(lap, 3);
    record.Zeros((25 - static_cast<int>(race.Laps.size())) * 3);
    record.RaceTime(way.IsJump() ? race.Finishers[0]->Time * 1600 / way.Distance : 0);
    record.Number(OpeningTime(race, 3), 3).Number(OpeningTime(race, 4), 3);
    record.Number(ClosingTime(race, 3), 3).Number(ClosingTime(race, 4), 3);
}

void WriteCorners(RecordWriter& record, const std::vector<Text>& orders) {
    const int count = static_cast<int>(orders.size());
    for (int corner = 4 - count; const Text& order : orders) record.Number(++corner, 1).Number(1, 1).Narrow(order, 70);
    for (int i = count; i < 4; ++i) record.Zeros(2).Blanks(70);
}

void WriteRider(RecordWriter& record, const Race& race, const Runner& runner, bool result) {
    const Professional& jockey = result ? *runner.Jockey : *runner.DeclaredJockey;
    const Professional* before = &jockey != runner.DeclaredJockey ? runner.DeclaredJockey : nullptr;
    const int carried = race.Carried(runner, jockey);
    const int declared = race.Carried(runner, *runner.DeclaredJockey);
    record.Number(carried, 3).Number(carried != declared ? declared : 0, 3).Number(runner.Mount->Blinkers, 1).Zeros(1);
    record.Number(jockey.Code, 5).Number(before ? before->Code : 0, 5);
    record.Wide(jockey.Called.Short, 8).Wide(before ? before->Called.Short.View() : TextView(), 8);
    record.Number(race.AllowanceOf(jockey), 1).Number(before ? race.AllowanceOf(*before) : 0, 1);
}

// The winners or, for a winner, the best of the others; and the time to them.
void WriteRivals(RecordWriter& record, const Race& race, const Runner& runner) {
    std::vector<const Runner*> rivals;
    for (const Runner* other : race.Placed) {
        if (runner.Time == 0 || (!rivals.empty() && other->Place != rivals[0]->Place)) break;
        if (other->Mount != runner.Mount) rivals.push_back(other);
    }
    for (const Runner* rival : rivals) record.KeyAndName(*rival->Mount);
    for (std::size_t i = rivals.size(); i < 3; ++i) record.Zeros(10).Wide({}, 36);
    if (rivals.empty()) {
        record.Narrow(runner.Trouble == Mishap::None ? TextView() : TextView("9999"), 4);
    } else {
        record.Letter(runner.Place == 1 ? '-' : '+').Number(std::abs(runner.Time - rivals[0]->Time), 3);
    }
}

void WriteRunnerResult(RecordWriter& record, const Race& race, const Runner& runner) {
    WriteBodyWeight(record, runner);
    record.Code(runner.Trouble, 1).Number(runner.Arrival, 2).Number(runner.Place, 2);
    record.Number(runner.DeadHeat, 1).Number(runner.DeadHeat, 1).RaceTime(runner.Time).Narrow(runner.Margin, 3);
    const Runner* ahead = runner.Arrival > 1 ? race.Finishers[static_cast<std::size_t>(runner.Arrival - 2)] : nullptr;
    record.Narrow(ahead && ahead->LostItsPlace() ? ahead->Margin : TextView(), 3).Blanks(3);
    for (int position : runner.CornerPositions) record.Number(position, 2);
    record.Number(runner.Odds, 4).Number(runner.Popularity, 2).Number(runner.Prize, 8).Number(runner.AddedPrize, 8);
    record.Zeros(6 + 3).Number(runner.Trouble != Mishap::None && runner.Time == 0 ? 999 : runner.LastThreeFurlongs, 3);
    WriteRivals(record, race, runner);
    record.Code(runner.Place == 1 ? race.Record : RecordMark::None, 1);
}

void WriteForecast(RecordWriter& record, const Race& race, const Runner& runner, bool result) {
    if (race.Where != Circuit::Central) {
        record.Zeros(16);
        return;
    }
    const int time = runner.ForecastTime;
    record.Number(result ? 3 : 1, 1).Number(time / 6000, 1).Number(time % 6000, 4);
    record.Number(50 + time % 47, 4).Number(30 + time % 29, 4).Number(runner.ForecastPlace, 2);
}

void WriteRecordHolder(RecordWriter& record, const Race& race, const Runner& runner) {
    const Horse& horse = *runner.Mount;
    record.KeyAndName(horse).Code(horse.Symbol(), 2).Code(horse.Gender, 1);
    record.Number(horse.Trainer->Code, 5).Wide(horse.Trainer->Called.Full, 34);
    record.Number(race.Carried(runner, *runner.Jockey), 3)
        .Number(runner.Jockey->Code, 5)
        .Wide(runner.Jockey->Called.Full, 34);
}

}  // namespace

Issue CardIssue(const Race& race) {
    return {Stage::Card, race.CardDay()};
}

Issue FinalIssue(const Race& race) {
    constexpr Stage kByCircuit[] = {Stage::Final, Stage::Local, Stage::Overseas};
    return {race.Has(Incident::CalledOff) ? Stage::CalledOff : kByCircuit[static_cast<int>(race.Where)],
            race.ResultDay()};
}

void WriteTitles(RecordWriter& record, const RacePlan& race) {
    record.Wide(race.Title.Full, 60);
    WriteShortTitles(record, race.Title);
}

void WriteBodyWeight(RecordWriter& record, const Runner& runner) {
    if (runner.BodyWeight == 0) {
        record.Narrow(runner.Trouble == Mishap::Scratched ? TextView("000") : TextView(), 7);
    } else if (!runner.WeightChange) {
        record.Number(runner.BodyWeight, 3).Blanks(4);
    } else {
        const int change = *runner.WeightChange;
        record.Number(runner.BodyWeight, 3)
            .Letter(change > 0   ? '+'
                    : change < 0 ? '-'
                                 : ' ')
            .Number(std::abs(change), 3);
    }
}

void WriteRace(Records& out, const Race& race, Issue issue) {
    const bool result = HasResult(issue.What);
    RecordWriter record(out, "RA", static_cast<char>(issue.What), issue.Made);
    WriteHeading(record, race);
    record.Blanks(1);
    WriteTerms(record, race);
    WriteConditionCodes(record, race);
    record.Wide(race.Where == Circuit::Local ? "Ｂ２"_t : TextView(), 60);
    WriteRouteAndPrizes(record, race, result);
    record.Number(std::ssize(race.Runners), 2);
    if (result) {
        WriteRaceResult(record, race);
    } else {
        record.Zeros(98);
    }
    WriteCorners(record, result ? race.CornerOrders : std::vector<Text>());
    record.Code(result ? race.Record : RecordMark::None, 1).End(1270);
}

void WriteRunner(Records& out, const Race& race, const Runner& runner, Issue issue) {
    const bool result = HasResult(issue.What);
    const Horse& horse = *runner.Mount;
    const Professional& trainer = *horse.Trainer;
    RecordWriter record(out, "SE", static_cast<char>(issue.What), issue.Made);
    record.RaceKey(race).Number(runner.Bracket, 1).Number(runner.Number, 2).KeyAndName(horse);
    record.Code(horse.Symbol(), 2).Code(horse.Gender, 1).Number(1, 1).Number(horse.Coat, 2);
    record.Number(horse.AgeOn(race.Day), 2);
    record.Code(trainer.Home, 1).Number(trainer.Code, 5).Wide(trainer.Called.Short, 8);
    record.Number(horse.OwnedBy->Code, 6).Wide(horse.OwnedBy->Called.Full, 64);
    const bool in_own_silks = race.Where != Circuit::Local && !horse.IsVisitor();
    record.Wide(in_own_silks ? horse.OwnedBy->Silks.View() : TextView(), 60).Wide({}, 60);
    WriteRider(record, race, runner, result);
    WriteRunnerResult(record, race, result ? runner : Runner());
    WriteForecast(record, race, runner, result);
    record.Number(result ? runner.Style : 0, 1).End(553);
}

void WriteRunners(Records& out, const Race& race, Issue issue) {
    for (const Runner& runner : race.Runners) WriteRunner(out, race, runner, issue);
}

void WriteNominations(Records& out, const Race& race, Date made) {
    RecordWriter record(out, "TK", '2', made);
    WriteHeading(record, race);
    WriteTerms(record, race);
    WriteConditionCodes(record, race);
    const Route& route = race.PlannedRoute;
    record.Number(route.Distance, 4).Number(route.Track, 2).Narrow(RailOf(race, route), 2);
    record.Day(race.Weights == WeightRule::Handicap ? made : Date()).Number(std::ssize(race.Nominees), 3);
    std::vector<Horse*> by_name = race.Nominees;
    std::ranges::sort(by_name, {}, [](const Horse* horse) { return horse->Called.Full.Bytes(); });
    for (int number = 0; const Horse* horse : by_name) {
        const Professional& trainer = *horse->Trainer;
        record.Number(++number, 3).KeyAndName(*horse).Code(horse->Symbol(), 2).Code(horse->Gender, 1);
        record.Code(trainer.Home, 1).Number(trainer.Code, 5).Wide(trainer.Called.Short, 8);
        record.Number(ImpostOf(race, *horse), 3).Number(horse->IsVisitor(), 1);
    }
    record.Blanks((300 - static_cast<int>(by_name.size())) * 70).End(21655);
}

void WriteMeeting(Records& out, const Programme& calendar, const Meeting& meeting, MeetingState state, Date made) {
    RecordWriter record(out, "YS", static_cast<char>(state), made);
    record.MeetingKey(meeting).Number(WeekdayCode(meeting.Day), 1);
    int graded = 0;
    for (int number : {11, 10, 9}) {
        const RacePlan race = calendar.RaceOf(meeting, number);
        if (!race.IsGraded()) continue;
        record.Number(race.TokubetuNum, 4);
        WriteTitles(record, race);
        record.Number(race.Edition, 3).Letter(race.Grade);
        WriteTerms(record, race);
        record.Number(race.PlannedRoute.Distance, 4).Number(race.PlannedRoute.Track, 2);
        ++graded;
    }
    for (; graded < 3; ++graded) record.Zeros(4).Wide({}, 98).Zeros(3).Blanks(1).Zeros(12);
    record.End(380);
}

void WriteCourseRecord(Records& out, RecordKind kind, const Race& race) {
    RecordWriter record(out, "RC", '1', race.ResultDay());
    record.Code(kind, 1).RaceKey(race).Number(race.TokubetuNum, 4).Wide(race.Title.Full, 60).Letter(race.Grade);
    record.Number(KindCode(race), 2).Number(race.Way.Distance, 4).Number(race.Way.Track, 2);
    record.Code(kind == RecordKind::Course ? race.Record : RecordMark::Broken, 1).RaceTime(race.Finishers[0]->Time);
    record.Number(race.Conditions.Sky, 1)
        .Number(race.Way.IsDirt() ? 0 : race.Going(), 1)
        .Number(race.Way.IsDirt() ? race.Going() : 0, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        if (race.Finishers[i]->Place == 1) {
            WriteRecordHolder(record, race, *race.Finishers[i]);
        } else {
            record.Zeros(10).Wide({}, 36).Zeros(8).Wide({}, 34).Zeros(8).Wide({}, 34);
        }
    }
    record.End(499);
}

}  // namespace sorvan::sample
