// The replay window as its user meets it: a race from the file or a demo, its end, a faulty file, and the
// settings that a restart of the program keeps.

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <ctime>
#include <fstream>

#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "ravelo/model/settings.h"
#include "ravelo/window/main_form.h"
#include "tests/ravelo/model/race_files.h"
#include "tests/support/signalled_program.h"
#include "tests/support/temp_folder.h"

namespace ravelo {
namespace {

using namespace sorvan;

class ReplayWindow : public ::testing::Test {
protected:
    ReplayWindow() {
        InstallDeployedFiles(folder_.Root());
        SaveFile(folder_ / "ravelo_cfg.dat", "1000\r\n6\r\n0\r\n");
    }

    std::unique_ptr<TMainForm> Open(unsigned seed = 1) {
        auto window = std::make_unique<TMainForm>(folder_.Root(), seed);
        window->SetPaced(false);
        window->show();
        return window;
    }

    // Frames until the race has ended, or the limit.
    static void RunToTheEnd(TMainForm& window) {
        for (int frame = 0; frame < 5000 && window.CurrentRace().State != kEnded; ++frame) window.AppIdle();
    }

    // Clicks "再生", the second button, after bringing the pointer onto it from beside the point. QTest moves
    // nothing to where an earlier test left its pointer, and a button that the pointer never came to isn't hot.
    static void ClickPlay(QWidget& buttons) {
        QTest::mouseMove(&buttons, QPoint(80, 11));
        QTest::mouseMove(&buttons, QPoint(84, 11));
        QTest::mouseClick(&buttons, Qt::LeftButton, {}, QPoint(84, 11));
    }

    // The banner's black box with its red "ＳＴＯＰ..." in the middle of the view.
    static bool ShowsPauseBanner(QWidget& view) {
        const QImage image = view.grab().toImage();
        int red = 0;
        for (int y = 160; y <= 189; ++y) {
            for (int x = 204; x <= 403; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.green() > 64 || pixel.blue() > 64) return false;
                if (pixel.red() > 128) ++red;
            }
        }
        return red > 100;
    }

