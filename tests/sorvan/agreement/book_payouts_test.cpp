// A betting book over the sample season against the results: each ticket is paid what its race's payouts, as the
// result window shows them, give its combinations, and refunded for the horses that didn't start and the races called
// off; every total of the book is the sum of its tickets, and the book reads back alike once saved.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/betting/logic/bet_expansion.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/book_summary.h"
#include "sorvan/betting/logic/book_texts.h"
#include "sorvan/betting/logic/book_tickets.h"
#include "sorvan/betting/logic/settlement.h"
#include "sorvan/results/data/payout_blocks.h"
#include "sorvan/results/data/race_result.h"
#include "sorvan/state/app_state.h"
#include "sorvan/store/data_store.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using Combination = std::vector<int>;

// A race's stored line and the lines of its runners.
struct StoredRace {
    Text Line;
    Lines Runners;
};

// As the betting book window reads a race to settle its tickets by.
StoredRace ReadRace(const DataStore& store, TextView key) {
    StoredRace race{store.GetRecord("RA", key), {}};
    Lines data = store.GetRaceData(key);
    if (!data.empty()) race.Runners.assign(data.begin() + 1, data.end());
    return race;
}

// The race as the result window shows it: the line it finds, with the payouts behind it, and its runners. A race
// called off has no result to show, only its line.
StoredRace ShownRace(const DataStore& store, TextView key) {
    const FoundRace found = FindResultRace(store, key);
    if (!found.Refusal.IsEmpty()) return {store.GetRecord("RA", key), {}};
    RaceResult result = LoadRaceResult(store, found.Line);
    Lines runners;
    for (Text& line : result.ResultUma) {
        if (!line.IsEmpty()) runners.push_back(std::move(line));
    }
    return {found.Line, std::move(runners)};
}

int ToNumber(const std::string& digits) {
    return digits.find_first_of("0123456789") == std::string::npos ? 0 : std::stoi(digits);
}

// What the result window lists for the kind: each combination's numbers and what it paid for 100 yen.
std::map<Combination, int> ShownPayouts(TextView line, PayoutKind kind) {
    std::map<Combination, int> paid;
    for (const PayoutBlock& block : MakePayoutBlocks(RaceLine(line))) {
        if (block.Kind != kind) continue;
        for (const PaidCombination& entry : block.Paid) {
            Combination numbers;
            std::string rest = ToUtf8(entry.Combination);
            for (std::size_t dash; (dash = rest.find('-')) != std::string::npos; rest.erase(0, dash + 1))
                numbers.push_back(ToNumber(rest.substr(0, dash)));
            numbers.push_back(ToNumber(rest));
            paid[numbers] += ToNumber(ToUtf8(entry.Amount).substr(0, ToUtf8(entry.Amount).find('(')));
        }
    }
    return paid;
}

std::vector<int> Taken(const BakenRecord& ticket, int leg) {
    std::vector<int> numbers;
    for (int n = 1; n <= kMaxUmaban; ++n) {
        if (ticket.Selection[static_cast<std::size_t>(leg)][static_cast<std::size_t>(n - 1)] != 0) numbers.push_back(n);
    }
    return numbers;
}

// Every combination of the ticket, found from its numbers alone: for each place of the combination the numbers
// that may stand there, with no number twice but a bracket's with itself; with multi, in every order.
std::set<Combination> CombinationsOf(const BakenRecord& ticket) {
    const auto type = static_cast<BetType>(ticket.BetType);
    const auto method = static_cast<BetMethod>(ticket.BetMethod);
    const int legs = LegCount(type);
    std::vector<std::vector<int>> places(static_cast<std::size_t>(legs));
    for (int leg = 0; leg < legs; ++leg) {
        auto& place = places[static_cast<std::size_t>(leg)];
        switch (method) {
            case BetMethod::Single: place = {ticket.AxisNumber(leg)}; break;
            case BetMethod::Box: place = Taken(ticket, 0); break;
            case BetMethod::Formation: place = Taken(ticket, leg); break;
            default:
                // A wheel's axes stand in their places, its partners in the others.
                place = ticket.AxisNumber(leg) > 0 ? std::vector<int>{ticket.AxisNumber(leg)} : Taken(ticket, 0);
        }
    }
    std::set<Combination> combinations;
    Combination numbers;
    const auto fill = [&](const auto& self) -> void {
        if (numbers.size() == places.size()) {
            Combination held = numbers;
            if (!IsOrdered(type) || ticket.Multi != 0) std::ranges::sort(held);
            do {
                combinations.insert(held);
            } while (IsOrdered(type) && ticket.Multi != 0 && std::ranges::next_permutation(held).found);
            return;
        }
        for (int n : places[numbers.size()]) {
            const bool twice = std::ranges::find(numbers, n) != numbers.end();
            // Only a bracket pairs with itself, bet alone or in a formation; whether it was on sale is the race's
            // business.
            if (twice && (type != BetType::Wakuren || method == BetMethod::Box)) continue;
            numbers.push_back(n);
            self(self);
            numbers.pop_back();
        }
    };
    fill(fill);
    return combinations;
}

