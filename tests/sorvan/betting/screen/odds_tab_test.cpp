#include <gmock/gmock.h>

#include <QComboBox>
#include <QScreen>
#include <QTest>

#include <functional>

#include "common/text/race_facts.h"
#include "platform/files.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "sorvan/betting/logic/bet_codes.h"
#include "sorvan/betting/logic/jikei_table.h"
#include "sorvan/betting/touhyou_view.h"
#include "sorvan/racecard/runner_list.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using ::testing::ElementsAre;

// Its odds are announced every minute of the morning; 18 runners.
constexpr TextView kWatchedRace = "2025112905050711";
constexpr int kOddsTab = 1;

class OddsTab : public testing::Test, public RunningProgram {
protected:
    OddsTab() {
        UseSampleStore();
        Start();
        Main().resize(1016, 624);
    }

    void Open(TextView race_key) {
        ClickRace(race_key);
        ClickCell(Find<StringGrid>("SG_DenmaTab"), {kOddsTab, 0});
    }
    void ClickType(BetType type) { ClickCell(Find<StringGrid>("SG_OddsTab"), {ToCode(type), 0}); }
    int CurrentType() { return Find<StringGrid>("SG_OddsTab").Col(); }
    StringGrid& Odds() { return Find<StringGrid>("SG_Odds"); }
    StringGrid& Ninki() { return Find<StringGrid>("SG_OddsNinki"); }
    StringGrid& Runners() { return Find<StringGrid>("SG_DenmaS"); }
    int Axis() { return Find<QComboBox>("BX_OddsJiku").currentIndex(); }
    char Flag(int row) { return Ninki().Cell(0, row).View().At(1); }
    // Of a combination text such as " 1- 2- 3".
    static int NumberOf(TextView kumi, int position) { return kumi.Field(position, 2).Trim().ToInt(); }

    // A race of today with no more runners than frames, so that bracket quinella isn't sold.
    Text SmallRace() {
        for (int number = 1; number <= 12; ++number) {
            const Text key = Format("20251129050507{:02}", number);
            const int runners = GetTousu(Shared().Store.GetRecord("RA", key));
            if (runners > 0 && runners <= 8) return key;
        }
        throw std::runtime_error("The sample has no small field today");
    }
};

TEST_F(OddsTab, ShowsEveryKindOfBetAndItsPopularity) {
    State().Settings.OddsKind = ToCode(BetType::Tansho);
    Open(kWatchedRace);
    EXPECT_EQ(CurrentType(), ToCode(BetType::Tansho));
    EXPECT_EQ(Odds().RowCount(), 19);
    EXPECT_EQ(Ninki().RowCount(), 19);

    const int combinations[] = {18, 18, 36, 153, 153, 306, 816, 4896};
    for (int type = 0; type < kBetTypeCount; ++type) {
        ClickType(static_cast<BetType>(type));
        ASSERT_EQ(CurrentType(), type);
        // A scratched runner's combinations are left out of the list.
        EXPECT_LE(Ninki().RowCount() - 1, combinations[type]) << type;
        EXPECT_GT(Ninki().RowCount() - 1, combinations[type] * 3 / 4) << type;
        EXPECT_EQ(Ninki().Cell(0, 1).View().At(1), '1');
    }
    // Trio and trifecta take horse 1 as their axis when none is chosen.
    EXPECT_EQ(Axis(), 1);
    EXPECT_EQ(Odds().ColCount(), 19);
    EXPECT_THAT(Messages.Messages(), ::testing::IsEmpty());
}

TEST_F(OddsTab, EachRaceOpensOnTheKindOfBetOfTheSettings) {
    const struct {
        BetType Kind;
        int Shown;
        bool TrioBoxes;
    } cases[] = {
        {BetType::Tansho, ToCode(BetType::Tansho), false},
        {BetType::Umaren, ToCode(BetType::Umaren), false},
        {BetType::Sanrentan, ToCode(BetType::Sanrentan), true},
    };
    for (const auto& c : cases) {
        State().Settings.OddsKind = ToCode(c.Kind);
        ClickType(BetType::Wide);
        Open(kWatchedRace);
        EXPECT_EQ(CurrentType(), c.Shown) << ToCode(c.Kind);
        EXPECT_EQ(Find<QComboBox>("BX_OddsNinki").isVisible(), c.TrioBoxes) << ToCode(c.Kind);
        EXPECT_EQ(Odds().RowCount(), 19) << ToCode(c.Kind);
    }
    // The update brings the same race again, with the kind and the marks on show.
    ClickType(BetType::Sanrenpuku);
    Click("SB_DenmaDownload");
    EXPECT_EQ(CurrentType(), ToCode(BetType::Sanrenpuku));
    EXPECT_TRUE(Find<QComboBox>("BX_OddsNinki").isVisible());

    // A kind that the race doesn't sell gives way to one that it does.
    State().Settings.OddsKind = ToCode(BetType::Wakuren);
    Open(SmallRace());
    EXPECT_NE(CurrentType(), ToCode(BetType::Wakuren));
    EXPECT_GT(Ninki().RowCount(), 1);
}

