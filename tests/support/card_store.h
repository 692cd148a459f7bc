// A store in a temporary folder, filled with just the lines that a race-card test names.
#pragma once

#include "sorvan/state/app_state.h"
#include "sorvan/store/data_store.h"
#include "tests/support/card_lines.h"
#include "tests/support/temp_folder.h"

namespace sorvan {

struct CardStore {
    TempFolder Folder;
    AppState State{Folder.Root()};
    DataStore Store{State.Roots};

    // Races are added in the order of their numbers. The race line's runner count is set.
    void AddRace(const Text& race_line, const Lines& runner_lines) const {
        const Text count = Format("{:02}", runner_lines.size());
        const RaceKeyView key = RaceLine(race_line).Key();
        const Text race_cell = key.JyouCode() + key.RaceNum();
        const Path day = *Store.Paths().RaceDay(key.DayJyouKey());
        if (!FileExists(day)) SaveLines(day, {"000"}, SaveMode::Deferred);
        AddIndexed(day, "R" + race_cell + count + "   *",
                   {card_lines::With(race_line, {{RaceLine::kTorokuTousu, count}})});
        for (const Text& line : runner_lines) {
            const TextView uma_key = RunnerLine(line).UmaKey();
            AddIndexed(day, uma_key + "*", {line});
            AddIndexed(*Store.Paths().RunnerIndex(key.Date(), uma_key), key.MonthDay() + race_cell + uma_key + "*", {});
        }
    }

    void AddHorse(const Text& horse_line) const {
        const TextView uma_key = HorseLine(horse_line).UmaKey();
        AddIndexed(*Store.Paths().Horse(uma_key), uma_key + "*", {horse_line});
    }

    // Appends a cell to the file's index line, and lines to its end.
    static void AddIndexed(const Path& file, TextView cell, const Lines& added) {
        Lines lines = ReadLines(file);
        if (lines.empty()) lines.emplace_back();
        lines.front() += cell;
        lines.insert(lines.end(), added.begin(), added.end());
        SaveLines(file, lines, SaveMode::Deferred);
    }
};

}  // namespace sorvan
