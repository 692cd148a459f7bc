// A second start of the replay program, while one runs, warns in a box of its own and starts nothing.

#include "ravelo/window/single_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/qt_text.h"
#include "tests/support/temp_folder.h"

namespace ravelo {
namespace {

using namespace sorvan;

struct SeenBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Shown = 0;
};

// Answers every box that opens with OK, and notes what it said.
SeenBox AnswerBoxes(const std::function<void()>& action) {
    SeenBox seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen = {box->windowTitle(), box->text(), box->icon(), seen.Shown + 1};
        box->button(QMessageBox::Ok)->click();
    });
    watch.start(0);
    action();
    return seen;
}

TEST(SingleStart, ASecondStartIsWarnedOfTheOneThatRuns) {
    // The locks lie in a folder of their own, away from a replay program that may be running.
    const FolderInEnvironment locks("XDG_RUNTIME_DIR");
    const SingleInstance first(kInstanceName);
    ASSERT_TRUE(first.IsHeld());
    EXPECT_EQ(AnswerBoxes([&] { EXPECT_TRUE(IsTheOnlyStart(first)); }).Shown, 0);

    const SingleInstance second(kInstanceName);
    EXPECT_FALSE(second.IsHeld());
    const SeenBox seen = AnswerBoxes([&] { EXPECT_FALSE(IsTheOnlyStart(second)); });
    EXPECT_EQ(seen.Shown, 1);
    EXPECT_EQ(seen.Title, "Ravelo");
    EXPECT_EQ(seen.Text,
              QString::fromUtf8("すでに起動しています。\n別のレースを再生する場合は、終了後、起動して下さい。"));
    EXPECT_EQ(seen.Icon, QMessageBox::Warning);
}

TEST(SingleStart, TheNextStartRunsOnceTheFirstHasEnded) {
    const FolderInEnvironment locks("XDG_RUNTIME_DIR");
    { const SingleInstance first(kInstanceName); }
    const SingleInstance next(kInstanceName);
    EXPECT_TRUE(next.IsHeld());
}

}  // namespace
}  // namespace ravelo
