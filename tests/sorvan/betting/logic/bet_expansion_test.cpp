#include "sorvan/betting/logic/bet_expansion.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>

#include "sorvan/betting/logic/odds_entries.h"
#include "tests/sorvan/betting/logic/made_odds.h"

namespace sorvan {
namespace {

using test::MakeOddsLine;
using ::testing::ElementsAre;
using Tuple = std::array<int, 3>;

// The first `legs` numbers ascending.
void SortFirst(Tuple& t, int legs) {
    for (int i = 0; i < legs; ++i) {
        for (int k = i + 1; k < legs; ++k) {
            if (t[static_cast<std::size_t>(k)] < t[static_cast<std::size_t>(i)])
                std::swap(t[static_cast<std::size_t>(k)], t[static_cast<std::size_t>(i)]);
        }
    }
}

BetSelection Box(BetType type, std::initializer_list<int> numbers) {
    BetSelection bet{.Type = type, .Method = BetMethod::Box};
    for (int n : numbers) bet.Select[0][static_cast<std::size_t>(n - 1)] = 1;
    return bet;
}

TEST(ExpandBet, TakesTheCombinationsInTheirOrder) {
    EXPECT_EQ(ExpandBet(Box(BetType::Umaren, {1, 2, 3})), (Lines{"0102", "0103", "0203"}));
    EXPECT_EQ(ExpandBet(Box(BetType::Sanrentan, {1, 2, 3})),
              (Lines{"010203", "010302", "020103", "020301", "030102", "030201"}));

    BetSelection exacta{.Type = BetType::Umatan, .Method = BetMethod::OneAxis, .Multi = true, .Jiku = {-1, 4, -1}};
    exacta.Select[0][0] = exacta.Select[0][6] = 1;
    EXPECT_EQ(ExpandBet(exacta), (Lines{"0104", "0401", "0704", "0407"}));

    // A trio wheel pairs each partner with every one after it.
    BetSelection trio{.Type = BetType::Sanrenpuku, .Method = BetMethod::OneAxis, .Jiku = {5, -1, -1}};
    for (const std::size_t n : {0, 1, 2, 3}) trio.Select[0][n] = 1;
    EXPECT_EQ(ExpandBet(trio), (Lines{"010205", "010305", "010405", "020305", "020405", "030405"}));

    // A formation takes each distinct combination once.
    BetSelection formation{.Type = BetType::Umaren, .Method = BetMethod::Formation};
    formation.Select[0][0] = formation.Select[0][1] = formation.Select[1][0] = formation.Select[1][1] = 1;
    EXPECT_EQ(ExpandBet(formation), (Lines{"0102"}));

    EXPECT_EQ(ExpandBet({.Type = BetType::Umaren, .Jiku = {5, 2, -1}}), (Lines{"0205"}));
    EXPECT_EQ(ExpandBet({.Type = BetType::Wakuren, .Jiku = {3, 3, -1}}), (Lines{"0303"}));
    EXPECT_TRUE(ExpandBet({.Type = BetType::Umaren, .Jiku = {1, 1, -1}}).empty());
    EXPECT_EQ(ExpandBet(Box(BetType::Wakuren, {2, 3, 4})), (Lines{"0203", "0204", "0304"}));

    // The last frame pairs with itself where it holds two runners that start.
    BetSelection frames{.Type = BetType::Wakuren, .Method = BetMethod::Formation};
    frames.Select[0][6] = frames.Select[0][7] = frames.Select[1][7] = 1;
    frames.Zorome[7] = 1;
    EXPECT_EQ(ExpandBet(frames), (Lines{"0708", "0808"}));
}

// Counted by hand: formations and wheels that name a runner in two legs, or the axis among its own partners, take
// each combination once and never pair a runner with itself.
TEST(ExpandBet, CountsTheCombinationsOfBetsThatNameARunnerTwice) {
    const auto bet = [](BetType type, BetMethod method, std::vector<std::vector<int>> legs, Kumiban jiku = kNoKumiban,
                        bool multi = false) {
        BetSelection made{.Type = type, .Method = method, .Multi = multi, .Jiku = jiku};
        for (std::size_t leg = 0; leg < legs.size(); ++leg)
            for (int n : legs[leg]) made.Select[leg][static_cast<std::size_t>(n - 1)] = 1;
        return made;
    };
    using enum BetType;
    using enum BetMethod;
    BetSelection frames = bet(Wakuren, Formation, {{1, 2}, {1, 2}});
    frames.Zorome.fill(1);
    const struct {
        const char* Name;
        BetSelection Bet;
        std::size_t Points;
    } cases[] = {
        {"quinella 123 by 23", bet(Umaren, Formation, {{1, 2, 3}, {2, 3}}), 3},
        {"exacta 123 by 23", bet(Umatan, Formation, {{1, 2, 3}, {2, 3}}), 4},
        {"trio 12 by 12 by 123", bet(Sanrenpuku, Formation, {{1, 2}, {1, 2}, {1, 2, 3}}), 1},
        {"trifecta 12 by 12 by 123", bet(Sanrentan, Formation, {{1, 2}, {1, 2}, {1, 2, 3}}), 2},
        {"trio 123 by 234 by 345", bet(Sanrenpuku, Formation, {{1, 2, 3}, {2, 3, 4}, {3, 4, 5}}), 10},
        {"trifecta 123 by 234 by 345", bet(Sanrentan, Formation, {{1, 2, 3}, {2, 3, 4}, {3, 4, 5}}), 14},
        {"frames 12 by 12, each with itself", frames, 3},
        {"frames 12 by 12", bet(Wakuren, Formation, {{1, 2}, {1, 2}}), 1},
        {"quinella axis 3 with 3, 5, 7", bet(Umaren, OneAxis, {{3, 5, 7}}, {3, -1, -1}), 2},
        {"frame axis 3 with 3, 5, 7", bet(Wakuren, OneAxis, {{3, 5, 7}}, {3, -1, -1}), 3},
        {"exacta axis 3 first with 3, 5", bet(Umatan, OneAxis, {{3, 5}}, {3, -1, -1}), 1},
        {"exacta axis 3 first with 3, 5, multi", bet(Umatan, OneAxis, {{3, 5}}, {3, -1, -1}, true), 2},
        {"trio axis 4 with 1, 4, 6, 9", bet(Sanrenpuku, OneAxis, {{1, 4, 6, 9}}, {4, -1, -1}), 3},
        {"trifecta axis 3 first with 1, 3, 5, 7", bet(Sanrentan, OneAxis, {{1, 3, 5, 7}}, {3, -1, -1}), 6},
        {"trifecta axis 3 third with 1, 3, 5, 7", bet(Sanrentan, OneAxis, {{1, 3, 5, 7}}, {-1, -1, 3}), 6},
        {"trifecta axis 3 with 1, 3, 5, 7, multi", bet(Sanrentan, OneAxis, {{1, 3, 5, 7}}, {3, -1, -1}, true), 18},
        {"trio axes 2, 5 with 2, 5, 8, 9", bet(Sanrenpuku, TwoAxis, {{2, 5, 8, 9}}, {2, 5, -1}), 2},
        {"trifecta axes 2, 5 with 2, 5, 8, 9", bet(Sanrentan, TwoAxis, {{}, {}, {2, 5, 8, 9}}, {2, 5, -1}), 2},
        {"trifecta axes 2 first, 5 third with 2, 5, 8, 9", bet(Sanrentan, TwoAxis, {{}, {2, 5, 8, 9}}, {2, -1, 5}), 2},
        {"trifecta axes 2, 5 with 2, 5, 8, 9, multi", bet(Sanrentan, TwoAxis, {{}, {}, {2, 5, 8, 9}}, {2, 5, -1}, true),
         12},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandBet(c.Bet).size(), c.Points) << c.Name;
}

// A bet as the user means it, told the long way round: every ordered choice of numbers, and whether the bet covers it.
struct Meaning {
    BetSelection Bet;

