#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "common/controls/buttons.h"
#include "common/controls/cell_text.h"
#include "common/controls/panels.h"
#include "common/controls/progress_bar.h"
#include "common/controls/tab_strip.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

TEST(GradationPanel, BandsWidenOnLongPanels) {
    TGradationPanelN panel;
    panel.SetColors({Rgb(0, 255, 0), Rgb(255, 0, 0)});
    panel.SetGradationBevel(false);
    panel.resize(600, 20);
    EXPECT_EQ(PixelAt(panel, {301, 0}), Rgb(127, 128, 0));
    EXPECT_EQ(PixelAt(panel, {599, 0}), Rgb(254, 1, 0));
}

TEST(GradationPanel, CutsItsCaptionBetweenCharacters) {
    TGradationPanelN panel;
    panel.resize(48, 22);
    panel.SetCaption("出馬表示");
    const QImage cut = panel.grab().toImage();
    panel.SetCaption("出馬");
    EXPECT_EQ(panel.grab().toImage(), cut);
}

TEST(GradationButton, SinksWhilePressedAndIsFlatAndDeafWhenDisabled) {
    TGradationButton button;
    const QSignalSpy clicked(&button, &QAbstractButton::clicked);
    EXPECT_EQ(PixelAt(button, {10, 1}), kWhite);
    EXPECT_EQ(PixelAt(button, {10, 17}), kBlack);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(PixelAt(button, {10, 1}), kBlack);
    EXPECT_NE(PixelAt(button, {10, 17}), kBlack);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::RightButton);

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(PixelAt(button, {10, 3}), kSilver);
    EXPECT_EQ(PixelAt(button, {10, 17}), kGray);
    EXPECT_EQ(clicked.size(), 1);
}

TEST(GradationSwitch, OnlyTheProgramMovesIt) {
    TGradationSwitch control;
    control.SetDownShadowColor(kRed);
    const QSignalSpy clicked(&control, &QAbstractButton::clicked);
    QTest::mouseClick(&control, Qt::LeftButton);
    EXPECT_FALSE(control.Down());
    control.SetDown(true);
    EXPECT_EQ(PixelAt(control, {10, 1}), kRed);
    EXPECT_EQ(clicked.size(), 1);
}

// As a mouse makes it: the second press comes as a double click.
void DoubleClick(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton);
    QTest::mouseDClick(&widget, Qt::LeftButton);
    QTest::mouseRelease(&widget, Qt::LeftButton);
}

// A command bound to a button, such as deleting the selected ticket, would otherwise run twice.
TEST(GradationButton, ADoubleClickIsOneClickAndTheNextClickCountsAgain) {
    TGradationButton button;
    TGradationSwitch control;
    for (QAbstractButton* pressed : std::initializer_list<QAbstractButton*>{&button, &control}) {
        const QSignalSpy clicked(pressed, &QAbstractButton::clicked);
        DoubleClick(*pressed);
        EXPECT_EQ(clicked.size(), 1) << pressed->metaObject()->className();
        QTest::mouseClick(pressed, Qt::LeftButton);
        EXPECT_EQ(clicked.size(), 2) << pressed->metaObject()->className();
    }
}

// A double-click of the left button is one on the panel, as the video window's heading takes it; the second press of
// another button is only a press.
TEST(GradationPanel, ADoubleClickOfTheLeftButtonAloneIsOne) {
    TGradationPanelN panel;
    panel.resize(100, 20);
    const QSignalSpy double_clicked(&panel, &Panel::DoubleClicked);
    const QSignalSpy pressed(&panel, &Panel::MousePressed);
    QTest::mouseDClick(&panel, Qt::LeftButton);
    EXPECT_EQ(double_clicked.size(), 1);
    const qsizetype presses = pressed.size();
    QTest::mouseDClick(&panel, Qt::RightButton);
    EXPECT_EQ(double_clicked.size(), 1);
    EXPECT_EQ(pressed.size(), presses + 1);
}

