// A program left open while Japan's date turns goes on with the new day as one started after the turn would.

#include <gmock/gmock.h>

#include <QComboBox>

#include "common/records/race_line.h"
#include "platform/ui/string_grid.h"
#include "tests/support/running_program.h"

namespace sorvan {
namespace {

struct Turn {
    const char* Name;
    TextView StoreDay;   // what the store holds when the program starts
    TextView OpenedAt;   // when it starts, on the evening before the turn
    TextView RaceDay;    // the race day after the turn, whose news the feed then holds
    TextView MorningAt;  // when the user comes back to it
    bool Downloads;      // the user starts the regular download rather than opening the schedule
    const char* Year;    // the schedule's year and day chosen after it
    const char* Day;
};

const Turn kTurns[] = {
    {"SaturdayNight", kSampleToday, "202511292030", "20251130", "202511300930", false, "2025年", "11月30日"},
    {"NewYear", "20251231", "202512312030", "20260104", "202601040930", true, "2026年", " 1月 4日"},
};

class DayTurn : public testing::TestWithParam<Turn> {
protected:
    SeasonOptions Season(TextView today) { return {.From = "20251101", .Today = Text(today), .Small = true}; }

    Text SelectedDay() {
        auto& days = program_.Find<StringGrid>("SG_Nittei");
        return days.Cell(0, days.Row());
    }
    QString SelectedYear() { return program_.Find<QComboBox>("BX_Year").currentText(); }
    Lines RaceDayStages(TextView date) {
        Lines stages;
        for (const Text& name : GetFileList(program_.Feed / "0B30", date + "*")) {
            stages.push_back(RaceLine(program_.Shared().Store.GetRecord("RA", name.Left(kRaceKeyLength))).DataKubun());
        }
        return stages;
    }

    RunningProgram program_;
};

TEST_P(DayTurn, TheScheduleFetchesAndShowsTheNewRaceDayAsAfterARestart) {
    const Turn& turn = GetParam();
    program_.Clock.Set(turn.OpenedAt);
    FillSampleStore(program_.Home.Root(), Season(turn.StoreDay));
    program_.Start();
    program_.Command("MI_Nittei");

    WriteSampleSeason(Season(turn.RaceDay), program_.Feed);
    program_.Clock.Set(turn.MorningAt);
    program_.Command(turn.Downloads ? "MI_Download" : "MI_Nittei");
    const Lines stages = RaceDayStages(turn.RaceDay);
    ASSERT_FALSE(stages.empty());
    EXPECT_THAT(stages, testing::Contains(Text("6"))) << "the race day's results were not fetched";
    EXPECT_EQ(SelectedYear().toStdString(), turn.Year);
    EXPECT_EQ(ToUtf8(SelectedDay()), turn.Day);

    program_.Close();
    program_.Start();
    program_.Command("MI_Nittei");
    EXPECT_EQ(RaceDayStages(turn.RaceDay), stages);
    EXPECT_EQ(SelectedYear().toStdString(), turn.Year);
    EXPECT_EQ(ToUtf8(SelectedDay()), turn.Day);
}

INSTANTIATE_TEST_SUITE_P(Turns, DayTurn, testing::ValuesIn(kTurns),
                         [](const testing::TestParamInfo<Turn>& info) { return info.param.Name; });

}  // namespace
}  // namespace sorvan
