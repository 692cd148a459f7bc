// One bet of every kind and method, followed from the panel's marks to IPAT's page, the betting book and the
// settlement, with the combinations counted by hand.
#include <gmock/gmock.h>

#include <set>

#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/book_tickets.h"
#include "sorvan/betting/logic/fund_distribution.h"
#include "sorvan/betting/logic/ipat_steps.h"
#include "sorvan/betting/logic/odds_comparison.h"
#include "sorvan/betting/logic/reservation_list.h"
#include "sorvan/betting/logic/settlement.h"
#include "sorvan/betting/logic/touhyou_panel.h"
#include "tests/sorvan/betting/logic/made_odds.h"
#include "tests/sorvan/betting/logic/made_race.h"
#include "tests/sorvan/betting/logic/ticked_page.h"
#include "tests/support/card_lines.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using Combination = std::vector<int>;
using Combinations = std::set<Combination>;

constexpr TextView kRace = test::kTouhyouRace;
constexpr int kRunners = 16;
constexpr int kScratched = 12;  // frame 6 keeps one runner: 6-6 is no bet

TouhyouRace MadeRace() {
    return test::MadeTouhyouRace(kRunners, {kScratched}, {{RaceLine::kRyakusyo3, "ジャパ"_t}});
}

bool FramePairs(int frame) {
    return frame != (kScratched + 1) / 2;
}

// What IPAT makes of the boxes ticked under a method, worked out from the page alone.
Combinations IpatCombinations(BetType type, TextView method, const std::array<std::vector<int>, 3>& columns,
                              bool same_frame, bool multi) {
    const bool ordered = IsOrdered(type);
    const int legs = LegCount(type);
    Combinations taken;
    const auto add = [&](Combination c) {
        if (std::set<int>(c.begin(), c.end()).size() != c.size()) {
            if (!(type == BetType::Wakuren && c[0] == c[1] && FramePairs(c[0]))) return;
        }
        if (!ordered) {
            std::ranges::sort(c);
            taken.insert(c);
            return;
        }
        if (!multi) {
            taken.insert(c);
            return;
        }
        std::ranges::sort(c);
        do taken.insert(c);
        while (std::ranges::next_permutation(c).found);
    };
    const auto& c1 = columns[0];
    const auto& c2 = columns[1];
    const auto& c3 = columns[2];
    if (method == "通常"_t) {
        if (!ordered) {
            Combination c = c1;
            if (same_frame && c.size() == 1) c.push_back(c[0]);
            if (std::ssize(c) == legs) add(c);
        } else if (c1.size() == 1 && c2.size() == 1 && (legs == 2 || c3.size() == 1)) {
            add(legs == 2 ? Combination{c1[0], c2[0]} : Combination{c1[0], c2[0], c3[0]});
        }
    } else if (method == "ボックス"_t) {
        for (int a : c1)
            for (int b : c1)
                if (legs == 2) {
                    if (a != b) add({a, b});
                } else {
                    for (int c : c1)
                        if (a != b && a != c && b != c) add({a, b, c});
                }
    } else if (method == "フォーメーション"_t) {
        for (int a : c1)
            for (int b : c2)
                if (legs == 2) {
                    add({a, b});
                } else {
                    for (int c : c3) add({a, b, c});
                }
    } else if (method == "ながし"_t && c1.size() == 1) {
        for (int p : c2) add({c1[0], p});
    } else if (method == "軸１頭ながし"_t && c1.size() == 1) {
        for (int p : c2)
            for (int q : c2)
                if (p < q) add({c1[0], p, q});
    } else if (method == "軸２頭ながし"_t && c1.size() == 2) {
        for (int p : c2) add({c1[0], c1[1], p});
    } else if (c1.size() == 1) {
        // "２着ながし": the axis stands in that place, the partners fill the others; "１，３着ながし": the two axes in
        // those places, the partners in the third.
        const Text text(method);
        std::vector<int> places;
        for (int place = 0; place < 3; ++place)
            if (text.View().Contains(ZenkakuNumber(place + 1))) places.push_back(place);
        const bool two_axes = places.size() == 2;
        if (two_axes && c2.size() != 1) return {};
        for (int p : two_axes ? c3 : c2) {
            for (int q : legs == 3 && !two_axes ? c2 : std::vector<int>{0}) {
                Combination c(static_cast<std::size_t>(legs), 0);
                c[static_cast<std::size_t>(places[0])] = c1[0];
                if (two_axes) c[static_cast<std::size_t>(places[1])] = c2[0];
                std::array<int, 2> fill{p, q};
                for (std::size_t slot = 0, next = 0; slot < c.size(); ++slot)
                    if (c[slot] == 0) c[slot] = fill.at(next++);
                add(c);
            }
        }
    }
    return taken;
}

