// Replay files of made-up races: any course, any field, with a known result.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "common/text/text_helpers.h"
#include "platform/text.h"

namespace ravelo::testing {

using namespace sorvan;

struct MadeRunner {
    int Arrival = 0;  // 0: didn't finish
    int Placing = 0;
    char Abnormality = '0';
    int FinishTime = 0;  // tenths
    Text Margin = "   ";
    Text Line;
};

struct MadeRace {
    std::string File;
    std::vector<MadeRunner> Runners;
};

inline Text RaceLine(TextView date, TextView course, int track, int count, char mode = '0') {
    Text line = date + course + "0101" + "11";
    line += PadSpace(Pad::Right, 40, "第 10回テスト記念(G2)"_t);
    line += "4" + PadZero(Pad::Left, 4, 1600) + PadZero(Pad::Left, 2, track) + PadZero(Pad::Left, 2, count);
    line += "11" + Text(75, '1') + "3" + mode;
    return line;
}

// The runners finish in a shuffled order with small margins; with five or more, one stops and one is disqualified.
inline MadeRace MakeReplay(TextView date, TextView course, int track, int count, unsigned seed) {
    std::mt19937 random(seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    MadeRace race;
    race.Runners.resize(static_cast<std::size_t>(count));
    std::vector<int> order;
    for (int slot = 0; slot < count; ++slot) order.push_back(slot);
    std::shuffle(order.begin(), order.end(), random);
    const int stopped = count >= 5 ? order.back() : -1;
    const int disqualified = count >= 5 ? order[1] : -1;

    int time = 945;
    int place = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        MadeRunner& runner = race.Runners[static_cast<std::size_t>(order[i])];
        if (order[i] == stopped) {
            runner.Abnormality = '4';
            continue;
        }
        const int step = i == 0 ? 0 : below(5);
        time += step;
        runner.FinishTime = time;
        static const char* const kClose[] = {"H  ", "A  ", "K  ", "D  "};
        static const char* const kSteps[] = {"", " 12", "1  ", "112", "2  "};
        runner.Margin = Text::FromBytes(i == 0 ? "   " : step == 0 ? kClose[below(4)] : kSteps[step]);
        // Runners that dead-heat share their arrival place, and their placing where the one before is placed.
        const MadeRunner* level =
            i > 0 && runner.Margin == "D  " ? &race.Runners[static_cast<std::size_t>(order[i - 1])] : nullptr;
        runner.Arrival = level ? level->Arrival : static_cast<int>(i) + 1;
        if (order[i] == disqualified) {
            runner.Abnormality = '5';
        } else {
            ++place;
            runner.Placing = level && level->Placing != 0 ? level->Placing : place;
        }
    }

    Text file = "Quillet　　　　　　Ver1.08\r\n"_t + RaceLine(date, course, track, count) + "\r\n";
    for (int slot = 0; slot < count; ++slot) {
        MadeRunner& runner = race.Runners[static_cast<std::size_t>(slot)];
        const bool ran = runner.Arrival != 0;
        const int last600 = ran ? 330 + below(40) : 0;
        const int corner4 = ran ? 1 + below(count) : 0;
        Text line = PadZero(Pad::Left, 2, slot + 1) + IntToText((slot / 2) % 8 + 1);
        line += PadSpace(Pad::Right, 18, "テスト"_t + ZenkakuNumber(slot % 10)) + "1" + "570" + "0";
        line += PadSpace(Pad::Right, 8, "騎手"_t) + "0" + runner.Abnormality;
        line += "0000" + PadZero(Pad::Left, 2, corner4) + PadZero(Pad::Left, 2, corner4);
        line += PadZero(Pad::Left, 3, last600);
        line += ran ? IntToText(runner.FinishTime / 600) + PadZero(Pad::Left, 3, runner.FinishTime % 600) : "0000";
        line += runner.Margin + PadZero(Pad::Left, 2, runner.Arrival) + PadZero(Pad::Left, 2, runner.Placing);
        line += PadZero(Pad::Left, 2, slot + 1) + "0123" + "04" + "01" + "00" + "0" + "," + "020105030100";
        runner.Line = line;
        file += line + "\r\n";
    }
    race.File = std::string(file.Bytes());
    return race;
}

// A simulation of `count` runners, as the prediction writes it.
inline std::string MakeSimulation(TextView date, TextView course, int track, int count, unsigned seed) {
    std::mt19937 random(seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Text file = "Quillet　　　　　　Ver1.08\r\n"_t + RaceLine(date, course, track, count, '1') + "\r\n";
    for (int slot = 0; slot < count; ++slot) {
        Text line = PadZero(Pad::Left, 2, slot + 1) + IntToText((slot / 2) % 8 + 1);
        line += PadSpace(Pad::Right, 18, "シム"_t + ZenkakuNumber(slot % 10)) + "2" + "550" + "1";
        line += PadSpace(Pad::Right, 8, "騎手"_t) + "0" + "0";
        const int early = below(80);
        const int late = below(80);
        const int margin = below(60);
        line += PadZero(Pad::Left, 2, early) + PadZero(Pad::Left, 2, early + 10);
        line += PadZero(Pad::Left, 2, late) + PadZero(Pad::Left, 2, late + 15);
        line += PadZero(Pad::Left, 2, margin) + PadZero(Pad::Left, 2, margin + 20);
        line += PadZero(Pad::Left, 2, slot + 1) + "03" + "02" + "00" + "010203040506" + "0150";
        file += line + "\r\n";
    }
    return std::string(file.Bytes());
}

}  // namespace ravelo::testing
