#include "sorvan/state/race_click.h"

#include <gmock/gmock.h>

#include "tests/support/recording_navigator.h"

namespace sorvan {
namespace {

TEST(RaceClick, PlaysWhenCtrlDiffersFromTheSettingAndAVideoCanPlay) {
    struct Case {
        Options Settings;
        bool WithCtrl;
        bool VideoPlays;
        bool MayPlay;
        bool Plays;
        bool OpensResult;
    };
    const Case cases[] = {
        {{}, false, true, true, false, true},
        {{}, true, true, true, true, false},
        {{.JRVCtrlClick = true}, false, true, true, true, false},
        {{.JRVCtrlClick = true}, true, true, true, false, true},
        {{.SeisekiMovie = true}, true, true, true, true, true},
        {{.SeisekiMovie = true}, false, true, true, false, true},
        {{}, true, false, true, false, true},
        {{.SeisekiMovie = true}, true, false, true, false, true},
        {{}, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        RecordingNavigator windows;
        windows.VideoPlays = c.VideoPlays;
        const RaceClick click = ChooseRaceClick(c.WithCtrl, c.Settings, windows, c.MayPlay);
        EXPECT_EQ(click.Plays, c.Plays) << c.WithCtrl << c.VideoPlays << c.MayPlay;
        EXPECT_EQ(click.OpensResult, c.OpensResult) << c.WithCtrl << c.VideoPlays << c.MayPlay;
    }
}

TEST(RaceClick, PlaysBeforeItOpensAndMarksTheHorsesInBoth) {
    constexpr TextView kKey = "2024051205030611";
    RecordingNavigator windows;
    FollowRaceClick(kKey, "2020104567*", true, {.SeisekiMovie = true}, windows);
    EXPECT_THAT(windows.TakeCalls(),
                testing::ElementsAre("play " + kKey, RecordingNavigator::WindowCall(SubWindowKind::Seiseki, kKey)));
    EXPECT_EQ(windows.PlayedHorseIds, "2020104567*");
    EXPECT_EQ(windows.LastWindow.MarkKettoNums, "2020104567*");

    windows.VideoPlays = false;
    FollowRaceClick(kKey, "", true, {}, windows);
    EXPECT_THAT(windows.TakeCalls(),
                testing::ElementsAre(RecordingNavigator::WindowCall(SubWindowKind::Seiseki, kKey)));
}

}  // namespace
}  // namespace sorvan
