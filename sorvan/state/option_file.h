// The bytes of Option.dat: 261 items without gaps or header.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sorvan/state/options.h"

namespace sorvan {

// In each user's folder.
inline constexpr char kOptionFile[] = "Option.dat";

std::string EncodeOptions(const Options& options);

// Takes the items that are there; an older, shorter file leaves the later ones alone. Stops at an item that is cut
// short or impossible, and returns its number.
std::optional<int> DecodeOptions(std::string_view bytes, Options& options);

}  // namespace sorvan