    TempFolder folder_;
};

TEST_F(ReplayWindow, PlaysADemoRaceToTheResultWhenThereIsNoFile) {
    const auto window = Open();
    EXPECT_TRUE(window->windowTitle().startsWith(QString::fromUtf8("[ デモ ]：")));
    EXPECT_EQ(window->findChild<QComboBox*>("CB_Focus")->count(), 19);
    RunToTheEnd(*window);
    EXPECT_EQ(window->CurrentRace().State, kEnded);
    EXPECT_EQ(window->CurrentRace().CommentPhase, -1);
    EXPECT_FALSE(window->findChild<QWidget*>("SE_Size")->isEnabled());

    const MessageScript answers{Answer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_THAT(answers.Messages(), ::testing::ElementsAre("終了します。"_t));
}

// The labels and the version box are green, and blue for a file that the main program wrote.
TEST_F(ReplayWindow, WearsTheMainProgramsBlueForItsFiles) {
    const auto colour = [](const TMainForm& window, const char* name) {
        return window.findChild<QWidget*>(name)->palette().color(QPalette::Window);
    };
    const QColor green(0x45, 0x6D, 0x43), blue(0x19, 0x64, 0x8C);
    {
        const auto demo = Open();
        EXPECT_EQ(colour(*demo, "L_PaceInfo"), green);
        EXPECT_EQ(colour(*demo, "P_Version"), green);
        EXPECT_EQ(colour(*demo, "P_Option"), QColor(0x53, 0xAC, 0x5B));
        demo->findChild<QCheckBox*>("CB_Close")->setChecked(false);
    }
    SaveFile(folder_ / "ravelo.dat", testing::MakeReplay("20240609", "05", 11, 12, 4).File);
    const auto replay = Open();
    ASSERT_TRUE(replay->CurrentRace().OwnScheme);
    for (const char* name : {"L_PaceInfo", "Label1", "Label3", "L_SoftInfo", "P_Option", "P_Version"}) {
        EXPECT_EQ(colour(*replay, name), blue) << name;
    }
}

TEST_F(ReplayWindow, ReplaysTheFileAndDeletesItWhenClosed) {
    const testing::MadeRace made = testing::MakeReplay("20240609", "05", 11, 12, 4);
    SaveFile(folder_ / "ravelo.dat", made.File);
    const auto window = Open();
    EXPECT_TRUE(window->windowTitle().startsWith(QString::fromUtf8("[ Ｒａｖｅｌｏ ]：2024年 6月 9日 東京11R")))
        << window->windowTitle().toStdString();
    RunToTheEnd(*window);
    EXPECT_EQ(window->CurrentRace().State, kEnded);

    // Declining the question keeps the window and the file.
    const MessageScript answers{Answer::No, Answer::Yes};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(FileExists(folder_ / "ravelo.dat"));
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(FileExists(folder_ / "ravelo.dat"));
}

TEST_F(ReplayWindow, AFaultyFileIsReportedAndTheWindowCloses) {
    SaveFile(folder_ / "ravelo.dat", "Quillet\r\nshort\r\n");
    const MessageScript answers;
    const auto window = Open();
    EXPECT_THAT(answers.Messages(), ::testing::ElementsAre("ravelo.dat の内容に、誤りがあります。"_t));
    window->AppIdle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(FileExists(folder_ / "ravelo.dat"));
    EXPECT_EQ(answers.Messages().size(), 1u);  // no question before closing
}

TEST_F(ReplayWindow, AFileThatCantBeReadIsNamedWithTheReasonAndTheWindowCloses) {
    const Path replay = folder_ / "ravelo.dat";
    SaveFile(replay, testing::MakeReplay("20240609", "05", 11, 12, 4).File);
    const MessageScript answers;
    std::unique_ptr<TMainForm> window;
    {
        const FileWatch locked([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == replay) throw FileError(file, "locked");
        });
        window = Open();
    }
    EXPECT_THAT(answers.Messages(), ::testing::ElementsAre(ToText(replay) + ": locked"));
    window->AppIdle();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ReplayWindow, ACoursePictureThatIsMissingOrUnreadableIsNamedInJapanese) {
    const Path picture = folder_ / "Img" / "03.bmp";
    ASSERT_TRUE(FileExists(picture));
    const struct {
        const char* Content;  // none: the picture is gone
        const char* Told;
    } cases[] = {{nullptr, "画像ファイルが見つかりません。"}, {"not a picture", "画像ファイルを読み込めません。"}};
    for (const auto& each : cases) {
        RemoveFile(picture);
        if (each.Content != nullptr) SaveFile(picture, each.Content);
        const MessageScript answers;
        const auto window = Open();
        EXPECT_THAT(answers.Messages(), ::testing::ElementsAre(ToText(picture) + ": " + Text::FromUtf8(each.Told)));
    }
}

TEST_F(ReplayWindow, PlaysWithTheDefaultsAndSaysSoWhenItsSettingsCantBeRead) {
    const Path settings = folder_ / "ravelo_cfg.dat";
    SaveFile(settings, "0011\r\n9\r\n0\r\n");
    const MessageScript answers{Answer::Yes};
    std::unique_ptr<TMainForm> window;
    {
        const FileWatch locked([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == settings) throw FileError(file, "locked");
        });
        window = Open();
    }
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(answers.Messages()[0].Contains("ravelo_cfg.dat"_t)) << answers.Messages()[0];
    EXPECT_TRUE(window->findChild<QCheckBox*>("CB_Close")->isChecked());
    EXPECT_FALSE(window->findChild<QCheckBox*>("CB_Umaban")->isChecked());
    EXPECT_EQ(window->CurrentRace().ViewSize, 6);
    // The defaults it played with never take the place of the settings that it could not read.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadFile(settings), "0011\r\n9\r\n0\r\n");
}

