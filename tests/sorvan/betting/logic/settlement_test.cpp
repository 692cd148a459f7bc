#include "sorvan/betting/logic/settlement.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

// A race line with its payout part, as the store keeps a race that was run: its record, then the payouts with
// their figures zero-padded; slots are (bet type, slot, combination, payout).
struct Paid {
    int Type;
    int Slot;
    std::string Kumiban;
    int Payout;
};

constexpr int kFirst[] = {1271, 1310, 1375, 1414, 1462, 1574, 1670, 1724};
constexpr int kWidth[] = {13, 13, 13, 16, 16, 16, 18, 19};
constexpr int kKumibanWidth[] = {2, 2, 2, 4, 4, 4, 6, 6};

Text RaceLine(const std::vector<Paid>& paid, int length = 1837) {
    std::string line(static_cast<std::size_t>(length), ' ');
    line.replace(0, 3, "RA7");
    for (const Paid& p : paid) {
        const int at = kFirst[p.Type] + kWidth[p.Type] * p.Slot - 1;
        line.replace(static_cast<std::size_t>(at), p.Kumiban.size(), p.Kumiban);
        line.replace(static_cast<std::size_t>(at + kKumibanWidth[p.Type]), 9, fmt::format("{:09d}", p.Payout));
    }
    return Text::FromBytes(line);
}

BakenRecord Ticket(int type, int method, std::vector<std::vector<int>> legs, int units, int multi = 0,
                   Kumiban axis = kNoKumiban) {
    BakenRecord ticket{.RaceKey = "2025062305030211",
                       .BetType = static_cast<std::uint8_t>(type),
                       .BetMethod = static_cast<std::uint8_t>(method),
                       .Multi = static_cast<std::uint8_t>(multi),
                       .Units = units};
    for (int leg = 0; leg < 3; ++leg) ticket.Axis[leg] = axis[leg] < 1 ? kNoAxis : axis[leg];
    for (std::size_t leg = 0; leg < legs.size(); ++leg)
        for (int n : legs[leg]) ticket.Selection[leg][n - 1] = 1;
    return ticket;
}

