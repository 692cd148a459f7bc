#include "common/text/text_helpers.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "common/text/dates.h"
#include "common/text/race_facts.h"

namespace sorvan {
namespace {

TEST(TextHelpers, NumbersOutsideTheGlyphsArePlainDigits) {
    EXPECT_EQ(ZenkakuNumber(9) + ZenkakuNumber(10) + ZenkakuNumber(-1), "９10-1"_t);
    EXPECT_EQ(MaruNumber(0) + MaruNumber(20) + MaruNumber(21), "  ⑳21"_t);
}

TEST(TextHelpers, SpacesAreHandledInPairs) {
    EXPECT_EQ(ZenkakuSpaceTrim("　　Ａ　Ｂ　"_t), "Ａ  Ｂ  "_t);
    EXPECT_EQ(DeleteSpace("Ａ　Ｂ  x y"_t), "ＡＢx y"_t);
}

TEST(TextHelpers, PadsFillOrCutToBytes) {
    EXPECT_EQ(PadSpace(Pad::Left, 4, "ab"), "  ab"_t);
    EXPECT_EQ(PadSpace(Pad::Left, 3, "東京"_t), "東京"_t.Left(3));
    // And wider ones than the cells of a list.
    EXPECT_EQ(PadSpace(Pad::Right, 40, "ab") + PadSpace(Pad::Left, 40, "cd"), "ab" + Text(76, ' ') + "cd");
    EXPECT_EQ(PadZero(Pad::Right, 3, 7) + PadZero(Pad::Left, 3, 7) + PadZero(Pad::Left, 3, 12345), "700007123"_t);
    EXPECT_EQ(ReplaceSpaceZero(Leading::SpacesToZeros, "  5 "), "005 "_t);
    EXPECT_EQ(ReplaceSpaceZero(Leading::ZerosToSpaces, "0100"), " 100"_t);
    EXPECT_EQ(HankakuPad("Ｃ．ルメール"_t, 8), "C.ﾙﾒｰﾙ  "_t);
    EXPECT_EQ(HankakuPad("ルメール"_t, 9), "ルメール "_t);
}

TEST(TextHelpers, ListIndexCountsCells) {
    EXPECT_EQ(GetListIndex("01*02*03*", "01*"), 0);
    EXPECT_EQ(GetListIndex("01*02*03*", "03*"), 2);
    EXPECT_EQ(GetListIndex("01*02*03*", "04*"), -1);
    EXPECT_EQ(GetListIndex("01*02*03*", ""), -1);
}

TEST(TextHelpers, TimesAndRates) {
    EXPECT_EQ(FormatTime(1234) + FormatTime(0) + FormatTime(599), "2.03.4 0.59.9"_t);
    EXPECT_EQ(FormatTime(-1, NoTime::Nines), "9.99.9"_t);
    EXPECT_EQ(FormatTime(6001), "10.00.1"_t);
    // Written in a buffer of the caller's, the same texts, and one time doesn't leave bytes of another.
    TimeBuffer buffer;
    for (const int tenths : {6001, 1234, 0, -1}) {
        for (const NoTime none : {NoTime::Blank, NoTime::Nines}) {
            EXPECT_EQ(FormatTime(tenths, buffer, none), FormatTime(tenths, none)) << tenths;
        }
    }
    EXPECT_EQ(FormatRate(1, 8), " 12.50"_t);
    EXPECT_EQ(FormatRate(5, 0), "     0"_t);
    EXPECT_EQ(FormatRate(20, 2), "999.99"_t);
    EXPECT_EQ(FormatRate(9'999'999, 1'000'000), "999.99"_t);
    EXPECT_EQ(FormatFixed(2.5, 3, 6) + FormatFixed(7, 0, 4) + FormatFixed(1234.5, 2, 6), " 2.500   71234.5"_t);
    EXPECT_EQ(FormatFixed(7, 0, 40), Text(39, ' ') + "7");
}

TEST(TextHelpers, RatesAndQuotientsRoundTheirExactHalvesUp) {
    // Halves that binary holds exactly (1/32), a little below (13/4000 is 0.32499...) or above, and the cap.
    const std::pair<std::pair<long long, long long>, Text> rates[] = {{{1, 32}, "  3.13"},
                                                                      {{5, 32}, " 15.63"},
                                                                      {{13, 4'000}, "  0.33"},
                                                                      {{493, 4'000}, " 12.33"},
                                                                      {{3, 32}, "  9.38"},
                                                                      {{1, 3}, " 33.33"},
                                                                      {{2, 3}, " 66.67"},
                                                                      {{1, 80'000}, "  0.00"},
                                                                      {{1, 20'000}, "  0.01"},
                                                                      {{99'999, 100'000}, "100.00"},
                                                                      {{199'989, 20'000}, "999.95"},
                                                                      {{199'999, 20'000}, "999.99"},
                                                                      {{35'635'239'581, 1'000'000}, "999.99"},
                                                                      {{1, 0}, "     0"}};
    FigureBuffer buffer;
    for (const auto& [fraction, text] : rates) {
        EXPECT_EQ(FormatRate(fraction.first, fraction.second), text) << fraction.first << "/" << fraction.second;
        EXPECT_EQ(FormatRate(fraction.first, fraction.second, buffer), text)
            << fraction.first << "/" << fraction.second;
    }
    EXPECT_EQ(FormatQuotient(25, 16, 3, 6) + FormatQuotient(1, 16, 3, 6), " 1.563 0.063"_t);
    EXPECT_EQ(FormatQuotient(2'450, 16, 2, 8) + FormatQuotient(1, 3, 2),
              "  153.13"
              "0.33"_t);
    EXPECT_EQ(FormatQuotient(1, 2, 0) + "|" + FormatQuotient(5, 2, 0) + "|" + FormatQuotient(7, 1, 1), "1|3|7.0"_t);
    // Away from zero, and nothing rounded to zero keeps its sign.
    EXPECT_EQ(FormatQuotient(-25, 16, 3) + "|" + FormatQuotient(-1, 3'000, 2) + "|" + FormatQuotient(3, -2, 0),
              "-1.563|0.00|-2"_t);
    EXPECT_EQ(FormatQuotient(5, 0, 2, 3), "  0"_t);
}

// A quotient padded in its own cell reads as PadSpace pads it, with its sign, at a width that cuts it, fills it
// exactly, or lies beyond any cell of a list; written in a buffer of the caller's, the same up to the buffer's size,
// whatever the buffer held before.
TEST(TextHelpers, AQuotientIsPaddedAsAnyTextAtEveryWidth) {
    const std::array<std::pair<long long, long long>, 6> fractions = {
        {{25, 16}, {-25, 16}, {2'450, 16}, {-123'456'789, 7}, {1, 3'000}, {4, 0}}};
    FigureBuffer buffer;
    for (const auto& [part, whole] : fractions) {
        for (const int decimals : {0, 2, 3}) {
            const Text bare = FormatQuotient(part, whole, decimals);
            for (int width = 0; width <= 48; ++width) {
                const Text padded = PadSpace(Pad::Left, width, bare);
                if (width > 0) {
                    EXPECT_EQ(FormatQuotient(part, whole, decimals, width), padded)
                        << part << "/" << whole << " " << decimals << " " << width;
                }
                EXPECT_EQ(FormatQuotient(part, whole, decimals, width, buffer),
                          width == 0 ? bare : PadSpace(Pad::Left, std::min<int>(width, std::ssize(buffer)), bare))
                    << part << "/" << whole << " " << decimals << " " << width;
            }
        }
    }
}

TEST(TextHelpers, DecimalsAreRoundedAsTheFormatRoundsThem) {
    // Halves that are exact, halves that lie just below or above, and what the library is left to write.
    std::vector<double> values = {0,           0.005,  0.125,     1.005,   2.675,
                                  99.125,      99.995, 100.0 / 3, 999.995, 1e7,
                                  1e7 + 0.125, -0.001, -1.255,    1e300,   std::numeric_limits<double>::infinity(),
                                  0.0005,      1.0625, 999.9995};
    for (int thousandths = 0; thousandths <= 300'000; ++thousandths) values.push_back(thousandths / 1000.0);
    for (int eighths = 0; eighths <= 8'000; ++eighths) values.push_back(eighths / 800.0);
    for (int sixteenths = 0; sixteenths <= 16'000; ++sixteenths) values.push_back(sixteenths / 1600.0);
    for (const double value : values) {
        EXPECT_EQ(FormatHundredths(value), Text::FromBytes(fmt::format("{:.2f}", value)))
            << fmt::format("{:.17g}", value);
        for (const int decimals : {0, 3, kMaxFixedDecimals}) {
            const Text figures = Text::FromBytes(fmt::format("{:.{}f}", value, decimals));
            EXPECT_EQ(FormatFixed(value, decimals), figures) << fmt::format("{:.17g}", value) << " " << decimals;
            EXPECT_EQ(FormatFixed(value, decimals, 12), PadSpace(Pad::Left, 12, figures))
                << fmt::format("{:.17g}", value) << " " << decimals;
        }
    }
}

TEST(Dates, DaysBetweenKnowsLeapYears) {
    const std::tuple<Text, Text, int> cases[] = {{"20240301", "20231201", 91},   {"20230301", "20221201", 90},
                                                 {"20240601", "20140601", 3653}, {"20240201", "20240229", -28},
                                                 {"21000301", "21000228", 1},    {"20000301", "20000228", 2}};
    for (const auto& [later, earlier, days] : cases) {
        EXPECT_EQ(DaysBetween(ParseYmd(later), ParseYmd(earlier)), days) << later;
    }
}

TEST(RaceFacts, ClassRankTakesTheFirstRuleThatApplies) {
    const std::tuple<int, Text, int> cases[] = {{0, "A", 4}, {0, "F", -1}, {702, "A", 0}, {999, " ", 4}, {7, " ", 1},
                                                {8, " ", 2}, {13, "E", 2}, {14, " ", 3},  {98, " ", 3},  {99, " ", -1}};
    for (const auto& [condition, grade, rank] : cases) {
        EXPECT_EQ(GetClassRank(condition, grade, GradedRaces::AsOpen), rank) << condition;
    }
    EXPECT_EQ(GetClassRank(701, "H", GradedRaces::AboveOpen), 5);
}

TEST(RaceFacts, CountsFallBackToTheSecondField) {
    Text line;
    line.Overwrite(335, "07");
    line.Overwrite(884, "12");
    EXPECT_EQ(GetChakujun(line), 7);
    EXPECT_EQ(GetTousu(line), 12);
    line.Overwrite(333, "02");
    line.Overwrite(882, "14");
    EXPECT_EQ(GetChakujun(line), 2);
    EXPECT_EQ(GetTousu(line), 14);
}

}  // namespace
}  // namespace sorvan
