// Writes races and runners for the prediction's tests. The defaults are a mile on turf at Tokyo on 9 June 2024.
#pragma once

#include <array>
#include <vector>

#include "common/racecard/race_card_model.h"
#include "sorvan/yosou/context.h"

namespace sorvan::yosou {

// A jockey of each tier on the main courses.
inline constexpr TextView kJockeyOfTier[] = {"00666", "00945", "05212", "00895", "00732",
                                             "01100", "01077", "99999", "01074", "01089"};
inline constexpr int kTurfTrack = 11;
inline constexpr int kDirtTrack = 23;

struct TestRace {
    TextView Date = "20240609";
    TextView Course = "05";
    int Kind = 13;
    int Cond = 5;
    TextView Grade = " ";
    int Track = kTurfTrack;
    int Dist = 1600;
};

// In a field of 16, under today's jockey and weight.
struct TestRun {
    TextView Date;  // empty: four weeks before the next later one
    int Kind = 13;
    int Cond = 5;
    TextView Grade = " ";
    int Track = kTurfTrack;
    int Dist = 1600;
    int Ijyou = 0;
    int Finish = 5;
    int Ninki = 5;
    int Figure = 60;
    int Margin = 5;
    int Last3F = 350;
    std::array<int, 4> Corners{0, 0, 8, 8};
};

// A four-year-old.
struct TestHorse {
    int Tier = 5;
    Placings Career{1, 0, 0, 0, 0, 1};  // all of it in central racing, on the surface of its newest run
    std::vector<TestRun> Runs;
};

RaceCardModel MakeCard(const TestRace& race, const std::vector<TestHorse>& horses);
// The facts of the card's first runner.
Ctx ContextOf(const RaceCardModel& card);

}  // namespace sorvan::yosou
