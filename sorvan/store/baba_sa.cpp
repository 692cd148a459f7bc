#include "sorvan/store/baba_sa.h"

#include <array>
#include <tuple>

#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "sorvan/store/kijun_time.h"
#include "sorvan/store/time_files.h"

namespace sorvan {
namespace {

constexpr Surface kTurf = Surface::Turf;
constexpr Surface kDirt = Surface::Dirt;

// Sapporo, Hakodate, Fukushima and Niigata.
constexpr int kLastNorthernCourse = 4;

// Winning times, in tenths, that a class beats only on a fast track; 0 where there is none.
struct BoundRow {
    int Jyou;
    Surface Track;
    int Kyori;
    std::array<int, 7> ByClass;  // young horses of class rank 0, 1 and above; older ones of rank 1, 2, 3 and above
};

// clang-format off
constexpr BoundRow kBounds[] = {
    { 1, kTurf, 1000, { 580,    0,    0,  580,  580,  580,  575}},
    { 1, kTurf, 1200, { 700,    0,    0,  700,  695,  690,  690}},
    { 1, kTurf, 1500, {   0,    0,    0,  900,  900,  895,  890}},
    { 1, kTurf, 1800, {1100,    0,    0, 1090, 1090, 1085, 1080}},
    { 1, kTurf, 2000, {1230,    0,    0, 1220, 1215, 1210, 1205}},
    { 1, kDirt, 1000, { 590,    0,    0,  590,  590,  590,  585}},
    { 1, kDirt, 1700, {1055,    0,    0, 1050, 1045, 1040, 1035}},
    { 2, kTurf, 1000, { 580,    0,    0,  580,  580,  580,  575}},
    { 2, kTurf, 1200, { 700,    0,    0,  700,  695,  690,  690}},
    { 2, kTurf, 1800, {1105,    0,    0, 1095, 1090, 1085, 1085}},
    { 2, kTurf, 2000, {1230,    0,    0, 1220, 1220, 1215, 1210}},
    { 2, kDirt, 1000, { 595,    0,    0,  595,  590,  590,  585}},
    { 2, kDirt, 1700, {1055,    0,    0, 1050, 1050, 1045, 1040}},
    { 3, kTurf, 1000, { 580,    0,    0,  580,  580,  580,  575}},
    { 3, kTurf, 1200, { 700,    0,    0,  695,  695,  690,  685}},
    { 3, kTurf, 1700, {1025,    0,    0, 1020, 1015, 1015, 1010}},
    { 3, kTurf, 1800, {1095,    0,    0, 1090, 1085, 1080, 1080}},
    { 3, kTurf, 2000, {1220,    0,    0, 1215, 1210, 1205, 1200}},
    { 3, kDirt, 1000, { 595,    0,    0,  595,  590,  590,  585}},
    { 3, kDirt, 1700, {1055,    0,    0, 1050, 1050, 1045, 1040}},
    { 4, kTurf, 1000, { 560,    0,    0,  555,  550,  550,  545}},
    { 4, kTurf, 1200, { 695,    0,    0,  695,  690,  685,  680}},
    { 4, kTurf, 1400, { 820,    0,    0,  820,  815,  810,  805}},
    { 4, kTurf, 1600, { 945,    0,    0,  940,  935,  930,  925}},
    { 4, kTurf, 1800, {1070,    0,    0, 1070, 1065, 1060, 1055}},
    { 4, kTurf, 2000, {1210,    0,    0, 1205, 1200, 1195, 1190}},
    { 4, kDirt, 1200, { 725,    0,    0,  720,  715,  710,  710}},
    { 4, kDirt, 1800, {1045,    0,    0, 1035, 1030, 1025, 1020}},
    { 5, kTurf, 1400, { 825,  820,  820,  825,  820,  815,  815}},
    { 5, kTurf, 1600, { 950,  945,  935,  945,  940,  935,  930}},
    { 5, kTurf, 1800, {1085, 1080, 1075, 1080, 1075, 1070, 1060}},
    { 5, kTurf, 2000, {1220, 1215, 1210, 1210, 1205, 1200, 1190}},
    { 5, kDirt, 1200, { 725,  720,    0,  720,  715,  705,  700}},
    { 5, kDirt, 1400, { 855,  850,    0,  850,  845,  840,  835}},
    { 5, kDirt, 1600, { 980,  975,    0,  970,  965,  960,  955}},
    { 6, kTurf, 1200, { 700,  695,  690,  690,  685,  685,  680}},
    { 6, kTurf, 1600, { 955,  950,  940,  945,  940,  935,  930}},
    { 6, kTurf, 1800, {1095, 1090, 1085, 1085, 1080, 1070, 1065}},
    { 6, kTurf, 2000, {1220, 1210, 1205, 1215, 1210, 1205, 1205}},
    { 6, kDirt, 1200, { 725,  720,    0,  715,  710,  705,  700}},
    { 6, kDirt, 1800, {1140, 1130,    0, 1125, 1120, 1115, 1110}},
    { 7, kTurf, 1000, { 580,  575,    0,  575,  575,  570,  570}},
    { 7, kTurf, 1200, { 695,  695,  685,  695,  690,  685,  675}},
    { 7, kTurf, 1800, {1095, 1095, 1090, 1095, 1090, 1090, 1085}},
    { 7, kTurf, 2000, {1220, 1215, 1210, 1215, 1205, 1195, 1190}},
    { 7, kDirt, 1000, { 600,  595,    0,  595,  590,    0,    0}},
    { 7, kDirt, 1700, {1070, 1065,    0, 1060, 1055, 1050, 1045}},
    { 8, kTurf, 1200, { 700,  695,  690,  690,  685,  685,  680}},
    { 8, kTurf, 1400, { 825,  820,  820,  820,  815,  810,  805}},
    { 8, kTurf, 1600, { 950,  945,  940,  950,  945,  940,  935}},
    { 8, kTurf, 1800, {1080, 1075, 1075, 1075, 1065, 1060, 1060}},
    { 8, kTurf, 2000, {1215, 1205, 1195, 1210, 1205, 1200, 1195}},
    { 8, kDirt, 1200, { 725,  720,    0,  710,  705,  705,  700}},
    { 8, kDirt, 1400, { 855,  845,    0,  845,  840,  835,  835}},
    { 8, kDirt, 1800, {1125, 1120,    0, 1120, 1110, 1110, 1105}},
    { 9, kTurf, 1200, { 700,  695,  690,  695,  690,  685,  680}},
    { 9, kTurf, 1400, { 825,  825,  820,  820,  820,  815,  815}},
    { 9, kTurf, 1600, { 950,  945,  940,  945,  940,  935,  930}},
    { 9, kTurf, 2000, {1215, 1210, 1200, 1215, 1210, 1200, 1195}},
    { 9, kDirt, 1200, { 725,  720,    0,  715,  710,  705,  700}},
    { 9, kDirt, 1400, { 850,  845,    0,  845,  840,  835,  830}},
    { 9, kDirt, 1800, {1130, 1125,    0, 1120, 1115, 1110, 1105}},
    {10, kTurf, 1000, { 580,    0,    0,  575,    0,    0,    0}},
    {10, kTurf, 1200, { 690,  690,    0,  685,  685,  685,  680}},
    {10, kTurf, 1700, {1030,    0,    0, 1020,    0,    0,    0}},
    {10, kTurf, 1800, {1085, 1080,    0, 1085, 1080, 1075, 1070}},
    {10, kTurf, 2000, {1220, 1215,    0, 1210, 1205, 1200, 1195}},
    {10, kDirt, 1000, { 595,    0,    0,  590,    0,    0,    0}},
    {10, kDirt, 1700, {1080,    0,    0, 1065, 1060, 1055, 1050}},
};
// clang-format on

enum class Ages { Two, Three, Older };

constexpr std::array kAllowanceDistances{1000, 1200, 1400, 1600, 1700, 1800, 2000};
constexpr float kNone = -1;

// Seconds per 1000 m that a class is slower than the standard. The first row that fits counts.
struct AllowanceRow {
    Ages Runners;
    Surface Track;
    int FirstCondition;
    int LastCondition;
    std::array<float, kAllowanceDistances.size() + 1> ByDistance;  // the last is for any other distance
};

// clang-format off
constexpr AllowanceRow kAllowances[] = {
    {Ages::Two,    kTurf, 701, 702, {kNone, 1.83f, 1.92f, 2.06f, kNone, 1.72f, 2.15f, kNone}},
    {Ages::Two,    kTurf, 703, 703, {kNone, 1.75f, 1.57f, 1.68f, 2.67f, 1.72f, 2.65f, kNone}},
    {Ages::Two,    kTurf,   1, 999, {kNone, 1.08f, 1.50f, 1.18f, 2.17f, 1.33f, 2.15f, kNone}},
    {Ages::Two,    kDirt, 701, 702, {kNone, 1.66f, 1.71f, 2.93f, kNone, 3.50f, kNone, kNone}},
    {Ages::Two,    kDirt, 703, 703, {kNone, 1.41f, 1.64f, 1.68f, 3.35f, 2.27f, kNone, kNone}},
    {Ages::Two,    kDirt,   1, 999, {kNone, 1.41f, 1.21f, 1.68f, 2.82f, 2.27f, kNone, kNone}},
    {Ages::Three,  kTurf, 701, 702, {kNone, 2.00f, 2.14f, 2.31f, kNone, 2.55f, kNone, kNone}},
    {Ages::Three,  kTurf, 703, 703, {kNone, 1.16f, 1.07f, 1.25f, 1.70f, 0.50f, 1.95f, kNone}},
    {Ages::Three,  kTurf,   1,   7, {kNone, 1.16f, 1.07f, 1.18f, 1.41f, 0.50f, 1.70f, kNone}},
    {Ages::Three,  kTurf,   1, 999, {kNone, 0.75f, 1.07f, 0.37f, 1.00f, 0.50f, 0.85f, kNone}},
    {Ages::Three,  kDirt, 701, 702, {kNone, 1.66f, 1.21f, 2.81f, 2.64f, 2.22f, kNone, kNone}},
    {Ages::Three,  kDirt, 703, 703, {kNone, 1.16f, 0.92f, 2.06f, 1.29f, 1.72f, kNone, kNone}},
    {Ages::Three,  kDirt,   1,   7, {kNone, 0.50f, 0.92f, 1.12f, 1.29f, 1.11f, kNone, kNone}},
    {Ages::Three,  kDirt,   1, 999, {kNone, kNone, 0.78f, 0.62f, 1.11f, 1.11f, kNone, kNone}},
    {Ages::Older,  kTurf,   1,   7, {kNone, 0.75f, 1.00f, 0.56f, 0.76f, 0.27f, 0.70f, kNone}},
    {Ages::Older,  kTurf,   8,  13, {kNone, 0.66f, 0.79f, 0.18f, 0.76f, 0.27f, 0.50f, kNone}},
    {Ages::Older,  kTurf,  14, 998, {kNone, 0.66f, 0.43f, 0.18f, 0.76f, 0.05f, 0.00f, kNone}},
    {Ages::Older,  kTurf, 999, 999, {0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f}},
    {Ages::Older,  kDirt,   1,   7, {0.00f, 1.16f, 0.71f, 1.37f, 0.76f, 0.94f, kNone, kNone}},
    {Ages::Older,  kDirt,   8,  13, {0.00f, 0.41f, 0.64f, 0.81f, 0.47f, 0.61f, kNone, kNone}},
    {Ages::Older,  kDirt,  14, 998, {0.00f, 0.25f, 0.00f, 0.56f, 0.47f, 0.55f, kNone, kNone}},
    {Ages::Older,  kDirt, 999, 999, {0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f}},
    {Ages::Older,  kDirt,   0,   0, {0.00f, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
};
// clang-format on

std::optional<int> BoundColumn(RaceLine race) {
    const int kind = race.SyubetuCode();
    const int rank = GetClassRank(race.JyokenCode(), race.GradeCode(), GradedRaces::AboveOpen);
    if (rank < 0 || kind > kLastFlatRace) return std::nullopt;
    if (kind >= kFirstOlderRace) return rank == 0 ? std::nullopt : std::optional(2 + std::min(rank, 4));
    // The four northern courses have bounds for no young horses but three-year-old maidens.
    if (race.JyouCode().ToInt() <= kLastNorthernCourse && (kind != kThreeYearOldRace || rank != 0)) return std::nullopt;
    return std::min(rank, 2);
}

int GetClassBound(RaceLine race) {
    const std::optional<int> column = BoundColumn(race);
    if (!column || race.TrackCode() >= 50) return 0;
    const std::tuple wanted(race.JyouCode().ToInt(), GetSurface(race.TrackCode()), race.Kyori());
    for (const BoundRow& row : kBounds) {
        if (std::tie(row.Jyou, row.Track, row.Kyori) == wanted) return row.ByClass[*column];
    }
    return 0;
}

float GetAllowance(RaceLine race) {
    const int kind = race.SyubetuCode();
    if (kind > kLastFlatRace) return kNone;
    const Ages ages = kind == kTwoYearOldRace ? Ages::Two : kind == kThreeYearOldRace ? Ages::Three : Ages::Older;
    const int condition = race.JyokenCode();
    for (const AllowanceRow& row : kAllowances) {
        if (row.Runners != ages || row.Track != GetSurface(race.TrackCode())) continue;
        if (condition < row.FirstCondition || condition > row.LastCondition) continue;
        return row.ByDistance[std::ranges::find(kAllowanceDistances, race.Kyori()) - kAllowanceDistances.begin()];
    }
    return kNone;
}

RunnerLine LeadRunner(std::span<const TextView> runner_lines) {
    return RunnerLine(*std::ranges::min_element(runner_lines, {}, [](TextView line) {
        const RunnerLine runner(line);
        return std::tuple(runner.KakuteiJyuni() == 0, runner.KakuteiJyuni(), runner.Umaban());
    }));
}

}  // namespace

float CalcBabaSa(std::span<const TextView> runner_lines, RaceLine race) {
    const int count = GetTousu(race.Line());
    if (count <= 0 || std::ssize(runner_lines) < count) return kUnmeasuredRace;
    const RunnerLine lead = LeadRunner(runner_lines.first(count));
    // First, for no time at all would beat every bound.
    if (lead.Time().ToInt() <= 0) return kUnmeasuredRace;
    if (lead.TimeInTenths() < GetClassBound(race)) return kFastRace;

    const float standard = GetKijunTime({race.Kyori(), race.TrackCode(), race.JyouCode()});
    const float allowance = GetAllowance(race);
    if (standard == 0 || allowance == kNone) return kUnmeasuredRace;
    const float class_standard = standard + allowance;
    const int hundreds = race.Kyori() / 100;  // whole hundreds: 1150 m counts as 1100
    const auto variant = static_cast<float>(class_standard - static_cast<double>(lead.TimeInTenths()) / hundreds);
    return variant == 0 ? kUnmeasuredRace : variant;
}

}  // namespace sorvan
