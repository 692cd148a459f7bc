#include "sorvan/betting/logic/touhyou_panel.h"

#include <gmock/gmock.h>

#include <cstring>

#include "common/text/text_helpers.h"
#include "tests/sorvan/betting/logic/made_odds.h"
#include "tests/sorvan/betting/logic/made_race.h"

namespace sorvan {
namespace {

constexpr TextView kRace = test::kTouhyouRace;

// Horses 1 to n, in a 1勝クラス race for fillies and mares without a name of its own.
TouhyouRace MadeRace(int n, const std::set<int>& scratched = {}) {
    return test::MadeTouhyouRace(n, scratched,
                                 {{RaceLine::kHondai, PadSpace(Pad::Right, 60, "")},
                                  {RaceLine::kRyakusyo3, "　　　"_t},
                                  {RaceLine::kJyokenCode, "005"},
                                  {RaceLine::kKigouCode, "020"}});
}

TouhyouFault FaultOf(const std::variant<BetSelection, TouhyouFault>& result) {
    return std::get<TouhyouFault>(result);
}

TEST(TouhyouPanel, LaysOutTheLegsOfEachTypeAndMethod) {
    const TouhyouRace race = MadeRace(12);
    TouhyouPanel panel;
    panel.SetTouhyou(race, BetType::Tansho, BetMethod::Formation, true);
    EXPECT_EQ(panel.Method(), BetMethod::Single);
    EXPECT_EQ(panel.Caption(0), "単勝"_t);
    EXPECT_EQ(panel.ShownLegs(), 1);
    panel.SetTouhyou(race, BetType::Umatan, BetMethod::OneAxis, true);
    EXPECT_EQ(panel.ShownLegs(), 2);
    EXPECT_EQ(panel.TouhyouMax(2), 18);
    EXPECT_TRUE(panel.MultiShown());
    panel.SetTouhyou(race, BetType::Sanrenpuku, BetMethod::TwoAxis, true);
    EXPECT_EQ(panel.Caption(0), "軸"_t);
    EXPECT_EQ(panel.TouhyouMax(0), 2);
    panel.SetTouhyou(race, BetType::Wakuren, BetMethod::Box, true);
    EXPECT_EQ(panel.TouhyouCount(), 8);
    EXPECT_TRUE(panel.ZoromeNoteShown());
    EXPECT_EQ(panel.Title(), "▲投票（枠連）"_t);
}

TEST(TouhyouPanel, MarksFollowTheLimitsOfTheirLeg) {
    const TouhyouRace race = MadeRace(12, {6});
    TouhyouPanel panel;
    panel.SetTouhyou(race, BetType::Sanrenpuku, BetMethod::TwoAxis, true);
    for (int index : {4, 2, 8}) EXPECT_TRUE(panel.ToggleTouhyouMark(race, index, 0));
    EXPECT_TRUE(panel.IsMarked(2, 0));
    EXPECT_FALSE(panel.IsMarked(4, 0));
    EXPECT_TRUE(panel.IsMarked(8, 0));
    EXPECT_FALSE(panel.ToggleTouhyouMark(race, 5, 1));  // scratched
    EXPECT_FALSE(panel.ToggleTouhyouLeg(race, 0));
    EXPECT_TRUE(panel.ToggleTouhyouLeg(race, 1));
    EXPECT_EQ(panel.MarkCount(1), 11);  // the scratched horse is passed over

    // Switching to a leg of one keeps no more than it takes.
    panel.SetTouhyou(race, BetType::Umaren, BetMethod::OneAxis, false);
    EXPECT_EQ(panel.MarkCount(0), 0);
    EXPECT_EQ(panel.MarkCount(1), 11);

    panel.SetTouhyou(race, BetType::Wakuren, BetMethod::Single, true);
    EXPECT_TRUE(panel.ToggleTouhyouMark(race, 5, 0));  // frame 6, whatever horse 6 does
}

TEST(TouhyouPanel, RefusesMarksThatMakeNoBet) {
    const TouhyouRace race = MadeRace(12, {6});
    TouhyouPanel panel;
    panel.SetTouhyou(race, BetType::Umaren, BetMethod::Single, true);
    EXPECT_EQ(FaultOf(panel.Validate(race, false)), TouhyouFault::NoKumi);
    panel.ToggleTouhyouMark(race, 0, 0);
    panel.ToggleTouhyouMark(race, 0, 1);
    EXPECT_EQ(TouhyouMessage(FaultOf(panel.Validate(race, false)), BetType::Umaren),
              "無効な同一番号の組合せが、選択されています。"_t);

    // Frame 3 holds two starters and may pair with itself; frame 3 of a race with horse 6 scratched does not.
    panel.SetTouhyou(race, BetType::Wakuren, BetMethod::Single, true);
    panel.ToggleTouhyouMark(race, 1, 0);
    panel.ToggleTouhyouMark(race, 1, 1);
    EXPECT_TRUE(std::holds_alternative<BetSelection>(panel.Validate(race, false)));
    panel.ClearTouhyou();
    panel.ToggleTouhyouMark(race, 2, 0);
    panel.ToggleTouhyouMark(race, 2, 1);
    EXPECT_EQ(FaultOf(panel.Validate(race, false)), TouhyouFault::SameNumber);

    panel.SetTouhyou(race, BetType::Sanrentan, BetMethod::Single, true);
    panel.ToggleTouhyouMark(race, 0, 0);
    panel.ToggleTouhyouMark(race, 4, 1);
    panel.ToggleTouhyouMark(race, 4, 2);
    EXPECT_EQ(FaultOf(panel.Validate(race, false)), TouhyouFault::SameNumber);

    panel.SetTouhyou(race, BetType::Sanrenpuku, BetMethod::Box, true);
    panel.ToggleTouhyouMark(race, 0, 0);
    panel.ToggleTouhyouMark(race, 1, 0);
    EXPECT_EQ(TouhyouMessage(FaultOf(panel.Validate(race, false)), BetType::Sanrenpuku),
              "３頭以上、選択して下さい。"_t);

    panel.SetTouhyou(race, BetType::Sanrentan, BetMethod::OneAxis, true);
    panel.ToggleTouhyouMark(race, 0, 0);
    panel.ToggleTouhyouMark(race, 1, 1);
    EXPECT_EQ(panel.Caption(0), "１着(軸)"_t);
    EXPECT_EQ(FaultOf(panel.Validate(race, false)), TouhyouFault::OneAxis);
}

TEST(TouhyouPanel, SaysWhatEachRefusedBetLacks) {
    using enum TouhyouFault;
    const std::tuple<TouhyouFault, BetType, const char*> cases[] = {
        {NoSale, BetType::Umaren, "オッズデータがありません。"},
        {NoUma, BetType::Tansho, "馬番を選択して下さい。"},
        {NoKumi, BetType::Umaren, "組合せを選択して下さい。"},
        {SameNumber, BetType::Umaren, "無効な同一番号の組合せが、選択されています。"},
        {TooFew, BetType::Umaren, "２頭以上、選択して下さい。"},
        {TooFew, BetType::Sanrentan, "３頭以上、選択して下さい。"},
        {EachLeg, BetType::Umaren, "各１頭以上、選択して下さい。"},
        {OneAxis, BetType::Sanrentan, "軸を１頭、相手を２頭以上選択して下さい。"},
        {TwoAxes, BetType::Sanrenpuku, "軸を２頭、相手を１頭以上選択して下さい。"},
        {NoOdds, BetType::Umaren, "有効な組合せがありません。"},
    };
    for (const auto& [fault, type, text] : cases) EXPECT_EQ(TouhyouMessage(fault, type), Text::FromUtf8(text)) << text;
}

// A bracket quinella pairs a frame with itself only while two of its runners start. The frames are those of the
// standard draw, where the outer frames take the extra runners; a runner leaves its frame as scratched on the card or
// as withdrawn or excluded in its own record.
TEST(TouhyouPanel, ABracketPairsWithItselfOnlyWhileTwoOfItsRunnersStart) {
    struct Case {
        const char* Frames;       // of the horses from number 1
        std::set<int> Scratched;  // on the card
        std::set<int> Excluded;   // by the abnormality code of the runner's record
        Lines Zorome;             // the pairs of a frame with itself that a formation of every frame takes
    };
    const Case cases[] = {
        {"12345678", {}, {}, {}},
        {"123456788", {}, {}, {"0808"}},
        {"1234567788", {}, {}, {"0707", "0808"}},
        {"12345667788", {}, {}, {"0606", "0707", "0808"}},
        {"123455667788", {}, {}, {"0505", "0606", "0707", "0808"}},
        {"1234455667788", {}, {}, {"0404", "0505", "0606", "0707", "0808"}},
        {"12334455667788", {}, {}, {"0303", "0404", "0505", "0606", "0707", "0808"}},
        {"122334455667788", {}, {}, {"0202", "0303", "0404", "0505", "0606", "0707", "0808"}},
        {"1122334455667788", {}, {}, {"0101", "0202", "0303", "0404", "0505", "0606", "0707", "0808"}},
        {"11223344556677888", {}, {}, {"0101", "0202", "0303", "0404", "0505", "0606", "0707", "0808"}},
        {"112233445566777888", {}, {}, {"0101", "0202", "0303", "0404", "0505", "0606", "0707", "0808"}},
        {"1122334455667788", {16}, {1}, {"0202", "0303", "0404", "0505", "0606", "0707"}},
        {"112233445566777888", {18}, {}, {"0101", "0202", "0303", "0404", "0505", "0606", "0707", "0808"}},
        {"112233445566777888", {17}, {16}, {"0101", "0202", "0303", "0404", "0505", "0606", "0707"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Frames);
        const int n = static_cast<int>(std::strlen(c.Frames));
        Lines runners;
        std::vector<bool> torikeshi;
        for (int horse = 1; horse <= n; ++horse) {
            runners.push_back(card_lines::Runner(kRace, Format("20210{:05}", horse),
                                                 {{RunnerLine::kWakuban, Text(1, c.Frames[horse - 1])},
                                                  {RunnerLine::kUmaban, Format("{:02}", horse)},
                                                  {RunnerLine::kIjyouCode, c.Excluded.contains(horse) ? "3" : "0"}}));
            torikeshi.push_back(c.Scratched.contains(horse));
        }
        const TouhyouRace race = MakeTouhyouRace(
            card_lines::Race(kRace, {{RaceLine::kTorokuTousu, Format("{:02}", n)}}), runners, torikeshi);
        TouhyouPanel panel;
        panel.SetTouhyou(race, BetType::Wakuren, BetMethod::Formation, true);
        ASSERT_TRUE(panel.ToggleTouhyouLeg(race, 0));
        ASSERT_TRUE(panel.ToggleTouhyouLeg(race, 1));
        const Lines expanded = ExpandBet(std::get<BetSelection>(panel.Validate(race, false)));
        Lines zorome;
        std::ranges::copy_if(expanded, std::back_inserter(zorome),
                             [](const Text& k) { return k.Left(2) == k.Right(2); });
        EXPECT_EQ(zorome, c.Zorome);
        EXPECT_EQ(expanded.size(), 28 + c.Zorome.size());
    }
}

TEST(TouhyouPanel, AOneAxisExactaTakesItsPartnersFromTheLegsOnShow) {
    const TouhyouRace race = MadeRace(12);
    TouhyouPanel panel;
    panel.SetTouhyou(race, BetType::Sanrentan, BetMethod::Formation, true);
    panel.ToggleTouhyouMark(race, 9, 2);
    panel.SetTouhyou(race, BetType::Umatan, BetMethod::OneAxis, false);
    panel.ToggleTouhyouMark(race, 0, 0);
    panel.ToggleTouhyouMark(race, 3, 1);
    panel.ToggleTouhyouMark(race, 6, 1);
    EXPECT_EQ(panel.Caption(0), "１着(軸)"_t);
    EXPECT_EQ(panel.Caption(1), "２着(相手)"_t);
    const auto bet = std::get<BetSelection>(panel.Validate(race, true));
    EXPECT_EQ(bet.Jiku, (Kumiban{1, -1, -1}));
    EXPECT_EQ(ExpandBet(bet), (Lines{"0104", "0401", "0107", "0701"}));
}

// Each method's bet as the combinations it makes, or the fault that its marks leave, in a race of twelve run two to
// a frame, so that frames 7 and 8 are empty.
TEST(TouhyouPanel, EachMethodMakesItsBetOrSaysWhatItLacks) {
    using Marks = std::vector<std::pair<int, int>>;  // number, leg
    struct Case {
        BetType Type;
        BetMethod Method;
        Marks Marked;
        std::variant<Lines, TouhyouFault> Made;
        bool Multi = false;
    };
    using enum BetType;
    using enum BetMethod;
    const Case cases[] = {
        {Tansho, Single, {}, TouhyouFault::NoUma},
        {Tansho, Single, {{7, 0}}, Lines{"07"}},
        {Umaren, Single, {{1, 0}}, TouhyouFault::NoKumi},
        {Umaren, Box, {{1, 0}}, TouhyouFault::TooFew},
        {Umaren, Box, {{1, 0}, {2, 0}, {3, 0}}, Lines{"0102", "0103", "0203"}},
        {Umaren, Formation, {{1, 0}}, TouhyouFault::EachLeg},
        {Sanrentan, Formation, {{1, 0}, {2, 1}, {3, 2}, {4, 2}}, Lines{"010203", "010204"}},
        {Umaren, OneAxis, {{3, 1}, {5, 1}}, TouhyouFault::OneAxis},
        {Umaren, OneAxis, {{1, 0}, {1, 1}}, TouhyouFault::OneAxis},
        {Umaren, OneAxis, {{1, 0}, {3, 1}, {5, 1}}, Lines{"0103", "0105"}},
        {Umatan, OneAxis, {{1, 0}, {3, 1}, {5, 1}}, Lines{"0103", "0105"}},
        {Umatan, OneAxis, {{1, 0}, {3, 1}, {5, 1}}, Lines{"0103", "0301", "0105", "0501"}, true},
        {Wakuren, OneAxis, {{5, 0}, {5, 1}, {6, 1}}, Lines{"0505", "0506"}},
        {Wakuren, OneAxis, {{7, 0}, {7, 1}}, TouhyouFault::OneAxis},
        {Sanrentan,
         OneAxis,
         {{3, 0}, {4, 0}, {5, 2}, {6, 2}, {2, 1}},
         Lines{"030204", "030205", "030206", "040203", "040205", "040206", "050203", "050204", "050206", "060203",
               "060204", "060205"}},
        {Sanrenpuku, TwoAxis, {{1, 0}}, TouhyouFault::TwoAxes},
        {Sanrenpuku, TwoAxis, {{1, 0}, {2, 0}, {2, 1}}, TouhyouFault::TwoAxes},
        {Sanrenpuku, TwoAxis, {{1, 0}, {2, 0}, {2, 1}, {3, 1}}, Lines{"010203"}},
        {Sanrentan, TwoAxis, {{1, 0}, {2, 1}}, TouhyouFault::TwoAxes},
        {Sanrentan, TwoAxis, {{1, 0}, {2, 1}, {3, 2}, {4, 2}}, Lines{"010203", "010204"}},
        {Sanrentan, TwoAxis, {{1, 0}, {3, 1}, {4, 1}, {2, 2}}, Lines{"010302", "010402"}},
        {Sanrentan, TwoAxis, {{1, 0}, {1, 2}, {3, 1}, {4, 1}}, TouhyouFault::TwoAxes},
        {Sanrentan, TwoAxis, {{1, 0}, {2, 1}, {3, 2}}, Lines{"010203"}},
    };
    const TouhyouRace race = MadeRace(12);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(Format("case {}", i));
        TouhyouPanel panel;
        panel.SetTouhyou(race, c.Type, c.Method, true);
        for (const auto& [number, leg] : c.Marked) ASSERT_TRUE(panel.ToggleTouhyouMark(race, number - 1, leg));
        const auto made = panel.Validate(race, c.Multi);
        if (const auto* fault = std::get_if<TouhyouFault>(&c.Made)) {
            ASSERT_TRUE(std::holds_alternative<TouhyouFault>(made)) << ExpandBet(std::get<BetSelection>(made)).size();
            EXPECT_EQ(FaultOf(made), *fault);
        } else {
            ASSERT_TRUE(std::holds_alternative<BetSelection>(made));
            EXPECT_EQ(ExpandBet(std::get<BetSelection>(made)), std::get<Lines>(c.Made));
        }
    }
}

TEST(TouhyouPanel, FillsTheRecordOfAKeptBet) {
    const TouhyouRace race = MadeRace(12, {6});
    TouhyouPanel panel;
    panel.SetTouhyou(race, BetType::Umaren, BetMethod::Box, true);
    EXPECT_TRUE(panel.ToggleTouhyouLeg(race, 0));
    const auto bet = std::get<BetSelection>(panel.Validate(race, false));
    EXPECT_EQ(bet.Select[0][5], 0);  // the scratched horse is no part of it
    const SelectedOdds odds = SetSelectOdds(bet, test::MakeOddsLine(2, {.Runners = 12, .Scratched = {6}}));
    EXPECT_EQ(odds.Points, 55);
    const TouhyouRecord kept = MakeTouhyouRecord(race, bet, odds, 0);
    EXPECT_EQ(kept.Status, 8);
    EXPECT_EQ(kept.Points, 55);
    EXPECT_EQ(kept.Odds, 0);
    EXPECT_EQ(kept.RaceKey, kRace);
    EXPECT_EQ(kept.RaceName, "1勝牝 "_t);
    EXPECT_EQ(kept.PostTime, "1540");
    EXPECT_THAT(kept.Axis, ::testing::ElementsAre(255, 255, 255));
    // Scratched since the card was read: its combinations have no odds and are no points of the bet. One unit is a
    // stake, and no more than the stake's field holds is kept.
    const SelectedOdds fewer = SetSelectOdds(bet, test::MakeOddsLine(2, {.Runners = 12, .Scratched = {6, 7}}));
    const TouhyouRecord one_unit = MakeTouhyouRecord(race, bet, fewer, 1);
    EXPECT_EQ(one_unit.Points, 45);
    EXPECT_EQ(one_unit.Status, 1);
    EXPECT_EQ(MakeTouhyouRecord(race, bet, fewer, 40000).Units, 32767);

    panel.SetTouhyou(race, BetType::Umatan, BetMethod::Single, true);
    panel.ToggleTouhyouMark(race, 4, 0);
    panel.ToggleTouhyouMark(race, 1, 1);
    const auto single = std::get<BetSelection>(panel.Validate(race, false));
    const SelectedOdds one = SetSelectOdds(single, test::MakeOddsLine(4));
    const TouhyouRecord record = MakeTouhyouRecord(race, single, one, 10);
    EXPECT_EQ(record.Status, 1);
    EXPECT_THAT(record.Axis, ::testing::ElementsAre(5, 2, 255));
    EXPECT_EQ(record.Odds, test::DefaultOdds(5, 2, 0));
    EXPECT_EQ(record.HorseName.View().Left(18), PadSpace(Pad::Right, 18, "ホース5"_t));
    EXPECT_EQ(record.HorseName.Length(), 54);
}

// The ticket names its race by the short name, else by the first three characters of the race's name, else by its
// class.
TEST(TouhyouPanel, NamesTheRaceOfATicketByItsShortNameItsNameOrItsClass) {
    const struct {
        const char* ShortName;
        const char* Hondai;
        const char* Kept;
    } cases[] = {
        {"ジャパ", "ジャパンカップ", "ジャパ"}, {"ＪＣ　", "ジャパンカップ", "ＪＣ　"},
        {"　　　", "ジャパンカップ", "ジャパ"}, {"　　　", "　東京　", "　東京"},
        {"　　　", "　　　　", "1勝牝 "},       {"　　　", "", "1勝牝 "},
    };
    for (const auto& c : cases) {
        const TouhyouRace race =
            test::MadeTouhyouRace(12, {},
                                  {{RaceLine::kHondai, PadSpace(Pad::Right, 60, Text::FromUtf8(c.Hondai))},
                                   {RaceLine::kRyakusyo3, Text::FromUtf8(c.ShortName)},
                                   {RaceLine::kJyokenCode, "005"},
                                   {RaceLine::kKigouCode, "020"}});
        TouhyouRecord record;
        SetBakenRace(race, record);
        EXPECT_EQ(record.RaceName, Text::FromUtf8(c.Kept)) << c.ShortName << c.Hondai;
        EXPECT_EQ(record.RaceKey, kRace);
        EXPECT_EQ(record.PostTime, "1540");
    }
}

// Runners 6 and 8 scratched since the card was read: of the box 1, 6, 7 only 1-7 is left to buy, and of the trifecta
// axes 1 and 2 with partners 6 and 9 only 1-2-9, expanded after 1-2-6. A bet of one combination carries that
// combination's odds and rank, as a single does, whichever combination of the expansion it is.
TEST(TouhyouPanel, ABetLeftWithOneCombinationCarriesItsOdds) {
    const TouhyouRace race = MadeRace(12);
    const struct {
        BetType Type;
        BetMethod Method;
        std::vector<std::pair<int, int>> Marks;  // horse number and leg
        Kumiban Left;
    } cases[] = {
        {BetType::Umaren, BetMethod::Box, {{1, 0}, {6, 0}, {7, 0}}, {1, 7, 0}},
        {BetType::Sanrentan, BetMethod::TwoAxis, {{1, 0}, {2, 1}, {6, 2}, {9, 2}}, {1, 2, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToCode(c.Type));
        TouhyouPanel panel;
        panel.SetTouhyou(race, c.Type, c.Method, true);
        for (const auto& [horse, leg] : c.Marks) panel.ToggleTouhyouMark(race, horse - 1, leg);
        const auto bet = std::get<BetSelection>(panel.Validate(race, false));
        const Text line = test::MakeOddsLine(OddsRecordNumber(c.Type), {.Runners = 12, .Scratched = {6, 8}});
        const SelectedOdds odds = SetSelectOdds(bet, line);
        ASSERT_EQ(odds.Points, 1);
        ASSERT_TRUE(odds.Entries.front().IsEmpty());
        const TouhyouRecord record = MakeTouhyouRecord(race, bet, odds, 1);
        const int left = test::DefaultOdds(c.Left[0], c.Left[1], c.Left[2]);
        EXPECT_EQ(record.Odds, left);
        EXPECT_EQ(record.Ninki, left / 10 % 90 + 1);
    }
}

// Marks made before a runner was scratched stay on the panel when the race card is reloaded with its marks kept, but
// its cell shows none, and the bet leaves that runner out wherever it was marked: as a single, an axis or a partner.
// Marks that make a bet only with it leave no combination to buy, which is what is told; marks too few with it too
// are told as such.
TEST(TouhyouPanel, ARunnerScratchedSinceItWasMarkedIsNoPartOfTheBet) {
    struct Case {
        BetType Type;
        BetMethod Method;
        std::vector<std::pair<int, int>> Marks;  // horse number and leg
        std::optional<TouhyouFault> Fault;       // with horse 5 scratched; none: a bet without horse 5
    };
    const Case cases[] = {
        {BetType::Tansho, BetMethod::Single, {{5, 0}}, TouhyouFault::NoOdds},
        {BetType::Umaren, BetMethod::Single, {{5, 0}, {2, 1}}, TouhyouFault::NoOdds},
        {BetType::Umaren, BetMethod::OneAxis, {{5, 0}, {1, 1}, {2, 1}}, TouhyouFault::NoOdds},
        {BetType::Umatan, BetMethod::OneAxis, {{5, 0}, {1, 1}, {2, 1}}, TouhyouFault::NoOdds},
        {BetType::Sanrenpuku, BetMethod::TwoAxis, {{5, 0}, {1, 0}, {2, 1}, {3, 1}}, TouhyouFault::NoOdds},
        {BetType::Sanrentan, BetMethod::TwoAxis, {{5, 0}, {1, 1}, {2, 2}, {3, 2}}, TouhyouFault::NoOdds},
        {BetType::Umaren, BetMethod::Box, {{5, 0}, {1, 0}}, TouhyouFault::NoOdds},
        {BetType::Umaren, BetMethod::Box, {{5, 0}, {1, 0}, {2, 0}}, std::nullopt},
        {BetType::Umaren, BetMethod::OneAxis, {{1, 0}, {5, 1}, {2, 1}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{} {}", ToCode(c.Type), ToCode(c.Method)));
        const TouhyouRace before = MadeRace(12);
        const TouhyouRace after = MadeRace(12, {5});
        TouhyouPanel panel;
        panel.SetTouhyou(before, c.Type, c.Method, true);
        for (const auto& [horse, leg] : c.Marks) ASSERT_TRUE(panel.ToggleTouhyouMark(before, horse - 1, leg));
        ASSERT_TRUE(std::holds_alternative<BetSelection>(panel.Validate(before, false)));
        panel.SetTouhyou(after, c.Type, c.Method, false);
        const auto result = panel.Validate(after, false);
        if (c.Fault) {
            ASSERT_TRUE(std::holds_alternative<TouhyouFault>(result));
            EXPECT_EQ(FaultOf(result), *c.Fault);
        } else {
            ASSERT_TRUE(std::holds_alternative<BetSelection>(result));
            for (const Text& line : ExpandBet(std::get<BetSelection>(result)))
                EXPECT_FALSE(line.Contains("05")) << line;
        }
    }
    // A trio box of two stays too few, the scratched horse counted or not.
    TouhyouPanel panel;
    panel.SetTouhyou(MadeRace(12), BetType::Sanrenpuku, BetMethod::Box, true);
    for (const int horse : {5, 1}) ASSERT_TRUE(panel.ToggleTouhyouMark(MadeRace(12), horse - 1, 0));
    panel.SetTouhyou(MadeRace(12, {5}), BetType::Sanrenpuku, BetMethod::Box, false);
    EXPECT_EQ(FaultOf(panel.Validate(MadeRace(12, {5}), false)), TouhyouFault::TooFew);
}

}  // namespace
}  // namespace sorvan
