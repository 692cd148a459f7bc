// The meeting analysis and the standard lap editor over a year of the sample season: listing all standard laps,
// choosing a day, and filling a year's corrections from the suggestions. Each is set against reading once every
// store file that it needs. The first two are timed up to the end of the command, without the painting that follows.

#include "bench/window_harness.h"
#include "platform/ui/glyph_check_box.h"
#include "sorvan/results/data/meeting_days.h"
#include "tests/support/running_program.h"
#include "tests/support/sample_store.h"
#include "tests/support/widget_driver.h"
#include "tools/laptables/lap_derivation.h"

namespace sorvan {
namespace {

constexpr int kRounds = 21;
constexpr TextView kTokyoRace = "2025112305050611";

class Analysis {
public:
    Analysis() {
        FillSampleStore(program_.Home.Root(), FullSeason(1));
        program_.Start();
        program_.State().Settings.AutoDownload = false;
        for (const auto& [code, lines] : DeriveLapTables(Store())) {
            SaveLines(program_.State().Roots.UserFolder / "Time" / ToPath("Lap" + code + ".dat"), lines);
        }
    }

    const DataStore& Store() { return program_.Shared().Store; }

    // The standard lap window on all courses, classes, surfaces and distances.
    Job ListingAllLaps() {
        program_.Command("MI_Laptime");
        ToolWindow& window = program_.Window(SubWindowKind::Laptime);
        FindIn<GlyphCheckBox>(window, "BB_KyoriAll").click();
        for (const Text& code : Lines{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "19"}) {
            files_.push_back(*Store().Paths().KijunLaps(code));
        }
        for (int jyou = 1; jyou <= 10; ++jyou) {
            for (const CourseRecordFile ages : {CourseRecordFile::TwoYearOlds, CourseRecordFile::OtherAges}) {
                files_.push_back(*Store().Paths().CourseRecords(Format("{:02}", jyou), ages));
            }
        }
        auto& show = FindIn<QAbstractButton>(window, "GB_LapSet");
        return {[&show] { show.click(); }, [this] { Touch(); }};
    }

    // Two days of Tokyo in turn.
    Job ChoosingDays() {
        ToolWindow& window = OpenMeeting();
        auto& days = FindIn<StringGrid>(window, "SG_Kaisai");
        day_files_ = {DayFile(days, 1), DayFile(days, 2)};
        files_ = {*Store().Paths().KijunLaps("05")};
        return {[this, &days] {
                    row_ = 3 - row_;
                    ClickCell(days, {kaisai_column::kKaisai, row_});
                },
                [this] { Touch(); }};
    }

    // Every day of Tokyo's year, each analysed and stored.
    Job FillingAYear() {
        ToolWindow& window = OpenMeeting();
        auto& days = FindIn<StringGrid>(window, "SG_Kaisai");
        files_ = {*Store().Paths().KijunLaps("05")};
        for (int row = 1; row < days.RowCount(); ++row) {
            if (IsDayRow(days.RowCells(row))) files_.push_back(DayFile(days, row));
        }
        return {[this, &window] {
                    program_.Messages.WillAnswer(Answer::Yes);
                    ClickButton(window, "GB_AllHosei");
                    QCoreApplication::processEvents();
                },
                [this] { Touch(); }};
    }

    // The same files, read once each; of the days, the one that is chosen.
    Job ReadingTheFiles() {
        return {[this] {
                    std::size_t bytes = 0;
                    for (const Path& file : files_) bytes += ReadFile(file).value_or("").size();
                    if (!day_files_.empty()) bytes += ReadFile(day_files_[static_cast<std::size_t>(row_ - 1)])->size();
                    if (bytes == 0) throw std::runtime_error("nothing was read");
                },
                [this] { Touch(); }};
    }

private:
    ToolWindow& OpenMeeting() {
        program_.Main().OpenWindow({SubWindowKind::Kaisai, kTokyoRace});
        return program_.Window(SubWindowKind::Kaisai);
    }

    Path DayFile(const StringGrid& days, int row) {
        return *Store().Paths().RaceDay("2025" + MonthDayOf(days.RowCells(row)) + "05");
    }

    // Rewritten as they are, so that neither side finds them in the store's cache, and on the disk before either
    // starts, so that neither waits for them.
    void Touch() {
        std::vector<Path> all = files_;
        all.insert(all.end(), day_files_.begin(), day_files_.end());
        for (const Path& file : all) {
            if (const std::optional<std::string> bytes = ReadFile(file)) SaveFile(file, *bytes, SaveMode::Deferred);
        }
        SyncSavedFiles();
    }

    RunningProgram program_;
    std::vector<Path> files_;
    std::vector<Path> day_files_;  // of which the subject reads one at a time
    int row_ = 1;
};

Comparison Measure(Job (Analysis::*subject)()) {
    Analysis analysis;
    const Job measured = (analysis.*subject)();
    return Compare(measured, analysis.ReadingTheFiles(), kRounds);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    return RunWindowBenchmarks(argc, argv,
                               {{"laps-all", 3, [] { return Measure(&Analysis::ListingAllLaps); }},
                                {"meeting-day", 3, [] { return Measure(&Analysis::ChoosingDays); }},
                                {"meeting-fill", 3, [] { return Measure(&Analysis::FillingAYear); }}});
}
