#include "sorvan/betting/logic/odds_comparison.h"

#include <algorithm>
#include <limits>
#include <set>

#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/book_texts.h"
#include "sorvan/betting/logic/fund_split.h"
#include "sorvan/betting/logic/odds_entries.h"

namespace sorvan {
namespace {

struct Column {
    const char* Title;
    int Kind;
};

struct Layout {
    std::array<Column, 3> Columns;
    std::array<int, 3> Widths;
    int MinRows;
};

Layout LayoutOf(int kind) {
    switch (kind) {
        case 2:
        case 4: return {{{{"馬連", 2}, {"馬単平均", 4}, {"枠連", 1}}}, {88, 56, 88}, 3};
        case 5:
        case 6: return {{{{"３連複", 5}, {"３単平均", 6}, {"", 0}}}, {108, 60, 0}, 7};
        default: return {{{{"", kind}, {"", 0}, {"", 0}}}, {88, 56, 88}, 3};
    }
}

int NumberAt(TextView text, int position) {
    return text.Field(position, 2).Trim().ToInt();
}

Text TwoWide(int number) {
    return PadSpace(Pad::Left, 2, IntToText(number));
}

// The odds of a field of an entry, in tenths; 0 for an entry without them.
int FieldOdds(TextView entry, int position, int length) {
    return entry.IsEmpty() ? 0 : entry.Field(position, length).Trim().ToInt();
}

// The composite odds of betting every order for an even payout: the average payout of a split of 1000 units, per
// 1000 units. Every order must have odds; exacta takes both, trifecta at least two.
int CompositeOdds(const std::vector<int>& odds, bool exacta) {
    if (odds.size() < 2) return 0;
    Lines list;
    for (int value : odds) list.push_back(PadSpace(Pad::Left, 9, IntToText(value)));
    CalcHaibun(list);
    std::int64_t sum = 0;
    int paid = 0;
    for (const Text& line : list) {
        const std::int64_t payout = SplitPayout(line);
        if (payout == 0) {
            if (exacta) return 0;
            continue;
        }
        sum += payout;
        ++paid;
    }
    if (exacta) return static_cast<int>(static_cast<double>(sum) * 0.0005);
    return sum > 0 ? static_cast<int>(static_cast<double>(sum / kHaibunUnits) / paid) : 0;
}

std::vector<int> OrderedOdds(TextView line, const std::vector<std::array<int, 3>>& orders, int position, int length) {
    std::vector<int> odds;
    for (const auto& [a, b, c] : orders) {
        const TextView entry = GetOdds(line, a, b, c);
        if (entry.IsEmpty()) break;
        odds.push_back(FieldOdds(entry, position, length));
    }
    return odds;
}

struct Value {
    Text Label;
    int Odds = 0;
};

Value ValueOf(int kind, TextView line, int u, int v, int w, const std::function<int(int)>& wakuban) {
    switch (kind) {
        case 1: {
            const int a = std::min(wakuban(u), wakuban(v));
            const int b = std::max(wakuban(u), wakuban(v));
            return {" " + IntToText(a) + "- " + IntToText(b), FieldOdds(GetOdds(line, a, b), 3, 5)};
        }
        case 2: {
            const int a = std::min(u, v), b = std::max(u, v);
            return {TwoWide(a) + "-" + TwoWide(b), FieldOdds(GetOdds(line, a, b), 5, 6)};
        }
        case 4: return {{}, CompositeOdds(OrderedOdds(line, {{u, v, 0}, {v, u, 0}}, 5, 6), true)};
        case 5: {
            std::array<int, 3> n{u, v, w};
            std::ranges::sort(n);
            return {TwoWide(n[0]) + "-" + TwoWide(n[1]) + "-" + TwoWide(n[2]),
                    FieldOdds(GetOdds(line, n[0], n[1], n[2]), 7, 6)};
        }
        case 6: {
            const std::vector<std::array<int, 3>> orders{{u, v, w}, {u, w, v}, {v, u, w},
                                                         {v, w, u}, {w, u, v}, {w, v, u}};
            // An order that nobody has bet on yet has no odds to even out: left in, it would take every unit of
            // the split and bring the composite down to nothing.
            std::vector<int> odds = OrderedOdds(line, orders, 7, 7);
            std::erase(odds, 0);
            return {{}, CompositeOdds(odds, false)};
        }
        default: return {};
    }
}

// The rest of a fund, given a unit at a time to the row that would pay least, when each row holds one unit and
// `first` pays least of them, before any that pay as much. Such a unit is given at the payout that the row has then,
// so the units go in the order of those payouts, and the last unit goes at the least payout by which the rows would
// take them all. Rows that come to a payout at the same time take their units there as the one-by-one spending would:
// the one that came there last first, which is the one of the smaller odds, and of equal odds, each time in the order
// opposite to the time before. The payouts are left to the caller.
void Level(std::vector<OrderSplit>& rows, std::size_t first, int left) {
    const auto step = [&](std::size_t row) { return std::int64_t{rows[row].Odds} * 10; };
    const std::int64_t least = step(first);
    if (least <= 0) {
        // It never pays more, and takes all.
        rows[first].Units += left;
        return;
    }
    // The units given at payouts up to `payout`.
    const auto given_up_to = [&](std::int64_t payout) {
        std::int64_t units = 0;
        for (std::size_t row = 0; row < rows.size() && units < left; ++row) units += payout / step(row);
        return units;
    };
    // `first` alone would take them all by `least * left`.
    constexpr std::int64_t kMostPayout = std::numeric_limits<std::int64_t>::max();
    std::int64_t below = 0;
    std::int64_t last = least > kMostPayout / left ? kMostPayout : least * left;
    while (last - below > 1) {
        const std::int64_t middle = below + (last - below) / 2;
        (given_up_to(middle) >= left ? last : below) = middle;
    }
    std::vector<std::size_t> at_last;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::int64_t before_last = (last - 1) / step(row);
        rows[row].Units += static_cast<int>(before_last);
        left -= static_cast<int>(before_last);
        if (last % step(row) == 0) at_last.push_back(row);
    }
    std::ranges::sort(at_last, [&](std::size_t a, std::size_t b) {
        if (step(a) != step(b)) return step(a) < step(b);
        return last / step(a) % 2 == 1 ? a < b : a > b;
    });
    for (auto row = at_last.begin(); left > 0; ++row, --left) ++rows[*row].Units;
}

}  // namespace

