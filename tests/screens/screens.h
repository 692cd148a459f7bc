// The tours through the program. Each begins at the schedule, over the sample season.
#pragma once

#include "tests/support/running_program.h"

namespace sorvan {

class Camera {
public:
    explicit Camera(Path folder) : folder_(std::move(folder)) {}
    // Saves <name>.png.
    void Shoot(QWidget& window, const std::string& name) const;
    const Path& Folder() const { return folder_; }

private:
    Path folder_;
};

void TourSettings(RunningProgram& program, const Camera& camera);
void TourSchedule(RunningProgram& program, const Camera& camera);
void TourRaceCard(RunningProgram& program, const Camera& camera);
void TourDownload(RunningProgram& program, const Camera& camera);
void TourResults(RunningProgram& program, const Camera& camera);
void TourOdds(RunningProgram& program, const Camera& camera);
void TourReservations(RunningProgram& program, const Camera& camera);
// Only on a real display.
void TourIpat(RunningProgram& program, const Camera& camera);
void TourCardPanels(RunningProgram& program, const Camera& camera);
void TourProfiles(RunningProgram& program, const Camera& camera);
void TourAnalysis(RunningProgram& program, const Camera& camera);
void TourReplay(RunningProgram& program, const Camera& camera);
void TourNotes(RunningProgram& program, const Camera& camera);
void TourEditor(RunningProgram& program, const Camera& camera);
void TourPrint(RunningProgram& program, const Camera& camera);
void TourBetting(RunningProgram& program, const Camera& camera);
void TourVideo(RunningProgram& program, const Camera& camera);

}  // namespace sorvan
