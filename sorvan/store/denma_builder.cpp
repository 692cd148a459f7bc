#include "sorvan/store/denma_builder.h"

#include <algorithm>
#include <ranges>

#include "common/racecard/denma_file.h"
#include "common/records/master_lines.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "sorvan/store/denma_statistics.h"

namespace sorvan {
namespace {

bool IsPseudoRace(const RaceLine& race) {
    return race.Kind() == "TK";
}

bool IsProvisional(const RaceLine& race) {
    return race.DataKubun() == "1";
}

// Empty when the store holds enough for the race.
TextView FindRefusal(const DataStore& store, const Lines& race_data, TextView setup_date) {
    if (race_data.empty()) return "レースデータが見つかりません。"_t;
    const RaceLine race(race_data.front());
    const int kubun = race.DataKubun().ToInt();
    if (kubun < 1 || kubun > 7 || !DenmaFileOf(store, race))
        return "このレースの出馬表は、表示することができません。"_t;
    if (!store.Roots().Kyouyou && !setup_date.IsEmpty() &&
        DaysBetween(ParseYmd(setup_date), ParseYmd(race.Date())) >= 7) {
        return "初期セットアップを行った週以前の出走馬は、データ不足のため表示できません。"_t;
    }
    const int count = GetTousu(race.Line());
    if (count > kMaxCardRunners) return "登録頭数が、51頭以上のレースは表示できません。"_t;
    if (std::ssize(race_data) != count + 1) return "レースデータが不足しています。"_t;
    if (store.File(store.Paths().LateResults(race.RaceKey()))->Line(0).Contains(race.Date() + "*")) {
        return "データが不足してるため、このレースの出馬表は表示できません。"_t;
    }
    return {};
}

// Only a provisional race may have horses that the store doesn't know.
DenmaBuild LookUpHorses(const DataStore& store, const RaceLine& race, std::span<const Text> runner_lines) {
    DenmaBuild build;
    for (const Text& runner : runner_lines) {
        build.HorseLines.push_back(store.GetRecord("UM", RunnerLine(runner).UmaKey()));
        if (build.HorseLines.back().IsEmpty() && !IsProvisional(race)) {
            return {.Message = "競走馬データが不足しています。"};
        }
    }
    return build;
}

struct DayFile {
    std::string Bytes;  // to which the race can be added
    bool HasRace = false;
    Text Message;  // the race can't be added
};

// Better data have come, or may have, since some race of the file was built.
bool IsOutdated(std::span<const DenmaRaceEntry> entries, const RaceLine& race) {
    return std::ranges::any_of(entries, [&race](const DenmaRaceEntry& entry) {
        return (entry.Kind == DenmaKind::HorsesMissing && IsPseudoRace(race)) ||
               (entry.Kind == DenmaKind::Provisional && !IsProvisional(race));
    });
}

// Deletes a file that is damaged, outdated or full, and one that holds the race with other horses than it has now.
DayFile ExamineDayFile(const Path& path, const RaceLine& race, std::span<const Text> runner_lines) {
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) return {};
    const auto discard = [&path](Text message) {
        RemoveFile(path);
        return DayFile{.Message = std::move(message)};
    };
    const auto damaged = [&](std::ptrdiff_t entry) {
        return discard(Format("データエラーが発生しました。\n以下のファイル({})が破損している可能性があります。\n\n{}",
                              entry, ToText(path)));
    };

    const std::vector<DenmaRaceEntry> entries = ReadDenmaEntries(*bytes);
    if (entries.size() < kDenmaEntryCount) return damaged(std::ssize(entries));
    if (IsOutdated(entries, race)) return discard({});
    switch (FindDenmaField(*bytes, DenmaRaceId(race), runner_lines)) {
        case DenmaField::Missing: break;
        case DenmaField::Other: return discard({});
        case DenmaField::Same:
        case DenmaField::Unreadable: return {.HasRace = true};  // damage is the loader's to report
    }

