// A race card rendered whole onto one page, to be printed by the printing program.
#pragma once

#include <QImage>

#include "common/racecard/card_geometry.h"
#include "platform/files.h"

namespace sorvan {

inline constexpr int kMaxPrintRunners = 18;

struct PrintChoices {
    bool PrintHigh = true;      // sized for the paper; otherwise at the card's own size
    bool PrintKakudai = false;  // the card as it is, enlarged to fill the paper
};

// The page in pixels for a card of `width` x `height`. Sized for the paper, it fills the printable part of A4 in
// tenths of a millimetre, upright for a vertical card and sideways for a horizontal one, and is at most 4000 square.
QRect GetPrintExtent(float height, float width, bool tate, bool print_high);

// The page's size, and how much larger than the card it draws everything.
struct PrintScale {
    QSize Page;
    double Scale = 1;
};
// Nothing for a race of more than 18 runners or a page of no size.
std::optional<PrintScale> GetPrintScale(const CardLayout& layout, const RaceCardModel& model,
                                        const CardGeometry& geometry, PrintChoices choices);

// In 256 colours of one palette, the same for every page. Null for a race of more than 18 runners or a page of no
// size. The geometry is that of SetDenmaGridPrint.
QImage RenderPrintPage(const CardLayout& layout, const RaceCardModel& model, const CardGeometry& geometry,
                       PrintChoices choices);

// "東京11", and the bitmap's name in the folder is that and ".bmp".
Text GetPrintStem(TextView race_line);

// Renders the page and saves it in `folder`. Returns the stem, "1" for a vertical card or "0", and the race date;
// empty when there is no page. Throws FileError.
Text MakePrintBitmap(const CardLayout& layout, const RaceCardModel& model, const CardGeometry& geometry,
                     PrintChoices choices, const Path& folder);

}  // namespace sorvan
