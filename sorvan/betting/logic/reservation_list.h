// The bet reservations as the reservation window keeps them: the records back to back, the texts of their rows, the
// statuses that its buttons set, its totals and the two files.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "platform/files.h"
#include "sorvan/betting/logic/bet_records.h"
#include "sorvan/betting/logic/touhyou_panel.h"

namespace sorvan {

// "IPAT.dat" in the user's folder.
Path ReservationFile(const Path& user_folder);

// Replaces "IPAT.dat" with `kept`. When `kept` holds the first `merged_inbox` bytes of the inbox, they leave it in
// the same change: after a kill at any moment, the next RecoverReservations leaves either the old list beside the
// inbox or the new list without them, so that a merged reservation is neither lost nor taken in twice. What was
// handed over behind them stays in the inbox. Throws FileError, leaving the old files.
void SaveReservations(const Path& user_folder, std::string_view kept, std::size_t merged_inbox);
// Finishes a change that had been committed, and drops one that had not. Called before the list is read. Throws
// FileError when the inbox that the list holds can't be removed; the next call tries again.
void RecoverReservations(const Path& user_folder);
// The first bytes of the inbox that the list holds while a recovery couldn't drop them; 0 when there are none.
std::size_t InboxBytesInList(const Path& user_folder);
// Before the inbox grows: a merge that has dropped what it took from the inbox, but whose mark a kill left behind,
// is finished, as the inbox's size would no longer tell. Throws FileError when the mark can't be removed.
void SettleMergedInbox(const Path& user_folder);

// Whether bets wait to be placed, as the toolbar's lamp shows it: any in the inbox, or a reserved one in the list.
// Damaged when the list ends in a cut record before any reserved one.
enum class Reservations { None, Pending, Damaged };
Reservations CheckReservations(const Path& user_folder);

namespace touhyou_column {
inline constexpr int kDate = 0;  // 18 bytes of date, weekday and course, then the record's offset
inline constexpr int kRace = 1;
inline constexpr int kPost = 2;  // a sort key of 17 characters, then hh:mm
inline constexpr int kType = 3;
inline constexpr int kKumi = 4;
inline constexpr int kStake = 5;
inline constexpr int kOdds = 6;  // or the number of combinations
inline constexpr int kStatus = 7;
inline constexpr int kCount = 8;
inline constexpr int kShownDate = 18;
inline constexpr int kOffsetDigits = 10;  // the offset after the date, zero-padded: every int fits
inline constexpr int kPostKey = 17;
}  // namespace touhyou_column

// What the only row of an empty list says.
TextView NoReservations();

// The records in the order in which they came in. None is removed or moved, so an offset names a record for good.
class TouhyouStream {
public:
    bool IsEmpty() const { return bytes_.empty(); }
    int Size() const { return static_cast<int>(bytes_.size()); }
    int End() const { return Size(); }
    // Empty for an offset that holds no whole record.
    std::optional<TouhyouRecord> Get(int offset) const;
    void Put(int offset, const TouhyouRecord& record);
    int Append(const TouhyouRecord& record);

    // Those that a save keeps, in stream order: 配分 becomes 予約, and what is done or dropped goes. A vote entered
    // that no total page has booked yet is kept as 失敗: it never went to IPAT, and the end that cuts the run short
    // there, a crash too, leaves it as an abort would.
    std::string Kept() const;
    void MarkUnbooked(int offset) { unbooked_.insert(offset); }
    void MarkBooked() { unbooked_.clear(); }
    // Every record with its offset.
    std::vector<std::pair<int, TouhyouRecord>> All() const;

private:
    std::string bytes_;
    std::set<int> unbooked_;
};

// A race is closed once its post time has passed: the function answers for yyyymmddhhnn.
using FutureTest = std::function<bool(TextView yyyymmddhhnn)>;

struct LoadedRecords {
    std::vector<int> Offsets;  // of the records taken in, in file order
    bool Broken = false;       // the file ended within a record
};
// Appends the whole records of a reservation file, passing over those that are void or replaced; those whose race
// has closed come in as 締切.
LoadedRecords LoadTouhyouBytes(TouhyouStream& stream, std::string_view file, const FutureTest& is_future);

// The eight cells of a list row, or the first three (date, race, type) of a distribution row.
Lines TouhyouRowCells(const TouhyouRecord& record, int offset);
Lines HaibunRowLead(const TouhyouRecord& record, int offset);
// The offset that a row's first cell holds after its shown part; -1 without one.
int RowOffset(TextView date_cell);
// Sunday is 0; empty for a date that the calendar hasn't got.
std::optional<int> RaceWeekday(TextView yyyymmdd);
// "日" for 0 ... "土" for 6.
Text WeekdayName(int weekday);
// "2025/05/26(日)東京", with a full-width blank for the weekday of a date that isn't one.
Text DateCourseText(TextView race_key);

// How a header orders the list by a column: the stakes by their amount, also those wider than the column; the other
// cells by their text, which is the order of their figures where they are right-aligned in one width.
std::strong_ordering CompareListCells(int column, TextView a, TextView b);

// Odds in tenths as an eight-character cell: "    12.3"; and read back from one.
Text OddsCellText(long long tenths);
int OddsOfCell(TextView cell);

enum class StatusAction { Yoyaku, Keep, Delete };
// The status that the button gives, or nullopt when it leaves the record alone.
std::optional<std::uint8_t> StatusAfter(StatusAction action, std::uint8_t status);

struct TouhyouTotals {
    long long Amount = 0;  // yen
    int Count = 0;
    int Points = 0;
    bool Pending = false;  // reserved or held bets wait
    bool CanVote() const { return Amount >= 1 && Points >= 1; }
};
// Counted from the rows' texts. The count and the points are capped as the caption shows them; the amount is whole.
TouhyouTotals CountTotals(const std::vector<Lines>& rows);
Text TotalsCaption(const TouhyouTotals& totals);

// The odds text of a reservation of one combination in the odds record of its type; empty when there is none. A
// bracket quinella pairs a frame with itself where `race` has two runners in it that start.
Text RefreshedOdds(const TouhyouRecord& record, TextView odds_line, const TouhyouRace& race);

// The odds record's kind, "O1" to "O6", for the reservation's bet type.
Text OddsKind(const TouhyouRecord& record);

}  // namespace sorvan
