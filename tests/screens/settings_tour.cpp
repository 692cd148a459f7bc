#include "common/controls/tab_strip.h"
#include "sorvan/shell/settings/option_form.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {

void TourSettings(RunningProgram& program, const Camera& camera) {
    InDialog([&] { program.Click("SB_Settei"); },
             [&](QWidget& dialog) {
                 auto& tabs = FindIn<TabStrip>(dialog, "SG_KihonTab");
                 for (int tab = 0; tab < tabs.ColCount(); ++tab) {
                     ClickCell(tabs, {tab, 0});
                     camera.Shoot(dialog, "settings-" + std::to_string(tab + 1));
                 }
                 dialog.close();
             });

    const std::pair<const char*, const char*> modes[] = {
        {"MI_User", "users"}, {"MI_IPATSettei", "ipat"}, {"MI_Template", "templates"}, {"MI_Version", "version"}};
    for (const auto& mode : modes) {
        InDialog([&] { program.Command(mode.first); },
                 [&](QWidget& dialog) {
                     camera.Shoot(dialog, mode.second);
                     dialog.close();
                 });
    }

    const MessageScript introduction;
    TOptionForm set_up(program.Shared(), SettingsMode::SetUp, {}, &program.Main());
    camera.Shoot(set_up, "setup");
}

}  // namespace sorvan
