#include "sorvan/betting/logic/reservation_list.h"

#include <algorithm>
#include <charconv>

#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "platform/bytes.h"
#include "sorvan/betting/logic/bet_expansion.h"
#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/logic/odds_entries.h"

namespace sorvan {
namespace {

using namespace touhyou_column;

constexpr std::size_t kRecord = TouhyouRecord::kSize;
constexpr int kNameWidth = TouhyouRecord::kNameWidth;

std::uint8_t Code(TouhyouStatus status) {
    return static_cast<std::uint8_t>(status);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

std::optional<int> RaceWeekday(TextView yyyymmdd) {
    const int year = yyyymmdd.NumberOr(1, 4, -1), month = yyyymmdd.NumberOr(5, 2, -1),
              day = yyyymmdd.NumberOr(7, 2, -1);
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const int last = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day > last) return std::nullopt;
    // Sakamoto's rule.
    constexpr int kShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = month < 3 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + kShift[month - 1] + day) % 7;
}

Text WeekdayName(int weekday) {
    constexpr std::array<const char*, 7> kWeekdays = {"日", "月", "火", "水", "木", "金", "土"};
    return Text::FromUtf8(kWeekdays.at(static_cast<std::size_t>(weekday)));
}

namespace {

Text RightIn(int width, long long number) {
    return PadSpace(Pad::Left, width, IntToText(number));
}

// Like RightIn, but a longer number is kept whole.
Text AtLeast(int width, long long number) {
    const Text digits = IntToText(number);
    return digits.Length() >= width ? digits : RightIn(width, number);
}

// The Axis bytes as signed numbers: 255 reads as -1.
int Signed(const TouhyouRecord& record, int leg) {
    return static_cast<std::int8_t>(record.Axis[static_cast<std::size_t>(leg)]);
}

Text KumiCell(const TouhyouRecord& record) {
    const TextView block = record.HorseName;
    const auto name = [&](int k) { return Text(block.Field(1 + k * kNameWidth, 16)); };
    const Text multi = record.Multi ? Text("(ﾏﾙﾁ)"_t) : Text();
    const int a0 = Signed(record, 0), a1 = Signed(record, 1), a2 = Signed(record, 2);
    const int type = record.BetType;
    const auto n = [](int number) { return IntToText(number); };
    // The codes are compared as numbers, as a record from another program may hold any byte.
    const auto is = [&](BetType kind) { return type == ToCode(kind); };
    const bool ordered = is(BetType::Umatan) || is(BetType::Sanrentan);
    switch (record.BetMethod) {
        case ToCode(BetMethod::Single):
            if (type <= ToCode(BetType::Fukusho)) return RightIn(2, a0) + block.Left(kNameWidth);
            if (is(BetType::Wakuren)) return multi + RightIn(2, a0) + "-" + RightIn(2, a1);
            if (type <= ToCode(BetType::Umatan))
                return multi + RightIn(2, a0) + name(0) + "-" + RightIn(2, a1) + name(1);
            return multi + RightIn(2, a0) + name(0) + "-" + RightIn(2, a1) + name(1) + "-" + RightIn(2, a2) + name(2);
        case ToCode(BetMethod::Box): return "ﾎﾞｯｸｽ:"_t + LegList(record.Selection, 0);
        case ToCode(BetMethod::Formation): {
            Text text = "ﾌｫｰﾒｰｼｮﾝ:"_t;
            const int legs = type >= ToCode(BetType::Sanrenpuku) ? 3 : 2;
            for (int leg = 0; leg < legs; ++leg) {
                text += n(leg + 1) + (ordered ? "着 "_t : "頭目 "_t) + LegList(record.Selection, leg) + " ";
            }
            return text;
        }
        case ToCode(BetMethod::OneAxis): {
            Text axis;
            if (ordered) {
                for (int place = 0; place < kMaxLegs; ++place) {
                    const int number = Signed(record, place);
                    if (number < 1) continue;
                    if (!record.Multi) axis = n(place + 1) + "着"_t;
                    axis += n(number);
                    break;
                }
            } else {
                axis = n(a0);
            }
            return "ながし"_t + multi + ": 軸"_t + axis + " 相手"_t + LegList(record.Selection, 0);
        }
        case ToCode(BetMethod::TwoAxis): {
            Text pair;
            int partners = 0;
            const bool plain = record.Multi != 0;
            if (is(BetType::Sanrenpuku)) {
                pair = n(a0) + "," + n(a1);
            } else if (a0 < 1) {
                pair = plain ? n(a1) + "," + n(a2) : "2着"_t + n(a1) + ",3着"_t + n(a2);
            } else if (a1 < 1) {
                pair = plain ? n(a0) + "," + n(a2) : "1着"_t + n(a0) + ",3着"_t + n(a2);
                partners = 1;
            } else {
                pair = plain ? n(a0) + "," + n(a1) : "1着"_t + n(a0) + ",2着"_t + n(a1);
                partners = 2;
            }
            return "ながし"_t + multi + ": 軸"_t + pair + " 相手"_t + LegList(record.Selection, partners);
        }
        default: return "ながし"_t + multi + ": 軸"_t;
    }
}

Text StakeCell(const TouhyouRecord& record) {
    if (record.Units < 1) return "      0";
    // Whole: a cut product would let a stake of ten million yen pass the limit.
    return AtLeast(5, std::int64_t{record.Units} * record.Points) + "00";
}

long long ParseLong(TextView text) {
    const TextView digits = text.Trim();
    if (digits.IsEmpty()) return 0;
    long long value = 0;
    for (const char c : digits.Bytes()) {
        if (c < '0' || c > '9') return 0;
        value = std::min(value * 10 + (c - '0'), 999'999'999'999LL);
    }
    return value;
}

}  // namespace

TextView NoReservations() {
    return "投票予約はありません"_t;
}

Path ReservationFile(const Path& user_folder) {
    return user_folder / "IPAT.dat";
}

namespace {

Path PendingList(const Path& user_folder) {
    return user_folder / "IPAT.dat.new";
}

// Its presence says that the pending list is the list, and that the inbox is in it.
Path MergeMark(const Path& user_folder) {
    return user_folder / "IPATmerge.lst";
}

// What the mark holds: the bytes of the inbox that were merged, and the size that the inbox had when the list was
// written. The inbox only grows until it loses the merged bytes, so an inbox smaller than that has lost them.
struct Merge {
    std::size_t Merged = 0;
    std::optional<std::size_t> InboxSize;  // missing in a mark written by an earlier version

