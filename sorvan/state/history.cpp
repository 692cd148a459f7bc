#include "sorvan/state/history.h"

#include "common/records/horse_line.h"
#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

bool IsRecorded(const Options& options, HistoryKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < options.HistoryKind.size() && options.HistoryKind[index];
}

Text MakeEntry(HistoryKind kind, TextView record_line) {
    const Text digit = IntToText(static_cast<int>(kind));
    if (kind == HistoryKind::Horse) {
        const HorseLine horse(record_line);
        return digit + horse.UmaKey() + ZenkakuTrim(horse.Bamei());
    }
    return digit + RaceLine(record_line).RaceKey() +
           GetRaceNameShort(record_line, {.WithKai = true, .WithGrade = true});
}

TextView CaptionPrefix(HistoryKind kind) {
    switch (kind) {
        case HistoryKind::RaceCard: return "出馬表 "_t;
        case HistoryKind::Result: return "成績　　"_t;
        case HistoryKind::Horse: return "競走馬 "_t;
        case HistoryKind::Video: return "動画　　"_t;
    }
    return {};
}

}  // namespace

int HistoryEntry::KeyLength() const {
    return Kind() == HistoryKind::Horse ? kUmaKeyLength : kRaceKeyLength;
}

TextView HistoryEntry::Key() const {
    return line_.Field(kKeyPosition, KeyLength());
}

TextView HistoryEntry::Name() const {
    return line_.From(kKeyPosition + KeyLength());
}

Text HistoryEntry::Caption() const {
    if (Kind() == HistoryKind::Horse) return CaptionPrefix(Kind()) + Name();
    const RaceKeyView race(Key());
    return Format("{}{}/{}/{} {}{}R {}", CaptionPrefix(Kind()), race.Year(), race.Month(), race.Day(),
                  GetJyouName(race.JyouCode()), ReplaceSpaceZero(Leading::ZerosToSpaces, race.RaceNum()), Name());
}

void AddHistory(AppState& state, HistoryKind kind, TextView record_line) {
    if (!IsRecorded(state.Settings, kind)) return;
    Lines& list = state.HistoryList;
    Text line = MakeEntry(kind, record_line);
    const HistoryEntry added(line);
    const auto same = std::ranges::find_if(list, [&added](const Text& listed) {
        const HistoryEntry entry(listed);
        return entry.Kind() == added.Kind() && entry.Key() == added.Key();
    });
    if (same != list.end()) list.erase(same);
    PruneHistory(state);
    list.insert(list.begin(), std::move(line));
    if (list.size() > kMaxHistoryEntries) list.pop_back();
}

void PruneHistory(AppState& state) {
    std::erase_if(state.HistoryList,
                  [&state](const Text& line) { return !IsRecorded(state.Settings, HistoryEntry(line).Kind()); });
}

}  // namespace sorvan
