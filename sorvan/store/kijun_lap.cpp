#include "sorvan/store/kijun_lap.h"

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "sorvan/store/pace.h"
#include "sorvan/store/time_files.h"

namespace sorvan {
namespace {

constexpr int kLapKeyLength = 10;
constexpr int kLapDigits = 3;
constexpr CellLayout kLapCells{.Width = kLapKeyLength, .Key = {1, kLapKeyLength}};
// "*", month, day and course, then the corrections.
constexpr CellLayout kCorrectionCells{.Width = 17, .Key = {1, 7}};
constexpr int kClassicClass = 10;

// The first rule that fits counts. Of its three tests, one is filled in.
struct LapClassRule {
    int Kind;  // kFirstOlderRace stands for all above it too
    int LapClass;
    int Condition = -1;
    std::string_view Grades = "";
    std::string_view Ranks = "";
};

constexpr LapClassRule kLapClassRules[] = {
    {.Kind = kTwoYearOldRace, .LapClass = 0, .Condition = kNewcomerJyokenCode},
    {.Kind = kTwoYearOldRace, .LapClass = 1, .Condition = kMaidenJyokenCode},
    {.Kind = kTwoYearOldRace, .LapClass = 2, .Ranks = "1"},
    {.Kind = kTwoYearOldRace, .LapClass = 4, .Grades = "ABC"},
    {.Kind = kTwoYearOldRace, .LapClass = 3, .Ranks = "4"},

    {.Kind = kThreeYearOldRace, .LapClass = 5, .Condition = kNewcomerJyokenCode},
    {.Kind = kThreeYearOldRace, .LapClass = 5, .Condition = kUnracedJyokenCode},
    {.Kind = kThreeYearOldRace, .LapClass = 6, .Condition = kMaidenJyokenCode},
    {.Kind = kThreeYearOldRace, .LapClass = 7, .Ranks = "1"},
    {.Kind = kThreeYearOldRace, .LapClass = 9, .Grades = "BC"},
    {.Kind = kThreeYearOldRace, .LapClass = kClassicClass, .Grades = "A"},
    {.Kind = kThreeYearOldRace, .LapClass = 8, .Ranks = "234"},

    {.Kind = kFirstOlderRace, .LapClass = 11, .Ranks = "1"},
    {.Kind = kFirstOlderRace, .LapClass = 12, .Ranks = "2"},
    {.Kind = kFirstOlderRace, .LapClass = 13, .Ranks = "3"},
    {.Kind = kFirstOlderRace, .LapClass = 15, .Grades = "C"},
    {.Kind = kFirstOlderRace, .LapClass = 16, .Grades = "B"},
    {.Kind = kFirstOlderRace, .LapClass = 17, .Grades = "A"},
    {.Kind = kFirstOlderRace, .LapClass = 14, .Ranks = "4"},
};

// 2 for a straight course, 1 for an outer one.
int CourseShape(int track_code) {
    if (RaceLine::IsStraightTrack(track_code)) return 2;
    constexpr int kOuterTracks[] = {12, 13, 16, 18, 19, 22};
    return std::ranges::count(kOuterTracks, track_code) != 0 ? 1 : 0;
}

int SumLaps(TextView laps, int first) {
    int sum = 0;
    for (int lap = std::max(first, 0); lap < laps.Length() / kLapDigits; ++lap) {
        sum += LapAt(laps, lap * kLapDigits + 1);
    }
    return sum;
}

}  // namespace

std::optional<int> GetLapClass(RaceLine race) {
    const int condition = race.JyokenCode();
    const auto rank = static_cast<char>('0' + GetClassRank(condition, "", GradedRaces::AsOpen));
    const int kind = std::min(race.SyubetuCode(), kFirstOlderRace);
    const char grade = race.GradeCode().At(1);
    for (const LapClassRule& rule : kLapClassRules) {
        if (rule.Kind != kind) continue;
        if (rule.Condition == condition || std::ranges::count(rule.Grades, grade) != 0 ||
            std::ranges::count(rule.Ranks, rank) != 0) {
            return rule.LapClass;
        }
    }
    return std::nullopt;
}

Text MakeLapKey(RaceLine race, int lap_class) {
    // The Oaks and the Derby differ in nothing else.
    const bool is_oaks = race.SyubetuCode() == kThreeYearOldRace && lap_class == kClassicClass &&
                         race.Kyori() == 2400 && race.JyouCode() == "05" && race.IsHinbaOnly();
    const int track = race.TrackCode();
    if (lap_class < 0 || lap_class > 99) {
        return Format("{}{}{:02}{}{:d}*", static_cast<char>(GetSurface(track)), race.Field(RaceLine::kKyori), lap_class,
                      CourseShape(track), is_oaks);
    }
    // Made by hand, since a day's analysis makes one for each race.
    std::string key(1, static_cast<char>(GetSurface(track)));
    key += race.Field(RaceLine::kKyori).Bytes();
    key += static_cast<char>('0' + lap_class / 10);
    key += static_cast<char>('0' + lap_class % 10);
    key += static_cast<char>('0' + CourseShape(track));
    key += is_oaks ? "1*" : "0*";
    return Text::TakeBytes(std::move(key));
}

// Hanshin was rebuilt in 2006 and has a second table since.
TextView KijunLapTableCode(RaceKeyView key) {
    return key.JyouCode() == "09" && key.YearMonth().ToInt() >= 200612 ? TextView("19") : key.JyouCode();
}

FilesByKey::Found ReadKijunLapTable(const DataStore& store, TextView code) {
    const CheckedPath named = store.Paths().KijunLapsAsNamed(code);
    SharedFile table = store.File(named);
    if (table->LineCount() > 0) return {.File = *named, .Content = std::move(table)};
    const CheckedPath spelt = store.Paths().KijunLaps(code);
    if (spelt != named) table = store.File(spelt);
    return {.File = spelt.value_or(Path()), .Content = std::move(table)};
}

KijunLap GetKijunLap(const DataStore& store, RaceLine race, std::optional<int> lap_class) {
    const FilesByKey::Found table = ReadKijunLapTable(store, KijunLapTableCode(race.Key()));
    return GetKijunLap(*table.Content, table.File, race, lap_class);
}

TextView KijunLapLine(const StoreFile& table, int number) {
    const TextView whole = table.WholeLine(number);
    if (!whole.IsEmpty()) return whole;
    const TextView line = table.Line(number);
    const int laps = line.Length() > kLapKeyLength ? (line.NumberOr(2, 4, 0) + 199) / 200 : 0;
    return laps > 0 && line.Length() >= kLapKeyLength + kLapDigits * laps ? line : TextView();
}

KijunLap GetKijunLap(const StoreFile& table, const Path& path, RaceLine race, std::optional<int> lap_class) {
    if (!lap_class) lap_class = GetLapClass(race);
    if (!lap_class || race.IsJump() || !race.Key().IsChuo() || race.Key().Year().ToInt() < 2000) return {};
    const Text key = MakeLapKey(race, *lap_class);
    const std::optional<int> cell = table.FindCell(kLapCells, key);
    // A record that the file ends within has lost some of its laps.
    const TextView line = cell ? KijunLapLine(table, *cell + 1) : TextView();
    if (line.IsEmpty()) return {};
    if (!line.StartsWith(key)) return {.Message = Format("基準ラップタイムデータがありません。\n\n{}", ToText(path))};
    const TextView laps = line.From(kLapKeyLength + 1);
    return {.Laps = laps,
            .Total = SumLaps(laps, 0),
            .LastThree = SumLaps(laps, laps.Length() / kLapDigits - 3),
            .Found = true};
}

KijunLap KijunLapTables::Get(RaceLine race) {
    const FilesByKey::Found& table =
        files_.Get(KijunLapTableCode(race.Key()), [this](TextView code) { return store_.Paths().KijunLaps(code); });
    return GetKijunLap(*table.Content, table.File, race, std::nullopt);
}

Text GetBabaHosei(const DataStore& store, TextView key) {
    const RaceKeyView day(key);
    if (!day.IsChuo()) return {};
    const SharedFile file = store.File(store.Paths().BabaHosei(key));
    const std::optional<int> cell = file->FindCell(kCorrectionCells, "*" + day.MonthDay() + day.JyouCode());
    return cell ? file->Cell(kCorrectionCells, *cell).From(kCorrectionCells.Key.Length + 1) : TextView();
}

}  // namespace sorvan
