#include "sorvan/racecard/logic/card_texts.h"

#include "common/records/horse_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "sorvan/state/product.h"
#include "sorvan/store/note_files.h"

namespace sorvan {
namespace {

Text ShortenBamei(TextView name) {
    return ZenkakuSpaceTrim(name).Left(18).TrimRight();
}

Text GetZougenText(TextView zougen) {
    const int change = zougen.Number(2, 3);
    if (change == RunnerLine::kNotWeighed) return " - ";
    if (zougen.At(1) == ' ') return change == 0 ? Text("±0") : Text();
    return Format("{}{:2}", zougen.Left(1), std::min(change, 99));
}

}  // namespace

Text GetCardCaption(const RaceCardModel& model) {
    const RaceLine race(model.RaLine);
    const RaceKeyView key = race.Key();
    const TextView time = race.HassoTime();
    const Text post = time.ToInt() == 0 ? Text() : Format("{}:{}発走 ", time.Left(2), time.Right(2));
    return Format("{} Ver {} - {}/{}/{} {}{}{}R {} {}{}m", ProductName, VersionText, key.ShortYear(), key.Month(),
                  key.Day(), post, GetJyouName(key.JyouCode()), ZenkakuNumber(race.RaceNum()),
                  GetRaceNameShort(race.Line(), {.WithKai = true, .WithGrade = true}), GetTrackName(race.TrackCode()),
                  race.Kyori());
}

Text GetRunComment(const DataStore& store, const CardRunner& runner, int run) {
    return store.GetRecord("CM", NoteKey(runner.PastRun(run).RaceKey(), RunnerLine(runner.SeLine).UmaKey()));
}

Text GetShortBamei(const CardRunner& runner) {
    return ShortenBamei(RunnerLine(runner.SeLine).Bamei());
}

Text GetCurrentBamei(const CardRunner& runner) {
    return runner.UmLine.IsEmpty() ? GetShortBamei(runner) : ShortenBamei(HorseLine(runner.UmLine).Bamei());
}

bool IsShownScratched(const CardRunner& runner) {
    // Dashes or stars in the odds record mark a runner scratched before or after the sale began.
    const TextView odds_field = runner.TanshoOdds;
    return runner.Torikeshi || odds_field.Contains("-") || odds_field.Contains("*");
}

Text GetWinOddsText(const CardRunner& runner) {
    if (IsShownScratched(runner)) return "     取消";
    // 0000 is a runner without votes yet: no odds to show.
    if (runner.TanshoOdds.ToInt() == 0) return {};
    const Text odds = Format("{:3}.{}", runner.TanshoOdds.Number(1, 3), runner.TanshoOdds.Field(4, 1));
    return runner.UmaNinki == 0 ? odds : Format("{}({:2})", odds, runner.UmaNinki);
}

Color WinOddsInk(int tenths) {
    return tenths < 50 ? kBlue : tenths < 100 ? kRed : tenths < 300 ? kGreen : kBlack;
}

Text GetBataijyuText(const CardRunner& runner) {
    if (runner.Bataijyu == 0) return {};
    const Text weight = runner.Bataijyu == RunnerLine::kNotWeighed ? Text(" ？") : IntToText(runner.Bataijyu);
    if (runner.BataijyuZougen.From(2).Trim().IsEmpty()) return weight;
    return Format("{}({})", weight, GetZougenText(runner.BataijyuZougen));
}

}  // namespace sorvan
