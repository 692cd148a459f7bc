// The default column widths of every named grid, and its place among the remembered widths.
#pragma once

#include <QString>

#include <vector>

namespace sorvan {

// In place of a width: the column is left as it is.
inline constexpr int kKeepWidth = -1;

struct GridTableRow {
    const char* Name;
    int FirstSlot;
    int SlotCount;
    std::vector<int> BaseWidths;  // before the zoom
};

// Null for a grid that keeps the widths it was built with.
const GridTableRow* FindGridTableRow(const QString& grid_name);

}  // namespace sorvan
