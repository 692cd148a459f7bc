#include "sorvan/betting/logic/odds_tables.h"

#include <algorithm>
#include <cmath>

#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/fund_split.h"
#include "sorvan/betting/logic/odds_entries.h"

namespace sorvan {
namespace {

struct Widths {
    std::vector<int> Odds;
    std::array<int, 3> Ninki;
};

const Widths& WidthsOf(BetType type) {
    static const Widths kWidths[kBetTypeCount] = {
        {{40, 82}, {20, 20, 38}}, {{40, 82}, {20, 20, 80}}, {{44}, {20, 26, 46}}, {{50}, {26, 40, 52}},
        {{92}, {26, 40, 92}},     {{50}, {26, 40, 52}},     {{50}, {26, 62, 52}}, {{56}, {34, 62, 58}},
    };
    return kWidths[ToCode(type)];
}

TextView LineOf(const RaceOdds& race, BetType type) {
    return race.Lines[static_cast<std::size_t>(OddsLineIndex(type))];
}

// Writes the cells, and gathers the entries of the popularity list as views of the record.
class Filler {
public:
    // The column of an entry that the list takes but the matrix doesn't show.
    static constexpr int kListOnly = -1;

    Filler(BetType type, OddsTables& tables, std::vector<std::pair<BetType, TextView>>& listed, bool listing)
        : type_(type), listing_(listing), tables_(tables), listed_(listed) {}

    // The entry's text into the cell unless col is kListOnly, and its row into the list when asked.
    void Cell(int col, int row, TextView entry, bool listed) {
        if (col != kListOnly) tables_.Odds.Put(col, row, OddsText(type_, entry));
        if (listed && listing_ && MakesNinkiRow(entry)) listed_.emplace_back(type_, entry);
    }
    // An unordered pair shows in both of its cells and is listed once.
    void Pair(int a, int b, TextView entry) {
        Cell(a, b, entry, true);
        Cell(b, a, entry, false);
    }
    void ListOnly(TextView entry) { Cell(kListOnly, 0, entry, true); }

private:
    BetType type_;
    bool listing_;
    OddsTables& tables_;
    std::vector<std::pair<BetType, TextView>>& listed_;
};

using Listed = std::vector<std::pair<BetType, TextView>>;

void FillTanFuku(const RaceOdds& race, BetType type, bool listing, OddsTables& tables, Listed& listed) {
    const int n = race.Tousu;
    tables.Odds = TableText(3, n + 1, 1);
    tables.Odds.Put(1, 0, "単勝"_t);
    tables.Odds.Put(2, 0, "複勝"_t);
    const TextView o1 = LineOf(race, BetType::Tansho);
    Filler win(BetType::Tansho, tables, listed, listing);
    Filler place(BetType::Fukusho, tables, listed, listing);
    for (int horse = 1; horse <= n; ++horse) {
        tables.Odds.Put(0, horse, ZenkakuNumber(horse));
        win.Cell(1, horse, GetTanshoEntry(o1, horse), type == BetType::Tansho);
        const TextView entry = GetFukushoEntry(o1, horse);
        if (!HasNoOdds(entry)) place.Cell(2, horse, entry, type == BetType::Fukusho);
    }
}

// The matrix cell of the trifecta with `jiku` in `place`: the other two in their order.
std::optional<std::pair<int, int>> TrifectaCell(const Kumiban& triple, int jiku, int place) {
    if (triple[static_cast<std::size_t>(place)] != jiku) return std::nullopt;
    std::array<int, 2> others{};
    for (int at = 0, k = 0; at < 3; ++at) {
        if (at != place) others[static_cast<std::size_t>(k++)] = triple[static_cast<std::size_t>(at)];
    }
    return std::pair{others[0], others[1]};
}

// The trifecta with `jiku` in `place` and the other two, x before y, around it.
Kumiban TrifectaAround(int jiku, int place, int x, int y) {
    const int others[] = {x, y};
    Kumiban triple{};
    for (int at = 0, k = 0; at < 3; ++at) triple[static_cast<std::size_t>(at)] = at == place ? jiku : others[k++];
    return triple;
}

// Frames may pair with themselves; a frame past the runners has no row of its own.
void FillBrackets(TextView line, int n, Filler& fill) {
    for (int a = 1; a <= n && a <= kMaxWakuban; ++a) {
        for (int b = a; b <= kMaxWakuban; ++b) {
            const TextView entry = GetOdds(line, a, b);
            if (!entry.IsEmpty()) fill.Pair(a, b, entry);
        }
    }
}

void FillPairs(TextView line, int n, Filler& fill) {
    for (int a = 1; a < n; ++a) {
        for (int b = a + 1; b <= n; ++b) fill.Pair(a, b, GetOdds(line, a, b));
    }
}

// The first horse's column, the second's row.
void FillExactas(TextView line, int n, Filler& fill) {
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            if (b != a) fill.Cell(a, b, GetOdds(line, a, b), true);
        }
    }
}

