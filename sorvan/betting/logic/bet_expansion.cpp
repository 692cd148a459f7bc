#include "sorvan/betting/logic/bet_expansion.h"

#include <algorithm>

#include "sorvan/betting/logic/odds_entries.h"

namespace sorvan {
namespace {

std::vector<int> Members(const BetSelection& bet, int leg) {
    std::vector<int> numbers;
    const auto& flags = bet.Select.at(static_cast<std::size_t>(leg));
    const int count = std::clamp(bet.Count, 0, kMaxUmaban);
    for (int n = 1; n <= count; ++n) {
        if (flags[static_cast<std::size_t>(n - 1)] != 0) numbers.push_back(n);
    }
    return numbers;
}

bool MayPairWithItself(const BetSelection& bet, int frame) {
    return frame >= 1 && frame <= kMaxWakuban && bet.Zorome[static_cast<std::size_t>(frame - 1)] != 0;
}

void ExpandBox(const BetSelection& bet, KumibanList& list) {
    const std::vector<int> set = Members(bet, 0);
    const bool triples = LegCount(bet.Type) == 3;
    for (std::size_t a = 0; a < set.size(); ++a) {
        for (std::size_t b = a + 1; b < set.size(); ++b) {
            if (!triples) {
                list.AddKumiban(bet.Type, set[a], set[b], -1, true);
                continue;
            }
            for (std::size_t c = b + 1; c < set.size(); ++c) list.AddKumiban(bet.Type, set[a], set[b], set[c], true);
        }
    }
}

void ExpandFormation(const BetSelection& bet, KumibanList& list) {
    const std::vector<int> first = Members(bet, 0);
    const std::vector<int> second = Members(bet, 1);
    const std::vector<int> third = LegCount(bet.Type) == 3 ? Members(bet, 2) : std::vector<int>{-1};
    for (int a : first) {
        for (int b : second) {
            if (bet.Type == BetType::Wakuren && a == b && !MayPairWithItself(bet, a)) continue;
            for (int c : third) list.AddKumiban(bet.Type, a, b, c, false);
        }
    }
}

void ExpandOneAxis(const BetSelection& bet, KumibanList& list) {
    const std::vector<int> partners = Members(bet, 0);
    const Kumiban& j = bet.Jiku;
    for (int p : partners) {
        switch (bet.Type) {
            case BetType::Umatan:
                if (j[0] == -1) {
                    list.AddKumiban(bet.Type, p, j[1], -1, bet.Multi);
                } else {
                    list.AddKumiban(bet.Type, j[0], p, -1, bet.Multi);
                }
                break;
            case BetType::Sanrentan:
                for (int q : partners) {
                    if (j[0] != -1) {
                        list.AddKumiban(bet.Type, j[0], p, q, bet.Multi);
                    } else if (j[1] != -1) {
                        list.AddKumiban(bet.Type, p, j[1], q, bet.Multi);
                    } else {
                        list.AddKumiban(bet.Type, p, q, j[2], bet.Multi);
                    }
                }
                break;
            case BetType::Sanrenpuku:
                for (int q : partners) {
                    if (q > p) list.AddKumiban(bet.Type, j[0], p, q, false);
                }
                break;
            default: list.AddKumiban(bet.Type, j[0], p, -1, false);
        }
    }
}

void ExpandTwoAxis(const BetSelection& bet, KumibanList& list) {
    const Kumiban& j = bet.Jiku;
    if (bet.Type == BetType::Sanrenpuku) {
        for (int p : Members(bet, 0)) list.AddKumiban(bet.Type, j[0], j[1], p, false);
        return;
    }
    const auto open = std::ranges::find(j, -1);
    const int leg = open == j.end() ? 0 : static_cast<int>(open - j.begin());
    for (int p : Members(bet, leg)) {
        Kumiban numbers = j;
        numbers[static_cast<std::size_t>(leg)] = p;
        list.AddKumiban(bet.Type, numbers[0], numbers[1], numbers[2], bet.Multi);
    }
}

TextView FindEntry(BetType type, TextView odds_line, TextView kumiban) {
    const Kumiban numbers{kumiban.Number(1, 2), kumiban.Number(3, 2), kumiban.Number(5, 2)};
    if (LegCount(type) == 1) return numbers[0] > 0 ? GetEntry(type, odds_line, numbers) : TextView();
    if (numbers[0] <= 0 || numbers[1] <= 0 || (LegCount(type) == 3 && numbers[2] < 1)) return {};
    return GetOdds(odds_line, numbers[0], numbers[1], numbers[2]);
}

bool HoldsUma(TextView entry, BetType type, int uma) {
    const Kumiban numbers = EntryKumiban(type, entry);
    return std::ranges::find(numbers, uma) != numbers.end();
}

}  // namespace

BetSelection BetSelection::Of(const TouhyouRecord& record) {
    BetSelection bet;
    bet.Type = BetTypeOf(record.BetType).value_or(BetType::Tansho);
    bet.Method = BetMethodOf(record.BetMethod).value_or(BetMethod::Single);
    bet.Multi = record.Multi != 0;
    bet.Jiku = record.Jiku();
    bet.Select = record.Selection;
    return bet;
}

void KumibanList::AddKumiban(BetType type, int first, int second, int third, bool multi) {
    // A horse stands in a combination once; a frame may pair with itself.
    const bool repeats = first == second || first == third || second == third;
    if (type != BetType::Wakuren && second != -1 && repeats) return;
    Kumiban numbers{first, second, third};
    SortKumiban(type, numbers);
    if (LegCount(type) == 1) {
        list_.push_back(Format("{:02}", numbers[0]));
        return;
    }
    const auto [a, b, c] = numbers;
    const bool triple = LegCount(type) == 3;
    const auto add = [&](int x, int y, int z) {
        AddText(triple ? Format("{:02}{:02}{:02}", x, y, z) : Format("{:02}{:02}", x, y));
    };
    add(a, b, c);
    if (!multi) return;
    if (type == BetType::Umatan) add(b, a, c);
    if (type == BetType::Sanrentan) {
        add(a, c, b);
        add(b, a, c);
        add(b, c, a);
        add(c, a, b);
        add(c, b, a);
    }
}

void KumibanList::AddText(Text text) {
    if (seen_.insert(text).second) list_.push_back(std::move(text));
}

Lines ExpandBet(const BetSelection& bet) {
    KumibanList list;
    switch (bet.Method) {
        case BetMethod::Single: list.AddKumiban(bet.Type, bet.Jiku[0], bet.Jiku[1], bet.Jiku[2], false); break;
        case BetMethod::Box: ExpandBox(bet, list); break;
        case BetMethod::Formation: ExpandFormation(bet, list); break;
        case BetMethod::OneAxis: ExpandOneAxis(bet, list); break;
        case BetMethod::TwoAxis: ExpandTwoAxis(bet, list); break;
    }
    return list.Take();
}

SelectedOdds SetSelectOdds(const BetSelection& bet, TextView odds_line, bool show, int jiku_uma) {
    SelectedOdds result{.Entries = ExpandBet(bet)};
    if (odds_line.IsEmpty()) return result;
    const bool lists = show && LegCount(bet.Type) > 1;
    for (int i = 0; Text & line : result.Entries) {
        TextView entry = FindEntry(bet.Type, odds_line, line);
        if (HasNoOdds(entry)) entry = {};
        if (!entry.IsEmpty() && lists) {
            if (jiku_uma == -1 || HoldsUma(entry, bet.Type, jiku_uma)) {
                result.Listed.push_back(i);
            } else {
                entry = {};
            }
        }
        if (!entry.IsEmpty()) ++result.Points;
        line = Text(entry);
        ++i;
    }
    return result;
}

}  // namespace sorvan
