// The words in which racing silks are described, and their numbers.
#pragma once

#include "platform/color.h"
#include "platform/text.h"

namespace sorvan {

enum class Garment { Body, Sleeve };

// Both cut the longest name that `text` begins with from it, and give its number as two digits; "00" without one.
Text GetFukuColor(TextView& text);
Text GetFukuPattern(TextView& text, Garment garment);

// White for a number that has no colour.
Color FukuColorValue(int number);

}  // namespace sorvan
