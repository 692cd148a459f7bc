#include "sorvan/betting/logic/bet_codes.h"

#include <algorithm>

namespace sorvan {

std::optional<BetType> BetTypeOf(int code) {
    if (code < 0 || code >= kBetTypeCount) return std::nullopt;
    return static_cast<BetType>(code);
}

std::optional<BetMethod> BetMethodOf(int code) {
    if (code < 0 || code >= kBetMethodCount) return std::nullopt;
    return static_cast<BetMethod>(code);
}

int LegCount(BetType type) {
    switch (type) {
        case BetType::Tansho:
        case BetType::Fukusho: return 1;
        case BetType::Sanrenpuku:
        case BetType::Sanrentan: return 3;
        default: return 2;
    }
}

bool IsOrdered(BetType type) {
    return type == BetType::Umatan || type == BetType::Sanrentan;
}

TextView LongLabel(BetType type) {
    switch (type) {
        case BetType::Tansho: return "単勝"_t;
        case BetType::Fukusho: return "複勝"_t;
        case BetType::Wakuren: return "枠連"_t;
        case BetType::Umaren: return "馬連"_t;
        case BetType::Wide: return "ワイド"_t;
        case BetType::Umatan: return "馬単"_t;
        case BetType::Sanrenpuku: return "３連複"_t;
        case BetType::Sanrentan: return "３連単"_t;
    }
    return {};
}

TextView ShortLabel(BetType type) {
    switch (type) {
        case BetType::Wide: return "ﾜｲﾄﾞ"_t;
        case BetType::Sanrenpuku: return "３複"_t;
        case BetType::Sanrentan: return "３単"_t;
        default: return LongLabel(type);
    }
}

TextView MethodLabel(BetMethod method) {
    switch (method) {
        case BetMethod::Single: return "個別"_t;
        case BetMethod::Box: return "ボックス"_t;
        case BetMethod::Formation: return "ﾌｫｰﾒｰｼｮﾝ"_t;
        case BetMethod::OneAxis: return "軸1頭ながし"_t;
        case BetMethod::TwoAxis: return "軸2頭ながし"_t;
    }
    return {};
}

int OddsRecordNumber(BetType type) {
    return std::max(ToCode(type) - 1, 1);
}

int MethodCount(BetType type) {
    if (LegCount(type) == 1) return 1;
    return LegCount(type) == 3 ? 5 : 4;
}

bool TakesMulti(BetType type, BetMethod method) {
    return IsOrdered(type) && (method == BetMethod::OneAxis || method == BetMethod::TwoAxis);
}

void SortKumiban(BetType type, Kumiban& numbers) {
    if (IsOrdered(type)) return;
    const bool repeats = numbers[0] == numbers[1] || numbers[0] == numbers[2] || numbers[1] == numbers[2];
    if (type != BetType::Wakuren && numbers[1] != -1 && repeats) return;
    Kumiban set = numbers;
    std::ranges::sort(set);
    auto next = std::ranges::upper_bound(set, -1);
    for (int& number : numbers) {
        if (number != -1) number = *next++;
    }
}

Text KumibanText(const Kumiban& numbers) {
    Text text;
    for (int number : numbers) {
        if (number != -1) text += Format("{:02}", number);
    }
    return text;
}

}  // namespace sorvan