// The trios with the axis, each in the cells of its other two horses.
void FillTriosOfAxis(TextView line, int n, int jiku, Filler& fill) {
    for (int a = 1; a < n; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            if (a == jiku || b == jiku) continue;
            Kumiban triple{jiku, a, b};
            std::ranges::sort(triple);
            fill.Pair(a, b, GetOdds(line, triple[0], triple[1], triple[2]));
        }
    }
}

// Every trio into the list, and the axis's own into the cells of their other two horses.
void FillEveryTrio(TextView line, int n, int jiku, bool listing, Filler& fill) {
    for (int a = 1; a <= n; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            for (int c = b + 1; c <= n; ++c) {
                // Without the list only the axis's own triples are read.
                if (!listing && a != jiku && b != jiku && c != jiku) continue;
                const TextView entry = GetOdds(line, a, b, c);
                fill.ListOnly(entry);
                const auto cells = [&](int x, int y) {
                    fill.Cell(x, y, entry, false);
                    fill.Cell(y, x, entry, false);
                };
                if (a == jiku) cells(b, c);
                if (b == jiku) cells(a, c);
                if (c == jiku) cells(a, b);
            }
        }
    }
}

// The trifectas with the axis in any place, or in its own place alone; the matrix shows those of its own place.
void FillTrifectasOfAxis(TextView line, int n, int jiku, int place, bool own_place_only, Filler& fill) {
    for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
            if (x == y || x == jiku || y == jiku) continue;
            for (int q = 0; q < 3; ++q) {
                if (own_place_only && q != place) continue;
                const Kumiban triple = TrifectaAround(jiku, q, x, y);
                const TextView entry = GetOdds(line, triple[0], triple[1], triple[2]);
                fill.Cell(q == place ? x : Filler::kListOnly, y, entry, true);
            }
        }
    }
}

// Every trifecta into the list, and those with the axis in its place into the matrix.
void FillEveryTrifecta(TextView line, int n, int jiku, int place, bool listing, Filler& fill) {
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            for (int c = 1; c <= n; ++c) {
                if (a == b || a == c || b == c) continue;
                const auto cell = TrifectaCell({a, b, c}, jiku, place);
                // Without the list only the triples of the axis's matrix are read.
                if (!cell && !listing) continue;
                const TextView entry = GetOdds(line, a, b, c);
                fill.ListOnly(entry);
                if (cell) fill.Cell(cell->first, cell->second, entry, false);
            }
        }
    }
}

