#include "tests/sorvan/yosou/card_builder.h"

#include "common/records/horse_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/yosou/facts.h"

namespace sorvan::yosou {
namespace {

constexpr TextView kRunDates[] = {"20240512", "20240414", "20240317", "20240218", "20240121"};
constexpr int kWeight = 550;

void Put(Text& line, FieldSpan field, TextView text) {
    line.Overwrite(field.Position, text);
}

void Put(Text& line, FieldSpan field, int number) {
    Put(line, field, Format("{:0{}}", number, field.Length));
}

Text RaceText(const TestRace& race) {
    Text line = "RA";
    Put(line, RaceLine::kRaceKey, race.Date + race.Course + "010111");
    Put(line, RaceLine::kGradeCode, race.Grade);
    Put(line, RaceLine::kSyubetuCode, race.Kind);
    Put(line, RaceLine::kJyokenCode, race.Cond);
    Put(line, RaceLine::kKyori, race.Dist);
    Put(line, RaceLine::kTrackCode, race.Track);
    return line;
}

Text RunText(const TestRun& run, TextView date, TextView jockey) {
    using namespace kako_field;
    Text line(KakoSeisekiLine::kLength, '0');
    Put(line, kDayJyouKey.Full, date + "05");
    Put(line, kGradeCode.Full, run.Grade);
    Put(line, kSyubetuCode.Full, run.Kind);
    Put(line, kJyokenCode.Full, run.Cond);
    Put(line, kKyori.Full, run.Dist);
    Put(line, kTrackCode.Full, run.Track);
    Put(line, kTorokuTousu.Full, 16);
    Put(line, kFutan.Full, kWeight);
    Put(line, kKisyuCode.Full, jockey);
    Put(line, kIjyouCode.Full, run.Ijyou);
    Put(line, kNyusenJyuni.Full, run.Finish);
    Put(line, kKakuteiJyuni.Full, run.Finish);
    for (int corner = 0; corner < 4; ++corner) Put(line, kCorner[corner].Full, run.Corners[corner]);
    Put(line, kNinki.Full, run.Ninki);
    Put(line, kHaronTimeL3.Full, run.Last3F);
    Put(line, kTimeDiff.Full, Format("{}{:03}", run.Finish == 1 ? '-' : '+', run.Margin));
    return line;
}

Text HorseText(const TestHorse& horse) {
    Text counts;
    for (const int count : horse.Career) counts += Format("{:03}", count);
    const bool dirt = !horse.Runs.empty() && horse.Runs[0].Track == kDirtTrack;
    Text line(HorseLine::kLength, '0');
    // Overall, in central racing, and up to a mile on that surface.
    for (const int position : {1075, 1093, dirt ? 1507 : 1453}) line.Overwrite(position, counts);
    return line;
}

CardRunner MakeRunner(const TestHorse& horse, int number) {
    const TextView jockey = kJockeyOfTier[horse.Tier];
    CardRunner runner;
    Put(runner.SeLine, RunnerLine::kUmaban, number);
    Put(runner.SeLine, RunnerLine::kUmaKey, "2020100001");
    Put(runner.SeLine, RunnerLine::kFutan, kWeight);
    Put(runner.SeLine, RunnerLine::kKisyuCode, jockey);
    runner.UmLine = HorseText(horse);
    runner.UmaHeader.Chakukaisu[kPlacingsAll] = horse.Career;
    for (std::size_t index = 0; index < horse.Runs.size(); ++index) {
        const TestRun& run = horse.Runs[index];
        runner.KakoSeiseki += RunText(run, run.Date.IsEmpty() ? kRunDates[index] : run.Date, jockey);
        runner.Kako[index].TimeFigure = run.Figure;
        runner.Kako[index].PredictionFigure = run.Figure;
    }
    return runner;
}

}  // namespace

RaceCardModel MakeCard(const TestRace& race, const std::vector<TestHorse>& horses) {
    RaceCardModel card;
    card.RaLine = RaceText(race);
    for (const TestHorse& horse : horses) card.Runners.push_back(MakeRunner(horse, card.RunnerCount() + 1));
    return card;
}

Ctx ContextOf(const RaceCardModel& card) {
    const RaceFacts race = ReadRaceFacts(RaceLine(card.RaLine), card.Runners);
    return {race, ReadRunnerFacts(race, card.Runner(0))};
}

}  // namespace sorvan::yosou
