#include <gmock/gmock.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/results/data/meeting_days.h"
#include "sorvan/results/data/race_analysis.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/windows/busy.h"
#include "tests/sorvan/results/made_results.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using namespace made_results;
using namespace kaisai_column;

constexpr TextView kLinked = "2025050405020402";

// Two days of one meeting at Tokyo, each with four turf races that have standard laps, and a day a month before.
class KaisaiWindow : public testing::Test, public RunningProgram {
protected:
    KaisaiWindow() {
        Start();
        made_.State.Roots = State().Roots;
        Lines schedule{""};
        for (const Text& day : Lines{"0405050101", "0503050201", "0504050202"}) schedule.push_back(day + Text(44, ' '));
        SaveLines(*made_.Store.Paths().Nittei("2025", Courses::Chuo), schedule);
        const Text laps = "120110115118119120121" + Text(54, '0');
        for (const Text& day : Lines{"20250405050101", "20250503050203", "20250504050204"}) {
            for (int race = 1; race <= 4; ++race) {
                AddDecided(day + Format("{:02}", race),
                           {{RaceLine::kLapTimes, laps}, {RaceLine::kKyori, "1400"}, {RaceLine::kTrackCode, "17"}},
                           Format("1{:03}", 96 + race * 2));
            }
        }
        const Text race_line = PlainRace(kLinked, {{RaceLine::kKyori, "1400"}, {RaceLine::kTrackCode, "17"}});
        const RaceLine race(race_line);
        const Text key = MakeLapKey(race, *GetLapClass(race));
        SaveLines(*made_.Store.Paths().KijunLaps("05"), {key, key + "120110113115118119120"});
    }

    void AddDecided(TextView key, Fields race, TextView time) {
        made_.AddRace(PlainRace(key, race),
                      {Finisher(key, 1, 1, {{RunnerLine::kTime, time}, {RunnerLine::kKyakusituKubun, "2"}}),
                       Finisher(key, 2, 2), Finisher(key, 3, 3)});
    }
    ToolWindow& Open(TextView key) {
        Main().OpenWindow({SubWindowKind::Kaisai, key});
        return Window(SubWindowKind::Kaisai);
    }
    template <class Control = QWidget>
    Control& In(const QString& name) {
        return FindIn<Control>(Window(SubWindowKind::Kaisai), name);
    }
    Text CorrectionFile() { return Text::FromBytes(ReadFile(*made_.Store.Paths().BabaHosei("2025")).value_or("")); }
    Text Label(const QString& name) { return ToText(In<QLabel>(name).text()); }
    // Types over the day's turf correction.
    void TypeTurfCorrection(const char* typed) {
        auto& turf = In<QLineEdit>("SE_SibaHosei");
        turf.selectAll();
        QTest::keyClicks(&turf, typed);
    }
    // Each day takes a while to read again, so that a fill lets the window take clicks between its days.
    FileWatch SlowDays() {
        for (const Text& day : Lines{"2025040505", "2025050305", "2025050405"}) {
            const Path file = *made_.Store.Paths().RaceDay(day);
            SaveFile(file, ReadFile(file).value());
        }
        return FileWatch([](FileAccess access, const Path& path) {
            if (access == FileAccess::Read && path.filename().native().starts_with("RA")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(110));
            }
        });
    }

    CardStore made_;
};

TEST_F(KaisaiWindow, OpensOnTheDayOfTheRace) {
    ToolWindow& window = Open(kLinked);
    EXPECT_EQ(window.windowTitle(), "開催分析");
    EXPECT_EQ(In<QComboBox>("BX_Year").currentText(), "2025年");
    EXPECT_EQ(In<QComboBox>("BX_Jyou").currentIndex(), 4);
    auto& days = In<StringGrid>("SG_Kaisai");
    EXPECT_EQ(days.RowCount(), 5) << "three days and a separator";
    EXPECT_EQ(days.Cell(kDate, days.Row()), " 5月 4日");
    EXPECT_EQ(days.Cell(kDate, 3), "");
    auto& races = In<StringGrid>("SG_Bunseki");
    EXPECT_TRUE(races.isVisible());
    EXPECT_EQ(races.Cell(1, races.Row()).From(19), kLinked);
    EXPECT_EQ(In<QLineEdit>("SE_SibaHosei").text(), "100.00");
    EXPECT_FALSE(Label("L_SibaAuto").IsEmpty());

    const Text suggestion = Label("L_SibaAuto");
    QTest::keyClick(&days, Qt::Key_Down);
    EXPECT_EQ(days.Cell(kDate, days.Row()), " 5月 3日");
    EXPECT_EQ(races.Cell(1, 2).From(19).Left(10), "2025050305") << "the keyboard chooses a day too";
}