TEST(SetBakenKekka, PaysTheTicketsCombinationsThatMatchAPaidSlot) {
    struct Case {
        const char* Name;
        BakenRecord Ticket;
        std::vector<Paid> Race;
        int Hits;
        int Payout;
    };
    const std::vector<Paid> placed = {{4, 0, "0205", 300}, {4, 1, "0209", 450}, {4, 2, "0509", 900}};
    const Case cases[] = {
        {"win", Ticket(0, 0, {}, 3, 0, {7, -1, -1}), {{0, 0, "07", 350}}, 1, 1050},
        {"dead heat", Ticket(0, 0, {}, 1, 0, {11, -1, -1}), {{0, 0, "07", 350}, {0, 1, "11", 420}}, 1, 420},
        {"third place",
         Ticket(1, 0, {}, 2, 0, {9, -1, -1}),
         {{1, 0, "02", 110}, {1, 1, "05", 150}, {1, 2, "09", 230}},
         1,
         460},
        {"quinella box", Ticket(3, 1, {{1, 2, 3, 4}}, 1), {{3, 0, "0204", 1230}}, 1, 1230},
        {"quinella place box", Ticket(4, 1, {{2, 5, 9}}, 2), placed, 3, 3300},
        {"exacta other order", Ticket(5, 0, {}, 1, 0, {4, 1, -1}), {{5, 0, "0104", 2000}}, 0, 0},
        {"exacta multi", Ticket(5, 3, {{1}}, 1, 1, {4, -1, -1}), {{5, 0, "0104", 2000}}, 1, 2000},
        {"bracket pair with itself", Ticket(2, 2, {{3}, {3}}, 1), {{2, 0, "33", 1500}}, 1, 1500},
        {"nothing paid", Ticket(6, 1, {{1, 2, 3}}, 1), {}, 0, 0},
        {"beyond the field", Ticket(7, 0, {}, 2000000000, 0, {1, 2, 3}), {{7, 0, "010203", 999999}}, 1, INT32_MAX},
        // A damaged ticket's units against the largest payouts in every slot: held too, not overflowed.
        {"beyond any payout",
         Ticket(7, 1, {{1, 2, 3}}, INT32_MAX),
         {{7, 0, "010203", 999999999},
          {7, 1, "010302", 999999999},
          {7, 2, "020103", 999999999},
          {7, 3, "020301", 999999999},
          {7, 4, "030102", 999999999},
          {7, 5, "030201", 999999999}},
         6,
         INT32_MAX},
        {"a slot without a payout", Ticket(0, 0, {}, 1, 0, {7, -1, -1}), {{0, 0, "07", 0}}, 0, 0},
        {"a payout of the stake itself", Ticket(1, 0, {}, 2, 0, {9, -1, -1}), {{1, 0, "09", 100}}, 1, 200},
        // Ties fill a kind's slots up to its last one.
        {"last win slot", Ticket(0, 0, {}, 1, 0, {5, -1, -1}), {{0, 2, "05", 500}}, 1, 500},
        {"last place slot", Ticket(1, 0, {}, 2, 0, {12, -1, -1}), {{1, 4, "12", 170}}, 1, 340},
        {"last bracket slot", Ticket(2, 0, {}, 1, 0, {4, 5, -1}), {{2, 2, "45", 2000}}, 1, 2000},
        {"last quinella slot", Ticket(3, 0, {}, 1, 0, {3, 7, -1}), {{3, 2, "0307", 800}}, 1, 800},
        {"last quinella place slot", Ticket(4, 0, {}, 1, 0, {8, 10, -1}), {{4, 6, "0810", 640}}, 1, 640},
        {"last exacta slot", Ticket(5, 0, {}, 1, 0, {9, 6, -1}), {{5, 5, "0906", 3000}}, 1, 3000},
        {"last trio slot", Ticket(6, 0, {}, 1, 0, {1, 2, 4}), {{6, 2, "010204", 1500}}, 1, 1500},
        {"last trifecta slot", Ticket(7, 0, {}, 1, 0, {4, 2, 1}), {{7, 5, "040201", 25000}}, 1, 25000},
        // What follows a kind's last slot is the next kind's first: it pays no ticket of the kind before.
        {"past the last place slot", Ticket(1, 0, {}, 1, 0, {12, -1, -1}), {{2, 0, "12", 900}}, 0, 0},
        {"past the last bracket slot", Ticket(2, 0, {}, 1, 0, {1, 2, -1}), {{3, 0, "1214", 1230}}, 0, 0},
        {"past the last exacta slot", Ticket(5, 0, {}, 1, 0, {1, 2, -1}), {{6, 0, "010203", 4000}}, 0, 0},
    };
    for (const Case& c : cases) {
        BakenRecord ticket = c.Ticket;
        SetBakenKekka(ticket, RaceLine(c.Race));
        EXPECT_EQ(ticket.Settled, 1) << c.Name;
        EXPECT_EQ(ticket.Hits, c.Hits) << c.Name;
        EXPECT_EQ(ticket.Payout, c.Payout) << c.Name;
    }
}