    const std::span used(entries.begin(), std::ranges::find_if(entries, &DenmaRaceEntry::IsFree));
    if (used.size() == kDenmaEntryCount) return discard("出馬表データの作成に失敗しました。");
    if (const int whole = CountWholeEntries(used, *bytes); whole < std::ssize(used)) return damaged(whole);
    return {.Bytes = std::move(*bytes)};
}

void AppendRunner(std::string& block, const DataStore& store, const RaceLine& race, const HorseLine& horse) {
    const int race_date = race.Date().ToInt();
    const std::vector<UmaRun> found = store.GetUmaRuns({.UmaKey = horse.UmaKey(), .Date = IntToText(race_date - 1)});
    std::vector<DenmaRun> runs;
    for (const UmaRun& run : found | std::views::reverse) {
        if (!run.Race.IsEmpty() && !run.Runner.IsEmpty()) runs.push_back({RaceLine(run.Race), RunnerLine(run.Runner)});
    }

    DenmaUmaRecord header = MakeDenmaUmaRecord(horse);
    if (race_date < horse.MakeDate().ToInt()) {
        RecomputeStatistics(header, horse, race.Date(), runs, [&store](TextView code) {
            const int tozai = store.GetRecord("CH", code).Number(ChoukyoushiLine::kTozaiCode);
            return tozai == 1 || tozai == 2;
        });
    }
    AppendDenmaRunner(block, std::move(header), runs);
}

std::string MakeBlock(const DataStore& store, const RaceLine& race, std::span<const Text> runner_lines,
                      const Lines& horse_lines, const DenmaProgress& progress) {
    std::string block;
    for (std::size_t slot = 0; slot < runner_lines.size(); ++slot) {
        if (progress) progress(static_cast<int>(slot) + 1, static_cast<int>(runner_lines.size()));
        if (horse_lines[slot].IsEmpty()) {
            AppendDenmaRunner(block, {.UmaKey = RunnerLine(runner_lines[slot]).UmaKey()}, {});
        } else {
            AppendRunner(block, store, race, HorseLine(horse_lines[slot]));
        }
    }
    return block;
}

DenmaKind KindOf(const RaceLine& race, const Lines& horse_lines) {
    if (IsPseudoRace(race) && std::ranges::any_of(horse_lines, &Text::IsEmpty)) return DenmaKind::HorsesMissing;
    return IsProvisional(race) ? DenmaKind::Provisional : DenmaKind::Declared;
}

}  // namespace

CheckedPath DenmaFileOf(const DataStore& store, const RaceLine& race) {
    return IsPseudoRace(race) ? store.Paths().TokubetuDenma(race.RaceKey()) : store.Paths().Denma(race.RaceKey());
}

DenmaBuild MakeDenmaData(const DataStore& store, const Lines& race_data, const DenmaBuildOptions& options) {
    if (const TextView refusal = FindRefusal(store, race_data, options.SetupDate); !refusal.IsEmpty()) {
        return {.Message = refusal};
    }
    const RaceLine race(race_data.front());
    const std::span<const Text> runner_lines = std::span(race_data).subspan(1);

    DenmaBuild build;
    if (options.FetchHorseLines) build = LookUpHorses(store, race, runner_lines);
    if (!build.Succeeded()) return build;

    const Path path = *DenmaFileOf(store, race);
    const DayFile file = ExamineDayFile(path, race, runner_lines);
    if (!file.Message.IsEmpty()) return {.Message = file.Message};
    if (file.HasRace) return build;

    if (!options.FetchHorseLines) build = LookUpHorses(store, race, runner_lines);
    if (!build.Succeeded()) return build;

    const std::string block = MakeBlock(store, race, runner_lines, build.HorseLines, options.Progress);
    SaveFile(path, AddDenmaRace(file.Bytes, DenmaRaceId(race), KindOf(race, build.HorseLines), block),
             SaveMode::Deferred);
    return build;
}

Text DenmaProgressCaption(int number, int count) {
    return Format(" 出馬表データ作成中({:2}/{:2})...", number, count);
}

}  // namespace sorvan
