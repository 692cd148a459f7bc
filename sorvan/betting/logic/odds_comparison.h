// The odds comparison: picked combinations beside the related odds of other bet types, and the split of a fund over
// the ordered combinations behind one of them so that their payouts come out even.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

// The race's odds line of a kind "O1" to "O6"; empty without one.
using OddsLineOfKind = std::function<Text(int kind)>;

struct HikakuTable {
    bool HasRecord = false;       // the record of the requested kind exists
    std::array<Text, 3> Titles;   // empty for a column without a record
    std::array<int, 3> Widths{};  // base pixels
    int MinRows = 3;
    std::vector<std::array<Text, 3>> Rows;  // the cells, each with its hidden head
};

// Column 0 hides the odds, race key and combination in its first 30 characters, the others the odds in their first 8.
inline constexpr int kHikakuHead = 30;
inline constexpr int kHikakuOtherHead = 8;

// `kind` is the digit of the requested record, `picks` a line of two-digit numbers for each combination; `wakuban`
// gives a horse's frame. Each combination gets one row, however often and in whichever order its numbers come.
HikakuTable MakeHikaku(int kind, TextView race_key, const Lines& picks, const std::function<int(int)>& wakuban,
                       const OddsLineOfKind& odds_line);

// The value of a comparison cell in tenths: 0 for an empty one.
int HikakuValue(TextView cell);

// One ordered combination of the split.
struct OrderSplit {
    bool Selected = true;
    Text Label;  // " 1- 5   ", " 1- 5-12"
    Text RaceKey;
    Text Entry;    // as the record holds it
    int Odds = 0;  // in tenths
    int Units = 0;
    std::int64_t Payout = 0;  // yen
};

struct OrderSplits {
    BetType Type = BetType::Umatan;  // or trifecta, behind a trio row
    std::vector<OrderSplit> Rows;
};

// The orders of the quinella or trio whose comparison cell (column 0) is given, from the exacta or trifecta line.
OrderSplits MakeOrderSplits(TextView hikaku_cell, bool trio, TextView ordered_line);

// Spends `fund` units: one to each row in the order of their odds (the highest first with `high_first`), then one at
// a time to the row that would pay least, the one that stood higher on a tie. The rows come back by their labels.
// The flags are left as they are.
void SplitFund(std::vector<OrderSplit>& rows, int fund, bool high_first);

// The reservations of the selected rows, without the race and the names.
std::vector<TouhyouRecord> ReserveOrderSplits(const OrderSplits& table);

}  // namespace sorvan
