// A finished race of the sample season as the replay program takes it from its replay file and as the result window
// shows it: the same runners in the same order, with the same times, margins and places.
#include <gmock/gmock.h>

#include <memory>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "platform/files.h"
#include "ravelo/model/race.h"
#include "sorvan/media/replay_file.h"
#include "sorvan/results/data/race_result.h"
#include "sorvan/results/data/result_rows.h"
#include "sorvan/state/app_state.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

TEST(ReplayAgreesWithResult, EveryReplayedRaceOfTheSeasonFinishesAsItsResult) {
    TempFolder folder;
    const std::vector<SampleRace> races = FillSampleStore(folder.Root());
    const AppState state(folder.Root());
    const DataStore store(state.Roots);
    int replayed = 0;
    for (const SampleRace& sample : races) {
        const Lines data = store.GetRaceData(sample.Key);
        const ReplayFile replay = MakeReplayFile(data);
        if (replay.File.empty()) continue;
        ravelo::Random random(3);
        const ravelo::Race race = ravelo::SetUpRace(JoinLines(replay.File), {}, random);
        ASSERT_FALSE(race.Faulty) << ToUtf8(sample.Key);
        ++replayed;
        const std::vector<ResultRow> rows = MakeResultRows(store, LoadRaceResult(store, data.front()));
        std::vector<ResultRow> shown;
        for (const ResultRow& row : rows) {
            if (!row.Runner.IsEmpty()) shown.push_back(row);
        }
        ASSERT_EQ(static_cast<std::size_t>(race.RunnerCount), shown.size()) << ToUtf8(sample.Key);
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const int slot = race.ResultOrder[k];
            const TextView line = race.U(slot).Line;
            const RunnerLine runner(shown[k].Runner);
            const RunnerLine entry(data[static_cast<std::size_t>(slot) + 1]);
            SCOPED_TRACE(ToUtf8(sample.Key) + " row " + std::to_string(k + 1));
            EXPECT_EQ(entry.Umaban(), runner.Umaban());
            EXPECT_EQ(Text(line.Field(48, 4)), Text(runner.Time()));
            EXPECT_EQ(Text(line.Field(52, 3)), Text(runner.ChakusaCode()));
            EXPECT_EQ(line.Number(57, 2), runner.KakuteiJyuni());
            EXPECT_EQ(line.Number(1, 2), runner.Umaban());
            // As the two tables write them for a runner placed without a fault.
            if (runner.KakuteiJyuni() == 0 || runner.IjyouCode() != 0) continue;
            const Text time = line.Field(48, 1) + "." + line.Field(49, 2) + "." + line.Field(51, 1);
            EXPECT_EQ(ToUtf8(time), ToUtf8(shown[k].Cells[result_column::kTime]));
            // The result writes the record mark in place of a record-breaking winner's margin.
            const bool record = runner.KakuteiJyuni() == 1 && RaceLine(data.front()).RecordUpKubun() == 2;
            const Text margin = record ? Text(kRecordMark) : GetChakusaName(line.Field(52, 3));
            EXPECT_EQ(ToUtf8(margin.Trim()), ToUtf8(shown[k].Cells[result_column::kMargin].Trim()));
        }
    }
    EXPECT_GT(replayed, 10);
}

}  // namespace
}  // namespace sorvan
