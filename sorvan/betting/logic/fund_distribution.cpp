#include "sorvan/betting/logic/fund_distribution.h"

#include <algorithm>
#include <numeric>

#include "sorvan/betting/logic/bet_expansion.h"
#include "sorvan/betting/logic/book_texts.h"
#include "sorvan/betting/logic/odds_entries.h"
#include "sorvan/betting/logic/reservation_list.h"

namespace sorvan {
namespace {

using namespace haibun_column;

// Money is never cut: a figure wider than its field keeps every digit.
Text RightIn(int width, long long number) {
    return Figure(number, width);
}

// Two characters a number, a blank for a leading zero; frames as " 3- 5".
Text KumiOfEntry(BetType type, TextView entry) {
    const Kumiban numbers = EntryKumiban(type, entry);
    if (type == BetType::Wakuren) return " " + IntToText(numbers[0]) + "- " + IntToText(numbers[1]);
    Text text;
    for (int leg = 0; leg < LegCount(type); ++leg) {
        if (leg > 0) text += '-';
        text += RightIn(2, numbers[static_cast<std::size_t>(leg)]);
    }
    return text;
}

// A payout of nine digits or more is wider than its field, and a longer one is the larger.
std::pair<std::size_t, std::string_view> SortKey(const HaibunRow& row, int column) {
    const std::string_view text = static_cast<std::size_t>(column) < row.size()
                                      ? row[static_cast<std::size_t>(column)].Bytes()
                                      : std::string_view();
    return {column == kPayout ? text.size() : 0, text};
}

std::pair<std::size_t, std::string_view> PayoutKey(const HaibunRow& row) {
    return SortKey(row, kPayout);
}

bool IsFree(const HaibunRow& row) {
    return StakeOf(row) == 0;
}

long long UnitsOf(const HaibunRow& row) {
    return row[kUnits].View().ToInt(0);
}

void SetUnits(HaibunRow& row, long long units) {
    row[kUnits] = IntToText(units);
}

// One more unit for each row that was free, in list order, until none are left.
void SpreadEvenly(std::vector<HaibunRow>& rows, const std::vector<bool>& free, long long& left) {
    if (std::ranges::none_of(free, [](bool f) { return f; })) return;
    while (left > 0) {
        for (std::size_t i = 0; i < rows.size() && left > 0; ++i) {
            if (!free[i]) continue;
            SetUnits(rows[i], UnitsOf(rows[i]) + 1);
            --left;
        }
    }
}

// Levels the payouts: the next unit always goes to the free row that would pay least. A free row shows its payout
// but keeps its stake cell empty, so that it is still known as free after each sort.
void LevelPayouts(std::vector<HaibunRow>& rows, long long& left) {
    const auto give = [&](HaibunRow& row) {
        SetUnits(row, UnitsOf(row) + 1);
        SetHaibunStake(row, UnitsOf(row));
        row[kStake].Clear();
        --left;
    };
    for (HaibunRow& row : rows) {
        if (left == 0) break;
        if (row[kStake].IsEmpty()) give(row);
    }
    if (left <= 0) return;
    // Sorted once; then each unit moves only the row that took it, where a stable sort before the next unit would put
    // it: behind the rows that now pay less, before those that pay as much. A box of 4896 points over the largest fund
    // would otherwise sort the grid some thirty thousand times.
    SortHaibun(rows, kPayout, true);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto pays_less = [&](std::size_t a, std::size_t b) { return PayoutKey(rows[a]) < PayoutKey(rows[b]); };
    while (left > 0) {
        const auto free = std::ranges::find_if(order, [&](std::size_t i) { return rows[i][kStake].IsEmpty(); });
        if (free == order.end()) break;
        give(rows[*free]);
        if (left > 0) std::rotate(free, free + 1, std::lower_bound(free + 1, order.end(), *free, pays_less));
    }
    std::vector<HaibunRow> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// On each free row the least stake whose payout exceeds the whole fund, in list order, until the fund runs short.
void ReturnFund(std::vector<HaibunRow>& rows, long long fund_units, long long& left) {
    const long long fund_yen = fund_units * 100;
    for (HaibunRow& row : rows) {
        if (left <= 0) return;
        if (!row[kStake].IsEmpty()) continue;
        const long long payout_of_unit = static_cast<long long>(HaibunOdds(row)) * 10;
        for (long long n = 1;; ++n) {
            if (left == 0) return;
            --left;
            if (n * payout_of_unit > fund_yen) {
                SetUnits(row, n);
                break;
            }
        }
    }
}

}  // namespace

std::vector<HaibunRow> HaibunRows(const TouhyouRecord& record, int offset, TextView odds_line,
                                  const TouhyouRace& race) {
    const auto type = BetTypeOf(record.BetType);
    if (!type || odds_line.IsEmpty()) return {};
    Lines entries;
    // Only a single combination keeps its numbers in Axis; a box of two is expanded like any other.
    if (record.BetMethod == ToCode(BetMethod::Single)) {
        // A runner scratched since the reservation was made leaves its combination without odds, as in a box.
        const TextView entry = GetEntry(*type, odds_line, record.Jiku());
        if (!HasNoOdds(entry)) entries.emplace_back(entry);
    } else {
        BetSelection bet = BetSelection::Of(record);
        // The panel's bet held the pair of a frame with itself where the race allowed it, and so do the rows.
        if (bet.Type == BetType::Wakuren) bet.Zorome = FrameZorome(race);
        entries = SetSelectOdds(bet, odds_line).Entries;
    }
    std::vector<HaibunRow> rows;
    for (const Text& entry : entries) {
        if (entry.IsEmpty()) continue;
        HaibunRow row = HaibunRowLead(record, offset);
        row.resize(kCount);
        row[kKumi] = KumiOfEntry(*type, entry);
        row[kOdds] = OddsCellText(EntryOdds(*type, entry));
        SetHaibunStake(row, 0);
        rows.push_back(std::move(row));
    }
    return rows;
}

void SetHaibunStake(HaibunRow& row, long long units) {
    row.resize(kCount);
    row[kStake] = RightIn(7, units * 100);
    // Whole, however large: the levelling compares the payouts, and a capped one would stop it at the cap.
    row[kPayout] = RightIn(8, static_cast<long long>(HaibunOdds(row)) * 10 * units);
}

long long StakeOf(const HaibunRow& row) {
    return row.size() > kStake ? row[kStake].View().Trim().ToInt(0) : 0;
}

int HaibunOdds(const HaibunRow& row) {
    return row.size() > kOdds ? OddsOfCell(row[kOdds]) : 0;
}

void ResetHaibun(std::vector<HaibunRow>& rows) {
    for (HaibunRow& row : rows) SetHaibunStake(row, 0);
}

long long Zankin(const std::vector<HaibunRow>& rows, long long fund_units) {
    long long remaining = fund_units * 100;
    for (const HaibunRow& row : rows) remaining -= StakeOf(row);
    return remaining;
}

Text ZankinText(long long remaining_yen) {
    return "残金 "_t + RightIn(8, remaining_yen) + "円"_t;
}

void SortHaibun(std::vector<HaibunRow>& rows, int column, bool ascending) {
    const auto cell = [column](const HaibunRow& row) { return SortKey(row, column); };
    std::ranges::stable_sort(rows, [&](const HaibunRow& a, const HaibunRow& b) {
        return ascending ? cell(a) < cell(b) : cell(b) < cell(a);
    });
}

std::optional<HaibunMethod> HaibunMethodOf(TextView caption) {
    if (caption == "均等"_t) return HaibunMethod::Kintou;
    if (caption == "払戻し"_t) return HaibunMethod::Haraimodosi;
    if (caption == "元返し"_t) return HaibunMethod::Motogaesi;
    if (caption == "＋均等"_t) return HaibunMethod::MotoKintou;
    return std::nullopt;
}

void Distribute(std::vector<HaibunRow>& rows, HaibunMethod method, long long fund_units, bool high_odds_first) {
    if (rows.empty()) return;
    if (std::ranges::none_of(rows, IsFree)) ResetHaibun(rows);
    SortHaibun(rows, kOdds, !high_odds_first);
    long long left = fund_units;
    std::vector<bool> free;
    for (HaibunRow& row : rows) {
        row.resize(kCount);
        const long long stake_units = StakeOf(row) / 100;
        free.push_back(stake_units == 0);
        SetUnits(row, stake_units);
        left -= stake_units;
        // The free rows are known by an empty stake cell while the method runs.
        if (stake_units == 0) row[kStake].Clear();
    }
    if (left > 0) {
        switch (method) {
            case HaibunMethod::Kintou: SpreadEvenly(rows, free, left); break;
            case HaibunMethod::Haraimodosi: LevelPayouts(rows, left); break;
            case HaibunMethod::Motogaesi:
            case HaibunMethod::MotoKintou:
                ReturnFund(rows, fund_units, left);
                if (method == HaibunMethod::MotoKintou) SpreadEvenly(rows, free, left);
                break;
        }
    }
    for (HaibunRow& row : rows) SetHaibunStake(row, UnitsOf(row));
}

TouhyouRecord SingleReservation(const TouhyouRecord& source, const HaibunRow& row, const TouhyouRace& race) {
    TouhyouRecord record = source;
    const int type = record.BetType;
    const TextView kumi = row[kKumi];
    const auto axis = [&](int position) {
        const int number = kumi.Field(position, 2).Trim().ToInt(-1);
        return number < 1 || number > kMaxUmaban ? kNoAxis : static_cast<std::uint8_t>(number);
    };
    record.BetMethod = 0;
    record.Multi = 0;
    record.Units = static_cast<std::int32_t>(std::min<long long>(StakeOf(row) / 100, INT32_MAX));
    record.Axis[0] = axis(1);
    if (type > 1) record.Axis[1] = axis(4);
    if (type > 5) record.Axis[2] = axis(7);
    record.Selection = {};
    record.Points = 1;
    record.Odds = HaibunOdds(row);
    record.Ninki = 0;
    record.Status = static_cast<std::uint8_t>(TouhyouStatus::Yoyaku);
    // A bracket quinella keeps the source's names; SetBakenUma passes it over, and blanks what the race lacks.
    SetBakenUma(race, record);
    return record;
}

}  // namespace sorvan