// A dead heat pays a kind more than once: a ticket that holds both of its combinations is paid by each.
TEST(SetBakenKekka, PaysEachPayoutOfADeadHeat) {
    struct Case {
        const char* Name;
        BakenRecord Ticket;
        int Hits;
        int Payout;
    };
    // Horses 1 and 2 first and second, 3 and 4 dead-heated for third.
    const std::vector<Paid> third = {{1, 0, "01", 120},      {1, 1, "02", 150},      {1, 2, "03", 200},
                                     {1, 3, "04", 210},      {4, 0, "0102", 300},    {4, 1, "0103", 400},
                                     {4, 2, "0104", 410},    {4, 3, "0203", 500},    {4, 4, "0204", 520},
                                     {6, 0, "010203", 3000}, {6, 1, "010204", 3100}, {7, 0, "010203", 9000},
                                     {7, 1, "010204", 9500}, {3, 0, "0102", 800}};
    const Case at_third[] = {
        {"place on the fourth placed horse", Ticket(1, 0, {}, 1, 0, {4, -1, -1}), 1, 210},
        {"quinella place box", Ticket(4, 1, {{1, 2, 3, 4}}, 1), 5, 300 + 400 + 410 + 500 + 520},
        {"trio box", Ticket(6, 1, {{1, 2, 3, 4}}, 2), 2, 2 * (3000 + 3100)},
        {"trifecta formation", Ticket(7, 2, {{1}, {2}, {3, 4}}, 1), 2, 9000 + 9500},
        {"trifecta multi one-axis", Ticket(7, 3, {{2, 3, 4}}, 1, 1, {1, -1, -1}), 2, 9000 + 9500},
        {"quinella, paid once", Ticket(3, 1, {{1, 2, 3, 4}}, 1), 1, 800},
    };
    // Horses 1 and 2 dead-heated for first, 3 third.
    const std::vector<Paid> first = {{0, 0, "01", 300},     {0, 1, "02", 280},   {5, 0, "0102", 1500},
                                     {5, 1, "0201", 1400},  {3, 0, "0102", 700}, {7, 0, "010203", 9000},
                                     {7, 1, "020103", 8800}};
    const Case at_first[] = {
        {"win on either", Ticket(0, 0, {}, 1, 0, {2, -1, -1}), 1, 280},
        {"exacta box", Ticket(5, 1, {{1, 2}}, 3), 2, 3 * (1500 + 1400)},
        {"exacta in the second order", Ticket(5, 0, {}, 1, 0, {2, 1, -1}), 1, 1400},
        {"trifecta box", Ticket(7, 1, {{1, 2, 3}}, 1), 2, 9000 + 8800},
    };
    for (const auto& [race, cases] : {std::pair{RaceLine(third), std::span<const Case>(at_third)},
                                      std::pair{RaceLine(first), std::span<const Case>(at_first)}}) {
        for (const Case& c : cases) {
            BakenRecord ticket = c.Ticket;
            SetBakenKekka(ticket, race);
            EXPECT_EQ(ticket.Hits, c.Hits) << c.Name;
            EXPECT_EQ(ticket.Payout, c.Payout) << c.Name;
        }
    }
}

TEST(SetBakenKekka, LeavesATicketWithoutPayoutsUnsettled) {
    BakenRecord ticket = Ticket(0, 0, {}, 1, 0, {7, -1, -1});
    SetBakenKekka(ticket, RaceLine({{0, 0, "07", 350}}, 1270));
    EXPECT_EQ(ticket.Settled, 0);
    SetBakenKekka(ticket, Text());
    EXPECT_EQ(ticket.Settled, 0);
    // A line of 1300 bytes holds the payouts.
    SetBakenKekka(ticket, RaceLine({{0, 0, "07", 350}}, 1300));
    EXPECT_EQ(ticket.Settled, 1);
    EXPECT_EQ(ticket.Payout, 350);
}

// The frame of a horse in a field of 9 to 18, as the draw makes them: the frames as even as can be, the larger last.
int FrameOf(int field, int horse) {
    int first = 1;
    for (int frame = 1; frame < 8; ++frame) {
        const int size = field / 8 + (frame > 8 - field % 8 ? 1 : 0);
        if (horse < first + size) return frame;
        first += size;
    }
    return 8;
}

// The runner lines of a field, each horse's abnormal code from `abnormal` (1 scratched, 2 excluded at the start,
// 3 excluded in the race, 4 pulled up) or 0.
Lines Runners(int field, const std::map<int, int>& abnormal) {
    Lines runners;
    for (int n = 1; n <= field; ++n) {
        const auto found = abnormal.find(n);
        runners.push_back(
            card_lines::Runner("2025062305030211"_t, "2021100001"_t,
                               {{RunnerLine::kWakuban, IntToText(FrameOf(field, n))},
                                {RunnerLine::kUmaban, Format("{:02}", n)},
                                {RunnerLine::kIjyouCode, IntToText(found == abnormal.end() ? 0 : found->second)}}));
    }
    return runners;
}

// Ten runners: frames 1 to 6 hold horses 1 to 6, frame 7 horses 7 and 8, frame 8 horses 9 and 10. Horse 3 was
// scratched, 8 excluded at the start, 9 excluded in the race, and 5 pulled up, which refunds nothing.
Lines Runners() {
    return Runners(10, {{3, 1}, {5, 4}, {8, 2}, {9, 3}});
}

