#include "sorvan/download/pending_work.h"

#include "sorvan/download/cell_lists.h"

namespace sorvan {

Lines ReadPendingCells(const PendingList& list) {
    const std::string content = ReadFile(list.File).value_or("");
    const std::vector<TextView> cells = SplitCells(FirstLine(content), list.CellWidth);
    return Lines(cells.begin(), cells.end());
}

void RemovePendingFile(const Path& file) {
    if (!RemoveFile(file)) throw FileError(file, "can't be removed");
}

}  // namespace sorvan
