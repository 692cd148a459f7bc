// Where a race's video lies on the service, and whether the index has its patrol videos.

#include "sorvan/media/logic/video_address.h"

#include <gmock/gmock.h>

#include "common/text/text_helpers.h"
#include "sorvan/media/logic/patrol_index.h"
#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using card_lines::Fields;

constexpr TextView kBase = "http://video.test/contents/";

Text RaceOf(TextView race_key, Fields fields = {}) {
    return card_lines::With(card_lines::Race(race_key), fields);
}

Text ScheduleLine(TextView kaisai_key, TextView data_kind = "1") {
    return "YS" + data_kind + "20240101" + kaisai_key + Text(380 - 25, '0');
}

struct Case {
    const char* Name;
    Text RaceKey;
    Fields Extra;
    Text Today;
    bool High;
    const char* Expected;  // the address after the base, or the message's start, or "" for a silent end
};

VideoAddress Build(const Text& race_key, const Text& race_line, TextView today, bool high, const Lines* schedule,
                   TextView base = kBase) {
    return BuildVideoAddress({.RaceKey = race_key,
                              .RaceLine = race_line,
                              .Today = today,
                              .High = high,
                              .ContentsUrl = base,
                              .Schedule = schedule});
}

// A Saturday and a Sunday at Tokyo, the first two days of the year's eastern meetings and so week 1.
const Lines kSchedule2008 = {ScheduleLine("20080105050101"), ScheduleLine("20080106050102"),
                             ScheduleLine("20080112050103")};

