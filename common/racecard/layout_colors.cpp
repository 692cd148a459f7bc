#include "common/racecard/layout_colors.h"

#include <algorithm>

namespace sorvan {
namespace {

constexpr Color kOrange{0x4080FF};
constexpr Color kPink{0xCC66FF};
constexpr std::array kWakuColors{kWhite, kBlack, kRed, kBlue, kYellow, kGreen, kOrange, kPink};

}  // namespace

Color GetWakuColor(int wakuban) {
    return wakuban >= 1 && wakuban <= std::ssize(kWakuColors) ? kWakuColors[static_cast<std::size_t>(wakuban - 1)]
                                                              : kWhite;
}

void SetDefaultColors(CdeColors& colors) {
    constexpr Color kPurple{0x800080};
    constexpr Color kLightOrange{0x5CACF3};
    constexpr Color kPaleBlue{0xFFF8D8};
    constexpr Color kPaleYellow{0xD8FFFF};
    constexpr Color kPaleGreen{0xD8FFD8};
    constexpr Color kPalePink{0xE8E8FF};

    std::fill_n(colors.begin(), 128, kBlack);
    const auto set = [&colors](int first, std::initializer_list<Color> group) {
        std::ranges::copy(group, colors.begin() + first);
    };
    std::ranges::copy(kWakuColors, colors.begin() + kWakuBackColors);
    set(kWakuTextColors, {kBlack, kWhite, kWhite, kWhite, kBlack, kWhite, kWhite, kWhite});
    set(kSexTextColors, {kBlue, kRed, kGreen});
    set(kOddsTextColors, {kBlue, kRed, kGreen, kGreen});
    set(kChakuBackColors, {kPaleBlue, kPaleYellow, kPaleGreen, kPalePink, kPalePink, kWhite});
    set(kTurfAgariTextColors, {kBlue, kBlue, kBlue});
    set(kDirtAgariTextColors, {kBlue, kBlue, kBlue});
    set(kKyakusituBackColors, {kBlue, kRed, kGreen, kYellow});
    set(kKyakusituTextColors, {kWhite, kWhite, kWhite, kBlack});
    set(kKankakuTextColors, {kRed, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlue, kBlue, kBlue, kBlue});
    set(kRestMarkerColors, {kLightOrange, kLightOrange, kLightOrange});
    set(kClassTextColors, {kBlue, kRed, kGreen});
    set(kZougenTextColors, {kBlack, kBlack, kBlue, kBlack, kRed});
    set(kFigureTextColors, {kBlue, kBlue, kRed, kGreen, kGreen});
    set(kPaceTextColors, {kBlue, kGreen, kRed});
    set(kDataKubunBackColors, {kGreen, kBlue, kOrange, kOrange, kRed, kGray});
    set(kSameJyouTextColor, {kGreen, kBlue, kPurple, kBlue});
}

}  // namespace sorvan
