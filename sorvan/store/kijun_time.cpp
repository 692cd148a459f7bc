#include "sorvan/store/kijun_time.h"

#include <bitset>
#include <vector>

namespace sorvan {
namespace {

constexpr int kTrackCodeCount = 100;
using TrackSet = std::bitset<kTrackCodeCount>;

TrackSet Tracks(std::initializer_list<int> codes) {
    TrackSet tracks;
    for (const int code : codes) tracks.set(code);
    return tracks;
}

TrackSet TrackRange(int first, int last) {
    TrackSet tracks;
    for (int code = first; code <= last; ++code) tracks.set(code);
    return tracks;
}

const TrackSet kTurf = TrackRange(0, 22);
const TrackSet kDirt = TrackRange(23, 49);
const TrackSet kDirtJump = Tracks({52});
const TrackSet kOtherJumps = TrackRange(51, kTrackCodeCount - 1) & ~kDirtJump;
constexpr int kAnyJyou = -1;

struct Standard {
    int Kyori;
    float SecondsPer1000;
};

struct StandardRow {
    int Jyou;
    TrackSet TrackCodes;
    std::vector<Standard> Standards;
};

// clang-format off
const StandardRow kStandardRows[] = {
    {kAnyJyou, kDirtJump, {{2700, 64.5f}, {2880, 65.072f}, {2910, 65.167f}, {2930, 65.23f}, {2950, 65.293f},
        {3000, 65.452f}, {3100, 65.77f}, {3140, 65.897f}, {3170, 65.992f}, {3190, 66.055f}, {3200, 66.086f},
        {3300, 66.404f}, {3760, 67.866f}, {3790, 67.961f}}},
    {kAnyJyou, kOtherJumps, {{2710, 64}, {2750, 64.1f}, {2770, 64.15f}, {2800, 64.225f}, {2850, 64.35f}, {2890, 64.45f},
        {2900, 64.475f}, {3030, 64.8f}, {3170, 65.15f}, {3180, 65.175f}, {3210, 65.25f}, {3250, 65.35f},
        {3300, 65.475f}, {3350, 65.6f}, {3370, 65.65f}, {3380, 65.675f}, {3390, 65.7f}, {3800, 66.725f},
        {3900, 66.975f}, {3930, 67.05f}, {4100, 67.475f}, {4250, 67.85f}}},
    {1, kTurf, {{1000, 56.2f}, {1200, 56.666f}, {1500, 58.333f}, {1800, 59.166f}, {2000, 59.6f}, {2600, 60.769f}}},
    {1, kDirt, {{1000, 56.6f}, {1700, 60.235f}, {2400, 62.083f}}},
    {2, kTurf, {{1000, 56.3f}, {1200, 56.833f}, {1800, 59.444f}, {2000, 59.65f}, {2600, 60.769f}}},
    {2, kDirt, {{1000, 56.8f}, {1700, 60.294f}, {2400, 62.083f}}},
    {3, kTurf, {{1000, 55.5f}, {1200, 56}, {1700, 58}, {1800, 58.5f}, {2000, 59}, {2600, 60.384f}}},
    {3, kDirt, {{1000, 56.8f}, {1150, 59.5f}, {1700, 60.294f}, {2400, 62.1f}}},
    {3, kDirtJump, {{2750, 64.509f}, {2770, 65.198f}, {3350, 66.029f}, {3380, 66.686f}}},
    {4, Tracks({10}), {{1000, 53.3f}}},
    {4, TrackRange(0, 16), {{1200, 56}, {1400, 56.714f}, {1600, 57.375f}, {1800, 57.777f}, {2000, 58.75f},
        {2200, 59.09f}, {2400, 59.416f}}},
    {4, Tracks({17}), {{1000, 56.1f}, {1200, 56.333f}, {1400, 56.714f}, {1800, 58.944f}, {2000, 59.5f}}},
    {4, TrackRange(18, 22), {{1200, 57.25f}, {1400, 58.142f}, {1600, 57.25f}, {2000, 58.85f}, {2200, 59.545f}}},
    {4, Tracks({23, 29}), {{1000, 57.7f}, {1200, 58.166f}, {1700, 61.176f}, {1800, 61.555f}}},
    {4, kDirt & ~Tracks({23, 29}), {{1000, 57}, {1200, 58.916f}, {1700, 60.823f}}},
    {5, kTurf, {{1400, 56.928f}, {1600, 57.562f}, {1800, 58.277f}, {2000, 59}, {2200, 59.318f}, {2300, 59.347f},
        {2400, 59.583f}, {2500, 59.6f}, {3200, 60.781f}}},
    {5, kDirt, {{1200, 57.666f}, {1300, 58.118f}, {1400, 58.571f}, {1600, 59.125f}, {2100, 60.238f}}},
    {6, kTurf, {{1200, 55.833f}, {1600, 57.375f}, {1800, 58.555f}, {2000, 59.25f}, {2200, 59.09f}, {2500, 59.8f},
        {3200, 61.5f}, {3600, 61.944f}}},
    {6, kDirt, {{1000, 56.5f}, {1200, 57.583f}, {1800, 60.944f}, {2400, 61.666f}}},
    {7, kTurf, {{1000, 55.3f}, {1200, 55.833f}, {1700, 58.235f}, {1800, 58.777f}, {2000, 58.9f}, {2500, 59.72f}}},
    {7, kDirt, {{1000, 56.7f}, {1600, 60}, {1700, 60.117f}, {2300, 61.521f}}},
    {7, kDirtJump, {{2800, 65.214f}, {3030, 65.495f}, {3210, 65.756f}}},
    {8, Tracks({11, 17}), {{1200, 55.75f}, {1400, 56.642f}, {1600, 57.562f}, {2000, 58.75f}}},
    {8, kTurf & ~Tracks({11, 17}), {{1400, 56.642f}, {1600, 57.562f}, {1800, 58.166f}, {2000, 58.75f}, {2200, 58.863f},
        {2400, 59.416f}, {3000, 60.933f}, {3200, 61.25f}}},
    {8, kDirt, {{1200, 57.666f}, {1400, 58.571f}, {1800, 60.222f}}},
    {9, kTurf, {{1200, 56.166f}, {1400, 57}, {1600, 57.75f}, {2000, 59.05f}, {2200, 59.318f}, {2500, 59.68f},
        {3000, 60.833f}}},
    {9, kDirt, {{1200, 57.833f}, {1400, 58.357f}, {1800, 60.722f}}},
    {10, kTurf, {{1000, 55.3f}, {1200, 55.416f}, {1700, 58.058f}, {1800, 58.222f}, {2000, 58.75f}, {2600, 60.384f}}},
    {10, kDirt, {{1000, 56.5f}, {1700, 60.294f}, {2400, 62.083f}}},
    {10, kDirtJump, {{2900, 64.689f}, {3390, 65.398f}}},
};
// clang-format on

// A course of the local circuits or abroad. The jump rows were measured at the ten JRA courses and serve none of
// these; a code that isn't given names no course at all.
bool IsOutsideJra(TextView code) {
    constexpr int kLastJraCourse = 10;
    const TextView given = code.Trim();
    if (given.IsEmpty()) return false;
    const int number = given.ToInt(-1);
    return number < 0 || number > kLastJraCourse;
}

}  // namespace

float GetKijunTime(const RaceCourse& course) {
    if (course.TrackCode < 0 || course.TrackCode >= kTrackCodeCount || IsOutsideJra(course.JyouCode)) return 0;
    const int jyou = course.JyouCode.ToInt();
    for (const StandardRow& row : kStandardRows) {
        if ((row.Jyou != jyou && row.Jyou != kAnyJyou) || !row.TrackCodes[course.TrackCode]) continue;
        const auto standard = std::ranges::find(row.Standards, course.Kyori, &Standard::Kyori);
        if (standard != row.Standards.end()) return standard->SecondsPer1000;
    }
    return 0;
}

}  // namespace sorvan
