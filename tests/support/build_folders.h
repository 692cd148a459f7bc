// What the build has made, for tests that start a program or need the installed files.
#pragma once

#include <string>

#include "platform/files.h"

namespace sorvan {

Path BuiltProgram(const std::string& name);
// Copies the layouts, the manual and the other installed files into a program folder.
void InstallDeployedFiles(const Path& program_folder);

}  // namespace sorvan
