#include "common/racecard/item_formatter.h"

#include "common/racecard/item_rules.h"

namespace sorvan {
namespace {

using item_rules::GateFunction;
using item_rules::Source;
using item_rules::Value;

// The race line's data kind is 3 to 7 once its result comes in, from the first three places to the final result.
bool HasResult(const Source& s) {
    return s.DataKubun() >= 3 && s.DataKubun() <= 7;
}

// At 6 and 7 the result holds the corner positions too.
bool HasWholeResult(const Source& s) {
    return s.DataKubun() == 6 || s.DataKubun() == 7;
}

// Whole groups of items show nothing, and take no colours, until the race has their data.
constexpr item_rules::Rule<GateFunction> kGates[] = {
    {{"0D00", "0D99"}, HasWholeResult},
    {{"0E00", "0E99"}, [](const Source& s) { return !item_rules::GetRecordLine(s).IsEmpty(); }},
    {{"0F00", "0F99"}, [](const Source& s) { return s.Race().Kind() != "TK"; }},
    {{"0Y00", "0Y99"}, [](const Source& s) { return s.Model.YosouReady; }},
    {{"1E03", "1E99"}, HasResult},
    {{"1Y00", "1Y99"}, [](const Source& s) { return s.Model.YosouReady; }},
};

// A cut through a character leaves a blank in its place.
Text CutTo(Text text, int length) {
    if (length <= 0 || length >= text.Length()) return text;
    Text cut = LeftWholeCharacters(text, length);
    if (cut.Length() < length) cut += ' ';
    return cut;
}

}  // namespace

ItemFormatter::ItemFormatter(const CdeItemRecord& item) : item_(&item), number_(item.Code.Number(3, 2)) {
    const Text code = Format("{}{:02}", item.Code.Left(2), number_);
    switch (code.At(1)) {
        case '0': text_ = item_rules::FindRaceText(code); break;
        case '1':
            class_ = ItemClass::Runner;
            text_ = item_rules::FindRunnerText(code);
            break;
        case '2':
            class_ = ItemClass::Kako;
            text_ = item_rules::FindKakoText(code);
            break;
    }
    gate_ = item_rules::FindRule<GateFunction>(kGates, code);
    colors_ = item_rules::FindColors(code, item);
}

Text ItemFormatter::GetItemText(const RaceCardModel& model, ItemSubject subject) const {
    if (!item_->Visible) return {};
    const Value value = GetValue(model, subject);
    const int affix_length = item_->Prefix.Length() + item_->Suffix.Length();
    switch (value.Around) {
        case Value::Affixes::Dropped: return {};
        case Value::Affixes::Blanked: return Text(affix_length, ' ');
        case Value::Affixes::Shown: break;
    }
    return CutTo(item_->Prefix + value.Shown + item_->Suffix, item_->Length + affix_length);
}

ItemColors ItemFormatter::GetItemColor(const RaceCardModel& model, const CdeColors& layout_colors,
                                       ItemSubject subject) const {
    ItemColors colors{item_->FontColor, item_->BackColor, item_->Fuchi};
    if (colors_ && Accepts(model, subject)) colors_(SourceFor(model, subject), {layout_colors, colors});
    return colors;
}

bool ItemFormatter::Accepts(const RaceCardModel& model, ItemSubject subject) const {
    if (class_ != ItemClass::Other && (subject.Slot < 0 || subject.Slot >= model.RunnerCount())) return false;
    if (class_ == ItemClass::Kako && (subject.Kako < 0 || subject.Kako >= kMaxPastRuns)) return false;
    return !gate_ || gate_(SourceFor(model, subject));
}

Source ItemFormatter::SourceFor(const RaceCardModel& model, ItemSubject subject) const {
    static const CardRunner nobody;
    return {*item_, number_, model, class_ == ItemClass::Other ? nobody : model.Runner(subject.Slot), subject.Kako};
}

Value ItemFormatter::GetValue(const RaceCardModel& model, ItemSubject subject) const {
    // An input text in the title line has no runner and needs none.
    if (class_ == ItemClass::Runner && subject.Slot < 0 && !text_) return {};
    if (!Accepts(model, subject)) return item_rules::Nothing();

    const Source source = SourceFor(model, subject);
    if (class_ == ItemClass::Kako && !source.Run().Exists()) return item_rules::Nothing();
    Value value = text_ ? text_(source) : Value();
    if (class_ == ItemClass::Other || !value.Shown.IsEmpty()) return value;

    // A horse that didn't start gets no bare units and labels.
    const bool torikeshi = class_ == ItemClass::Kako ? source.Run().IsTorikeshi() : source.Se().IsTorikeshi();
    return torikeshi ? item_rules::Nothing() : value;
}

}  // namespace sorvan
