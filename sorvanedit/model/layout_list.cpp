#include "sorvanedit/model/layout_list.h"

#include <algorithm>

namespace sorvanedit {

using sorvan::operator""_t;

namespace {

sorvan::Path ListFile(const sorvan::Path& data_folder) {
    return data_folder / "CDEList.dat";
}

constexpr int kExtensionLength = 4;  // ".cde"

bool HasLayoutExtension(sorvan::TextView name) {
    return name.Length() > kExtensionLength && sorvan::CompareIgnoringCase(name.Right(kExtensionLength), ".cde") == 0;
}

// The layout's name that a file name of the list or the folder stands for.
sorvan::Text LayoutName(sorvan::TextView file) {
    return sorvan::Text(file.Left(file.Length() - kExtensionLength));
}

}  // namespace

sorvan::Lines ListLayouts(const sorvan::Path& data_folder, std::vector<sorvan::Path>* missing) {
    sorvan::Lines names;
    for (const sorvan::Text& line : sorvan::ReadLines(ListFile(data_folder))) {
        if (!HasLayoutExtension(line) || sorvan::ToPath(line).has_parent_path()) continue;
        const sorvan::Path file = sorvan::FindFile(data_folder, line);
        if (sorvan::FileExists(file)) {
            names.push_back(LayoutName(line));
        } else if (missing != nullptr) {
            missing->push_back(file);
        }
    }
    return names;
}

sorvan::Path LayoutPath(const sorvan::Path& data_folder, sorvan::TextView name) {
    return sorvan::FindFile(data_folder, name + ".cde"_t);
}

void RegisterLayout(const sorvan::Path& data_folder, sorvan::TextView name) {
    sorvan::Lines lines = sorvan::ReadLines(ListFile(data_folder));
    const sorvan::Text file = sorvan::ToText(LayoutPath(data_folder, name).filename());
    for (const sorvan::Text& line : lines) {
        if (sorvan::CompareIgnoringCase(line, file) == 0) return;
    }
    lines.push_back(file);
    sorvan::SaveLines(ListFile(data_folder), lines);
}

bool IsInstalledLayout(sorvan::TextView name) {
    static const sorvan::Text installed[] = {
        "出馬表（縦）"_t, "出馬表（縦・小）"_t, "Brantic出馬表（横）"_t, "Brantic小出馬表(横)"_t,
        "出馬表（横）"_t, "出馬表（横・小）"_t, "出馬表印刷（縦）"_t,    "出馬表印刷（横）"_t,
    };
    return std::ranges::find(installed, sorvan::Text(name)) != std::end(installed);
}

bool IsLayoutName(sorvan::TextView name) {
    if (name.IsEmpty() || name.Length() > 20 || name.At(1) == '.') return false;
    for (int i = 1; i <= name.Length(); ++i) {
        const char c = name.At(i);
        if (sorvan::IsLeadByte(c)) {
            ++i;  // a trail byte may look like a separator
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

sorvan::Text NameFault(const sorvan::Path& data_folder, sorvan::TextView typed) {
    const sorvan::TextView name = typed.Trim();
    if (name.IsEmpty()) return "名前を入力して下さい。"_t;
    if (!IsLayoutName(name)) return "名前には、以下の文字は使用できません。\n\n \\ / : * ? \" < > |"_t;
    if (name.Contains(".cde")) return "ファイル拡張子(.cde)を含む名前は、使用できません。"_t;
    if (sorvan::FileExists(LayoutPath(data_folder, name))) {
        return "同じ名前のデータがあります。\n名前を変更して下さい。"_t;
    }
    return {};
}

sorvan::Lines EditableLayouts(const sorvan::Path& data_folder) {
    sorvan::Lines names;
    for (const sorvan::Text& file : sorvan::GetFileList(data_folder, "*.cde")) {
        const sorvan::Text name = LayoutName(file);
        if (!IsInstalledLayout(name)) names.push_back(name);
    }
    return names;
}

sorvan::Lines UnlistedLayouts(const sorvan::Path& data_folder) {
    sorvan::Lines listed = ListLayouts(data_folder);
    sorvan::Lines unlisted;
    for (const sorvan::Text& file : sorvan::GetFileList(data_folder, "*.cde")) {
        const sorvan::Text name = LayoutName(file);
        if (std::ranges::find(listed, name) == listed.end()) unlisted.push_back(name);
    }
    return unlisted;
}

void SaveLayoutList(const sorvan::Path& data_folder, const sorvan::Lines& names, std::vector<sorvan::Path>* missing) {
    sorvan::Lines lines;
    for (const sorvan::Text& name : names) {
        const sorvan::Path file = LayoutPath(data_folder, name);
        if (sorvan::FileExists(file)) {
            lines.push_back(sorvan::ToText(file.filename()));
        } else if (missing != nullptr) {
            missing->push_back(file);
        }
    }
    sorvan::SaveLines(ListFile(data_folder), lines);
}

ListResult CopyLayout(const sorvan::Path& data_folder, sorvan::TextView from, sorvan::TextView to) {
    if (!IsLayoutName(from) || !IsLayoutName(to)) return ListResult::Refused;
    const sorvan::Path source = LayoutPath(data_folder, from);
    const sorvan::Path target = data_folder / sorvan::ToPath(to + ".cde"_t);
    if (!sorvan::FileExists(source) || sorvan::FileExists(LayoutPath(data_folder, to))) return ListResult::Failed;
    try {
        sorvan::CopyFileTo(source, target);
    } catch (const sorvan::FileError&) {
        return ListResult::Failed;
    }
    return ListResult::Done;
}

ListResult DeleteLayout(const sorvan::Path& data_folder, sorvan::TextView name) {
    if (IsInstalledLayout(name) || !IsLayoutName(name)) return ListResult::Refused;
    return sorvan::RemoveFile(LayoutPath(data_folder, name)) ? ListResult::Done : ListResult::Failed;
}

}  // namespace sorvanedit
