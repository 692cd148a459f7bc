#include "sorvan/shell/download_needs.h"

#include <gmock/gmock.h>

#include <map>

#include "tests/sorvan/download/made_records.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

class DownloadNeeds : public testing::Test {
protected:
    // Meetings come oldest first. Each has a plain first race and a graded second one.
    void Schedule(TextView meeting, TextView race_head) {
        Lines& nittei = nittei_[Text(meeting.Left(4))];
        if (nittei.empty()) nittei.emplace_back("index");
        nittei.push_back(meeting.From(5) + "0302");
        SaveLines(*store_.Paths().Nittei(meeting, Courses::Chuo), nittei, SaveMode::Deferred);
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
    std::map<Text, Lines, std::less<>> nittei_;  // by year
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

// A weekend that spans the new year: Sunday's race cards bring next year's schedule while Saturday is still to run,
// and after midnight Saturday's results are still to come.
TEST_F(DownloadNeeds, SpanTheNewYear) {
    constexpr TextView kSaturday = "2022123106", kSunday = "2023010106";
    Schedule("2022122506", "RA7");
    Schedule(kSaturday, "RA2");
    Schedule(kSunday, "RA2");

    const RaceDayRequest saturday = NeedsAt("202212311000").value();
    EXPECT_EQ(saturday.Dates, (Lines{"20230101", "20221231"}));
    EXPECT_EQ(saturday.RaceKeys, (Lines{RaceKeyOf(2, kSunday), RaceKeyOf(1, kSaturday), RaceKeyOf(2, kSaturday)}));
    EXPECT_EQ(UnfinishedOn("20221231"), (Lines{"20230101", "20221231"}));
    EXPECT_EQ(UnfinishedOn("20230101"), (Lines{"20230101", "20221231"}));
    EXPECT_EQ(NeedsAt("202301010030")->Dates, (Lines{"20230101", "20221231"}));
}

// Nominations for the first meeting of next year come while the last one of this year is still to run.
TEST_F(DownloadNeeds, OfTheLastMeetingOfTheYearStandBeforeNextYearsNominations) {
    constexpr TextView kSaturday = "2026122706", kLastDay = "2026122806";
    Schedule(kSaturday, "RA2");
    Schedule(kLastDay, "RA2");
    Schedule("2027010506", "RA1");
    EXPECT_EQ(NeedsAt("202612281000")->RaceKeys, (Lines{RaceKeyOf(1, kLastDay), RaceKeyOf(2, kLastDay),
                                                        RaceKeyOf(1, kSaturday), RaceKeyOf(2, kSaturday)}));
    EXPECT_EQ(UnfinishedOn("20261228"), (Lines{"20261228", "20261227"}));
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