// Tab goes as the page reads: the strip's boxes, this page's among them, then the tabs, then the page below them.
TEST_F(OddsTab, TabWalksTheStripThenTheTabsThenThePage) {
    Open(kWatchedRace);
    const QWidget& tabs = Find<StringGrid>("SG_DenmaTab");
    const int tabs_top = tabs.mapTo(&Main(), QPoint(0, 0)).y();
    std::vector<std::pair<int, QString>> walked;
    for (QWidget* w = Main().nextInFocusChain(); w != &Main(); w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&Main()) || !w->isEnabled()) continue;
        const int top = w->mapTo(&Main(), QPoint(0, 0)).y();
        walked.emplace_back(w == &tabs ? 1 : top < tabs_top ? 0 : 2, w->objectName());
    }
    ASSERT_GT(walked.size(), 6U);
    EXPECT_EQ(walked.front().second, "BX_DenmaKaisai");
    for (std::size_t k = 1; k < walked.size(); ++k) {
        EXPECT_LE(walked[k - 1].first, walked[k].first)
            << walked[k - 1].second.toStdString() << " then " << walked[k].second.toStdString();
    }
    const auto has = [&walked](const char* name) {
        return std::ranges::count(walked, QString(name), &std::pair<int, QString>::second) == 1;
    };
    for (const char* name : {"BX_OddsJiku", "BX_OddsMask1", "SG_DenmaS", "SG_Odds", "SE_Kingaku"})
        EXPECT_TRUE(has(name));
}

TEST_F(OddsTab, RefusesAnUnsoldKindAndKeepsTheTableAndItsAxis) {
    Open(SmallRace());
    ClickType(BetType::Umaren);
    ClickCell(Runners(), {2, 2});
    ASSERT_EQ(Axis(), 2);
    ASSERT_EQ(Odds().ColCount(), 10);  // the axis view

    ClickType(BetType::Wakuren);
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("このレースでは、枠連の発売はありません。"_t));
    EXPECT_EQ(CurrentType(), ToCode(BetType::Umaren));
    EXPECT_EQ(Axis(), 2);
    EXPECT_EQ(Odds().ColCount(), 10);
}

// A race of eight runners or fewer sells no bracket quinella: it opens on the quinella in its place.
TEST_F(OddsTab, ARaceThatDoesntSellTheKindOfTheSettingsOpensOnTheOneInItsPlaceWithItsBetPanel) {
    State().Settings.OddsKind = ToCode(BetType::Wakuren);
    Open(kWatchedRace);
    ASSERT_EQ(CurrentType(), ToCode(BetType::Wakuren));
    Open(SmallRace());
    EXPECT_EQ(CurrentType(), ToCode(BetType::Umaren));
    EXPECT_EQ(Find<TGradationPanelN>("GP_Touhyou").Caption(), "▲投票（馬連）"_t);
    EXPECT_EQ(Find<TouhyouView>("P_Touhyou").Model().Type(), BetType::Umaren);
    EXPECT_THAT(Messages.Messages(), ::testing::IsEmpty());
}

TEST_F(OddsTab, AnAxisRunnerGivesTheAxisViewWithItsComparisons) {
    Open(kWatchedRace);
    ClickType(BetType::Umatan);
    ClickCell(Runners(), {2, 3});
    ASSERT_EQ(Odds().ColCount(), 10);
    EXPECT_EQ(Odds().RowCount(), 18);
    EXPECT_EQ(Odds().Cell(2, 1), " 1- 3");
    int marked = 0;
    for (int row = 1; row < Odds().RowCount(); ++row) marked += Odds().Cell(3, row).Length() == 10;
    EXPECT_GT(marked, 0);

    // A right press on the list's header leaves it; one on a runner takes the axis away again.
    ClickCell(Runners(), {2, 0}, Qt::RightButton);
    EXPECT_EQ(Axis(), 3);
    ClickCell(Runners(), {2, 3}, Qt::RightButton);
    EXPECT_EQ(Axis(), 0);
    EXPECT_EQ(Odds().ColCount(), 19);
}

