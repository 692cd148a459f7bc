#include "sorvanprint/gradation_panel_bl.h"

#include <gmock/gmock.h>

#include <QImage>

#include "platform/ui/canvas.h"

namespace sorvanprint {
namespace {

using namespace sorvan;

// The number of columns where the colour changes from the one before, along the top row.
int Bands(TGradationPanelBL& panel) {
    const QImage image = panel.grab().toImage();
    int bands = 1;
    for (int x = 1; x < image.width(); ++x)
        bands += image.pixel(x, image.height() / 2) != image.pixel(x - 1, image.height() / 2);
    return bands;
}

TGradationPanelBL& Plain(TGradationPanelBL& panel, int width) {
    panel.resize(width, 30);
    panel.SetGradationBevel(false);
    panel.SetIconClose(false);
    panel.SetIconMaximize(false);
    panel.SetIconMinimize(false);
    panel.SetGradationStartColor(kBlack);
    panel.SetGradationEndColor(Rgb(255, 255, 255));
    return panel;
}

TEST(GradationPanelBL, PaintsOneBandForEach255thOfItsWidth) {
    TGradationPanelBL narrow;
    EXPECT_EQ(Bands(Plain(narrow, 300)), 255);  // 300 bands of one pixel, but only 256 greys
    TGradationPanelBL wide;
    const QImage image = Plain(wide, 600).grab().toImage();
    for (int x = 0; x + 1 < 600; x += 2) EXPECT_EQ(image.pixel(x, 15), image.pixel(x + 1, 15)) << x;
    EXPECT_NE(image.pixel(0, 15), image.pixel(598, 15));
}

TEST(GradationPanelBL, StripesAreAtLeastOnePixelWide) {
    TGradationPanelBL panel;
    Plain(panel, 40).SetABorderLine(true);
    panel.SetABorderSize(0);
    EXPECT_EQ(Bands(panel), 40);
    EXPECT_EQ(panel.ABorderSize(), 1);
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixel(0, 10), qRgb(255, 255, 255));  // the end colour comes first
}

TEST(GradationPanelBL, ACentredCaptionTooWideStartsAt17) {
    TGradationPanelBL panel;
    panel.resize(60, 24);
    panel.SetACenter(true);
    panel.SetCaption("とても長い見出しの文字列です"_t);
    EXPECT_EQ(panel.CaptionLeft(), 17);
    panel.resize(400, 24);
    EXPECT_GT(panel.CaptionLeft(), 17);
    panel.SetACenter(false);
    EXPECT_EQ(panel.CaptionLeft(), 8);
}

TEST(GradationPanelBL, ACentredCaptionStandsMidwayButNeverNearerTheEdgeThan17) {
    TGradationPanelBL panel;
    panel.SetACenter(true);
    const Text caption = "見出し"_t;
    const int width = GetFont(panel.font()).Width(caption);
    ASSERT_GT(width, 0);
    struct Case {
        int PanelWidth;
        TextView Caption;
        int Left;
    };
    const Case cases[] = {
        {width + 200, caption, 100}, {width + 36, caption, 18}, {width + 34, caption, 17},
        {width + 30, caption, 17},   {width - 10, caption, 17}, {200, {}, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PanelWidth);
        panel.resize(c.PanelWidth, 24);
        panel.SetCaption(Text(c.Caption));
        EXPECT_EQ(panel.CaptionLeft(), c.Left);
    }
}

}  // namespace
}  // namespace sorvanprint