struct Outcome {
    bool Settled = false;
    int Hits = 0;
    int Refunds = 0;
    std::int64_t Payout = 0;
    int Staked = -1;  // the combinations that the ticket's points count, where the race tells
};

// Withdrawn horses by number; started and entered runners by frame.
struct Field {
    std::set<int> Withdrawn;
    std::map<int, int> Entered, Started;
};

Field FieldOf(const Lines& runners) {
    Field field;
    for (const Text& line : runners) {
        const RunnerLine runner(line);
        ++field.Entered[runner.Wakuban()];
        if (runner.IsTorikeshi()) {
            field.Withdrawn.insert(runner.Umaban());
        } else {
            ++field.Started[runner.Wakuban()];
        }
    }
    return field;
}

bool IsRefunded(BetType type, const Combination& numbers, Field& field) {
    if (type != BetType::Wakuren) {
        return std::ranges::any_of(numbers, [&](int n) { return field.Withdrawn.contains(n); });
    }
    if (numbers[0] == numbers[1]) return field.Started[numbers[0]] < 2;
    return field.Started[numbers[0]] == 0 || field.Started[numbers[1]] == 0;
}

// What the ticket is due, for each of its units: a race called off returns the stake; otherwise each combination
// that was paid gives its payout, and each of a horse or frame that didn't start its 100 yen back. Nothing is due
// before the race has its payouts.
Outcome Expected(const BakenRecord& ticket, const StoredRace& race) {
    if (RaceLine(race.Line).DataKubun() == "9") return {.Settled = true, .Payout = ticket.Stake()};
    const auto type = static_cast<BetType>(ticket.BetType);
    const std::map<Combination, int> paid = ShownPayouts(race.Line, static_cast<PayoutKind>(ticket.BetType));
    Field field = FieldOf(race.Runners);
    const std::set<Combination> combinations = CombinationsOf(ticket);
    // A ticket whose points leave out every combination of the horses withdrawn was bet once they were: it never
    // staked those.
    const auto withdrawn = std::ranges::count_if(combinations, [&](const Combination& numbers) {
        return type != BetType::Wakuren && IsRefunded(type, numbers, field);
    });
    const bool bet_after = withdrawn > 0 && ticket.Points == std::ssize(combinations) - withdrawn;
    Outcome outcome{.Settled = true, .Staked = 0};
    for (const Combination& numbers : combinations) {
        // A bracket's pair with itself is on sale only where the frame has two runners.
        if (type == BetType::Wakuren && numbers[0] == numbers[1] && field.Entered[numbers[0]] < 2) continue;
        outcome.Staked += !bet_after || !IsRefunded(type, numbers, field);
        if (const auto found = paid.find(numbers); found != paid.end()) {
            ++outcome.Hits;
            outcome.Payout += found->second;
        } else if (IsRefunded(type, numbers, field) && !bet_after) {
            ++outcome.Refunds;
            outcome.Payout += 100;
        }
    }
    outcome.Payout *= ticket.Units;
    if (MakePayoutBlocks(RaceLine(race.Line)).empty()) return {.Staked = outcome.Staked};
    return outcome;
}