// Dashes in the odds record mark a runner scratched before its line or the flash news tell: its row reads 取消 and,
// as on the other tabs, makes no axis.
TEST_F(OddsTab, ARunnerWhoseOddsAreDashesIsNoAxis) {
    Open(kWatchedRace);  // which fetches the race-day odds
    const Path flash = *Shared().Store.Paths().Sokuhou(kWatchedRace, "O1");
    Lines odds = ReadLines(flash);
    const auto line = std::ranges::find_if(odds, [](const Text& l) { return l.View().Field(12, 16) == kWatchedRace; });
    ASSERT_NE(line, odds.end());
    line->Overwrite(44 + 2 * 8 + 2, "----");
    line->Overwrite(268 + 2 * 12 + 2, "--------");
    SaveLines(flash, odds);
    State().Settings.AutoDownload = false;  // which would fetch the odds again
    Open(kWatchedRace);
    ClickType(BetType::Umaren);
    ASSERT_EQ(Runners().Cell(RunnerList::kTansho, 3), "     取消");
    ClickCell(Runners(), {2, 3});
    EXPECT_EQ(Axis(), 0);
    EXPECT_EQ(Odds().ColCount(), 19);
    ClickCell(Runners(), {2, 2});
    EXPECT_EQ(Axis(), 2);
}

TEST_F(OddsTab, ThePopularityListTakesRowsOutByClickDragAndShift) {
    Open(kWatchedRace);
    ClickType(BetType::Umaren);
    ClickCell(Ninki(), {1, 2});
    EXPECT_EQ(Flag(2), '0');
    ClickCell(Ninki(), {1, 2});
    EXPECT_EQ(Flag(2), '1');

    // Down over three rows after the press: each is taken out once.
    QTest::mousePress(Ninki().viewport(), Qt::LeftButton, {}, Ninki().CellRect(1, 2).center());
    for (int row : {3, 4, 5}) MoveOverCell(Ninki(), {1, row}, Qt::LeftButton);
    QTest::mouseRelease(Ninki().viewport(), Qt::LeftButton, {}, Ninki().CellRect(1, 5).center());
    for (int row : {2, 3, 4, 5}) EXPECT_EQ(Flag(row), '0') << row;
    EXPECT_EQ(Flag(6), '1');

    ClickCell(Ninki(), {2, 8});  // the odds column only sets the anchor
    ClickCell(Ninki(), {1, 10}, Qt::LeftButton, Qt::ShiftModifier);
    for (int row = 8; row <= 10; ++row) EXPECT_EQ(Flag(row), '0') << row;
    EXPECT_EQ(Flag(7), '1');

    // A drag that begins on the odds column takes out the rows that it enters, but not its own.
    QTest::mousePress(Ninki().viewport(), Qt::LeftButton, {}, Ninki().CellRect(2, 12).center());
    MoveOverCell(Ninki(), {1, 13}, Qt::LeftButton);
    QTest::mouseRelease(Ninki().viewport(), Qt::LeftButton, {}, Ninki().CellRect(1, 13).center());
    EXPECT_EQ(Flag(12), '1');
    EXPECT_EQ(Flag(13), '0');

    // The rank column's header sorts the rows taken out first.
    ClickCell(Ninki(), {0, 0});
    EXPECT_EQ(Flag(1), '0');
}

// Another axis leaves the trifecta's popularity list as it was made; one that the user has marked or sorted is made
// again in popularity order with every row in, as it always was; and new odds make it anew.
TEST_F(OddsTab, ThePopularityListComesBackWholeWithAnotherAxisAndFollowsNewOdds) {
    Open(kWatchedRace);
    ClickType(BetType::Sanrentan);
    const auto rows = [this] {
        std::vector<Lines> cells;
        for (int row = 0; row < Ninki().RowCount(); ++row) cells.push_back(Ninki().RowCells(row));
        return cells;
    };
    const std::vector<Lines> made = rows();
    ASSERT_GT(made.size(), 4000u);

    const std::function<void()> changes[] = {
        [] {},
        [this] {
            ClickCell(Ninki(), {1, 2});
        },  // takes a row out
        [this] {
            ClickCell(Ninki(), {1, 0});
        },  // sorts by combination
    };
    for (int axis = 2; const auto& change : changes) {
        change();
        ClickCell(Runners(), {2, axis});
        ASSERT_EQ(Axis(), axis);
        EXPECT_EQ(rows(), made) << axis++;
        EXPECT_EQ(Ninki().Row(), 1);
    }

    // The favourite's odds are withdrawn: the list loses it.
    State().Settings.AutoDownload = false;
    const Path flash = *Shared().Store.Paths().Sokuhou(kWatchedRace, "O6");
    Lines odds = ReadLines(flash);
    const auto line = std::ranges::find_if(odds, [](const Text& l) { return l.View().Field(12, 16) == kWatchedRace; });
    ASSERT_NE(line, odds.end());
    const auto withdraw = [&](TextView kumi) {
        const int first = NumberOf(kumi, 1), second = NumberOf(kumi, 4), third = NumberOf(kumi, 7);
        const int index = 272 * (first - 1) + 16 * ((second - 1) - (second > first)) +
                          ((third - 1) - (third > first) - (third > second));
        line->Overwrite(41 + 17 * index + 6, "-------");
        SaveLines(flash, odds);
    };
    const Text favourite = made[1][1];
    withdraw(favourite);
    Open(kWatchedRace);
    ClickType(BetType::Sanrentan);
    EXPECT_EQ(Ninki().RowCount(), std::ssize(made) - 1);
    EXPECT_NE(Ninki().Cell(1, 1), favourite);

    // Withdrawn deep in the list while a shorter one is on show: the rows below it move up, none is left as it was.
    const std::vector<Lines> before = rows();
    constexpr int kDeep = 4000;
    ClickType(BetType::Umaren);
    withdraw(before[kDeep][1]);
    Open(kWatchedRace);
    ClickType(BetType::Sanrentan);
    ASSERT_EQ(Ninki().RowCount(), std::ssize(before) - 1);
    for (int row = kDeep - 1; row <= kDeep + 1; ++row) {
        const std::size_t was = static_cast<std::size_t>(row < kDeep ? row : row + 1);
        EXPECT_EQ(Ninki().Cell(1, row), before[was][1]) << row;
        EXPECT_EQ(Ninki().Cell(2, row), before[was][2]) << row;
    }
    EXPECT_EQ(Ninki().Cell(1, Ninki().RowCount() - 1), before.back()[1]);
}

