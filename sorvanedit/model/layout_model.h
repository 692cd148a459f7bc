// The one layout that the editor holds open, with the editor's selection, clipboard and insertion point, and every
// edit that the tree, the canvas and the property pages make to it.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "common/racecard/cde_layout.h"
#include "platform/files.h"

namespace sorvanedit {

using sorvan::CdeItemRecord;
using sorvan::CdeTableRecord;

inline constexpr int kTableLimit = 99;  // a layout offers no more, though the file has room for one more
inline constexpr int kItemsPerTable = 100;
inline constexpr int kSelectionLimit = 100;
inline constexpr int kScrollLimit = 127;  // the file keeps it in one signed byte
inline constexpr int kDragStep = 2;
inline constexpr int kMinimumEdgeSize = 8;
inline constexpr int kEdgeZone = 4;

// The ranges that the property pages and the bulk settings hold the basic size, a table's size and margins, and an
// item's place and size to, in layout units.
inline constexpr int kLeastKihonSize = 16;
inline constexpr int kMostKihonSize = 256;
inline constexpr int kLeastTableSize = 8;
inline constexpr int kMostTableSize = 1024;
inline constexpr int kMostYohaku = 32;
inline constexpr int kMostItemPlace = 1024;
inline constexpr int kMostItemSize = 256;  // an item that an edge drag or its text makes larger keeps its size

// A damaged or inconsistent part of the layout, as the error box reports it.
struct DataError {
    int Part = 0;  // 0 basic settings, 1 and 3 tables, 2 items
    int Code = 0;

    bool operator==(const DataError&) const = default;
};

struct CanvasPoint {
    int X = -1;
    int Y = -1;

    bool IsSet() const { return X != -1 && Y != -1; }
    bool operator==(const CanvasPoint&) const = default;
};

// The width and height of one half-width space in the given font; the window measures it with the real font.
using SpaceMeasure = std::function<std::pair<int, int>(sorvan::CdeFont face, int points, bool bold, bool vertical)>;

enum class Refusal {
    None,
    Ignored,        // a group heading or nothing chosen: nothing happens and nothing is said
    TableLimit,     // 99 tables
    NotBeforeInfo,  // insertion before the race information and the enlarged past runs
    FixedTable,     // the three tables every layout has
    LayoutFull,     // 1000 items
    TableFull,      // 100 items in the table
    SilksPlaced,    // one silks picture in a layout
    WrongTable,     // items pasted into a table of another kind
};

// The texts of the boxes that refuse a command.
sorvan::Text RefusalMessage(Refusal refusal);

struct Edges {
    bool Left = false;
    bool Top = false;
    bool Right = false;
    bool Bottom = false;

    bool Any() const { return Left || Top || Right || Bottom; }
    bool operator==(const Edges&) const = default;
};

// A mouse drag of the selected items: moves them, or with edges resizes them.
struct Drag {
    int AnchorX = 0;  // layout units
    int AnchorY = 0;
    bool Resize = false;
    Edges Sizing;
};

class LayoutModel {
public:
    sorvan::CdeLayout Data;
    std::array<int, sorvan::kMaxLayoutTables> FirstItem{};
    std::array<int, sorvan::kMaxLayoutTables> TableItemCount{};
    sorvan::Text FileName;  // name + ".cde", as the file spells it; empty while no layout is open
    bool Modified = false;
    int CurrentTable = -1;
    std::vector<int> Selected;  // indexes into the items, the first one the property page's
    std::vector<CdeItemRecord> Clipboard;
    CanvasPoint NextItemPos;
    double Zoom = 2.0;

    // The font of the next new item.
    int LastFontSize = 10;
    bool LastBold = false;
    bool LastFuchi = false;
    sorvan::Color LastFontColor = sorvan::kBlack;
    sorvan::Color LastFuchiColor = sorvan::kWhite;

