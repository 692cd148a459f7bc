// The looks of the runners on the strip above the video: marked, unmarked and the one picked in the list.

#include "sorvan/media/video/position_strip.h"

#include <gmock/gmock.h>

#include "common/text/text_helpers.h"
#include "platform/ui/qt_text.h"
#include "tests/support/card_lines.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kRaceKey = "2008050405020311";
constexpr int kRunners = 4;
constexpr std::array<int, kRunners> kFrames = {3, 4, 6, 7};
// Into the straight, with the runners three lengths apart.
constexpr std::string_view kMoment = "01:30";

// A mile at Tokyo; only the second runner is marked.
VideoRace SpreadRace() {
    VideoRace race;
    race.RaceLine = card_lines::Race(kRaceKey, {{RaceLine::kTorokuTousu, "04"},
                                                {RaceLine::kLapTimes, PadZero(Pad::Left, 75, 0)},
                                                {{891, 24}, "125110115118120116117120"},
                                                {{982, 1}, "4"},
                                                {{984, 70}, PadSpace(Pad::Right, 70, "1-2-3-4")}});
    for (int i = 0; i < kRunners; ++i) {
        race.Slots.push_back(
            {.Line = card_lines::Runner(kRaceKey, "200500000" + IntToText(i + 1),
                                        {{RunnerLine::kWakuban, IntToText(kFrames[static_cast<std::size_t>(i)])},
                                         {RunnerLine::kUmaban, PadZero(Pad::Left, 2, i + 1)},
                                         {RunnerLine::kNyusenJyuni, PadZero(Pad::Left, 2, i + 1)},
                                         {RunnerLine::kKakuteiJyuni, PadZero(Pad::Left, 2, i + 1)},
                                         {RunnerLine::kTime, IntToText(1353 + 5 * i)},
                                         {RunnerLine::kChakusaCode, i == 0 ? Text("   ") : Text("3  ")},
                                         {RunnerLine::kHaronTimeL3, "340"}}),
             .Marked = i == 1});
    }
    return race;
}

// Where each slot's number lies on the strip at the moment.
std::map<int, QRect> Places(const VideoRace& race) {
    StripState state;
    state.Lane.fill(2);
    const StripMoment moment = *PositionsAt(*PreparePositions(race), state, {.Position = Text::FromBytes(kMoment)});
    std::map<int, QRect> places;
    for (const StripMark& mark : moment.Marks) {
        const int left = moment.Mirrored ? kStripWidth - mark.X - kStripMarkWidth : mark.X;
        places[mark.Slot] = QRect(left, mark.Lane * 10, kStripMarkWidth, kStripMarkWidth);
    }
    return places;
}

bool Shows(const QImage& strip, const QRect& area, Color wanted) {
    const QColor colour = ToQColor(wanted);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = strip.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green()) +
                    std::abs(seen.blue() - colour.blue()) <
                24) {
                return true;
            }
        }
    }
    return false;
}

QImage StripAt(const VideoRace& race, int picked, bool with_time = false, int width = kStripWidth, qreal density = 1) {
    Options options;
    options.JRVPositionTime = with_time;
    const std::unique_ptr<PositionStrip> strip = PositionStrip::Prepare(race, options);
    if (strip) strip->SetDensity(density);
    if (!strip || !strip->Tick({.Position = std::string(kMoment), .Highlighted = picked})) return {};
    return strip->Picture(width);
}

TEST(PositionStrip, GreysTheUnmarkedAndDrawsThePickedRunnerOnAWhiteBox) {
    const VideoRace race = SpreadRace();
    const std::map<int, QRect> places = Places(race);
    ASSERT_EQ(places.size(), 4u);
    const QImage plain = StripAt(race, -1);
    const QImage picked = StripAt(race, 2);
    ASSERT_FALSE(plain.isNull());

    const Color grey = Rgb(96, 96, 96);
    const Color marked_frame = Rgb(96, 192, 255);  // frame 4
    const Color picked_frame = Rgb(80, 255, 144);  // frame 6
    EXPECT_TRUE(Shows(plain, places.at(1), marked_frame));
    EXPECT_FALSE(Shows(plain, places.at(1), grey));
    for (const int unmarked : {0, 2, 3}) EXPECT_TRUE(Shows(plain, places.at(unmarked), grey)) << unmarked;
    EXPECT_FALSE(Shows(plain, places.at(2), picked_frame));

    const QRect& place = places.at(2);
    EXPECT_EQ(picked.pixelColor(place.topLeft()), Qt::white) << "the box";
    EXPECT_TRUE(Shows(picked, place, picked_frame)) << "in its frame's colour, though it isn't marked";
    const QRect box = place.adjusted(-1, -1, 4, 4);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (box.contains(x, y)) continue;
            ASSERT_EQ(plain.pixel(x, y), picked.pixel(x, y)) << "only the picked runner changes";
        }
    }
}

// The front is on the right on this left-handed course, so the time stands at the left, where the last runners are.
TEST(PositionStrip, PutsTheTimeBesideTheStripWhereThereIsRoom) {
    const VideoRace race = SpreadRace();
    const QImage wide = StripAt(race, -1, true, kStripWidth + 400);
    EXPECT_TRUE(Shows(wide, QRect(0, 0, 200, 16), kWhite));
    EXPECT_EQ(wide.copy(200, 0, kStripWidth, PositionStrip::kHeight), StripAt(race, -1))
        << "the runners as they are without the time";

    const QImage narrow = StripAt(race, -1, true);
    EXPECT_TRUE(Shows(narrow, QRect(0, 0, 40, 12), kWhite)) << "no room: within the strip";
}

// On a dense screen the numbers are drawn with its own pixels, where the strip made at a density of 1 and
// stretched has every pixel doubled and is blurred.
TEST(PositionStrip, DrawsWithTheScreensPixels) {
    const VideoRace race = SpreadRace();
    const std::map<int, QRect> places = Places(race);
    for (const int width : {kStripWidth, kStripWidth + 400}) {
        const QImage dense = StripAt(race, 2, true, width, 2);
        ASSERT_EQ(dense.size(), QSize(width, PositionStrip::kHeight) * 2);
        EXPECT_EQ(dense.devicePixelRatio(), 2);
        const QPoint shift((width - kStripWidth) / 2, 0);
        const QRect place = places.at(1).translated(shift);
        EXPECT_TRUE(Shows(dense, QRect(place.topLeft() * 2, place.size() * 2), Rgb(96, 192, 255))) << width;
        EXPECT_GT(UnevenSquares(dense), 100) << width;
    }
}

}  // namespace
}  // namespace sorvan