// Whatever the list showed before, a kind of bet, scope or axis comes back with the list that it was first shown with:
// no row of a longer list, of the bet panel's or of another scope is left in it.
TEST_F(OddsTab, EachPopularityListComesBackAsItWasFirstShown) {
    Open(kWatchedRace);
    const auto rows = [this] {
        std::vector<Lines> cells;
        for (int row = 0; row < Ninki().RowCount(); ++row) cells.push_back(Ninki().RowCells(row));
        return cells;
    };
    std::vector<std::vector<Lines>> first;
    for (int type = 0; type < kBetTypeCount; ++type) {
        ClickType(static_cast<BetType>(type));
        first.push_back(rows());
    }
    // Longer and shorter lists in turn.
    for (const BetType type : {BetType::Sanrentan, BetType::Tansho, BetType::Sanrentan, BetType::Umaren,
                               BetType::Sanrenpuku, BetType::Wakuren, BetType::Sanrentan}) {
        ClickType(type);
        EXPECT_EQ(rows(), first[static_cast<std::size_t>(ToCode(type))]) << ToCode(type);
    }
    // Nor do the rows of a shorter list that the user took out and sorted.
    ClickType(BetType::Umaren);
    ClickCell(Ninki(), {1, 2});
    ClickCell(Ninki(), {1, 0});
    ClickType(BetType::Sanrentan);
    EXPECT_EQ(rows(), first[ToCode(BetType::Sanrentan)]);

    // The bet panel's three combinations, then the quinella's own list again, by an axis taken away and another kind.
    ClickType(BetType::Umaren);
    ClickCell(Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Box), 0});
    for (int col : {0, 2, 4}) ClickCell(Find<StringGrid>("SG_Touhyou1"), {col, 0});
    const std::pair<const char*, std::function<void()>> back[] = {
        {"axis taken away",
         [this] {
             ClickCell(Runners(), {2, 3});
             ClickCell(Runners(), {2, 3}, Qt::RightButton);
         }},
        {"another kind", [this] { ClickType(BetType::Wide), ClickType(BetType::Umaren); }},
    };
    for (const auto& [how, step] : back) {
        Click("GB_TouhyouOdds");
        ASSERT_EQ(Ninki().RowCount(), 4) << how;
        step();
        EXPECT_EQ(rows(), first[ToCode(BetType::Umaren)]) << how;
    }

    // The trifecta narrowed to its axis, widened again, and narrowed to another axis and back.
    ClickType(BetType::Sanrentan);
    Choose("BX_OddsNinki", 1);
    const std::vector<Lines> narrowed = rows();
    EXPECT_LT(narrowed.size(), first[ToCode(BetType::Sanrentan)].size());
    Choose("BX_OddsNinki", 0);
    EXPECT_EQ(rows(), first[ToCode(BetType::Sanrentan)]);
    Choose("BX_OddsNinki", 1);
    ClickCell(Runners(), {2, 4});
    EXPECT_NE(rows(), narrowed);
    ClickCell(Runners(), {2, 1});
    EXPECT_EQ(rows(), narrowed);
}

