#include "common/racecard/irowake.h"

namespace sorvan {

Color GetIrowakeColor(IrowakeMode mode, int mark, const IrowakeColors& color_table) {
    constexpr int kGroupColors = 20;
    // For the modes from Track on: the entry before that of mark 1.
    constexpr int kEntryBeforeFirst[] = {20, 23, 35, 37, 40, 43, 46, 50, 54};

    int entry = 0;
    if (mode == IrowakeMode::Douitu || mode == IrowakeMode::Select) {
        if (mark <= 0) return kWhite;
        entry = 1 + (mark - 1) % kGroupColors;
    } else if (mode >= IrowakeMode::Track && mode <= IrowakeMode::Timesa && mark > 0) {
        entry = kEntryBeforeFirst[static_cast<int>(mode) - static_cast<int>(IrowakeMode::Track)] + mark;
    }
    return color_table[static_cast<std::size_t>(entry < std::ssize(color_table) ? entry : 0)];
}

}  // namespace sorvan
