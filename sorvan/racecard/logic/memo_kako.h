// A runner's past races with the memos or comments that the user wrote on them, for the memo window's list.
#pragma once

#include <vector>

#include "common/racecard/race_card_model.h"
#include "sorvan/store/data_store.h"
#include "sorvan/store/note_files.h"

namespace sorvan {

// Column 0 is the date, and after it the race key, which the column's width hides.
inline constexpr int kMemoKakoDateLength = 10;

struct MemoKakoList {
    // -1 when there is no runner `r`, 0 when it has run no race, else the runs + 1: the rows of the list.
    int Result = 0;
    // Row j + 1 of the list for past race j; empty for a race that isn't there.
    std::vector<Lines> Rows;
};

MemoKakoList SetMemoKako(const DataStore& store, const RaceCardModel& model, int r, NoteKind kind);
// Empty for a row without a race.
Text MemoKakoRaceKey(const Lines& row);

}  // namespace sorvan
