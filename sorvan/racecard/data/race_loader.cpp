#include "sorvan/racecard/data/race_loader.h"

#include <algorithm>

#include "common/racecard/denma_file.h"
#include "common/text/race_facts.h"
#include "sorvan/racecard/data/card_facts.h"
#include "sorvan/racecard/data/race_day_values.h"
#include "sorvan/racecard/data/run_intervals.h"
#include "sorvan/store/note_files.h"
#include "sorvan/store/tokubetu_data.h"

namespace sorvan {
namespace {

RaceLoad Damaged(const CheckedPath& file) {
    if (file) RemoveFile(*file);
    return {.Message = Format("出馬表データが破損しています。\n\n{}", ToText(file.value_or(Path()))), .Damaged = true};
}

// False when the lines don't belong together.
bool TakeRunners(RaceCardModel& model, std::span<const Text> runner_lines, const Lines& horse_lines) {
    const int count = GetTousu(model.RaLine);
    if (count < 0 || count > kMaxCardRunners || std::ssize(runner_lines) < count || std::ssize(horse_lines) < count) {
        return false;
    }
    model.Runners.resize(static_cast<std::size_t>(count));
    for (std::size_t slot = 0; slot < model.Runners.size(); ++slot) {
        const RunnerLine line(runner_lines[slot]);
        const HorseLine horse(horse_lines[slot]);
        if (line.Kind() != "SE" || (line.Umaban() != 0 && line.Umaban() != static_cast<int>(slot) + 1)) return false;
        if (!horse.Line().IsEmpty() && (horse.Kind() != "UM" || horse.UmaKey() != line.UmaKey())) return false;
        CardRunner& runner = model.Runners[slot];
        runner.SeLine = line.Line();
        runner.UmLine = horse.Line();
        runner.Torikeshi = line.IsTorikeshi();
    }
    return true;
}

Lines FlashLinesOf(const DataStore& store, TextView race_key, TextView kind) {
    const SharedFile file = store.File(store.Paths().Sokuhou(race_key, kind));
    Lines lines;
    for (const TextView line : file->AllLines()) {
        if (RaceRecordLine(line).RaceKey() == race_key) lines.push_back(line);
    }
    return lines;
}

RaceFlashLines ReadFlashLines(const DataStore& store, TextView race_key) {
    return {.Scratches = FlashLinesOf(store, race_key, "AV"),
            .JockeyChanges = FlashLinesOf(store, race_key, "JC"),
            .Weights = FlashLinesOf(store, race_key, "WH"),
            .TimeChanges = FlashLinesOf(store, race_key, "TC"),
            .CourseChanges = FlashLinesOf(store, race_key, "CC")};
}

// The final odds count only once the results are final too.
Text FindOdds(const DataStore& store, const RaceLine& race, TextView kind) {
    if (race.DataKubun() == "7") return store.GetRecord(kind, race.RaceKey());
    Lines lines = FlashLinesOf(store, race.RaceKey(), kind);
    return lines.empty() ? Text() : std::move(lines.front());
}

void MarkComments(const DataStore& store, const Options& settings, RaceCardModel& model) {
    if (!settings.DenmaComment) return;
    for (CardRunner& runner : model.Runners) {
        const int count = std::min<int>(runner.UmaHeader.KakoCount, kMaxPastRuns);
        for (int run = 0; run < count && run <= settings.DenmaCommentCount; ++run) {
            const Text key = NoteKey(runner.PastRun(run).RaceKey(), RunnerLine(runner.SeLine).UmaKey());
            runner.Kako[static_cast<std::size_t>(run)].KakoComment = !store.GetRecord("CM", key).IsEmpty();
        }
    }
}

}  // namespace

RaceLoad LoadRace(const DataStore& store, const AppState& state, TextView race_key, RaceSource source,
                  const DenmaProgress& progress) {
    Lines race_data;
    if (source == RaceSource::Registrations) {
        TokubetuData data = MakeTokubetuData(store, race_key);
        if (!data.Message.IsEmpty()) return {.Message = data.Message};
        race_data = std::move(data.RaceData);
    } else {
        race_data = store.GetRaceData(race_key);
        // The day's entries are out, so the cards of its registrations have served their time.
        if (const CheckedPath file = store.Paths().TokubetuDenma(race_key); file && FileExists(*file))
            RemoveFile(*file);
    }
    if (race_data.empty() || RaceLine(race_data.front()).DataKubun() == "9") return {};

    const DenmaBuild build =
        MakeDenmaData(store, race_data, {.SetupDate = state.SetupDate, .FetchHorseLines = true, .Progress = progress});
    if (!build.Succeeded()) return {.Message = build.Message};

    RaceLoad load = SetDenma(store, race_data, build.HorseLines);
    if (load.Model) MarkComments(store, state.Settings, *load.Model);
    return load;
}

RaceLoad SetDenma(const DataStore& store, const Lines& race_data, const Lines& horse_lines) {
    // The race as it was announced: the model's copy takes the changes.
    const RaceLine race(race_data.empty() ? TextView() : race_data.front().View());
    const CheckedPath path = DenmaFileOf(store, race);
    if ((race.Kind() != "RA" && race.Kind() != "TK") || !path) return Damaged({});

    const std::optional<std::string> file = ReadFile(*path);
    if (!file) throw FileError(*path, "ファイルが見つかりません");
    RaceCardModel model;
    model.RaLine = race.Line();
    if (!TakeRunners(model, std::span(race_data).subspan(1), horse_lines) || !ReadDenmaRace(*file, model)) {
        return Damaged(path);
    }

    model.CourseRecordLine = store.GetCourseRecord(CourseRecordKey::Of(race));
    model.G1RecordLine = model.CourseRecordLine;
    if (!HasFinishingOrder(model)) ApplyFlashLines(model, ReadFlashLines(store, race.RaceKey()));
    for (int number = 1; Text & line : model.OddsLines) line = FindOdds(store, race, Format("O{}", number++));
    SetOddsAndWeights(model);
    for (CardRunner& runner : model.Runners) SetRunIntervals(runner, race.Date());
    return {.Model = std::move(model)};
}

Text RaceLineAsChanged(const DataStore& store, TextView race_line) {
    RaceCardModel model;
    model.RaLine = race_line;
    const RaceLine race(race_line);
    // Without runners, only what changes the race line itself is taken.
    if (race.Kind() == "RA" && !HasFinishingOrder(model)) ApplyFlashLines(model, ReadFlashLines(store, race.RaceKey()));
    return model.RaLine;
}

}  // namespace sorvan