std::vector<BakenRecord> ReadBook(const Path& user_folder) {
    std::vector<BakenRecord> tickets;
    for (const Text& year : BookYears(user_folder)) {
        for (int month = 12; month >= 1; --month) {
            const auto file = ReadFile(BakenTicketFile(user_folder, year + IntToText(100 + month).View().Right(2)));
            if (!file) continue;
            for (std::size_t at = 0; at + BakenRecord::kSize <= file->size(); at += BakenRecord::kSize)
                tickets.push_back(*DecodeBaken(std::string_view(*file).substr(at, BakenRecord::kSize)));
        }
    }
    return tickets;
}

// The sums of a group as the book should show them.
struct Sums {
    std::set<Text> Races, HitRaces;
    std::int64_t Points = 0, Hits = 0, Stake = 0, Payout = 0;

    void Add(const BakenRecord& ticket) {
        const Text race = Text(ticket.RaceKey.View().Left(10)) + ticket.RaceKey.View().Field(15, 2);
        Races.insert(race);
        if (ticket.Hits > 0) HitRaces.insert(race);
        Points += ticket.Points;
        Hits += ticket.Hits;
        Stake += ticket.Stake();
        Payout += ticket.Payout;
    }
};

void ExpectSums(const BookGroup& group, const Sums& sums) {
    EXPECT_EQ(group.Races, std::ssize(sums.Races));
    EXPECT_EQ(group.HitRaces, std::ssize(sums.HitRaces));
    EXPECT_EQ(group.Points, sums.Points);
    EXPECT_EQ(group.Hits, sums.Hits);
    EXPECT_EQ(group.Stake, sums.Stake);
    EXPECT_EQ(group.Payout, sums.Payout);
}

// What the ticket is due from the race as the result window shows it, checked against what the book holds.
Outcome ExpectPaidAsShown(const BakenRecord& ticket, const StoredRace& race) {
    const Outcome expected = Expected(ticket, race);
    SCOPED_TRACE(ToUtf8(ticket.RaceKey + " " + BakenTypeLabel(ticket.BetType) + " " + TicketKumiText(ticket)));
    // Every race run before today has its payouts.
    if (ticket.RaceKey.View().Left(8) < kSampleToday) {
        EXPECT_TRUE(expected.Settled);
    }
    EXPECT_EQ(ticket.Settled != 0, expected.Settled);
    EXPECT_EQ(ticket.Hits, expected.Hits);
    EXPECT_EQ(ticket.Payout, expected.Payout);
    // A bracket formation counts a frame's pair with itself as the frames stood when it was bet, which the ticket
    // doesn't tell.
    const auto type = static_cast<BetType>(ticket.BetType);
    if (expected.Staked >= 0 && (type != BetType::Wakuren || ticket.BetMethod != ToCode(BetMethod::Formation))) {
        EXPECT_EQ(ticket.Points, expected.Staked);
    }
    return expected;
}

// The races of the season that were called off, found by the race numbers missing from the races run.
Lines CalledOff(const DataStore& store, const std::vector<SampleRace>& races) {
    std::set<Text> run, meetings;
    for (const SampleRace& race : races) {
        run.insert(race.Key);
        meetings.insert(race.Key.View().Left(14));
    }
    Lines called_off;
    for (const Text& meeting : meetings) {
        for (int number = 1; number <= 12; ++number) {
            const Text key = meeting + IntToText(100 + number).View().Right(2);
            if (!run.contains(key) && RaceLine(store.GetRecord("RA", key)).DataKubun() == "9")
                called_off.push_back(key);
        }
    }
    return called_off;
}