TEST_F(ReplayWindow, PausesOnAClickAndPlaysAgainAfterTheEnd) {
    const auto window = Open();
    QWidget& view = *window->findChild<QWidget*>("I_Main");
    QWidget& buttons = *window->findChild<QWidget*>("SG_MenuBtn");
    for (int frame = 0; frame < 10; ++frame) window->AppIdle();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_TRUE(window->CurrentRace().Stopped);
    EXPECT_TRUE(ShowsPauseBanner(view));
    const double left = window->CurrentRace().Course.BendLeft + window->CurrentRace().Course.StraightLeft;
    EXPECT_FALSE(window->AppIdle());
    EXPECT_EQ(window->CurrentRace().Course.BendLeft + window->CurrentRace().Course.StraightLeft, left);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_TRUE(window->AppIdle());
    EXPECT_FALSE(ShowsPauseBanner(view));

    RunToTheEnd(*window);
    ASSERT_EQ(window->CurrentRace().State, kEnded);
    EXPECT_FALSE(ShowsPauseBanner(view));
    // "再生", the second button, starts the race again with the size and the focus list usable.
    ClickPlay(buttons);
    EXPECT_NE(window->CurrentRace().State, kEnded);
    EXPECT_TRUE(window->findChild<QWidget*>("SE_Size")->isEnabled());
    EXPECT_TRUE(window->findChild<QWidget*>("CB_Focus")->isEnabled());
    EXPECT_TRUE(window->AppIdle());
}

// The runners table waits for a click with the race stopped, which is no pause of the user's.
TEST_F(ReplayWindow, ShowsTheRunnersTableWithoutThePauseBanner) {
    SaveFile(folder_ / "ravelo_cfg.dat", "1100\r\n6\r\n0\r\n");
    const auto window = Open();
    for (int frame = 0; frame < 10; ++frame) window->AppIdle();
    ASSERT_EQ(window->CurrentRace().State, kRunnersTable);
    EXPECT_TRUE(window->CurrentRace().Stopped);
    EXPECT_FALSE(ShowsPauseBanner(*window->findChild<QWidget*>("I_Main")));
}

// Left alone, the window shows a frame every frame period and sleeps in between; paused, and after the end, it sleeps
// until the user does something.
TEST_F(ReplayWindow, SleepsBetweenFramesAndWhileItWaitsForTheUser) {
    const auto window = Open();
    window->SetPaced(true);
    int frames = 0;
    QObject::connect(window.get(), &TMainForm::FramePainted, [&frames] { ++frames; });
    const std::clock_t cpu_before = std::clock();
    QTest::qWait(1000);
    const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu_before) / CLOCKS_PER_SEC;
    // A frame every 65 ms.
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 16);
    EXPECT_LT(cpu_ms, 500.0);

    QWidget& view = *window->findChild<QWidget*>("I_Main");
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_TRUE(window->CurrentRace().Stopped);
    QTest::qWait(200);
    EXPECT_FALSE(window->FramesDue());
    const int paused = frames;
    QTest::qWait(200);
    EXPECT_EQ(frames, paused);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_TRUE(window->FramesDue());
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames > paused; }, 1000));

    window->SetPaced(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->CurrentRace().State == kEnded; }, 60000));
    QTest::qWait(100);
    EXPECT_FALSE(window->FramesDue());
    const int ended = frames;
    QTest::qWait(200);
    EXPECT_EQ(frames, ended);
}

