// The history menu: lists what the user has looked at, and opens it again.
#pragma once

#include "sorvan/shell/main_menus.h"
#include "sorvan/windows/services.h"

namespace sorvan {

void SetUpHistoryMenu(MainMenus& menus, const Services& services);

}  // namespace sorvan