// The bets that the sample book doesn't draw: wheels about the winner and a placed horse, so that they hit (an exacta
// with its axis second, multi exacta and trifecta wheels, wheels of two axes); a box bet after the withdrawals; and
// the pairs of a frame with itself.
std::string UndrawnBets(const StoredRace& race, const SampleRace& sample) {
    const std::map<Combination, int> places = ShownPayouts(race.Line, PayoutKind::Fukusho);
    const std::map<Combination, int> wins = ShownPayouts(race.Line, PayoutKind::Tansho);
    if (places.size() < 2 || wins.empty() || sample.Runners < 4) return {};
    const int first = wins.begin()->first[0];
    int second = 0;
    for (const auto& [numbers, yen] : places) {
        if (numbers[0] != first) second = numbers[0];
    }
    struct Wheel {
        BetType Type;
        BetMethod Method;
        Kumiban Axes;
        bool Multi;
    };
    const Wheel wheels[] = {
        {BetType::Umatan, BetMethod::OneAxis, {-1, first, -1}, false},
        {BetType::Umatan, BetMethod::OneAxis, {second, -1, -1}, true},
        {BetType::Sanrentan, BetMethod::OneAxis, {-1, first, -1}, false},
        {BetType::Sanrentan, BetMethod::OneAxis, {second, -1, -1}, true},
        {BetType::Sanrentan, BetMethod::TwoAxis, {first, -1, second}, false},
        {BetType::Sanrentan, BetMethod::TwoAxis, {second, first, -1}, true},
        {BetType::Sanrenpuku, BetMethod::TwoAxis, {first, second, -1}, false},
    };
    std::string stream;
    for (const Wheel& wheel : wheels) {
        TouhyouRecord bet{.RaceKey = sample.Key,
                          .BetType = static_cast<std::uint8_t>(ToCode(wheel.Type)),
                          .BetMethod = static_cast<std::uint8_t>(ToCode(wheel.Method)),
                          .Multi = static_cast<std::uint8_t>(wheel.Multi),
                          .Units = 2,
                          .Status = 1};
        bet.SetJiku(wheel.Axes);
        for (int n = 1; n <= sample.Runners; ++n) {
            if (n == first || n == second) continue;
            for (auto& leg : bet.Selection) leg[static_cast<std::size_t>(n - 1)] = 1;
        }
        bet.Points = static_cast<int>(ExpandBet(BetSelection::Of(bet)).size());
        stream += EncodeTouhyou(bet);
    }
    // A quinella box of every runner bet after the withdrawals, when it counts only the combinations still on sale.
    const Field field = FieldOf(race.Runners);
    if (!field.Withdrawn.empty()) {
        TouhyouRecord bet{.RaceKey = sample.Key,
                          .BetType = ToCode(BetType::Umaren),
                          .BetMethod = ToCode(BetMethod::Box),
                          .Units = 1,
                          .Status = 1};
        for (int n = 1; n <= sample.Runners; ++n) bet.Selection[0][static_cast<std::size_t>(n - 1)] = 1;
        const int starters = sample.Runners - static_cast<int>(field.Withdrawn.size());
        bet.Points = starters * (starters - 1) / 2;
        stream += EncodeTouhyou(bet);
    }
    if (ShownPayouts(race.Line, PayoutKind::Wakuren).empty()) return stream;
    // A frame's pair with itself, alone and in a formation with every frame, bet before any of its runners was
    // withdrawn.
    std::map<int, int> entered;
    for (const Text& line : race.Runners) ++entered[RunnerLine(line).Wakuban()];
    for (const auto& [frame, count] : entered) {
        if (count < 2) continue;
        TouhyouRecord bet{.RaceKey = sample.Key, .BetType = ToCode(BetType::Wakuren), .Points = 1, .Units = 1};
        bet.SetJiku({frame, frame, -1});
        stream += EncodeTouhyou(bet);
        bet.BetMethod = ToCode(BetMethod::Formation);
        bet.SetJiku(kNoKumiban);
        bet.Selection[0][static_cast<std::size_t>(frame - 1)] = 1;
        BetSelection selection = BetSelection::Of(bet);
        for (const auto& [other, runners] : entered) {
            bet.Selection[1][static_cast<std::size_t>(other - 1)] = 1;
            selection.Select[1][static_cast<std::size_t>(other - 1)] = 1;
            selection.Zorome[static_cast<std::size_t>(other - 1)] = runners >= 2 ? 1 : 0;
        }
        bet.Points = static_cast<int>(ExpandBet(selection).size());
        stream += EncodeTouhyou(bet);
    }
    return stream;
}

