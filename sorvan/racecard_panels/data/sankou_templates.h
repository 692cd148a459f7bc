// The user's saved sets of reference-race filters, which all users of the installation share.
#pragma once

#include <optional>

#include "sorvan/racecard_panels/data/sankou.h"
#include "sorvan/state/folders.h"

namespace sorvan {

inline constexpr int kSankouTemplateBytes = 16;
inline constexpr int kSankouTemplateNameLength = 20;
// Of each saved set's file, in any case.
inline constexpr TextView kSankouTemplateExtension = ".dat";

Path SankouTemplateFolder(const Folders& roots);
// By name, in the order of the folder's listing.
Lines ListSankouTemplates(const Folders& roots);
// `name` has passed the check of saved names. A file whose name differs only in case is the template's too.
Path SankouTemplateFile(const Folders& roots, TextView name);

// All but the axis, and the distance list's item as it stands in the file: -1 for none.
std::string MakeSankouTemplate(const SankouFilter& filter);
// Empty when the file is too short. What the file doesn't keep stays as in `current`.
std::optional<SankouFilter> ReadSankouTemplate(std::string_view bytes, const SankouFilter& current);

}  // namespace sorvan