Combinations FromTexts(const Lines& texts) {
    Combinations combinations;
    for (const Text& text : texts) {
        Combination c;
        for (int at = 1; at + 1 <= text.Length(); at += 2) c.push_back(text.View().Number(at, 2));
        combinations.insert(c);
    }
    return combinations;
}

// The vote page of the stand-in: its lists, three columns of 18 boxes, the same-frame and multi boxes and the set
// button; what each set took.
class Page : public test::TickedPage {
public:
    Lines OptionTexts(TextView select) override {
        if (select == "JYO") return {"東京(土)"_t};
        if (select == "Race") return {"11R"};
        if (select == "Siki")
            return {"単勝"_t, "複勝"_t, "枠連"_t, "馬連"_t, "ワイド"_t, "馬単"_t, "３連複"_t, "３連単"_t};
        return kMethods;
    }
    void Choose(TextView select, int index) override {
        if (select == "Kumi") method = kMethods.at(static_cast<std::size_t>(index));
        if (select == "Siki") type = index;
    }
    void SetAmount(TextView text) override { units = text.ToInt(0); }
    Text BoxValue(int index) override {
        if (index < 54) return IntToText(index % 18 + 1);
        return std::array<Text, 3>{"99", "20", "セット"_t}.at(static_cast<std::size_t>(index - 54));
    }
    void ClickBox(int index) override {
        if (index == 55) multi = !multi;
        if (index != 56) return;
        for (int box : ticked)
            if (box < 54) columns[static_cast<std::size_t>(box / 18)].push_back(box % 18 + 1);
        same_frame = ticked.contains(54);
        set = true;
    }
    Text FinishValue() override { return "入力終了"_t; }
    void ClickFinish() override {}

    const Lines kMethods{"通常"_t,         "ボックス"_t,       "フォーメーション"_t, "ながし"_t,
                         "軸１頭ながし"_t, "軸２頭ながし"_t,   "１着ながし"_t,       "２着ながし"_t,
                         "３着ながし"_t,   "２，３着ながし"_t, "１，３着ながし"_t,   "１，２着ながし"_t};
    Text method;
    int type = -1;
    int units = 0;
    std::array<std::vector<int>, 3> columns;
    bool same_frame = false;
    bool multi = false;
    bool set = false;
};

class List : public VoteList {
public:
    explicit List(TouhyouRecord record) : record(std::move(record)) {}
    int RowCount() const override { return 2; }
    std::optional<TouhyouRecord> Get(int) override { return record; }
    void Put(int, const TouhyouRecord& put) override { record = put; }
    void MarkFailed(int) override {}
    bool Aborted(int, bool) override { return false; }
    bool Stopped() const override { return false; }
    void Wait() override {}

    TouhyouRecord record;
};

// A race line whose payout part pays the combinations given, in the slots of their type from the first.
Text PaidRace(BetType type, const std::vector<std::pair<Combination, int>>& paid) {
    constexpr int kFirst[] = {1271, 1310, 1375, 1414, 1462, 1574, 1670, 1724};
    constexpr int kWidth[] = {13, 13, 13, 16, 16, 16, 18, 19};
    std::string line(1837, ' ');
    for (std::size_t slot = 0; slot < paid.size(); ++slot) {
        std::string kumiban;
        for (int n : paid[slot].first)
            kumiban += type == BetType::Wakuren ? fmt::format("{}", n) : fmt::format("{:02}", n);
        const auto at = static_cast<std::size_t>(kFirst[ToCode(type)] + kWidth[ToCode(type)] * slot - 1);
        line.replace(at, kumiban.size(), kumiban);
        line.replace(at + kumiban.size(), 9, fmt::format("{:9d}", paid[slot].second));
    }
    return Text::FromBytes(line);
}