TEST_F(KaisaiWindow, ADayThatCanNoLongerBeAnalysedLeavesNothingOfTheDayBefore) {
    Open(kLinked);
    auto& races = In<StringGrid>("SG_Bunseki");
    ASSERT_TRUE(races.isVisible());
    RemoveFile(*made_.Store.Paths().RaceDay("2025050305"));
    QTest::keyClick(&In<StringGrid>("SG_Kaisai"), Qt::Key_Down);
    ASSERT_EQ(In<StringGrid>("SG_Kaisai").Cell(kDate, In<StringGrid>("SG_Kaisai").Row()), " 5月 3日");
    EXPECT_FALSE(races.isVisible());
    EXPECT_EQ(races.Cell(1, 2), "") << "a race of the day before";
    EXPECT_EQ(Label("L_SibaAuto"), "");
}

// Its suggestions go with the analysis: they would be taken into the day's corrections by a click.
TEST_F(KaisaiWindow, ADayThatCanNoLongerBeReadAgainLeavesNoSuggestionOfTheReadingBefore) {
    Open(kLinked);
    ASSERT_FALSE(Label("L_SibaAuto").IsEmpty());
    RemoveFile(*made_.Store.Paths().RaceDay("2025050405"));
    In<QAbstractButton>("BB_Hosei").click();
    EXPECT_FALSE(In<StringGrid>("SG_Bunseki").isVisible());
    EXPECT_EQ(Label("L_SibaAuto"), "");
    EXPECT_EQ(Label("L_DirtAuto"), "");
    const Text stored = CorrectionFile();
    QTest::mouseClick(&In<QLabel>("L_SibaAuto"), Qt::LeftButton);
    EXPECT_EQ(CorrectionFile(), stored);
}

TEST_F(KaisaiWindow, TheWinnersRunningStyleIsPaintedInItsColour) {
    Open(kLinked);
    auto& races = In<StringGrid>("SG_Bunseki");
    races.SetLeftCol(bunseki_column::kKyakusitu);
    int row = 1;
    while (row < races.RowCount() && !races.Cell(bunseki_column::kKyakusitu, row).StartsWith("先"_t)) ++row;
    ASSERT_LT(row, races.RowCount());
    const QRect cell = races.CellRect(bunseki_column::kKyakusitu, row);
    ASSERT_FALSE(cell.isEmpty());
    const QImage image = races.viewport()->grab().toImage();
    int filled = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            filled += ToColor(image.pixelColor(QPoint(x, y) * image.devicePixelRatio())) == Rgb(192, 32, 112);
        }
    }
    EXPECT_GT(filled, 20) << "the first box in the colour of 先";
}

TEST_F(KaisaiWindow, CorrectionsAreStoredAsTheyAreTypedOrStepped) {
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    TypeTurfCorrection("99.5");
    EXPECT_EQ(CorrectionFile(), "*050405 995010000\r\n");
    EXPECT_EQ(days.Cell(kSibaHosei, 1), " 99.50%");

    auto& arrows = In<UpDown>("UD_DirtHosei");
    const QPoint upper(arrows.width() / 2, 2);
    for (int click = 0; click < 3; ++click) QTest::mouseClick(&arrows, Qt::LeftButton, {}, upper);
    EXPECT_EQ(In<QLineEdit>("SE_DirtHosei").text(), "100.03");
    EXPECT_EQ(CorrectionFile(), "*050405 995010003\r\n");

    TypeTurfCorrection("79");
    EXPECT_EQ(CorrectionFile(), "*050405 995010003\r\n") << "out of range";

    Main().CloseWindows(SubWindowKind::Kaisai);
    Open(kLinked);
    EXPECT_EQ(In<StringGrid>("SG_Kaisai").Cell(kDirtHosei, 1), "100.03%");
    EXPECT_EQ(In<QLineEdit>("SE_SibaHosei").text(), "99.50");
}

// A file put back by the user while the year is listed: a day chosen then shows what the file holds for it, in the
// edits and in its row, and a value typed next keeps the other one that the file holds.
TEST_F(KaisaiWindow, ADayShowsTheCorrectionsThatTheFileHoldsWhenItIsChosen) {
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    SaveLines(*made_.Store.Paths().BabaHosei("2025"), {"*050305 9900 9800"});
    ClickCell(days, {kKaisai, 2});
    ASSERT_EQ(days.Cell(kDate, days.Row()), " 5月 3日");
    EXPECT_EQ(In<QLineEdit>("SE_SibaHosei").text(), "99.00");
    EXPECT_EQ(In<QLineEdit>("SE_DirtHosei").text(), "98.00");
    EXPECT_EQ(days.Cell(kSibaHosei, 2), " 99.00%");
    EXPECT_EQ(days.Cell(kDirtHosei, 2), " 98.00%");
    auto& dirt = In<QLineEdit>("SE_DirtHosei");
    dirt.selectAll();
    QTest::keyClicks(&dirt, "101");
    EXPECT_EQ(CorrectionFile(), "*050305 990010100\r\n");
    EXPECT_EQ(days.Cell(kSibaHosei, 2), " 99.00%");
}

