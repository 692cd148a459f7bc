// The race view's tables: each text keeps to its column.

#include "ravelo/window/race_view.h"

#include <gtest/gtest.h>

#include "tests/ravelo/model/race_files.h"

namespace ravelo {
namespace {

using namespace sorvan;

TEST(RaceViewTest, KeepsTheResultsMarginClearOfTheLastSixHundredMetres) {
    Random random(1);
    Race race = SetUpRace(testing::MakeReplay("20050501", "05", 11, 4, 3).File, {}, random);
    race.State = kResultTable;
    Frame frame;
    frame.RunnerTables = true;
    frame.TableScroll = -1000;  // every row at rest, row k at 110 + 16 k
    const auto paint = [&] {
        QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
        RaceView().Paint(image, race, frame, {});
        return image;
    };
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

}  // namespace
}  // namespace ravelo
