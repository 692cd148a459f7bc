// Speed figures: 100 for a run at the standard time, corrected for the day's track and for being beaten far.
#pragma once

#include "common/records/kako_seiseki_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/store/time_files.h"

namespace sorvan {

inline constexpr int kNoFigure = -1;

// What a figure needs to know of a run. It views the lines that it was made from.
struct TimeFigureKey {
    TextView DayJyouKey;
    int Kyori = 0;
    int TrackCode = 0;
    int BabaCode = 0;
    TextView Time;    // msst
    TextView Margin;  // behind the winner: three characters, of which the last two count as tenths
    int NyusenJyuni = 0;
    int KakuteiJyuni = 0;

    static TimeFigureKey Of(RaceLine race, RunnerLine runner);
    static TimeFigureKey Of(KakoLine run);
};

// kNoFigure without a time or a standard, and for a run of the other sort.
float CalcTimeFigure(const DataStore& store, const TimeFigureKey& run);
float CalcTimeFigureJump(const DataStore& store, const TimeFigureKey& run);

// What the bonus for the best finish of a slowly run race needs to know.
struct AgariRun {
    TextView JyouCode;
    int Kyori = 0;
    int TrackCode = 0;
    int SyubetuCode = 0;
    int JyokenCode = 0;
    TextView HaronTimeL3;
};

struct AgariBonus {
    int Lead = 0;    // the tenths ahead of the second-best finish that count
    int Points = 0;  // what the figure gains
};

// Empty when the run has not earned one.
std::optional<AgariBonus> GetAgariBonus(const AgariRun& run, PaceEntry pace);

struct TimeFigure {
    int Figure = kNoFigure;
    bool Adjusted = false;  // it includes an AgariBonus
};

// `pace` is the race's GetPace; an empty one switches the bonus off.
TimeFigure GetTimeFigure(const DataStore& store, RaceLine race, RunnerLine runner, PaceEntry pace);

}  // namespace sorvan
