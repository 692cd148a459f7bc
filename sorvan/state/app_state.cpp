#include "sorvan/state/app_state.h"

namespace sorvan {
namespace {

// The settings window enlarges from 100% on: a smaller size in the file is taken as 100%.
int SizePercent(int setting) {
    return std::max(setting, 100);
}

float Scale(int setting) {
    return static_cast<float>(SizePercent(setting) * 0.01);
}

}  // namespace

Text ServiceValue(const IniFile& deploy, std::string_view key) {
    return Text::FromUtf8(deploy.Value("Services", key));
}

StartValues StartValues::From(const Options& options) {
    return {.FontPlus = options.FontPlusSetting,
            .GridScale = Scale(options.GridSizePercent),
            .CtrlScale = Scale(options.CtrlSizePercent),
            .GridPercent = SizePercent(options.GridSizePercent),
            .DenmaSizeApplied = options.DenmaSizeSetting,
            .JRVMax = options.JRVMaxSetting,
            .FusenFontName = options.FusenFontName,
            .FusenFontSize = options.FusenFontSize,
            .FusenFontColor = options.FusenFontColor,
            .FusenFontStyle = options.FusenFontStyle};
}

}  // namespace sorvan
