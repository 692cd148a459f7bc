// Between CP932 and Unicode.

#include <algorithm>
#include <array>
#include <atomic>

#include "platform/os.h"
#include "platform/text.h"

namespace sorvan {
namespace {

// Asks the system once for each character.
template <auto Convert>
std::uint16_t Remembered(std::uint16_t from) {
    static std::array<std::atomic<std::uint16_t>, 0x10000> known;
    std::uint16_t to = known[from].load(std::memory_order_relaxed);
    if (to == 0) {
        to = Convert(from);
        known[from].store(to, std::memory_order_relaxed);
    }
    return to;
}

void AppendCp932(std::string& bytes, char32_t character) {
    if (character < 0x80) {
        bytes += static_cast<char>(character);
        return;
    }
    const std::uint16_t code = character <= 0xFFFF ? Remembered<os::EncodeCp932>(static_cast<char16_t>(character)) : 0;
    if (code > 0xFF) bytes += static_cast<char>(code >> 8);
    bytes += code != 0 ? static_cast<char>(code) : '?';
}

constexpr bool IsTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Each full-width character and its half-width form; `Mark` follows the form.
struct HalfWidthRow {
    std::u16string_view Full;
    std::u16string_view Half;
    std::u16string_view Mark;
};
constexpr HalfWidthRow kHalfWidthRows[] = {
    {u"　’‘”￥。「」、・ー゛゜", u" '`\"\\｡｢｣､･ｰﾞﾟ", u""},
    {u"ァィゥェォャュョッアイウエオカキクケコサシスセソタチツテト", u"ｧｨｩｪｫｬｭｮｯｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ", u""},
    {u"ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン", u"ﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ", u""},
    {u"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ", u"ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎｳ", u"ﾞ"},
    {u"パピプペポ", u"ﾊﾋﾌﾍﾎ", u"ﾟ"},
};

std::u16string HalfWidthForm(char16_t character) {
    if (character >= u'！' && character <= u'～') return {static_cast<char16_t>(character - u'！' + u'!')};
    for (const HalfWidthRow& row : kHalfWidthRows) {
        const std::size_t at = row.Full.find(character);
        if (at != std::u16string_view::npos) return row.Half[at] + std::u16string(row.Mark);
    }
    return {character};
}

}  // namespace

Text Text::FromUtf8(std::string_view utf8) {
    // Both encodings spell ASCII alike, and most literals are nothing else.
    if (IsAscii(utf8)) return FromBytes(utf8);
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto first = static_cast<unsigned char>(utf8[at++]);
        int missing = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
        char32_t character = missing == 0 ? first : first & (0x3F >> missing);
        for (; missing > 0 && at < utf8.size() && (utf8[at] & 0xC0) == 0x80; --missing) {
            character = character << 6 | (utf8[at++] & 0x3F);
        }
        const bool malformed = missing > 0 || (first >= 0x80 && (first < 0xC0 || character < 0x80));
        AppendCp932(bytes, malformed ? U'?' : character);
    }
    return TakeBytes(std::move(bytes));
}

Text Text::FromUtf16(std::u16string_view utf16) {
    std::string bytes;
    for (char16_t unit : utf16) {
        const bool second_of_pair = unit >= 0xDC00 && unit <= 0xDFFF;
        if (!second_of_pair) AppendCp932(bytes, unit);
    }
    return TakeBytes(std::move(bytes));
}

std::u16string ToUtf16(TextView text) {
    const std::string_view bytes = text.Bytes();
    std::u16string utf16;
    utf16.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::uint16_t code = static_cast<unsigned char>(bytes[at]);
        if (code < 0x80) {
            utf16 += code;
            continue;
        }
        if (IsLeadByte(bytes[at]) && at + 1 < bytes.size() && IsTrailByte(bytes[at + 1])) {
            code = static_cast<std::uint16_t>(code << 8 | static_cast<unsigned char>(bytes[++at]));
        }
        const char16_t character = Remembered<os::DecodeCp932>(code);
        utf16 += character != 0 ? character : code > 0xFF ? u'　' : u' ';
    }
    return utf16;
}

std::string ToUtf8(TextView text) {
    std::string utf8;
    for (char16_t character : ToUtf16(text)) {
        const int following = character >= 0x800 ? 2 : character >= 0x80 ? 1 : 0;
        constexpr int kFirstByteMark[] = {0x00, 0xC0, 0xE0};
        utf8 += static_cast<char>(kFirstByteMark[following] | character >> 6 * following);
        for (int i = following - 1; i >= 0; --i) utf8 += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
    }
    return utf8;
}

Text ToHalfWidth(TextView text) {
    std::u16string half;
    for (char16_t character : ToUtf16(text)) half += HalfWidthForm(character);
    return Text::FromUtf16(half);
}

}  // namespace sorvan
