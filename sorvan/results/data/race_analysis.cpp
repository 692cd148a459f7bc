#include "sorvan/results/data/race_analysis.h"

#include <array>
#include <cmath>

#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "sorvan/results/data/lap_level.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/store/pace.h"

namespace sorvan {
namespace {

using namespace bunseki_column;

constexpr int kMostValues = 12;
constexpr std::size_t kRacesOfADay = 12;  // of a course, for which the list of race lines is made at once
constexpr int kOtherPlace = 3;

constexpr int kRatioWidth = 6;  // "100.25", and a suggestion's figure in its brackets

// Two decimals, a half of a hundredth rounded up. A ratio of whole tenths, or the mean of two ratios, often lies on
// such a half, which its binary form may hold a little below or exactly: it is rounded as the figure reads.
Text Ratio(double value) {
    constexpr double kBinaryError = 1e-7;  // in hundredths; far below the step of any ratio of two times
    return FormatFixed(std::floor(value * 100 + 0.5 + kBinaryError) / 100, 2, kRatioWidth);
}

// The parts of a cell in one text, made at once rather than a sum at a time.
Text Joined(std::initializer_list<TextView> parts) {
    int length = 0;
    for (const TextView part : parts) length += part.Length();
    Text joined;
    joined.Reserve(length);
    for (const TextView part : parts) joined += part;
    return joined;
}

// A name as the name and winner columns show it, padded with spaces to its width or cut to it as PadSpace does, and
// then its key: one text, rather than a padded copy of the name joined to the key.
Text ShownWithKey(TextView name, TextView key) {
    const TextView shown = name.Left(kShownName);
    Text cell;
    cell.Reserve(kShownName + key.Length());
    cell += shown;
    for (int length = shown.Length(); length < kShownName; ++length) cell += ' ';
    cell += key;
    return cell;
}

// Count, sum and extremes of one kind of ratio over a surface's races.
struct Statistics {
    int Count = 0;
    double Sum = 0;
    double Largest = 0;
    double Smallest = 9999;

    void Add(double value) {
        ++Count;
        Sum += value;
        Largest = std::max(Largest, value);
        Smallest = std::min(Smallest, value);
    }
    std::optional<double> Level() const {
        if (Count == 0 || Sum <= 0) return std::nullopt;
        if (Count >= 5) return (Sum - Largest - Smallest) / (Count - 2);
        if (Count >= 4) return Sum / Count;
        if (Largest - Smallest >= 3 && Largest >= 104) return (Largest + Smallest) / 2;
        return Largest;
    }
};

struct Surface {
    bool Turf;
    std::vector<double> Values;
    std::array<Statistics, 3> Ratios{};
    std::array<std::array<int, 4>, 4> Styles{};  // by style, then place
    std::optional<std::size_t> Header;
};

// The ratio that a cell holds, as an integer of hundredths: 0 when none.
int StoredRatio(const Lines& row, int col) {
    const TextView cell = row[static_cast<std::size_t>(col)];
    const int from = col == kAgariRatio ? 6 : 8;
    return (cell.Field(from, 3) + cell.Field(from + 4, 2)).Trim().ToInt();
}

double Corrected(double ratio, const DayQuery& query, bool turf) {
    const double hosei = turf ? query.SibaHosei : query.DirtHosei;
    return query.Hosei && hosei != 0 ? ratio / hosei * 100 : ratio;
}

// The laps that follow the first that isn't zero, from the last: the last 600 m.
int LastThreeLaps(RaceLine race) {
    if (race.Line().Number(RaceLine::kLapTimes.Position, 3) == 0) return 0;
    int sum = 0;
    int found = 0;
    for (int lap = RaceLine::kLapCount - 1; lap >= 0 && found < 3; --lap) {
        const int tenths = race.Line().Number(RaceLine::kLapTimes.Position + 3 * lap, 3);
        if (tenths == 0) continue;
        sum += tenths;
        ++found;
    }
    return sum;
}

// In tenths: "1234" is 1 minute 23.4 seconds.
int WinnerTime(RunnerLine winner) {
    const TextView time = winner.Line().Field(RunnerLine::kTime);
    return time.Number(1, 1) * 600 + time.Number(2, 3);
}

// Whether a standard from the lap table fits its cell's fixed shape, "m.ss.t" or "ss.t", which the 前後半 and the
// colours are read back from. A damaged or hand-edited table may hold laps of 0, or none, or far too long ones: such
// a standard forms no ratio, as a missing divisor forms none.
bool FitsTime(int tenths) {
    return tenths >= 1 && tenths < 6000;
}
bool FitsLastThree(int tenths) {
    return tenths >= 1 && tenths < 1000;
}

// The race's time ratio, corrected; 0 when it can't be formed.
double TimeRatio(const KijunLap& kijun, int winner_time, const DayQuery& query, bool turf) {
    if (!kijun.Found || winner_time <= 0 || !FitsTime(kijun.Total)) return 0;
    return Corrected(kijun.Total * 100.0 / winner_time, query, turf);
}

class DayAnalyser {
public:
    DayAnalyser(const DataStore& store, const DayQuery& query, DayAnalysis& result)
        : store_(store), query_(query), result_(result) {}

