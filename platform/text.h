// The program's text: CP932 bytes, addressed by 1-based byte positions as JV-Data records are.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace sorvan {

class Text;
class TextView;

// Where a field lies in a line.
struct FieldSpan {
    int Position;
    int Length;
};

// True for the first byte of a two-byte character.
constexpr bool IsLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True where every byte is below 0x80, which CP932, UTF-8 and the system's own encoding all spell alike, so that the
// bytes need no conversion.
constexpr bool IsAscii(std::string_view bytes) {
    return std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

namespace text_detail {
// Blanks, a sign, or too many digits to be sure of no overflow.
int ParseOtherInt(std::string_view bytes, int fallback);

inline int ParseInt(std::string_view bytes, int fallback) {
    // Most fields are digits alone, too few to overflow: read here, without a call.
    if (bytes.empty() || bytes.size() > 9) return ParseOtherInt(bytes, fallback);
    int value = 0;
    for (const char byte : bytes) {
        if (!IsDigit(byte)) return ParseOtherInt(bytes, fallback);
        value = value * 10 + (byte - '0');
    }
    return value;
}
int Find(std::string_view bytes, std::string_view wanted);
void JapaneseLiteralNeedsSuffix_t();

template <std::size_t N>
struct Literal {
    consteval Literal(const char (&text)[N]) { std::copy_n(text, N, Utf8); }
    char Utf8[N];
};
}  // namespace text_detail

// What can be asked of any text. A slice of a view is a view; a slice of a Text is a Text, so it never dangles.
// Positions outside the text are not errors: a slice holds what is there, which may be nothing.
template <class Self>
class TextQueries {
public:
    constexpr int Length() const { return static_cast<int>(bytes().size()); }
    constexpr bool IsEmpty() const { return bytes().empty(); }

    // The byte at `position`, or '\0'.
    constexpr char At(int position) const {
        return position >= 1 && position <= Length() ? bytes()[static_cast<std::size_t>(position - 1)] : '\0';
    }

    constexpr Self Field(int position, int length) const { return Self::FromBytes(Slice(position, length)); }
    constexpr Self Field(FieldSpan span) const { return Field(span.Position, span.Length); }
    constexpr Self From(int position) const { return Field(position, Length()); }
    constexpr Self Left(int length) const { return Field(1, length); }
    constexpr Self Right(int length) const { return Field(Length() - length + 1, length); }

    // Leading blanks, an optional sign, then digits to the end. Anything else gives `fallback`.
    int ToInt(int fallback = 0) const { return text_detail::ParseInt(bytes(), fallback); }
    int Number(int position, int length) const { return NumberOr(position, length, 0); }
    int Number(FieldSpan span) const { return Number(span.Position, span.Length); }
    int NumberOr(int position, int length, int fallback) const {
        return text_detail::ParseInt(Slice(position, length), fallback);
    }

    // The position of the first match that begins on a character boundary; 0 without one.
    int Find(TextView wanted) const;
    bool Contains(TextView wanted) const;
    constexpr bool StartsWith(TextView prefix) const;
    constexpr bool EndsWith(TextView suffix) const;

    // Trimming removes half-width blanks and control characters.
    constexpr Self TrimLeft() const { return Self::FromBytes(WithoutLeading(bytes())); }
    constexpr Self TrimRight() const { return Self::FromBytes(WithoutTrailing(bytes())); }
    constexpr Self Trim() const { return Self::FromBytes(WithoutLeading(WithoutTrailing(bytes()))); }

private:
    constexpr std::string_view bytes() const { return static_cast<const Self&>(*this).Bytes(); }

    constexpr std::string_view Slice(int position, int length) const {
        position = std::max(position, 1);
        if (length <= 0 || position > Length()) return {};
        return bytes().substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(length));
    }
    static constexpr std::string_view WithoutLeading(std::string_view s) {
        while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
        return s;
    }
    static constexpr std::string_view WithoutTrailing(std::string_view s) {
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
        return s;
    }
};

// CP932 bytes that someone else owns.
class TextView : public TextQueries<TextView> {
public:
    constexpr TextView() = default;

    // A plain literal must be ASCII; write Japanese as "出馬表"_t.
    template <std::size_t N>
    consteval TextView(const char (&ascii)[N]) : bytes_(ascii, N - 1) {
        for (char c : bytes_) {
            if (static_cast<unsigned char>(c) >= 0x80) text_detail::JapaneseLiteralNeedsSuffix_t();
        }
    }

    static constexpr TextView FromBytes(std::string_view cp932) {
        TextView view;
        view.bytes_ = cp932;
        return view;
    }

    constexpr std::string_view Bytes() const { return bytes_; }

private:
    std::string_view bytes_;
};

