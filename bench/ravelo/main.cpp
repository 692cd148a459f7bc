// ravelo-frame: one frame of an 18-runner race in the home straight, against drawing its pictures as plain copies.
// ravelo-start: from the start of the replay program to its first frame on the screen, against a bare window.

#include <QPainter>
#include <QProcess>

#include "bench/window_harness.h"
#include "ravelo/window/race_view.h"
#include "tests/ravelo/model/race_files.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"

namespace ravelo {
namespace {

using namespace sorvan;

constexpr int kRounds = 201;

Comparison MeasureFrame() {
    const TempFolder home;
    InstallDeployedFiles(home.Root());
    const testing::MadeRace made = testing::MakeReplay("20240609", "05", 11, 18, 9);
    Random random(9);
    Race race = SetUpRace(made.File, {.RunnersTable = false}, random);
    const Sheets sheets = ComposeSheets(home / "Img", race, {});
    while (race.State != kStraight || race.PauseFrames != 0 || race.Course.StraightLeft > 300) Advance(race, random);

    RaceView view;
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    Race frame_race = race;
    Random frame_random(9);
    const Job frame{[&] { view.Paint(image, frame_race, Advance(frame_race, frame_random), sheets); },
                    [&] { frame_race = race; }};

    // The pictures of that frame, each copied once as an opaque piece: the track's columns, the rails, the post,
    // the runners and the course map.
    Race copy_race = race;
    Random copy_random(9);
    const Frame shown = Advance(copy_race, copy_random);
    const auto opaque = [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); };
    const QImage rails = opaque(sheets.Rails);
    const QImage map = opaque(sheets.Map);
    std::vector<QImage> runners;
    for (const QImage& row : sheets.UmaSheet) runners.push_back(opaque(row));
    QImage plain(kViewWidth, kViewHeight, QImage::Format_RGB32);
    const Job copies{[&] {
        QPainter painter(&plain);
        for (int c = 0; c < 9; ++c)
            painter.drawImage(QPoint(72 * c, 0), sheets.TrackSheet, QRect(0, 0, 72, kViewHeight));
        for (int c = 0; c < 9; ++c) painter.drawImage(QPoint(72 * c, 96), rails, QRect(72, 0, 72, 34));
        if (shown.PostX) painter.drawImage(QPoint(*shown.PostX, 0), sheets.Post);
        for (const SpriteDraw& sprite : shown.Sprites) {
            painter.drawImage(QPoint(sprite.X, sprite.Y), runners[static_cast<std::size_t>(sprite.Slot)],
                              QRect(sprite.SourceX, 0, sprite.Width, 72));
        }
        painter.drawImage(QPoint(456, 308), map);
    }};
    return Compare(frame, copies, kRounds);
}

double RunUntilPainted(const std::string& program, const QStringList& arguments = {}) {
    QProcess process;
    process.start(QString::fromStdString(BuiltProgram(program).string()), arguments);
    if (!process.waitForFinished() || process.exitCode() != 0) throw std::runtime_error(program + " has failed");
    return process.readAllStandardOutput().toDouble() / 1024;
}

Comparison MeasureStart() {
    const TempFolder home;
    InstallDeployedFiles(home.Root());
    SaveFile(home / "ravelo.dat", testing::MakeReplay("20240609", "05", 11, 18, 9).File);
    SaveFile(home / "ravelo_cfg.dat", "0000\r\n6\r\n0\r\n");
    const QStringList arguments{QString::fromStdString(home.Root().string())};
    const double megabytes = RunUntilPainted("start_ravelo", arguments);
    Comparison result =
        Compare({[&] { RunUntilPainted("start_ravelo", arguments); }}, {[] { RunUntilPainted("start_bare"); }}, 15);
    result.PeakMegabytes = megabytes;
    return result;
}

}  // namespace
}  // namespace ravelo

int main(int argc, char** argv) {
    return sorvan::RunWindowBenchmarks(
        argc, argv, {{"ravelo-frame", 3, ravelo::MeasureFrame}, {"ravelo-start", 3, ravelo::MeasureStart}});
}