// The main program writes the file for another race before it starts a second replay program, which is refused while
// this one runs: playing again shows this window's own race, a demo or the file's, not the other one.
TEST_F(ReplayWindow, PlaysItsOwnRaceAgainThoughTheFileWasRewrittenMeanwhile) {
    const testing::MadeRace own = testing::MakeReplay("20240609", "05", 11, 12, 4);
    const testing::MadeRace other = testing::MakeReplay("20241222", "06", 17, 16, 9);
    for (const bool from_file : {true, false}) {
        SCOPED_TRACE(from_file);
        RemoveFile(folder_ / "ravelo.dat");
        if (from_file) SaveFile(folder_ / "ravelo.dat", own.File);
        const auto window = Open();
        const std::string title = window->windowTitle().toStdString();
        SaveFile(folder_ / "ravelo.dat", other.File);
        RunToTheEnd(*window);
        ASSERT_EQ(window->CurrentRace().State, kEnded);
        ClickPlay(*window->findChild<QWidget*>("SG_MenuBtn"));
        ASSERT_NE(window->CurrentRace().State, kEnded);
        if (from_file) {
            EXPECT_EQ(window->windowTitle().toStdString(), title);
        } else {
            EXPECT_TRUE(window->windowTitle().startsWith(QString::fromUtf8("[ デモ ]：")))
                << window->windowTitle().toStdString();
        }
        const MessageScript answers{Answer::Yes};
        EXPECT_TRUE(window->close());
    }
}

// A double click on the view is one click: it pauses a running race without letting it go on at once, and at the
// count-down after the finish it brings the result table without closing the window over it.
TEST_F(ReplayWindow, ADoubleClickOnTheViewIsOneClick) {
    const auto window = Open();
    QWidget& view = *window->findChild<QWidget*>("I_Main");
    const auto double_click = [&] {
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 200));
    };
    for (int frame = 0; frame < 10; ++frame) window->AppIdle();
    ASSERT_EQ(window->CurrentRace().State, kBend);
    double_click();
    EXPECT_TRUE(window->CurrentRace().Stopped);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_FALSE(window->CurrentRace().Stopped);

    for (int frame = 0; frame < 5000 && window->CurrentRace().State != kCountDown; ++frame) window->AppIdle();
    ASSERT_EQ(window->CurrentRace().State, kCountDown);
    const MessageScript answers{Answer::Yes};  // were the window to close
    double_click();
    EXPECT_EQ(window->CurrentRace().State, kResultTable);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(answers.Messages().empty());
}

// A quick press on the view after the pointer left it, as after a click on the buttons, comes as a double click's
// second press but is a click of its own: the race paused by the first goes on.
TEST_F(ReplayWindow, AQuickClickOnTheViewAfterThePointerLeftItCounts) {
    const auto window = Open();
    QWidget& view = *window->findChild<QWidget*>("I_Main");
    for (int frame = 0; frame < 10; ++frame) window->AppIdle();
    ASSERT_EQ(window->CurrentRace().State, kBend);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_TRUE(window->CurrentRace().Stopped);
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &left);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_FALSE(window->CurrentRace().Stopped);
}

// A double click on a button is one click, as on the view: the stop button pauses the race and leaves it paused. A
// quick press after the pointer came from the view is a click of its own.
TEST_F(ReplayWindow, ADoubleClickOnAButtonIsOneClick) {
    const auto window = Open();
    QWidget& buttons = *window->findChild<QWidget*>("SG_MenuBtn");
    const QPoint stop(140, 11);  // the third button
    QMouseEvent moved(QEvent::MouseMove, stop, buttons.mapToGlobal(stop), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(&buttons, &moved);
    for (int frame = 0; frame < 10; ++frame) window->AppIdle();
    ASSERT_EQ(window->CurrentRace().State, kBend);
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, stop);
    QTest::mouseDClick(&buttons, Qt::LeftButton, {}, stop);
    QTest::mouseRelease(&buttons, Qt::LeftButton, {}, stop);
    EXPECT_TRUE(window->CurrentRace().Stopped);

    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(&buttons, &left);
    QWidget& view = *window->findChild<QWidget*>("I_Main");
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_FALSE(window->CurrentRace().Stopped);
    QCoreApplication::sendEvent(&buttons, &moved);
    QTest::mouseDClick(&buttons, Qt::LeftButton, {}, stop);
    QTest::mouseRelease(&buttons, Qt::LeftButton, {}, stop);
    EXPECT_TRUE(window->CurrentRace().Stopped);
}

