// Where the items of a cell, and their texts, come to lie.
#pragma once

#include <QRect>

#include <vector>

#include "common/racecard/card_formatter.h"
#include "platform/ui/fonts.h"

namespace sorvan {

// One text, or one count of a placings item, with the font that measured it and draws it: a vertical text's is the
// one for writing downward.
struct PlacedText {
    TextView Shown;
    QRect Box;
    CdeMuki Muki = CdeMuki::Horizontal;
    const Font* Used = nullptr;
};

// The measures of one cell, whose top left corner is (0, 0).
class CellPlacement {
public:
    // `inner` is the part of the cell within its rules.
    CellPlacement(const CardLayout& layout, const CardCell& cell, const QRect& inner, double scale = 1.0);

    const QRect& Inner() const { return inner_; }
    int Scaled(double length) const { return static_cast<int>(length * scale_); }
    FontSpec FontOf(int points, bool bold) const;

    QRect ItemRect(const CdeItemRecord& item) const;
    // The texts are views of `item.Shown`.
    std::vector<PlacedText> TextsOf(const CellItem& item) const;
    QRect SilksRect(const CdeItemRecord& item) const;
    // The square of one of `count` horse symbols, which are centred on a strip of three.
    QRect SymbolRect(const CdeItemRecord& item, int index, int count) const;

private:
    QPoint TextOrigin(const CdeItemRecord& item, QSize text_size) const;

    const CardLayout& layout_;
    const CdeTableRecord& table_;
    QRect inner_;
    double scale_;
};

// The part of a cell on the screen within its rules.
QRect GetInnerRect(const CardCell& cell, QSize size);

}  // namespace sorvan
