// Which JV-Link a deployment uses, as the section [JVLink] of Deploy.ini says.
#pragma once

#include <memory>
#include <optional>

#include "platform/ini_file.h"
#include "platform/jvlink/jvlink.h"

namespace sorvan {

enum class JVLinkSource { Com, Folder, Unknown };
JVLinkSource GetJVLinkSource(const IniFile& deploy);

// Null when the chosen source isn't there, or no source is named. The other one is never tried in its place.
std::unique_ptr<JVLink> CreateJVLink(const IniFile& deploy, const Path& program_folder);
// Where the records lie when the chosen source is a folder, whether or not it is there: empty when none is given.
// Nothing for the other source.
std::optional<Path> FeedFolder(const IniFile& deploy, const Path& program_folder);

// The two software codes, joined by "/".
Text GetSoftwareCodes(const IniFile& deploy);

}  // namespace sorvan
