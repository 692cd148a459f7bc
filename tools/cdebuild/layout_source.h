// Reads a layout from the text form that deploy/layouts/README.md describes.
#pragma once

#include "common/racecard/cde_layout.h"
#include "platform/files.h"

namespace sorvan {

// Throws std::runtime_error, which names the file and the line, on anything that it doesn't understand.
CdeLayout ReadLayoutSource(const Path& file);

}  // namespace sorvan
