#include "platform/text.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <ostream>

namespace sorvan {
namespace {

// Whether the byte at `offset` is the second of its character. A byte that can't lead always ends a character, so
// the answer lies in the run of possible lead bytes just before it.
bool IsInsideCharacter(std::string_view bytes, std::size_t offset) {
    std::size_t run = 0;
    while (run < offset && IsLeadByte(bytes[offset - run - 1])) ++run;
    return run % 2 == 1;
}

// Hands out a text's bytes with the ASCII letters in lower case.
class FoldedBytes {
public:
    explicit FoldedBytes(TextView text) : bytes_(text.Bytes()) {}

    // -1 at the end.
    int Next() {
        if (offset_ == bytes_.size()) return -1;
        const char byte = bytes_[offset_++];
        const bool trail = in_character_;
        in_character_ = !trail && IsLeadByte(byte);
        return !trail && byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : static_cast<unsigned char>(byte);
    }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
    bool in_character_ = false;
};

}  // namespace

int text_detail::ParseOtherInt(std::string_view bytes, int fallback) {
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == ' ') ++at;
    const bool negative = at < bytes.size() && bytes[at] == '-';
    if (negative || (at < bytes.size() && bytes[at] == '+')) ++at;
    if (at == bytes.size()) return fallback;

    long long value = 0;
    for (; at < bytes.size(); ++at) {
        if (!IsDigit(bytes[at])) return fallback;
        value = value * 10 + (bytes[at] - '0');
        if (value > std::numeric_limits<int>::max()) return fallback;
    }
    return static_cast<int>(negative ? -value : value);
}

int text_detail::Find(std::string_view bytes, std::string_view wanted) {
    if (wanted.empty()) return 0;
    for (std::size_t at = bytes.find(wanted); at != std::string_view::npos; at = bytes.find(wanted, at + 1)) {
        if (!IsInsideCharacter(bytes, at)) return static_cast<int>(at) + 1;
    }
    return 0;
}

Text text_detail::Format(std::string_view utf8_pattern, fmt::format_args arguments) {
    // Most patterns are ASCII, which needs no conversion.
    if (IsAscii(utf8_pattern)) {
        return Text::TakeBytes(fmt::vformat(utf8_pattern, arguments));
    }
    const Text converted = Text::FromUtf8(utf8_pattern);
    // A trail byte can look like a brace, and is then escaped like one.
    std::string pattern;
    bool in_character = false;
    for (char byte : converted.Bytes()) {
        if (in_character && (byte == '{' || byte == '}')) pattern += byte;
        pattern += byte;
        in_character = !in_character && IsLeadByte(byte);
    }
    return Text::TakeBytes(fmt::vformat(pattern, arguments));
}

Text Text::TakeBytes(std::string cp932) {
    Text text;
    text.bytes_ = std::move(cp932);
    return text;
}

void Text::Insert(int position, TextView inserted) {
    bytes_.insert(static_cast<std::size_t>(std::clamp(position - 1, 0, Length())), inserted.Bytes());
}

void Text::Erase(int position, int length) {
    if (position < 1 || position > Length() || length <= 0) return;
    bytes_.erase(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(length));
}

void Text::Overwrite(int position, TextView replacement) {
    const auto offset = static_cast<std::size_t>(std::max(position - 1, 0));
    const std::string_view bytes = replacement.Bytes();
    // Within the text, as most cells are written: no length changes, and the bytes may come from the text itself.
    if (offset + bytes.size() <= bytes_.size()) {
        if (!bytes.empty()) std::memmove(bytes_.data() + offset, bytes.data(), bytes.size());
    } else if (offset == bytes_.size()) {
        bytes_ += bytes;
    } else if (offset > bytes_.size()) {
        bytes_ += std::string(offset - bytes_.size(), ' ').append(bytes);
    } else {
        bytes_.replace(offset, bytes.size(), bytes);
    }
}

std::strong_ordering CompareIgnoringCase(TextView a, TextView b) {
    FoldedBytes left(a);
    FoldedBytes right(b);
    while (true) {
        const int from_left = left.Next();
        const int from_right = right.Next();
        if (from_left != from_right || from_left < 0) return from_left <=> from_right;
    }
}

Text operator+(TextView a, TextView b) {
    Text sum;
    sum.Reserve(a.Length() + b.Length());
    sum += a;
    sum += b;
    return sum;
}

Text operator+(TextView a, char byte) {
    return a + TextView::FromBytes({&byte, 1});
}

Text IntToText(long long number) {
    char digits[24];
    return Text::FromBytes({digits, std::to_chars(digits, std::end(digits), number).ptr});
}

TextView LeftWholeCharacters(TextView text, int length) {
    const TextView left = text.Left(length);
    return IsInsideCharacter(left.Bytes(), left.Bytes().size()) ? left.Left(left.Length() - 1) : left;
}

std::ostream& operator<<(std::ostream& out, TextView text) {
    return out << ToUtf8(text);
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
    return out << text.View();
}

}  // namespace sorvan