class BookAgreesWithResults : public testing::Test {
protected:
    static void SetUpTestSuite() {
        program_ = new TempFolder;
        user_ = new TempFolder;
        const std::vector<SampleRace> races = FillSampleStore(program_->Root());
        state_ = new AppState(program_->Root());
        store_ = new DataStore(state_->Roots);
        WriteSampleBook(races, {.Tickets = 6000, .Races = static_cast<int>(races.size())}, user_->Root());
        // A win and a quinella box on each race called off.
        std::string stream;
        called_off_ = 0;
        for (const Text& key : CalledOff(*store_, races)) {
            TouhyouRecord bet{.RaceKey = key, .BetType = 0, .BetMethod = 0, .Points = 1, .Units = 3, .Status = 1};
            bet.SetJiku({2, -1, -1});
            stream += EncodeTouhyou(bet);
            bet.BetType = ToCode(BetType::Umaren);
            bet.BetMethod = ToCode(BetMethod::Box);
            bet.Points = 6;
            for (int n = 1; n <= 4; ++n) bet.Selection[0][n - 1] = 1;
            stream += EncodeTouhyou(bet);
            called_off_ += 2;
        }
        for (const SampleRace& race : races) stream += UndrawnBets(ReadRace(*store_, race.Key), race);
        ASSERT_TRUE(UpdateBakenchou(user_->Root(), stream, false));
    }
    static void TearDownTestSuite() {
        delete store_;
        delete state_;
        delete user_;
        delete program_;
    }

    static BookSummary Summarise(const BookFilter& filter) {
        return SummariseBook(user_->Root(), BookYears(user_->Root()), filter, [](TextView key) {
            const StoredRace race = ReadRace(*store_, key);
            return RaceOutcome(race.Line, race.Runners);
        });
    }

    static inline TempFolder* program_ = nullptr;
    static inline TempFolder* user_ = nullptr;
    static inline AppState* state_ = nullptr;
    static inline DataStore* store_ = nullptr;
    static inline int called_off_ = 0;
};

TEST_F(BookAgreesWithResults, EachTicketIsPaidWhatItsRaceReturnsForItsCombinations) {
    Summarise({.Grouping = BookGrouping::Year});
    const std::vector<BakenRecord> tickets = ReadBook(user_->Root());
    std::map<Text, StoredRace> races;
    std::map<BetType, int> hits;
    int refunds = 0, dead_heats = 0, short_fields = 0, cancelled = 0;
    for (const BakenRecord& ticket : tickets) {
        auto [found, added] = races.try_emplace(ticket.RaceKey);
        if (added) found->second = ShownRace(*store_, ticket.RaceKey);
        const StoredRace& race = found->second;
        const auto type = static_cast<BetType>(ticket.BetType);
        const Outcome expected = ExpectPaidAsShown(ticket, race);
        // Bracket quinella is sold only in a race of nine runners or more: the book holds no ticket that a paid race
        // didn't sell.
        if (type == BetType::Wakuren && !MakePayoutBlocks(RaceLine(race.Line)).empty()) {
            EXPECT_FALSE(ShownPayouts(race.Line, PayoutKind::Wakuren).empty()) << ToUtf8(ticket.RaceKey);
        }
        hits[type] += expected.Hits > 0;
        refunds += expected.Refunds > 0;
        dead_heats += ShownPayouts(race.Line, PayoutKind::Tansho).size() > 1;
        short_fields += ShownPayouts(race.Line, PayoutKind::Fukusho).size() == 2;
        cancelled += RaceLine(race.Line).DataKubun() == "9";
    }
    // The season holds each of the awkward races, and the book tickets on them.
    EXPECT_EQ(cancelled, called_off_);
    EXPECT_GT(called_off_, 0);
    EXPECT_GT(refunds, 0);
    EXPECT_GT(dead_heats, 0);
    EXPECT_GT(short_fields, 0);
    for (int code = 0; code < kBetTypeCount; ++code) EXPECT_GT(hits[static_cast<BetType>(code)], 0) << code;
}

// The key of the group that a ticket falls in, as the summary's own groups can be told apart: by the key of the
// month, day or race, and by the leading digits of a year's, course's or bet type's label.
Text GroupKey(BookGrouping grouping, const BakenRecord& ticket) {
    const TextView key = ticket.RaceKey;
    switch (grouping) {
        case BookGrouping::Year: return key.Left(4);
        case BookGrouping::Month: return key.Left(6);
        case BookGrouping::Day: return key.Left(8);
        case BookGrouping::Race: return key.Left(16);
        case BookGrouping::Course: return key.Field(9, 2);
        case BookGrouping::BetType: return BakenTypeLabel(ticket.BetType);
    }
    return {};
}

