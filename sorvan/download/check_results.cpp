#include "sorvan/download/check_results.h"

#include <map>

#include "common/records/payout_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/download/record_list.h"
#include "sorvan/store/check_line_builder.h"

namespace sorvan {
namespace {

constexpr FieldSpan kRunAndGroupe{1, 28};
constexpr int kNameWidth = 18;
constexpr int kLabelWidth = 6;
constexpr int kPayoutWidth = 6;

Text RaceLabel(RaceLine race) {
    Text label = GetRaceLabel(race);
    if (!label.IsEmpty()) return label;
    const int condition = race.JyokenCode();
    if (!IsPrizeClass(condition)) return GetGradeName(condition, "", CharWidth::Full);
    return GetPrizeClassLabel(condition, race.IsHinbaOnly(), race.Date());
}

Text PayoutOf(RaceLine race, PayoutKind kind, int umaban) {
    const PayoutTail payouts = PayoutTail::Of(race.Line());
    if (payouts.Entry(kind, 0).Pay() == 0) return "     *";
    int amount = 0;
    for (int index = 0; index < PayoutTail::EntryCount(kind) && amount == 0; ++index) {
        const PayoutEntry entry = payouts.Entry(kind, index);
        if (entry.Kumi().ToInt() == umaban) amount = entry.Pay();
    }
    return PadZero(Pad::Left, kPayoutWidth, amount);
}

}  // namespace

Text MakeCheckResultLine(const UmaRun& run, int groupe) {
    const RaceLine race(run.Race);
    const RunnerLine runner(run.Runner);
    Text line;
    const auto copy = [&line](FieldView record, std::initializer_list<FieldSpan> fields) {
        for (const FieldSpan field : fields) line += PadSpace(Pad::Right, field.Length, record.Field(field));
    };
    copy(race, {RaceLine::kRaceKey});
    copy(runner, {RunnerLine::kUmaKey});
    line += PadZero(Pad::Left, 2, groupe);
    line += PadSpace(Pad::Right, kNameWidth, runner.Bamei());
    line += PadSpace(Pad::Right, kLabelWidth, RaceLabel(race));
    copy(race, {RaceLine::kTrackCode, RaceLine::kKyori});
    copy(runner, {RunnerLine::kNinki, RunnerLine::kIjyouCode, RunnerLine::kNyusenJyuni, RunnerLine::kKakuteiJyuni,
                  RunnerLine::kKisyuRyakusyo, RunnerLine::kFutan});
    line += PayoutOf(race, PayoutKind::Tansho, runner.Umaban());
    line += PayoutOf(race, PayoutKind::Fukusho, runner.Umaban());
    line += PadZero(Pad::Left, 2, GetTousu(run.Race));
    copy(runner, {RunnerLine::kOdds});
    return line;
}

void AppendCheckResults(const StorePaths& paths, const Lines& result_lines) {
    std::map<Path, KeyedRecordList> files;
    for (const Text& line : result_lines) {
        const CheckedPath path = paths.CheckResults(line);
        if (!path) continue;
        KeyedRecordList& results = Loaded(files, *path, kRunAndGroupe);
        if (!results.Find(line)) results.Put(line);
    }
    for (const auto& [path, results] : files) {
        if (results.IsChanged()) SaveFile(path, results.Content());
    }
}

}  // namespace sorvan
