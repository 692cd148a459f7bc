#include "common/controls/tab_strip.h"
#include "common/racecard/paint/horse_symbols.h"
#include "common/records/horse_line.h"
#include "common/records/runner_line.h"
#include "sorvan/profiles/data/shukei_keys.h"
#include "sorvan/store/note_files.h"
#include "tests/screens/screens.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

// Of the runners of a race, the one that has run most often, or else least often.
Text FindHorse(RunningProgram& program, TextView race_key, bool seasoned = true) {
    const DataStore& store = program.Shared().Store;
    Text found;
    std::size_t best = 0;
    for (const Text& line : store.GetRaceData(race_key)) {
        if (!line.StartsWith("SE")) continue;
        const TextView uma_key = RunnerLine(line).UmaKey();
        const std::size_t runs = store.GetUmaRuns({.UmaKey = uma_key, .Date = "20259999"}).size();
        if (found.IsEmpty() || (seasoned ? runs > best : runs < best)) {
            best = runs;
            found = uma_key;
        }
    }
    return found;
}

// The first runner of the sample season whose record and number of runs `wanted` accepts.
Text FindRunner(RunningProgram& program, const std::function<bool(HorseLine horse, std::size_t runs)>& wanted) {
    const DataStore& store = program.Shared().Store;
    for (const SampleRace& race : program.SampleRaces) {
        for (const Text& line : store.GetRaceData(race.Key)) {
            if (!line.StartsWith("SE")) continue;
            const Text uma_key = RunnerLine(line).UmaKey();
            const std::size_t runs = store.GetUmaRuns({.UmaKey = uma_key, .Date = "20259999"}).size();
            if (wanted(HorseLine(store.GetRecord("UM", uma_key)), runs)) return uma_key;
        }
    }
    throw std::runtime_error("The sample season has no such horse");
}

bool IsForeignBred(HorseLine horse) {
    const std::vector<HorseSymbol> symbols = GetHorseSymbols(horse.UmaKigouCode());
    return std::ranges::find(symbols, HorseSymbol::MaruGai) != symbols.end();
}

// The index line of the day file of one of the horse's runs is spoilt, as a broken disk might leave it.
void BreakIndexLine(const DataStore& store, const std::vector<UmaRun>& runs) {
    const Path day = *store.Paths().RaceDay(RaceLine(runs.at(runs.size() / 2).Race).RaceKey());
    Lines lines = ReadLines(day);
    lines.at(0) = "000" + Text(40, '#');
    SaveLines(day, lines);
}

}  // namespace

void TourProfiles(RunningProgram& program, const Camera& camera) {
    const Text uma_key = FindHorse(program, "2025112305050611");
    const DataStore& store = program.Shared().Store;
    const std::vector<UmaRun> runs = store.GetUmaRuns({.UmaKey = uma_key, .Date = "20259999"});
    SaveNote(store.Paths(), NoteKind::Comment, NoteKey(RaceLine(runs.back().Race).RaceKey(), uma_key),
             "直線で外から鋭く伸びた。次走も注目。"_t);
    program.Main().OpenWindow({SubWindowKind::Uma, uma_key});
    ToolWindow& window = program.Window(SubWindowKind::Uma);
    auto& tabs = FindIn<TabStrip>(window, "SG_UmaTab");
    const std::pair<UmaPage, const char*> pages[] = {
        {UmaPage::Shousai, "horse"},           {UmaPage::Comment, "horse-comments"},
        {UmaPage::Hanro, "horse-training"},    {UmaPage::Kyoudai, "horse-siblings"},
        {UmaPage::Zenseiseki, "horse-all"},    {UmaPage::Kyori, "horse-distance"},
        {UmaPage::Keibajyou, "horse-course"},  {UmaPage::Jouken, "horse-class"},
        {UmaPage::Rotation, "horse-rotation"}, {UmaPage::Ninki, "horse-popularity"},
        {UmaPage::Kyakusitu, "horse-style"},   {UmaPage::Pace, "horse-pace"},
        {UmaPage::Waku, "horse-frame"},        {UmaPage::Futan, "horse-weight"},
    };
    for (const auto& [page, name] : pages) {
        ClickCell(tabs, {static_cast<int>(page), 0});
        camera.Shoot(window, name);
    }
    ClickCell(tabs, {0, 0});
    ChooseItem(window, "BX_Date", 2);
    camera.Shoot(window, "horse-as-of");
    program.Main().CloseWindows(SubWindowKind::Uma);

    program.Main().OpenWindow({SubWindowKind::Uma, FindHorse(program, "2025110108050709")});
    camera.Shoot(program.Window(SubWindowKind::Uma), "horse-jump");
    program.Main().OpenWindow({SubWindowKind::Uma, FindHorse(program, "2025112305050601", false)});
    camera.Shoot(program.Window(SubWindowKind::Uma), "horse-young");
    program.Main().OpenWindow({SubWindowKind::Uma, FindHorse(program, "2025112305050606")});
    camera.Shoot(program.Window(SubWindowKind::Uma), "horse-classes");
    const std::pair<const char*, std::function<bool(HorseLine, std::size_t)>> unusual[] = {
        {"horse-one-run", [](HorseLine, std::size_t runs) { return runs == 1; }},
        {"horse-foreign", [](HorseLine horse, std::size_t) { return IsForeignBred(horse); }},
    };
    for (const auto& [name, wanted] : unusual) {
        program.Main().OpenWindow({SubWindowKind::Uma, FindRunner(program, wanted)});
        camera.Shoot(program.Window(SubWindowKind::Uma), name);
    }
    program.Main().CloseWindows(SubWindowKind::Uma);
    BreakIndexLine(store, runs);
    program.Main().OpenWindow({SubWindowKind::Uma, uma_key});
    camera.Shoot(program.Window(SubWindowKind::Uma), "horse-broken-index");
    program.Main().CloseWindows(SubWindowKind::Uma);

    const std::array<std::array<const char*, 3>, 2> people = {
        {{"MI_Kishu", "jockeys", "jockey"}, {"MI_Choukyoushi", "trainers", "trainer"}}};
    for (const auto& [command, list_name, profile_name] : people) {
        program.Command(command);
        ToolWindow& list = program.Window(SubWindowKind::CKList);
        camera.Shoot(list, list_name);
        ClickCell(FindIn<StringGrid>(list, "SG_CKList"), {2, 1});
        camera.Shoot(program.Window(SubWindowKind::CKData), profile_name);
    }
}

}  // namespace sorvan