Text GroupKey(BookGrouping grouping, const BookGroup& group) {
    switch (grouping) {
        case BookGrouping::Year: return group.Label.View().Left(4);
        case BookGrouping::Course: return group.Label.View().Left(2);
        case BookGrouping::BetType: return group.Label;
        default: return group.Key;
    }
}

// Every total of the book, under each grouping and filter, against the sums of the tickets in its files.
void ExpectTotalsOfTickets(const std::function<BookSummary(const BookFilter&)>& summarise, const Path& user_folder) {
    summarise({});
    const std::vector<BakenRecord> tickets = ReadBook(user_folder);
    std::vector<BookFilter> filters;
    for (const BookGrouping grouping : {BookGrouping::Year, BookGrouping::Month, BookGrouping::Day, BookGrouping::Race,
                                        BookGrouping::Course, BookGrouping::BetType})
        filters.push_back({.Grouping = grouping});
    for (int type = 0; type < kBetTypeCount; ++type)
        filters.push_back({.Grouping = BookGrouping::Day, .BetType = type});
    filters.push_back({.Grouping = BookGrouping::Race, .Course = 5});
    filters.push_back({.Year = "2025", .Grouping = BookGrouping::Month, .Course = 9, .BetType = 3});
    for (const BookFilter& filter : filters) {
        SCOPED_TRACE(testing::Message() << "grouping " << static_cast<int>(filter.Grouping) << " course "
                                        << filter.Course << " type " << filter.BetType);
        std::map<Text, Sums> groups;
        Sums all;
        for (const BakenRecord& ticket : tickets) {
            if (filter.Course > 0 && ticket.RaceKey.View().Field(9, 2).ToInt() != filter.Course) continue;
            if (filter.BetType >= 0 && ticket.BetType != filter.BetType) continue;
            if (!filter.Year.IsEmpty() && ticket.RaceKey.View().Left(4) != filter.Year) continue;
            groups[GroupKey(filter.Grouping, ticket)].Add(ticket);
            all.Add(ticket);
        }
        const BookSummary summary = summarise(filter);
        ASSERT_FALSE(summary.Failed);
        ASSERT_EQ(summary.Groups.size(), groups.size());
        ASSERT_GT(all.Stake, 0);
        for (std::size_t row = 0; row < summary.Groups.size(); ++row) {
            const BookGroup& group = summary.Groups[row];
            SCOPED_TRACE(ToUtf8(group.Label));
            const auto found = groups.find(GroupKey(filter.Grouping, group));
            ASSERT_NE(found, groups.end());
            ExpectSums(group, found->second);
            const Lines& cells = summary.Rows[row];
            EXPECT_EQ(ToUtf8(cells[3]), ToUtf8(Figure(found->second.Stake, 8)));
            EXPECT_EQ(ToUtf8(cells[4]), ToUtf8(Figure(found->second.Payout, 8)));
            // The return rate in whole percent, cut.
            if (group.Payout > 0 && group.Payout < group.Stake * 10) {
                EXPECT_EQ(ToUtf8(cells[6]), ToUtf8(Format("{:3}%", group.Payout * 100 / group.Stake)));
            }
        }
        // The newest row's running totals and the rate below the rows are those of every ticket shown.
        if (filter.Grouping <= BookGrouping::Race) {
            EXPECT_THAT(ToUtf8(summary.Rows.front()[8]),
                        testing::EndsWith(ToUtf8(Figure(all.Payout, 9) + "/" + Figure(all.Stake, 9))));
            EXPECT_THAT(ToUtf8(summary.Rows.front()[9]),
                        testing::EndsWith(
                            ToUtf8(Figure(std::ssize(all.HitRaces), 4) + "/" + Figure(std::ssize(all.Races), 4))));
        }
        EXPECT_THAT(ToUtf8(summary.Info),
                    testing::HasSubstr(ToUtf8(Figure(all.Payout, 9) + "/" + Figure(all.Stake, 9))));
        // The return rate below the rows in hundredths of a percent, rounded; the newest row's in tenths, cut.
        if (all.Payout > 0 && all.Payout < all.Stake * 10) {
            const std::int64_t hundredths = (all.Payout * 20000 + all.Stake) / (2 * all.Stake);
            const std::int64_t tenths = all.Payout * 1000 / all.Stake;
            EXPECT_THAT(
                ToUtf8(summary.Info),
                testing::StartsWith(ToUtf8("回収率 "_t + Format("{:3}.{:02}%", hundredths / 100, hundredths % 100))));
            if (filter.Grouping <= BookGrouping::Race) {
                EXPECT_THAT(ToUtf8(summary.Rows.front()[8]),
                            testing::StartsWith(ToUtf8(Format("{:3}.{}% ", tenths / 10, tenths % 10))));
            }
        }
    }
}

