// Which JV-Link a deployment uses, as the section [JVLink] of Deploy.ini says.
#pragma once

#include <memory>

#include "platform/ini_file.h"
#include "platform/jvlink/jvlink.h"

namespace sorvan {

// Null when the chosen source isn't there. The other one is never tried in its place.
std::unique_ptr<JVLink> CreateJVLink(const IniFile& deploy, const Path& program_folder);

// The two software codes, joined by "/".
Text GetSoftwareCodes(const IniFile& deploy);

}  // namespace sorvan
