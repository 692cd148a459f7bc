// Where each combination's odds stand in the odds records "O1" to "O6", and what an entry holds.
#pragma once

#include "common/records/keys.h"
#include "sorvan/betting/logic/bet_codes.h"

namespace sorvan {

// An entry is one combination's numbers, odds and popularity, as the record has them.
struct OddsEntryLayout {
    int FirstEntry;   // position of the first entry in the record
    int Width;        // of an entry
    FieldSpan Odds;   // in the entry; the lower end where there is a range
    FieldSpan High;   // the upper end of a range; empty without one
    FieldSpan Ninki;  // the popularity rank
    FieldSpan Flag;   // the sale flag, in the record
    FieldSpan Hyosu;  // the pool's total votes, in the record
};
const OddsEntryLayout& EntryLayout(BetType type);

// The index of the type's record among a race's six odds lines, "O1" first.
inline int OddsLineIndex(BetType type) {
    return OddsRecordNumber(type) - 1;
}

// Nonzero while the type is sold; 0 also for a missing or short record.
int GetSaleFlag(BetType type, TextView odds_line);

// The whole entry of a combination of a pair or triple type, as a view into the line, or empty when the record has
// no such entry. The kind is the line's second character. `second` and `third` are 0 where the type has fewer numbers.
TextView GetOdds(TextView odds_line, int first, int second, int third = 0);
// Win and place entries of a horse, empty where the record has a blank one.
TextView GetTanshoEntry(TextView o1_line, int umaban);
TextView GetFukushoEntry(TextView o1_line, int umaban);
// Any type; for bracket quinella the numbers are frames.
TextView GetEntry(BetType type, TextView odds_line, const Kumiban& numbers);

// Dashes or stars stand in the entry of a combination without odds, such as one with a scratched horse.
bool HasNoOdds(TextView entry);
// The odds in tenths (the lower end of a range); 0 without odds.
int EntryOdds(BetType type, TextView entry);
// The rank in popularity; 0 without one.
int EntryNinki(BetType type, TextView entry);
// The combination's numbers as the entry has them, -1 where there are none.
Kumiban EntryKumiban(BetType type, TextView entry);

}  // namespace sorvan
