// The set-up and the weekly download of full-size seasons, run as jvimport processes, with the bytes they move.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "bench/harness.h"
#include "tests/support/build_folders.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

namespace fs = std::filesystem;

constexpr TextView kWeekLater = "20251206";
static_assert(kSampleToday == "20251129");

std::uint64_t BytesBelow(const Path& folder) {
    std::uint64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    return bytes;
}

std::vector<Path> FilesBelow(const Path& folder) {
    std::vector<Path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

// Nobody's clock should run while another's files are being flushed.
void Clear(const Path& folder) {
    fs::remove_all(folder);
    sync();
}

class Installation {
public:
    explicit Installation(int years) : season_(FullSeason(years)) { Deliver(kSampleToday); }

    Path Feed() const { return folder_ / "feed"; }
    Path Program() const { return folder_ / "program"; }
    Path Spare() const { return folder_ / "spare"; }
    double PeakMegabytes() const { return peak_megabytes_; }

    // Without final odds, and without what a download doesn't ask for.
    void Deliver(TextView today) {
        season_.Today = today;
        // In a process of its own, or the memory that it takes would count as jvimport's.
        Run({BuiltProgram("jvsample").string(), "--from", ToUtf8(season_.From), "--today", ToUtf8(today),
             Feed().string()});
        for (const Path& file : FilesBelow(Feed())) {
            const std::string spec = file.parent_path().filename().string();
            char kind = 0;
            FileReader(file).Read(&kind, 1);
            if (kind == 'O' || spec == "BLOD" || spec.starts_with("0B")) fs::remove(file);
        }
    }

    void Import() {
        const double megabytes = Run({BuiltProgram("jvimport").string(), "--feed", Feed().string(), "--today",
                                      ToUtf8(season_.Today), "--all", Program().string()});
        peak_megabytes_ = std::max(peak_megabytes_, megabytes);
    }

    Job Setup() {
        return {[this] { Import(); }, [this] { Clear(Program()); }};
    }

    Job Update() {
        Import();
        fs::rename(Program(), Spare());
        Deliver(kWeekLater);
        return {[this] { Import(); },
                [this] {
                    // A save replaces its file, so the spare store isn't touched through these links.
                    fs::remove_all(Program());
                    fs::copy(Spare(), Program(), fs::copy_options::recursive | fs::copy_options::create_hard_links);
                    sync();
                }};
    }

private:
    // What the kernel counted of a child's reads and writes: all of them pass the file seam.
    static FileTraffic TrafficOf(pid_t child) {
        std::ifstream io("/proc/" + std::to_string(child) + "/io");
        FileTraffic traffic;
        std::string field;
        std::uint64_t bytes = 0;
        while (io >> field >> bytes) {
            if (field == "rchar:") traffic.Read = bytes;
            if (field == "wchar:") traffic.Written = bytes;
        }
        return traffic;
    }

    // Returns the peak memory in megabytes, and counts the child's bytes into the round.
    static double Run(std::vector<std::string> command) {
        std::vector<char*> arguments;
        for (std::string& word : command) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        pid_t child = 0;
        int status = 0;
        rusage usage{};
        siginfo_t ended{};
        if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
            throw std::runtime_error(command[0] + " failed");
        }
        // Until it is waited for, the ended child's counts can still be read.
        const bool waited = waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) == 0;
        const FileTraffic traffic = waited ? TrafficOf(child) : FileTraffic{};
        if (wait4(child, &status, 0, &usage) != child || status != 0) throw std::runtime_error(command[0] + " failed");
        AddChildTraffic(traffic);
        return static_cast<double>(usage.ru_maxrss) / 1024;
    }

    TempFolder folder_;
    SeasonOptions season_;
    double peak_megabytes_ = 0;
};

Comparison MeasureSetup() {
    Installation year(1);
    const auto read_and_copy = [&year] {
        for (const Path& file : FilesBelow(year.Feed())) ReadFile(file);
        for (const Path& file : FilesBelow(year.Program())) {
            CopyFileTo(file, year.Spare() / file.lexically_relative(year.Program()), SaveMode::Deferred);
        }
        SyncSavedFiles();
    };
    Comparison result = Compare(year.Setup(), {read_and_copy, [&year] { Clear(year.Spare()); }}, 5);
    result.PeakMegabytes = year.PeakMegabytes();
    const auto store_bytes = static_cast<double>(BytesBelow(year.Program()));
    result.ByteLimits.push_back(
        {"written by the set-up", static_cast<double>(result.SubjectBytes.Written), 1.15 * store_bytes});
    return result;
}

Comparison MeasureGrowth() {
    Installation three_years(3);
    Installation one_year(1);
    Comparison result = Compare(three_years.Setup(), one_year.Setup(), 5);
    result.PeakMegabytes = three_years.PeakMegabytes();
    return result;
}

// Each store is made from a season of its own length, as a user's would be, so that what the years held cost shows.
Comparison MeasureUpdate() {
    Installation three_years(3);
    Installation one_year(1);
    Comparison result = Compare(three_years.Update(), one_year.Update(), 7);
    result.PeakMegabytes = three_years.PeakMegabytes();
    result.ByteLimits.push_back({"read by the three-year update", static_cast<double>(result.SubjectBytes.Read),
                                 2.0 * static_cast<double>(result.YardstickBytes.Read)});
    return result;
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    return RunBenchmarks(
        argc, argv, {{"setup", 4, MeasureSetup, 256}, {"growth", 3.6, MeasureGrowth}, {"update", 1.3, MeasureUpdate}});
}