TEST_F(OddsTab, BothPanelsFoldAndStaySo) {
    Open(kWatchedRace);
    QWidget& ninki = Find("P_OddsNinki");
    ASSERT_TRUE(ninki.isVisible());
    QTest::mouseClick(&Find("GP_OddsNinki"), Qt::LeftButton);
    EXPECT_FALSE(ninki.isVisible());
    EXPECT_TRUE(Find("GP_OddsNinkiFold").isVisible());
    EXPECT_FALSE(State().Settings.DenmaPanel[2]);

    QTest::mouseClick(&Find("GP_OddsJikeiFold"), Qt::LeftButton);
    ASSERT_TRUE(Find("P_OddsJikei").isVisible());
    auto& series = Find<StringGrid>("SG_OddsJikei");
    EXPECT_GE(series.RowCount(), 100 + 4);
    EXPECT_EQ(series.Cell(0, 1), "最小"_t);
    EXPECT_TRUE(State().Settings.DenmaPanel[3]);

    Open("2025112905050710");
    Open(kWatchedRace);
    EXPECT_FALSE(ninki.isVisible());
    EXPECT_TRUE(Find("P_OddsJikei").isVisible());
    QTest::mouseClick(&Find("GP_OddsNinkiFold"), Qt::LeftButton);
    EXPECT_TRUE(ninki.isVisible());
}

// The folded panels wait in the row of the card's tabs, whose tabs and memo button keep their font when the fonts are
// enlarged: a tab of a larger font was cut off by its height.
TEST_F(OddsTab, TheFoldedPanelsTabsKeepTheTabRowsFontWhenTheFontsAreEnlarged) {
    State().Settings.FontPlusSetting = 4;
    State().Settings.DenmaPanel[2] = false;  // the popularity folded
    Close();
    Start();
    Open(kWatchedRace);
    const int row_pixels = GetFont(Find("GP_Memo").font()).Pixels();
    for (const char* name : {"GP_OddsNinkiFold", "GP_OddsJikeiFold", "GP_TouhyouFold"}) {
        const QWidget& tab = Find(name);
        EXPECT_EQ(GetFont(tab.font()).Pixels(), row_pixels) << name;
        EXPECT_LE(GetFont(tab.font()).Height(), tab.height()) << name;
    }
}

// The odds over time fold again by their title; opened while their file is gone, they say where it should be and
// stay folded.
TEST_F(OddsTab, TheOddsOverTimeFoldByTheirTitleAndSayWhenTheirFileIsGone) {
    Open(kWatchedRace);
    QTest::mouseClick(&Find("GP_OddsJikeiFold"), Qt::LeftButton);
    ASSERT_TRUE(Find("P_OddsJikei").isVisible());
    QTest::mouseClick(&Find("GP_OddsJikei"), Qt::LeftButton);
    EXPECT_FALSE(Find("P_OddsJikei").isVisible());
    EXPECT_TRUE(Find("GP_OddsJikeiFold").isVisible());
    EXPECT_FALSE(State().Settings.DenmaPanel[3]);
    ClickType(BetType::Umaren);
    EXPECT_FALSE(Find("P_OddsJikei").isVisible()) << "another kind keeps them folded";

    const Path file = *Shared().Store.Paths().Jikei(kWatchedRace, JikeiKind(static_cast<BetType>(CurrentType())));
    ASSERT_TRUE(FileExists(file));
    RemoveFile(file);
    QTest::mouseClick(&Find("GP_OddsJikeiFold"), Qt::LeftButton);
    EXPECT_THAT(Messages.TakeMessages(),
                ::testing::ElementsAre("時系列オッズデータが見つかりません。\n\n"_t + Text::FromUtf8(file.string())));
    EXPECT_FALSE(Find("P_OddsJikei").isVisible());
}

// Another race whose quinella series is missing must not be shown the quinella series of the race before.
TEST_F(OddsTab, TheOddsOverTimeOfOneRaceAreNotShownForAnotherWhoseFileIsGone) {
    constexpr TextView kNextRace = "2025112905050710";
    Open(kNextRace);
    const Path quinella = *Shared().Store.Paths().Jikei(kNextRace, "O2");
    ASSERT_TRUE(FileExists(quinella));
    RemoveFile(quinella);

    Open(kWatchedRace);
    ClickType(BetType::Umaren);
    QTest::mouseClick(&Find("GP_OddsJikeiFold"), Qt::LeftButton);
    auto& series = Find<StringGrid>("SG_OddsJikei");
    ASSERT_TRUE(series.isVisible());
    ASSERT_GT(series.RowCount(), kJikeiFirstRow);

    // Nor does opening the race fetch it again.
    State().Settings.JikeiDownload = false;
    Open(kNextRace);
    ASSERT_EQ(CurrentType(), ToCode(BetType::Umaren));
    EXPECT_THAT(Messages.TakeMessages(),
                ElementsAre("時系列オッズデータが見つかりません。\n\n"_t + Text::FromUtf8(quinella.string())));
    EXPECT_FALSE(series.isVisible());
}

