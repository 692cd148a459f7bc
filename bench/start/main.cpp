// start: from the start of the process to the painted schedule over three years of races, against a bare window.

#include <QProcess>

#include "bench/harness.h"
#include "tests/support/build_folders.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// On a race day the start would include the automatic download.
constexpr char kDayWithoutRaces[] = "20251201";

// Returns the peak memory in megabytes.
double RunUntilPainted(const std::string& program, const QStringList& arguments = {}) {
    QProcess process;
    process.start(QString::fromStdString(BuiltProgram(program).string()), arguments);
    if (!process.waitForFinished() || process.exitCode() != 0) throw std::runtime_error(program + " has failed");
    return process.readAllStandardOutput().toDouble() / 1024;
}

Comparison MeasureStart() {
    const TempFolder home;
    InstallDeployedFiles(home.Root());
    FillSampleStore(home.Root(), FullSeason(3));
    SaveFile(home / "Deploy.ini", "[JVLink]\nSource=folder\nFeed=Feed\n");

    const QStringList arguments{QString::fromStdString(home.Root().string()), kDayWithoutRaces};
    const double megabytes = RunUntilPainted("start_sorvan", arguments);
    Comparison result =
        Compare({[&] { RunUntilPainted("start_sorvan", arguments); }}, {[] { RunUntilPainted("start_bare"); }}, 15);
    result.PeakMegabytes = megabytes;
    return result;
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    return sorvan::RunBenchmarks(argc, argv, {{"start", 3, sorvan::MeasureStart, 64}});
}
