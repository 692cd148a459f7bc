#include "sorvan/betting/logic/odds_texts.h"

#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/odds_entries.h"

namespace sorvan {
namespace {

// The field with blanks for its leading zeros, and a point before the last digit.
Text Pointed(TextView field) {
    Text text = ReplaceSpaceZero(Leading::ZerosToSpaces, field);
    if (text.Length() > 0) text.Insert(text.Length(), ".");
    return text;
}

}  // namespace

Text OddsText(BetType type, TextView entry) {
    const OddsEntryLayout& layout = EntryLayout(type);
    const TextView field = entry.Field(layout.Odds);
    const Text low = ReplaceSpaceZero(Leading::ZerosToSpaces, field);
    if (low.View().Contains("-") || low.View().Contains("*")) return PadSpace(Pad::Left, low.Length() + 1, "取消"_t);
    if (low.View().ToInt() == 0) return PadSpace(Pad::Left, low.Length() + 1, "-");
    Text text = Pointed(field);
    if (layout.High.Length > 0) text += "～"_t + Pointed(entry.Field(layout.High));
    return text;
}

Text KumiText(BetType type, TextView entry) {
    if (CountsFrames(type)) return Text(entry.Field(1, 1)) + "-" + entry.Field(2, 1);
    Text text;
    for (int place = 0; place < LegCount(type); ++place) {
        if (place > 0) text += "-";
        text += ReplaceSpaceZero(Leading::ZerosToSpaces, entry.Field(1 + 2 * place, 2).Left(1)) +
                entry.Field(2 + 2 * place, 1);
    }
    return text;
}

Text NinkiText(BetType type, TextView entry) {
    return ReplaceSpaceZero(Leading::ZerosToSpaces, entry.Field(EntryLayout(type).Ninki));
}

bool MakesNinkiRow(TextView entry) {
    return !entry.IsEmpty() && !HasNoOdds(entry);
}

NinkiRow MakeNinkiRow(BetType type, TextView entry) {
    return {"1" + NinkiText(type, entry), KumiText(type, entry), OddsText(type, entry)};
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
