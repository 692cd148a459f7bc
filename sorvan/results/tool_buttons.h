// The blue command buttons on the bars of the analysis windows.
#pragma once

#include "common/controls/buttons.h"

namespace sorvan {

TGradationButton* MakeCommandButton(const QString& object_name, TextView caption);

}  // namespace sorvan
