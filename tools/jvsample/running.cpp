#include "tools/jvsample/running.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/jvsample/entries.h"
#include "tools/jvsample/market.h"

namespace sorvan::sample {
namespace {

constexpr double kSecondsPerLength = 0.165;
constexpr int kLapMetres = 200;

struct MarginBand {
    double UpToLengths;
    TextView Code;
};

constexpr MarginBand kMargins[] = {
    {0.1, "H  "},  {0.2, "A  "},  {0.4, "K  "},  {0.62, " 12"}, {0.87, " 34"}, {1.12, "1  "}, {1.37, "114"},
    {1.62, "112"}, {1.87, "134"}, {2.25, "2  "}, {2.75, "212"}, {3.25, "3  "}, {3.75, "312"}, {4.5, "4  "},
    {5.5, "5  "},  {6.5, "6  "},  {7.5, "7  "},  {8.5, "8  "},  {9.5, "9  "},  {10.5, "Z  "},
};

TextView MarginCode(double seconds) {
    for (const MarginBand& band : kMargins) {
        if (seconds < band.UpToLengths * kSecondsPerLength) return band.Code;
    }
    return "T  ";
}

// Seconds a kilometre of the very best horses.
double RecordPace(const Race& race) {
    const Route& way = race.Way;
    if (way.IsJump()) return (way.IsJumpOverDirt() ? 64.5 : 64.0) + (way.Distance - 2700) / 380.0;
    const double stretch = std::log(way.Distance / 1200.0);
    if (way.IsDirt()) return 57.8 + 6.3 * stretch;
    const bool heavy_turf = race.Course == 1 || race.Course == 2;
    return 55.9 + 5.6 * stretch + (way.IsStraight() ? -1.6 : heavy_turf ? 0.9 : 0);
}

double WinningTime(World& world, const Race& race) {
    // Rain slows the turf and speeds up the dirt.
    constexpr double kTurfGoing[] = {0, 0.5, 1.1, 2.0};
    constexpr double kDirtGoing[] = {0, -0.25, -0.55, -0.6};
    Random day(world.Seed, {race.Day.Digits(), race.Course, race.Way.IsDirt()});
    const double going = (race.Way.IsDirt() ? kDirtGoing : kTurfGoing)[race.Going() - 1] + day.Normal(0.2);
    return ExpectedWinningTime(race) + (going + world.Dice.Normal(0.25)) * race.Way.Distance / 1000;
}

void WeighRunners(World& world, Race& race) {
    for (Runner& runner : race.Runners) {
        if (runner.Trouble == Mishap::Scratched || race.Where == Circuit::Overseas) continue;
        const Horse& horse = *runner.Mount;
        runner.BodyWeight = horse.BodyWeight + static_cast<int>(std::lround(world.Dice.Normal(2))) * 2;
        for (const Run& run : horse.Runs) {
            if (run.Entry->BodyWeight != 0) runner.WeightChange = runner.BodyWeight - run.Entry->BodyWeight;
        }
    }
}

// A starter on its way round.
struct Effort {
    Runner* Entry;
    double Performance;
    double EarlySpeed;
    double Behind = 0;        // seconds, at the finish
    double BehindAtTurn = 0;  // seconds, three furlongs out
};

// The best first, a faller last.
std::vector<Effort> MakeEfforts(World& world, Race& race) {
    std::vector<Effort> efforts;
    for (Runner& runner : race.Runners) {
        if (!runner.Started()) continue;
        const Horse& horse = *runner.Mount;
        const double early = horse.Keenness + world.Dice.Normal(0.5);
        const double performance = Merit(horse, race.Way) + runner.Jockey->Skill + 0.1 * early + world.Dice.Normal(0.8);
        efforts.push_back({&runner, runner.Trouble == Mishap::Fell ? -99 : performance, early});
    }
    std::ranges::stable_sort(efforts, std::greater<>(), &Effort::Performance);
    return efforts;
}

void Finish(World& world, Race& race, std::vector<Effort>& efforts) {
    const double winning_time = WinningTime(world, race);
    const double spread = (race.Way.IsJump() ? 0.9 : race.Way.IsDirt() ? 0.42 : 0.26) * race.Way.Distance / 1000;
    const std::size_t tied = race.Has(Incident::DeadHeat) ? (race.Day.IsSunday() ? 2 + world.Dice.Next() % 2 : 1) : 0;
    // Results list the horses of a dead heat by number, and the second of them bears the mark.
    if (tied != 0 && efforts[tied].Entry->Number < efforts[tied - 1].Entry->Number) {
        std::swap(efforts[tied].Entry, efforts[tied - 1].Entry);
        std::swap(efforts[tied].EarlySpeed, efforts[tied - 1].EarlySpeed);
    }
    for (std::size_t i = 0; i < efforts.size() && efforts[i].Entry->Trouble != Mishap::Fell; ++i) {
        Runner& runner = *efforts[i].Entry;
        runner.Arrival = static_cast<int>(i) + 1;
        if (i > 0) {
            // Beaten horses are eased, so the gaps grow down the field.
            const double lead = efforts[i - 1].Performance - efforts[i].Performance;
            const double gap = i == tied ? 0 : lead * spread * (0.7 + 0.09 * static_cast<double>(i));
            efforts[i].Behind = efforts[i - 1].Behind + gap;
            runner.Margin = i == tied ? TextView("D  ") : MarginCode(gap);
            if (i == tied) {
                runner.Arrival = efforts[i - 1].Entry->Arrival;
                runner.DeadHeat = efforts[i - 1].Entry->DeadHeat = true;
            }
        }
        runner.Time = static_cast<int>((winning_time + efforts[i].Behind) * 10);
        race.Finishers.push_back(&runner);
    }
}

// The stewards take objection to the second past the post: it is struck out, or put back behind the fourth.
void AwardPlaces(Race& race, std::vector<Effort> efforts) {
    if (race.Has(Incident::Disqualification)) efforts[1].Entry->Trouble = Mishap::Disqualified;
    if (race.Has(Incident::Demotion)) {
        efforts[1].Entry->Trouble = Mishap::Demoted;
        std::rotate(efforts.begin() + 1, efforts.begin() + 2, efforts.begin() + 4);
    }
    for (const Effort& effort : efforts) {
        Runner& runner = *effort.Entry;
        if (runner.Trouble == Mishap::Fell || runner.Trouble == Mishap::Disqualified) continue;
        const bool level = !race.Placed.empty() && race.Placed.back()->Arrival == runner.Arrival;
        runner.Place = static_cast<int>(race.Placed.size()) + (level ? 0 : 1);
        race.Placed.push_back(&runner);
        const int shared_with = runner.Place + (runner.DeadHeat ? 1 : 0);
        runner.Prize = (race.Prize(runner.Place) + race.Prize(shared_with)) / 2;
        runner.AddedPrize = (race.AddedPrize(runner.Place) + race.AddedPrize(shared_with)) / 2;
    }
}

// The first half's share against the second half's in an evenly judged race.
double UsualHalfRatio(const Route& way) {
    const double stretch = std::abs(std::log(way.Distance / 1200.0));
    return way.IsTurf() ? std::min(0.945 + 0.107 * stretch, 1.02) : 0.929 + 0.09 * stretch;
}

// A standing start, a dash for position, a breather, and the run for home.
double LapShape(const Route& way, int lap, int count) {
    constexpr double kOpening[] = {1.05, 0.93, 0.98};
    constexpr double kTurfClosing[] = {1.0, 0.965, 0.975};
    constexpr double kDirtClosing[] = {1.025, 0.985, 0.99};
    if (count - lap <= 3) return (way.IsTurf() ? kTurfClosing : kDirtClosing)[count - lap - 1];
    return lap < 3 ? kOpening[lap] : 1.015;
}

void TimeLaps(World& world, Race& race) {
    const int distance = race.Way.Distance;
    const int count = (distance + kLapMetres - 1) / kLapMetres;
    std::vector<double> laps;
    std::vector<double> early_shares;
    double first_half = 0;
    for (int lap = 0; lap < count; ++lap) {
        const int end = distance - (count - 1 - lap) * kLapMetres;
        const int metres = std::min(end, kLapMetres);
        const double standing_start = (kLapMetres - metres) * 0.13;
        laps.push_back((metres + standing_start) * (LapShape(race.Way, lap, count) + world.Dice.Normal(0.01)));
        early_shares.push_back(std::clamp((distance / 2.0 - (end - metres)) / metres, 0.0, 1.0));
        first_half += laps.back() * early_shares.back();
    }
    const double second_half = std::accumulate(laps.begin(), laps.end(), 0.0) - first_half;
    const double tilt = (UsualHalfRatio(race.Way) + world.Dice.Normal(0.027)) * second_half / first_half;
    for (std::size_t i = 0; i < laps.size(); ++i) laps[i] *= 1 + (tilt - 1) * early_shares[i];

    // Rounding the running total makes the laps add up to the winner's time.
    std::partial_sum(laps.begin(), laps.end(), laps.begin());
    int elapsed = 0;
    for (double total : laps) {
        race.Laps.push_back(static_cast<int>(std::lround(total / laps.back() * race.Finishers[0]->Time)) - elapsed);
        elapsed += race.Laps.back();
    }
}

// The field at one of the four corners, the leader first.
std::vector<Effort*> OrderAtCorner(World& world, std::vector<Effort>& efforts, int corner) {
    constexpr double kWeightOfFinish[] = {0.05, 0.08, 0.3, 0.55};
    std::vector<std::pair<double, Effort*>> scored;
    for (Effort& effort : efforts) {
        const bool fallen = effort.Entry->Trouble == Mishap::Fell;
        if (fallen && corner >= 2) continue;
        const double strength = fallen ? efforts[efforts.size() / 2].Performance : effort.Performance;
        scored.emplace_back(-effort.EarlySpeed - kWeightOfFinish[corner] * strength + world.Dice.Normal(0.08), &effort);
    }
    std::ranges::sort(scored);
    std::vector<Effort*> order;
    for (const auto& [score, effort] : scored) order.push_back(effort);
    return order;
}

// Horses abreast stand in brackets and share a position, "*" marks the one just ahead, "-" and "=" wider gaps.
Text PassCorner(World& world, const std::vector<Effort*>& order, int corner) {
    Text text;
    double behind = 0;
    for (std::size_t first = 0; first < order.size();) {
        const std::size_t abreast =
            std::min(order.size() - first, static_cast<std::size_t>(1 + world.Dice.Skewed(2 + corner / 2 + 1)));
        if (first > 0) {
            const double gap = world.Dice.Unit();
            behind += gap > 0.97 ? 0.9 : gap > 0.88 ? 0.45 : 0.16;
            if (gap > 0.88) {
                text += gap > 0.97 ? '=' : '-';
            } else if (abreast == 1 && !text.EndsWith(")")) {
                text += ',';
            }
        }
        if (abreast > 1) text += first == 0 ? TextView("(*") : TextView("(");
        for (std::size_t i = first; i < first + abreast; ++i) {
            if (i > first) text += ',';
            text += IntToText(order[i]->Entry->Number);
            order[i]->Entry->CornerPositions[static_cast<std::size_t>(corner)] =
                first == 0 && i > 0 ? 2 : static_cast<int>(first) + 1;
            if (corner == 3) order[i]->BehindAtTurn = behind;
        }
        if (abreast > 1) text += ')';
        first += abreast;
    }
    return text;
}

void GoRound(World& world, Race& race, std::vector<Effort>& efforts) {
    for (int corner = 4 - race.Way.Corners; corner < 4; ++corner) {
        race.CornerOrders.push_back(PassCorner(world, OrderAtCorner(world, efforts, corner), corner));
    }
    const int count = static_cast<int>(efforts.size());
    if (race.Way.Corners == 0) {
        for (int i = 0; Effort * effort : OrderAtCorner(world, efforts, 2)) effort->BehindAtTurn = 0.06 * i++;
    }
    for (const Effort& effort : efforts) {
        Runner& runner = *effort.Entry;
        if (runner.Time == 0) continue;
        const auto& positions = runner.CornerPositions;
        const int at_turn =
            race.Way.Corners > 0 ? positions[3] : 1 + static_cast<int>(std::lround(effort.BehindAtTurn / 0.06));
        const bool led =
            race.Way.Corners > 0 ? std::count(positions.begin(), positions.end() - 1, 1) > 0 : at_turn == 1;
        runner.Style = led ? 1 : at_turn <= 4 ? 2 : at_turn * 3 <= count * 2 ? 3 : 4;
        // Over jumps the records give the mean time of one furlong instead.
        runner.LastThreeFurlongs = race.IsJump() ? runner.Time * kLapMetres / race.Way.Distance
                                                 : ClosingTime(race, 3) + runner.Time - race.Finishers[0]->Time -
                                                       static_cast<int>(effort.BehindAtTurn * 10);
    }
}

}  // namespace

double ExpectedWinningTime(const Race& race) {
    constexpr double kSlowerByRank[] = {2.7, 2.2, 1.65, 1.4, 1.2, 0.95, 2.2, 1.2};
    const double slower = kSlowerByRank[static_cast<int>(race.Class)] + (race.AgeGroup == Ages::Two ? 0.2 : 0) -
                          (race.IsGraded() ? 0.2 : 0);
    const double away = race.Where == Circuit::Central ? 0 : 2;
    return (RecordPace(race) + slower * (race.Way.IsDirt() ? 1.45 : 1) + away) * race.Way.Distance / 1000;
}

void RunRace(World& world, Race& race) {
    WeighRunners(world, race);
    std::vector<Effort> efforts = MakeEfforts(world, race);
    Finish(world, race, efforts);
    AwardPlaces(race, efforts);
    if (race.Where != Circuit::Central) return;
    if (!race.IsJump()) TimeLaps(world, race);
    GoRound(world, race, efforts);
    for (const Quote& quote : Market(race).RankedPool(Bet::Win)) {
        Runner& runner = race.Runners[static_cast<std::size_t>(quote.Numbers[0] - 1)];
        runner.Odds = quote.Odds;
        runner.Popularity = quote.Popularity;
    }
}

int OpeningTime(const Race& race, int count) {
    return race.Laps.empty() ? 0 : std::accumulate(race.Laps.begin(), race.Laps.begin() + count, 0);
}

int ClosingTime(const Race& race, int count) {
    if (race.IsJump() && !race.Finishers.empty())
        return race.Finishers[0]->Time * count * kLapMetres / race.Way.Distance * 97 / 100;
    return race.Laps.empty() ? 0 : std::accumulate(race.Laps.end() - count, race.Laps.end(), 0);
}

}  // namespace sorvan::sample
