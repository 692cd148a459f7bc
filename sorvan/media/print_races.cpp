#include "sorvan/media/print_races.h"

#include "common/records/flash_lines.h"
#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kMaxListedRunners = 18;
// The index line of a day file: three bytes, then cells of eleven; a race's cell begins with "R".
constexpr CellLayout kRaceCells{.Width = 11, .Key = {1, 1}, .Prefix = 3};

Lines CourseChangesOf(const DataStore& store, TextView date) {
    const CheckedPath file = store.Paths().Sokuhou(date, "CC");
    if (!file || !FileExists(*file)) return {};
    return ReadLines(*file);
}

Text WithCourseChanges(TextView race_line, const Lines& changes) {
    Text race(race_line);
    const TextView key = RaceLine(race_line).RaceKey();
    for (const Text& change : changes) {
        const CourseChangeLine line(change);
        if (line.RaceKey() != key) continue;
        PutField(race, RaceLine::kKyori, line.Line().Field(CourseChangeLine::kKyori));
        PutField(race, RaceLine::kKyoriBefore, line.Line().Field(CourseChangeLine::kKyoriBefore));
        PutField(race, RaceLine::kTrackCode, line.Line().Field(CourseChangeLine::kTrackCode));
        PutField(race, RaceLine::kTrackCodeBefore, line.Line().Field(CourseChangeLine::kTrackCodeBefore));
    }
    return race;
}

bool IsListed(const RaceLine& race) {
    const TextView kubun = race.DataKubun();
    return !race.Line().IsEmpty() && race.Kind() == "RA" && kubun != "0" && kubun != "9" &&
           GetTousu(race.Line()) <= kMaxListedRunners && race.Key().RaceNum() != "00";
}

}  // namespace

Text MakePrintRow(TextView race_line) {
    const RaceLine race(race_line);
    const RaceKeyView key = race.Key();
    return GetJyouName(key.JyouCode()) + PadSpace(Pad::Left, 2, IntToText(key.RaceNum().ToInt())) + "R " +
           PadSpace(Pad::Right, 24, GetRaceNameShort(race_line, {.WithGrade = true})) + "  " +
           GetTrackName(race.TrackCode()) + PadSpace(Pad::Left, 4, IntToText(race.Kyori())) + "m " + race.RaceKey() +
           PadSpace(Pad::Right, 1, race.GradeCode());
}

Lines ListPrintRaces(const DataStore& store, const Lines& day_jyou_keys) {
    if (day_jyou_keys.empty()) return {};
    const Lines changes = CourseChangesOf(store, RaceKeyView(day_jyou_keys.front()).Date());
    Lines rows;
    for (const Text& day_key : day_jyou_keys) {
        const CheckedPath path = store.Paths().RaceDay(day_key);
        if (!path) continue;
        const SharedFile day = store.File(*path);
        for (const int cell : day->FindCells(kRaceCells, "R")) {
            const RaceLine race(day->WholeLine(cell + 1));
            if (!IsListed(race)) continue;
            rows.push_back(
                MakePrintRow(race.DataKubun() == "2" ? WithCourseChanges(race.Line(), changes) : Text(race.Line())));
        }
    }
    return rows;
}

std::optional<bool> TickOf(BulkTick choice, TextView row) {
    const int race_number = PrintRowRaceNumber(row);
    const TextView grade = PrintRowGrade(row);
    switch (choice) {
        case BulkTick::None: return std::nullopt;
        case BulkTick::All: return true;
        case BulkTick::From9R: return race_number >= 9 && race_number <= 12;
        case BulkTick::Only11R: return race_number == 11;
        case BulkTick::FlatGraded: return grade == "A" || grade == "B" || grade == "C";
    }
    return std::nullopt;
}

PrintFiles PrintFiles::Of(const Folders& roots) {
    const Path folder = roots.DataFolder / "Cache" / "Print";
    return {.Folder = folder, .List = folder / "Print.dat", .TextFolder = roots.ProgramFolder / "Text"};
}

Path PrintFiles::TextFile(TextOutput output, TextView race_line) const {
    const TextView date = RaceLine(race_line).Key().Date().Field(3, 6);
    return TextFolder / ToPath((output == TextOutput::Kaime ? TextView("ME") : TextView("DE")) + date + ".txt");
}

}  // namespace sorvan
