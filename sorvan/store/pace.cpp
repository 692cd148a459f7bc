#include "sorvan/store/pace.h"

#include <numeric>

#include "common/records/runner_line.h"
#include "common/text/race_facts.h"
#include "sorvan/store/time_files.h"

namespace sorvan {
namespace {

constexpr int kLapMetres = 200;
constexpr int kNoHaronTime = 999;

// The first half is `WholeLaps` laps and `Shares` out of `Of` of the next.
struct HalfRule {
    int Kyori;
    int WholeLaps;
    int Shares;
    int Of;
};

constexpr HalfRule kHalfRules[] = {{1000, 2, 1, 2}, {1150, 3, 1, 8}, {1200, 3, 0, 1}, {1300, 3, 3, 4}, {1400, 3, 1, 2},
                                   {1500, 4, 1, 4}, {1600, 4, 0, 1}, {1700, 4, 3, 4}, {1800, 4, 1, 2}, {1900, 5, 1, 4},
                                   {2000, 5, 0, 1}, {2100, 5, 3, 4}, {2200, 5, 1, 2}, {2300, 6, 1, 4}, {2400, 6, 0, 1},
                                   {2500, 6, 3, 4}, {2600, 6, 1, 2}, {2800, 7, 0, 1}, {3000, 7, 1, 2}, {3200, 8, 0, 1},
                                   {3600, 9, 0, 1}};

// The usual first half, in percent of the second.
struct PaceStandard {
    int Kyori;
    float Percent;
};

constexpr PaceStandard kTurfStandards[] = {
    {1000, 97.30639f},  {1200, 94.49036f},  {1400, 96.69811f},  {1500, 96.92307f},
    {1600, 97.13114f},  {1700, 99.23518f},  {1800, 99.27536f},  {2000, 100},
    {2200, 101.33136f}, {2300, 101.12766f}, {2400, 101.49456f}, {2500, 102.07253f},
    {2600, 101.60295f}, {3000, 102.36813f}, {3200, 102.01612f}, {3600, 102.48667f}};
constexpr PaceStandard kDirtStandards[] = {{1000, 94.8553f},  {1150, 92.87598f}, {1200, 92.87598f}, {1300, 93.90519f},
                                           {1400, 93.90519f}, {1600, 94.70588f}, {1700, 95.12635f}, {1800, 97.58203f},
                                           {2100, 99.09909f}, {2300, 98.53528f}, {2400, 99.35897f}};

// Grades 0 to 3 end below their bounds, 4 to 7 at theirs.
int GradeOf(float above_standard) {
    int grade = 0;
    for (const float bound : {-5.25f, -3.75f, -2.25f, -0.75f}) grade += above_standard >= bound;
    for (const float bound : {0.75f, 2.25f, 3.75f, 5.25f}) grade += above_standard > bound;
    return grade;
}

Text GradeText(RaceLine race) {
    std::span<const PaceStandard> standards = kDirtStandards;
    if (GetSurface(race.TrackCode()) == Surface::Turf) standards = kTurfStandards;
    const auto standard = std::ranges::find(standards, race.Kyori(), &PaceStandard::Kyori);
    const RaceHalves halves = CalcZenhanKouhan(race);
    if (standard == standards.end() || halves.Zenhan == 0 || halves.Kouhan == 0) return " ";
    const auto percent = static_cast<float>(100.0 * halves.Zenhan / halves.Kouhan);
    return IntToText(GradeOf(percent - standard->Percent));
}

// A quick finish by a horse that was tailed off says nothing about the race.
bool HasCredibleFinish(RunnerLine runner) {
    const int time = runner.HaronTimeL3();
    return time != 0 && !(runner.ChakusaCode().StartsWith("T") && time <= 340);
}

Text HaronTimeText(int tenths) {
    return tenths == kNoHaronTime || tenths < 100 ? Text(PaceEntry::kNoTime) : IntToText(tenths);
}

int CountZenhanLaps(int kyori) {
    if (kyori <= 1000) return 2;
    if (kyori < 1500) return 3;
    if (kyori < 1700) return 4;
    if (kyori <= 2200) return 5;
    return kyori < 3000 && kyori % kLapMetres == 0 ? 5 : 6;
}

}  // namespace

RaceHalves CalcZenhanKouhan(RaceLine race) {
    const auto rule = std::ranges::find(kHalfRules, race.Kyori(), &HalfRule::Kyori);
    if (rule == std::end(kHalfRules)) return {};
    RaceHalves hundredths;
    for (int lap = 0; lap * kLapMetres < rule->Kyori; ++lap) {
        const int time = race.LapTime(lap) * 10;
        if (lap == rule->WholeLaps) {
            hundredths.Zenhan += time / rule->Of * rule->Shares;
            hundredths.Kouhan += time / rule->Of * (rule->Of - rule->Shares);
        } else {
            (lap < rule->WholeLaps ? hundredths.Zenhan : hundredths.Kouhan) += time;
        }
    }
    return {hundredths.Zenhan / 10, hundredths.Kouhan / 10};
}

Text MakePace(std::span<const TextView> runner_lines, RaceLine race) {
    int best = kNoHaronTime;
    int second_best = kNoHaronTime;
    const int count = std::min(GetTousu(race.Line()), static_cast<int>(runner_lines.size()));
    for (int index = 0; index < count; ++index) {
        const RunnerLine runner(runner_lines[index]);
        if (!HasCredibleFinish(runner)) continue;
        second_best = std::min(second_best, runner.HaronTimeL3());
        if (second_best < best) std::swap(best, second_best);
    }
    return GradeText(race) + HaronTimeText(best) + HaronTimeText(second_best);
}

int GetZenhanTime(TextView laps, int kyori) {
    int sum = 0;
    const int count = CountZenhanLaps(kyori);
    for (int lap = 0; lap < count; ++lap) sum += LapAt(laps, 3 * lap + 1);
    return sum;
}

int GetZenhanTime(std::span<const int> laps, int kyori) {
    const auto early = laps.first(std::min(laps.size(), static_cast<std::size_t>(CountZenhanLaps(kyori))));
    return std::accumulate(early.begin(), early.end(), 0);
}

}  // namespace sorvan