TEST_F(OddsTab, TheUpdateKeepsTheBetPanelsMarksAndAnotherRaceClearsThem) {
    Open(kWatchedRace);
    ClickType(BetType::Umaren);
    ClickCell(Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Box), 0});
    auto& leg = Find<StringGrid>("SG_Touhyou1");
    for (int col : {0, 2, 4}) ClickCell(leg, {col, 0});
    Click("GB_TouhyouOdds");
    EXPECT_EQ(Ninki().RowCount(), 4);
    EXPECT_EQ(Ninki().Cell(2, 0), "3通り"_t);
    EXPECT_EQ(Ninki().Cell(1, 1), " 1- 3");

    const QImage marked = leg.viewport()->grab().toImage();
    Click("SB_DenmaDownload");
    EXPECT_EQ(leg.viewport()->grab().toImage(), marked);
    Open("2025112905050710");
    EXPECT_NE(leg.viewport()->grab().toImage(), marked);
}

// On a screen scaled to twice its size the sheet's numbers and marks are drawn at its own pixels: stretched from the
// pictures of one, each square of 2 x 2 pixels would be of one colour.
TEST_F(OddsTab, TheBetPanelsSheetIsAsSharpAsTheScreen) {
    Open(kWatchedRace);
    ClickType(BetType::Tansho);
    auto& leg = Find<StringGrid>("SG_Touhyou1");
    ClickCell(leg, {0, 0});
    QImage sharp(leg.viewport()->size() * 2, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2);
    leg.viewport()->render(&sharp);
    for (const int col : {0, 1}) {
        SCOPED_TRACE(col == 0 ? "marked" : "bare");
        const QRect cell = leg.CellRect(col, 0);
        EXPECT_GT(UnevenSquares(sharp, QRect(cell.topLeft() * 2, cell.size() * 2)), 10);
    }
}

TEST_F(OddsTab, TheAxisOddsOfBracketQuinellaHoldTheAxisRunnersFrame) {
    Open(kWatchedRace);
    ClickType(BetType::Wakuren);
    ClickCell(Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Box), 0});
    for (int col : {0, 1, 2, 3}) ClickCell(Find<StringGrid>("SG_Touhyou1"), {col, 0});
    ClickCell(Runners(), {2, 3});  // horse 3 stands in frame 2
    ASSERT_EQ(Axis(), 3);
    Click("GB_TouhyouJikuOdds");
    EXPECT_EQ(Ninki().RowCount(), 4);
    for (int row = 1; row < Ninki().RowCount(); ++row) EXPECT_TRUE(Ninki().Cell(1, row).Contains("2")) << row;
    EXPECT_THAT(Messages.Messages(), ::testing::IsEmpty());
}

// A click on a leg's title inverts every runner's mark in that leg: it marks them all, the next unmarks them; the
// clear button takes every mark away.
TEST_F(OddsTab, ALegsTitleMarksTheWholeLegAndTheClearButtonTakesEveryMark) {
    Open(kWatchedRace);
    ClickType(BetType::Umaren);
    ClickCell(Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Formation), 0});
    const TouhyouPanel& panel = Find<TouhyouView>("P_Touhyou").Model();
    const int runners = GetTousu(Shared().Store.GetRecord("RA", kWatchedRace));
    ASSERT_GT(runners, 2);
    QTest::mouseClick(&Find("GP_Touhyou1"), Qt::LeftButton);
    EXPECT_EQ(panel.MarkCount(0), runners);
    EXPECT_EQ(panel.MarkCount(1), 0);
    QTest::mouseClick(&Find("GP_Touhyou1"), Qt::LeftButton);
    EXPECT_EQ(panel.MarkCount(0), 0);
    // A leg partly marked is inverted, not filled.
    ClickCell(Find<StringGrid>("SG_Touhyou1"), {1, 0});
    ASSERT_TRUE(panel.IsMarked(1, 0));
    QTest::mouseClick(&Find("GP_Touhyou1"), Qt::LeftButton);
    EXPECT_EQ(panel.MarkCount(0), runners - 1);
    EXPECT_FALSE(panel.IsMarked(1, 0));

    ClickCell(Find<StringGrid>("SG_Touhyou2"), {1, 0});
    Click("GB_TouhyouClear");
    EXPECT_EQ(panel.MarkCount(0), 0);
    EXPECT_EQ(panel.MarkCount(1), 0);
    EXPECT_EQ(panel.Method(), BetMethod::Formation);
}