    bool IsOpen() const { return !FileName.IsEmpty(); }
    int TableCount() const { return Data.TableCount(); }
    int ItemCount() const { return Data.ItemCount(); }
    CdeTableRecord& Table(int index) { return Data.LayoutTables.at(static_cast<std::size_t>(index)); }
    const CdeTableRecord& Table(int index) const { return Data.LayoutTables.at(static_cast<std::size_t>(index)); }
    CdeItemRecord& Item(int index) { return Data.LayoutItems.at(static_cast<std::size_t>(index)); }
    const CdeItemRecord& Item(int index) const { return Data.LayoutItems.at(static_cast<std::size_t>(index)); }
    // The items of a table, in list order.
    std::vector<int> ItemsOf(int table) const;
    bool IsSelected(int item) const;

    // The file commands.
    void NewLayout(sorvan::TextView name, bool tate);
    // Reads DataFolder/name.cde. Any error leaves no layout open and nothing selected.
    std::vector<DataError> Open(const sorvan::Path& folder, sorvan::TextView name);
    // Writes a sibling file and renames it over the old one; throws FileError and stays modified when it can't.
    void Save(const sorvan::Path& folder);
    void Close();

    void IndexItemsByTable();
    void NormalizeLayout();
    // Returns the place that each kept record had before.
    std::vector<int> CompactItems(bool drop_selected, int drop_table);

    // Tables.
    sorvan::Text NextTableName() const;
    Refusal AddTable();
    Refusal InsertTable(int position);
    Refusal DeleteTable(int position);
    void SwapTables(int a, int b);
    static bool IsFixedTable(const CdeTableRecord& table);

    // Items.
    Refusal CheckPlace(sorvan::TextView line, int table) const;
    // The position of a new item from the palette (canvas false) or from a double-click at the pointer.
    std::pair<int, int> PlacePosition(bool from_canvas, CanvasPoint pointer) const;
    // Puts a new item into the current table and selects it alone; returns its index.
    int AddItem(sorvan::TextView line, int x, int y, const SpaceMeasure& measure);
    void AutoFitItem(CdeItemRecord& item, const SpaceMeasure& measure) const;
    void NextPositionAfter(const CdeItemRecord& item);
    // Cut is both, copy only copy, delete only remove. Every call empties the clipboard first.
    void CopyOrRemoveItems(bool remove, bool copy);
    Refusal CheckPaste(int table) const;
    void PasteItems(int table);
    Refusal SelectAll(int table);
    void MoveItemDepth(bool front, int item);
    // The table's items from back to front; gives them depths n-1 .. 0 in that order.
    std::vector<int> DrawingOrder(int table);

    // The canvas.
    int HoverItemAt(int x, int y) const;
    Edges EdgesAt(int item, int x, int y) const;
    static bool IsNeverResized(const CdeItemRecord& item);
    int ToUnits(int pixels) const;
    // Applies whole steps of the pointer's move to the selected items; true when one changed.
    bool DragTo(Drag& drag, int x, int y);

    // The property pages.
    int ScrollMaximum() const;
    void SetKihonSize(int size);
    static sorvan::Text CleanTableName(const CdeTableRecord& table, sorvan::TextView typed);

private:
    // A new item's record at x and y in the table, with the font of the last one and the code's own defaults.
    CdeItemRecord NewItem(const CdeTableRecord& table, sorvan::TextView code, int x, int y) const;
    void FitAxis(CdeItemRecord& item, const CdeTableRecord& table, bool horizontal) const;
    // The next new item's place to the right of an item that ends at right and bottom, or below it at the row's end.
    void FlowNextPosition(const CdeTableRecord& table, int right, int bottom);
};

}  // namespace sorvanedit

namespace sorvanedit {

// A number typed into a property page: the fallback when it isn't one, and always within the bounds.
int TypedNumber(sorvan::TextView typed, int fallback, int lowest, int highest);

// The font sizes that the item page offers, in points.
inline constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

}  // namespace sorvanedit
