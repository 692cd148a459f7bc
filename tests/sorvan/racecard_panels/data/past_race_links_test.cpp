#include "sorvan/racecard_panels/data/past_race_links.h"

#include <gmock/gmock.h>

#include "tests/support/recording_navigator.h"

namespace sorvan {
namespace {

TEST(PastRaceLinks, PlayOrOpenAsTheUserChose) {
    constexpr TextView kKey = "2024051205030611";
    const Text result = RecordingNavigator::WindowCall(SubWindowKind::Seiseki, kKey);
    struct Case {
        Options Settings;
        bool WithCtrl;
        Lines Calls;
    };
    const Case cases[] = {
        {{}, false, {result}},
        {{}, true, {"play " + kKey}},
        {{.JRVCtrlClick = true}, false, {"play " + kKey}},
        {{.SeisekiMovie = true}, true, {"play " + kKey, result}},
    };
    for (const Case& c : cases) {
        RecordingNavigator windows;
        OpenPastRace(kKey, "2020104567*", c.WithCtrl, c.Settings, windows);
        EXPECT_EQ(windows.TakeCalls(), c.Calls);
        if (c.Calls.size() > 1 || !c.Calls[0].StartsWith("play")) {
            EXPECT_EQ(windows.LastWindow.MarkKettoNums, "2020104567*");
        }
    }
    RecordingNavigator windows;
    OpenPastRace("    ", "", false, {}, windows);
    EXPECT_TRUE(windows.TakeCalls().empty());
}

}  // namespace
}  // namespace sorvan