    void Run(std::span<const TextView> lines) {
        // The race lines are found once for both surfaces.
        std::vector<std::size_t> races;
        races.reserve(kRacesOfADay);
        surfaces_.reserve(2);
        for (std::size_t number = 1; number < lines.size(); ++number) {
            if (lines[number].StartsWith("RA6") || lines[number].StartsWith("RA7")) races.push_back(number);
        }
        for (const bool turf : {true, false}) {
            Surface surface{.Turf = turf};
            for (const std::size_t number : races) {
                const RaceLine race(lines[number]);
                const int track = race.TrackCode();
                if (track >= 50 || (track <= RaceLine::kLastTurfTrack) != turf) continue;
                AddRace(surface, race, lines.subspan(number + 1));
            }
            Summarise(surface);
            surfaces_.push_back(std::move(surface));
        }
        Suggest();
    }

private:
    void AddRace(Surface& surface, RaceLine race, std::span<const TextView> after) {
        if (!surface.Header && !query_.SuggestionsOnly) {
            Lines header(static_cast<std::size_t>(kCount));
            header[kName] = surface.Turf ? "芝　 1～3着馬脚質"_t : "ﾀﾞｰﾄ 1～3着馬脚質"_t;
            surface.Header = result_.Rows.size();
            result_.Rows.push_back(std::move(header));
        }
        const int count = std::max(GetTousu(race.Line()), 0);
        const bool complete =
            std::ssize(after) >= count && std::all_of(after.begin(), after.begin() + count, [&](TextView line) {
                return line.StartsWith("SE") && RaceRecordLine(line).RaceKey() == race.RaceKey();
            });
        if (!complete) {
            lacks_runners_ = true;
            return;
        }

        const StoreFile& table = LapTableOf(race);               // before the path is taken, which it may change
        const std::optional<int> own_class = GetLapClass(race);  // for the standard laps and the lap level
        const KijunLap kijun =
            GetKijunLap(table, lap_file_, race, query_.Jouken == 0 ? own_class : std::optional<int>(query_.Jouken - 1));
        if (!kijun.Message.IsEmpty()) result_.Messages.push_back(kijun.Message);
        if (query_.SuggestionsOnly) {
            // Only the time of the first winner counts, as in a shown row, so the runners are looked at no further;
            // without standard laps, not at all.
            double time_ratio = 0;
            const std::span<const TextView> runners = after.first(static_cast<std::size_t>(count));
            const auto winner =
                kijun.Found ? std::ranges::find_if(runners, [](TextView line) { return GetChakujun(line) == 1; })
                            : runners.end();
            if (winner != runners.end())
                time_ratio = TimeRatio(kijun, WinnerTime(RunnerLine(*winner)), query_, surface.Turf);
            return AddLapValue(surface, race, own_class, time_ratio);
        }

        Lines row(static_cast<std::size_t>(kCount));
        const int kyori = race.Kyori();
        const int track = race.TrackCode();
        row[kRace] = Joined({PadSpace(Pad::Left, 2, IntToText(race.Key().RaceNum().ToInt())), "R"});
        row[kName] = ShownWithKey(GetRaceNameShort(race.Line(), {}), race.RaceKey());
        row[kKyori] = Joined({PadSpace(Pad::Left, 4, IntToText(kyori)), GetTrackName(track),
                              GetMawariName(track, MawariParts::Course), race.CourseKubun()});
        const int agari = LastThreeLaps(race);
        if (agari != 0) {
            const Text d = PadSpace(Pad::Left, 3, IntToText(agari));
            row[kAgari] = Joined({d.Left(2), ".", d.Right(1)});
        }

        double time_ratio = 0;
        std::array<Text, 3> styles;
        // After a dead heat the race's figures are taken from the first of its winners, so that it counts once.
        bool has_winner = false;
        for (const TextView line : after.first(static_cast<std::size_t>(count))) {
            const RunnerLine runner(line);
            const int place = GetChakujun(line);
            const int style = runner.Line().Number(RunnerLine::kKyakusituKubun);
            if (place == 1 && !has_winner) {
                has_winner = true;
                AddWinner(surface, race, runner, kijun, agari, row, time_ratio);
            }
            if (place >= 1 && place <= 3) styles[static_cast<std::size_t>(place - 1)] += GetKyakusituName(style);
            const int ijyou = runner.IjyouCode();
            if (style >= 1 && style <= 4 && (ijyou == 0 || ijyou > 3)) {
                const int slot = place - 1 < 0 || place - 1 > kOtherPlace ? kOtherPlace : place - 1;
                ++surface.Styles[static_cast<std::size_t>(style - 1)][static_cast<std::size_t>(slot)];
            }
        }

        AddLapValue(surface, race, own_class, time_ratio);
        const int a7 = StoredRatio(row, kZenhanRatio);
        const int a9 = StoredRatio(row, kAgariRatio);
        if (a7 != 0 && a9 != 0) row[kZenhanAgari] = Ratio((a7 + a9) * 0.005);
        row[kKyakusitu] = Joined({styles[0], styles[1], styles[2]});
        if (!query_.LinkRaceKey.IsEmpty() && race.RaceKey() == query_.LinkRaceKey) {
            result_.SelectedRow = static_cast<int>(result_.Rows.size()) + 1;
        }
        result_.Rows.push_back(std::move(row));
    }