// A value out of the range keeps what is stored for the day, as the file holds it then: also one that another writer
// has put there since the day was chosen.
TEST_F(KaisaiWindow, AValueOutOfRangeKeepsWhatTheFileHoldsWhenTheOtherIsStored) {
    Open(kLinked);
    SaveLines(*made_.Store.Paths().BabaHosei("2025"), {"*050405 9900 9800"});
    TypeTurfCorrection("130");
    auto& dirt = In<QLineEdit>("SE_DirtHosei");
    dirt.selectAll();
    QTest::keyClicks(&dirt, "101");
    EXPECT_EQ(CorrectionFile(), "*050405 990010100\r\n");
    EXPECT_EQ(In<StringGrid>("SG_Kaisai").Cell(kSibaHosei, 1), " 99.00%");
}

TEST_F(KaisaiWindow, ADayChosenByTheKeyboardShowsItsCorrections) {
    SaveLines(*made_.Store.Paths().BabaHosei("2025"), {"*050305 9900 9800"});
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    days.setFocus();
    for (const auto& [key, turf, dirt] :
         {std::tuple{Qt::Key_Down, "99.00", "98.00"}, {Qt::Key_Up, "100.00", "100.00"}}) {
        QTest::keyClick(&days, key);
        EXPECT_EQ(In<QLineEdit>("SE_SibaHosei").text(), turf);
        EXPECT_EQ(In<QLineEdit>("SE_DirtHosei").text(), dirt);
    }
}

// Undo in a correction takes back what was typed for the day shown, never what was typed for the day before.
TEST_F(KaisaiWindow, UndoAfterChoosingAnotherDayStoresNothingForIt) {
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    for (const char* typed : {"99.5", "100.00"}) TypeTurfCorrection(typed);
    auto& turf = In<QLineEdit>("SE_SibaHosei");
    const Text stored = CorrectionFile();
    days.setFocus();
    QTest::keyClick(&days, Qt::Key_Down);
    ASSERT_EQ(days.Cell(kDate, days.Row()), " 5月 3日");
    ASSERT_EQ(turf.text(), "100.00");
    turf.setFocus();
    QTest::keySequence(&turf, QKeySequence::Undo);
    EXPECT_EQ(turf.text(), "100.00");
    EXPECT_EQ(CorrectionFile(), stored);
}

// A click on either suggestion takes both into the edits and stores them as the day's corrections.
TEST_F(KaisaiWindow, ClickingASuggestionStoresBothOfThem) {
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    const Text turf = Label("L_SibaAuto").Field(2, 6).Trim();
    ASSERT_FALSE(turf.IsEmpty());
    ASSERT_EQ(Label("L_DirtAuto").Field(2, 6).Trim(), "0.00") << "a day of turf races only";

    SetBusy(State(), true);
    QTest::mouseClick(&In<QLabel>("L_DirtAuto"), Qt::LeftButton);
    EXPECT_EQ(ToText(In<QLineEdit>("SE_SibaHosei").text()), turf) << "the edits take them while busy";
    EXPECT_EQ(CorrectionFile(), "") << "but nothing is stored";
    SetBusy(State(), false);

    QTest::mouseClick(&In<QLabel>("L_DirtAuto"), Qt::LeftButton);
    const Text stored = CorrectionFile();
    EXPECT_EQ(stored.Left(7), "*050405");
    EXPECT_EQ(days.Cell(kSibaHosei, 1).Left(6).Trim(), turf);
    EXPECT_EQ(stored.Field(13, 5).ToInt(), 0) << "without dirt races, no dirt correction";
    EXPECT_EQ(days.Cell(kDirtHosei, 1), " ");
}

// Suggestions come only from the plain analysis by each race's own standard: one made with the corrections applied,
// or against another class's standard, would be taken for a correction and stored.
TEST_F(KaisaiWindow, TheCorrectedOrOtherwiseMeasuredAnalysisSuggestsNothing) {
    Open(kLinked);
    auto& races = In<StringGrid>("SG_Bunseki");
    TypeTurfCorrection("98");
    const int row = races.Row();
    const Text plain = races.Cell(bunseki_column::kTimeRatio, row);
    ASSERT_FALSE(plain.IsEmpty());
    ASSERT_FALSE(Label("L_SibaAuto").IsEmpty());

    In<QAbstractButton>("BB_Hosei").click();
    EXPECT_NE(races.Cell(bunseki_column::kTimeRatio, row), plain) << "the ratios take the correction";
    EXPECT_EQ(Label("L_SibaAuto"), "");
    EXPECT_EQ(Label("L_DirtAuto"), "");
    const Text stored = CorrectionFile();
    QTest::mouseClick(&In<QLabel>("L_SibaAuto"), Qt::LeftButton);
    EXPECT_EQ(CorrectionFile(), stored);

    In<QAbstractButton>("BB_Hosei").click();
    EXPECT_EQ(races.Cell(bunseki_column::kTimeRatio, row), plain);
    EXPECT_FALSE(Label("L_SibaAuto").IsEmpty());
    ChooseItem(Window(SubWindowKind::Kaisai), "BX_Jouken", 2);
    EXPECT_EQ(State().Settings.KaisaiJouken, 2);
    EXPECT_EQ(Label("L_SibaAuto"), "");
}

