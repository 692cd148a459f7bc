// Colours as the programs' files store them.
#pragma once

#include <cstdint>

namespace sorvan {

// 0x00BBGGRR.
enum class Color : std::uint32_t {};

constexpr Color Rgb(int red, int green, int blue) {
    return Color{static_cast<std::uint32_t>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF))};
}
constexpr int RedOf(Color color) {
    return static_cast<int>(static_cast<std::uint32_t>(color) & 0xFF);
}
constexpr int GreenOf(Color color) {
    return static_cast<int>(static_cast<std::uint32_t>(color) >> 8 & 0xFF);
}
constexpr int BlueOf(Color color) {
    return static_cast<int>(static_cast<std::uint32_t>(color) >> 16 & 0xFF);
}

inline constexpr Color kBlack{0x000000};
inline constexpr Color kWhite{0xFFFFFF};
inline constexpr Color kGray{0x808080};
inline constexpr Color kSilver{0xC0C0C0};
inline constexpr Color kRed{0x0000FF};
inline constexpr Color kGreen{0x008000};
inline constexpr Color kBlue{0xFF0000};
inline constexpr Color kYellow{0x00FFFF};

}  // namespace sorvan