HikakuTable MakeHikaku(int kind, TextView race_key, const Lines& picks, const std::function<int(int)>& wakuban,
                       const OddsLineOfKind& odds_line) {
    HikakuTable table;
    const Text requested = odds_line(kind);
    table.HasRecord = !requested.IsEmpty();
    if (!table.HasRecord) return table;
    const Layout layout = LayoutOf(kind);
    table.Widths = layout.Widths;
    table.MinRows = layout.MinRows;
    std::array<Text, 3> lines;
    for (std::size_t col = 0; col < 3; ++col) {
        const Column& column = layout.Columns[col];
        if (column.Kind == 0) continue;
        lines[col] = column.Kind == kind ? requested : odds_line(column.Kind);
        if (!lines[col].IsEmpty()) table.Titles[col] = Text::FromUtf8(column.Title);
    }
    std::set<std::array<int, 3>> taken;
    for (const Text& pick : picks) {
        if (pick.View().Trim().IsEmpty()) continue;
        const int u = NumberAt(pick, 1), v = NumberAt(pick, 3), w = NumberAt(pick, 5);
        std::array<int, 3> numbers{u, v, w};
        std::ranges::sort(numbers);
        if (taken.contains(numbers)) continue;
        std::array<Text, 3> row;
        bool takes_row = false;
        for (std::size_t col = 0; col < 3; ++col) {
            const TextView line = lines[col];
            if (line.IsEmpty()) continue;
            const int line_kind = line.Field(2, 1).ToInt();
            const Value value = ValueOf(line_kind, line, u, v, w, wakuban);
            if (value.Odds <= 0) continue;
            if (line_kind != 1) takes_row = true;
            const Text odds = TenthsText(value.Odds);
            row[col] = col == 0 ? odds + race_key + PadSpace(Pad::Left, 6, pick) + value.Label + odds
                                : odds + value.Label + odds;
        }
        if (!takes_row) continue;
        taken.insert(numbers);
        table.Rows.push_back(std::move(row));
    }
    return table;
}

