// Paints the cells of a race card, for the screen and for a printed page.
#pragma once

#include <QRect>

#include "common/racecard/card_formatter.h"
#include "common/racecard/irowake.h"

class QPainter;

namespace sorvan {

// What the user has chosen to stand out on the screen. The initial values highlight nothing.
struct CardHighlights {
    Irowake Coloring;
    IrowakeColors ColorTable{};
    Text DenmaSpare;            // the key of the past race last under the mouse
    bool DenmaComment = false;  // past runs with a comment get a frame
    Color DenmaCommentColor = kRed;
    bool CheckColor = false;  // a watched horse's name stands on its group's colour
    std::array<Color, 10> GroupColors{};
};

enum class CellState { Plain, Hovered };

// The layout and the model must outlive the painter, which keeps the texts that it has worked out: make a new one
// after a load. Watch groups, comment marks and the display order are read afresh at each painting.
class CardPainter {
public:
    CardPainter(const CardLayout& layout, const RaceCardModel& model);

    // Paints all of `rect` and nothing outside it. A painter that comes clipped to a cell at (0, 0), as a grid hands
    // each of its cells, is drawn on as it stands and left with the cell's pen and font, for its caller to restore.
    void DrawDenmaCell(QPainter& painter, const QRect& rect, const CardCell& cell, const CardHighlights& highlights,
                       CellState state = CellState::Plain) const;
    // `rect` is where the cell lies on the page before everything is multiplied by `scale`.
    void DrawDenmaPrint(QPainter& painter, const QRect& rect, const CardCell& cell, double scale) const;

private:
    const CardLayout& layout_;
    const RaceCardModel& model_;
    CardFormatter formatter_;
};

}  // namespace sorvan