// Two quick clicks just either side of the edge between two buttons come as a double click, but each is a click of
// its own button: the stop button pauses the race and the play button lets it go on.
TEST_F(ReplayWindow, AQuickClickOnTheNextButtonAcrossTheirEdgeCounts) {
    const auto window = Open();
    QWidget& buttons = *window->findChild<QWidget*>("SG_MenuBtn");
    const QPoint stop(114, 11);  // the third button, 2 pixels right of its left edge
    const QPoint play(110, 11);  // the second, 2 pixels left of it
    const auto move = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, buttons.mapToGlobal(at), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(&buttons, &event);
    };
    for (int frame = 0; frame < 10; ++frame) window->AppIdle();
    ASSERT_EQ(window->CurrentRace().State, kBend);
    move(stop);
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, stop);
    ASSERT_TRUE(window->CurrentRace().Stopped);
    move(play);
    QTest::mouseDClick(&buttons, Qt::LeftButton, {}, play);
    QTest::mouseRelease(&buttons, Qt::LeftButton, {}, play);
    EXPECT_FALSE(window->CurrentRace().Stopped);
}

TEST_F(ReplayWindow, AButtonActsWhenReleasedOnItAndNotWhenDisabled) {
    const auto window = Open();
    QWidget& buttons = *window->findChild<QWidget*>("SG_MenuBtn");
    const QPoint stop(140, 11);  // the third button
    // The pointer moves as it does over a window, also while the button is held.
    const auto move = [&](QPoint at, Qt::MouseButtons held = {}) {
        QMouseEvent event(QEvent::MouseMove, at, buttons.mapToGlobal(at), Qt::NoButton, held, {});
        QCoreApplication::sendEvent(&buttons, &event);
    };
    const auto click = [&](QPoint at) {
        move(at);
        QTest::mouseClick(&buttons, Qt::LeftButton, {}, at);
    };
    // Pressed, dragged off the buttons beside, below or above them and released: nothing.
    for (const QPoint off : {QPoint(300, 11), QPoint(140, 40), QPoint(140, -6)}) {
        move(stop);
        QTest::mousePress(&buttons, Qt::LeftButton, {}, stop);
        move(off, Qt::LeftButton);
        QTest::mouseRelease(&buttons, Qt::LeftButton, {}, off);
        EXPECT_FALSE(window->CurrentRace().Stopped) << off.x() << "," << off.y();
    }
    click(stop);
    EXPECT_TRUE(window->CurrentRace().Stopped);
    click(stop);
    EXPECT_FALSE(window->CurrentRace().Stopped);

    RunToTheEnd(*window);
    ASSERT_EQ(window->CurrentRace().State, kEnded);
    click(stop);
    EXPECT_FALSE(window->CurrentRace().Stopped);
    click(QPoint(196, 11));
    EXPECT_TRUE(window->findChild<QWidget*>("P_Option")->isVisible());
}

// The maker that the replay file names is shown in the settings as the file writes it, markup and all.
TEST_F(ReplayWindow, TheMakerOfTheFileIsShownAsWritten) {
    const testing::MadeRace made = testing::MakeReplay("20240609", "05", 11, 12, 4);
    const std::string maker = "<br>Quillet";
    SaveFile(folder_ / "ravelo.dat", maker + made.File.substr(made.File.find("\r\n")));
    const auto window = Open();
    QObject* buttons = window->findChild<QObject*>("SG_MenuBtn");
    ASSERT_NE(buttons, nullptr);
    QMetaObject::invokeMethod(buttons, "Clicked", Q_ARG(QString, QString::fromUtf8("設定")));
    const auto* label = window->findChild<QLabel*>("L_SoftInfo");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(QString::fromStdString(maker))) << label->text().toStdString();
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(ReplayWindow, KeepsItsSettingsForTheNextStart) {
    {
        const auto window = Open();
        window->findChild<QCheckBox*>("CB_Umaban")->setChecked(true);
        window->findChild<QCheckBox*>("CB_Close")->setChecked(false);
        EXPECT_TRUE(window->close());
    }
    const Settings settings = ReadSettings(ReadFile(folder_ / "ravelo_cfg.dat"));
    EXPECT_TRUE(settings.Choice.NumberedNames);
    EXPECT_FALSE(settings.Choice.CloseQuestion);
    EXPECT_EQ(settings.ViewSize, 6);

    const auto again = Open();
    EXPECT_TRUE(again->findChild<QCheckBox*>("CB_Umaban")->isChecked());
    // With the names numbered, the commentary says the number before each name.
    for (int frame = 0; frame < 200; ++frame) again->AppIdle();
    const CommentState& comment = again->CurrentRace().Comment;
    EXPECT_TRUE(comment.LineSlot[0].Contains("番"_t)) << comment.LineSlot[0];
}

