#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "sorvan/windows/busy.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

// The ways a user changes a list box's item; each reports the choice at once.
struct Way {
    const char* Name;
    std::function<void(QWidget& window, QComboBox& box)> Change;
};

const Way kWays[] = {
    {"wheel", [](QWidget&, QComboBox& box) { TurnWheel(box, 1); }},
    {"key", [](QWidget&, QComboBox& box) { QTest::keyClick(&box, Qt::Key_Down); }},
    {"list",
     [](QWidget& window, QComboBox& box) { ChooseItem(window, box.objectName(), (box.currentIndex() + 1) % 2); }},
};

class ChoiceWhileBusy : public testing::Test {
protected:
    ChoiceWhileBusy() {
        box_.setObjectName("BX_Test");
        box_.addItems({"a", "b", "c"});
        layout_.addWidget(&box_);
        layout_.addWidget(&tick_);
        ConnectChoice(box_, state_, [this] { ++chosen_; });
        ConnectTick(tick_, state_, [this](bool) { ++ticked_; });
        ShowAndActivate(window_);
    }

    AppState state_{Path("/nonexistent")};
    QWidget window_;
    QVBoxLayout layout_{&window_};
    QComboBox box_;
    QCheckBox tick_{"tick"};
    int chosen_ = 0;
    int ticked_ = 0;
};

TEST_F(ChoiceWhileBusy, ARefusedItemIsTakenBackAndATakenOneStays) {
    for (const Way& way : kWays) {
        for (const bool downloading : {true, false}) {
            state_.Downloading = downloading;
            box_.setCurrentIndex(2);
            box_.setCurrentIndex(0);  // what the window sets just before the user's change is in effect
            chosen_ = 0;
            int changes = 0;
            const QMetaObject::Connection counter =
                QObject::connect(&box_, &QComboBox::currentIndexChanged, [&changes] { ++changes; });
            way.Change(window_, box_);
            QCoreApplication::processEvents();
            QObject::disconnect(counter);
            EXPECT_EQ(box_.currentIndex(), downloading ? 0 : 1) << way.Name << downloading;
            EXPECT_EQ(chosen_, downloading ? 0 : 1) << way.Name << downloading;
            EXPECT_EQ(changes, 1) << way.Name << downloading;  // the taking back is not reported
        }
    }
}

// What the window set is in effect, even if the user then picks the same item while busy.
TEST_F(ChoiceWhileBusy, TheItemTheWindowSetIsKept) {
    box_.setCurrentIndex(2);
    QCoreApplication::processEvents();
    SetBusy(state_, true);
    ChooseItem(window_, "BX_Test", 2);
    EXPECT_EQ(box_.currentIndex(), 2);
    TurnWheel(box_, -1);
    QCoreApplication::processEvents();
    EXPECT_EQ(box_.currentIndex(), 2);
    SetBusy(state_, false);
    EXPECT_EQ(chosen_, 0);
}

TEST_F(ChoiceWhileBusy, ARefusedTickIsPutBack) {
    for (const bool on : {false, true}) {
        tick_.setChecked(on);
        state_.Busy = true;
        QTest::mouseClick(&tick_, Qt::LeftButton);
        EXPECT_EQ(tick_.isChecked(), on) << on;
        EXPECT_EQ(ticked_, 0) << on;
        state_.Busy = false;
        QTest::mouseClick(&tick_, Qt::LeftButton);
        EXPECT_EQ(tick_.isChecked(), !on) << on;
        EXPECT_EQ(ticked_, 1) << on;
        ticked_ = 0;
    }
}

constexpr TextView kMeetingRace = "2025112305050611";

// The list boxes of the windows, each of which refuses a choice during a download.
struct Control {
    const char* Name;
    std::function<QWidget&(RunningProgram&)> Open;
};

class WindowChoiceWhileDownloading : public testing::Test, public RunningProgram {
protected:
    WindowChoiceWhileDownloading() {
        UseSampleStore();
        Start();
    }
};

TEST_F(WindowChoiceWhileDownloading, EveryBoxGoesOnShowingTheItemInEffect) {
    const auto window = [](SubWindowKind kind, TextView key = {}) {
        return [kind, key](RunningProgram& program) -> QWidget& {
            program.Main().OpenWindow({kind, Text(key)});
            return program.Window(kind);
        };
    };
    const auto main = [](RunningProgram& program) -> QWidget& { return program.Main(); };
    const Control controls[] = {
        {"BX_Jyou", main},
        {"BX_Type", window(SubWindowKind::Baken)},
        {"BX_Jyou", window(SubWindowKind::Baken)},
        {"BX_Jyou", window(SubWindowKind::Kaisai, kMeetingRace)},
        {"BX_Jouken", window(SubWindowKind::Kaisai, kMeetingRace)},
        {"BX_Jyou", window(SubWindowKind::Album)},
    };
    for (const Control& control : controls) {
        QWidget& shown = control.Open(*this);
        auto& box = FindIn<QComboBox>(shown, control.Name);
        ASSERT_GE(box.count(), 2) << control.Name;
        for (const Way& way : kWays) {
            const int before = box.currentIndex();
            WhileDownloading([&] {
                way.Change(shown, box);
                QCoreApplication::processEvents();
            });
            EXPECT_EQ(box.currentIndex(), before)
                << shown.objectName().toStdString() << " " << control.Name << " " << way.Name;
        }
    }
}

}  // namespace
}  // namespace sorvan