    bool In(int leg, int n) const {
        return n >= 1 && n <= Bet.Count && Bet.Select[static_cast<std::size_t>(leg)][static_cast<std::size_t>(n - 1)];
    }
    int Legs() const { return LegCount(Bet.Type); }

    // In the order of the finish, or for unordered types in any order.
    bool Covers(const Tuple& t) const {
        const Kumiban& j = Bet.Jiku;
        const auto all_in = [&](int leg) {
            for (int i = 0; i < Legs(); ++i) {
                if (!In(leg, t[static_cast<std::size_t>(i)])) return false;
            }
            return true;
        };
        switch (Bet.Method) {
            case BetMethod::Single:
                for (int i = 0; i < Legs(); ++i) {
                    if (t[static_cast<std::size_t>(i)] != j[static_cast<std::size_t>(i)]) return false;
                }
                return true;
            case BetMethod::Box: return all_in(0);
            case BetMethod::Formation:
                for (int i = 0; i < Legs(); ++i) {
                    if (!In(i, t[static_cast<std::size_t>(i)])) return false;
                }
                return true;
            case BetMethod::OneAxis:
                if (!IsOrdered(Bet.Type)) {
                    if (t[0] != j[0]) return false;
                    if (Bet.Type == BetType::Sanrenpuku) return In(0, t[1]) && In(0, t[2]) && t[1] < t[2];
                    return In(0, t[1]);
                }
                for (int i = 0; i < Legs(); ++i) {
                    const int axis = j[static_cast<std::size_t>(i)];
                    if (axis != -1 && t[static_cast<std::size_t>(i)] != axis) return false;
                    if (axis == -1 && !In(0, t[static_cast<std::size_t>(i)])) return false;
                }
                return true;
            case BetMethod::TwoAxis:
                if (Bet.Type == BetType::Sanrenpuku) return t[0] == j[0] && t[1] == j[1] && In(0, t[2]);
                for (int i = 0; i < 3; ++i) {
                    const int axis = j[static_cast<std::size_t>(i)];
                    if (axis != -1 ? t[static_cast<std::size_t>(i)] != axis : !In(i, t[static_cast<std::size_t>(i)]))
                        return false;
                }
                return true;
        }
        return false;
    }