void FillMatrix(const RaceOdds& race, const OddsChoice& choice, OddsTables& tables, Listed& listed) {
    const BetType type = choice.Type;
    const int n = race.Tousu;
    const int size = type == BetType::Wakuren ? std::min(kMaxWakuban + 1, n + 1) : n + 1;
    tables.Odds = TableText(size, size, 1);
    for (int k = 1; k < size; ++k) {
        tables.Odds.Put(k, 0, ZenkakuNumber(k));
        tables.Odds.Put(0, k, ZenkakuNumber(k));
    }
    const TextView line = LineOf(race, type);
    const int jiku = choice.Jiku;
    const bool whole_list = choice.Scope == NinkiScope::All;
    Filler fill(type, tables, listed, choice.WithNinki);
    switch (type) {
        case BetType::Wakuren: FillBrackets(line, n, fill); break;
        case BetType::Umaren:
        case BetType::Wide: FillPairs(line, n, fill); break;
        case BetType::Umatan: FillExactas(line, n, fill); break;
        case BetType::Sanrenpuku:
            if (whole_list) {
                FillEveryTrio(line, n, jiku, choice.WithNinki, fill);
            } else {
                FillTriosOfAxis(line, n, jiku, fill);
            }
            break;
        case BetType::Sanrentan: {
            const int place = std::clamp(choice.JikuType, 0, 2);
            if (whole_list) {
                FillEveryTrifecta(line, n, jiku, place, choice.WithNinki, fill);
            } else {
                FillTrifectasOfAxis(line, n, jiku, place, choice.Scope == NinkiScope::JikuChaku, fill);
            }
            break;
        }
        default: break;
    }
}

// The odds line of a kind of bet, and whether it is sold: the columns of a kind not sold stay empty and hidden.
struct SoldLine {
    TextView Line;
    bool Sold = false;
};

SoldLine SoldLineOf(const RaceOdds& race, BetType type) {
    const TextView line = LineOf(race, type);
    return {line, GetSaleFlag(type, line) != 0};
}

struct AxisLines {
    SoldLine Brackets, Quinella, Wide, Exacta;
};

std::vector<int> AxisViewWidths(const AxisLines& lines) {
    const bool waku = lines.Brackets.Sold, umaren = lines.Quinella.Sold, umatan = lines.Exacta.Sold;
    const bool wide = lines.Wide.Sold;
    return {waku ? 28 : 0,   waku ? 44 : 0,   umaren ? 42 : 0, umaren ? 50 : 0, umatan ? 42 : 0,
            umatan ? 50 : 0, umatan ? 42 : 0, umatan ? 50 : 0, wide ? 42 : 0,   wide ? 92 : 0};
}

// The partner's row: the combination of each kind with the axis, and its odds. An entry the record lacks leaves
// its combination empty, and its odds show "-". The bracket goes with the quinella and shows only where the record
// holds its entry.
void FillAxisRow(TableText& grid, int row, const AxisLines& lines, const RaceOdds& race, int jiku, int partner) {
    const auto frame = [&](int horse) {
        return horse >= 1 && horse <= kMaxUmaban ? race.Wakuban[static_cast<std::size_t>(horse)] : 0;
    };
    const auto put = [&](BetType type, int kumi_col, TextView entry) {
        if (!entry.IsEmpty()) grid.Put(kumi_col, row, KumiText(type, entry));
        grid.Put(kumi_col + 1, row, OddsText(type, entry));
    };
    const int low = std::min(partner, jiku);
    const int high = std::max(partner, jiku);
    if (lines.Quinella.Sold) {
        put(BetType::Umaren, kQuinellaKumi, GetOdds(lines.Quinella.Line, low, high));
        if (lines.Brackets.Sold) {
            const int f1 = std::min(frame(partner), frame(jiku));
            const int f2 = std::max(frame(partner), frame(jiku));
            const TextView bracket = GetOdds(lines.Brackets.Line, f1, f2);
            if (!bracket.IsEmpty()) put(BetType::Wakuren, kBracketKumi, bracket);
        }
    }
    if (lines.Wide.Sold) put(BetType::Wide, kWideKumi, GetOdds(lines.Wide.Line, low, high));
    if (lines.Exacta.Sold) {
        put(BetType::Umatan, kAxisFirstKumi, GetOdds(lines.Exacta.Line, jiku, partner));
        put(BetType::Umatan, kPartnerFirstKumi, GetOdds(lines.Exacta.Line, partner, jiku));
    }
}

