// A rectangle as the settings files store it.
#pragma once

namespace sorvan {

// Right and Bottom lie just outside.
struct Bounds {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    bool operator==(const Bounds&) const = default;
};

// A coordinate of a window whose place was never stored.
inline constexpr int kNotStored = -99999;
inline constexpr Bounds kBoundsNotStored{kNotStored, kNotStored, kNotStored, kNotStored};

}  // namespace sorvan
