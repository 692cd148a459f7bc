// The sample race of the display check: which pairs of files it takes, and what it works out for the runners.
#include "sorvanedit/model/sample_race.h"

#include <gmock/gmock.h>

#include <random>

#include "common/racecard/card_formatter.h"
#include "common/racecard/denma_file.h"
#include "sorvanedit/model/layout_model.h"
#include "tests/support/card_lines.h"

namespace sorvanedit {
namespace {

using namespace sorvan;

constexpr TextView kRaceKey = "2025112905050611";

Text UmaKey(int runner) {
    return Format("20220{:05}", runner + 1);
}

// The lines of a race of `count` runners, and its race-card file with no past runs.
struct SampleFiles {
    Lines RaceLines;
    std::string CardFile;

    explicit SampleFiles(int count, bool numbered = true) {
        RaceLines.push_back(card_lines::Race(kRaceKey, {{RaceLine::kTorokuTousu, Format("{:02}", count)}}));
        RaceLines.push_back("RC"_t);
        RaceLines.push_back(""_t);
        std::string block;
        for (int runner = 0; runner < count; ++runner) {
            RaceLines.push_back(
                card_lines::Runner(kRaceKey, UmaKey(runner),
                                   {{RunnerLine::kUmaban, Format("{:02}", numbered ? runner + 1 : 0)},
                                    {RunnerLine::kKakuteiJyuni, Format("{:02}", runner == 0 ? 0 : count - runner)}}));
            AppendDenmaRunner(block, {.UmaKey = UmaKey(runner)}, {});
        }
        for (int runner = 0; runner < count; ++runner) RaceLines.push_back(card_lines::Horse(UmaKey(runner)));
        CardFile = AddDenmaRace({}, DenmaRaceId(RaceLine(RaceLines.front())), DenmaKind::Declared, block);
    }
};

TEST(SampleRace, TakesOnlyFilesThatAgree) {
    const SampleFiles three(3);
    const std::optional<RaceCardModel> race = ReadSampleRace(three.RaceLines, three.CardFile);
    ASSERT_TRUE(race);
    EXPECT_EQ(race->RunnerCount(), 3);
    EXPECT_EQ(race->CourseRecordLine, "RC"_t);
    EXPECT_TRUE(race->G1RecordLine.IsEmpty());

    const auto changed = [&three](auto change) {
        SampleFiles files = three;
        change(files);
        return ReadSampleRace(files.RaceLines, files.CardFile).has_value();
    };
    EXPECT_FALSE(changed([](SampleFiles& f) { f.RaceLines.resize(2); }));
    EXPECT_FALSE(changed([](SampleFiles& f) { f.RaceLines[0] = "SE" + f.RaceLines[0].From(3); }));
    EXPECT_FALSE(changed([](SampleFiles& f) { std::swap(f.RaceLines[3], f.RaceLines[4]); }));  // numbers out of place
    EXPECT_FALSE(changed([](SampleFiles& f) { f.RaceLines[6] = card_lines::Horse("2019999999"_t); }));
    EXPECT_FALSE(changed([](SampleFiles& f) { f.RaceLines.pop_back(); }));
    EXPECT_FALSE(changed([](SampleFiles& f) { f.CardFile.resize(f.CardFile.size() - 1); }));
    EXPECT_FALSE(changed([](SampleFiles& f) { f.CardFile = SampleFiles(3).CardFile.substr(0, 200); }));
    EXPECT_TRUE(changed([](SampleFiles& f) { f.RaceLines[6].Clear(); }));  // a horse without its record

    const SampleFiles crowded(51);
    EXPECT_FALSE(ReadSampleRace(crowded.RaceLines, crowded.CardFile));
}

TEST(SampleRace, OrdersByFinishWithTheUnplacedLastUnlessNoNumbersAreDrawn) {
    const SampleFiles files(4);
    RaceCardModel race = *ReadSampleRace(files.RaceLines, files.CardFile);
    CdeLayout layout;
    layout.LayoutHeader.Narabi = OrderMode::Chakujun;
    ApplySampleLayout(race, PrepareSampleLayout(layout));
    EXPECT_THAT(race.DispOrder, ::testing::ElementsAre(3, 2, 1, 0));

    const SampleFiles drawn_later(4, false);
    race = *ReadSampleRace(drawn_later.RaceLines, drawn_later.CardFile);
    ApplySampleLayout(race, PrepareSampleLayout(layout));
    EXPECT_THAT(race.DispOrder, ::testing::ElementsAre(0, 1, 2, 3));
    // The prediction's items have texts of their own.
    EXPECT_TRUE(race.YosouReady);
    EXPECT_EQ(race.Runner(0).YosouMark[0], "◎"_t);
}

Text PastRun(TextView yyyymmdd, int ijyou = 0, TextView kisyu = "00000") {
    Text line(KakoSeisekiLine::kLength, '0');
    PutField(line, {1, 8}, yyyymmdd);
    PutField(line, {52, 5}, kisyu);
    PutField(line, {73, 1}, IntToText(ijyou));
    return line;
}

TEST(SampleRace, CountsTheRestSinceTheLastStart) {
    struct Case {
        const char* LastRun;  // the race is on 2025-11-29
        const char* Text;
        int Weeks;
        int Months;
    };
    const Case cases[] = {
        {"20251124", " 連　闘 ", 0, 0},   // 5 days
        {"20251114", " 中１週 ", 1, 0},   // 15 days
        {"20250831", " ３ヶ月 ", 0, 3},   // 90 days
        {"20250821", "３ヶ月半", 0, 3},   // 100 days
        {"20241025", " 13ヶ月 ", 0, 13},  // 400 days: no half month past a year
    };
    for (const Case& c : cases) {
        CardRunner runner;
        runner.KakoSeiseki = PastRun(TextView::FromBytes(c.LastRun));
        runner.UmaHeader.KakoCount = 1;
        SetSampleIntervals(runner, "20251129"_t);
        EXPECT_EQ(runner.RaceKankaku, Text::FromUtf8(c.Text)) << c.LastRun;
        EXPECT_EQ(runner.KankakuWeeks, c.Weeks) << c.LastRun;
        EXPECT_EQ(runner.KankakuMonths, c.Months) << c.LastRun;
    }

    // A scratched run is passed over; the campaign ends at the first rest of 60 days.
    CardRunner runner;
    runner.SeLine = card_lines::Runner(kRaceKey, UmaKey(0), {{RunnerLine::kKisyuCode, "01111"}});
    runner.KakoSeiseki = PastRun("20251115", 1) + PastRun("20251101", 0, "01234") + PastRun("20251011") +
                         PastRun("20250701") + PastRun("20250601");
    runner.UmaHeader.KakoCount = 5;
    SetSampleIntervals(runner, "20251129"_t);
    EXPECT_EQ(runner.RaceKankaku, " 中３週 "_t);
    EXPECT_EQ(runner.KyuuyouAke, 3);
    EXPECT_TRUE(runner.Norikae);
    EXPECT_EQ(runner.Kako[0].KankakuDays, 0);
    EXPECT_EQ(runner.Kako[1].KankakuDays, 14);
    EXPECT_EQ(runner.Kako[2].KankakuDays, 21);

    CardRunner debut;
    SetSampleIntervals(debut, "20251129"_t);
    EXPECT_EQ(debut.RaceKankaku, " 初出走 "_t);
}

// A layout with items of every class, each in a table of its kind.
CdeLayout ItemsOfEveryClass() {
    LayoutModel model;
    model.NewLayout("検査"_t, true);
    model.AddTable();
    const auto space = [](CdeFont, int points, bool, bool) { return std::pair(points / 2, points); };
    const std::pair<int, std::vector<TextView>> tables[] = {
        {0, {"0B03"_t, "0E11"_t, "0D05"_t}},
        {2, {"2A08"_t, "2E03"_t, "2B10"_t, "2E16"_t}},
        {3, {"1A03"_t, "1A13"_t, "1A14"_t, "1E01"_t, "1C05"_t, "1D03"_t, "1I03"_t}},
    };
    for (const auto& [table, codes] : tables) {
        model.CurrentTable = table;
        for (const TextView code : codes) model.AddItem(code, 0, 0, space);
    }
    return model.Data;
}

TEST(SampleRace, MutatedFilesAreRefusedOrShownWithoutHarm) {
    SampleFiles files(3);
    const CardLayout layout = PrepareSampleLayout(ItemsOfEveryClass());
    std::mt19937 random(7);
    int shown = 0;
    for (int round = 0; round < 300; ++round) {
        SampleFiles mutated = files;
        std::string& bytes = mutated.CardFile;
        for (int flip = 0; flip < 4; ++flip) bytes[random() % bytes.size()] = static_cast<char>(random());
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        Text& line = mutated.RaceLines[random() % mutated.RaceLines.size()];
        if (round % 2 == 0 && !line.IsEmpty()) line = Text(line.Left(static_cast<int>(random() % line.Length())));
        std::optional<RaceCardModel> race = ReadSampleRace(mutated.RaceLines, bytes);
        if (!race) continue;
        ++shown;
        ApplySampleLayout(*race, layout);
        const CardGeometry geometry = SetDenmaGrid(layout, *race);
        const CardFormatter formatter(layout, *race);
        formatter.ItemsOf(CardCell::RaceInfo());
        for (int line_index = 0; line_index < std::ssize(geometry.LineTable); ++line_index) {
            for (int position = -1; position < race->RunnerCount(); ++position) {
                const auto at = static_cast<std::size_t>(line_index);
                formatter.ItemsOf({.Grid = CardGrid::Denma,
                                   .Table = geometry.LineTable[at],
                                   .Position = position,
                                   .Kako = geometry.LineKako[at]});
            }
        }
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace sorvanedit
