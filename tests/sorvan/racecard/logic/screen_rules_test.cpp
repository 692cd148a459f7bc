#include <gmock/gmock.h>

#include "sorvan/racecard/logic/card_links.h"
#include "sorvan/racecard/logic/card_texts.h"
#include "sorvan/racecard/logic/page_defaults.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "tests/sorvan/racecard/logic/made_card.h"
#include "tests/support/card_store.h"
#include "tests/support/recording_navigator.h"

namespace sorvan {
namespace {

using card_lines::Race;
using testing::ElementsAre;

Lines Captions(const SelectorList& list) {
    Lines captions;
    for (const SelectorItem& item : list.Items) captions.push_back(item.Caption);
    return captions;
}

TEST(Selectors, OfferTheCentralMeetingsWithinTwoDays) {
    const CardStore store;
    for (const Text& key : Lines{"2024060605030401", "2024060708031001", "2024060905030611", "2024060944010101",
                                 "2024061105030701", "2024061205030801"}) {
        store.AddRace(Race(key), {});
    }
    EXPECT_THAT(Captions(ListMeetings(store.Store, kCardKey, RaceSource::RaceDay)),
                ElementsAre(" 6/ 7 3回京都10 "_t, " 6/ 9 3回東京6日"_t, " 6/11 3回東京7日"_t));
}

TEST(Selectors, PassOverDeletedRacesAndPayoutPlaceholders) {
    const CardStore store;
    store.AddRace(Race("2024060905030600"), {});
    store.AddRace(Race("2024060905030601", {{{1, 2}, "HR"}}), {});
    store.AddRace(Race("2024060905030602", {{RaceLine::kDataKubun, "0"}}), {});
    store.AddRace(Race("2024060905030603", {{RaceLine::kDataKubun, "6"}}), {});
    store.AddRace(Race("2024060905030604", {{RaceLine::kDataKubun, "5"}}), {});
    const SelectorList list = ListRaces(store.Store, "20240609050306", RaceSource::RaceDay);
    ASSERT_EQ(list.Items.size(), 2U);
    EXPECT_TRUE(list.Items[0].Caption.StartsWith(" 3R "));
    EXPECT_TRUE(list.Items[0].ResultsFinal);
    EXPECT_FALSE(list.Items[1].ResultsFinal);
    EXPECT_EQ(ListMeetings(store.Store, kCardKey, RaceSource::Registrations).Message,
              "ファイルが見つかりません。\n\n"_t + ToText(store.Store.Paths().Tokubetu()));
}

TEST(Selectors, ListTheLayoutsThatAreThere) {
    const CardStore store;
    const Folders& roots = store.State.Roots;
    SaveLines(roots.EditorFolder / "CDEList.dat", {"gone.cde", "出馬表.cde", "", "../outside.cde"});
    SaveFile(LayoutFile(roots, "出馬表"_t), "");
    SaveFile(roots.EditorFolder / "outside.cde", "");
    EXPECT_THAT(ListLayouts(roots), ElementsAre("出馬表"_t));
}

// Copied from Windows, a layout or its entry in the list may spell the extension in capitals.
TEST(Selectors, ALayoutSpeltInCapitalsIsListedAndOpened) {
    const CardStore store;
    const Folders& roots = store.State.Roots;
    SaveLines(roots.EditorFolder / "CDEList.dat", {"馬柱.cde", "写し.CDE"});
    SaveFile(roots.LayoutFolder() / "馬柱.CDE", "");
    SaveFile(roots.LayoutFolder() / "写し.Cde", "");
    if (!NamesKeepCase(roots.LayoutFolder())) GTEST_SKIP() << "names here ignore case";
    EXPECT_THAT(ListLayouts(roots), ElementsAre("馬柱"_t, "写し"_t));
    EXPECT_EQ(LayoutFile(roots, "馬柱"_t), roots.LayoutFolder() / "馬柱.CDE");
    EXPECT_EQ(LayoutFile(roots, "新しい"_t), roots.LayoutFolder() / "新しい.cde");
}

TEST(CardLinks, APastRunOpensWhatTheSwitchesSay) {
    const CardStore store;
    const Text key = PastKey(120);
    store.AddRace(Race(key), {card_lines::Runner(key, "2020000000")});
    const RaceCardModel model = CardWithRuns({{120}, {}});
    const Text result = RecordingNavigator::WindowCall(SubWindowKind::Seiseki, key);
    const Text comments = RecordingNavigator::WindowCall(SubWindowKind::Comment, Race(key));
    const Text meeting = RecordingNavigator::WindowCall(SubWindowKind::Kaisai, key);
    struct Case {
        Options Settings;
        bool WithCtrl;
        Lines Calls;
    };
    const Case cases[] = {
        {{}, true, {result}},
        {{.LinkDouga = true}, false, {result}},
        {{.LinkDouga = true}, true, {"play " + key}},
        {{.LinkDouga = true, .SeisekiMovie = true, .JRVCtrlClick = true}, false, {"play " + key, result}},
        {{.LinkSeiseki = false, .LinkComment = true}, false, {comments}},
        {{.LinkComment = true, .LinkKaisai = true}, false, {result, meeting}},
    };
    for (const Case& c : cases) {
        RecordingNavigator windows;
        Options settings = c.Settings;
        FollowLink({CardLink::KakoResult, 0, 0, c.WithCtrl}, model, settings, store.Store, windows);
        FollowLink({CardLink::KakoResult, 1, 0, c.WithCtrl}, model, settings, store.Store, windows);  // has no run
        EXPECT_EQ(windows.TakeCalls(), c.Calls);
        EXPECT_TRUE(settings == c.Settings);
    }
}

// All horses without a registration number share one id: marking it would mark every such horse of the past race.
TEST(CardLinks, APastRunMarksOnlyTheCardsRegisteredRunners) {
    const CardStore store;
    const Text key = PastKey(120);
    store.AddRace(Race(key), {card_lines::Runner(key, "2020000000")});
    RaceCardModel model = CardWithRuns({{120}, {}, {}});
    model.Runner(1).SeLine = card_lines::Runner(kCardKey, kNoUmaKey);
    RecordingNavigator windows;
    Options settings{.LinkDouga = true, .SeisekiMovie = true};
    FollowLink({CardLink::KakoResult, 0, 0, true}, model, settings, store.Store, windows);
    EXPECT_EQ(windows.LastWindow.MarkKettoNums, "2020000000*2020000002*");
    EXPECT_EQ(windows.PlayedHorseIds, "2020000000*2020000002*");
}

TEST(CardLinks, OnlyCentralRacesHaveACard) {
    const CardStore store;
    RaceCardModel model = CardWithRuns({{120}, {130, 120}});
    EXPECT_THAT(ListPastRaces(model), ElementsAre(PastKey(120), PastKey(130)));

    model.Runner(1).KakoSeiseki = PastRun("2020010144010101");
    RecordingNavigator windows;
    Options settings;
    for (const int slot : {0, 1}) FollowLink({CardLink::KakoCard, slot, 0}, model, settings, store.Store, windows);
    EXPECT_THAT(windows.TakeCalls(), ElementsAre("card " + PastKey(120) + " offline"));
}

TEST(CardTexts, SpellOddsAndWeights) {
    EXPECT_EQ(GetWinOddsText({.TanshoOdds = "0034", .UmaNinki = 1}), "  3.4( 1)");
    EXPECT_EQ(GetWinOddsText({.TanshoOdds = "9999"}), "999.9");
    EXPECT_EQ(GetWinOddsText({.TanshoOdds = "----"}), "     取消") << "scratched before the sale";
    EXPECT_EQ(GetWinOddsText({.TanshoOdds = "****"}), "     取消") << "scratched after it began";
    EXPECT_EQ(GetWinOddsText({.TanshoOdds = "0000"}), "") << "no votes yet";
    const std::pair<int, Color> inks[] = {{49, kBlue},   {50, kRed},    {99, kRed},
                                          {100, kGreen}, {299, kGreen}, {300, kBlack}};
    for (const auto& [tenths, ink] : inks) EXPECT_EQ(WinOddsInk(tenths), ink) << tenths;
    const std::tuple<int, Text, Text> weights[] = {{0, "+002", ""},           {486, "+004", "486(+ 4)"},
                                                   {486, "-120", "486(-99)"}, {486, " 000", "486(±0)"},
                                                   {486, "    ", "486"},      {999, " 999", " ？( - )"}};
    for (const auto& [weight, change, text] : weights) {
        EXPECT_EQ(GetBataijyuText({.Bataijyu = weight, .BataijyuZougen = change}), text);
    }
}

TEST(PageDefaults, AnUnsoldBetGivesWayToItsRelative) {
    using enum OddsTab;
    struct Case {
        Text Sold;  // a flag for each tab
        int OddsKind;
        OddsTab Chosen;
    };
    const Case cases[] = {{"11111111", 7, Sanrentan}, {"11111110", 7, Sanrenpuku}, {"11111100", 7, Tansho},
                          {"11011111", 2, Umaren},    {"10111111", 1, Fukusho},    {"11111111", 8, Wide}};
    for (const Case& c : cases) {
        RaceCardModel model;
        model.OddsLines[0] = Text(39, ' ') + c.Sold.Left(3);
        for (std::size_t kind = 1; kind < 6; ++kind) model.OddsLines[kind] = Text(39, ' ') + c.Sold.Bytes()[kind + 2];
        EXPECT_EQ(GetOddsTabs(model, Wide, c.OddsKind).Chosen, c.Chosen) << c.Sold;
    }
}

// A jump race is run over turf and dirt alike: the reference page starts with all three surfaces.
TEST(PageDefaults, TheReferencePageStartsWithTheSurfacesOfTodaysTrack) {
    const std::pair<Text, std::array<bool, 3>> cases[] = {{"10", {true, false, false}}, {"22", {true, false, false}},
                                                          {"23", {false, true, false}}, {"50", {false, true, false}},
                                                          {"51", {true, true, true}},   {"59", {true, true, true}}};
    for (const auto& [track, expected] : cases) {
        const SankouSurfaces surfaces =
            GetSankouSurfaces({.RaLine = card_lines::Race(kCardKey, {{RaceLine::kTrackCode, track}})});
        EXPECT_EQ((std::array{surfaces.Siba, surfaces.Dirt, surfaces.Shougai}), expected) << track;
    }
}

}  // namespace
}  // namespace sorvan
