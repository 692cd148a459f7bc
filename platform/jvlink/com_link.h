// The real JV-Link: a COM control, which exists on Windows only.
#pragma once

#include <memory>

#include "platform/jvlink/jvlink.h"

namespace sorvan {

// Null when no such control is installed. Use it on the thread that created it.
std::unique_ptr<JVLink> CreateComLink(TextView prog_id);

}  // namespace sorvan