// The toolkit makes a quick press after a click nearby a double click, whichever control it lands on: on the next
// button of a row, or where the pointer came back to after leaving, it is a click of its own.
TEST(GradationButton, AQuickClickAfterAClickElsewhereCounts) {
    TGradationButton button;
    TGradationSwitch control;
    const auto leave = [](QWidget& widget) {
        QEvent left(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &left);
    };
    for (QAbstractButton* pressed : std::initializer_list<QAbstractButton*>{&button, &control}) {
        QAbstractButton& neighbour = pressed == &button ? static_cast<QAbstractButton&>(control) : button;
        const QSignalSpy clicked(pressed, &QAbstractButton::clicked);
        QTest::mouseClick(&neighbour, Qt::LeftButton);
        leave(neighbour);
        QTest::mouseDClick(pressed, Qt::LeftButton);
        QTest::mouseRelease(pressed, Qt::LeftButton);
        EXPECT_EQ(clicked.size(), 1) << pressed->metaObject()->className();

        QTest::mouseClick(pressed, Qt::LeftButton);
        leave(*pressed);
        QTest::mouseDClick(pressed, Qt::LeftButton);
        QTest::mouseRelease(pressed, Qt::LeftButton);
        EXPECT_EQ(clicked.size(), 3) << pressed->metaObject()->className();
        leave(*pressed);
    }
}

int LastFilledColumn(TGradationProgressBar& bar) {
    const QImage image = bar.grab().toImage();
    int x = image.width() - 1;
    while (x >= 0 && image.pixelColor(x, 8) != Qt::red) --x;
    return x;
}

TEST(ProgressBar, FillsUpToItsFrameInWholeSegments) {
    const struct {
        int Segment, Position, LastFilled;
    } cases[] = {{0, 0, -1}, {0, 50, 97}, {0, 100, 198}, {0, 130, 198}, {8, 4, -1}, {8, 50, 88}, {8, 100, 198}};
    for (const auto& [segment, position, last_filled] : cases) {
        TGradationProgressBar bar;
        bar.resize(200, 16);
        bar.SetProgressWidth(segment);
        bar.SetSkipWidth(2);
        bar.Reset(position);
        EXPECT_EQ(LastFilledColumn(bar), last_filled) << segment << ", " << position;
    }
}

TEST(ProgressBar, IgnoresImpossibleValues) {
    TGradationProgressBar bar;
    bar.SetMax(0);
    bar.SetPosition(101);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Position(), 0);
}

TEST(CellText, MeasuresVerticalTextAndCapsOnlyWhatItDraws) {
    EXPECT_EQ(GetTextSize("馬名"_t, {.Points = 9}, TextDirection::Vertical), QSize(12, 24));
    EXPECT_EQ(GetTextSize("馬名"_t, {.Points = 7}, TextDirection::Vertical), QSize(10, 20));
    EXPECT_GT(GetTextSize("馬"_t, {.Points = 80}).width(), 100);
    EXPECT_EQ(GetTextMargin(8, GetFont()), 0);

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(DrawOutlineText(painter, {}, "  ", {.Points = 80}, {}, kRed), 16);
    EXPECT_EQ(image.pixelColor(16, 16), Qt::red);
    EXPECT_EQ(image.pixelColor(17, 16), Qt::white);
}

TEST(TabStrip, PassesOverGreyTabsAndLetsItsOwnerRefuse) {
    TabStrip tabs;
    tabs.SetTabs({"出馬表", "オッズ", "参考レース", "成績"});
    tabs.SetTabEnabled(1, false);
    tabs.SetTabHook([](int tab) { return tab != 3; });
    ShowAndActivate(tabs);
    EXPECT_EQ(tabs.Cell(1, 0), "0オッズ"_t);

    ClickCell(tabs, {1, 0});
    ClickCell(tabs, {3, 0});
    EXPECT_EQ(tabs.CurrentTab(), 0);
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(tabs.CurrentTab(), 2);
    EXPECT_NE(PixelAt(tabs, {200, 0}), tabs.BackColor()) << "the chosen tab is taller";
    EXPECT_EQ(PixelAt(tabs, {40, 0}), tabs.BackColor());
}

}  // namespace
}  // namespace sorvan
