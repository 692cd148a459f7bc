#include "platform/ini_file.h"

namespace sorvan {
namespace {

std::string_view Trimmed(std::string_view text) {
    return TextView::FromBytes(text).Trim().Bytes();
}

std::string Folded(std::string_view name) {
    std::string folded(Trimmed(name));
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

}  // namespace

IniFile::IniFile(std::string_view content) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());

    std::string section;
    for (TextView raw : SplitLines(content)) {
        const std::string_view line = raw.Trim().Bytes();
        if (line.starts_with(';') || line.starts_with('#')) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            section = Folded(line.substr(1, line.size() - 2));
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            values_[{section, Folded(line.substr(0, equals))}] = Trimmed(line.substr(equals + 1));
        }
    }
}

IniFile IniFile::Load(const Path& file) {
    return IniFile(ReadFile(file).value_or(""));
}

std::string IniFile::Value(std::string_view section, std::string_view key, std::string_view fallback) const {
    const auto found = values_.find({Folded(section), Folded(key)});
    return found != values_.end() ? found->second : std::string(fallback);
}

}  // namespace sorvan
