#include "sorvan/store/baba_hosei.h"

#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "sorvan/store/baba_sa.h"
#include "sorvan/store/pace.h"

namespace sorvan {
namespace {

constexpr int kFirstJumpTrack = 50;

// What a day's races tell about one surface. The fastest of them sets the variant.
class SurfaceEvidence {
public:
    void Add(RaceLine race, PaceEntry pace, float race_variant) {
        has_fast_race_ |= race_variant == kFastRace;
        const int kyori = race.Kyori();
        const int kind = race.SyubetuCode();
        const int condition = race.JyokenCode();
        const bool is_debut = condition == kNewcomerJyokenCode || condition == kUnracedJyokenCode;
        const bool is_older = kind >= kFirstOlderRace && kind <= kLastFlatRace;
        const bool is_young_and_slow = kind < kThreeYearOldRace && pace.Grade() == PaceEntry::kSlowestGrade;
        if (kyori > 2000 || is_debut || is_young_and_slow || race_variant == kUnmeasuredRace) return;
        ++count_;
        best_ = std::max(best_, race_variant);
        has_1800_or_less_ |= kyori <= 1800;
        has_telling_sprint_ |=
            kyori <= 1600 && (is_older || (kind == kThreeYearOldRace && condition == kOpenJyokenCode));
    }

    std::optional<int> Variant(Surface surface) const {
        if (has_fast_race_) return kStandardVariant;
        if (!has_telling_sprint_ && !(count_ >= 2 && has_1800_or_less_)) return std::nullopt;
        const float variant = kStandardVariant + 100 * best_;
        return static_cast<int>(surface == Surface::Dirt ? variant * 1.05f : variant);
    }

private:
    int count_ = 0;
    float best_ = -999;
    bool has_fast_race_ = false;
    bool has_1800_or_less_ = false;
    bool has_telling_sprint_ = false;  // a short race of seasoned horses, which is enough by itself
};

struct FinishedRace {
    RaceLine Race;
    std::vector<TextView> Runners;
};

// The races that have final results for all their runners. None at all when the file ends early.
std::vector<FinishedRace> FindFinishedRaces(std::span<const TextView> lines) {
    if (lines.empty()) return {};
    std::vector<FinishedRace> races;
    auto line = lines.begin() + 1;
    for (int left = lines.front().Left(3).ToInt(); left > 0; --left) {
        line = std::find_if(line, lines.end(), [](TextView text) { return text.StartsWith("RA"); });
        if (line == lines.end()) return {};
        const RaceLine race(*line++);
        const int count = std::max(GetTousu(race.Line()), 0);
        if (lines.end() - line < count) return {};
        const bool is_final = std::all_of(line, line + count, [race](TextView text) {
            return text.StartsWith("SE7") && RaceRecordLine(text).RaceKey() == race.RaceKey();
        });
        if (is_final) races.push_back({race, {line, line + count}});
        line += count;
    }
    return races;
}

void AddDay(const std::vector<FinishedRace>& races, TimeEntries& entries) {
    if (races.empty()) return;
    SurfaceEvidence turf;
    SurfaceEvidence dirt;
    Text slots(kPaceSlots * PaceEntry::kLength, ' ');
    for (const auto& [race, runners] : races) {
        if (race.TrackCode() >= kFirstJumpTrack) continue;
        const Text pace = MakePace(runners, race);
        if (race.NyusenTousu() >= 5 && race.DataKubun() == "7") {
            SurfaceEvidence& evidence = GetSurface(race.TrackCode()) == Surface::Turf ? turf : dirt;
            evidence.Add(race, PaceEntry(pace), CalcBabaSa(runners, race));
        }
        if (race.RaceNum() >= 1 && race.RaceNum() <= kPaceSlots) {
            slots.Overwrite((race.RaceNum() - 1) * PaceEntry::kLength + 1, pace);
        }
    }
    const RaceKeyView day = races.front().Race.Key();
    if (const auto variant = turf.Variant(Surface::Turf)) entries.AddVariant(day, Surface::Turf, *variant);
    if (const auto variant = dirt.Variant(Surface::Dirt)) entries.AddVariant(day, Surface::Dirt, *variant);
    if (!slots.Trim().IsEmpty()) entries.AddPaces(day, slots);
}

// The names sought are ASCII.
Path::string_type InCapitals(Path::string_type name) {
    for (auto& character : name) {
        if (character >= 'a' && character <= 'z') character = static_cast<Path::value_type>(character - 'a' + 'A');
    }
    return name;
}

}  // namespace

RaceDayFiles::RaceDayFiles(const DataStore& store, TextView year) {
    if (const CheckedPath folder = store.Paths().RaceFolder(year)) {
        for (const Text& name : GetFileList(*folder, "RA*.dat")) names_.push_back(InCapitals(ToPath(name).native()));
    }
    std::ranges::sort(names_);
}

bool RaceDayFiles::Has(const Path& file) const {
    return std::ranges::binary_search(names_, InCapitals(file.filename().native()));
}

TimeEntries MakeBabaHosei(const DataStore& store, TextView month_key, TimeEntries entries, const RaceDayFiles& days) {
    for (int day = 1; day <= 31; ++day) {
        const CheckedPath path = store.Paths().RaceDay(Format("{}{:02}{}", month_key.Left(6), day, month_key.From(7)));
        if (!path || !days.Has(*path)) continue;
        // Past the cache, which a set-up would fill with years of days that nobody looks at.
        const StoreFile file(ReadFile(*path).value_or(""));
        std::span<const TextView> lines = file.AllLines();
        // A line that the file ends within is no record: the file was cut off, or is still being written.
        if (!lines.empty() && file.WholeLine(file.LineCount() - 1).IsEmpty()) lines = lines.first(lines.size() - 1);
        AddDay(FindFinishedRaces(lines), entries);
    }
    return entries;
}

}  // namespace sorvan
