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
}

}  // namespace sorvan
