#include "tools/jvsample/sample_book.h"

#include <algorithm>
#include <stdexcept>

#include "sorvan/betting/logic/bet_expansion.h"
#include "sorvan/betting/logic/book_files.h"
#include "tools/jvsample/random.h"

namespace sorvan {
namespace {

constexpr int kDraws = 20;  // to find a bet that covers a combination

// In percent: win, place, bracket quinella, quinella, wide, exacta, trio, trifecta.
constexpr std::array<int, kBetTypeCount> kTypeShares{15, 10, 5, 20, 10, 10, 15, 15};

// The race's market sells bracket quinella only to a field of nine or more.
constexpr int kLeastBracketRunners = 9;

BetType DrawType(sample::Random& random, int runners) {
    const bool brackets = runners >= kLeastBracketRunners;
    const int bracket_share = kTypeShares[static_cast<std::size_t>(ToCode(BetType::Wakuren))];
    int draw = random.Below(brackets ? 100 : 100 - bracket_share);
    for (int code = 0; code < kBetTypeCount; ++code) {
        if (!brackets && code == ToCode(BetType::Wakuren)) continue;
        draw -= kTypeShares[static_cast<std::size_t>(code)];
        if (draw < 0) return static_cast<BetType>(code);
    }
    return BetType::Tansho;
}

BetMethod DrawMethod(sample::Random& random, BetType type) {
    if (LegCount(type) == 1) return BetMethod::Single;
    const int draw = random.Below(100);
    if (draw < 60) return BetMethod::Single;
    if (draw < 80) return BetMethod::Box;
    if (draw < 90) return BetMethod::Formation;
    return BetMethod::OneAxis;
}

// Distinct numbers from 1 to `count`, ascending.
std::vector<int> DrawNumbers(sample::Random& random, int count, int wanted) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) numbers[static_cast<std::size_t>(n)] = n + 1;
    random.Shuffle(numbers);
    numbers.resize(static_cast<std::size_t>(std::min(wanted, count)));
    std::ranges::sort(numbers);
    return numbers;
}

void Take(TouhyouRecord& bet, int leg, const std::vector<int>& numbers) {
    for (int n : numbers) bet.Selection[static_cast<std::size_t>(leg)][static_cast<std::size_t>(n - 1)] = 1;
}

TouhyouRecord DrawBet(sample::Random& random, const SampleRace& race) {
    const BetType type = DrawType(random, race.Runners);
    const BetMethod method = DrawMethod(random, type);
    const int count = std::min(race.Runners, CountsFrames(type) ? kMaxWakuban : kMaxUmaban);
    const int legs = LegCount(type);
    TouhyouRecord bet{.RaceKey = race.Key,
                      .BetType = static_cast<std::uint8_t>(ToCode(type)),
                      .BetMethod = static_cast<std::uint8_t>(ToCode(method)),
                      .Units = random.Between(1, 10),
                      .Status = 1};
    bet.SetJiku(kNoKumiban);
    switch (method) {
        case BetMethod::Single: {
            std::vector<int> numbers = DrawNumbers(random, count, legs);
            if (IsOrdered(type)) random.Shuffle(numbers);
            Kumiban axis = kNoKumiban;
            for (std::size_t leg = 0; leg < numbers.size(); ++leg) axis[leg] = numbers[leg];
            SortKumiban(type, axis);
            bet.SetJiku(axis);
            bet.Odds = 10 + random.Skewed(legs * 3000);
            break;
        }
        case BetMethod::Box: Take(bet, 0, DrawNumbers(random, count, legs + random.Below(3))); break;
        case BetMethod::Formation:
            for (int leg = 0; leg < legs; ++leg) Take(bet, leg, DrawNumbers(random, count, 1 + random.Below(3)));
            break;
        default: {
            const std::vector<int> numbers = DrawNumbers(random, count, legs + random.Below(3));
            bet.SetJiku({numbers.front(), -1, -1});
            Take(bet, 0, std::vector<int>(numbers.begin() + 1, numbers.end()));
        }
    }
    bet.Points = static_cast<int>(ExpandBet(BetSelection::Of(bet)).size());
    return bet;
}

}  // namespace

void WriteSampleBook(const std::vector<SampleRace>& races, const BookOptions& options, const Path& user_folder) {
    std::vector<const SampleRace*> chosen;
    for (const SampleRace& race : races) {
        if (race.Runners >= 3) chosen.push_back(&race);
    }
    const auto newest = static_cast<std::size_t>(std::max(options.Races, 1));
    if (chosen.size() > newest) chosen.erase(chosen.begin(), chosen.end() - static_cast<std::ptrdiff_t>(newest));
    if (chosen.empty()) return;
    std::string stream;
    for (int ticket = 0; ticket < options.Tickets; ++ticket) {
        const SampleRace& race = *chosen[static_cast<std::size_t>(ticket) % chosen.size()];
        sample::Random random(options.Seed, {ticket});
        for (int draw = 0; draw < kDraws; ++draw) {
            const TouhyouRecord bet = DrawBet(random, race);
            if (bet.Points == 0) continue;
            stream += EncodeTouhyou(bet);
            break;
        }
    }
    if (!UpdateBakenchou(user_folder, stream, false))
        throw FileError(user_folder, "the betting book couldn't be saved");
}

}  // namespace sorvan
