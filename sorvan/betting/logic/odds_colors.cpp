#include "sorvan/betting/logic/odds_colors.h"

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

struct Band {
    int IntegerWidth;  // the integer part is characters 1 to this, the tenths one further on
    int Limits[3];
};

constexpr Band kBands[kBetTypeCount] = {
    {3, {50, 100, 200}}, {3, {15, 20, 30}},    {4, {100, 300, 500}},  {5, {100, 300, 500}},
    {4, {50, 100, 200}}, {5, {100, 300, 500}}, {5, {200, 500, 1000}}, {6, {500, 1000, 2000}},
};

constexpr int kMaskTenths[kOddsMaskItems] = {1,   2,   3,   5,   10,   20,    30,     50,
                                             100, 200, 300, 500, 1000, 10000, 100000, 999999};

constexpr int kLargestOdds = 9'999'999;  // in tenths, seven digits

constexpr Color kPink{0xF0B0FF};
constexpr Color kPaleBlue{0xFFF0B0};

}  // namespace

int BandValue(BetType band, TextView text) {
    const int width = kBands[ToCode(band)].IntegerWidth;
    const Text digits = Text(text.Left(width)) + text.Field(width + 2, 1);
    return digits.View().ToInt();
}

Color BandInk(BetType band, int tenths) {
    const int* limits = kBands[ToCode(band)].Limits;
    if (tenths < limits[0]) return kBlue;
    if (tenths < limits[1]) return kRed;
    return tenths < limits[2] ? kGreen : kBlack;
}

Lines OddsMaskFromItems() {
    Lines items;
    for (int odds : kMaskTenths) {
        items.push_back(PadSpace(Pad::Left, 6, IntToText(odds)) +
                        (odds == kMaskTenths[kOddsMaskItems - 1] ? "倍"_t : "倍～"_t));
    }
    return items;
}

Lines OddsMaskToItems() {
    Lines items;
    for (int odds : kMaskTenths) items.push_back(PadSpace(Pad::Left, 6, IntToText(odds)) + "倍"_t);
    return items;
}

OddsMask OddsMask::Of(int from_item, int to_item) {
    const auto tenths = [](int item) { return kMaskTenths[std::clamp(item, 0, kOddsMaskItems - 1)] * 10; };
    OddsMask mask{
        .On = from_item != 0 || to_item != kOddsMaskItems - 1, .Low = tenths(from_item), .High = tenths(to_item)};
    if (mask.High < mask.Low) std::swap(mask.Low, mask.High);
    // The last item stands for the top of the range: a trifecta's odds run on to 999999.9, the largest of a record.
    if (mask.High == tenths(kOddsMaskItems - 1)) mask.High = kLargestOdds;
    return mask;
}

std::optional<ChangeColors> JikeiChangeColors(BetType band, int newer, int older) {
    if (newer == 0 || older == 0 || newer == older) return std::nullopt;
    // newer / older * 100 against each limit, without rounding.
    const long long a = newer;
    const long long b = older;
    const bool single = band == BetType::Tansho || band == BetType::Fukusho;
    const auto at_least = [&](long long limit) { return a * 100 >= limit * b; };
    const auto at_most = [&](long long limit) { return a * 100 <= limit * b; };
    if (at_least(single ? 110 : 105)) return ChangeColors{kRed, kWhite};
    if (at_most(single ? 90 : 95)) return ChangeColors{kBlue, kWhite};
    if (at_least(single ? 103 : 101)) return ChangeColors{kPink};
    if (at_most(single ? 97 : 99)) return ChangeColors{kPaleBlue};
    return std::nullopt;
}

}  // namespace sorvan