TEST_F(OddsTab, TheFoldedBetPanelKeepsItsMarksUntilItIsOpenedForTheKindOnShow) {
    Open(kWatchedRace);
    ClickType(BetType::Umaren);
    ClickCell(Find<StringGrid>("SG_TouhyouTab"), {ToCode(BetMethod::Box), 0});
    for (int col : {0, 2, 4}) ClickCell(Find<StringGrid>("SG_Touhyou1"), {col, 0});
    const TouhyouPanel& panel = Find<TouhyouView>("P_Touhyou").Model();

    QTest::mouseClick(&Find("GP_Touhyou"), Qt::LeftButton);
    ClickType(BetType::Wakuren);  // would clear them on the open panel
    EXPECT_EQ(panel.MarkCount(0), 3);
    QTest::mouseClick(&Find("GP_TouhyouFold"), Qt::LeftButton);
    EXPECT_EQ(panel.Type(), BetType::Wakuren);
    EXPECT_EQ(panel.TouhyouCount(), 8);
    EXPECT_EQ(Find<TGradationPanelN>("GP_Touhyou").Caption(), "▲投票（枠連）"_t);
    EXPECT_TRUE(panel.IsMarked(2, 0));
    EXPECT_EQ(panel.MarkCount(0), 3);

    ClickType(BetType::Umaren);
    EXPECT_EQ(panel.MarkCount(0), 0);
}

// A drag of the bet panel by its title moves it and folds nothing, wherever the pointer is let go; the next click on
// the title folds it.
TEST_F(OddsTab, AClickOnTheBetPanelsTitleFoldsItAfterADrag) {
    Open(kWatchedRace);
    QWidget& title = Find("GP_Touhyou");
    QWidget& panel = Find("P_Touhyou");
    const QPoint from(20, title.height() / 2);
    // Where the page stops the panel, the pointer goes on, off the title.
    for (const QPoint by : {QPoint(-30, 40), QPoint(3000, 0)}) {
        SCOPED_TRACE(by.x());
        const QPoint start = panel.pos();
        QTest::mousePress(&title, Qt::LeftButton, {}, from);
        const QPoint to = from + by;
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(title.mapToGlobal(from) + by), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(&title, &move);
        QTest::mouseRelease(&title, Qt::LeftButton, {}, title.mapFromGlobal(move.globalPosition().toPoint()));
        EXPECT_NE(panel.pos(), start);
        ASSERT_TRUE(panel.isVisible());
    }
    QTest::mouseClick(&title, Qt::LeftButton, {}, from);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(Find("GP_TouhyouFold").isVisible());
}

TEST_F(OddsTab, TheNumberUnderThePointerOnTheBetPanelMarksItsRunner) {
    Open(kWatchedRace);
    const auto name_fill = [this](int row) {
        Runners().Repaint();
        const QRect cell = Runners().CellRect(RunnerList::kBamei, row);
        return PixelAt(Runners(), {cell.right() - 3, cell.top() + 2});
    };
    ASSERT_NE(name_fill(3), kBlack);
    auto& leg = Find<StringGrid>("SG_Touhyou1");
    MoveOverCell(leg, {2, 0});
    EXPECT_EQ(name_fill(3), kBlack);
    EXPECT_NE(name_fill(4), kBlack);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(leg.viewport(), &leave);
    EXPECT_NE(name_fill(3), kBlack);
}

// As the marks of the runner list move, what the screen shows of it is what the list paints whole.
TEST_F(OddsTab, TheRunnerListShowsItsMarksWhereverTheyMove) {
    Open(kWatchedRace);
    QWidget& list = *Runners().viewport();
    auto& leg = Find<StringGrid>("SG_Touhyou1");
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"trifecta, axis 1", [this] { ClickType(BetType::Sanrentan); }},
        {"axis 5",
         [this] {
             ClickCell(Runners(), {2, 5});
         }},
        {"5-3-4 chosen",
         [this] {
             ClickCell(Odds(), {3, 4});
         }},
        {"bracket quinella", [this] { ClickType(BetType::Wakuren); }},
        {"frame 3 pointed at",
         [&leg] {
             MoveOverCell(leg, {2, 0});
         }},
        {"frame 5 pointed at",
         [&leg] {
             MoveOverCell(leg, {4, 0});
         }},
        {"quinella, 2-6 chosen",
         [this] {
             ClickType(BetType::Umaren);
             ClickCell(Odds(), {2, 6});
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // Painted at the screen's next frames; a row left out would stay as it was.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsOnScreenWhatItPaints(list); }, 2000)) << what;
    }
}