// A value that the edit shows but can't store, such as "0.98", is no correction of the day: the analysis applies what
// is stored for it, as the list shows, or none.
TEST_F(KaisaiWindow, TheAnalysisAppliesTheStoredCorrectionOverAValueOutOfRange) {
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    auto& races = In<StringGrid>("SG_Bunseki");
    auto& tick = In<QAbstractButton>("BB_Hosei");
    const int row = races.Row();
    const auto corrected_by = [&](const char* typed, bool deleted = false) {
        TypeTurfCorrection(typed);
        if (deleted) QTest::keyClick(&In<QLineEdit>("SE_SibaHosei"), Qt::Key_Delete);
        tick.click();
        const Text ratio = races.Cell(bunseki_column::kTimeRatio, row);
        tick.click();
        return ratio;
    };
    const Text plain = races.Cell(bunseki_column::kTimeRatio, row);
    EXPECT_EQ(corrected_by("0.98"), plain) << "none stored";
    EXPECT_EQ(CorrectionFile(), "");
    EXPECT_EQ(days.Cell(kSibaHosei, 1), " ");

    const Text corrected = corrected_by("98");
    ASSERT_NE(corrected, plain);
    const Text stored = CorrectionFile();
    for (const char* typed : {"0.98", "130", "79.99"}) {
        EXPECT_EQ(corrected_by(typed), corrected) << typed;
        EXPECT_EQ(In<QLineEdit>("SE_SibaHosei").text(), typed) << "the edit keeps the text";
    }
    EXPECT_EQ(corrected_by("", true), corrected) << "an emptied edit";
    EXPECT_EQ(CorrectionFile(), stored);
    EXPECT_EQ(days.Cell(kSibaHosei, 1), " 98.00%");
}

// With the corrections applied, one typed or stepped is applied as soon as it is stored, as the tick applies it.
TEST_F(KaisaiWindow, ACorrectionStoredWhileTheyAreAppliedIsAppliedAtOnce) {
    Open(kLinked);
    auto& races = In<StringGrid>("SG_Bunseki");
    auto& tick = In<QAbstractButton>("BB_Hosei");
    const auto ratio = [&] { return races.Cell(bunseki_column::kTimeRatio, 2); };
    const auto applied_anew = [&] {
        tick.click();
        tick.click();
        return ratio();
    };
    tick.click();
    const Text plain = ratio();
    ASSERT_FALSE(plain.IsEmpty());

    // Stored on the way, while the caret stays where the user types.
    auto& turf = In<QLineEdit>("SE_SibaHosei");
    TypeTurfCorrection("98.5");
    QTest::keyClick(&turf, Qt::Key_Left);
    QTest::keyClicks(&turf, "7");
    ASSERT_EQ(turf.text(), "98.75");
    EXPECT_EQ(turf.cursorPosition(), 4);
    const Text typed = ratio();
    EXPECT_NE(typed, plain);
    EXPECT_EQ(typed, applied_anew());

    auto& arrows = In<UpDown>("UD_SibaHosei");
    const QPoint lower(arrows.width() / 2, arrows.height() - 2);
    for (int click = 0; click < 5; ++click) QTest::mouseClick(&arrows, Qt::LeftButton, {}, lower);
    ASSERT_EQ(turf.text(), "98.70");
    const Text stepped = ratio();
    EXPECT_NE(stepped, typed);
    EXPECT_EQ(stepped, applied_anew());
}

// The day's analysis has told of the standard laps that its races lack: a correction applied as it is stored tells
// of them no more, or a box would take the keys being typed.
TEST_F(KaisaiWindow, ACorrectionAppliedAsItIsStoredRepeatsNoMessage) {
    const Text line = PlainRace(kLinked, {{RaceLine::kKyori, "1400"}, {RaceLine::kTrackCode, "17"}});
    const RaceLine race(line);
    const Text key = MakeLapKey(race, *GetLapClass(race));
    SaveLines(*made_.Store.Paths().KijunLaps("05"),
              {key, MakeLapKey(race, *GetLapClass(race) + 1) + "120110113115118119120"});
    Open(kLinked);
    In<QAbstractButton>("BB_Hosei").click();
    ASSERT_FALSE(Messages.TakeMessages().empty());
    TypeTurfCorrection("98");
    EXPECT_EQ(CorrectionFile(), "*050405 980010000\r\n");
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
}

// A race of 中山 handed over while a download runs moves the course picker, but the list stays that of 東京, which a
// correction typed then and the analysis keep to.
TEST_F(KaisaiWindow, ADayIsStoredAndAnalysedForTheCourseThatTheListWasBuiltFor) {
    Open(kLinked);
    WhileDownloading([&] { Open("2025050406020402"); });
    ASSERT_EQ(In<QComboBox>("BX_Jyou").currentIndex(), 5);
    auto& days = In<StringGrid>("SG_Kaisai");
    ASSERT_EQ(days.Cell(kKaisai, days.Row()), "２回東京２日目");
    TypeTurfCorrection("99.5");
    EXPECT_EQ(CorrectionFile(), "*050405 995010000\r\n");
    In<QAbstractButton>("BB_Hosei").click();
    auto& races = In<StringGrid>("SG_Bunseki");
    EXPECT_EQ(races.Cell(bunseki_column::kName, 2).From(19).Left(10), "2025050405");
}

