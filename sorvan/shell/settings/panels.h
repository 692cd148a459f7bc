// The panel of each mode of the settings window.
#pragma once

#include "sorvan/shell/settings/settings_panel.h"

namespace sorvan {

SettingsPanel* MakeKihonPanel(const Services& services);
SettingsPanel* MakeSetUpPanel(const Services& services);
SettingsPanel* MakeUserPanel(const Services& services);
SettingsPanel* MakeIPATPanel(const Services& services);
SettingsPanel* MakeTemplatePanel(const Services& services);
// `jvlink_version` has four digits. The button is placed on the panel.
SettingsPanel* MakeVersionPanel(TextView jvlink_version, QWidget& ok_button);

}  // namespace sorvan
