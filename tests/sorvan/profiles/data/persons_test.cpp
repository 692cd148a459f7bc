#include "sorvan/profiles/data/persons.h"

#include <gmock/gmock.h>

#include "common/records/master_lines.h"
#include "tests/sorvan/results/made_results.h"

namespace sorvan {
namespace {

using namespace made_results;

Text PlaceCounts(std::initializer_list<int> counts) {
    Text text;
    for (const int count : counts) text += Format("{:06}", count);
    return text;
}

// A year of 12 rides: 10 on the flat, of which 5 on turf at Sapporo, 2 on dirt there and 3 on turf at Tokyo; 2 over
// jumps. 123,450,000 and 5,000,000 yen of prizes, 1,000,000 and 20,000 yen added.
Text Year(TextView year) {
    Text tally = year + "0001234500" + "0000050000" + "0000010000" + "0000000200" + PlaceCounts({3, 2, 1, 0, 1, 3}) +
                 PlaceCounts({1, 0, 0, 0, 0, 1});
    for (int course = 0; course < PersonTally::kCourseCount; ++course) {
        tally += course == 0   ? PlaceCounts({2, 1, 1, 0, 0, 1}) + PlaceCounts({0, 0, 0, 0, 1, 1})
                 : course == 4 ? PlaceCounts({1, 1, 0, 0, 0, 1}) + PlaceCounts({0, 0, 0, 0, 0, 0})
                               : PlaceCounts({0, 0, 0, 0, 0, 0}) + PlaceCounts({0, 0, 0, 0, 0, 0});
    }
    return tally;
}

// Born on 5 May 1990; 30 wins on the flat and 5 over jumps in its career.
Text Jockey(TextView code, TextView year) {
    Text line = ZeroLine("KS1" + Text("20251129") + code + "0" + "20100301" + "00000000" + "19900505", 4171);
    line.Overwrite(42, WidePadded("山田　太郎"_t, 34));
    line.Overwrite(1016, Year(year));
    line.Overwrite(1016 + 2 * PersonTally::kLength,
                   "0000" + Text(40, '0') + PlaceCounts({30, 0, 0, 0, 0, 0}) + PlaceCounts({5, 0, 0, 0, 0, 0}));
    return line;
}

TEST(PersonProfile, AJockeysStableFollowsItsCentre) {
    struct Case {
        Text Stable;  // eight bytes, as stored
        Text Shown;
    };
    const Case cases[] = {
        {"田中　　"_t, "美浦・田中厩舎"_t},
        {"　田中　"_t, "美浦・田中厩舎"_t},
        {WidePadded("", 8), "美浦"_t},  // a free jockey
    };
    for (const Case& c : cases) {
        Text line = Jockey("00101", "2025");
        line.Overwrite(231, "1");
        line.Overwrite(257, c.Stable);
        const PersonProfile profile = MakePersonProfile(PersonLine(line), "20251129");
        EXPECT_THAT(profile.Facts, testing::Contains("所属      "_t + c.Shown)) << c.Stable;
    }
}

TEST(PersonResults, EachYearSumsTheFlatAndTheJumpsAndSplitsTheFlatBySurface) {
    const Text jockey = Jockey("00101", "2025");
    const std::vector<Lines> rows = MakePersonResults(PersonLine(jockey));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_THAT(rows[0], TextsAre("2025年"_t, "    4", "    2", "    1", "    0", "    1", "    4", "   12", " 33.33",
                                  " 50.00", " 58.33", "    12845", "     102"));
    EXPECT_THAT(rows[1], TextsAre("  芝"_t, "    3", "    2", "    1", "    0", "    0", "    2", "    8", " 37.50",
                                  " 62.50", " 75.00", "", ""));
    EXPECT_THAT(rows[2], TextsAre("  ダート"_t, "    0", "    0", "    0", "    0", "    1", "    1", "    2", "     0",
                                  "     0", "     0", "", ""));
    EXPECT_THAT(rows[3], TextsAre("  障害"_t, "    1", "    0", "    0", "    0", "    0", "    1", "    2", " 50.00",
                                  " 50.00", " 50.00", "      500", "       2"));
}

TEST(PersonList, ShowsThisYearsRidesRatesAndPrizes) {
    const CardStore made;
    SaveLines(*made.Store.Paths().Kishu("00100"),
              {"00101*00102*", "", "", "", Jockey("00101", "2025"), Jockey("00102", "2024")});
    const std::vector<Lines> rows = ListPersons(made.Store, "KS", "20250505");
    ASSERT_EQ(rows.size(), 2u);
    using namespace person_column;
    EXPECT_THAT(Lines(rows[0].begin() + kFirst, rows[0].begin() + kPrize + 1),
                TextsAre("    4", "    2", "    1", "    0", "    1", "    4", "   12", " 33.33", " 50.00", " 58.33",
                         "   35", " 35", "  12947"))
        << "35 on its birthday";
    EXPECT_EQ(rows[1][kCode], "00102");
    EXPECT_THAT(Lines(rows[1].begin() + kTotal, rows[1].begin() + kFukuRate + 1),
                TextsAre("    0", "     0", "     0", "     0"))
        << "last year's rides are not this year's";
    EXPECT_EQ(rows[1][kPrize], "      0");
}

}  // namespace
}  // namespace sorvan