// A click on the tick while a download runs is refused, and the tick stays as the analysis shown is: not applying the
// corrections that it would claim.
TEST_F(KaisaiWindow, TheCorrectionsTickRefusedWhileBusyStaysAsItWas) {
    Open(kLinked);
    auto& races = In<StringGrid>("SG_Bunseki");
    auto& tick = In<QAbstractButton>("BB_Hosei");
    TypeTurfCorrection("98");
    const int row = races.Row();
    const Text plain = races.Cell(bunseki_column::kTimeRatio, row);
    ASSERT_FALSE(tick.isChecked());

    WhileDownloading([&] { tick.click(); });
    EXPECT_FALSE(tick.isChecked());
    EXPECT_EQ(races.Cell(bunseki_column::kTimeRatio, row), plain);

    tick.click();
    EXPECT_TRUE(tick.isChecked());
    EXPECT_NE(races.Cell(bunseki_column::kTimeRatio, row), plain);
}

// A race of the analysis opens its result, its winner the horse; a surface's row opens nothing.
TEST_F(KaisaiWindow, ClickingAnAnalysedRaceOpensItsResultOrItsWinner) {
    Open(kLinked);
    auto& races = In<StringGrid>("SG_Bunseki");
    ASSERT_EQ(races.Cell(bunseki_column::kRace, 1).Trim(), "");
    ClickCell(races, {bunseki_column::kName, 1});
    EXPECT_EQ(Main().Opener().Newest(SubWindowKind::Seiseki), nullptr);

    const Text race_key = races.Cell(bunseki_column::kName, 2).From(19);
    ClickCell(races, {bunseki_column::kTime, 2});
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), race_key);

    const Text winner = races.Cell(bunseki_column::kWinner, 3).From(19);
    made_.AddHorse(Horse(winner));
    ClickCell(races, {bunseki_column::kWinner, 3});
    EXPECT_EQ(Window(SubWindowKind::Uma).ShownKey(), winner);
}

TEST_F(KaisaiWindow, EnterOpensWhatAClickOnTheChosenCellOpens) {
    Open(kLinked);
    auto& races = In<StringGrid>("SG_Bunseki");
    const Text race_key = races.Cell(bunseki_column::kName, 2).From(19);
    PressEnterBelow(races, {bunseki_column::kTime, 1}, SubWindowKind::Seiseki);
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), race_key);
}

// The main window here says that a race can play, though no video shows in the test: a click that plays shows
// nothing but the result that the user wants beside it.
TEST_F(KaisaiWindow, AClickThatPlaysARaceOpensItsResultOnlyWhenAskedToo) {
    Open(kLinked);
    auto& races = In<StringGrid>("SG_Bunseki");
    struct Case {
        bool JRVCtrlClick;
        bool SeisekiMovie;
        Qt::KeyboardModifiers Modifiers;
        bool OpensResult;
    };
    const Case cases[] = {
        {false, false, Qt::ControlModifier, false},
        {true, false, {}, false},
        {true, false, Qt::ControlModifier, true},
        {false, true, Qt::ControlModifier, true},
    };
    for (const Case& c : cases) {
        State().Settings.JRVCtrlClick = c.JRVCtrlClick;
        State().Settings.SeisekiMovie = c.SeisekiMovie;
        ClickCell(races, {bunseki_column::kTime, 2}, Qt::LeftButton, c.Modifiers);
        EXPECT_EQ(Main().Opener().Newest(SubWindowKind::Seiseki) != nullptr, c.OpensResult)
            << c.JRVCtrlClick << c.SeisekiMovie << c.Modifiers.toInt();
        Main().CloseWindows(SubWindowKind::Seiseki);
    }
}

TEST_F(KaisaiWindow, AFailedWriteIsReportedAndStoresNothing) {
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    const Path file = *made_.Store.Paths().BabaHosei("2025");
    const FileWatch read_only([&](FileAccess access, const Path& path) {
        if (access == FileAccess::Write && path.filename() == file.filename()) throw FileError(path, "read-only");
    });
    TypeTurfCorrection("99.5");
    Lines messages = Messages.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_THAT(messages.front().Bytes(), testing::HasSubstr(ToText(file).Bytes()));
    EXPECT_FALSE(State().Busy);
    EXPECT_EQ(days.Cell(kSibaHosei, 1), " ");

    ClickButton(Window(SubWindowKind::Kaisai), "GB_AutoHosei");
    EXPECT_EQ(Messages.TakeMessages().size(), 1u) << "one report for the whole fill";
    EXPECT_FALSE(State().Busy);
    EXPECT_EQ(days.Cell(kSibaHosei, 2), " ") << "a cell shows only what is written";
    EXPECT_EQ(CorrectionFile(), "");
}

