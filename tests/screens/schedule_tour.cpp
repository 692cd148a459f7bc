#include "tests/screens/screens.h"

namespace sorvan {

void TourSchedule(RunningProgram& program, const Camera& camera) {
    camera.Shoot(program.Main(), "schedule");
    const std::pair<int, const char*> views[] = {
        {5, "schedule-course"}, {11, "schedule-local"}, {12, "schedule-registrations"}};
    for (const auto& [index, name] : views) {
        program.Choose("BX_Jyou", index);
        camera.Shoot(program.Main(), name);
    }
    // The meeting days take the height that the window gives them, and the race list and the going panels follow.
    program.Choose("BX_Jyou", 0);
    program.Main().resize(1920, 1080);
    camera.Shoot(program.Main(), "schedule-large");
}

}  // namespace sorvan
