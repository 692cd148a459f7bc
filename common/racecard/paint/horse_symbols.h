// The small signs before a horse's name: foreign-bred, from local racing, bought at a sale and so on.
#pragma once

#include <QRect>

#include <vector>

class QPainter;

namespace sorvan {

// A character in a square (Kaku) or in a circle (Maru).
enum class HorseSymbol { KakuGai, KakuChi, MaruGai, MaruIchi, MaruSyou, MaruChi, MaruChuu, MaruChichi, KakuChuu };

// At most three, for the horse symbol code of a runner record.
std::vector<HorseSymbol> GetHorseSymbols(int uma_kigou_code);
void DrawHorseSymbol(QPainter& painter, const QRect& square, HorseSymbol symbol);

}  // namespace sorvan