// CP932 bytes, owned.
class Text : public TextQueries<Text> {
public:
    Text() = default;
    Text(TextView view) : bytes_(view.Bytes()) {}
    template <std::size_t N>
    Text(const char (&literal)[N]) : Text(FromUtf8({literal, N - 1})) {}
    Text(int count, char byte) : bytes_(static_cast<std::size_t>(std::max(count, 0)), byte) {}

    static Text FromBytes(std::string_view cp932) { return TextView::FromBytes(cp932); }
    static Text TakeBytes(std::string cp932);
    // A character that CP932 lacks becomes '?'.
    static Text FromUtf8(std::string_view utf8);
    static Text FromUtf16(std::u16string_view utf16);

    std::string_view Bytes() const { return bytes_; }
    TextView View() const { return TextView::FromBytes(bytes_); }
    operator TextView() const { return View(); }

    Text& operator+=(TextView tail) {
        bytes_ += tail.Bytes();
        return *this;
    }
    Text& operator+=(char byte) {
        bytes_ += byte;
        return *this;
    }

    void Clear() { bytes_.clear(); }
    void Reserve(int length) { bytes_.reserve(static_cast<std::size_t>(std::max(length, 0))); }
    // A position beyond the end appends.
    void Insert(int position, TextView inserted);
    void Erase(int position, int length);
    // Writes over the bytes from `position` on; a text that is too short is first filled up with blanks.
    void Overwrite(int position, TextView replacement);

private:
    std::string bytes_;
};

// The lines of a text file, or any other list of texts.
using Lines = std::vector<Text>;

// Texts compare byte by byte.
constexpr bool operator==(TextView a, TextView b) {
    return a.Bytes() == b.Bytes();
}
template <std::size_t N>
constexpr bool operator==(TextView a, const char (&literal)[N]) {
    const std::string_view utf8(literal, N - 1);
    return IsAscii(utf8) ? a.Bytes() == utf8 : a == Text::FromUtf8(utf8).View();
}
constexpr std::strong_ordering operator<=>(TextView a, TextView b) {
    return a.Bytes() <=> b.Bytes();
}
// Byte order with the case of ASCII letters folded (trail bytes are left alone).
std::strong_ordering CompareIgnoringCase(TextView a, TextView b);

Text operator+(TextView a, TextView b);
Text operator+(TextView a, char byte);

Text IntToText(long long number);
// A character that was cut in half, or that CP932 doesn't define, becomes a blank.
std::u16string ToUtf16(TextView text);
std::string ToUtf8(TextView text);
// Full-width letters, digits, symbols and katakana in their half-width forms.
Text ToHalfWidth(TextView text);
// The first `length` bytes, or one fewer where that would cut a character in half.
TextView LeftWholeCharacters(TextView text, int length);
// Prints UTF-8.
std::ostream& operator<<(std::ostream& out, TextView text);
std::ostream& operator<<(std::ostream& out, const Text& text);

// "出馬表"_t is converted once and lives as long as the program.
template <text_detail::Literal Source>
TextView operator""_t() {
    static const Text* const converted = new Text(Source.Utf8);
    return *converted;
}

namespace text_detail {
Text Format(std::string_view utf8_pattern, fmt::format_args arguments);
}

// Format("{}着 {:02}", name, number). The pattern is an ordinary UTF-8 literal. Texts take a bare "{}".
template <class... Arguments>
Text Format(fmt::format_string<const Arguments&...> pattern, const Arguments&... arguments) {
    const fmt::string_view utf8 = pattern;
    return text_detail::Format({utf8.data(), utf8.size()}, fmt::make_format_args(arguments...));
}

// For unordered containers keyed by Text and searched by TextView (with std::equal_to<>).
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(TextView text) const { return std::hash<std::string_view>{}(text.Bytes()); }
};

template <class Self>
int TextQueries<Self>::Find(TextView wanted) const {
    return text_detail::Find(bytes(), wanted.Bytes());
}
template <class Self>
bool TextQueries<Self>::Contains(TextView wanted) const {
    return Find(wanted) != 0;
}
template <class Self>
constexpr bool TextQueries<Self>::StartsWith(TextView prefix) const {
    return bytes().starts_with(prefix.Bytes());
}
template <class Self>
constexpr bool TextQueries<Self>::EndsWith(TextView suffix) const {
    return bytes().ends_with(suffix.Bytes());
}

}  // namespace sorvan

template <>
struct fmt::formatter<sorvan::TextView> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(sorvan::TextView text, format_context& context) const {
        return std::copy(text.Bytes().begin(), text.Bytes().end(), context.out());
    }
};

template <>
struct fmt::formatter<sorvan::Text> : fmt::formatter<sorvan::TextView> {};
