// The race view's tables: each text keeps to its column.

#include "ravelo/window/race_view.h"

#include <gtest/gtest.h>

#include "tests/ravelo/model/race_files.h"

namespace ravelo {
namespace {

using namespace sorvan;

QImage Paint(const Race& race) {
    Frame frame;
    frame.RunnerTables = true;
    frame.TableScroll = -1000;  // every row at rest: row k at 110 + 16 k
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    RaceView().Paint(image, race, frame, {});
    return image;
}

// The first and last columns of the row at `top` in which the two pictures differ.
std::pair<int, int> ChangedColumns(const QImage& with, const QImage& without, int top) {
    int first = kViewWidth, last = -1;
    for (int y = top; y < top + 16; ++y) {
        for (int x = 0; x < kViewWidth; ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return {first, last};
}

constexpr int kSecondRowTop = 126;

Race TableRace(RunState state = kResultTable, bool simulation = false) {
    Random random(1);
    const std::string file = simulation ? testing::MakeSimulation("20050501", "05", 11, 4, 3)
                                        : testing::MakeReplay("20050501", "05", 11, 4, 3).File;
    Race race = SetUpRace(file, {}, random);
    race.State = state;
    return race;
}

TEST(RaceViewTest, KeepsTheResultsMarginClearOfTheLastSixHundredMetres) {
    Race race = TableRace();
    const auto paint = [&] { return Paint(race); };
    Text& second = race.U(race.ResultOrder[1]).Line;
    // The widest margins, and their last characters, which stand nearest the time beside them.
    for (const char* margin : {"A  ", "112", "334", "K  "}) {
        second.Overwrite(52, TextView::FromBytes(margin));
        const QImage with = paint();
        second.Overwrite(52, "   ");
        const QImage without = paint();
        // Beyond the margin's column and its shadow, only the time is drawn.
        for (int y = 126; y < 142; ++y) {
            for (int x = 401; x < 407; ++x) ASSERT_EQ(with.pixel(x, y), without.pixel(x, y)) << margin << " " << x;
        }
    }
}

// Each text of a result row, with its shadow, ends a blank before the text beside it begins, even the widest.
TEST(RaceViewTest, LeavesABlankBetweenTheResultsFinishingTimeMarginAndLastSixHundredMetres) {
    Race race = TableRace();
    Text& second = race.U(race.ResultOrder[1]).Line;
    const Text time = second.Field(48, 4);
    const Text last = second.Field(45, 3);
    for (const char* margin : {" 12", "112", "334", "A  ", "K  "}) {
        second.Overwrite(52, TextView::FromBytes(margin));
        const QImage all = Paint(race);
        second.Overwrite(52, "   ");
        const auto [margin_first, margin_last] = ChangedColumns(all, Paint(race), kSecondRowTop);
        second.Overwrite(52, TextView::FromBytes(margin));
        second.Overwrite(45, "   ");
        const int last_first = ChangedColumns(all, Paint(race), kSecondRowTop).first;
        second.Overwrite(45, last);
        second.Overwrite(48, "    ");
        const int time_last = ChangedColumns(all, Paint(race), kSecondRowTop).second;
        second.Overwrite(48, time);
        ASSERT_GE(margin_first, 0) << margin;
        EXPECT_GE(margin_first - time_last, 3) << margin << " " << margin_first << " " << time_last;
        EXPECT_GE(last_first - margin_last, 3) << margin << " " << margin_last << " " << last_first;
    }
}

// A name of nine full-width characters stays before the blinkers' mark or the sex and age, in either table. A
// simulation's result, which has no times, stands further right.
TEST(RaceViewTest, DrawsALongHorseNameNarrowerWithinItsColumn) {
    struct Case {
        RunState State;
        char Blinkers;
        int Start;  // where the name's column begins
        int Next;   // where the column after the name begins
        bool Simulation = false;
    };
    for (const Case& c :
         {Case{kResultTable, '0', 80, 200}, Case{kResultTable, '1', 80, 186}, Case{kRunnersTable, '0', 150, 270},
          Case{kRunnersTable, '1', 150, 256}, Case{kResultTable, '0', 168, 288, true}}) {
        Race race = TableRace(c.State, c.Simulation);
        Text& second = race.U(c.State == kResultTable ? race.ResultOrder[1] : 1).Line;
        second.Overwrite(26, Text(1, c.Blinkers));
        second.Overwrite(4, "アカツキノホシカゼ"_t);
        const QImage named = Paint(race);
        second.Overwrite(4, "                  ");
        const auto [first, last] = ChangedColumns(named, Paint(race), kSecondRowTop);
        EXPECT_GT(last - first, 90) << c.State << c.Blinkers;  // drawn whole, only narrower
        EXPECT_GE(first, c.Start) << c.State << c.Blinkers << c.Simulation;
        EXPECT_LE(last, c.Next - 3) << c.State << c.Blinkers << c.Simulation;
    }
}

// The sex and age, the jockey and the weight each end a blank before the next begins, in either table, also with
// the widest jockey's name.
TEST(RaceViewTest, LeavesABlankBetweenTheSexAndAgeTheJockeyAndTheWeight) {
    for (const RunState state : {kRunnersTable, kResultTable}) {
        Race race = TableRace(state);
        Text& second = race.U(state == kResultTable ? race.ResultOrder[1] : 1).Line;
        second.Overwrite(22, "2");  // 牝, as wide as 牡 and ｾﾝ
        second.Overwrite(65, "04");
        second.Overwrite(27, "駒脇宗一"_t);
        const QImage all = Paint(race);
        const auto changed = [&](int from, TextView blank) {
            const Text kept = second.Field(from, blank.Length());
            second.Overwrite(from, blank);
            const auto columns = ChangedColumns(all, Paint(race), kSecondRowTop);
            second.Overwrite(from, kept);
            return columns;
        };
        // The sex also colours the age.
        const auto [sex_first, sex_last] = changed(22, "0");
        const auto [jockey_first, jockey_last] = changed(27, "        ");
        const int weight_first = changed(23, "  ").first;
        ASSERT_GE(sex_first, 0) << state;
        ASSERT_GE(weight_first, 0) << state;
        // At least three blank columns of pixels between them.
        EXPECT_GE(jockey_first - sex_last, 4) << state;
        EXPECT_GE(weight_first - jockey_last, 4) << state;
    }
}

}  // namespace
}  // namespace ravelo
