#include "sorvan/download/pending_work.h"

#include "sorvan/download/cell_lists.h"

namespace sorvan {

Lines ReadPendingCells(const PendingList& list) {
    return ReadFirstLineCells(list.File, list.CellWidth);
}

void AddPendingCells(const PendingList& list, const Lines& cells) {
    CellList pending(ReadFile(list.File).value_or(""), list.CellWidth);
    for (const Text& cell : cells) pending.Add(cell);
    if (pending.IsChanged()) SaveFile(list.File, pending.Content());
}

void RemovePendingFile(const Path& file) {
    if (!RemoveFile(file)) throw FileError(file, "削除できません。");
}

}  // namespace sorvan
