#include "platform/ui/message_box.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace sorvan {
namespace {

void PressInNextBox(Qt::Key key) {
    QTimer::singleShot(0, [key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->windowTitle(), "題名");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        QTest::keyClick(box, key);
    });
}

TEST(MessageBoxes, EnterTakesTheDefaultAndEscapeNeverAgrees) {
    SetMessageCaption("題名"_t);
    PressInNextBox(Qt::Key_Return);
    EXPECT_TRUE(AskYesNo("<b>?</b>"));
    PressInNextBox(Qt::Key_Return);
    EXPECT_FALSE(AskYesNo("?", Answer::No));
    PressInNextBox(Qt::Key_Escape);
    EXPECT_FALSE(AskYesNo("?"));
    PressInNextBox(Qt::Key_Escape);
    EXPECT_EQ(AskYesNoCancel("?"), Answer::Cancel);
}

// Taken for no, Escape or the close box would throw away what was typed: only a button says whether to save it.
TEST(MessageBoxes, OnlyAButtonAnswersWhetherToSave) {
    SetMessageCaption("題名"_t);
    for (const auto& [button, saved] : {std::pair{QMessageBox::No, false}, std::pair{QMessageBox::Yes, true}}) {
        bool stayed = false;
        QTimer::singleShot(0, [&, button = button] {
            const QPointer box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            QTest::keyClick(box, Qt::Key_Escape);
            if (box) box->close();
            stayed = box && box->isVisible();
            if (box) box->button(button)->click();
        });
        EXPECT_EQ(AskToSave("保存しますか？"_t), saved);
        EXPECT_TRUE(stayed);
    }
}

// A script's Enter answers each kind of question as Enter answers its box, also one whose default is none of its
// buttons.
TEST(MessageBoxes, AScriptedEnterAnswersAsTheBoxWould) {
    SetMessageCaption("題名"_t);
    const auto yes = [](bool agreed) { return agreed ? Answer::Yes : Answer::No; };
    const std::pair<const char*, std::function<Answer()>> questions[] = {
        {"yes or no", [&] { return yes(AskYesNo("?")); }},
        {"yes or no, no by default", [&] { return yes(AskYesNo("?", Answer::No)); }},
        {"yes or no, cancel by default", [&] { return yes(AskYesNo("?", Answer::Cancel)); }},
        {"yes, no or cancel", [] { return AskYesNoCancel("?"); }},
        {"yes, no or cancel, no by default", [] { return AskYesNoCancel("?", Answer::No); }},
        {"yes, no or cancel, cancel by default", [] { return AskYesNoCancel("?", Answer::Cancel); }},
        {"save", [&] { return yes(AskToSave("?")); }},
    };
    for (const auto& [name, ask] : questions) {
        PressInNextBox(Qt::Key_Return);
        const Answer in_the_box = ask();
        MessageScript script;
        script.WillPressEnter();
        EXPECT_EQ(ask(), in_the_box) << name;
    }
}

// The face draws "_" below its descent, where the last line of a message would cut it off: a path must read whole.
TEST(MessageBoxes, AnUnderscoreOnTheLastLineShows) {
    const auto picture = [](TextView text) {
        QImage image;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            image = box->findChild<QLabel*>("qt_msgbox_label")->grab().toImage();
            QTest::keyClick(box, Qt::Key_Return);
        });
        ShowMessage(text);
        return image;
    };
    EXPECT_NE(picture("開けません。\n/tmp/a_b"_t), picture("開けません。\n/tmp/a b"_t));
}

// A failure shows the box of an error, and a notice the box of a notice.
TEST(MessageBoxes, EachKindOfMessageShowsItsIcon) {
    const std::pair<MessageIcon, QMessageBox::Icon> cases[] = {
        {MessageIcon::Information, QMessageBox::Information},
        {MessageIcon::Warning, QMessageBox::Warning},
        {MessageIcon::Error, QMessageBox::Critical},
        {MessageIcon::None, QMessageBox::NoIcon},
    };
    for (const auto& [icon, shown] : cases) {
        QMessageBox::Icon seen = QMessageBox::Question;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            seen = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        ShowMessage("!", icon);
        EXPECT_EQ(seen, shown) << static_cast<int>(icon);
    }
}

TEST(MessageBoxes, AScriptAnswersOnlyQuestionsAndThenDeclines) {
    MessageScript script{Answer::Yes};
    ShowMessage("a");
    EXPECT_TRUE(AskYesNo("b"));
    EXPECT_FALSE(AskYesNo("c"));
    EXPECT_THAT(script.Messages(), testing::ElementsAre(Text("a"), Text("b"), Text("c")));
}

// At the end of the session nobody is there to say no, also to the question that is open then. In a process of its
// own, as the boxes stay unseen from then on.
TEST(MessageBoxes, WhatWasTypedIsSavedOnceTheBoxesCloseUnseen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [] { CloseBoxesUnseen(); });
            const bool open = AskToSave("保存しますか？"_t);
            const bool later = AskToSave("保存しますか？"_t);
            std::exit(open && later && !AskYesNo("?") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sorvan
