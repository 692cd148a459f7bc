// Where the sticky notes and pictures on the card go. An overlay is anchored to a place of the card's content, not
// of the screen, so that it stays on its cell while the grids scroll, the fixed lines come and go and the card is
// built anew.
#pragma once

namespace sorvan {

// Which grid an anchor lies in. The numbers are stored.
enum class OverlayArea { Info = 0, Fixed = 1, Denma = 2 };

// A point in an area's content, as if nothing were scrolled; the scrolling grid's fixed rows are included.
struct OverlayAnchor {
    OverlayArea Area = OverlayArea::Denma;
    int X = 0;
    int Y = 0;
    bool operator==(const OverlayAnchor&) const = default;
};

// What the page shows of one grid.
struct OverlayGrid {
    bool Visible = false;
    int Width = 0;
    int Height = 0;
    int ScrolledX = 0;    // the widths of the columns left of its first visible one
    int ScrolledY = 0;    // the heights of the rows above its first visible one, fixed rows included
    int FixedHeight = 0;  // of its fixed rows
};

// The race information on top, then the fixed grid and the scrolling one: below it on a vertical card, where the
// runners are columns, and to its right on a horizontal one.
struct OverlayPage {
    bool Tate = false;
    OverlayGrid Info;
    OverlayGrid Fixed;
    OverlayGrid Denma;
};

struct PagePoint {
    int X = 0;
    int Y = 0;
    bool operator==(const PagePoint&) const = default;
};

// The area that a point of the page lies in, and the point in that area's content.
OverlayAnchor GetDenmaArea(const OverlayPage& page, PagePoint point);
// Where an anchor is on the page; empty when its grid is hidden or it lies outside the part of its grid in view.
struct PlacedPoint {
    bool Shown = false;
    PagePoint Point;
};
PlacedPoint GetDenmaArea(const OverlayPage& page, OverlayAnchor anchor);

// Re-expresses an anchor for the split that holds with the fixed lines on or off. `fixed_extent` is their breadth
// along the card's lines (down a vertical card, across a horizontal one).
OverlayAnchor ConvertKoteiArea(OverlayAnchor anchor, bool fixed_on, bool tate, int fixed_extent);

}  // namespace sorvan