struct Journey {
    const char* Name;
    BetType Type;
    BetMethod Method;
    std::array<std::vector<int>, 3> Marks;  // numbers marked in each leg, in the order of the clicks
    bool Multi;
    int Points;  // counted by hand
};

TEST(BetJourney, EveryKindAndMethodReachesIpatTheBookAndTheSettlementAsBet) {
    using enum BetType;
    using enum BetMethod;
    const Journey journeys[] = {
        {"win", Tansho, Single, {{{7}}}, false, 1},
        {"place", Fukusho, Single, {{{7}}}, false, 1},
        {"frames with themselves", Wakuren, Single, {{{3}, {3}}}, false, 1},
        {"frames box: C(4,2), no frame with itself", Wakuren, Box, {{{1, 3, 6, 8}}}, false, 6},
        {"frames formation: 3-3 but not 6-6", Wakuren, Formation, {{{3, 6}, {3, 6, 7}}}, false, 4},
        {"frames one axis with itself", Wakuren, OneAxis, {{{3}, {3, 5, 6}}}, false, 3},
        {"quinella single, numbers sorted", Umaren, Single, {{{9}, {2}}}, false, 1},
        {"quinella box: C(5,2)", Umaren, Box, {{{1, 2, 3, 4, 5}}}, false, 10},
        {"quinella box past a scratched horse: C(3,2)", Umaren, Box, {{{10, 11, 12, 13}}}, false, 3},
        {"quinella formation: repeats once", Umaren, Formation, {{{1, 2}, {1, 2, 3}}}, false, 3},
        {"quinella one axis, the axis among the partners", Umaren, OneAxis, {{{5}, {1, 2, 3, 5}}}, false, 3},
        {"wide box: C(3,2)", Wide, Box, {{{2, 4, 6}}}, false, 3},
        {"wide one axis", Wide, OneAxis, {{{4}, {1, 16}}}, false, 2},
        {"exacta single keeps its order", Umatan, Single, {{{5}, {2}}}, false, 1},
        {"exacta box: P(3,2)", Umatan, Box, {{{1, 2, 3}}}, false, 6},
        {"exacta formation", Umatan, Formation, {{{1, 2}, {1, 2, 3}}}, false, 4},
        {"exacta axis first", Umatan, OneAxis, {{{4}, {1, 2, 3}}}, false, 3},
        {"exacta axis first, multi", Umatan, OneAxis, {{{4}, {1, 2, 3}}}, true, 6},
        {"exacta axis second", Umatan, OneAxis, {{{1, 2}, {4}}}, false, 2},
        {"exacta axis second, multi", Umatan, OneAxis, {{{1, 2}, {4}}}, true, 4},
        {"trio single", Sanrenpuku, Single, {{{7}, {3}, {5}}}, false, 1},
        {"trio box: C(5,3)", Sanrenpuku, Box, {{{1, 2, 3, 4, 5}}}, false, 10},
        {"trio formation: distinct sets", Sanrenpuku, Formation, {{{1, 2}, {2, 3}, {3, 4, 5}}}, false, 7},
        {"trio one axis: C(4,2)", Sanrenpuku, OneAxis, {{{1}, {2, 3, 4, 5}}}, false, 6},
        {"trio two axes", Sanrenpuku, TwoAxis, {{{1, 2}, {3, 4, 5}}}, false, 3},
        {"trifecta single", Sanrentan, Single, {{{1}, {2}, {3}}}, false, 1},
        {"trifecta box: P(4,3)", Sanrentan, Box, {{{1, 2, 3, 4}}}, false, 24},
        {"trifecta formation", Sanrentan, Formation, {{{1, 2}, {1, 2, 3}, {3, 4}}}, false, 6},
        {"trifecta axis first: P(3,2)", Sanrentan, OneAxis, {{{1}, {2, 3, 4}}}, false, 6},
        {"trifecta axis first, multi: 3 P(3,2)", Sanrentan, OneAxis, {{{1}, {2, 3, 4}}}, true, 18},
        {"trifecta axis second", Sanrentan, OneAxis, {{{1, 2, 3}, {5}}}, false, 6},
        {"trifecta axis third, multi", Sanrentan, OneAxis, {{{1, 2}, {}, {5}}}, true, 6},
        {"trifecta axes first and third", Sanrentan, TwoAxis, {{{1}, {3, 4, 5}, {2}}}, false, 3},
        {"trifecta axes first and third, multi", Sanrentan, TwoAxis, {{{1}, {3, 4, 5}, {2}}}, true, 18},
        {"trifecta axes second and third", Sanrentan, TwoAxis, {{{3, 4}, {1}, {2}}}, false, 2},
        {"trifecta axes first and second, multi", Sanrentan, TwoAxis, {{{1}, {2}, {3, 4}}}, true, 12},
    };
    const TouhyouRace race = MadeRace();
    constexpr int kUnits = 3;
    for (const Journey& journey : journeys) {
        SCOPED_TRACE(journey.Name);
        TouhyouPanel panel;
        panel.SetTouhyou(race, journey.Type, journey.Method, true);
        for (int leg = 0; leg < 3; ++leg)
            for (int n : journey.Marks[static_cast<std::size_t>(leg)])
                EXPECT_EQ(panel.ToggleTouhyouMark(race, n - 1, leg), n != kScratched || journey.Type == Wakuren);
        const auto validated = panel.Validate(race, journey.Multi);
        ASSERT_TRUE(std::holds_alternative<BetSelection>(validated));
        const BetSelection& bet = std::get<BetSelection>(validated);
        const Text odds_line =
            test::MakeOddsLine(OddsRecordNumber(journey.Type), {.Runners = kRunners, .Scratched = {kScratched}});
        const SelectedOdds odds = SetSelectOdds(bet, odds_line);
        const TouhyouRecord record = MakeTouhyouRecord(race, bet, odds, kUnits);
        EXPECT_EQ(record.Points, journey.Points);
        EXPECT_EQ(DecodeTouhyou(EncodeTouhyou(record)), record);
        const Combinations bet_on = FromTexts(ExpandBet(bet));
        EXPECT_EQ(std::ssize(bet_on), journey.Points);
        if (journey.Points > 1) {
            EXPECT_THAT(TouhyouConfirmation(record, odds.Points).View().Bytes(),
                        ::testing::EndsWith(Format("合計 {}円", journey.Points * kUnits * 100).Bytes()));
        }

        // The reservation list and, below, the book show the same stake for the bet as a whole.
        const Lines cells = TouhyouRowCells(record, 0);
        EXPECT_EQ(cells[touhyou_column::kStake].View().Trim().ToInt(), journey.Points * kUnits * 100);
        EXPECT_EQ(CountTotals({cells}).Amount, journey.Points * kUnits * 100);
        EXPECT_EQ(CountTotals({cells}).Points, journey.Points);

        // The page takes the same combinations, race, kind and stake.
        Page page;
        List list(record);
        const VoteResult voted = VoteInput(page, list, "20251129").Run();
        EXPECT_EQ(voted.End, VoteEnd::Finished);
        EXPECT_TRUE(page.set);
        EXPECT_EQ(page.type, ToCode(journey.Type));
        EXPECT_EQ(page.units, kUnits);
        EXPECT_EQ(IpatCombinations(journey.Type, page.method, page.columns, page.same_frame, page.multi), bet_on)
            << ToUtf8(page.method);

        // A fund distributed over the reservation makes a single reservation of each of its combinations, and the
        // page takes each of them as it stands.
        std::vector<HaibunRow> rows = HaibunRows(record, 0, odds_line, race);
        Distribute(rows, HaibunMethod::Kintou, 100, false);
        Combinations distributed;
        long long units = 0;
        for (const HaibunRow& row : rows) {
            const TouhyouRecord single = SingleReservation(record, row, race);
            EXPECT_EQ(single.Points, 1);
            units += single.Units;
            Page single_page;
            List single_list(single);
            EXPECT_EQ(VoteInput(single_page, single_list, "20251129").Run().End, VoteEnd::Finished);
            const Combinations taken = IpatCombinations(journey.Type, single_page.method, single_page.columns,
                                                        single_page.same_frame, single_page.multi);
            EXPECT_EQ(taken.size(), 1U);
            distributed.insert(taken.begin(), taken.end());
        }
        EXPECT_EQ(distributed, bet_on);
        EXPECT_EQ(units, 100);

        // The book holds the same bet after it is read back, and settles it as a hand would.
        const TempFolder user;
        ASSERT_TRUE(UpdateBakenchou(user.Root(), EncodeTouhyou(list.record), false));
        const std::optional<std::string> file = ReadFile(BakenTicketFile(user.Root(), kRace));
        ASSERT_TRUE(file.has_value());
        std::optional<BakenRecord> ticket = DecodeBaken(*file);
        ASSERT_TRUE(ticket.has_value());
        EXPECT_EQ(*ticket, MakeBakenRecord(record));
        EXPECT_EQ(ticket->Stake(), journey.Points * kUnits * 100);
        EXPECT_EQ(TicketRow(*ticket)[ticket_column::kStake].View().Trim().ToInt(), journey.Points * kUnits * 100);
        EXPECT_EQ(TicketRow(*ticket)[ticket_column::kPoints].View().Trim().ToInt(), journey.Points);
        const Combination first = *bet_on.begin();
        const Combination last = *bet_on.rbegin();
        std::vector<std::pair<Combination, int>> paid = {{first, 1230}};
        if (last != first) paid.emplace_back(last, 460);
        if (journey.Type == Fukusho || journey.Type == Wide) {
            SetBakenKekka(*ticket, PaidRace(journey.Type, paid));
            EXPECT_EQ(ticket->Hits, static_cast<int>(paid.size()));
            EXPECT_EQ(ticket->Payout, (1230 + (paid.size() > 1 ? 460 : 0)) * kUnits);
        } else {
            // A dead heat: both paid.
            SetBakenKekka(*ticket, PaidRace(journey.Type, paid));
            EXPECT_EQ(ticket->Hits, static_cast<int>(paid.size()));
            EXPECT_EQ(ticket->Payout, (1230 + (paid.size() > 1 ? 460 : 0)) * kUnits);
        }
        EXPECT_EQ(ticket->Settled, 1);
    }
}

