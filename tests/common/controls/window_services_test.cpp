#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLabel>

#include <climits>

#include "common/controls/buttons.h"
#include "common/controls/panels.h"
#include "common/controls/tab_strip.h"
#include "common/controls/window_shape.h"
#include "common/controls/zoom.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

template <class Control>
Control& AddNamed(QWidget& parent, const char* name) {
    auto* control = new Control;
    control->setObjectName(name);
    parent.layout() ? parent.layout()->addWidget(control) : control->setParent(&parent);
    return *control;
}

int PointsOf(const QWidget& control) {
    return GetFont(control.font()).Spec().Points;
}

TEST(Zoom, EnlargesEachListedFontExactlyOnce) {
    QWidget window;
    auto& back = AddNamed<QWidget>(window, "P_Back");
    auto& grid = AddNamed<StringGrid>(back, "SG_Race");
    auto& tabs = AddNamed<TabStrip>(back, "SG_DenmaTab");
    auto& unlisted = AddNamed<QLabel>(back, "Label1");
    auto& toolbar = AddNamed<TGradationPanelN>(back, "GP_Toolbar");
    auto& tool = AddNamed<QLabel>(AddNamed<QWidget>(toolbar, ""), "L_Tool");
    ApplyZoom(window, {.FontPlus = 2}, {.FontPrefixes = "GP_ L_ SG_", .KeepChildrenOf = {"GP_Toolbar"}});
    ShowAndActivate(window);

    EXPECT_EQ(PointsOf(back), 11);
    EXPECT_EQ(PointsOf(toolbar), 11);
    EXPECT_EQ(grid.CellFont().Spec().Points, 11);
    EXPECT_EQ(PointsOf(tabs), 9);
    EXPECT_EQ(PointsOf(unlisted), 9);
    EXPECT_EQ(PointsOf(tool), 9);
}

TEST(Zoom, ScalesControlsInsideAndOutsideLayouts) {
    QWidget window;
    new QVBoxLayout(&window);
    auto& button = AddNamed<TGradationButton>(window, "GB_OK");
    auto& bar = AddNamed<TGradationPanelN>(window, "GP_Menu");
    bar.setFixedHeight(28);
    auto& placed = AddNamed<TRoundPanel>(bar, "RP_Baba1");
    placed.setGeometry(10, 4, 50, 20);
    ApplyZoom(window, {.CtrlScale = 1.5});
    ShowAndActivate(window);

    EXPECT_EQ(button.size(), QSize(96, 30));
    EXPECT_EQ(bar.height(), 42);
    EXPECT_EQ(placed.geometry(), QRect(10, 6, 75, 30));
}

TEST(SetFormBounds, KeepsARememberedWindowOnTheScreenAndWithinItsLimits) {
    constexpr Bounds kDefault{10, 20, 510, 420};
    const struct {
        RememberedBounds Remembered;
        Bounds Expected;
    } cases[] = {
        {{kBoundsNotStored}, kDefault},
        {{{100, 100, 700, 600}, false}, kDefault},
        {{{100, 50, 400, 2050}}, {100, 50, 500, 950}},
        {{{-50, 800, 550, 1200}}, {0, 0, 600, 400}},
        {{{INT_MIN, 0, INT_MAX, 0}}, {0, 0, 1200, 300}},
        // Placed on a larger screen, more off this one than on: back on it whole, where it fits.
        {{{1000, 400, 1680, 800}}, {344, 400, 1024, 800}},
        {{{20, 700, 520, 1000}}, {20, 468, 520, 768}},
        // Left by the user sticking out a little.
        {{{700, 500, 1200, 900}}, {700, 500, 1200, 900}},
        // Only the place remembered: the window keeps its own size, and comes back on the screen whole.
        {{{900, 600, kNotStored, kNotStored}}, {524, 368, 1024, 768}},
        {{{900, 600, kNotStored, 900}}, {524, 600, 1024, 900}},
    };
    for (const auto& [remembered, expected] : cases) {
        Bounds bounds = kDefault;
        SetFormBounds(bounds, remembered, {.Min = {400, 300}, .Max = {1200, 900}}, {1024, 768});
        EXPECT_EQ(bounds, expected) << remembered.Stored.Left;
    }
}

TEST(SetRoundRegion, FollowsThePanelsSize) {
    TRoundPanel panel;
    panel.resize(50, 20);
    SetRoundRegion(panel, 10);
    ShowAndActivate(panel);
    panel.resize(100, 30);
    EXPECT_TRUE(panel.mask().contains(QPoint(99, 15)));
    EXPECT_FALSE(panel.mask().contains(QPoint(99, 29)));
}

}  // namespace
}  // namespace sorvan
