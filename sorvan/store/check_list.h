// The lines of the watched-horse file: an index line of horses and their groups, then a CheckLine for each.
#pragma once

#include <optional>

#include "sorvan/store/check_line.h"

namespace sorvan {

inline constexpr int kMaxCheckHorses = 500;
// A cell of the index line is the horse id, "_", the group and "*".
inline constexpr int kCheckCellWidth = 14;
// The groups are numbered 1 to kCheckGroupes.
inline constexpr int kCheckGroupes = 10;
// Stands for a group in SetCheckGroupe.
inline constexpr int kRemoveFromList = -1;

// There is a line for each cell. A list without any line is sound too.
bool IsCheckListSound(const Lines& list);
// The number of the horse's line; empty when it isn't watched, or its cell leads to another line.
std::optional<std::size_t> FindCheckLine(const Lines& list, TextView uma_key);

// The number of the horse's group, by the index line alone; empty when it isn't watched.
std::optional<int> FindCheckGroupe(TextView index_line, TextView uma_key);

enum class AddResult { Added, AlreadyWatched, ListFull, ListBroken };
// Why no horse at all can be added, a full list before a damaged one; empty when one can.
std::optional<AddResult> RefusalOfAnyHorse(const Lines& list);
// A horse that is watched already is told after those.
[[nodiscard]] AddResult AddCheckLine(Lines& list, CheckLine line);

// Moves a horse to group 1 to 10, or removes it. False, with nothing changed, when its line isn't found or the group
// is none of the ten.
bool SetCheckGroupe(Lines& list, int groupe, TextView uma_key);

}  // namespace sorvan