    // The race's value for the suggested correction, from its lap level and its time ratio (0 when none).
    static void AddLapValue(Surface& surface, RaceLine race, std::optional<int> lap_class, double time_ratio) {
        const LapLevel level = GetLapLevel(race, lap_class);
        if (level.Base == 0 || level.Level == 0) return;
        const double lap_ratio = static_cast<double>(level.Base) / level.Level * 100;
        const double value = time_ratio > lap_ratio ? (time_ratio + lap_ratio) / 2 : lap_ratio;
        if (!(value > 0) || std::ssize(surface.Values) >= kMostValues) return;
        if (surface.Values.empty()) surface.Values.reserve(kMostValues);
        surface.Values.push_back(value);
    }

    void AddWinner(Surface& surface, RaceLine race, RunnerLine winner, const KijunLap& kijun, int agari, Lines& row,
                   double& time_ratio) {
        const TextView time = winner.Line().Field(RunnerLine::kTime);
        row[kWinner] = ShownWithKey(ZenkakuTrim(winner.Bamei()), winner.UmaKey());
        const int baba = race.Line().Number(surface.Turf ? RaceLine::kSibaBabaCode : RaceLine::kDirtBabaCode);
        row[kTime] = Joined({GetBabaName(baba), time.Left(1), ".", time.Field(2, 2), ".", time.Field(4, 1)});
        int zenhan = -1;
        if (agari != 0) {
            zenhan = GetZenhanTime(race.Line().Field(RaceLine::kLapTimes), race.Kyori());
            row[kZenhan] = FormatTime(zenhan);
        }
        if (!kijun.Found) return;
        // A ratio whose divisor is missing, or whose standard doesn't fit its cell, stays empty and out of the day's
        // figures.
        time_ratio = TimeRatio(kijun, WinnerTime(winner), query_, surface.Turf);
        if (time_ratio != 0) {
            row[kTimeRatio] = Joined({FormatTime(kijun.Total), "(", Ratio(time_ratio), ")"});
            surface.Ratios[0].Add(time_ratio);
        }
        if (const int standard = zenhan > 0 ? GetZenhanTime(kijun.Laps, race.Kyori()) : 0; FitsTime(standard)) {
            const double ratio = Corrected(standard * 100.0 / zenhan, query_, surface.Turf);
            row[kZenhanRatio] = Joined({FormatTime(standard), "(", Ratio(ratio), ")"});
            surface.Ratios[1].Add(ratio);
        }
        if (agari > 0 && FitsLastThree(kijun.LastThree)) {
            const double ratio = Corrected(kijun.LastThree * 100.0 / agari, query_, surface.Turf);
            const Text standard = PadZero(Pad::Left, 3, kijun.LastThree);
            row[kAgariRatio] = Joined({standard.Left(2), ".", standard.Right(1), "(", Ratio(ratio), ")"});
            surface.Ratios[2].Add(ratio);
        }
    }

