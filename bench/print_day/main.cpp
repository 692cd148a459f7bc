// print-day: a day of 36 races rendered to print pages, against building their race cards and drawing each page's
// texts once.
#include <QProcess>

#include "bench/harness.h"
#include "tests/support/build_folders.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

Comparison MeasurePrintDay() {
    const TempFolder home;
    InstallDeployedFiles(home.Root());
    FillSampleStore(home.Root(), FullSeason(1));
    QProcess process;
    process.start(QString::fromStdString(BuiltProgram("print_day_pages").string()),
                  {QString::fromStdString(home.Root().string()), QString::fromUtf8(ToUtf8(kSampleToday).c_str())});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        throw std::runtime_error("print_day_pages has failed: " + process.readAllStandardError().toStdString());
    }
    const QStringList figures = QString::fromUtf8(process.readAllStandardOutput()).split(' ');
    if (figures.size() != 3) throw std::runtime_error("print_day_pages said nothing");
    return {figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble()};
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    return sorvan::RunBenchmarks(argc, argv, {{"print-day", 2, sorvan::MeasurePrintDay, 300}});
}
