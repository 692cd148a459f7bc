// Sharing the store of the sibling program Brantic: judging the folder that the user picks, converting its betting
// book and favourites once, and switching the from-time file of the download when sharing begins or ends.
#pragma once

#include "sorvan/windows/services.h"

namespace sorvan {

enum class BranticData { Usable, NotEnabled, NoData };
// By Brantic's settings file, whose line 17 says whether it shares its data, and its from-time file.
BranticData JudgeBranticFolder(const Path& brantic_folder);

// Brantic's books and favourites into this program's, each outcome said in a box. The data root must be Brantic's.
void ConvertBranticData(const Services& services, const Path& brantic_folder);

// On: the download's from-time file becomes Brantic's, after a line that has never fetched anything; the old one is
// kept as the backup. Off: the file goes into the backup, so that the next download sets the own store up afresh.
// False, having said so, when Brantic's from-time file has gone: sharing then stays off. Throws FileError.
bool ApplySharingSwitch(const Folders& folders, const Path& brantic_folder, bool on);

}  // namespace sorvan
