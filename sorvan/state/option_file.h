// The bytes of Option.dat: 261 items without gaps or header.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sorvan/state/options.h"

namespace sorvan {

std::string EncodeOptions(const Options& options);

// Takes the items that are there; an older, shorter file leaves the later ones alone. Returns the number of the item
// inside which the bytes end, if they do.
std::optional<int> DecodeOptions(std::string_view bytes, Options& options);

}  // namespace sorvan