TEST(SetBakenKekka, RefundsTheCombinationsOfHorsesThatDidNotStart) {
    struct Case {
        const char* Name;
        BakenRecord Ticket;
        int Points;
        int Hits;
        int Payout;
    };
    const std::vector<Paid> paid = {
        {0, 0, "01", 350}, {3, 0, "0102", 1230}, {2, 0, "12", 900}, {7, 0, "010210", 25000}, {6, 0, "010210", 4000}};
    const Case cases[] = {
        {"win on a scratched horse", Ticket(0, 0, {}, 3, 0, {3, -1, -1}), 1, 0, 300},
        {"win on a horse pulled up", Ticket(0, 0, {}, 3, 0, {5, -1, -1}), 1, 0, 0},
        {"quinella box with an excluded horse", Ticket(3, 1, {{1, 2, 8}}, 2), 3, 1, 2 * 1230 + 2 * 200},
        {"trifecta naming a horse excluded in the race", Ticket(7, 0, {}, 1, 0, {1, 9, 2}), 1, 0, 100},
        {"trio box around a scratch", Ticket(6, 1, {{1, 2, 3, 10}}, 1), 4, 1, 4000 + 3 * 100},
        {"frame of a scratched horse alone", Ticket(2, 0, {}, 1, 0, {3, 4, -1}), 1, 0, 100},
        {"frame of a scratched horse alone, second", Ticket(2, 0, {}, 1, 0, {2, 3, -1}), 1, 0, 100},
        {"frame that kept one horse", Ticket(2, 0, {}, 1, 0, {4, 7, -1}), 1, 0, 0},
        {"frame with itself left one horse", Ticket(2, 0, {}, 2, 0, {7, 7, -1}), 1, 0, 200},
        {"frame with itself that was never sold", Ticket(2, 0, {}, 1, 0, {4, 4, -1}), 1, 0, 0},
        {"formation whose pair with itself wasn't bought", Ticket(2, 2, {{7}, {7, 8}}, 1), 1, 0, 0},
        {"formation whose pair with itself was bought", Ticket(2, 2, {{7}, {7, 8}}, 1), 2, 0, 100},
        // 4-4 was never on sale, so the one point is 3-4's.
        {"formation whose pair with itself was never sold", Ticket(2, 2, {{3, 4}, {4}}, 1), 1, 0, 100},
        // Made after horse 3 was scratched: the point is 4-5's, which lost.
        {"formation made after a frame was left empty", Ticket(2, 2, {{3, 4}, {5}}, 1), 1, 0, 0},
        // Bought after horse 3 was scratched, so that its combinations were never staked; 8 went after.
        {"quinella box made after a scratch", Ticket(3, 1, {{1, 2, 3}}, 1), 1, 1, 1230},
        {"quinella box made between two scratches", Ticket(3, 1, {{1, 2, 3, 8}}, 1), 3, 1, 1230 + 2 * 100},
        {"trio with every horse in its last leg", Ticket(6, 2, {{1}, {2}, {3, 4, 5, 6, 7, 8, 9, 10}}, 1), 7, 1,
         4000 + 200},
        // A wheel refunds the combinations that hold the horse, whether it stands as the axis or as a partner.
        {"quinella wheel on a scratched axis", Ticket(3, 3, {{1, 2, 4}}, 2, 0, {3, -1, -1}), 3, 0, 2 * 3 * 100},
        {"quinella wheel with an excluded partner", Ticket(3, 3, {{2, 8, 10}}, 1, 0, {1, -1, -1}), 3, 1, 1230 + 100},
        {"exacta wheel in second, multi, with an excluded partner", Ticket(5, 3, {{2, 8}}, 1, 1, {-1, 1, -1}), 4, 0,
         2 * 100},
        {"trifecta two-axis multi with a scratched partner", Ticket(7, 4, {{}, {}, {3, 10}}, 1, 1, {1, 2, -1}), 12, 1,
         25000 + 6 * 100},
    };
    const Lines runners = Runners();
    for (const Case& c : cases) {
        BakenRecord ticket = c.Ticket;
        ticket.Points = c.Points;
        SetBakenKekka(ticket, RaceLine(paid), runners);
        EXPECT_EQ(ticket.Settled, 1) << c.Name;
        EXPECT_EQ(ticket.Hits, c.Hits) << c.Name;
        EXPECT_EQ(ticket.Payout, c.Payout) << c.Name;
    }
}

