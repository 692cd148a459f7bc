#include "sorvanedit/model/layout_list.h"

namespace sorvanedit {

using sorvan::operator""_t;

namespace {

sorvan::Path ListFile(const sorvan::Path& data_folder) {
    return data_folder / "CDEList.dat";
}

}  // namespace

sorvan::Lines ListLayouts(const sorvan::Path& data_folder) {
    sorvan::Lines names;
    for (const sorvan::Text& line : sorvan::ReadLines(ListFile(data_folder))) {
        if (!line.EndsWith(".cde") || sorvan::ToPath(line).has_parent_path()) continue;
        if (sorvan::FileExists(data_folder / sorvan::ToPath(line)))
            names.push_back(line.View().Left(line.Length() - 4));
    }
    return names;
}

void RegisterLayout(const sorvan::Path& data_folder, sorvan::TextView name) {
    sorvan::Lines lines = sorvan::ReadLines(ListFile(data_folder));
    const sorvan::Text file = name + ".cde"_t;
    for (const sorvan::Text& line : lines) {
        if (line == file) return;
    }
    lines.push_back(file);
    sorvan::SaveLines(ListFile(data_folder), lines);
}

}  // namespace sorvanedit
