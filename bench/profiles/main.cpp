// Opening the window of a horse with about 60 runs, and choosing a date in it, on three years of races; each against
// reading once every store file that opening the window reads.
#include <QComboBox>
#include <QWindow>

#include <set>

#include "bench/window_harness.h"
#include "common/records/runner_line.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "tests/support/running_program.h"
#include "tests/support/sample_store.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr int kRounds = 21;
constexpr std::size_t kWantedRuns = 60;

class OpenHorse {
public:
    OpenHorse() {
        FillSampleStore(program_.Home.Root(), FullSeason(3));
        program_.Start();
        uma_key_ = FindHorse();
        files_ = FilesRead([this] { Open(); });
        program_.Main().CloseWindows(SubWindowKind::Uma);
        fmt::print(stderr, "The horse has {} runs; opening its window reads {} files.\n",
                   program_.Shared().Store.GetUmaRuns({.UmaKey = uma_key_, .Date = "99999999"}).size(), files_.size());
    }

    // As a user meets a horse not looked at before: the program's cache of the store is empty, while the disk's
    // pages are warm.
    Job Opening() {
        return {[this] { Open(); },
                [this] {
                    program_.Start();
                    // The main window has painted itself before the click.
                    program_.Main().repaint();
                    QCoreApplication::processEvents();
                }};
    }

    // The same record from the same files: the window keeps what it has read.
    Job ChoosingDates() {
        Open();
        auto& dates = FindIn<QComboBox>(program_.Window(SubWindowKind::Uma), "BX_Date");
        return {[&dates, item = 0]() mutable {
            // As the list gives the choice: the list itself is the platform's.
            item = item % (dates.count() - 1) + 1;
            dates.setCurrentIndex(item);
            emit dates.activated(item);
            // What the event loop does next: paint what has changed.
            QCoreApplication::processEvents();
        }};
    }

    Job ReadingFiles() {
        return {[this] {
            for (const Path& file : files_) ReadFile(file);
        }};
    }

private:
    // Of the runners of the last day, the one whose number of runs is nearest to 60.
    Text FindHorse() {
        // A store of its own, so that the program's cache stays as it was.
        const DataStore store(program_.State().Roots);
        Text found;
        std::size_t best = 0;
        for (const SelectorItem& meeting : ListMeetings(store, kSampleToday, RaceSource::RaceDay).Items) {
            for (const SelectorItem& race : ListRaces(store, meeting.Key, RaceSource::RaceDay).Items) {
                for (const Text& line : store.GetRaceData(race.Key)) {
                    if (!line.StartsWith("SE")) continue;
                    const TextView uma_key = RunnerLine(line).UmaKey();
                    const std::size_t runs = store.GetUmaRuns({.UmaKey = uma_key, .Date = "99999999"}).size();
                    const auto distance = [](std::size_t n) {
                        return n > kWantedRuns ? n - kWantedRuns : kWantedRuns - n;
                    };
                    if (found.IsEmpty() || distance(runs) < distance(best)) {
                        found = uma_key;
                        best = runs;
                    }
                }
            }
        }
        if (best < kWantedRuns / 2) throw std::runtime_error("the sample store has no horse with many runs");
        return found;
    }

    void Open() {
        program_.Main().OpenWindow({SubWindowKind::Uma, uma_key_});
        QCoreApplication::processEvents();
        // Offscreen, a new window may be exposed only later: it is then painted here, as it would be.
        QWidget& window = program_.Window(SubWindowKind::Uma);
        if (!window.windowHandle()->isExposed()) window.grab();
    }

    static std::set<Path> FilesRead(const std::function<void()>& work) {
        std::set<Path> files;
        const FileWatch watch([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read) files.insert(file);
        });
        work();
        return files;
    }

    RunningProgram program_;
    Text uma_key_;
    std::set<Path> files_;
};

Comparison MeasureOpening() {
    OpenHorse horse;
    return Compare(horse.Opening(), horse.ReadingFiles(), kRounds);
}

Comparison MeasureDates() {
    OpenHorse horse;
    return Compare(horse.ChoosingDates(), horse.ReadingFiles(), kRounds);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    return RunWindowBenchmarks(argc, argv, {{"horse-open", 3, MeasureOpening}, {"horse-date", 2, MeasureDates}});
}
