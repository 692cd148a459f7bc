// The rows of the lists in which the user writes a memo or comment on each runner of a race.
#pragma once

#include "sorvan/store/data_store.h"
#include "sorvan/store/note_files.h"

namespace sorvan {

struct RunnerNoteRow {
    Text Key;  // the note's key; empty for a runner that isn't stored
    Text Umaban;
    Text Bamei;
    Text Chakujun;  // blank before the result
    Text Note;
};

// The name that the user knows the notes of a kind by, as the lists head them and the questions name them.
TextView NoteKindName(NoteKind kind);

// A row for each runner line; an empty line, or a horse that has no registration number yet, gives a row without a
// key: the number that all such horses share keys the race's own memo.
std::vector<RunnerNoteRow> ListRunnerNotes(const DataStore& store, NoteKind kind, const Lines& runner_lines);

// The memo of the race itself is kept beside those of its runners, under a horse id that no horse has.
Text RaceMemoKey(TextView race_key);

// The user's texts for insertion, one a line; none without the file.
Lines ReadTemplates(const Folders& roots);

}  // namespace sorvan
