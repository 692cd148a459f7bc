#include "sorvan/racecard/logic/memo_kako.h"

#include "common/records/horse_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kLabelBytes = 6;

// The short name, or else the class: "  500万", " 500牝" for fillies, "未勝利".
Text RaceLabel(const KakoLine& run) {
    const TextView name = run.Ryakusyo3();
    if (name != "　　　"_t) return PadSpace(Pad::Right, kLabelBytes, name).Left(kLabelBytes);
    const int jyoken = run.Number(kako_field::kJyokenCode);
    const TextView grade = run.Field(kako_field::kGradeCode);
    if (!IsPrizeClass(jyoken)) {
        return PadSpace(Pad::Right, kLabelBytes, GetGradeName(jyoken, grade, CharWidth::Half)).Left(kLabelBytes);
    }
    return GetPrizeClassLabel(jyoken, run.IsHinbaOnly(), run.Date());
}

// "2006/ 7/ 5": a leading zero of the month or the day shows as a blank.
Text RaceDate(const KakoLine& run) {
    return Format("{:04}/{:2}/{:2}", run.Year(), run.Month(), run.Day());
}

}  // namespace

MemoKakoList SetMemoKako(const DataStore& store, const RaceCardModel& model, int r, NoteKind kind) {
    if (r < 0 || r >= GetTousu(model.RaLine) || r >= model.RunnerCount()) return {.Result = -1};
    const CardRunner& runner = model.Runner(r);
    const int held = std::max<int>(runner.UmaHeader.KakoCount, 0);
    if (held == 0) return {};
    const TextView uma_key = HorseLine(runner.UmLine).UmaKey();
    MemoKakoList list{.Result = held + 1};
    for (int run = 0; run < held; ++run) {
        const KakoLine past = runner.PastRun(run);
        if (!past.Exists()) {
            list.Rows.emplace_back();
            continue;
        }
        const Text note = store.GetRecord(NoteRecordKind(kind), NoteKey(past.RaceKey(), uma_key));
        list.Rows.push_back({RaceDate(past) + past.RaceKey(), GetJyouName(past.JyouCode()), RaceLabel(past), note});
    }
    return list;
}

Text MemoKakoRaceKey(const Lines& row) {
    return row.empty() ? Text() : row.front().Field(kMemoKakoDateLength + 1, kRaceKeyLength);
}

}  // namespace sorvan
