// A UTF-8 settings file of "[section]" and "key=value" lines; ";" and "#" begin a comment line. One that an editor
// saved in UTF-16, with the byte order mark in front, is read too.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files.h"

namespace sorvan {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view content);
    // A missing file has no values.
    static IniFile Load(const Path& file);

    // Case is ignored in names. A key that is present and empty gives an empty value, not `fallback`.
    std::string Value(std::string_view section, std::string_view key, std::string_view fallback = {}) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace sorvan