// The odds grids fill only the ground beyond their cells, so each cell must paint itself whole: in every kind and
// view, scrolled, with hidden tracks and lines, and on a scaled screen, no pixel is left to show what was there.
TEST_F(OddsTab, TheOddsGridsPaintEveryPixelOfTheirView) {
    Open(kWatchedRace);
    QTest::mouseClick(&Find("GP_OddsJikeiFold"), Qt::LeftButton);
    ASSERT_TRUE(Find("SG_OddsJikei").isVisible());
    const auto scroll_to_end = [this] {
        for (StringGrid* grid : {&Odds(), &Ninki()}) {
            grid->SetTopRow(grid->RowCount() - 1);
            grid->SetLeftCol(grid->ColCount() - 1);
        }
    };
    std::vector<std::pair<std::string, std::function<void()>>> steps;
    for (int type = 0; type < kBetTypeCount; ++type) {
        steps.emplace_back("kind " + std::to_string(type), [this, type] {
            ClickType(static_cast<BetType>(type));
            ClickCell(Odds(), {2, 6});
            ClickCell(Ninki(), {1, 8});
        });
        steps.emplace_back("scrolled " + std::to_string(type), scroll_to_end);
    }
    steps.emplace_back("axis view", [this] {
        ClickType(BetType::Umaren);
        ClickCell(Runners(), {2, 3});
    });
    steps.emplace_back("hidden tracks and lines", [this] {
        ClickCell(Runners(), {2, 3}, Qt::RightButton);
        ClickType(BetType::Sanrentan);
        for (StringGrid* grid : {&Odds(), &Ninki()}) {
            grid->SetGridLines(GridLines::Both, kBlue);
            grid->SetColWidth(1, 0);
            grid->SetColWidth(grid->ColCount() - 1, 0);
            grid->SetRowHeight(3, 0);
        }
    });
    steps.emplace_back("hidden tracks scrolled", scroll_to_end);
    steps.emplace_back("right to left", [this] { Main().setLayoutDirection(Qt::RightToLeft); });
    for (const auto& [what, step] : steps) {
        step();
        for (const char* name : {"SG_Odds", "SG_OddsNinki", "SG_OddsJikei"}) {
            StringGrid& grid = Find<StringGrid>(name);
            if (!grid.isVisible()) continue;
            for (const qreal ratio : {1.0, 1.25, 1.5}) {
                EXPECT_EQ(UnpaintedPixels(*grid.viewport(), ratio), 0) << what << " " << name << " " << ratio;
            }
        }
    }
}

// Nothing is painted beneath the bet panel, so it must paint its whole area itself: for each kind and method of bet,
// folded and opened again, made shorter and taller, and on scaled screens, no pixel is left to show the odds under it.
TEST_F(OddsTab, TheBetPanelPaintsEveryPixelOfItsArea) {
    Open(kWatchedRace);
    auto& panel = Find<TouhyouView>("P_Touhyou");
    ASSERT_TRUE(panel.isVisible());
    const auto unpainted = [&panel](qreal ratio) { return UnpaintedPixels(panel, ratio, QWidget::DrawChildren); };
    std::vector<std::pair<std::string, std::function<void()>>> steps;
    steps.emplace_back("as opened", [] {});
    for (int type = 0; type < kBetTypeCount; ++type) {
        steps.emplace_back("kind " + std::to_string(type), [this, type] { ClickType(static_cast<BetType>(type)); });
    }
    for (int method = 0; method < kBetMethodCount; ++method) {
        steps.emplace_back("method " + std::to_string(method), [this, method] {
            ClickType(BetType::Sanrentan);
            ClickCell(Find<StringGrid>("SG_TouhyouTab"), {method, 0});
            ClickCell(Find<StringGrid>("SG_Touhyou1"), {0, 0});
        });
    }
    steps.emplace_back("folded and opened", [this] {
        QTest::mouseClick(&Find("GP_Touhyou"), Qt::LeftButton);
        QTest::mouseClick(&Find("GP_TouhyouFold"), Qt::LeftButton);
    });
    steps.emplace_back("shorter", [&panel] { panel.resize(panel.width(), panel.height() / 2); });
    steps.emplace_back("taller", [&panel] { panel.resize(panel.width(), panel.height() * 3); });
    for (const auto& [what, step] : steps) {
        step();
        ASSERT_TRUE(panel.isVisible()) << what;
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) EXPECT_EQ(unpainted(ratio), 0) << what << " " << ratio;
    }
}

TEST_F(OddsTab, TheBetPanelStaysWithinThePageWhenTheWindowShrinks) {
    Main().resize(1920, 1080);
    Open(kWatchedRace);
    QWidget& panel = Find("P_Touhyou");
    ASSERT_TRUE(panel.isVisible());
    Main().resize(1016, 624);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Find("P_Odds").rect().contains(panel.geometry())) << panel.x() << "," << panel.y();
}

}  // namespace
}  // namespace sorvan
