#include "sorvan/store/time_files.h"

#include <algorithm>

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

// An entry's key is a letter or "*", then month, day and course.
constexpr FieldSpan kKey{1, 7};
constexpr int kVariantDigits = 4;
constexpr CellLayout kVariantCells{.Width = kKey.Length + kVariantDigits, .Key = kKey};
constexpr CellLayout kPaceCells{.Width = kKey.Length + kPaceSlots * PaceEntry::kLength, .Key = kKey};

Text EntryKey(char mark, RaceKeyView day) {
    // Made in place: a list asks for one for each of its races.
    Text key(1, mark);
    key += day.MonthDay();
    key += day.JyouCode();
    return key;
}

TextView FindValue(const StoreFile& file, const CellLayout& layout, TextView key) {
    const std::optional<int> cell = file.FindCell(layout, key);
    return cell ? file.Cell(layout, *cell).From(kKey.Length + 1) : TextView();
}

void AddOnce(Text& entries, const CellLayout& layout, TextView key, TextView value) {
    // The stump of an entry in a file that was cut off would put all later ones out of step.
    const int whole_length = entries.Length() / layout.Width * layout.Width;
    if (!entries.View().Left(whole_length).Contains(key)) entries = entries.Left(whole_length) + key + value;
}

}  // namespace

std::optional<int> GetDayVariant(const DataStore& store, TextView key, Surface surface) {
    const SharedFile file = store.File(store.Paths().Variants(key));
    const TextView value = FindValue(*file, kVariantCells, EntryKey(static_cast<char>(surface), RaceKeyView(key)));
    return value.IsEmpty() ? std::nullopt : std::optional(value.ToInt());
}

Text GetPace(const DataStore& store, TextView race_key) {
    return PaceReader(store).Get(race_key);
}

TextView PaceReader::Get(TextView race_key) {
    const RaceKeyView key(race_key);
    const int race = key.RaceNum().ToInt();
    if (!key.IsChuo() || race < 1) return {};
    const SharedFile& paces = files_.Get(key.Year(), [&](TextView) { return store_.Paths().Paces(race_key); }).Content;
    const TextView slots = FindValue(*paces, kPaceCells, EntryKey('*', key));
    return slots.Field((race - 1) * PaceEntry::kLength + 1, PaceEntry::kLength);
}

void TimeEntries::AddVariant(RaceKeyView day, Surface surface, int variant) {
    // Readers take 0 for no variant, and a day slower than the field can hold is as slow as it can tell.
    const Text digits = PadZero(Pad::Left, kVariantDigits, std::clamp(variant, 1, kStandardVariant));
    AddOnce(Variants, kVariantCells, EntryKey(static_cast<char>(surface), day), digits);
}

void TimeEntries::AddPaces(RaceKeyView day, TextView slots) {
    AddOnce(Paces, kPaceCells, EntryKey('*', day), slots);
}

}  // namespace sorvan
