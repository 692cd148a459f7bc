#include "sorvan/store/tokubetu_data.h"

#include <algorithm>
#include <initializer_list>

#include "common/racecard/race_card_model.h"
#include "common/records/runner_line.h"
#include "common/records/tokubetu_line.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

struct FieldCopy {
    FieldSpan To;
    FieldSpan From = To;
};

void CopyFields(Text& line, const FieldView& source, std::initializer_list<FieldCopy> copies) {
    for (const FieldCopy& copy : copies) PutField(line, copy.To, source.Field(copy.From));
}

Text MakeRaceLine(const TokubetuLine& race, int count) {
    Text line = RaceLine::Blank("TK1");
    CopyFields(line, race,
               {{RaceLine::kMakeDate},
                {RaceLine::kRaceKey},
                {RaceLine::kNamesAndGrade},
                {RaceLine::kSyubetuCode, TokubetuLine::kSyubetuCode},
                {RaceLine::kKigouCode, TokubetuLine::kKigouCode},
                {RaceLine::kJyuryoCode, TokubetuLine::kJyuryoCode},
                {RaceLine::kJyokenCodes, TokubetuLine::kJyokenCodes},
                {RaceLine::kKyori, TokubetuLine::kKyori},
                {RaceLine::kTrackCode, TokubetuLine::kTrackCode},
                {RaceLine::kCourseKubun, TokubetuLine::kCourseKubun}});
    PutField(line, RaceLine::kTorokuTousu, PadZero(Pad::Left, 2, count));
    return line;
}

// Empty for a horse that hasn't run.
Text LastRunnerLine(const DataStore& store, const TokubetuLine& race, TextView uma_key) {
    const std::vector<UmaRun> runs =
        store.GetUmaRuns({.UmaKey = uma_key, .Date = IntToText(race.Date().ToInt() - 1), .Limit = 1});
    return !runs.empty() && runs.front().Runner.StartsWith("SE") ? runs.front().Runner : Text();
}

Text MakeRunnerLine(const DataStore& store, const TokubetuLine& race, const TokubetuEntry& entry) {
    Text line = RunnerLine::Blank("SE1");
    CopyFields(line, race, {{RunnerLine::kMakeDate}, {RunnerLine::kRaceKey}});
    CopyFields(line, entry,
               {{RunnerLine::kUmaKey, TokubetuEntry::kUmaKey},
                {RunnerLine::kBamei, TokubetuEntry::kBamei},
                {RunnerLine::kUmaKigouCode, TokubetuEntry::kUmaKigouCode},
                {RunnerLine::kSexCode, TokubetuEntry::kSexCode},
                {RunnerLine::kTozaiCode, TokubetuEntry::kTozaiCode},
                {RunnerLine::kChokyosiCode, TokubetuEntry::kChokyosiCode},
                {RunnerLine::kChokyosiRyakusyo, TokubetuEntry::kChokyosiRyakusyo},
                {RunnerLine::kFutan, TokubetuEntry::kFutan}});
    if (entry.UmaKey().ToInt() != 0) {
        const int age = GetBarei(race.Key().Year().ToInt(), UmaKeyView(entry.UmaKey()).BirthYear().ToInt());
        PutField(line, RunnerLine::kBarei, PadZero(Pad::Left, 2, age));
    }
    // What a registration doesn't tell is taken to be as it was last time.
    CopyFields(line, RunnerLine(LastRunnerLine(store, race, entry.UmaKey())),
               {{RunnerLine::kHinsyuCode},
                {RunnerLine::kKeiroCode},
                {RunnerLine::kBanusiBlock},
                {RunnerLine::kKisyuCode},
                {RunnerLine::kKisyuRyakusyo}});
    return line;
}

// Once the handicaps are out (data kind 2), kept lines never serve; nor do they once a horse has been added or
// withdrawn.
bool IsUsable(const Lines& kept, const TokubetuLine& race, int count) {
    if (kept.size() < 2) return false;
    const RaceLine line(kept.front());
    if (line.Kind() != "TK" || line.DataKubun().ToInt() < race.DataKubun().ToInt() ||
        std::ssize(kept) != GetTousu(line.Line()) + 1 || std::ssize(kept) != count + 1) {
        return false;
    }
    for (int index = 0; index < count; ++index) {
        if (RunnerLine(kept[static_cast<std::size_t>(index) + 1]).UmaKey() != race.Entry(index).UmaKey()) return false;
    }
    return true;
}

}  // namespace

TokubetuData MakeTokubetuData(const DataStore& store, TextView race_key) {
    const TokubetuData not_found{.Message = "特別登録馬データが見つかりません。"};
    const auto is_its_line = [race_key](TextView line) {
        return TokubetuLine(line).Kind() == "TK" && TokubetuLine(line).RaceKey() == race_key;
    };
    const SharedFile registrations = store.File(store.Paths().Tokubetu());
    const auto all = registrations->AllLines();
    const auto found = std::ranges::find_if(all, is_its_line);
    const CheckedPath path = store.Paths().TokubetuRace(race_key);
    if (found == all.end() || !path) return not_found;

    Lines lines = ReadLines(*path);
    const auto usable = [&lines](const TokubetuLine& race) {
        return IsUsable(lines, race, std::min(race.EntryCount(), kMaxCardRunners));
    };
    if (usable(TokubetuLine(*found))) return {.RaceData = std::move(lines)};
    // The lines are made from the registrations as they stand, not from the copy above: a program that shares the
    // store may have changed them since that copy was read, and takes the kept lines as they are.
    const Lines current = ReadLines(store.Paths().Tokubetu());
    const auto now = std::ranges::find_if(current, is_its_line);
    if (now == current.end()) return not_found;
    const TokubetuLine race(*now);
    if (!usable(race)) {
        const int count = std::min(race.EntryCount(), kMaxCardRunners);
        lines = {MakeRaceLine(race, count)};
        for (int index = 0; index < count; ++index) lines.push_back(MakeRunnerLine(store, race, race.Entry(index)));
        SaveLines(*path, lines, SaveMode::Deferred);
    }
    return {.RaceData = std::move(lines)};
}

}  // namespace sorvan
