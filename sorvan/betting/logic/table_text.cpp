#include "sorvan/betting/logic/table_text.h"

namespace sorvan {

TableText::TableText(int cols, int rows, int fixed_cols)
    : ColCount(cols),
      RowCount(rows),
      FixedCols(fixed_cols),
      Widths(static_cast<std::size_t>(cols), 0),
      Cells(static_cast<std::size_t>(rows), Lines(static_cast<std::size_t>(cols))) {}

void TableText::Put(int col, int row, Text text) {
    if (col < 0 || row < 0) return;
    if (row >= std::ssize(Cells)) Cells.resize(static_cast<std::size_t>(row) + 1);
    Lines& cells = Cells[static_cast<std::size_t>(row)];
    if (col >= std::ssize(cells)) cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = std::move(text);
}

const Text& TableText::At(int col, int row) const {
    static const Text kNone;
    if (row < 0 || row >= std::ssize(Cells)) return kNone;
    const Lines& cells = Cells[static_cast<std::size_t>(row)];
    return col >= 0 && col < std::ssize(cells) ? cells[static_cast<std::size_t>(col)] : kNone;
}

}  // namespace sorvan
