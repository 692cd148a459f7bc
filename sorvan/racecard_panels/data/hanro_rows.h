// The rows of the slope-training list: a horse's timed gallops on the uphill course, between its races.
#pragma once

#include <vector>

#include "common/racecard/race_card_model.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace hanro_column {
// The centre's or course's cell begins with a byte, not drawn, that marks the fastest gallop of its week.
enum : int { kDate, kCenter, k800, k600, k400, k200, kRace, kCount };
inline constexpr int kMarkBytes = 1;
}  // namespace hanro_column

// A gallop's time cell holds its total and, in brackets, the lap of its first furlong: "0.52.3(13.2)". Either reads as
// nines when it wasn't taken.
inline constexpr TextView kHanroNoTotal = "9.99.9";
inline constexpr TextView kHanroNoLap = "(99.9)";

// The periods of BX_HanroKikan, by item.
const Lines& GetHanroKikanItems();

// At most one of the two limits is set.
struct HanroPeriod {
    static constexpr int kNoDays = 99999;
    static constexpr int kNoRun = 999;

    int DayLimit = kNoDays;  // days before the race on the card; later gallops and runs always count
    int RunIndex = kNoRun;   // since past run n, 0 the last

    static HanroPeriod OfItem(int kikan_item);
    bool ByDays() const { return DayLimit != kNoDays; }
    bool ByRuns() const { return RunIndex != kNoRun; }
};

// One of the horse's races, with what its row shows.
struct HanroRace {
    Text RaceKey;
    Text Ryakusyo3;
    int JyokenCode = 0;
    Text GradeCode;
    Text KigouCode;
    int TrackCode = 0;
    int Kyori = 0;
    int BabaCode = 0;
    int Ninki = 0;
    int IjyouCode = 0;
    int KakuteiJyuni = 0;
    int Chakujun = 0;  // the arrival position, else the official one

    static HanroRace FromKako(KakoLine run);
    static HanroRace FromRun(RaceLine race, RunnerLine runner);
    TextView Date() const { return RaceKey.View().Left(8); }
};

struct HanroHorse {
    Text UmaKey;
    Text RaceDate;                // yyyymmdd: the day from which the periods are measured back
    std::vector<HanroRace> Runs;  // newest first
};

// A runner of the card.
HanroHorse MakeHanroHorse(const RaceCardModel& model, int slot);

// Gallops of the birth year + 2 up to `this_year`, then the races, each filtered by the period. In no order.
std::vector<Lines> MakeHanroRows(const DataStore& store, const HanroHorse& horse, HanroPeriod period, int this_year);
// The race rows have a race key and result in their last column; the others are gallops.
bool IsHanroRaceRow(const Lines& row);

// With `on` the rows must stand newest first: the fastest gallop of each week is marked, the others cleared. A week
// reaches from a gallop back to the last one that is less than 7 days older. Miho's gallops count by their 600 m
// time, the others by 800 m; a gallop without that time takes no part.
void MarkWeeklyFastest(std::vector<Lines>& rows, bool on);
bool IsWeeklyFastest(const Lines& row);

// The place of a race row with a plain finish; 0 for anything else.
int HanroPlace(TextView race_cell);

}  // namespace sorvan
