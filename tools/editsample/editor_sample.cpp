#include "tools/editsample/editor_sample.h"

#include <chrono>
#include <stdexcept>

#include "common/racecard/denma_file.h"
#include "common/records/race_line.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "sorvan/store/denma_builder.h"

namespace sorvan {
namespace {

constexpr int kCourses = 10;
constexpr int kRacesADay = 12;

// The race key of the biggest field; empty when no race is run between the days.
Text FindBiggestRace(const DataStore& store, TextView first_day, TextView last_day) {
    Text best;
    int best_count = 0;
    using namespace std::chrono;
    const auto date_of = [](TextView yyyymmdd) {
        const YmdDate ymd = ParseYmd(yyyymmdd);
        return sys_days(year(ymd.Year) / month(static_cast<unsigned>(ymd.Month)) / day(static_cast<unsigned>(ymd.Day)));
    };
    for (sys_days date = date_of(first_day); date <= date_of(last_day); date += days(1)) {
        const year_month_day ymd(date);
        const Text day = Format("{:04}{:02}{:02}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                                static_cast<unsigned>(ymd.day()));
        for (int course = 1; course <= kCourses; ++course) {
            for (int race = 1; race <= kRacesADay; ++race) {
                const Text key = RaceKeyOfShortKey(Format("{}{:02}{:02}", day, course, race));
                const Lines data = store.GetRaceData(key);
                if (data.empty() || RaceLine(data.front()).DataKubun() == "9") continue;
                const int count = GetTousu(data.front());
                if (count >= best_count && count > 0) {
                    best_count = count;
                    best = RaceLine(data.front()).RaceKey();
                }
            }
        }
    }
    return best;
}

}  // namespace

EditorSample MakeEditorSample(const DataStore& store, TextView first_day, TextView last_day) {
    const Text key = FindBiggestRace(store, first_day, last_day);
    if (key.IsEmpty()) throw std::runtime_error("no race to take as the sample");
    const Lines race_data = store.GetRaceData(key);
    const DenmaBuild build = MakeDenmaData(store, race_data, {.FetchHorseLines = true});
    if (!build.Succeeded()) throw std::runtime_error(ToUtf8(build.Message));

    // The race's block alone, in a file of its own.
    const RaceLine race(race_data.front());
    const std::optional<std::string> day_file = ReadFile(*DenmaFileOf(store, race));
    if (!day_file) throw std::runtime_error("the race-card file is missing");
    const Text id = DenmaRaceId(race);
    const std::optional<DenmaBlock> block = FindDenmaBlock(*day_file, id);
    if (!block) throw std::runtime_error("the race-card file lacks the race");
    EditorSample sample;
    sample.CardFile = AddDenmaRace({}, id, block->Kind, block->Bytes);

    sample.RaceLines.push_back(race.Line());
    const Text record = store.GetCourseRecord(CourseRecordKey::Of(race));
    sample.RaceLines.push_back(record);
    sample.RaceLines.push_back(record);
    for (std::size_t line = 1; line < race_data.size(); ++line) sample.RaceLines.push_back(race_data[line]);
    for (const Text& horse : build.HorseLines) sample.RaceLines.push_back(horse);
    return sample;
}

void SaveEditorSample(const EditorSample& sample, const Path& editor_data_folder) {
    SaveLines(editor_data_folder / "SEsample.dat", sample.RaceLines);
    SaveFile(editor_data_folder / "DEsample.dat", sample.CardFile);
}

}  // namespace sorvan