TEST_F(BookAgreesWithResults, EveryTotalIsTheSumOfItsTickets) {
    ExpectTotalsOfTickets(Summarise, user_->Root());
}

// A race's tickets deleted, and a ticket of another race.
TEST_F(BookAgreesWithResults, EveryTotalIsTheSumOfTheTicketsLeftByADeletion) {
    // Of races that were run: those called off are counted elsewhere.
    std::vector<BookGroup> races;
    for (BookGroup& group : Summarise({.Grouping = BookGrouping::Race}).Groups) {
        if (RaceLine(store_->GetRecord("RA", group.Key)).DataKubun() != "9") races.push_back(std::move(group));
    }
    ASSERT_GT(races.size(), 10U);
    const BookGroup& race = races[races.size() / 2];
    ASSERT_EQ(DeleteRace(user_->Root(), race.Key).Result, Deleted::Done);
    const TicketList other = ListTickets(user_->Root(), BookGrouping::Race, races[3].Key);
    ASSERT_GT(other.Rows.size(), 1U);
    const Text ticket_key = other.Rows[1][ticket_column::kRace].View().Right(kBakenKeyLength);
    ASSERT_EQ(DeleteTicket(user_->Root(), ticket_key).Result, Deleted::Done);
    for (const BakenRecord& ticket : ReadBook(user_->Root())) {
        EXPECT_NE(ticket.RaceKey, race.Key);
        EXPECT_NE(GetBakenKey(ticket), ticket_key);
    }
    ExpectTotalsOfTickets(Summarise, user_->Root());
}

TEST_F(BookAgreesWithResults, TheBookReadsBackAsShownOnceSavedAndReopened) {
    std::vector<std::pair<BookSummary, std::vector<TicketList>>> shown;
    for (int reading = 0; reading < 2; ++reading) {
        // The second reading has no race to settle by: all it shows comes from the files that the first saved.
        const BookSummary summary =
            reading == 0 ? Summarise({.Grouping = BookGrouping::Race})
                         : SummariseBook(user_->Root(), BookYears(user_->Root()), {.Grouping = BookGrouping::Race},
                                         [](TextView) { return RaceOutcome(); });
        std::vector<TicketList> lists;
        for (const BookGroup& group : summary.Groups)
            lists.push_back(ListTickets(user_->Root(), BookGrouping::Race, group.Key));
        shown.emplace_back(summary, std::move(lists));
    }
    const auto& [before, before_lists] = shown[0];
    const auto& [after, after_lists] = shown[1];
    EXPECT_EQ(after.Rows, before.Rows);
    EXPECT_EQ(after.Info, before.Info);
    ASSERT_EQ(after_lists.size(), before_lists.size());
    for (std::size_t k = 0; k < before_lists.size(); ++k) {
        EXPECT_FALSE(after_lists[k].Failed);
        EXPECT_EQ(after_lists[k].Rows, before_lists[k].Rows);
    }
    // Every ticket of a race that has its payouts, or was called off, is settled, and the list of its race shows it
    // once with what it was paid.
    std::map<Text, int> listed;
    for (const TicketList& list : after_lists) {
        for (const Lines& row : list.Rows) {
            ++listed[row[ticket_column::kRace].View().Right(kBakenKeyLength) + row[ticket_column::kPayout]];
        }
    }
    int settled = 0;
    const std::vector<BakenRecord> tickets = ReadBook(user_->Root());
    for (const BakenRecord& ticket : tickets) {
        const StoredRace race = ReadRace(*store_, ticket.RaceKey);
        SCOPED_TRACE(ToUtf8(ticket.RaceKey + " " + TicketKumiText(ticket)));
        EXPECT_EQ(ticket.Settled != 0,
                  race.Line.Length() >= kPayoutLineLength || RaceLine(race.Line).DataKubun() == "9");
        const Text payout = ticket.Settled != 0 ? Figure(ticket.Payout, 9) : Text();
        EXPECT_EQ(listed[GetBakenKey(ticket) + payout], 1);
        settled += ticket.Settled;
    }
    EXPECT_EQ(std::accumulate(listed.begin(), listed.end(), std::size_t{0},
                              [](std::size_t sum, const auto& entry) { return sum + entry.second; }),
              tickets.size());
    EXPECT_GT(settled, 1000);
}

