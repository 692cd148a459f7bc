// The few colours that give all windows one look.
#pragma once

#include "platform/color.h"

namespace sorvan {

struct Gradient {
    Color Start;
    Color End;
};

namespace palette {

inline constexpr Color kPaper = kWhite;
inline constexpr Color kWindow = Rgb(240, 242, 245);
inline constexpr Color kStripe = Rgb(243, 246, 250);  // every other row of a list
inline constexpr Color kRule = Rgb(176, 184, 196);
inline constexpr Color kInk = kBlack;
inline constexpr Color kMutedInk = Rgb(96, 104, 116);
inline constexpr Color kAccent = Rgb(48, 96, 160);
inline constexpr Color kSelection = Rgb(200, 224, 255);

inline constexpr Gradient kBar{kWhite, kSilver};                // strips that hold controls
inline constexpr Gradient kTitle{kAccent, Rgb(143, 176, 220)};  // under a white caption
inline constexpr Gradient kHeader{Color{0xA09080}, Color{0xE0D0C0}};
inline constexpr Gradient kSortedHeader{Color{0xFF5020}, Color{0xFFBF8F}};
inline constexpr Gradient kProgress{Rgb(255, 214, 110), Rgb(240, 150, 20)};  // a long job's bar, on paper

}  // namespace palette
}  // namespace sorvan