int HikakuValue(TextView cell) {
    return cell.IsEmpty() ? 0 : TenthsOf(cell.Left(8));
}

OrderSplits MakeOrderSplits(TextView hikaku_cell, bool trio, TextView ordered_line) {
    OrderSplits table{.Type = trio ? BetType::Sanrentan : BetType::Umatan};
    const Text race_key = hikaku_cell.Field(9, 16);
    std::vector<std::array<int, 3>> orders;
    if (trio) {
        const int u = NumberAt(hikaku_cell, 25), v = NumberAt(hikaku_cell, 27), w = NumberAt(hikaku_cell, 29);
        orders = {{u, v, w}, {u, w, v}, {v, u, w}, {v, w, u}, {w, u, v}, {w, v, u}};
    } else {
        const int u = NumberAt(hikaku_cell, 27), v = NumberAt(hikaku_cell, 29);
        orders = {{u, v, 0}, {v, u, 0}};
    }
    const int numbers = trio ? 3 : 2;
    for (const auto& [a, b, c] : orders) {
        const TextView entry = GetOdds(ordered_line, a, b, c);
        const int odds = trio ? FieldOdds(entry, 7, 7) : FieldOdds(entry, 5, 6);
        if (odds <= 0) continue;
        Text label;
        for (int k = 0; k < numbers; ++k) {
            if (k > 0) label += "-";
            label += ReplaceSpaceZero(Leading::ZerosToSpaces, entry.Field(2 * k + 1, 2));
        }
        if (!trio) label += "   ";
        table.Rows.push_back(
            {.Label = label, .RaceKey = race_key, .Entry = Text(entry.Left(trio ? 17 : 13)), .Odds = odds});
    }
    return table;
}

void SplitFund(std::vector<OrderSplit>& rows, int fund, bool high_first) {
    // Whole, however large: a payout capped at some figure would tie with every other there and take all the rest.
    const auto pay = [](OrderSplit& row) { row.Payout = std::int64_t{row.Odds} * row.Units * 10; };
    for (OrderSplit& row : rows) {
        row.Units = 0;
        row.Payout = 0;
    }
    // The rows are put in order through their indices, which keeps a large fund quick.
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return high_first ? rows[a].Odds > rows[b].Odds : rows[a].Odds < rows[b].Odds;
    });
    int left = fund;
    for (std::size_t i : order) {
        if (left <= 0) break;
        ++rows[i].Units;
        pay(rows[i]);
        --left;
    }
    if (left > 0 && !order.empty()) {
        std::ranges::stable_sort(order, {}, [&](std::size_t i) { return rows[i].Payout; });
        Level(rows, order.front(), left);
        for (OrderSplit& row : rows) pay(row);
    }
    // The rows of an earlier split are in order already.
    const auto by_label = [](const OrderSplit& a, const OrderSplit& b) { return a.Label < b.Label; };
    if (!std::ranges::is_sorted(rows, by_label)) std::ranges::stable_sort(rows, by_label);
}

std::vector<TouhyouRecord> ReserveOrderSplits(const OrderSplits& table) {
    std::vector<TouhyouRecord> records;
    const bool trio = table.Type == BetType::Sanrentan;
    for (const OrderSplit& row : table.Rows) {
        if (!row.Selected) continue;
        TouhyouRecord record{.RaceKey = row.RaceKey,
                             .BetType = static_cast<std::uint8_t>(ToCode(table.Type)),
                             .Points = 1,
                             .Units = row.Units,
                             .Odds = row.Odds,
                             .Status = static_cast<std::uint8_t>(TouhyouStatus::Yoyaku)};
        record.SetJiku({NumberAt(row.Entry, 1), NumberAt(row.Entry, 3), trio ? NumberAt(row.Entry, 5) : -1});
        records.push_back(record);
    }
    return records;
}

}  // namespace sorvan
