#include "common/text/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace sorvan {
namespace {

Text Padded(Pad side, int width, TextView text, char fill) {
    if (text.Length() >= width) return text.Left(width);
    const auto length = static_cast<std::size_t>(width);
    const std::size_t at = side == Pad::Left ? length - text.Bytes().size() : 0;
    // Lists pad many short cells: those are made on the stack and copied once.
    if (char small[32]; length <= sizeof small) {
        std::fill_n(small, length, fill);
        text.Bytes().copy(small + at, text.Bytes().size());
        return TextView::FromBytes({small, length});
    }
    std::string large(length, fill);
    text.Bytes().copy(large.data() + at, text.Bytes().size());
    return Text::TakeBytes(std::move(large));
}

bool BeginsWithZenkakuLetter(TextView text) {
    const TextView first = text.Left(2);
    return "Ａ Ｂ Ｃ Ｄ Ｅ Ｆ Ｇ Ｈ Ｉ Ｊ Ｋ Ｌ Ｍ Ｎ Ｏ Ｐ Ｑ Ｒ Ｓ Ｔ Ｕ Ｖ Ｗ Ｘ Ｙ Ｚ’"_t.Contains(first) ||
           "ａ ｂ ｃ ｄ ｅ ｆ ｇ ｈ ｉ ｊ ｋ ｌ ｍ ｎ ｏ ｐ ｑ ｒ ｓ ｔ ｕ ｖ ｗ ｘ ｙ ｚ’"_t.Contains(first);
}

}  // namespace

Text ZenkakuNumber(int number) {
    if (number < 0 || number > 9) return IntToText(number);
    return "０１２３４５６７８９"_t.Field(number * 2 + 1, 2);
}

Text MaruNumber(int number) {
    if (number < 0 || number > 20) return IntToText(number);
    return "  ①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳"_t.Field(number * 2 + 1, 2);
}

Text ZenkakuSpaceTrim(TextView text) {
    // Taken once: a byte written below might, for all the compiler knows, be one of the space's own, which it would
    // then read again for every pair.
    const TextView space = "　"_t;
    const char lead = space.At(1);
    const char trail = space.At(2);
    std::string bytes(text.Bytes());
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        if (bytes[at] == lead && bytes[at + 1] == trail) bytes[at] = bytes[at + 1] = ' ';
    }
    bytes.erase(0, bytes.size() - TextView::FromBytes(bytes).TrimLeft().Bytes().size());
    return Text::TakeBytes(std::move(bytes));
}

Text ZenkakuTrim(TextView text) {
    return ZenkakuSpaceTrim(text).TrimRight();
}

Text DeleteSpace(TextView text) {
    const TextView space = "　"_t;
    Text result;
    for (int position = 1; position <= text.Length(); position += 2) {
        const TextView pair = text.Field(position, 2);
        if (pair != space && pair != "  ") result += pair;
    }
    return result;
}

Text PadSpace(Pad side, int width, TextView text) {
    return Padded(side, width, text, ' ');
}

Text PadZero(Pad side, int width, int number) {
    return Padded(side, width, IntToText(number), '0');
}

Text ReplaceSpaceZero(Leading change, TextView text) {
    const bool to_zeros = change == Leading::SpacesToZeros;
    int count = 0;
    while (text.At(count + 1) == (to_zeros ? ' ' : '0')) ++count;
    Text replaced(count, to_zeros ? '0' : ' ');
    replaced += text.From(count + 1);
    return replaced;
}

Text HankakuPad(TextView text, int width) {
    if (BeginsWithZenkakuLetter(text)) return PadSpace(Pad::Right, width, ToHalfWidth(text));
    return PadSpace(Pad::Right, width, text);
}

int GetListIndex(TextView list, TextView token) {
    const int position = token.IsEmpty() ? 0 : list.Find(token);
    return position == 0 ? -1 : (position - 1) / token.Length();
}

Text FormatTime(int tenths, NoTime none) {
    TimeBuffer buffer;
    return FormatTime(tenths, buffer, none);
}

TextView FormatTime(int tenths, TimeBuffer& buffer, NoTime none) {
    if (tenths < 1) return none == NoTime::Nines ? TextView("9.99.9") : TextView(" ");
    // Many cells of a list are times: written without a format string.
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 5, tenths / 600).ptr;
    const int seconds = tenths % 600 / 10;
    for (const char c : {'.', static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10), '.',
                         static_cast<char>('0' + tenths % 10)}) {
        *end++ = c;
    }
    return TextView::FromBytes({buffer.data(), end});
}

