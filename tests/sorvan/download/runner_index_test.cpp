// The runner indexes take in the runs that their work files gather.
#include "sorvan/download/runner_index.h"

#include "sorvan/store/store_paths.h"
#include "tests/sorvan/download/download_fixture.h"

namespace sorvan {
namespace {

using RunnerIndexBuild = DownloadFixture;

TEST_F(RunnerIndexBuild, TakesEachRunOnceAndCountsALongLineByTheHundred) {
    Text line;
    for (int horse = 0; horse < 200; ++horse) line += Format("060205012021{:06}*", horse);
    const Path work = StorePaths(state_.Roots).RunnerWork("2024").value();
    SaveLines(work, {line}, SaveMode::Deferred);
    SaveLines(Data("Race/2024/SE242021.idx"), {line.Left(kRunCellLayout.EntryWidth)}, SaveMode::Deferred);

    DownloadStatus status(panel_);
    BuildRunnerIndex(state_.Roots, WorkFiles::Delete, status);
    EXPECT_EQ(Stored("Race/2024/SE242021.idx"), Lines{line});
    EXPECT_FALSE(FileExists(work));
    EXPECT_EQ(panel_.Labels, (Lines{"   96/  200", "  196/  200"}));
}

}  // namespace
}  // namespace sorvan