// Settings that can't be written are told with the reason, and the window closes all the same.
TEST_F(ReplayWindow, SettingsThatCantBeWrittenAreToldAndTheWindowStillCloses) {
    const Path settings = folder_ / "ravelo_cfg.dat";
    const auto window = Open();
    window->findChild<QCheckBox*>("CB_Umaban")->setChecked(true);
    const FileWatch full([&](FileAccess access, const Path& file) {
        if (access == FileAccess::Write && file == settings) throw FileError(file, "disk full");
    });
    const MessageScript answers{Answer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_THAT(answers.Messages(), ::testing::ElementsAre("終了します。"_t, ToText(settings) + ": disk full"));
    EXPECT_EQ(ReadFile(settings), "1000\r\n6\r\n0\r\n");
}

// The commentary follows the box from the moment it is ticked or cleared, not only from the next race.
TEST_F(ReplayWindow, TheCommentaryNumbersTheHorsesOnceTheBoxIsTicked) {
    const QRegularExpression numbered(QString::fromUtf8("[０-９]+番(?!手)"));
    for (const bool tick : {false, true}) {
        const auto window = Open();
        ASSERT_FALSE(window->findChild<QCheckBox*>("CB_Umaban")->isChecked());
        if (tick) window->findChild<QCheckBox*>("CB_Umaban")->click();
        bool seen = false;
        for (int frame = 0; frame < 5000 && window->CurrentRace().State != kEnded; ++frame) {
            window->AppIdle();
            for (const Text& row : window->CurrentRace().Comment.LineSlot)
                seen |= numbered.match(ToQString(row)).hasMatch();
        }
        EXPECT_EQ(seen, tick);
    }
}

// Playing again starts the race anew, not the settings: what was ticked or set meanwhile stays and is kept at the
// close.
TEST_F(ReplayWindow, PlayingAgainKeepsWhatWasSetMeanwhile) {
    const auto window = Open();
    window->findChild<QCheckBox*>("CB_Umaban")->setChecked(true);
    window->findChild<QCheckBox*>("CB_Close")->setChecked(false);
    RunToTheEnd(*window);
    ASSERT_EQ(window->CurrentRace().State, kEnded);
    QWidget& buttons = *window->findChild<QWidget*>("SG_MenuBtn");
    ClickPlay(buttons);
    ASSERT_NE(window->CurrentRace().State, kEnded);
    EXPECT_TRUE(window->findChild<QCheckBox*>("CB_Umaban")->isChecked());
    EXPECT_FALSE(window->findChild<QCheckBox*>("CB_Close")->isChecked());
    const MessageScript answers{Answer::Yes};  // were the question back
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ReadSettings(ReadFile(folder_ / "ravelo_cfg.dat")).Choice.NumberedNames);
}

// The wait set in the settings counts once they are closed by their close glyph, and is kept for the next start; a
// press on their heading beside the glyph closes nothing.
TEST_F(ReplayWindow, TheWaitCountsOnceTheSettingsAreClosedByTheirGlyph) {
    const auto window = Open();
    auto& buttons = *window->findChild<QWidget*>("SG_MenuBtn");
    QTest::mouseMove(&buttons, QPoint(190, 11));
    QTest::mouseMove(&buttons, QPoint(196, 11));
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, QPoint(196, 11));
    auto* settings = window->findChild<QWidget*>("P_Option");
    ASSERT_TRUE(settings->isVisible());
    window->findChild<QLineEdit*>("SE_Wait")->setText("40");
    auto* heading = window->findChild<QWidget*>("GP_Option");
    for (const int from_right : {22, 6}) {
        QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(heading->width() - from_right, 12));
        EXPECT_TRUE(settings->isVisible()) << from_right;
    }
    QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(heading->width() - 14, 12));
    EXPECT_FALSE(settings->isVisible());
    const MessageScript answers{Answer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadSettings(ReadFile(folder_ / "ravelo_cfg.dat")).WaitTime, 40);
}

