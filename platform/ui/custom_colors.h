// The colour dialog's custom colours, which every colour dialog of a program shares, as their file keeps them.
#pragma once

#include "platform/text.h"

namespace sorvan {

// The lines read "ColorA=BBGGRR" to "ColorP=BBGGRR"; a line that isn't one is passed over.
void RestoreCustomColors(const Lines& lines);
Lines ListCustomColors();

}  // namespace sorvan
