// The list of layouts in the editor's Data folder, CDEList.dat, that the race card offers in this order.
#pragma once

#include "platform/files.h"

namespace sorvanedit {

// The names without ".cde", of the listed files that exist; the paths of listed files that don't go to `missing`.
sorvan::Lines ListLayouts(const sorvan::Path& data_folder, std::vector<sorvan::Path>* missing = nullptr);
// The layout's file, also one whose name a copy from Windows spelt in another case ("馬柱.CDE").
sorvan::Path LayoutPath(const sorvan::Path& data_folder, sorvan::TextView name);
// Adds a layout at the end unless it is listed already.
void RegisterLayout(const sorvan::Path& data_folder, sorvan::TextView name);

// One of the layouts installed with the program, which may be copied and unlisted but never deleted.
bool IsInstalledLayout(sorvan::TextView name);
// A name typed for a layout: it names one file of the Data folder, and nothing else.
bool IsLayoutName(sorvan::TextView name);
// The layouts that the editor opens: the folder's files, sorted, but for the installed ones, which it never
// overwrites.
sorvan::Lines EditableLayouts(const sorvan::Path& data_folder);
// Why a typed name won't do for a new layout or a copy: its box's text, or empty when it will. The name is taken
// without the blanks around it.
sorvan::Text NameFault(const sorvan::Path& data_folder, sorvan::TextView typed);
// The layout files of the folder that the list doesn't name, sorted.
sorvan::Lines UnlistedLayouts(const sorvan::Path& data_folder);
// Lists the names whose files exist; the paths of the others go to `missing`.
void SaveLayoutList(const sorvan::Path& data_folder, const sorvan::Lines& names,
                    std::vector<sorvan::Path>* missing = nullptr);

enum class ListResult { Done, Refused, Failed };
// Copies the file byte for byte; the copy keeps the source's layout name inside.
ListResult CopyLayout(const sorvan::Path& data_folder, sorvan::TextView from, sorvan::TextView to);
ListResult DeleteLayout(const sorvan::Path& data_folder, sorvan::TextView name);

}  // namespace sorvanedit
