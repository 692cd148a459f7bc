// How highly the prediction rates a jockey.
#pragma once

#include "platform/text.h"

namespace sorvan::yosou {

// The four big courses have a ranking of their own.
enum class Circuit { Main, Other };

// From 0 (the best) to 9; 7 for a jockey who isn't listed.
int JockeyTierOf(TextView jockey_code, Circuit circuit);

}  // namespace sorvan::yosou
