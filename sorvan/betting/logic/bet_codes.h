// The kinds of bet and the ways of betting, and the order in which a combination's numbers stand.
#pragma once

#include <array>
#include <optional>

#include "platform/text.h"

namespace sorvan {

// The codes are those of the bet records, and the columns of the odds tabs.
enum class BetType { Tansho, Fukusho, Wakuren, Umaren, Wide, Umatan, Sanrenpuku, Sanrentan };
inline constexpr int kBetTypeCount = 8;

// The codes are those of the bet records, and the columns of the bet panel's tabs.
enum class BetMethod { Single, Box, Formation, OneAxis, TwoAxis };
inline constexpr int kBetMethodCount = 5;

inline constexpr int kMaxUmaban = 18;
inline constexpr int kMaxWakuban = 8;
inline constexpr int kMaxLegs = 3;

constexpr int ToCode(BetType type) {
    return static_cast<int>(type);
}
constexpr int ToCode(BetMethod method) {
    return static_cast<int>(method);
}
std::optional<BetType> BetTypeOf(int code);
std::optional<BetMethod> BetMethodOf(int code);

// 1 for win and place, 3 for trio and trifecta, 2 for the others.
int LegCount(BetType type);
// Exacta and trifecta keep their numbers in the order of the finish.
bool IsOrdered(BetType type);
// Bracket quinella counts frames, the others horses.
inline bool CountsFrames(BetType type) {
    return type == BetType::Wakuren;
}

// "単勝" ... "３連単": the odds tabs, the bet panel and the messages.
TextView LongLabel(BetType type);
// "ﾜｲﾄﾞ", "３複", "３単": the reservation list.
TextView ShortLabel(BetType type);
// "個別" ... "軸2頭ながし".
TextView MethodLabel(BetMethod method);

// The record "O1" to "O6" that holds the type's odds, by its number 1 to 6.
int OddsRecordNumber(BetType type);
// The methods offered for a type are the first 1, 4 or 5.
int MethodCount(BetType type);
// Whether the multi box applies.
bool TakesMulti(BetType type, BetMethod method);

// A combination's fixed numbers, or a bet's axes: -1 where there is none.
using Kumiban = std::array<int, kMaxLegs>;
inline constexpr Kumiban kNoKumiban{-1, -1, -1};

// Into the order in which the combination is written: unordered types ascending, with -1 left last. Numbers that
// repeat are left as they are, except in bracket quinella, where a frame may pair with itself.
void SortKumiban(BetType type, Kumiban& numbers);

// Two digits a number, those that are set in their order: "05", "0307", "011218".
Text KumibanText(const Kumiban& numbers);

}  // namespace sorvan
