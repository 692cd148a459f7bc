#include "common/racecard/paint/horse_symbols.h"

#include <QPainter>

#include <map>

#include "platform/ui/canvas.h"

namespace sorvan {

std::vector<HorseSymbol> GetHorseSymbols(int uma_kigou_code) {
    using enum HorseSymbol;
    static const std::map<int, std::vector<HorseSymbol>> symbols = {
        {1, {MaruChuu}},
        {2, {KakuChuu}},
        {3, {MaruChichi}},
        {4, {MaruIchi}},
        {5, {MaruChi}},
        {6, {MaruGai}},
        {7, {MaruChichi, MaruChuu}},
        {8, {MaruChichi, MaruIchi}},
        {9, {MaruChichi, MaruChi}},
        {10, {MaruIchi, MaruChi}},
        {11, {MaruGai, MaruChi}},
        {12, {MaruChichi, MaruIchi, MaruChi}},
        {15, {MaruSyou}},
        {16, {MaruSyou, MaruGai}},
        {17, {MaruSyou, MaruChichi}},
        {18, {MaruSyou, MaruIchi}},
        {19, {MaruSyou, MaruChichi, MaruIchi}},
        {20, {MaruChichi, MaruGai}},
        {21, {KakuChi}},
        {22, {MaruGai, KakuChi}},
        {23, {MaruChichi, KakuChi}},
        {24, {MaruIchi, KakuChi}},
        {25, {MaruChichi, MaruIchi, KakuChi}},
        {26, {KakuGai}},
        {27, {MaruChichi, KakuGai}},
        {40, {MaruChichi, MaruGai, MaruChi}},
        {41, {MaruChichi, MaruGai, KakuChi}},
    };
    const auto found = symbols.find(uma_kigou_code);
    return found == symbols.end() ? std::vector<HorseSymbol>() : found->second;
}

void DrawHorseSymbol(QPainter& painter, const QRect& square, HorseSymbol symbol) {
    using enum HorseSymbol;
    constexpr char16_t kCharacters[] = u"外地外市招地抽父抽";  // in the order of HorseSymbol

    const PaintArea area(painter, square);
    const QRectF face({0, 0}, square.size());
    const qreal stroke = std::max(square.width() / 14, 1);
    const QRectF ring = face.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    if (symbol == KakuGai || symbol == KakuChi || symbol == KakuChuu) {
        painter.drawRect(ring);
    } else {
        painter.drawEllipse(ring);
    }

    QFont font = ToQFont({});
    font.setPixelSize(std::max(square.height() * 5 / 7, 1));
    painter.setFont(font);
    painter.drawText(face, Qt::AlignCenter, QString(QChar(kCharacters[static_cast<int>(symbol)])));
}

}  // namespace sorvan
