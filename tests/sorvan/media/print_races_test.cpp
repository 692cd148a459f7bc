// The races of a meeting day that the print selection lists, each as its row of text.

#include "sorvan/media/print_races.h"

#include <gmock/gmock.h>

#include "common/text/text_helpers.h"
#include "platform/files.h"
#include "tests/support/card_lines.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

// A race over 1600 m of turf, of the data kind given, with its cell of the day file's index line.
struct DayRace {
    Text Line;
    Text Cell;
};
DayRace Race(TextView kind, int number) {
    const Text key = "20240601050105" + PadZero(Pad::Left, 2, number);
    Text line = card_lines::Race(key, {{RaceLine::kTorokuTousu, "16"}});
    line.Overwrite(3, kind);
    return {line, "R05" + key.Right(2) + "16   *"};
}

// A course change of that race: distance and surface after and before it.
Text CourseChange(int number, TextView after, TextView before) {
    return "CC1" + Text("20240601") + "20240601050105" + PadZero(Pad::Left, 2, number) + "06011000" + after + before +
           "1";
}

// The distance and surface of each listed row: a change of course is shown on a race whose card is out, and only on
// the race it names; a race with its results stands as it was run.
TEST(PrintRaces, ShowTheCourseAsChangedOnTheCardsOfTheDay) {
    TempFolder home;
    const Folders folders = Folders::ForProgram(home.Root());
    const DataStore store(folders);
    const DayRace races[] = {Race("2", 1), Race("2", 2), Race("7", 3)};
    Lines day{"003"};
    for (const DayRace& race : races) day.front() += race.Cell;
    for (const DayRace& race : races) day.push_back(race.Line);
    SaveLines(folders.DataRoot / "Race" / "2024" / "RA060105.dat", day, SaveMode::Deferred);
    SaveLines(folders.DataRoot / "Cache" / "Sokuhou" / "20240601.CC",
              {CourseChange(1, "140023", "160011"), CourseChange(3, "120024", "160011")}, SaveMode::Deferred);

    Lines shown;
    for (const Text& row : ListPrintRaces(store, {"2024060105"})) shown.push_back(row.Field(35, 8));
    EXPECT_THAT(shown, ElementsAre("ダ1400m "_t, "芝1600m "_t, "芝1600m "_t));
}

}  // namespace
}  // namespace sorvan