TEST(VideoAddress, FollowsTheArchiveOfTheRace) {
    // 2008-01-05 is a Saturday (wait 2, span 3); 2008-01-06 a Sunday (wait 1, span 2).
    const Case cases[] = {
        {"regular race, old enough", "2008010505010111", {}, "20080201", false, "081/01/meta/08511b.wvx"},
        {"race numbers", "2008010505010101", {}, "20080201", false, "081/01/meta/085111.wvx"},
        {"race twelve", "2008010605010212", {}, "20080201", false, "081/01/meta/08512c.wvx"},
        {"high, Saturday race on Monday: recent", "2008010505010110", {}, "20080107", true, "081/01/meta/08511a.wvx"},
        {"high, Saturday race on Tuesday", "2008010505010110", {}, "20080108", true, "081/01/meta/08511a_h.wvx"},
        {"high wanted but before July 2007", "2007010606010110", {}, "20070201", true, "071/01/meta/07611a.wvx"},
        {"G1 of 2001, small",
         "2001122306050811",
         {{RaceLine::kGradeCode, "A"}},
         "20080101",
         false,
         "g1/meta/s/01658b.wvx"},
        {"G1 of 2001, large",
         "2001122306050811",
         {{RaceLine::kGradeCode, "A"}},
         "20080101",
         true,
         "g1/meta/l/01658b.wvx"},
        {"G1 at Kokura takes its plain digit",
         "2001011410010111",
         {{RaceLine::kGradeCode, "A"}},
         "20080101",
         false,
         "g1/meta/s/01011b.wvx"},
        {"G1 of 2008 without high",
         "2008010605010211",
         {{RaceLine::kGradeCode, "A"}},
         "20080201",
         false,
         "081/01/meta/08512b.wvx"},
        {"G1 of 2008, Sunday race on Monday",
         "2008010605010211",
         {{RaceLine::kGradeCode, "A"}},
         "20080107",
         true,
         "081/01/meta/08512b.wvx"},
        {"G1 of 2008, Sunday race on Tuesday",
         "2008010605010211",
         {{RaceLine::kGradeCode, "A"}},
         "20080108",
         true,
         "g1/meta/l/08512b.wvx"},
        {"Kokura's course character", "2008010510010111", {}, "20080201", false, "081/01/meta/08a11b.wvx"},
        {"regular race of 2001", "2001010505010111", {}, "20080201", false, ""},
        {"local race without a grade", "2008010542010111", {}, "20080201", false, ""},
        {"local graded race",
         "2008010542010111",
         {{RaceLine::kGradeCode, "A"}},
         "20080201",
         false,
         "nar/meta/08/2008010542b.wvx"},
        {"local race of 2003, JBC",
         "2003110342010111",
         {{RaceLine::kGradeCode, "A"}, {RaceLine::kHondai, PadSpace(Pad::Right, 60, "　ＪＢＣクラシック"_t)}},
         "20080201",
         false,
         "nar/meta/03/2003110342y.wvx"},
        {"local race of 1995, Nanbu",
         "1995100342010111",
         {{RaceLine::kHondai, PadSpace(Pad::Right, 60, "南部杯"_t)}},
         "20080201",
         false,
         "nar/meta/95/1995100342a.wvx"},
        {"local race of 2005, Teio",
         "2005062942010111",
         {{RaceLine::kGradeCode, "A"}, {RaceLine::kHondai, PadSpace(Pad::Right, 60, "帝王賞"_t)}},
         "20080201",
         false,
         "nar/meta/05/20050629429b.wvx"},
        {"results not final",
         "2008010505010111",
         {{RecordLine::kDataKubun, "2"}},
         "20080201",
         false,
         "成績データがありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const VideoAddress address = Build(c.RaceKey, RaceOf(c.RaceKey, c.Extra), c.Today, c.High, &kSchedule2008);
        const Text expected = Text::FromUtf8(c.Expected);
        switch (address.Result) {
            case VideoAddress::Outcome::Found: EXPECT_EQ(address.Address, kBase + expected); break;
            case VideoAddress::Outcome::Refused: EXPECT_TRUE(address.Message.StartsWith(expected)); break;
            case VideoAddress::Outcome::Silent: EXPECT_EQ(expected, ""); break;
        }
    }
}

// A race lies in the year's second half from July, or before it once the eastern meetings have passed week 26.
TEST(VideoAddress, TheSecondHalfYearBeginsInJulyOrAfterWeek26) {
    // One eastern meeting day a day from 1 January 2008, each of its own meeting and day: the 52nd ends week 26.
    Lines days;
    for (int day = 0; day < 54; ++day) {
        const Text month_day = day < 31 ? Format("01{:02}", day + 1) : Format("02{:02}", day - 30);
        days.push_back(ScheduleLine(Format("2008{}05{:02}{:02}", month_day, day / 8 + 1, day % 8 + 1)));
    }
    struct Case {
        Text Key;
        const Lines* Schedule;
        Text Expected;
    };
    const Case cases[] = {
        {"2008022105070411", &days, "081/26/meta/08574b.wvx"},           // 21 February, the 52nd day
        {"2008022205070511", &days, "082/27/meta/08575b.wvx"},           // 22 February, the 53rd
        {"2008070505010111", &kSchedule2008, "082/02/meta/08511b.wvx"},  // July, in week 2
    };
    for (const Case& c : cases) {
        const VideoAddress address = Build(c.Key, RaceOf(c.Key), "20081201", false, c.Schedule);
        EXPECT_EQ(address.Address, kBase + c.Expected) << c.Key;
    }
}

TEST(VideoAddress, TellsWhatIsMissingOrUnfinished) {
    const Text key = "2008010505010111";
    const VideoAddress no_schedule = Build(key, RaceOf(key), "20080201", false, nullptr);
    EXPECT_EQ(no_schedule.Message, "スケジュールデータが見つかりません。"_t);

    const VideoAddress flash =
        Build(key, RaceOf(key, {{RecordLine::kDataKubun, "4"}}), "20080201", false, &kSchedule2008);
    ASSERT_EQ(flash.Result, VideoAddress::Outcome::Found);
    EXPECT_TRUE(flash.Notice.StartsWith("レース映像が、まだ配信されていない場合があります。"_t));

    const VideoAddress streamed = Build(key, RaceOf(key), "20080201", false, &kSchedule2008, "mms://video.test/");
    EXPECT_TRUE(streamed.Address.EndsWith(".wmv"));

    // The archives need no schedule.
    const Text g1 = "2001122306050811";
    EXPECT_EQ(Build(g1, RaceOf(g1, {{RaceLine::kGradeCode, "A"}}), "20080201", false, nullptr).Result,
              VideoAddress::Outcome::Found);
}

TEST(WeekNumber, CountsPairsOfEasternMeetingDays) {
    const Lines days = {
        ScheduleLine("20080105050101"), ScheduleLine("20080105080101"),  // a western course doesn't count
        ScheduleLine("20080106050102"), ScheduleLine("20080106060101"),  // a second course on the same day neither
        ScheduleLine("20080112050103"), ScheduleLine("20080113050104", "9"), ScheduleLine("20080119050105"),
    };
    EXPECT_EQ(WeekNumber("2008010505010111", days), 1);
    EXPECT_EQ(WeekNumber("2008011205010311", days), 2);
    // A cancelled eastern day counts for a race in the west only.
    EXPECT_EQ(WeekNumber("2008011905010511", days), 2);
    EXPECT_EQ(WeekNumber("2008011908010111", days), 3);
    EXPECT_EQ(WeekNumber("2008010105010111", days), 0);
}

TEST(WeekNumber, KeepsTheExceptionsOf2007) {
    const Lines days = {ScheduleLine("20070106060101"), ScheduleLine("20070113060104"), ScheduleLine("20071008050103"),
                        ScheduleLine("20071125050108")};
    // 13 January adds two days; 8 October and 25 November none.
    EXPECT_EQ(WeekNumber("2007011306010411", days), 2);
    EXPECT_EQ(WeekNumber("2007112505010811", days), 2);
}

TEST(WeekdayOf, CountsFromSunday) {
    EXPECT_EQ(WeekdayOf("20080106"), 0);
    EXPECT_EQ(WeekdayOf("20080105"), 6);
}

TEST(PatrolIndex, AsksForCentralRacesFromSeptember2006) {
    EXPECT_EQ(PatrolAddress("http://index.test", "2008012005010211", PatrolKind::Side),
              "http://index.test/JRADB/asx/2008/05/200801050211p.asx");
    EXPECT_EQ(PatrolAddress("http://index.test/", "2008012005010211", PatrolKind::Side),
              "http://index.test/JRADB/asx/2008/05/200801050211p.asx");
    EXPECT_TRUE(MayHavePatrolVideo("2006090105010211"));
    EXPECT_FALSE(MayHavePatrolVideo("2006083105010211"));
    EXPECT_FALSE(MayHavePatrolVideo("2008012042010211"));
    std::string long_answer(5000, 'x');
    long_answer.replace(4000, 4, ".wmv");
    EXPECT_TRUE(NamesPatrolVideo(long_answer));
    EXPECT_FALSE(NamesPatrolVideo("<asx></asx>"));
}

}  // namespace
}  // namespace sorvan
