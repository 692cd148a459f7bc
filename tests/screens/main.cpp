// screens FOLDER [TOUR]: drives the program over sample data and saves a picture of every screen and window. The tour
// "ipat" runs only when named, on the display that DISPLAY names.

#include <QApplication>
#include <QTemporaryDir>

#include <fstream>
#include <iostream>

#include "platform/ui/application.h"
#include "platform/ui/qt_text.h"
#include "tests/screens/screens.h"
#include "tests/support/offscreen.h"

namespace sorvan {
namespace {

struct Tour {
    std::string_view Name;
    void (*Walk)(RunningProgram&, const Camera&);
    SeasonOptions (*Season)() = SmallSeason;
    bool OnDisplay = false;  // the browser draws only on a real display
};

// The earlier runnings of a race need more than one year.
SeasonOptions ThreeYears() {
    return FullSeason(3);
}

constexpr Tour kTours[] = {
    {"settings", TourSettings},
    {"schedule", TourSchedule},
    {"card", TourRaceCard},
    {"download", TourDownload},
    {"results", TourResults},
    {"panels", TourCardPanels, ThreeYears},
    {"profiles", TourProfiles},
    {"analysis", TourAnalysis},
    {"odds", TourOdds},
    {"replay", TourReplay},
    {"notes", TourNotes},
    {"editor", TourEditor},
    {"print", TourPrint},
    {"betting", TourBetting},
    {"reservations", TourReservations},
    {"video", TourVideo},
    {"ipat", TourIpat, SmallSeason, true},
};

// Without a display the screen is 800 x 800, on which a maximised window is no larger than the smallest one that the
// program allows. The pictures take a desktop of the size that the large main window is shot at.
void UseLargeOffscreenScreen(const QTemporaryDir& folder) {
    const std::string config = folder.filePath("screen.json").toStdString();
    std::ofstream(config) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
}

}  // namespace

void Camera::Shoot(QWidget& window, const std::string& name) const {
    // A layout that changes posts a request to the one around it, which a single pass leaves for the next.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    const Path file = folder_ / (name + ".png");
    if (!window.grab().save(ToQString(file))) throw FileError(file, "can't be written");
    std::cout << file.string() << '\n';
}

}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    const bool tour_known =
        argc != 3 || std::ranges::any_of(kTours, [&](const Tour& tour) { return tour.Name == argv[2]; });
    if (argc < 2 || argc > 3 || !tour_known) {
        std::cerr << "usage: screens FOLDER [TOUR]\ntours:";
        for (const Tour& tour : kTours) std::cerr << ' ' << tour.Name;
        std::cerr << '\n';
        return 2;
    }
    const bool on_display = argc == 3 && std::string_view(argv[2]) == "ipat";
    const QTemporaryDir screen_folder;
    if (!on_display) {
        UseOffscreenPlatform();
        UseLargeOffscreenScreen(screen_folder);
    }
    sorvan::AllowEmbeddedBrowser();
    QApplication application(argc, argv);
    PrepareApplication(application);
    try {
        MakeFolders(argv[1]);
        for (const Tour& tour : kTours) {
            if (argc == 3 ? tour.Name != argv[2] : tour.OnDisplay) continue;
            RunningProgram program;
            program.SampleRaces = FillSampleStore(program.Home.Root(), tour.Season());
            program.Start();
            tour.Walk(program, Camera(argv[1]));
            for (const Text& message : program.Messages.Messages()) std::cerr << "message: " << message << '\n';
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