TEST_F(KaisaiWindow, AFillWithoutDaysHasNothingToReport) {
    RemoveFile(*made_.Store.Paths().Nittei("2025", Courses::Chuo));
    Open("");
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AutoHosei");
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    EXPECT_FALSE(State().Busy);
}

TEST_F(KaisaiWindow, FillsTheDaysFromTheSuggestions) {
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    ClickCell(days, {kKaisai, 2});
    const Text suggestion = Label("L_SibaAuto").Field(2, 6).Trim();
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AutoHosei");
    EXPECT_FALSE(State().Busy);
    EXPECT_THAT(CorrectionFile().Bytes(), testing::HasSubstr("*050305"));
    EXPECT_EQ(days.Cell(kSibaHosei, 2).Left(6).Trim(), suggestion);
    EXPECT_NE(days.Cell(kSibaHosei, 4).Trim(), "");
    // The last day filled stays chosen, and shows the analysis that choosing it gives.
    auto& races = In<StringGrid>("SG_Bunseki");
    ASSERT_EQ(days.Row(), 4);
    EXPECT_TRUE(races.isVisible());
    std::vector<Lines> shown;
    for (int row = 1; row < races.RowCount(); ++row) shown.push_back(races.RowCells(row));
    EXPECT_EQ(shown.at(1).at(1).From(19).Left(10), "2025040505");
    ClickCell(days, {kKaisai, 4});
    for (int row = 1; row < races.RowCount(); ++row) EXPECT_EQ(races.RowCells(row), shown.at(row - 1));

    Messages.WillAnswer(Answer::No);
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AllHosei");
    EXPECT_EQ(Messages.TakeMessages().size(), 1u);
    EXPECT_NE(days.Cell(kSibaHosei, 2).Trim(), "") << "no changes nothing";
}

// A day that lacks only its dirt correction keeps the turf one it has, and takes the turf suggestion only where it
// lacks it too.
TEST_F(KaisaiWindow, AFillOfTheDaysLackingKeepsTheCorrectionTheyHave) {
    SaveLines(*made_.Store.Paths().BabaHosei("2025"), {"*050305 9900     "});
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    ASSERT_EQ(days.Cell(kSibaHosei, 2), " 99.00%");
    ASSERT_EQ(days.Cell(kDirtHosei, 2).Trim(), "");
    ClickCell(days, {kKaisai, 4});
    const Text suggestion = Label("L_SibaAuto").Field(2, 6).Trim();
    ASSERT_NE(suggestion, "99.00");
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AutoHosei");
    EXPECT_EQ(days.Cell(kSibaHosei, 2), " 99.00%");
    EXPECT_EQ(days.Cell(kSibaHosei, 4).Left(6).Trim(), suggestion);
}

// Records what a widget paints.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion Painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(KaisaiWindow, AFillPaintsTheAnalysisAgainOnlyWhereItEndsOnAnotherDay) {
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    auto& races = In<StringGrid>("SG_Bunseki");
    // The fill ends on row 4, the last day listed.
    for (const auto& [row, whole] : {std::pair{2, true}, std::pair{4, false}}) {
        ClickCell(days, {kKaisai, row});
        QCoreApplication::processEvents();
        std::vector<Lines> chosen;
        for (int race = 1; race < races.RowCount(); ++race) chosen.push_back(races.RowCells(race));
        const PaintedRegion paints(*races.viewport());
        Messages.WillAnswer(Answer::Yes);
        ClickButton(Window(SubWindowKind::Kaisai), "GB_AllHosei");
        QCoreApplication::processEvents();
        // Of the same day, only the chosen race's row, which is brought into view as ever.
        const QRect painted = paints.Painted.boundingRect();
        EXPECT_EQ(painted == races.viewport()->rect(), whole) << "from row " << row;
        EXPECT_EQ(painted.height() <= races.RowHeight(races.Row()) + 1, !whole) << "from row " << row;
        if (whole) {
            EXPECT_NE(races.RowCells(2), chosen.at(1));
        } else {
            for (int race = 1; race < races.RowCount(); ++race) EXPECT_EQ(races.RowCells(race), chosen.at(race - 1));
        }
    }
}

