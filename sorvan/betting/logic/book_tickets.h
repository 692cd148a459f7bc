// The tickets of one row of the betting book's summary, and the deletion of a race's tickets or of one ticket.
#pragma once

#include <vector>

#include "platform/files.h"
#include "sorvan/betting/logic/bet_records.h"
#include "sorvan/betting/logic/book_summary.h"

namespace sorvan {

inline constexpr int kBakenKeyLength = 169;

// Every field of the ticket in a fixed width: two tickets have one key only when they are equal.
Text GetBakenKey(const BakenRecord& ticket);
// The combinations as the list shows them: "ﾎﾞｯｸｽ:1,3,5", "ながし: 軸7 相手2,9".
Text TicketKumiText(const BakenRecord& ticket);

namespace ticket_column {
inline constexpr int kRace = 0;  // a label of 20 bytes, then the race key and the ticket key, which aren't shown
inline constexpr int kType = 1;  // its digit orders the rows
inline constexpr int kKumi = 2;
inline constexpr int kPoints = 3;
inline constexpr int kStake = 4;
inline constexpr int kOdds = 5;
inline constexpr int kPayout = 6;
inline constexpr int kBalance = 7;
inline constexpr int kCount = 8;
}  // namespace ticket_column

// The row of one ticket in the list.
Lines TicketRow(const BakenRecord& ticket);

struct TicketList {
    std::vector<Lines> Rows;  // in file order
    bool Failed = false;      // the month's file is missing
};
// The tickets of a month ("yyyymm"), day ("yyyymmdd") or race (its key) under those groupings.
TicketList ListTickets(const Path& user_folder, BookGrouping grouping, TextView group_key);

enum class Deleted {
    Done,      // the files were rewritten
    Nothing,   // the month has no tickets, so nothing was read
    Missing,   // the month's file or the year's index is missing
    Broken,    // the index isn't of 12 lines: nothing was changed
    NotSaved,  // the new files couldn't be written: the old ones stand
};
struct Deletion {
    Deleted Result = Deleted::Nothing;
    Path TicketFile;
    Path IndexFile;
};
// Drops every ticket of the race, or the one ticket of the key, rewriting its month's file and index line together.
Deletion DeleteRace(const Path& user_folder, TextView race_key);
Deletion DeleteTicket(const Path& user_folder, TextView baken_key);

}  // namespace sorvan
