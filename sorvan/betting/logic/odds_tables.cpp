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

// The first horse's row, the second's column.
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

int WithoutCharacter(TextView text, int position) {
    Text digits(text);
    digits.Erase(position, 1);
    return digits.View().Trim().ToInt();
}

void MarkBetter(Text& cell, char mark) {
    cell = PadSpace(Pad::Right, kMarkPosition - 1, cell.View().Left(kMarkPosition - 1)) + mark;
}

void FillAxisView(const RaceOdds& race, const OddsChoice& choice, OddsTables& tables) {
    const int n = race.Tousu;
    const int j = choice.Jiku;
    tables.AxisView = true;
    tables.Odds = TableText(10, n, 0);
    tables.Odds.Put(0, 0, "枠"_t);
    tables.Odds.Put(2, 0, "馬連"_t);
    tables.Odds.Put(4, 0, "馬単"_t);
    tables.Odds.Put(8, 0, "ﾜｲﾄﾞ"_t);
    const TextView o1 = LineOf(race, BetType::Wakuren);
    const TextView o2 = LineOf(race, BetType::Umaren);
    const TextView o3 = LineOf(race, BetType::Wide);
    const TextView o4 = LineOf(race, BetType::Umatan);
    const bool waku = GetSaleFlag(BetType::Wakuren, o1) != 0;
    const bool umaren = GetSaleFlag(BetType::Umaren, o2) != 0;
    const bool wide = GetSaleFlag(BetType::Wide, o3) != 0;
    const bool umatan = GetSaleFlag(BetType::Umatan, o4) != 0;
    std::vector<int>& widths = tables.Odds.Widths;
    widths = {waku ? 28 : 0,   waku ? 44 : 0,   umaren ? 42 : 0, umaren ? 50 : 0, umatan ? 42 : 0,
              umatan ? 50 : 0, umatan ? 42 : 0, umatan ? 50 : 0, wide ? 42 : 0,   wide ? 92 : 0};

    std::vector<int> partners;
    for (int p = 1; p <= n; ++p) {
        if (p != j) partners.push_back(p);
    }
    const auto frame = [&](int horse) {
        return horse >= 1 && horse <= kMaxUmaban ? race.Wakuban[static_cast<std::size_t>(horse)] : 0;
    };
    TableText& grid = tables.Odds;
    for (int row = 1; int p : partners) {
        const int low = std::min(p, j);
        const int high = std::max(p, j);
        if (umaren) {
            const TextView entry = GetOdds(o2, low, high);
            if (!entry.IsEmpty()) grid.Put(2, row, KumiText(BetType::Umaren, entry));
            grid.Put(3, row, OddsText(BetType::Umaren, entry));
            if (waku) {
                const int f1 = std::min(frame(p), frame(j));
                const int f2 = std::max(frame(p), frame(j));
                const TextView bracket = GetOdds(o1, f1, f2);
                if (!bracket.IsEmpty()) {
                    grid.Put(0, row, KumiText(BetType::Wakuren, bracket));
                    grid.Put(1, row, OddsText(BetType::Wakuren, bracket));
                }
            }
        }
        if (wide) {
            const TextView entry = GetOdds(o3, low, high);
            if (!entry.IsEmpty()) grid.Put(8, row, KumiText(BetType::Wide, entry));
            grid.Put(9, row, OddsText(BetType::Wide, entry));
        }
        if (umatan) {
            const TextView first = GetOdds(o4, j, p);
            const TextView second = GetOdds(o4, p, j);
            if (!first.IsEmpty()) grid.Put(4, row, KumiText(BetType::Umatan, first));
            grid.Put(5, row, OddsText(BetType::Umatan, first));
            if (!second.IsEmpty()) grid.Put(6, row, KumiText(BetType::Umatan, second));
            grid.Put(7, row, OddsText(BetType::Umatan, second));
        }
        ++row;
    }

    for (int row = 1; row <= std::ssize(partners); ++row) {
        const int bracket = WithoutCharacter(grid.At(1, row), 5);
        const int quinella = WithoutCharacter(grid.At(3, row), 6);
        const int first = grid.At(5, row).View().Left(5).Trim().ToInt();
        const int second = grid.At(7, row).View().Left(5).Trim().ToInt();
        const int combined = first != 0 && second != 0 ? CombinedOdds(WithoutCharacter(grid.At(5, row), 6),
                                                                      WithoutCharacter(grid.At(7, row), 6))
                                                       : 0;
        Text cells[] = {grid.At(1, row), grid.At(3, row), grid.At(5, row), grid.At(7, row)};
        if (quinella < bracket) MarkBetter(cells[0], '1');
        if (combined != 0 && combined != quinella) {
            const bool exacta_better = quinella < combined;
            MarkBetter(cells[1], exacta_better ? '0' : '1');
            MarkBetter(cells[2], exacta_better ? '1' : '0');
            MarkBetter(cells[3], exacta_better ? '1' : '0');
        }
        if (cells[0] != grid.At(1, row)) grid.Put(1, row, cells[0]);
        if (cells[1] != grid.At(3, row)) {
            grid.Put(3, row, cells[1]);
            grid.Put(5, row, cells[2]);
            grid.Put(7, row, cells[3]);
        }
    }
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
