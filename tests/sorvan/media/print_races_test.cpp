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

// The row of race `number` at Tokyo, of the grade code given.
Text RowOf(int number, TextView grade) {
    const Text key = "20240601050105" + PadZero(Pad::Left, 2, number);
    return MakePrintRow(card_lines::Race(key, {{RaceLine::kGradeCode, grade}}));
}

TEST(PrintRaces, ARowTellsItsRaceKeyAndHead) {
    const Text row = RowOf(9, "B");
    EXPECT_EQ(row.Length(), kPrintRowLength);
    EXPECT_EQ(PrintRowRaceKey(row), "2024060105010509");
    EXPECT_EQ(PrintRowCourseAndRace(row), "東京 9R"_t);
    EXPECT_EQ(PrintRowRaceNumber(row), 9);
    EXPECT_EQ(PrintRowGrade(row), "B");
}

TEST(PrintRaces, TickInBulkByTheRaceNumberOrTheGrade) {
    struct Case {
        int Number;
        TextView Grade;
        std::optional<bool> From9R, Only11R, FlatGraded;
    };
    const Case cases[] = {
        {1, " ", false, false, false}, {8, "A", false, false, true},  {9, "C", true, false, true},
        {11, "B", true, true, true},   {12, "D", true, false, false}, {11, "F", true, true, false},
    };
    for (const Case& c : cases) {
        const Text row = RowOf(c.Number, c.Grade);
        SCOPED_TRACE(row);
        EXPECT_EQ(TickOf(BulkTick::None, row), std::nullopt);
        EXPECT_EQ(TickOf(BulkTick::All, row), true);
        EXPECT_EQ(TickOf(BulkTick::From9R, row), c.From9R);
        EXPECT_EQ(TickOf(BulkTick::Only11R, row), c.Only11R);
        EXPECT_EQ(TickOf(BulkTick::FlatGraded, row), c.FlatGraded);
    }
}

}  // namespace
}  // namespace sorvan
