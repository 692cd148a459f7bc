// The race on the card: its record lines, its runners with their past runs, and what was worked out for them.
#pragma once

#include <array>
#include <vector>

#include "common/racecard/denma_uma_record.h"
#include "common/records/kako_seiseki_line.h"
#include "platform/text.h"

namespace sorvan {

inline constexpr int kMaxCardRunners = 50;
// Past runs count from 0, newest first. The first ten are held in full; values are derived for the first 127.
inline constexpr int kFullPastRuns = 10;
inline constexpr int kMaxPastRuns = 127;

// What was worked out for one past run.
struct PastRunValues {
    int KankakuDays = 0;       // from this run to the next later one, or to today's race
    bool KakoComment = false;  // the user has commented on it
    int TimeFigure = -1;       // -1: none
    int AgariBonus = 0;        // already part of TimeFigure
    int PaceGrade = -1;        // 0 to 8, for the full runs only; -1: none
    // As TimeFigure, but with the margin short of its last digit, so that being beaten costs less: the prediction is
    // tuned to that figure.
    int PredictionFigure = -1;
};

struct CardRunner {
    Text SeLine;           // with a race-day jockey change applied
    Text UmLine;           // empty when the store has none
    Text KakoSeiseki;      // runs 0 to 9: consecutive KakoSeisekiLines
    Text KakoSeisekiMini;  // later runs: consecutive KakoSeisekiMiniLines
    DenmaUmaRecord UmaHeader;

    bool Torikeshi = false;  // scratched or excluded
    Text TanshoOdds;         // four digits, in tenths; empty until known
    int UmaNinki = 0;
    Text FukushoOdds;     // "  1.1～  1.5"
    int Bataijyu = 0;     // kg; 0: not announced, RunnerLine::kNotWeighed: not weighed
    Text BataijyuZougen;  // a sign and three digits

    Text RaceKankaku;  // " 初出走 ", " 連　闘 ", " 中２週 ", "３ヶ月半"
    int KankakuWeeks = 0;
    int KankakuMonths = 0;
    int KyuuyouAke = 1;    // which run of the current campaign today's is
    bool Norikae = false;  // another jockey than last time
    std::array<PastRunValues, kMaxPastRuns> Kako{};

    // Set by a layout load.
    int CheckGroupIndex = -1;  // watched-horse group 0 to 9; -1: none
    Text FukuCode;             // the silks

    // Set by the prediction. Of each pair, [0] rates the chance to win (score A), [1] to be placed (score B).
    int YosouStyle = 0;  // 1 逃, 2 先, 3 差, 4 追; 0: none, -1: jump race
    std::array<Text, 2> YosouMark;
    std::array<int, 2> YosouShare{};  // tenths of a percent
    std::array<int, 2> YosouRank{};   // from 1; 0: unranked, -1: scratched

    // A run that the horse doesn't have reads as empty.
    KakoLine PastRun(int run) const {
        if (run < kFullPastRuns) return KakoSeisekiLine::Nth(KakoSeiseki, run);
        return KakoSeisekiMiniLine::Nth(KakoSeisekiMini, run - kFullPastRuns);
    }
    // The days between a past run and the one before it; 0 when there is none.
    int DaysBefore(int run) const {
        return run >= 0 && run + 1 < kMaxPastRuns ? Kako[static_cast<std::size_t>(run + 1)].KankakuDays : 0;
    }
};

// Two horse numbers; -1 when not in use.
struct UmarenPair {
    int First = -1;
    int Second = -1;

    bool operator==(const UmarenPair&) const = default;
};

struct RaceCardModel {
    // The race record, or the pseudo race line of a special registration, with race-day changes applied.
    Text RaLine;
    // By slot: once the numbers are drawn, slot i is horse number i + 1.
    std::vector<CardRunner> Runners;
    // The record lines that the items show as "コースレコード" and as "ＧⅠレコード"; empty when there is none.
    Text CourseRecordLine;
    Text G1RecordLine;
    std::array<Text, 6> OddsLines;  // O1 to O6; empty when there is none

    // Set by a layout load.
    std::vector<int> DispOrder;  // the slot at each display position
    int MaxTimeFigure = 0;       // among the runners that start, before any bonus
    // Pace grades and time figures come from the store; a card without one (the editor's sample race) shows none.
    bool FiguresWorkedOut = true;

    // Set by the prediction.
    bool YosouReady = false;
    int YosouPace = -1;    // 0 to 8
    int YosouTansho = -1;  // horse number
    std::array<UmarenPair, 6> YosouUmaren{};
    Text YosouKaime;  // the caption of the picks panel; empty when there is nothing to show

    int RunnerCount() const { return static_cast<int>(Runners.size()); }
    const CardRunner& Runner(int slot) const { return Runners.at(static_cast<std::size_t>(slot)); }
    CardRunner& Runner(int slot) { return Runners.at(static_cast<std::size_t>(slot)); }
};

}  // namespace sorvan