    // The races of one day share their table, so it is looked up once.
    const StoreFile& LapTableOf(RaceLine race) {
        const TextView code = KijunLapTableCode(race.Key());
        if (!lap_table_ || code != lap_code_) {
            FilesByKey::Found table = ReadKijunLapTable(store_, code);
            lap_table_ = std::move(table.Content);
            lap_file_ = std::move(table.File);
            lap_code_ = code;
        }
        return *lap_table_;
    }

    void Summarise(const Surface& surface) {
        if (!surface.Header) return;
        Lines& header = result_.Rows[*surface.Header];
        const auto placed = [&](int style) {
            const auto& places = surface.Styles[static_cast<std::size_t>(style)];
            return PadSpace(Pad::Left, 2, IntToText(places[0] + places[1] + places[2]));
        };
        header[kWinner] = "逃"_t + placed(0) + "先"_t + placed(1) + "差"_t + placed(2) + "追"_t + placed(3);
        double sum = 0;
        int kinds = 0;
        for (const Statistics& ratios : surface.Ratios) {
            if (const auto level = ratios.Level()) {
                sum += *level;
                ++kinds;
            }
        }
        const double day_level = kinds > 0 ? sum / kinds * 100 : 0;
        if (day_level <= 0) return;
        for (std::size_t row = *surface.Header + 1; row < result_.Rows.size(); ++row) {
            Lines& cells = result_.Rows[row];
            if (!cells[kZenhanRatio].IsEmpty())
                cells[kPace] = Ratio(StoredRatio(cells, kZenhanRatio) / day_level * 100);
        }
    }

    void Suggest() {
        if (query_.Hosei || lacks_runners_ || query_.Jouken != 0) return;
        const auto label = [](double value) { return "(" + Ratio(value) + ")"; };
        // The values are used up here.
        result_.SibaAuto = label(SuggestCorrection(std::move(surfaces_[0].Values)));
        result_.DirtAuto = label(SuggestCorrection(std::move(surfaces_[1].Values)));
    }

    const DataStore& store_;
    const DayQuery& query_;
    DayAnalysis& result_;
    std::vector<Surface> surfaces_;
    bool lacks_runners_ = false;
    Text lap_code_;
    Path lap_file_;
    SharedFile lap_table_;
};

double ReducePass(const std::vector<double>& values) {
    const auto c = std::ssize(values);
    if (c == 0) return 0;
    double sum = 0;
    for (const double value : values) sum += value;
    if (sum == 0) return 0;
    const double largest = values.front();  // they are in descending order
    const double smallest = values.back();
    double x = sum / static_cast<double>(c);
    if (c >= 4 && (largest - smallest >= 1 || smallest >= 100)) {
        std::vector<double> rest = values;
        if (rest.front() >= 100) rest.erase(rest.begin());
        if (rest.size() >= 3) rest.pop_back();
        x = 0;
        for (const double value : rest) x += value;
        x /= static_cast<double>(rest.size());
    } else if (c == 3) {
        x = smallest >= 100 ? (values[1] + values[2]) / 2 : (values[0] + values[1]) / 2;
    } else if (c == 2) {
        x = (2 * largest + smallest) / 3;
    }
    if (c > 3 && largest - smallest < 0.5 && x < 100) x = largest;
    return x;
}

}  // namespace

double SuggestCorrection(std::vector<double> values) {
    std::ranges::sort(values, std::greater<>());
    const double first = ReducePass(values);
    if (values.size() <= 3) return first;
    std::erase_if(values, [first](double value) { return first - 1 > value; });
    return ReducePass(values);
}

DayAnalysis AnalyseDay(const DataStore& store, const DayQuery& query) {
    DayAnalysis result;
    const SharedFile day = store.File(store.Paths().RaceDay(query.DayKey));
    if (day->LineCount() == 0) return result;
    result.Found = true;
    DayAnalyser(store, query, result).Run(day->AllLines());
    return result;
}

Text SuggestedFigure(TextView suggestion) {
    return suggestion.Field(2, kRatioWidth).Trim();
}

int RatioColourValue(const Lines& row, int col) {
    const TextView cell = row[static_cast<std::size_t>(col)];
    const int from = col == kAgariRatio ? 6 : col == kZenhanAgari ? 1 : 8;
    if (col != kTimeRatio && col != kZenhanRatio && col != kAgariRatio && col != kZenhanAgari) return -1;
    return cell.Field(from, 3).Trim().ToInt(-1);
}

bool IsSurfaceHeader(const Lines& row) {
    return row[kKyori].Trim().IsEmpty();
}

}  // namespace sorvan
