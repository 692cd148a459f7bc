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

void AppendUtf8(std::string& utf8, char32_t character) {
    if (character < 0x80) {
        utf8 += static_cast<char>(character);
    } else if (character < 0x800) {
        utf8 += static_cast<char>(0xC0 | character >> 6);
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        utf8 += static_cast<char>(0xE0 | character >> 12);
        utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | character >> 18);
        utf8 += static_cast<char>(0x80 | (character >> 12 & 0x3F));
        utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// An editor may save the file in UTF-16, with its byte order mark in front.
std::string FromUtf16(std::string_view content, bool little_endian) {
    std::string utf8;
    const auto unit_at = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(content[at]);
        const auto second = static_cast<unsigned char>(content[at + 1]);
        return little_endian ? second << 8 | first : first << 8 | second;
    };
    for (std::size_t at = 0; at + 1 < content.size(); at += 2) {
        char32_t character = unit_at(at);
        const bool high = character >= 0xD800 && character <= 0xDBFF;
        const char32_t low = high && at + 3 < content.size() ? unit_at(at + 2) : 0;
        if (low >= 0xDC00 && low <= 0xDFFF) {
            character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        } else if (character >= 0xD800 && character <= 0xDFFF) {
            character = 0xFFFD;
        }
        AppendUtf8(utf8, character);
    }
    return utf8;
}

}  // namespace

IniFile::IniFile(std::string_view content) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    std::string converted;
    if (content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF")) {
        converted = FromUtf16(content.substr(2), content.starts_with("\xFF\xFE"));
        content = converted;
    }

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