namespace {

// |part / whole| in units of the last decimal, rounded half up. The magnitudes that the program divides (counts,
// yen) stay far below the 4.6e15 from which twice the remainder in thousandths would overflow.
long long RoundedUnits(long long part, long long whole, int decimals) {
    static constexpr long long kScales[kMaxQuotientDecimals + 1] = {1, 10, 100, 1'000};
    const long long scale = kScales[decimals];
    const unsigned long long p = part < 0 ? 0ULL - static_cast<unsigned long long>(part) : part;
    const unsigned long long w = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : whole;
    const unsigned long long rest = (p % w) * static_cast<unsigned long long>(scale);
    return static_cast<long long>(p / w * static_cast<unsigned long long>(scale) + (2 * rest + w) / (2 * w));
}

// The figure of `units` in the last of `decimals` decimals, without a sign, written leftwards so that it ends just
// before `end`; gives back where it begins. Lists have many such cells: no format string is parsed for them.
char* WriteUnitsBefore(char* end, unsigned long long units, int decimals) {
    char* start = end;
    for (int place = 0; place < decimals; ++place, units /= 10) *--start = static_cast<char>('0' + units % 10);
    if (decimals > 0) *--start = '.';
    do {
        *--start = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units > 0);
    return start;
}

// Written from the right end of the buffer, where it fits; padded to `width`, or cut to it as PadSpace cuts.
TextView UnitsIn(FigureBuffer& buffer, bool negative, long long units, int decimals, int width) {
    char* const end = buffer.data() + buffer.size();
    char* start = WriteUnitsBefore(end, static_cast<unsigned long long>(units), decimals);
    if (negative) *--start = '-';
    if (width > 0 && width < end - start) return TextView::FromBytes({start, static_cast<std::size_t>(width)});
    while (start > end - std::min<std::ptrdiff_t>(width, std::ssize(buffer))) *--start = ' ';
    return TextView::FromBytes({start, end});
}

long long RateUnits(long long part, long long whole) {
    // From 999.995 on, the rounded figure would not fit.
    constexpr long long kLargest = 99'999;
    return part > whole * 10 ? kLargest : std::min(RoundedUnits(part * 100, whole, 2), kLargest);
}

}  // namespace

Text FormatQuotient(long long part, long long whole, int decimals, int width) {
    FigureBuffer buffer;
    if (width > std::ssize(buffer)) return PadSpace(Pad::Left, width, FormatQuotient(part, whole, decimals, 0, buffer));
    return FormatQuotient(part, whole, decimals, width, buffer);
}

TextView FormatQuotient(long long part, long long whole, int decimals, int width, FigureBuffer& buffer) {
    decimals = std::clamp(decimals, 0, kMaxQuotientDecimals);
    if (whole == 0) return UnitsIn(buffer, false, 0, 0, width);
    const long long units = RoundedUnits(part, whole, decimals);
    // What rounds to nothing has no sign: never "-0.0".
    return UnitsIn(buffer, units != 0 && (part < 0) != (whole < 0), units, decimals, width);
}

Text FormatRate(long long part, long long whole) {
    FigureBuffer buffer;
    return FormatRate(part, whole, buffer);
}

TextView FormatRate(long long part, long long whole, FigureBuffer& buffer) {
    if (part == 0 || whole == 0) return "     0";
    return UnitsIn(buffer, false, RateUnits(part, whole), 2, 6);
}

Text FormatHundredths(double value) {
    return FormatFixed(value, 2);
}

Text FormatFixed(double value, int decimals, int width) {
    static constexpr long long kScales[kMaxFixedDecimals + 1] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
    // The product is off the true one by far less than a millionth, so that it is rounded the right way unless it
    // lies next to a half; those few, and what is negative, huge or no number, are left to the library.
    const double scaled = value * static_cast<double>(kScales[decimals]);
    const long long whole = value >= 0 && scaled < 1e9 ? static_cast<long long>(scaled) : -1;
    const double rest = scaled - static_cast<double>(whole);
    if (whole < 0 || std::abs(rest - 0.5) <= 1e-6) {
        char digits[std::numeric_limits<double>::max_exponent10 + kMaxFixedDecimals + 6];
        const char* end = std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, decimals).ptr;
        const TextView figures = TextView::FromBytes({digits, end});
        return width > 0 ? PadSpace(Pad::Left, width, figures) : Text(figures);
    }
    // Lists have many such cells: each is written from the right and padded in place.
    char cell[32];
    char* const end = std::end(cell);
    char* start = WriteUnitsBefore(end, static_cast<unsigned long long>(whole + (rest > 0.5 ? 1 : 0)), decimals);
    const auto length = static_cast<int>(end - start);
    if (width > length && width <= std::ssize(cell)) {
        std::fill(end - width, start, ' ');
        start = end - width;
    }
    const TextView figures = TextView::FromBytes({start, end});
    // What is to be cut, or padded wider than the cell.
    return width > 0 && figures.Length() != width ? PadSpace(Pad::Left, width, figures) : Text(figures);
}

}  // namespace sorvan
