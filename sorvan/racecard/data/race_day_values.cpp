#include "sorvan/racecard/data/race_day_values.h"

#include <algorithm>
#include <optional>

#include "common/records/flash_lines.h"
#include "common/records/odds_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "sorvan/racecard/data/card_facts.h"

namespace sorvan {
namespace {

CardRunner* RunnerOf(RaceCardModel& model, const RunnerFlashLine& flash) {
    const int umaban = flash.Umaban();
    return umaban >= 1 && umaban <= model.RunnerCount() ? &model.Runner(umaban - 1) : nullptr;
}

// An apprentice's allowance comes with the jockey: the change names the weight that the horse now carries.
void ChangeJockey(Text& se_line, const JockeyChangeLine& change) {
    if (change.KisyuCode() == RunnerLine(se_line).KisyuCode()) return;
    if (change.Futan() != 0) {
        PutField(se_line, RunnerLine::kFutan, change.Field(JockeyChangeLine::kFutan));
        PutField(se_line, RunnerLine::kFutanBefore, change.Field(JockeyChangeLine::kFutanBefore));
    }
    PutField(se_line, RunnerLine::kKisyuCode, change.KisyuCode());
    PutField(se_line, RunnerLine::kKisyuCodeBefore, change.KisyuCodeBefore());
    PutField(se_line, RunnerLine::kKisyuRyakusyo, change.KisyuName());
    PutField(se_line, RunnerLine::kKisyuRyakusyoBefore, change.KisyuNameBefore());
    PutField(se_line, RunnerLine::kMinaraiCode, change.Field(JockeyChangeLine::kMinaraiCode));
    PutField(se_line, RunnerLine::kMinaraiCodeBefore, change.Field(JockeyChangeLine::kMinaraiCodeBefore));
}

void SetWeights(RaceCardModel& model, const WeightLine& weights) {
    for (int slot = 0; CardRunner & runner : model.Runners) {
        const WeightEntry entry = weights.Entry(slot++);
        runner.Bataijyu = entry.Bataijyu();
        runner.BataijyuZougen = entry.ZougenFugou() + entry.Field(WeightEntry::kZougenSa);
    }
}

void ChangeTime(Text& ra_line, const TimeChangeLine& change) {
    PutField(ra_line, RaceLine::kHassoTime, change.HassoTime());
    PutField(ra_line, RaceLine::kHassoTimeBefore, change.HassoTimeBefore());
}

void ChangeCourse(Text& ra_line, const CourseChangeLine& change) {
    PutField(ra_line, RaceLine::kKyori, change.Field(CourseChangeLine::kKyori));
    PutField(ra_line, RaceLine::kKyoriBefore, change.Field(CourseChangeLine::kKyoriBefore));
    PutField(ra_line, RaceLine::kTrackCode, change.Field(CourseChangeLine::kTrackCode));
    PutField(ra_line, RaceLine::kTrackCodeBefore, change.Field(CourseChangeLine::kTrackCodeBefore));
}

// "0011" gives "  1.1".
Text PlaceOddsText(TextView digits) {
    return PadSpace(Pad::Left, 5, Format("{}.{}", digits.Left(3).ToInt(), digits.From(4)));
}

// "  1.1～  1.5". A scratched runner's place odds are dashes or stars, and a runner without votes has zeros: it has
// none.
std::optional<Text> PlaceOddsRange(const FukushoOddsEntry& place) {
    const TextView low = place.Field(FukushoOddsEntry::kOddsLow);
    const TextView high = place.Field(FukushoOddsEntry::kOddsHigh);
    const int low_tenths = low.ToInt(-1);
    const int high_tenths = high.ToInt(-1);
    if (low_tenths < 0 || high_tenths < 0 || (low_tenths == 0 && high_tenths == 0)) return std::nullopt;
    return Format("{}～{}", PlaceOddsText(low), PlaceOddsText(high));
}

}  // namespace

void ApplyFlashLines(RaceCardModel& model, RaceFlashLines flash) {
    for (const Text& line : flash.Scratches) {
        if (CardRunner* runner = RunnerOf(model, ScratchLine(line))) runner->Torikeshi = true;
    }
    // Sorted, the changes stand in the order of their announcement.
    std::ranges::sort(flash.JockeyChanges, std::less<>());
    for (const Text& line : flash.JockeyChanges) {
        const JockeyChangeLine change(line);
        if (CardRunner* runner = RunnerOf(model, change)) ChangeJockey(runner->SeLine, change);
    }
    if (!flash.Weights.empty()) SetWeights(model, WeightLine(flash.Weights.front()));
    for (const Text& line : flash.TimeChanges) ChangeTime(model.RaLine, TimeChangeLine(line));
    for (const Text& line : flash.CourseChanges) ChangeCourse(model.RaLine, CourseChangeLine(line));
}

void SetOddsAndWeights(RaceCardModel& model) {
    const WinOddsLine odds(model.OddsLines.front());
    const bool numbers_drawn = NotTokubetu(model);
    for (int slot = 0; slot < model.RunnerCount(); ++slot) {
        CardRunner& runner = model.Runner(slot);
        const RunnerLine line(runner.SeLine);
        if (runner.Bataijyu == 0) runner.Bataijyu = line.Bataijyu();
        if (runner.BataijyuZougen.IsEmpty()) {
            runner.BataijyuZougen = line.ZougenFugou() + line.Field(RunnerLine::kZougenSa);
        }

        if (line.Odds() != 0) {
            runner.TanshoOdds = line.Field(RunnerLine::kOdds);
            runner.UmaNinki = line.Ninki();
        }
        if (odds.Line().IsEmpty() || slot >= WinOddsLine::kUmaCount) continue;
        if (line.Odds() == 0 && numbers_drawn) {
            runner.TanshoOdds = odds.Tansho(slot).Field(TanshoOddsEntry::kOdds);
            runner.UmaNinki = odds.Tansho(slot).Ninki();
        }
        if (std::optional<Text> range = PlaceOddsRange(odds.Fukusho(slot))) runner.FukushoOdds = std::move(*range);
    }
}

}  // namespace sorvan
