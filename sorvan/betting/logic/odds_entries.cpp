#include "sorvan/betting/logic/odds_entries.h"

namespace sorvan {
namespace {

constexpr OddsEntryLayout kLayouts[kBetTypeCount] = {
    {44, 8, {3, 4}, {}, {7, 2}, {40, 1}, {928, 11}},         {268, 12, {3, 4}, {7, 4}, {11, 2}, {41, 1}, {939, 11}},
    {604, 9, {3, 5}, {}, {8, 2}, {42, 1}, {950, 11}},        {41, 13, {5, 6}, {}, {11, 3}, {40, 1}, {2030, 11}},
    {41, 17, {5, 5}, {10, 5}, {15, 3}, {40, 1}, {2642, 11}}, {41, 13, {5, 6}, {}, {11, 3}, {40, 1}, {4019, 11}},
    {41, 15, {7, 6}, {}, {13, 3}, {40, 1}, {12281, 11}},     {41, 17, {7, 7}, {}, {14, 4}, {40, 1}, {83273, 11}},
};

// The number of pairs of 18 horses whose first number is below i, and the same for frames and for triples.
constexpr int PairsBelow(int i, int count) {
    return (i - 1) * (2 * count - i) / 2;
}
constexpr int FramePairsBelow(int i) {
    return (i - 1) * (2 * kMaxWakuban - i + 2) / 2;
}
constexpr int TriplesBelow(int i) {
    int triples = 0;
    for (int m = 1; m < i; ++m) triples += (kMaxUmaban - m) * (kMaxUmaban - m - 1) / 2;
    return triples;
}
static_assert(PairsBelow(17, kMaxUmaban) == 152 && FramePairsBelow(8) == 35 && TriplesBelow(16) == 815);

int Iverson(bool holds) {
    return holds ? 1 : 0;
}

TextView EntryAt(TextView line, BetType type, int index) {
    const OddsEntryLayout& layout = EntryLayout(type);
    const TextView entry = line.Field(layout.FirstEntry + layout.Width * index, layout.Width);
    return entry.Length() == layout.Width ? entry : TextView();
}

// The numbers of the entry must be those asked for.
bool Holds(TextView entry, bool frames, int first, int second, int third) {
    const int width = frames ? 1 : 2;
    const auto number = [&](int place) { return entry.Number(1 + width * place, width); };
    if (number(0) != first) return false;
    if (second <= 0) return true;
    if (number(1) != second) return false;
    return frames || third <= 0 || number(2) == third;
}

}  // namespace

const OddsEntryLayout& EntryLayout(BetType type) {
    return kLayouts[ToCode(type)];
}

int GetSaleFlag(BetType type, TextView odds_line) {
    return odds_line.Number(EntryLayout(type).Flag);
}

TextView GetOdds(TextView odds_line, int first, int second, int third) {
    BetType type;
    int index = 0;
    switch (odds_line.At(2)) {
        case '1':
            type = BetType::Wakuren;
            index = (first >= 1 && first <= kMaxWakuban ? FramePairsBelow(first) : 0) + (second - first);
            break;
        case '2':
        case '3':
            if (first < 1 || first > kMaxUmaban - 1) return {};
            type = odds_line.At(2) == '2' ? BetType::Umaren : BetType::Wide;
            index = PairsBelow(first, kMaxUmaban) + (second - first - 1);
            break;
        case '4':
            type = BetType::Umatan;
            index = (kMaxUmaban - 1) * (first - 1) + (second - 1) - Iverson(second > first);
            break;
        case '5':
            if (first < 1 || first > kMaxUmaban - 2) return {};
            type = BetType::Sanrenpuku;
            index = TriplesBelow(first) + (third - second - 1);
            for (int m = first + 1; m < second; ++m) index += kMaxUmaban - m;
            break;
        case '6':
            type = BetType::Sanrentan;
            index = 272 * (first - 1) + 16 * ((second - 1) - Iverson(second > first)) +
                    ((third - 1) - Iverson(third > first) - Iverson(third > second));
            break;
        default: return {};
    }
    if (index < 0) return {};
    const TextView entry = EntryAt(odds_line, type, index);
    if (entry.Trim().IsEmpty() || !Holds(entry, type == BetType::Wakuren, first, second, third)) return {};
    return entry;
}

TextView GetTanshoEntry(TextView o1_line, int umaban) {
    const TextView entry = umaban >= 1 ? EntryAt(o1_line, BetType::Tansho, umaban - 1) : TextView();
    return entry.Trim().IsEmpty() ? TextView() : entry;
}

TextView GetFukushoEntry(TextView o1_line, int umaban) {
    const TextView entry = umaban >= 1 ? EntryAt(o1_line, BetType::Fukusho, umaban - 1) : TextView();
    return entry.Trim().IsEmpty() ? TextView() : entry;
}

TextView GetEntry(BetType type, TextView odds_line, const Kumiban& numbers) {
    if (type == BetType::Tansho) return GetTanshoEntry(odds_line, numbers[0]);
    if (type == BetType::Fukusho) return GetFukushoEntry(odds_line, numbers[0]);
    return GetOdds(odds_line, numbers[0], numbers[1], LegCount(type) == 3 ? numbers[2] : 0);
}

bool HasNoOdds(TextView entry) {
    return entry.Contains("*") || entry.Contains("-");
}

int EntryOdds(BetType type, TextView entry) {
    return HasNoOdds(entry) ? 0 : entry.Number(EntryLayout(type).Odds);
}

int EntryNinki(BetType type, TextView entry) {
    return entry.Number(EntryLayout(type).Ninki);
}

Kumiban EntryKumiban(BetType type, TextView entry) {
    Kumiban numbers = kNoKumiban;
    const int width = CountsFrames(type) ? 1 : 2;
    for (int place = 0; place < LegCount(type); ++place) {
        const int number = entry.Number(1 + width * place, width);
        if (number > 0) numbers[static_cast<std::size_t>(place)] = number;
    }
    return numbers;
}

}  // namespace sorvan
