#include "sorvan/results/data/track_corrections.h"

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kEntryLength = 17;
constexpr int kPartLength = 5;

Text DayCell(TextView mmdd, TextView jyou_code) {
    return "*" + mmdd + jyou_code;
}

}  // namespace

namespace correction {

// Hundredths, so that "99.5" and "99.50" give the same part. Without a digit, five blanks.
Text PartOfEdit(TextView edit_text) {
    const TextView text = edit_text.Trim();
    const int point = text.Find(".");
    const TextView whole = point != 0 ? text.Left(point - 1) : text;
    const Text decimals = PadSpace(Pad::Right, 2, point != 0 ? text.From(point + 1) : TextView());
    const Text digits = ReplaceSpaceZero(Leading::SpacesToZeros, PadSpace(Pad::Left, 3, whole)) +
                        Text(decimals).Trim() + Text(2 - Text(decimals).Trim().Length(), '0');
    const bool readable = std::ranges::all_of(digits.Bytes(), IsDigit) && std::ranges::any_of(text.Bytes(), IsDigit);
    // As the edit shows it with its point taken out: 0.00 is "  000".
    return readable ? PadSpace(Pad::Left, kPartLength, IntToText(digits.ToInt() / 100) + digits.Right(2))
                    : Text(kPartLength, ' ');
}

// From the number when it is one, so that a zero written as "    0" shows as 0.00 too.
Text EditOfPart(TextView part) {
    const TextView digits = part.Trim();
    if (digits.IsEmpty() || !std::ranges::all_of(digits.Bytes(), IsDigit)) {
        return (part.Left(3) + "." + part.Field(4, 2)).Trim();
    }
    const int value = digits.ToInt();
    return Format("{}.{:02}", value / 100, value % 100);
}

Text CellOfPart(TextView part) {
    return part.ToInt() != 0 ? part.Left(3) + "." + part.Field(4, 2) + "%" : Text(" ");
}

bool IsInRange(TextView part) {
    const int value = part.ToInt();
    return value >= kLowest && value <= kHighest;
}

double PercentOfPart(TextView part) {
    return part.ToInt() * 0.01;
}

Text TurfPart(TextView day_parts) {
    return PadSpace(Pad::Right, 2 * kPartLength, day_parts).Left(kPartLength);
}

Text DirtPart(TextView day_parts) {
    return PadSpace(Pad::Right, 2 * kPartLength, day_parts).Right(kPartLength);
}

}  // namespace correction

TrackCorrections::TrackCorrections(const DataStore& store, TextView year) : year_(year) {
    if (const CheckedPath path = store.Paths().BabaHosei(year)) {
        file_ = *path;
        Read();
    }
}

void TrackCorrections::Read() {
    std::optional<StampedContent> read = ReadStampedFile(file_);
    Lines lines;
    if (read) {
        const std::vector<TextView> views = SplitLines(read->Content);
        lines.assign(views.begin(), views.end());
    }
    if (lines.empty()) lines.emplace_back();
    lines_ = std::move(lines);
    stamp_.reset();
    if (read) stamp_ = read->Stamp;
}

void TrackCorrections::Refresh() {
    if (!file_.empty() && GetFileStamp(file_) != stamp_) Read();
}

Text TrackCorrections::Get(TextView mmdd, TextView jyou_code) const {
    const int jyou = jyou_code.ToInt(-1);
    if (jyou < 1 || jyou > 10) return {};
    const Text cell = DayCell(mmdd, jyou_code);
    const int at = lines_.front().Find(cell);
    return at != 0 ? Text(lines_.front().Field(at + cell.Length(), 2 * kPartLength)) : Text();
}

std::optional<Text> TrackCorrections::MakeEntry(TextView mmdd, TextView jyou_code, TextView turf_edit,
                                                TextView dirt_edit, CorrectionSender sender) const {
    using namespace correction;
    const Text parts[] = {PartOfEdit(turf_edit), PartOfEdit(dirt_edit)};
    const bool in_range[] = {IsInRange(parts[0]), IsInRange(parts[1])};
    const bool stores = sender == CorrectionSender::Turf   ? in_range[0]
                        : sender == CorrectionSender::Dirt ? in_range[1]
                                                           : in_range[0] || in_range[1];
    if (!stores) return std::nullopt;
    const Text stored = PadSpace(Pad::Right, 2 * kPartLength, Get(mmdd, jyou_code));
    Text entry;
    for (int side = 0; side < 2; ++side) {
        const bool keeps_stored = !in_range[side] && parts[side].ToInt() != 0;
        entry += keeps_stored ? Text(stored.Field(side * kPartLength + 1, kPartLength)) : parts[side];
    }
    return entry;
}

void TrackCorrections::Store(TextView mmdd, TextView jyou_code, TextView parts) {
    StoreAll(jyou_code, {{Text(mmdd), Text(parts)}});
}

void TrackCorrections::StoreAll(TextView jyou_code, const std::vector<DayParts>& days) {
    if (days.empty()) return;
    if (file_.empty()) throw FileError(file_, "ユーザーが選択されていません。");
    // The file as it stands: one that the user has put back since it was read keeps what it holds.
    Lines lines = ReadLines(file_);
    if (lines.empty()) lines.emplace_back();
    Text& line = lines.front();
    for (const DayParts& day : days) {
        const Text cell = DayCell(day.MonthDay, jyou_code);
        if (const int at = line.Find(cell); at != 0) {
            // An entry cut short in a damaged file ends where the next one begins, which is kept.
            const int next = line.View().Field(at + 1, kEntryLength - 1).Find("*");
            line.Erase(at, next != 0 ? next : kEntryLength);
        }
        line += cell + day.Parts;
    }
    // The stamp of the file written, not of whatever may bear its name by the time it is looked up again.
    stamp_ = SaveStampedFile(file_, JoinLines(lines), SaveMode::Synced);
    lines_ = std::move(lines);
}

}  // namespace sorvan
