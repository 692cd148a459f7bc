#include "sorvan/state/options.h"

namespace sorvan {

std::array<KinkyoriEntry, 30> DefaultKinkyoriTable() {
    return {{
        {1000, 800, 1200},  {1150, 1000, 1400}, {1200, 1000, 1500}, {1300, 1150, 1600}, {1400, 1200, 1700},
        {1500, 1200, 1800}, {1600, 1300, 1800}, {1700, 1400, 2000}, {1800, 1500, 2300}, {2000, 1600, 2400},
        {2100, 1700, 2500}, {2200, 1800, 2600}, {2300, 1800, 2600}, {2400, 2000, 2600}, {2500, 2000, 3600},
        {2600, 2200, 3600}, {3000, 2200, 3600}, {3200, 2400, 3600}, {3400, 2400, 3600}, {3600, 2400, 3600},
    }};
}

IrowakeColors DefaultColorTable() {
    constexpr std::array<std::uint32_t, std::tuple_size_v<IrowakeColors>> kValues = {
        // The mask, and twenty races that runners shared.
        0xC0C0C0, 0xF0C0A0, 0xC0A0F0, 0xC0F0A0, 0xA0F0F0, 0xF0E0A0, 0xF0A0E0, 0xA0F0E0, 0xE0A0F0, 0xD0D0A0, 0xD0A0D0,
        0xA0D0D0, 0xF0C050, 0xC0F050, 0x50C0F0, 0xF050C0, 0x50F0C0, 0xC050F0, 0xF09090, 0x90F090, 0x9090F0,
        // The second colouring set.
        0xA0F0A0, 0xF0C0C0, 0x90B0F0, 0x90F0F0, 0xD0F0B0, 0xB0F090, 0xD0B0F0, 0xB090F0, 0xF0D0B0, 0xF0B090, 0xC050F0,
        0xF090F0, 0x70D0F0, 0x70D0F0, 0xE0E0E0, 0x80E0F0, 0xC0A0F0, 0x80E0F0, 0xC0A0F0, 0x80F0A0,
        // The third.
        0x80E0F0, 0xC0A0F0, 0x80F0A0, 0x80E0F0, 0xC0A0F0, 0x80F0A0, 0xF0C0A0, 0xC0A0F0, 0xC0F0A0, 0xA0F0F0, 0xC0F0F0,
        0xA0D0F0, 0x80B0F0, 0x6090F0,
        // The fourth.
        0xFFD0B0, 0xFFE0C0, 0xFFE0C0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xD0D0D0, 0xD0D0D0, 0xD0D0D0,
        0xD0D0D0, 0xD0D0D0, 0xB0B0B0, 0xB0B0B0, 0x909090};
    IrowakeColors colors{};
    std::ranges::transform(kValues, colors.begin(), [](std::uint32_t value) { return Color{value}; });
    return colors;
}

}  // namespace sorvan