// Eighteen runners: frame 1 holds horses 1 and 2, frame 2 horses 3 and 4, frame 8 horses 16 to 18. Horse 1 was
// scratched and 16 to 18 did not start, so that frame 1 kept one starter and frame 8 none.
TEST(SetBakenKekka, RefundsTheHorsesAndFramesAtEitherEndOfAFullField) {
    const struct {
        const char* Name;
        BakenRecord Ticket;
        int Points;
        int Payout;
    } cases[] = {
        {"win on the first horse", Ticket(0, 0, {}, 2, 0, {1, -1, -1}), 1, 200},
        {"win on the last horse", Ticket(0, 0, {}, 1, 0, {18, -1, -1}), 1, 100},
        {"first frame with itself", Ticket(2, 0, {}, 1, 0, {1, 1, -1}), 1, 100},
        {"a frame with the last", Ticket(2, 0, {}, 1, 0, {3, 8, -1}), 1, 100},
        {"a frame of two starters with itself", Ticket(2, 0, {}, 1, 0, {2, 2, -1}), 1, 0},
        // Made once frame 8 was empty: the point is 2-2's, which lost.
        {"formation made after the last frame was left empty", Ticket(2, 2, {{2, 8}, {2, 8}}, 1), 1, 0},
    };
    const Lines runners = Runners(18, {{1, 1}, {16, 1}, {17, 2}, {18, 3}});
    const Text line = RaceLine({{0, 0, "05", 400}, {2, 0, "23", 1200}});
    for (const auto& c : cases) {
        BakenRecord ticket = c.Ticket;
        ticket.Points = c.Points;
        SetBakenKekka(ticket, line, runners);
        EXPECT_EQ(ticket.Hits, 0) << c.Name;
        EXPECT_EQ(ticket.Payout, c.Payout) << c.Name;
    }
}

// Nobody bought the winning trifecta: each of its combinations gets 70 yen, but for those refunded.
TEST(SetBakenKekka, PaysASpecialPayoutToEveryCombinationOfItsType) {
    // The trio's special payout is a yen short of the stake: still special, and no hit.
    const std::vector<Paid> paid = {{0, 0, "01", 350}, {7, 0, "010210", 70}, {6, 0, "010210", 99}};
    const Lines runners = Runners();
    const struct {
        const char* Name;
        BakenRecord Ticket;
        int Hits;
        int Payout;
    } cases[] = {
        {"box of six", Ticket(7, 1, {{1, 2, 4}}, 2), 0, 6 * 2 * 70},
        {"box of six on a scratched horse", Ticket(7, 1, {{1, 2, 3}}, 1), 0, 6 * 100},
        {"box of four made after a scratch", Ticket(7, 1, {{1, 2, 3, 4}}, 1), 0, 6 * 70},
        {"win of the same race", Ticket(0, 0, {}, 1, 0, {1, -1, -1}), 1, 350},
        {"trio formation of six", Ticket(6, 2, {{1}, {4, 6}, {2, 7, 10}}, 1), 0, 6 * 99},
    };
    for (const auto& c : cases) {
        BakenRecord ticket = c.Ticket;
        ticket.Points = 6;
        SetBakenKekka(ticket, RaceLine(paid), runners);
        EXPECT_EQ(ticket.Settled, 1) << c.Name;
        EXPECT_EQ(ticket.Hits, c.Hits) << c.Name;
        EXPECT_EQ(ticket.Payout, c.Payout) << c.Name;
    }

    // A dead heat for third that nobody bought in one order: the order bought is paid, and only the ticket's other
    // combination, which stands, gets the special payout.
    BakenRecord ticket = Ticket(7, 2, {{1}, {2}, {4, 5}}, 1);
    ticket.Points = 2;
    SetBakenKekka(ticket, RaceLine({{7, 0, "010204", 9000}, {7, 1, "010206", 70}}), runners);
    EXPECT_EQ(ticket.Hits, 1);
    EXPECT_EQ(ticket.Payout, 9000 + 70);
}

