#include "common/controls/tab_strip.h"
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