// Where the point stands in the odds text of the type: the text is one character longer than the odds field, and
// its last digit is the tenth.
int PointPosition(BetType type) {
    return EntryLayout(type).Odds.Length;
}

// The odds of a cell in tenths, read with the point taken out.
int TenthsOf(BetType type, TextView cell) {
    Text digits(cell);
    digits.Erase(PointPosition(type), 1);
    return digits.View().Trim().ToInt();
}

// The whole odds before the point: 0 for a combination without odds.
int WholeOddsOf(BetType type, TextView cell) {
    return cell.Left(PointPosition(type) - 1).Trim().ToInt();
}

void MarkBetter(Text& cell, char mark) {
    cell = PadSpace(Pad::Right, kMarkPosition - 1, cell.View().Left(kMarkPosition - 1)) + mark;
}

// Marks the better buys of the partner's row: the bracket where it pays more than the quinella, and of the quinella
// and both exactas bought evenly, the better '1' and the worse '0'. Where they pay the same, nothing is marked.
void MarkBetterBuys(TableText& grid, int row) {
    const int bracket = TenthsOf(BetType::Wakuren, grid.At(kBracketOdds, row));
    const int quinella = TenthsOf(BetType::Umaren, grid.At(kQuinellaOdds, row));
    const TextView axis_first = grid.At(kAxisFirstOdds, row);
    const TextView partner_first = grid.At(kPartnerFirstOdds, row);
    const bool both_orders =
        WholeOddsOf(BetType::Umatan, axis_first) != 0 && WholeOddsOf(BetType::Umatan, partner_first) != 0;
    const int combined =
        both_orders ? CombinedOdds(TenthsOf(BetType::Umatan, axis_first), TenthsOf(BetType::Umatan, partner_first)) : 0;
    Text cells[] = {grid.At(kBracketOdds, row), grid.At(kQuinellaOdds, row), Text(axis_first), Text(partner_first)};
    if (quinella < bracket) MarkBetter(cells[0], '1');
    if (combined != 0 && combined != quinella) {
        const bool exacta_better = quinella < combined;
        MarkBetter(cells[1], exacta_better ? '0' : '1');
        MarkBetter(cells[2], exacta_better ? '1' : '0');
        MarkBetter(cells[3], exacta_better ? '1' : '0');
    }
    if (cells[0] != grid.At(kBracketOdds, row)) grid.Put(kBracketOdds, row, cells[0]);
    if (cells[1] != grid.At(kQuinellaOdds, row)) {
        grid.Put(kQuinellaOdds, row, cells[1]);
        grid.Put(kAxisFirstOdds, row, cells[2]);
        grid.Put(kPartnerFirstOdds, row, cells[3]);
    }
}

// A row for each partner of the axis, in the order of the horse numbers.
void FillAxisView(const RaceOdds& race, const OddsChoice& choice, OddsTables& tables) {
    const int n = race.Tousu;
    const int jiku = choice.Jiku;
    tables.AxisView = true;
    TableText& grid = tables.Odds;
    grid = TableText(kAxisColumnCount, n, 0);
    grid.Put(kBracketKumi, 0, "枠"_t);
    grid.Put(kQuinellaKumi, 0, "馬連"_t);
    grid.Put(kAxisFirstKumi, 0, "馬単"_t);
    grid.Put(kWideKumi, 0, "ﾜｲﾄﾞ"_t);
    const AxisLines lines{SoldLineOf(race, BetType::Wakuren), SoldLineOf(race, BetType::Umaren),
                          SoldLineOf(race, BetType::Wide), SoldLineOf(race, BetType::Umatan)};
    grid.Widths = AxisViewWidths(lines);
    int rows = 0;
    for (int partner = 1; partner <= n; ++partner) {
        if (partner != jiku) FillAxisRow(grid, ++rows, lines, race, jiku, partner);
    }
    for (int row = 1; row <= rows; ++row) MarkBetterBuys(grid, row);
}

}  // namespace

