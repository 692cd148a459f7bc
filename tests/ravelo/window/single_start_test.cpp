// A second start of the replay program, while one runs, warns in a box of its own and starts nothing.

#include "ravelo/window/single_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>

#include "platform/ui/qt_text.h"
#include "tests/support/temp_folder.h"

namespace ravelo {
namespace {

using namespace sorvan;

// The locks of this test lie in a folder of its own, away from a replay program that may be running.
class LockFolder {
public:
    LockFolder() {
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        if (previous != nullptr) previous_ = previous;
        setenv("XDG_RUNTIME_DIR", folder_.Root().c_str(), 1);
    }
    ~LockFolder() {
        if (previous_) {
            setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    LockFolder(const LockFolder&) = delete;
    LockFolder& operator=(const LockFolder&) = delete;

private:
    TempFolder folder_;
    std::optional<std::string> previous_;
};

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
    const LockFolder locks;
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
    const LockFolder locks;
    { const SingleInstance first(kInstanceName); }
    const SingleInstance next(kInstanceName);
    EXPECT_TRUE(next.IsHeld());
}

}  // namespace
}  // namespace ravelo
