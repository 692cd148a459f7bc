// The name and version under which the program presents itself.
#pragma once

#include "platform/text.h"

namespace sorvan {

inline constexpr TextView ProductName = "Quillet";
inline constexpr TextView MsgCaption = ProductName;
inline constexpr TextView VersionText = "1.08";
inline constexpr int VersionNo = 1080;

}  // namespace sorvan
