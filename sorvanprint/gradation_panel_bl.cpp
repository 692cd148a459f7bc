#include "sorvanprint/gradation_panel_bl.h"

#include <QPainter>

#include "platform/ui/canvas.h"

namespace sorvanprint {
namespace {

using namespace sorvan;

constexpr int kCaptionLeft = 8;
// A centred caption that would come nearer the left edge than this starts here, as would an empty one.
constexpr int kLeastCentredLeft = 17;

int Channel(int start, int end, int offset, int extent) {
    return start + (end - start) * offset / extent;
}

Color Blend(Color start, Color end, int offset, int extent) {
    return Rgb(Channel(RedOf(start), RedOf(end), offset, extent), Channel(GreenOf(start), GreenOf(end), offset, extent),
               Channel(BlueOf(start), BlueOf(end), offset, extent));
}

}  // namespace

TGradationPanelBL::TGradationPanelBL(QWidget* parent) : Panel(parent) {}

void TGradationPanelBL::PaintBackground(QPainter& painter) {
    const int extent = across_ ? width() : height();
    const auto band = [&](int offset, int length, Color color) {
        const QRect rect = across_ ? QRect(offset, 0, length, height()) : QRect(0, offset, width(), length);
        FillRect(painter, rect, color);
    };
    if (striped_) {
        if (stripe_ <= 0) stripe_ = 1;
        for (int offset = 0, index = 0; offset < extent; offset += stripe_, ++index) {
            band(offset, stripe_, index % 2 == 0 ? end_ : start_);
        }
    } else if (start_ == end_) {
        FillRect(painter, rect(), start_);
    } else {
        const int step = std::max(extent / 255, 1);
        for (int offset = 0; offset < extent; offset += step) band(offset, step, Blend(start_, end_, offset, extent));
    }
}

int TGradationPanelBL::CaptionLeft() const {
    if (!centred_) return kCaptionLeft;
    const int caption = GetFont(font()).Width(Caption());
    if (caption <= 0) return kLeastCentredLeft;
    return std::max((width() - caption) / 2, kLeastCentredLeft);
}

void TGradationPanelBL::PaintGlyphs(QPainter& painter, int right, int top, Color ink) {
    const Font& glyphs = GetFont(FontSpec{.Points = 11});
    int x = right;
    if (icon_close_) DrawTextAt(painter, {x, top}, "×"_t, glyphs, ink);
    x -= 18;
    if (icon_maximize_) DrawTextAt(painter, {x, top}, "□"_t, glyphs, ink);
    x -= 20;
    if (icon_minimize_) DrawTextAt(painter, {x, top - 2}, "＿"_t, glyphs, ink);
}

void TGradationPanelBL::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackground(painter);
    if (framed_) {
        FrameRect(painter, rect(), waku_);
        if (icon_close_ || icon_maximize_ || icon_minimize_) {
            for (const QPoint corner : {QPoint(1, 1), QPoint(1, 2), QPoint(2, 1), QPoint(width() - 1, 1),
                                        QPoint(width() - 1, 2), QPoint(width() - 2, 1)}) {
                FillRect(painter, {corner, QSize(1, 1)}, waku_);
            }
        }
    }
    const Font& caption_font = GetFont(font());
    const int x = CaptionLeft();
    if (shadowed_) {
        DrawTextAt(painter, {x, 5}, Caption(), caption_font, BackColor());
        PaintGlyphs(painter, width() - 20, 5, BackColor());
    }
    DrawTextAt(painter, {x - 1, 4}, Caption(), caption_font, FontColor());
    PaintGlyphs(painter, width() - 21, 4, FontColor());
}

}  // namespace sorvanprint
