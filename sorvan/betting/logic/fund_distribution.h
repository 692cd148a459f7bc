// The distribution of a fund over the combinations of chosen reservations: a row per combination, the four ways of
// spreading the fund in units of 100 yen, and the single reservations that the rows become.
#pragma once

#include <vector>

#include "sorvan/betting/logic/bet_records.h"
#include "sorvan/betting/logic/touhyou_panel.h"

namespace sorvan {

namespace haibun_column {
inline constexpr int kDate = 0;  // as the source reservation's list row: it links the two
inline constexpr int kRace = 1;
inline constexpr int kType = 2;
inline constexpr int kKumi = 3;
inline constexpr int kStake = 4;   // yen, right-aligned in 7
inline constexpr int kOdds = 5;    // as the list shows odds
inline constexpr int kPayout = 6;  // yen, right-aligned in 8, or wider
inline constexpr int kUnits = 7;   // never shown: the stake in units while a method runs
inline constexpr int kCount = 8;
}  // namespace haibun_column

using HaibunRow = Lines;

// A row for each combination of the reservation that has odds in `odds_line`, with no stake yet. Win and place take
// the horse's entry; other bets of one combination their entry; the rest are expanded, a bracket quinella pairing a
// frame with itself where `race` has two runners in it that start.
std::vector<HaibunRow> HaibunRows(const TouhyouRecord& record, int offset, TextView odds_line, const TouhyouRace& race);

// The stake and the payout that it would bring, each whole however wide.
void SetHaibunStake(HaibunRow& row, long long units);
long long StakeOf(const HaibunRow& row);
int HaibunOdds(const HaibunRow& row);
void ResetHaibun(std::vector<HaibunRow>& rows);
// The fund less the stakes: "残金      600円".
long long Zankin(const std::vector<HaibunRow>& rows, long long fund_units);
Text ZankinText(long long remaining_yen);

// Stable, in both directions.
void SortHaibun(std::vector<HaibunRow>& rows, int column, bool ascending);

enum class HaibunMethod { Kintou, Haraimodosi, Motogaesi, MotoKintou };
// By the caption of its button: "均等", "払戻し", "元返し", "＋均等".
std::optional<HaibunMethod> HaibunMethodOf(TextView caption);

// Spreads the fund over the rows without a stake, leaving the others as they are, or over all rows when each has
// one. The rows are left in the order of the last sort. `fund_units` must be above 0.
void Distribute(std::vector<HaibunRow>& rows, HaibunMethod method, long long fund_units, bool high_odds_first);

// The single reservation that a row with a stake becomes, from its source. `race` gives the horses' names.
TouhyouRecord SingleReservation(const TouhyouRecord& source, const HaibunRow& row, const TouhyouRace& race);

}  // namespace sorvan
