#include "sorvan/state/app_state.h"

namespace sorvan {

StartValues StartValues::From(const Options& options) {
    const auto scale = [](int percent) { return static_cast<float>(std::max(percent, 100) * 0.01); };
    return {.FontPlus = options.FontPlusSetting,
            .GridScale = scale(options.GridSizePercent),
            .CtrlScale = scale(options.CtrlSizePercent),
            .GridPercent = std::max(options.GridSizePercent, 100),
            .DenmaSizeApplied = options.DenmaSizeSetting,
            .JRVMax = options.JRVMaxSetting};
}

}  // namespace sorvan