TEST(BetJourney, TheOddsComparisonReservesTheOrdersBehindItsPickWithTheWholeFund) {
    struct Case {
        const char* Name;
        int Kind;
        Text Pick;
        Combinations Orders;
    };
    const Case cases[] = {
        {"quinella 1-5", 2, "0105", {{1, 5}, {5, 1}}},
        {"trio 1-5-12", 5, "010512", {{1, 5, 12}, {1, 12, 5}, {5, 1, 12}, {5, 12, 1}, {12, 1, 5}, {12, 5, 1}}},
    };
    constexpr int kFund = 23;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto line = [](int kind) { return test::MakeOddsLine(kind); };
        const HikakuTable table = MakeHikaku(
            c.Kind, kRace, {c.Pick}, [](int) { return 1; }, line);
        ASSERT_EQ(table.Rows.size(), 1U);
        const bool trio = c.Kind == 5;
        OrderSplits splits = MakeOrderSplits(table.Rows[0][0], trio, line(trio ? 6 : 4));
        SplitFund(splits.Rows, kFund, false);
        Combinations taken;
        int units = 0;
        for (const TouhyouRecord& record : ReserveOrderSplits(splits)) {
            EXPECT_EQ(record.Points, 1);
            units += record.Units;
            Page page;
            List list(record);
            EXPECT_EQ(VoteInput(page, list, "20251129").Run().End, VoteEnd::Finished);
            EXPECT_EQ(page.units, record.Units);
            const BetType type = trio ? BetType::Sanrentan : BetType::Umatan;
            const Combinations one = IpatCombinations(type, page.method, page.columns, page.same_frame, page.multi);
            EXPECT_EQ(one.size(), 1U);
            taken.insert(one.begin(), one.end());
        }
        EXPECT_EQ(taken, c.Orders);
        EXPECT_EQ(units, kFund);
    }
}

}  // namespace
}  // namespace sorvan
