// The analysis of one meeting day: each decided race's time, first half and last 600 m against the standard laps,
// a pace figure against the day, the running styles of the first three, and the suggested track corrections.
#pragma once

#include "sorvan/store/data_store.h"

namespace sorvan {

namespace bunseki_column {
inline constexpr int kRace = 0;
inline constexpr int kName = 1;    // the race key from byte 19
inline constexpr int kWinner = 2;  // the winner's id from byte 19
inline constexpr int kKyori = 3;   // empty in a surface's header row
inline constexpr int kTime = 4;
inline constexpr int kTimeRatio = 5;
inline constexpr int kZenhan = 6;
inline constexpr int kZenhanRatio = 7;
inline constexpr int kAgari = 8;
inline constexpr int kAgariRatio = 9;
inline constexpr int kPace = 10;
inline constexpr int kZenhanAgari = 11;
inline constexpr int kKyakusitu = 12;
inline constexpr int kCount = 13;
inline constexpr int kShownName = 18;  // bytes of the name and winner columns
}  // namespace bunseki_column

struct DayQuery {
    Text DayKey;             // yyyymmdd and the course
    int Jouken = 0;          // 0: each race's own class; n: class n - 1 for all, and no suggestions
    bool Hosei = false;      // the corrections are applied, and nothing is suggested
    double SibaHosei = 100;  // percent; 0 is none
    double DirtHosei = 100;
    Text LinkRaceKey;              // its row is selected
    bool SuggestionsOnly = false;  // for a fill: no rows are made
};

struct DayAnalysis {
    bool Found = false;       // the day file is there
    std::vector<Lines> Rows;  // from grid row 1
    int SelectedRow = 1;      // a grid row
    Text SibaAuto;            // "(100.25)", or empty with DirtAuto
    Text DirtAuto;
    Lines Messages;  // about damaged lap tables
};

DayAnalysis AnalyseDay(const DataStore& store, const DayQuery& query);
// The figure of a suggestion, as an edit takes it: "(100.25)" gives "100.25".
Text SuggestedFigure(TextView suggestion);

// The values by which the ratio columns are coloured: the integer part of the ratio, or -1.
int RatioColourValue(const Lines& row, int col);
bool IsSurfaceHeader(const Lines& row);

// Reduces the lap values of a surface to its suggested correction.
double SuggestCorrection(std::vector<double> values);

}  // namespace sorvan
