// screens FOLDER [TOUR]: drives the program over sample data and saves a picture of every screen and window. The tour
// "ipat" runs only when named, on the display that DISPLAY names.

#include <QApplication>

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
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: screens FOLDER [TOUR]\n";
        return 2;
    }
    const bool on_display = argc == 3 && std::string_view(argv[2]) == "ipat";
    if (!on_display) UseOffscreenPlatform();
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