    bool IsDone(std::size_t inbox_size) const { return InboxSize && inbox_size < *InboxSize; }
};

std::optional<Merge> ReadMerge(const Path& user_folder) {
    const std::optional<std::string> mark = ReadFile(MergeMark(user_folder));
    if (!mark) return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<std::size_t> {
        std::size_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() ? std::optional(value) : std::nullopt;
    };
    const std::string_view text = *mark;
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return Merge{number(text).value_or(0)};
    return Merge{number(text.substr(0, space)).value_or(0), number(text.substr(space + 1))};
}

std::size_t InboxSize(const Path& user_folder) {
    const std::optional<FileStamp> stamp = GetFileStamp(InboxFile(user_folder));
    return stamp ? static_cast<std::size_t>(stamp->Size) : 0;
}

}  // namespace

void SaveReservations(const Path& user_folder, std::string_view kept, std::size_t merged_inbox) {
    if (merged_inbox == 0) return SaveFile(ReservationFile(user_folder), kept);
    SaveFile(PendingList(user_folder), kept);
    // The size of the inbox that was merged: bets handed over since, or after a kill, come behind it, and stay.
    SaveFile(MergeMark(user_folder), std::to_string(merged_inbox) + " " + std::to_string(InboxSize(user_folder)));
    RecoverReservations(user_folder);
}

void RecoverReservations(const Path& user_folder) {
    const Path pending = PendingList(user_folder);
    const Path mark = MergeMark(user_folder);
    if (!FileExists(mark)) {
        if (FileExists(pending)) RemoveFile(pending);
        return;
    }
    if (FileExists(pending)) RenameFile(pending, ReservationFile(user_folder));
    const Merge merge = ReadMerge(user_folder).value_or(Merge{});
    const Path inbox = InboxFile(user_folder);
    if (const std::optional<std::string> bytes = ReadFile(inbox); bytes && !merge.IsDone(bytes->size())) {
        if (bytes->size() > merge.Merged) {
            SaveFile(inbox, std::string_view(*bytes).substr(merge.Merged));
        } else if (!RemoveFile(inbox)) {
            // The mark stays, so that the inbox's bets are dropped next time rather than taken in a second time.
            throw FileError(inbox, "削除できません。");
        }
    }
    RemoveFile(mark);
}

void SettleMergedInbox(const Path& user_folder) {
    const std::optional<Merge> merge = ReadMerge(user_folder);
    if (!merge || !merge->IsDone(InboxSize(user_folder))) return;
    if (!RemoveFile(MergeMark(user_folder))) throw FileError(MergeMark(user_folder), "削除できません。");
}

std::size_t InboxBytesInList(const Path& user_folder) {
    const std::optional<Merge> merge = ReadMerge(user_folder);
    return merge && !merge->IsDone(InboxSize(user_folder)) ? merge->Merged : 0;
}

Reservations CheckReservations(const Path& user_folder) {
    if (FileExists(InboxFile(user_folder))) return Reservations::Pending;
    const std::string bytes = ReadFile(ReservationFile(user_folder)).value_or("");
    for (ByteReader in(bytes); !in.AtEnd();) {
        const std::optional<TouhyouRecord> record = DecodeTouhyou(in.ReadBytes(kRecord));
        if (!record) return Reservations::Damaged;
        if (record->Status == Code(TouhyouStatus::Yoyaku)) return Reservations::Pending;
    }
    return Reservations::None;
}

std::optional<TouhyouRecord> TouhyouStream::Get(int offset) const {
    if (offset < 0 || static_cast<std::size_t>(offset) + kRecord > bytes_.size()) return std::nullopt;
    return DecodeTouhyou(std::string_view(bytes_).substr(static_cast<std::size_t>(offset), kRecord));
}

void TouhyouStream::Put(int offset, const TouhyouRecord& record) {
    if (offset < 0 || static_cast<std::size_t>(offset) + kRecord > bytes_.size()) return;
    bytes_.replace(static_cast<std::size_t>(offset), kRecord, EncodeTouhyou(record));
}

int TouhyouStream::Append(const TouhyouRecord& record) {
    const int offset = End();
    bytes_ += EncodeTouhyou(record);
    return offset;
}

std::string TouhyouStream::Kept() const {
    std::string kept;
    for (auto [offset, record] : All()) {
        if (record.Status == Code(TouhyouStatus::Haibun)) record.Status = Code(TouhyouStatus::Yoyaku);
        if (record.Status == Code(TouhyouStatus::Touhyou) && unbooked_.contains(offset))
            record.Status = Code(TouhyouStatus::Shippai);
        switch (static_cast<TouhyouStatus>(record.Status)) {
            case TouhyouStatus::Sakujo:
            case TouhyouStatus::Touhyou:
            case TouhyouStatus::Torikeshi:
            case TouhyouStatus::Shimekiri:
            case TouhyouStatus::Replaced:
            case TouhyouStatus::Void: continue;
            default: kept += EncodeTouhyou(record);
        }
    }
    return kept;
}

std::vector<std::pair<int, TouhyouRecord>> TouhyouStream::All() const {
    std::vector<std::pair<int, TouhyouRecord>> all;
    for (int offset = 0; static_cast<std::size_t>(offset) + kRecord <= bytes_.size(); offset += kRecord) {
        all.emplace_back(offset, *Get(offset));
    }
    return all;
}

LoadedRecords LoadTouhyouBytes(TouhyouStream& stream, std::string_view file, const FutureTest& is_future) {
    LoadedRecords loaded;
    for (std::size_t at = 0; at < file.size(); at += kRecord) {
        if (file.size() - at < kRecord) {
            loaded.Broken = true;
            break;
        }
        std::optional<TouhyouRecord> record = DecodeTouhyou(file.substr(at, kRecord));
        if (record->Status == Code(TouhyouStatus::Void) || record->Status == Code(TouhyouStatus::Replaced)) continue;
        if (!is_future(record->RaceKey.View().Left(8) + record->PostTime)) {
            record->Status = Code(TouhyouStatus::Shimekiri);
        }
        loaded.Offsets.push_back(stream.Append(*record));
    }
    return loaded;
}

Text DateCourseText(TextView race_key) {
    const std::optional<int> weekday = RaceWeekday(race_key.Left(8));
    const Text day = weekday ? WeekdayName(*weekday) : Text("　"_t);
    return Text(race_key.Field(1, 4)) + "/" + ReplaceSpaceZero(Leading::SpacesToZeros, race_key.Field(5, 2)) + "/" +
           ReplaceSpaceZero(Leading::SpacesToZeros, race_key.Field(7, 2)) + "(" + day + ")" +
           GetJyouName(race_key.Field(9, 2));
}

Lines HaibunRowLead(const TouhyouRecord& record, int offset) {
    const TextView key = record.RaceKey;
    Lines cells(3);
    // Of one width, so that rows of one day and course sort by it in the order of the stream, as they were entered.
    // A race key cut short in a damaged record gives a shorter date: filled out, so that the offset is read whole and
    // the row never stands for the record at another offset.
    cells[kDate] = PadSpace(Pad::Right, kShownDate, DateCourseText(key)) + PadZero(Pad::Left, kOffsetDigits, offset);
    cells[kRace] = ZenkakuNumber(key.Number(15, 2)) + "R " + record.RaceName;
    if (const auto type = BetTypeOf(record.BetType)) cells[2] = ShortLabel(*type);
    return cells;
}

Lines TouhyouRowCells(const TouhyouRecord& record, int offset) {
    const TextView key = record.RaceKey;
    const TextView post = record.PostTime;
    Lines lead = HaibunRowLead(record, offset);
    Lines cells(kCount);
    cells[kDate] = std::move(lead[0]);
    cells[kRace] = std::move(lead[1]);
    cells[kType] = std::move(lead[2]);
    cells[kPost] = Text(key.Left(8)) + post + key.Field(15, 2) + key.Field(9, 2) + IntToText(record.BetType % 10) +
                   post.Left(2) + ":" + post.Field(3, 2);
    cells[kKumi] = KumiCell(record);
    cells[kStake] = StakeCell(record);
    cells[kOdds] = record.Points == 1 ? OddsCellText(record.Odds) : "(" + RightIn(4, record.Points) + "点)"_t;
    const Text status = StatusText(record.Status);
    cells[kStatus] = status.IsEmpty() ? Text(" 不明 "_t) : status;
    return cells;
}

int RowOffset(TextView date_cell) {
    const TextView offset = date_cell.From(kShownDate + 1);
    if (offset.IsEmpty()) return -1;
    return std::max(offset.ToInt(-1), -1);
}

std::strong_ordering CompareListCells(int column, TextView a, TextView b) {
    if (column != kStake) return CompareIgnoringCase(a, b);
    const TextView x = a.Trim(), y = b.Trim();
    if (const auto by_width = x.Length() <=> y.Length(); by_width != 0) return by_width;
    return CompareIgnoringCase(x, y);
}

Text OddsCellText(long long tenths) {
    Text text = RightIn(7, tenths);
    text.Insert(7, ".");
    return text;
}

int OddsOfCell(TextView cell) {
    return (Text(cell.Left(6)) + cell.Field(8, 1)).View().Trim().ToInt(0);
}

std::optional<std::uint8_t> StatusAfter(StatusAction action, std::uint8_t status) {
    using enum TouhyouStatus;
    const auto is = [status](std::initializer_list<TouhyouStatus> statuses) {
        return std::ranges::any_of(statuses, [status](TouhyouStatus s) { return Code(s) == status; });
    };
    if (status == Code(Haibun)) return std::nullopt;
    switch (action) {
        case StatusAction::Delete:
            if (is({Torikeshi, Shimekiri})) return std::nullopt;
            return Code(Sakujo);
        case StatusAction::Yoyaku:
            if (is({Horyu, Sakujo, Touhyou, Shippai})) return Code(Yoyaku);
            return std::nullopt;
        case StatusAction::Keep:
            if (status <= Code(Sakujo) || status == Code(Shippai)) return Code(Horyu);
            return std::nullopt;
    }
    return std::nullopt;
}

TouhyouTotals CountTotals(const std::vector<Lines>& rows) {
    TouhyouTotals totals;
    long long amount = 0, points = 0, count = 0;
    for (const Lines& row : rows) {
        if (row.size() < kCount) continue;
        if (row[kStatus].Contains("予約"_t)) {
            amount += ParseLong(row[kStake]);
            points += row[kOdds].Contains("点"_t) ? row[kOdds].View().Field(2, 4).Trim().ToInt(0) : 1;
            ++count;
            totals.Pending = true;
        } else if (row[kStatus].Contains("保留"_t)) {
            totals.Pending = true;
        }
    }
    totals.Amount = amount;
    totals.Count = static_cast<int>(std::min(count, 99LL));
    totals.Points = static_cast<int>(std::min(points, 9999LL));
    return totals;
}

Text TotalsCaption(const TouhyouTotals& totals) {
    return " 合計投票予約件数 "_t + RightIn(2, totals.Count) + "件("_t + RightIn(4, totals.Points) +
           "ベット)　合計金額"_t + AtLeast(8, totals.Amount) + "円"_t;
}

Text OddsKind(const TouhyouRecord& record) {
    const BetType type = BetTypeOf(record.BetType).value_or(BetType::Tansho);
    return "O" + IntToText(OddsRecordNumber(type));
}

Text RefreshedOdds(const TouhyouRecord& record, TextView odds_line, const TouhyouRace& race) {
    const auto type = BetTypeOf(record.BetType);
    if (!type || odds_line.IsEmpty()) return {};
    TextView entry;
    Lines expanded;
    if (record.BetMethod == 0) {
        entry = GetEntry(*type, odds_line, record.Jiku());
    } else {
        // A box of two horses or an axis with one partner is one combination too, but its numbers aren't in Axis.
        BetSelection bet = BetSelection::Of(record);
        if (bet.Type == BetType::Wakuren) bet.Zorome = FrameZorome(race);
        expanded = SetSelectOdds(bet, odds_line).Entries;
        const auto found = std::ranges::find_if(expanded, [](const Text& e) { return !e.IsEmpty(); });
        if (found != expanded.end()) entry = *found;
    }
    if (entry.IsEmpty()) return {};
    return entry.Field(EntryLayout(*type).Odds);
}

}  // namespace sorvan