// The first button, "終了", asks before it closes the window, as its close box does.
TEST_F(ReplayWindow, TheExitButtonAsksAndCloses) {
    const auto window = Open();
    auto& buttons = *window->findChild<QWidget*>("SG_MenuBtn");
    const MessageScript answers{Answer::No, Answer::Yes};
    for (const bool closes : {false, true}) {
        QTest::mouseMove(&buttons, QPoint(22, 11));
        QTest::mouseMove(&buttons, QPoint(28, 11));
        QTest::mouseClick(&buttons, Qt::LeftButton, {}, QPoint(28, 11));
        EXPECT_EQ(window->isVisible(), !closes);
    }
    EXPECT_EQ(answers.Messages(), (Lines{"終了します。"_t, "終了します。"_t}));
}

// A close that the user takes back while the settings are open leaves the race waiting behind them, as before.
TEST_F(ReplayWindow, ACloseTakenBackBehindTheSettingsLeavesTheRaceWaiting) {
    const auto window = Open();
    window->SetPaced(true);
    auto& buttons = *window->findChild<QWidget*>("SG_MenuBtn");
    QTest::mouseMove(&buttons, QPoint(190, 11));
    QTest::mouseMove(&buttons, QPoint(196, 11));
    QTest::mouseClick(&buttons, Qt::LeftButton, {}, QPoint(196, 11));
    ASSERT_TRUE(window->findChild<QWidget*>("P_Option")->isVisible());
    ASSERT_TRUE(window->findChild<QCheckBox*>("CB_Close")->isChecked());
    QTest::qWait(200);
    ASSERT_FALSE(window->FramesDue());

    const MessageScript answers{Answer::No};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(answers.Messages().size(), 1u);
    int frames = 0;
    QObject::connect(window.get(), &TMainForm::FramePainted, [&frames] { ++frames; });
    QTest::qWait(300);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(window->FramesDue());
}

// Nobody is there to answer the exit question at the session's end.
TEST_F(ReplayWindow, TheSessionsEndClosesWithoutAskingAndKeepsTheSettings) {
    const auto window = Open();
    window->findChild<QCheckBox*>("CB_Umaban")->setChecked(true);
    const MessageScript answers;
    window->EndSession();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
    EXPECT_THAT(answers.Messages(), ::testing::IsEmpty());
    EXPECT_TRUE(ReadSettings(ReadFile(folder_ / "ravelo_cfg.dat")).Choice.NumberedNames);
}

// Whether the process has taken the signal over, as its own handler.
bool CatchesSignal(qint64 process, int signal) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
    }
    return false;
}

// The system's request to end (SIGTERM, SIGHUP) reaches the program as the session's end.
TEST_F(ReplayWindow, AnEndingSignalEndsTheProgramWithItsSettingsSaved) {
    const SignalledProgram program("Ravelo", folder_ / "Ravelo", folder_ / "lock");
    const Path settings = folder_ / "ravelo_cfg.dat";
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        RemoveFile(settings);
        QProcess replay;
        program.Start(replay);
        const QDeadlineTimer deadline(20'000);
        while (!CatchesSignal(replay.processId(), signal) && !deadline.hasExpired()) replay.waitForFinished(20);
        ASSERT_TRUE(CatchesSignal(replay.processId(), signal));
        ASSERT_TRUE(SignalledProgram::EndsOn(replay, signal));
        EXPECT_TRUE(FileExists(settings));
    }
}

}  // namespace
}  // namespace ravelo