TEST_F(KaisaiWindow, AFillPaintsTheListsAgainOnlyWhereTheyChange) {
    SaveLines(*made_.Store.Paths().BabaHosei("2025"), {"*040505 9900 9900*050405 9900 9900"});
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    ClickCell(days, {kKaisai, 2});
    // Rows 1, 2 and 4 are days, of which 2 lacks corrections; row 3 parts the two meetings. A fill chooses the last
    // day it treats, whose row is painted again with the one it leaves.
    struct Fill {
        const char* Button;
        bool Changes;
    };
    const Fill fills[] = {
        {"GB_AllHosei", true},
        {"GB_AllHosei", false},   // the same suggestions again, ending on the day chosen
        {"GB_AutoHosei", false},  // the days lack a dirt correction, which no race suggests
    };
    auto& races = In<StringGrid>("SG_Bunseki");
    for (const auto& [button, changes] : fills) {
        QCoreApplication::processEvents();
        const PaintedRegion paints(*days.viewport());
        const PaintedRegion analysis_paints(*races.viewport());
        Messages.WillAnswer(Answer::Yes);
        ClickButton(Window(SubWindowKind::Kaisai), button);
        QCoreApplication::processEvents();
        Messages.TakeMessages();
        std::vector<int> painted_rows;
        for (int row = 1; row < days.RowCount(); ++row) {
            const QRect cell = days.CellRect(kKaisai, row);
            if (paints.Painted.intersects(QRect(0, cell.top(), days.viewport()->width(), cell.height()))) {
                painted_rows.push_back(row);
            }
        }
        if (!changes) {
            EXPECT_THAT(painted_rows, testing::IsEmpty()) << button;
            EXPECT_TRUE(analysis_paints.Painted.isEmpty()) << button;
        }
        EXPECT_TRUE(ShowsOnScreenWhatItPaints(days)) << button << ": the list shows what it holds";
    }
    EXPECT_NE(days.Cell(kSibaHosei, 1), " 99.00%");
    EXPECT_NE(days.Cell(kSibaHosei, 2).Trim(), "");

    // A fill of all days that lets the window paint between them shows their corrections emptied meanwhile.
    const FileWatch slow = SlowDays();
    bool emptied_between_days = false;
    QTimer::singleShot(
        0, [&] { emptied_between_days = days.Cell(kSibaHosei, 1).IsEmpty() && days.Cell(kSibaHosei, 4).IsEmpty(); });
    Messages.WillAnswer(Answer::Yes);
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AllHosei");
    Messages.TakeMessages();
    EXPECT_TRUE(emptied_between_days);
    EXPECT_NE(days.Cell(kSibaHosei, 1).Trim(), "");
}

// A box that a fill of all days opens lets the window paint: behind it the list shows the corrections emptied, and
// once the fill is over what is stored.
TEST_F(KaisaiWindow, AFillOfAllDaysShowsTheirCorrectionsEmptiedBehindItsBoxes) {
    SaveLines(*made_.Store.Paths().BabaHosei("2025"), {"*040505 9900 9900*050405 9900 9900"});
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    const Text stored = CorrectionFile();
    struct Fault {
        const char* What;
        FileAccess Access;
        const char* File;  // whose name starts so; none for a damaged table of standard laps
        TextView Shown;    // by the first day once the fill is over
    };
    const Fault faults[] = {
        {"a day that can't be read", FileAccess::Read, "RA", " 99.00%"},
        {"corrections that can't be written", FileAccess::Write, "BB", " 99.00%"},
        {"a damaged table of standard laps", FileAccess::Read, nullptr, " 99.91%"},  // the lap levels suggest
    };
    for (const auto& [what, access, file, shown] : faults) {
        if (file == nullptr) {
            // The standard laps of the races' key lie under another key.
            const Text line = PlainRace(kLinked, {{RaceLine::kKyori, "1400"}, {RaceLine::kTrackCode, "17"}});
            const RaceLine race(line);
            const Text key = MakeLapKey(race, *GetLapClass(race));
            SaveLines(*made_.Store.Paths().KijunLaps("05"),
                      {key, MakeLapKey(race, *GetLapClass(race) + 1) + "120110113115118119120"});
        }
        // Read again through the file seam.
        for (const Text& day : Lines{"2025040505", "2025050305", "2025050405"}) {
            const Path race_day = *made_.Store.Paths().RaceDay(day);
            SaveFile(race_day, ReadFile(race_day).value());
        }
        const FileWatch fails([&](FileAccess seen, const Path& path) {
            if (file && seen == access && path.filename().native().starts_with(file)) throw FileError(path, "failed");
        });
        std::vector<bool> emptied_behind;
        Messages.WhileShown([&](TextView) {
            emptied_behind.push_back(days.Cell(kSibaHosei, 1).IsEmpty() && days.Cell(kDirtHosei, 4).IsEmpty());
        });
        Messages.WillAnswer(Answer::Yes);
        ClickButton(Window(SubWindowKind::Kaisai), "GB_AllHosei");
        Messages.WhileShown({});
        Messages.TakeMessages();
        ASSERT_GE(emptied_behind.size(), 2u) << what;
        EXPECT_FALSE(emptied_behind.front()) << what << ": the question";
        for (std::size_t box = 1; box < emptied_behind.size(); ++box) EXPECT_TRUE(emptied_behind[box]) << what;
        EXPECT_FALSE(State().Busy) << what;
        EXPECT_EQ(days.Cell(kSibaHosei, 1), shown) << what;
        if (file == nullptr) continue;
        EXPECT_EQ(CorrectionFile(), stored) << what;
        EXPECT_EQ(days.Cell(kDirtHosei, 4), " 99.00%") << what;
        EXPECT_EQ(days.Cell(kSibaHosei, 2), " ") << what;
    }
}

