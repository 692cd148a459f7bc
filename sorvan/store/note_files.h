// The user's notes on runners: comments and memos, a file of each for every race day and course. The first line
// holds a cell for each note, its RaceUmaKey and "*"; the note of cell k is on line k + 1, after the cell again.
#pragma once

#include <span>

#include "common/records/keys.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {

// As NoteKey makes it.
inline constexpr int kNoteKeyLength = kRaceKeyLength + 1 + kUmaKeyLength + 1;

enum class NoteKind { Comment, Memo };
// The record kind under which the store keeps the notes of a kind.
TextView NoteRecordKind(NoteKind kind);

// The race key, "_", the horse id and "*": the cell of a runner's note in its race.
Text NoteKey(TextView race_key, TextView uma_key);
bool IsNoteKey(TextView key);

CheckedPath NoteFile(const StorePaths& paths, NoteKind kind, TextView key);

// Each cell has its line and each line begins with its cell. No lines at all is sound too.
bool AreNoteLinesSound(const Lines& lines);
// Empty when there is none.
Text FindNote(const Lines& lines, TextView key);
// An empty note takes the cell and its line away; line breaks become blanks. False, with nothing changed, when the
// key is no note key or the lines aren't sound.
[[nodiscard]] bool SetNote(Lines& lines, TextView key, TextView note);

struct RunnerNote {
    Text Key;  // a NoteKey
    Text Note;
};

// Each file that the notes fall into is read, changed and saved in one go, synced. Throws FileError when a file
// can't be read or saved, or isn't sound, or a key is none; the files saved before stay saved.
void SaveNotes(const StorePaths& paths, NoteKind kind, std::span<const RunnerNote> notes);
void SaveNote(const StorePaths& paths, NoteKind kind, TextView key, TextView note);

}  // namespace sorvan
