#include "sorvan/usernotes/runner_notes.h"

#include "common/records/keys.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"

namespace sorvan {

TextView NoteKindName(NoteKind kind) {
    return kind == NoteKind::Comment ? "コメント"_t : "メモ"_t;
}

std::vector<RunnerNoteRow> ListRunnerNotes(const DataStore& store, NoteKind kind, const Lines& runner_lines) {
    std::vector<RunnerNoteRow> rows;
    for (const Text& line : runner_lines) {
        const RunnerLine runner(line);
        if (runner.Kind() != "SE") {
            rows.emplace_back();
            continue;
        }
        const bool registered = runner.UmaKey() != kNoUmaKey;
        const Text key = registered ? NoteKey(runner.RaceKey(), runner.UmaKey()) : Text();
        const int chakujun = runner.KakuteiJyuni();
        rows.push_back({.Key = key,
                        .Umaban = Format("{:2}", runner.Umaban()),
                        .Bamei = ZenkakuTrim(runner.Bamei()),
                        .Chakujun = chakujun > 0 ? Format("{:2}", chakujun) : Text(),
                        .Note = registered ? store.GetRecord(NoteRecordKind(kind), key) : Text()});
    }
    return rows;
}

Text RaceMemoKey(TextView race_key) {
    return NoteKey(race_key, kNoUmaKey);
}

Lines ReadTemplates(const Folders& roots) {
    if (roots.UserFolder.empty()) return {};
    Lines lines = ReadEditedLines(roots.UserFolder / "Template.dat");
    std::erase_if(lines, [](const Text& line) { return line.Trim().IsEmpty(); });
    return lines;
}

}  // namespace sorvan
