#include "sorvan/racecard/logic/overlay_place.h"

namespace sorvan {
namespace {

int InfoHeight(const OverlayPage& page) {
    return page.Info.Visible ? page.Info.Height : 0;
}

OverlayArea AreaOf(const OverlayPage& page, PagePoint point) {
    if (page.Info.Visible && point.Y < page.Info.Height) return OverlayArea::Info;
    if (!page.Fixed.Visible) return OverlayArea::Denma;
    if (page.Tate) return point.Y < InfoHeight(page) + page.Fixed.Height ? OverlayArea::Fixed : OverlayArea::Denma;
    return point.X < page.Fixed.Width ? OverlayArea::Fixed : OverlayArea::Denma;
}

}  // namespace

OverlayAnchor GetDenmaArea(const OverlayPage& page, PagePoint point) {
    const OverlayArea area = AreaOf(page, point);
    if (area == OverlayArea::Info) return {area, point.X, point.Y};
    const OverlayGrid& grid = area == OverlayArea::Fixed ? page.Fixed : page.Denma;
    const int fixed_width = page.Fixed.Visible ? page.Fixed.Width : 0;
    const int fixed_height = page.Fixed.Visible ? page.Fixed.Height : 0;
    OverlayAnchor anchor{area, point.X, point.Y - InfoHeight(page)};
    if (page.Tate) {
        anchor.Y += area == OverlayArea::Fixed ? grid.ScrolledY : grid.ScrolledY - fixed_height;
        anchor.X += page.Denma.ScrolledX;  // both grids scroll sideways together
    } else {
        anchor.X += area == OverlayArea::Fixed ? grid.ScrolledX : grid.ScrolledX - fixed_width;
        anchor.Y += page.Denma.ScrolledY - page.Denma.FixedHeight;  // and up and down together
    }
    return anchor;
}

PlacedPoint GetDenmaArea(const OverlayPage& page, OverlayAnchor anchor) {
    PagePoint point{anchor.X, anchor.Y};
    if (anchor.Area == OverlayArea::Info) {
        const OverlayGrid& info = page.Info;
        const bool inside = point.X >= 0 && point.Y >= 0 && point.X < info.Width && point.Y < info.Height;
        return {info.Visible && inside, point};
    }
    const bool fixed = anchor.Area == OverlayArea::Fixed;
    const OverlayGrid& grid = fixed ? page.Fixed : page.Denma;
    if (!grid.Visible) return {false, point};
    point.X -= grid.ScrolledX;
    point.Y += grid.FixedHeight - grid.ScrolledY;
    if (point.X < 0 || point.Y < 0 || point.X > grid.Width || point.Y > grid.Height) return {false, point};
    if (!fixed && page.Fixed.Visible && page.Fixed.Width != 0)
        (page.Tate ? point.Y : point.X) += page.Tate ? page.Fixed.Height : page.Fixed.Width;
    point.Y += InfoHeight(page);
    return {true, point};
}

OverlayAnchor ConvertKoteiArea(OverlayAnchor anchor, bool fixed_on, bool tate, int fixed_extent) {
    if (anchor.Area == OverlayArea::Info) return anchor;
    int& along = tate ? anchor.Y : anchor.X;
    if (!fixed_on) {
        if (anchor.Area == OverlayArea::Denma) along += fixed_extent;
        anchor.Area = OverlayArea::Denma;
    } else if (along > fixed_extent) {
        along -= fixed_extent;
        anchor.Area = OverlayArea::Denma;
    } else {
        anchor.Area = OverlayArea::Fixed;
    }
    return anchor;
}

}  // namespace sorvan
