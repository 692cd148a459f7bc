// The column widths that the user has given the grids.
#pragma once

#include <array>
#include <cstdint>

namespace sorvan {

inline constexpr int kWidthsPerSlot = 5;

// A grid owns one slot or several. A slot whose first width is kEmptySlot holds nothing.
using SavedWidths = std::array<std::int16_t, 100 * kWidthsPerSlot>;
inline constexpr std::int16_t kEmptySlot = -1;

}  // namespace sorvan
