// A file of the store as it was read: its bytes, its lines, and a quick way to the cells of its first line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/text.h"

namespace sorvan {

// How the first line of a file divides into cells.
struct CellLayout {
    int Width;
    FieldSpan Key;   // within a cell
    int Prefix = 0;  // bytes before the first cell

    // The common form: a key, then "*".
    static constexpr CellLayout OfKeys(int key_length) { return {key_length + 1, {1, key_length}}; }
};

class StoreFile {
public:
    explicit StoreFile(std::string content = {});
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    std::string_view Content() const { return content_; }
    std::span<const TextView> AllLines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // From 0. Empty when the file has no such line.
    TextView Line(int number) const;
    // The same, but also empty when the file was cut off within that line.
    TextView WholeLine(int number) const;

    // Cells count from 0. Only whole cells are found.
    std::optional<int> FindCell(const CellLayout& layout, TextView key) const;
    std::vector<int> FindCells(const CellLayout& layout, TextView key) const;
    TextView Cell(const CellLayout& layout, int cell) const;

    // The memory that it takes, with room for the tables that searches build.
    std::size_t Weight() const;

private:
    // A hash table of cell numbers; each chain is in the order of the file and ends with -1.
    struct CellTable {
        CellLayout Layout;
        std::vector<int> First;  // by bucket
        std::vector<int> Next;   // by cell
    };

    // Null for the first search of a layout: one search alone is quicker by scanning the cells.
    const CellTable* TableFor(const CellLayout& layout) const;
    // The first cell of the key's chain that holds it, kNoCell without one.
    int FirstMatch(const CellTable& table, TextView key) const;
    int NextMatch(const CellTable& table, int cell, TextView key) const;
    // From `cell` on, kNoCell without one.
    int ScanFrom(const CellLayout& layout, int cell, TextView key) const;

    std::string content_;
    std::vector<TextView> lines_;
    mutable std::vector<CellTable> tables_;  // built when searched a second time
    mutable std::vector<CellLayout> scanned_;
};

}  // namespace sorvan