    bool Valid(const Tuple& t) const {
        if (Legs() == 1) return true;
        if (Bet.Type == BetType::Wakuren) return t[0] != t[1] || (Bet.Method != BetMethod::Box && Zorome(t[0]));
        return t[0] != t[1] && (Legs() == 2 || (t[0] != t[2] && t[1] != t[2]));
    }
    bool Zorome(int frame) const {
        return Bet.Method == BetMethod::Single || Bet.Method == BetMethod::OneAxis ||
               Bet.Zorome[static_cast<std::size_t>(frame - 1)] != 0;
    }

    // The covered combinations as texts in canonical order.
    std::set<Text> Combinations() const {
        std::set<Text> found;
        const bool multi = (Bet.Multi && IsOrdered(Bet.Type)) || Bet.Method == BetMethod::Box;
        const int top = Bet.Count;
        for (int a = 1; a <= top; ++a) {
            for (int b = Legs() > 1 ? 1 : 0; b <= (Legs() > 1 ? top : 0); ++b) {
                for (int c = Legs() > 2 ? 1 : 0; c <= (Legs() > 2 ? top : 0); ++c) {
                    Tuple t{a, b, c};
                    if (!Valid(t)) continue;
                    bool covered = false;
                    Tuple p = t;
                    SortFirst(p, Legs());
                    do {
                        const bool same_order = p == t;
                        if (IsOrdered(Bet.Type) && !multi && !same_order) continue;
                        covered = covered || Covers(p);
                    } while (std::next_permutation(p.begin(), p.begin() + Legs()));
                    if (!covered) continue;
                    if (!IsOrdered(Bet.Type)) SortFirst(t, Legs());
                    Text text;
                    for (int i = 0; i < Legs(); ++i) text += Format("{:02}", t[static_cast<std::size_t>(i)]);
                    found.insert(text);
                }
            }
        }
        return found;
    }
};

BetSelection RandomBet(std::mt19937& random) {
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    BetSelection bet;
    bet.Type = static_cast<BetType>(below(kBetTypeCount));
    bet.Method = static_cast<BetMethod>(below(MethodCount(bet.Type)));
    bet.Count = CountsFrames(bet.Type) ? 5 + below(4) : 5 + below(14);
    bet.Multi = TakesMulti(bet.Type, bet.Method) && below(2) == 1;
    const auto number = [&] { return 1 + below(bet.Count); };
    for (auto& leg : bet.Select) {
        for (int n = 0; n < bet.Count; ++n) leg[static_cast<std::size_t>(n)] = below(3) == 0;
    }
    for (auto& frame : bet.Zorome) frame = below(2);
    const int legs = LegCount(bet.Type);
    switch (bet.Method) {
        case BetMethod::Single:
            for (int i = 0; i < legs; ++i) bet.Jiku[static_cast<std::size_t>(i)] = number();
            if (!IsOrdered(bet.Type)) SortKumiban(bet.Type, bet.Jiku);
            break;
        case BetMethod::OneAxis:
            bet.Jiku[static_cast<std::size_t>(IsOrdered(bet.Type) ? below(legs) : 0)] = number();
            break;
        case BetMethod::TwoAxis:
            if (bet.Type == BetType::Sanrenpuku) {
                bet.Jiku = {number(), number(), -1};
                while (bet.Jiku[1] == bet.Jiku[0]) bet.Jiku[1] = number();
                SortKumiban(bet.Type, bet.Jiku);
            } else {
                bet.Jiku = {number(), number(), number()};
                bet.Jiku[static_cast<std::size_t>(below(3))] = -1;
            }
            break;
        default: break;
    }
    return bet;
}

// How many combinations the tables of the bet codes promise, where they say.
std::optional<int> PromisedPoints(const BetSelection& bet) {
    int n = 0;
    for (int k = 0; k < bet.Count; ++k) n += bet.Select[0][static_cast<std::size_t>(k)] != 0;
    const int axis = bet.Jiku[0] != -1 ? bet.Jiku[0] : bet.Jiku[1] != -1 ? bet.Jiku[1] : bet.Jiku[2];
    const bool axis_in = axis >= 1 && axis <= bet.Count && bet.Select[0][static_cast<std::size_t>(axis - 1)];
    const int p = n - (axis_in ? 1 : 0);
    const int multi = bet.Multi ? 1 : 0;
    switch (bet.Method) {
        case BetMethod::Box:
            switch (bet.Type) {
                case BetType::Umatan: return n * (n - 1);
                case BetType::Sanrenpuku: return n * (n - 1) * (n - 2) / 6;
                case BetType::Sanrentan: return n * (n - 1) * (n - 2);
                default: return n * (n - 1) / 2;
            }
        case BetMethod::OneAxis:
            if (bet.Type == BetType::Wakuren) return std::nullopt;  // the axis frame may be its own partner
            switch (bet.Type) {
                case BetType::Sanrenpuku: return p * (p - 1) / 2;
                case BetType::Umatan: return p * (1 + multi);
                case BetType::Sanrentan: return p * (p - 1) * (1 + 2 * multi);
                default: return p;
            }
        default: return std::nullopt;
    }
}

TEST(ExpandBet, AgreesWithTheBetsAsTheyAreMeantForSeededRandomBets) {
    std::mt19937 random(20251129);
    std::array<Text, 6> lines;
    for (int round = 0; round < 3000; ++round) {
        const BetSelection bet = RandomBet(random);
        const Lines expanded = ExpandBet(bet);
        const std::set<Text> distinct(expanded.begin(), expanded.end());
        ASSERT_EQ(distinct.size(), expanded.size()) << round;
        ASSERT_EQ(distinct, Meaning{bet}.Combinations()) << "round " << round << " type " << ToCode(bet.Type)
                                                         << " method " << ToCode(bet.Method) << " multi " << bet.Multi;
        if (const std::optional<int> promised = PromisedPoints(bet)) {
            ASSERT_EQ(static_cast<int>(expanded.size()), std::max(*promised, 0)) << round;
        }
    }
}

TEST(SetSelectOdds, CountsOnlyTheCombinationsThatHaveOdds) {
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        BetSelection bet = RandomBet(random);
        std::set<int> scratched;
        for (int n = 1; n <= bet.Count; ++n) {
            if (random() % 6 == 0) scratched.insert(n);
        }
        const Text line = MakeOddsLine(OddsRecordNumber(bet.Type), {.Runners = bet.Count, .Scratched = scratched});
        const SelectedOdds odds = SetSelectOdds(bet, line);
        const Lines expanded = ExpandBet(bet);
        ASSERT_EQ(odds.Entries.size(), expanded.size());
        int with_odds = 0;
        for (std::size_t i = 0; i < expanded.size(); ++i) {
            const TextView kumi = expanded[i];
            bool alive = true;
            for (int at = 1; at <= kumi.Length(); at += 2) alive = alive && !scratched.contains(kumi.Number(at, 2));
            if (CountsFrames(bet.Type)) alive = true;  // the made lines scratch no frame
            with_odds += alive;
            ASSERT_EQ(odds.Entries[i].IsEmpty(), !alive) << round << ' ' << kumi;
        }
        EXPECT_EQ(odds.Points, with_odds) << round;
    }
}

TEST(SetSelectOdds, ListsWhatHoldsTheAxisHorseAndNothingWithoutAnOddsLine) {
    const BetSelection box = Box(BetType::Umaren, {1, 2, 5, 7});
    const Text o2 = MakeOddsLine(2, {.Scratched = {7}});
    const SelectedOdds all = SetSelectOdds(box, o2, true);
    EXPECT_EQ(all.Points, 3);
    EXPECT_THAT(all.Listed, ElementsAre(0, 1, 3));
    EXPECT_TRUE(all.Entries[2].IsEmpty());  // 1-7 keeps its place in the expansion

    const SelectedOdds with5 = SetSelectOdds(box, o2, true, 5);
    EXPECT_EQ(with5.Points, 2);
    EXPECT_THAT(with5.Listed, ElementsAre(1, 3));

    // Without an axis horse a trio lists every combination with odds too.
    const SelectedOdds trios = SetSelectOdds(Box(BetType::Sanrenpuku, {1, 2, 5, 7}), MakeOddsLine(5), true);
    EXPECT_EQ(trios.Points, 4);
    EXPECT_THAT(trios.Listed, ElementsAre(0, 1, 2, 3));

    // An entry that holds "-" has no odds either.
    Text dashed = test::MakeOddsLine(2);
    const TextView entry = GetOdds(dashed, 1, 5);
    dashed.Overwrite(static_cast<int>(entry.Bytes().data() - dashed.Bytes().data()) + 5, "------");
    const SelectedOdds no_sale = SetSelectOdds(Box(BetType::Umaren, {1, 2, 5}), dashed);
    EXPECT_EQ(no_sale.Points, 2);
    EXPECT_TRUE(no_sale.Entries[1].IsEmpty());

    const SelectedOdds texts = SetSelectOdds(box, {});
    EXPECT_EQ(texts.Points, 0);
    EXPECT_EQ(texts.Entries, (Lines{"0102", "0105", "0107", "0205", "0207", "0507"}));

    BetSelection win{.Type = BetType::Tansho, .Jiku = {3, -1, -1}};
    const SelectedOdds single = SetSelectOdds(win, MakeOddsLine(1), true);
    EXPECT_EQ(single.Points, 1);
    EXPECT_TRUE(single.Listed.empty());
}

}  // namespace
}  // namespace sorvan