// As when the same bets are recorded again once their races have been paid.
TEST_F(BookAgreesWithResults, ATicketFiledAgainIsStakedAndPaidAnew) {
    Summarise({});
    const std::vector<BakenRecord> before = ReadBook(user_->Root());
    std::string stream;
    for (const BakenRecord& ticket : before) {
        stream += EncodeTouhyou({.RaceKey = ticket.RaceKey,
                                 .BetType = ticket.BetType,
                                 .BetMethod = ticket.BetMethod,
                                 .Multi = ticket.Multi,
                                 .Axis = ticket.Axis,
                                 .Selection = ticket.Selection,
                                 .Points = ticket.Points,
                                 .Units = ticket.Units,
                                 .Odds = ticket.Odds,
                                 .Status = 1});
    }
    ASSERT_TRUE(UpdateBakenchou(user_->Root(), stream, false));
    const BookSummary summary = Summarise({.Grouping = BookGrouping::Year});
    const std::vector<BakenRecord> after = ReadBook(user_->Root());
    ASSERT_EQ(after.size(), before.size());
    std::int64_t stake = 0, payout = 0;
    for (std::size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(ToUtf8(before[k].RaceKey + " " + TicketKumiText(before[k])));
        EXPECT_EQ(after[k].Units, 2 * before[k].Units);
        EXPECT_EQ(after[k].Settled, before[k].Settled);
        EXPECT_EQ(after[k].Hits, before[k].Hits);
        EXPECT_EQ(after[k].Payout, 2 * before[k].Payout);
        stake += after[k].Stake();
        payout += after[k].Payout;
    }
    EXPECT_THAT(ToUtf8(summary.Info), testing::HasSubstr(ToUtf8(Figure(payout, 9) + "/" + Figure(stake, 9))));
}

// The races of the day are paid by a later download, and a book summed up before it settles their tickets by it.
TEST(BookAcrossADownload, SettlesTheTicketsOfRacesPaidSinceAsTheirResultsShow) {
    const TempFolder program;
    const TempFolder user;
    const std::vector<SampleRace> races = FillSampleStore(program.Root());
    WriteSampleBook(races, {.Tickets = 1500, .Races = 150}, user.Root());
    const AppState state(program.Root());
    const DataStore store(state.Roots);
    const auto summarise = [&] {
        SummariseBook(user.Root(), BookYears(user.Root()), {}, [&](TextView key) {
            const StoredRace race = ReadRace(store, key);
            return RaceOutcome(race.Line, race.Runners);
        });
    };
    summarise();
    SeasonOptions later = SmallSeason();
    later.Today = "20251206";
    FillSampleStore(program.Root(), later);
    summarise();
    int paid_since = 0;
    for (const BakenRecord& ticket : ReadBook(user.Root())) {
        const StoredRace race = ShownRace(store, ticket.RaceKey);
        paid_since += ExpectPaidAsShown(ticket, race).Settled && ticket.RaceKey.View().Left(8) >= kSampleToday;
    }
    EXPECT_GT(paid_since, 100);
}

}  // namespace
}  // namespace sorvan