TEST_F(KaisaiWindow, AFillKeepsToTheCourseItBeganWith) {
    SaveLines(*made_.Store.Paths().Nittei("2024", Courses::Chuo), {""});
    Open(kLinked);
    const FileWatch slow = SlowDays();
    // Between two days a handler of another window ends its own busy state, as one that doesn't nest does, and the
    // user picks 中山 and the year before.
    QTimer::singleShot(0, [&] {
        SetBusy(State(), false);
        ChooseItem(Window(SubWindowKind::Kaisai), "BX_Jyou", 5);
        ChooseItem(Window(SubWindowKind::Kaisai), "BX_Year", 0);
    });
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AutoHosei");
    EXPECT_FALSE(State().Busy);
    auto& days = In<StringGrid>("SG_Kaisai");
    EXPECT_EQ(days.RowCount(), 5) << "the list stays that of the fill";
    EXPECT_EQ(In<QComboBox>("BX_Jyou").currentIndex(), 4) << "and the boxes show its course and year";
    EXPECT_EQ(In<QComboBox>("BX_Year").currentIndex(), 1);
    const Text file = CorrectionFile();
    EXPECT_THAT(file.Bytes(), testing::HasSubstr("*050305"));
    EXPECT_THAT(file.Bytes(), testing::HasSubstr("*040505"));
    for (int entry = 1; entry < file.Length() - 2; entry += 17) EXPECT_EQ(file.Field(entry + 5, 2), "05");
}

// The fill shows its last day's plain analysis: the tick and the condition, changed between its days after another
// window's handler ended the busy state, are refused as the year and the course are, and go on saying so.
TEST_F(KaisaiWindow, AFillRefusesTheCorrectionsTickAndTheCondition) {
    Open(kLinked);
    State().Settings.KaisaiJouken = 0;
    const FileWatch slow = SlowDays();
    bool between_days = false;
    QTimer::singleShot(0, [&] {
        between_days = In<QWidget>("GB_Cancel").isVisible();
        SetBusy(State(), false);
        In<QAbstractButton>("BB_Hosei").click();
        ChooseItem(Window(SubWindowKind::Kaisai), "BX_Jouken", 2);
    });
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AutoHosei");
    Messages.TakeMessages();
    ASSERT_TRUE(between_days);
    ASSERT_FALSE(State().Busy);
    EXPECT_FALSE(In<QAbstractButton>("BB_Hosei").isChecked());
    EXPECT_EQ(In<QComboBox>("BX_Jouken").currentIndex(), 0);
    EXPECT_EQ(State().Settings.KaisaiJouken, 0);
    EXPECT_FALSE(Label("L_SibaAuto").IsEmpty()) << "the plain analysis suggests";
}

TEST_F(KaisaiWindow, AStoppedFillShowsWhatIsStoredForTheDaysItLeft) {
    SaveLines(*made_.Store.Paths().BabaHosei("2025"), {"*040505 9900 9900*050305 9900 9900*050405 9900 9900"});
    Open(kLinked);
    auto& days = In<StringGrid>("SG_Kaisai");
    const FileWatch slow = SlowDays();
    QTimer::singleShot(0, [&] { ClickButton(Window(SubWindowKind::Kaisai), "GB_Cancel"); });
    Messages.WillAnswer(Answer::Yes);
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AllHosei");
    Messages.TakeMessages();
    EXPECT_EQ(days.Cell(kSibaHosei, 2), " 99.00%");
    EXPECT_EQ(days.Cell(kDirtHosei, 4), " 99.00%");

    // So the days left are not taken for days without corrections.
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AutoHosei");
    EXPECT_THAT(CorrectionFile().Bytes(), testing::HasSubstr("*050305 9900 9900"));
    EXPECT_THAT(CorrectionFile().Bytes(), testing::HasSubstr("*040505 9900 9900"));
}

// A fill holds the days it works on: closing the window waits for its end, which stores them all.
TEST_F(KaisaiWindow, AFillKeepsTheWindowOpenUntilItEnds) {
    ToolWindow& window = Open(kLinked);
    const FileWatch slow = SlowDays();
    bool open_while_filling = false;
    QTimer::singleShot(0, [&] {
        window.close();
        open_while_filling = window.isVisible();
    });
    ClickButton(window, "GB_AutoHosei");
    EXPECT_TRUE(open_while_filling);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(std::ranges::count(CorrectionFile().Bytes(), '*'), 3) << "every day";
}

// The session's end stops a fill between its days, as the cancel button would, rather than waiting for all of them
// while the system waits to end; the program then closes with what was filled stored.
TEST_F(KaisaiWindow, TheSessionsEndStopsAFillAndThenCloses) {
    Open(kLinked);
    const FileWatch slow = SlowDays();
    QTimer::singleShot(0, [&] { Main().EndSession(); });
    ClickButton(Window(SubWindowKind::Kaisai), "GB_AutoHosei");
    Messages.TakeMessages();
    EXPECT_EQ(std::ranges::count(CorrectionFile().Bytes(), '*'), 1) << "the first day alone";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }));
}

}  // namespace
}  // namespace sorvan