int CombinedOdds(int odds_first, int odds_second) {
    Lines split{IntToText(odds_first), IntToText(odds_second)};
    CalcHaibun(split);
    if (split.size() != 2) return 0;
    const long long payout1 = SplitPayout(split[0]);
    const long long payout2 = SplitPayout(split[1]);
    if (payout1 == 0 || payout2 == 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(payout1 + payout2) * 0.0005));
}

std::optional<OddsTables> MakeOddsTables(const RaceOdds& race, const OddsChoice& choice) {
    const BetType type = choice.Type;
    const TextView line = LineOf(race, type);
    if (line.IsEmpty() || GetSaleFlag(type, line) == 0) return std::nullopt;

    OddsTables tables;
    const bool axis_view = choice.Jiku >= 1 && type >= BetType::Wakuren && type <= BetType::Umatan;
    if (axis_view) {
        FillAxisView(race, choice, tables);
        return tables;
    }
    Listed listed;
    if (choice.WithNinki) listed.reserve(type == BetType::Sanrentan ? 4896 : 816);
    if (LegCount(type) == 1) {
        FillTanFuku(race, type, choice.WithNinki, tables, listed);
    } else {
        FillMatrix(race, choice, tables, listed);
    }
    tables.Odds.Put(0, 0, "番"_t);
    tables.Odds.Widths.assign(static_cast<std::size_t>(tables.Odds.ColCount), 0);
    tables.Odds.Widths[0] = 18;
    const Widths& widths = WidthsOf(type);
    for (int col = 1; col < tables.Odds.ColCount; ++col) {
        const auto& own = widths.Odds;
        tables.Odds.Widths[static_cast<std::size_t>(col)] = own[std::min<std::size_t>(own.size() - 1, col - 1)];
    }
    tables.NinkiWidths = widths.Ninki;
    if (!choice.WithNinki) return tables;
    // By rank, as the texts of equal width sort: a blank one first, and equal ranks in the order they came.
    std::vector<std::pair<int, std::size_t>> order;
    order.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const auto& [kind, entry] = listed[i];
        order.emplace_back(EntryNinki(kind, entry), i);
    }
    std::ranges::sort(order);
    tables.Ninki.reserve(order.size());
    for (const auto& [rank, i] : order) tables.Ninki.push_back(MakeNinkiRow(listed[i].first, listed[i].second));
    if (LegCount(type) == 1) {
        tables.NinkiHeader = {"順"_t, "番"_t, "ｵｯｽﾞ"_t};
    } else {
        tables.NinkiHeader = {"順"_t, "組"_t, IntToText(std::ssize(tables.Ninki)) + "通り"_t};
    }
    return tables;
}

bool NinkiFollowsJiku(const OddsChoice& choice) {
    return choice.Type >= BetType::Sanrenpuku && choice.Scope != NinkiScope::All;
}

Text GetOddsCaption(BetType type, TextView odds_line) {
    const Text votes = ReplaceSpaceZero(Leading::ZerosToSpaces, odds_line.Field(EntryLayout(type).Hyosu));
    const TextView kubun = odds_line.Field(3, 1);
    if (kubun == "4" || kubun == "5") return " 確定 "_t + votes + "票"_t;
    const TextView time = odds_line.Field(28, 8);
    const Text month = ReplaceSpaceZero(Leading::ZerosToSpaces, time.Field(1, 2).Left(1)) + time.Field(2, 1);
    return Format(" {}/{} {}:{}", month, time.Field(3, 2), time.Field(5, 2), time.Field(7, 2)) + "現在 "_t + votes +
           "票"_t;
}

}  // namespace sorvan