TEST(SetBakenKekka, RefundsTheWholeStakeOfACancelledRace) {
    BakenRecord ticket = Ticket(3, 1, {{1, 2, 3, 4}}, 2);
    ticket.Points = 6;
    SetBakenKekka(ticket, Text("RA9") + Text(1267, ' '));
    EXPECT_EQ(ticket.Settled, 1);
    EXPECT_EQ(ticket.Hits, 0);
    EXPECT_EQ(ticket.Payout, 1200);
}

// A month of random races and tickets: the settled totals equal a sum worked out here from the payouts by hand.
TEST(SetBakenKekka, ASettledMonthSumsToItsPayouts) {
    std::mt19937 random(1414);
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::int64_t stake = 0, expected = 0, settled = 0;
    for (int race = 0; race < 60; ++race) {
        // Finish order of 14 runners, and what each kind paid.
        std::vector<int> order(14);
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), random);
        const int a = order[0], b = order[1], c = order[2];
        std::map<std::string, int> win, place, quinella, trio;
        const auto two = [](int x) { return fmt::format("{:02d}", x); };
        const auto pair = [&](int x, int y) { return two(std::min(x, y)) + two(std::max(x, y)); };
        win[two(a)] = draw(110, 9000);
        for (int x : {a, b, c}) place[two(x)] = draw(100, 3000);
        quinella[pair(a, b)] = draw(200, 50000);
        std::vector<int> top{a, b, c};
        std::sort(top.begin(), top.end());
        trio[two(top[0]) + two(top[1]) + two(top[2])] = draw(300, 900000);
        std::vector<Paid> paid{{0, 0, two(a), win[two(a)]},
                               {3, 0, pair(a, b), quinella[pair(a, b)]},
                               {6, 0, trio.begin()->first, trio.begin()->second}};
        int slot = 0;
        for (const auto& [k, v] : place) paid.push_back({1, slot++, k, v});
        const Text line = RaceLine(paid);

        for (int t = 0; t < 5; ++t) {
            const int units = draw(1, 50);
            std::vector<int> set;
            for (int n = 1; n <= 14; ++n)
                if (draw(0, 3) == 0) set.push_back(n);
            if (set.size() < 3) set = {1, 2, 3};
            BakenRecord ticket;
            std::int64_t due = 0;
            switch (draw(0, 3)) {
                case 0: {
                    const int horse = draw(1, 14);
                    ticket = Ticket(0, 0, {}, units, 0, {horse, -1, -1});
                    due = win.count(two(horse)) ? win[two(horse)] : 0;
                    stake += units;
                    break;
                }
                case 1: {
                    const int horse = draw(1, 14);
                    ticket = Ticket(1, 0, {}, units, 0, {horse, -1, -1});
                    due = place.count(two(horse)) ? place[two(horse)] : 0;
                    stake += units;
                    break;
                }
                case 2:
                    ticket = Ticket(3, 1, {set}, units);
                    for (std::size_t i = 0; i < set.size(); ++i)
                        for (std::size_t j = i + 1; j < set.size(); ++j) {
                            const std::string k = pair(set[i], set[j]);
                            due += quinella.count(k) ? quinella[k] : 0;
                            stake += units;
                        }
                    break;
                default:
                    ticket = Ticket(6, 1, {set}, units);
                    for (std::size_t i = 0; i < set.size(); ++i)
                        for (std::size_t j = i + 1; j < set.size(); ++j)
                            for (std::size_t k = j + 1; k < set.size(); ++k) {
                                const std::string key = two(set[i]) + two(set[j]) + two(set[k]);
                                due += trio.count(key) ? trio[key] : 0;
                                stake += units;
                            }
            }
            expected += due * units;
            SetBakenKekka(ticket, line);
            ASSERT_EQ(ticket.Settled, 1);
            settled += ticket.Payout;
        }
    }
    EXPECT_GT(stake, 0);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(settled, expected);
}

}  // namespace
}  // namespace sorvan
