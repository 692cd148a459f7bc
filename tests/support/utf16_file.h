// A text as an editor saves it in UTF-16: its byte order mark, then each unit in that order.
#pragma once

#include <string>
#include <string_view>

namespace sorvan {

inline std::string InUtf16(std::u16string_view text, bool little_endian) {
    std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += little_endian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

}  // namespace sorvan
