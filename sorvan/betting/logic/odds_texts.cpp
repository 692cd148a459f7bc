#include "sorvan/betting/logic/odds_texts.h"

#include <algorithm>

#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/odds_entries.h"

namespace sorvan {
namespace {

// The field with blanks for its leading zeros, and with a point before its last digit when `pointed`.
void AppendPlain(std::string& out, TextView field, bool pointed) {
    // The fields are a few digits; the text is put together in place rather than by growing the string.
    const std::string_view bytes = field.Bytes().substr(0, 15);
    char plain[16];
    std::size_t length = 0;
    std::size_t at = 0;
    for (; at < bytes.size() && bytes[at] == '0'; ++at) plain[length++] = ' ';
    for (; at < bytes.size(); ++at) plain[length++] = bytes[at];
    if (pointed && length > 0) {
        plain[length] = plain[length - 1];
        plain[length - 1] = '.';
        ++length;
    }
    out.append(plain, length);
}

bool HasDashOrStar(TextView field) {
    return std::ranges::any_of(field.Bytes(), [](char c) { return c == '-' || c == '*'; });
}

}  // namespace

Text OddsText(BetType type, TextView entry) {
    const OddsEntryLayout& layout = EntryLayout(type);
    const TextView field = entry.Field(layout.Odds);
    const int width = field.Length() + 1;
    if (HasDashOrStar(field)) return PadSpace(Pad::Left, width, "取消"_t);
    if (field.ToInt() == 0) return PadSpace(Pad::Left, width, "-");
    std::string text;  // short enough to be kept within the string itself
    AppendPlain(text, field, true);
    if (layout.High.Length > 0) {
        text += "～"_t.Bytes();
        AppendPlain(text, entry.Field(layout.High), true);
    }
    return Text::TakeBytes(std::move(text));
}

Text KumiText(BetType type, TextView entry) {
    const std::string_view bytes = entry.Bytes();
    std::string text;
    if (CountsFrames(type)) {
        if (bytes.size() >= 2) text = {bytes[0], '-', bytes[1]};
        return Text::TakeBytes(std::move(text));
    }
    char kumi[9];
    std::size_t length = 0;
    for (int place = 0; place < LegCount(type); ++place) {
        const std::size_t at = static_cast<std::size_t>(2 * place);
        if (at + 1 >= bytes.size()) break;
        if (place > 0) kumi[length++] = '-';
        kumi[length++] = bytes[at] == '0' ? ' ' : bytes[at];
        kumi[length++] = bytes[at + 1];
    }
    text.assign(kumi, length);
    return Text::TakeBytes(std::move(text));
}

bool MakesNinkiRow(TextView entry) {
    return !entry.IsEmpty() && !HasNoOdds(entry);
}

NinkiRow MakeNinkiRow(BetType type, TextView entry) {
    std::string rank = "1";
    AppendPlain(rank, entry.Field(EntryLayout(type).Ninki), false);
    return {Text::TakeBytes(std::move(rank)), KumiText(type, entry), OddsText(type, entry)};
}

int CellOdds(TextView text) {
    const int point = text.Find(".");
    if (point <= 1) return 0;
    const int whole = text.Left(point - 1).ToInt(-1);
    const int tenth = text.Number(point + 1, 1);
    if (whole < 0 || !IsDigit(text.At(point + 1))) return 0;
    return whole * 10 + tenth;
}

}  // namespace sorvan
