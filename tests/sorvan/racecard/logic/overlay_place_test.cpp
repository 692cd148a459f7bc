#include "sorvan/racecard/logic/overlay_place.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

// A horizontal card: information 40 high, fixed lines 120 wide at the left, a header row 20 high in both grids.
OverlayPage Horizontal() {
    return {.Tate = false,
            .Info = {.Visible = true, .Width = 900, .Height = 40},
            .Fixed = {.Visible = true, .Width = 120, .Height = 400, .ScrolledY = 20, .FixedHeight = 20},
            .Denma = {.Visible = true, .Width = 780, .Height = 400, .ScrolledY = 20, .FixedHeight = 20}};
}

// A vertical card: the fixed lines are 150 high below the information, the rest scrolls below them.
OverlayPage Vertical() {
    return {.Tate = true,
            .Info = {.Visible = true, .Width = 900, .Height = 40},
            .Fixed = {.Visible = true, .Width = 900, .Height = 150},
            .Denma = {.Visible = true, .Width = 900, .Height = 300}};
}

TEST(OverlayPlaceTest, FindsTheAreaAndTheCardPlaceOfAPoint) {
    struct Case {
        OverlayPage Page;
        PagePoint Point;
        OverlayAnchor Anchor;
    };
    OverlayPage scrolled = Horizontal();
    scrolled.Fixed.ScrolledY = scrolled.Denma.ScrolledY = 20 + 3 * 30;  // three rows of 30 scrolled away
    scrolled.Denma.ScrolledX = 200;
    OverlayPage no_info = Vertical();
    no_info.Info.Visible = false;
    OverlayPage vertical_scrolled = Vertical();
    vertical_scrolled.Denma.ScrolledY = 60;
    vertical_scrolled.Denma.ScrolledX = vertical_scrolled.Fixed.ScrolledX = 500;
    const Case cases[] = {
        {Horizontal(), {30, 10}, {OverlayArea::Info, 30, 10}},
        {Horizontal(), {30, 100}, {OverlayArea::Fixed, 30, 60}},
        {Horizontal(), {300, 100}, {OverlayArea::Denma, 180, 60}},
        {scrolled, {300, 100}, {OverlayArea::Denma, 380, 150}},
        {scrolled, {30, 100}, {OverlayArea::Fixed, 30, 150}},
        {Vertical(), {30, 100}, {OverlayArea::Fixed, 30, 60}},
        {Vertical(), {30, 250}, {OverlayArea::Denma, 30, 60}},
        {vertical_scrolled, {30, 250}, {OverlayArea::Denma, 530, 120}},
        {no_info, {5, 5}, {OverlayArea::Fixed, 5, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDenmaArea(c.Page, c.Point), c.Anchor) << c.Point.X << ", " << c.Point.Y;
        const PlacedPoint back = GetDenmaArea(c.Page, c.Anchor);
        EXPECT_TRUE(back.Shown);
        EXPECT_EQ(back.Point, c.Point) << "placing undoes finding";
    }
}

TEST(OverlayPlaceTest, HidesWhatHasScrolledOutOfViewAndShowsItAgain) {
    OverlayPage page = Horizontal();
    const OverlayAnchor anchor{OverlayArea::Denma, 100, 60};
    EXPECT_EQ(GetDenmaArea(page, anchor).Point, (PagePoint{220, 100}));
    page.Denma.ScrolledX = 150;
    EXPECT_FALSE(GetDenmaArea(page, anchor).Shown);
    page.Denma.ScrolledX = 0;
    EXPECT_EQ(GetDenmaArea(page, anchor).Point, (PagePoint{220, 100}));
    page.Denma.Visible = false;
    EXPECT_FALSE(GetDenmaArea(page, anchor).Shown);
    EXPECT_FALSE(GetDenmaArea(page, {OverlayArea::Info, 900, 10}).Shown) << "the information's right edge is outside";
    page.Info.Visible = false;
    EXPECT_FALSE(GetDenmaArea(page, {OverlayArea::Info, 10, 10}).Shown);
}

TEST(OverlayPlaceTest, MovesAnchorsBetweenTheFixedAndTheScrollingLines) {
    const auto convert = [](OverlayAnchor anchor, bool on) { return ConvertKoteiArea(anchor, on, true, 120); };
    const OverlayAnchor off = convert({OverlayArea::Denma, 5, 300}, false);
    EXPECT_EQ(off, (OverlayAnchor{OverlayArea::Denma, 5, 420}));
    EXPECT_EQ(convert(off, true), (OverlayAnchor{OverlayArea::Denma, 5, 300}));
    EXPECT_EQ(convert({OverlayArea::Fixed, 5, 70}, false), (OverlayAnchor{OverlayArea::Denma, 5, 70}));
    EXPECT_EQ(convert({OverlayArea::Denma, 5, 120}, true), (OverlayAnchor{OverlayArea::Fixed, 5, 120}));
    EXPECT_EQ(convert({OverlayArea::Info, 5, 7}, false), (OverlayAnchor{OverlayArea::Info, 5, 7}));
    EXPECT_EQ(ConvertKoteiArea({OverlayArea::Denma, 300, 5}, false, false, 120),
              (OverlayAnchor{OverlayArea::Denma, 420, 5}))
        << "across a horizontal card";
    EXPECT_EQ(ConvertKoteiArea({OverlayArea::Denma, 300, 5}, false, false, 0),
              (OverlayAnchor{OverlayArea::Denma, 300, 5}))
        << "before the fixed lines were shown, nothing moves";
}

}  // namespace
}  // namespace sorvan
