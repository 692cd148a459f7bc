#include "sorvan/shell/download_needs.h"

#include <gmock/gmock.h>

#include "tests/sorvan/download/made_records.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

class DownloadNeeds : public testing::Test {
protected:
    // Meetings come oldest first. Each has a plain first race and a graded second one.
    void Schedule(TextView meeting, TextView race_head) {
        nittei_.push_back(meeting.From(5) + "0302");
        SaveLines(*store_.Paths().Nittei(meeting, Courses::Chuo), nittei_, SaveMode::Deferred);
        SaveLines(*store_.Paths().RaceDay(meeting),
                  {"002", MadeRace(race_head, RaceKeyOf(1, meeting)),
                   MadeRace(race_head, RaceKeyOf(2, meeting), {{615, "B"}})},
                  SaveMode::Deferred);
    }
    void StoreOdds(TextView head, TextView race_key) {
        AppendToFile(*store_.Paths().Sokuhou(race_key, "O1"), JoinLines({MadeRecord(head, 960, race_key)}),
                     SaveMode::Deferred);
    }

    std::optional<RaceDayRequest> NeedsAt(TextView time) {
        const LocalTime now = LocalTime::Parse(time);
        return GetSokuhouNeeds(store_, ListLatestMeetings(store_, now).value(), now);
    }
    Lines UnfinishedOn(TextView date) {
        return GetUnfinishedDates(store_, ListLatestMeetings(store_, LocalTime::Parse(date)).value(), date);
    }

    TempFolder home_;
    Folders roots_ = Folders::ForProgram(home_.Root());
    DataStore store_{roots_};
    Lines nittei_{"index"};
};

TEST_F(DownloadNeeds, TakeTomorrowsPlainRacesOnlyInTheEvening) {
    constexpr TextView kSaturday = "2024060805", kSunday = "2024060905";
    Schedule("2024060405", "RA2");
    Schedule(kSaturday, "RA2");
    Schedule(kSunday, "RA2");
    StoreOdds("O14", RaceKeyOf(1, kSaturday));
    StoreOdds("O13", RaceKeyOf(2, kSaturday));

    const RaceDayRequest morning = NeedsAt("202406081959").value();
    EXPECT_EQ(morning.Dates, (Lines{"20240609", "20240608"}));
    EXPECT_EQ(morning.RaceKeys, (Lines{RaceKeyOf(2, kSunday), RaceKeyOf(2, kSaturday)}));
    EXPECT_EQ(NeedsAt("202406082000")->RaceKeys,
              (Lines{RaceKeyOf(1, kSunday), RaceKeyOf(2, kSunday), RaceKeyOf(2, kSaturday)}));
    EXPECT_EQ(NeedsAt("202406062100")->RaceKeys, morning.RaceKeys);
}

TEST_F(DownloadNeeds, AreNoneAfterAFinishedMeetingAlsoAcrossNewYear) {
    Schedule("2024122806", "RA7");
    EXPECT_TRUE(NeedsAt("202412281800"));
    EXPECT_FALSE(NeedsAt("202501021200"));
    EXPECT_FALSE(ListLatestMeetings(store_, LocalTime::Parse("20260105")));
}

TEST_F(DownloadNeeds, OfTheAutomaticDownloadAreUnfinishedDaysAroundAMeetingDay) {
    Schedule("2024060305", "RA2");
    Schedule("2024060705", "RA6");
    Schedule("2024060805", "RA5");
    Schedule("2024060808", "RA2");
    Schedule("2024060905", "RA2");
    Schedule("2024061505", "RA1");
    EXPECT_EQ(UnfinishedOn("20240608"), (Lines{"20240609", "20240608"}));
    EXPECT_EQ(UnfinishedOn("20240610"), Lines{});
}

}  // namespace
}  // namespace sorvan
