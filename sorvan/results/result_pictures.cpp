#include "sorvan/results/result_pictures.h"

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"
#include "sorvan/results/result_look.h"

namespace sorvan {
namespace {

constexpr int kConditionsPoints = 10;
constexpr int kCoursePoints = 12;
constexpr int kNamePoints = 16;
constexpr int kPayoutPoints = 9;

struct BlockLook {
    const char* Label;
    Color Fill;
    Color TopLine;
    Color BottomLine;
};

// In the order of PayoutKind.
constexpr BlockLook kBlockLooks[kPayoutKindCount] = {
    {"単勝", Rgb(0, 0, 176), Rgb(191, 175, 255), Rgb(0, 0, 63)},
    {"複勝", Rgb(232, 0, 0), Rgb(255, 143, 159), Rgb(95, 0, 0)},
    {"枠連", Rgb(0, 152, 0), Rgb(143, 191, 143), Rgb(0, 63, 0)},
    {"馬連", Rgb(192, 0, 192), Rgb(223, 152, 223), Rgb(63, 0, 63)},
    {"ワイド", Rgb(0, 160, 232), Rgb(0, 208, 255), Rgb(0, 15, 79)},
    {"馬単", Rgb(224, 216, 0), Rgb(255, 255, 240), Rgb(95, 80, 0)},
    {"３連複", Rgb(16, 96, 255), Rgb(112, 208, 255), Rgb(0, 0, 79)},
    {"３連単", Rgb(248, 152, 63), Rgb(255, 239, 127), Rgb(127, 48, 0)},
};

void DrawLabels(QPainter& painter, const std::vector<ChartLabel>& labels, const FontSpec& font, Color ink) {
    for (const ChartLabel& label : labels) DrawCellText(painter, {label.At.X, label.At.Y}, label.Caption, font, ink);
}

void DrawSeries(QPainter& painter, const std::vector<ChartPoint>& laps, Color color) {
    QPolygon line({QPoint(LapChart::kLeft, LapChart::kFoot)});
    for (const ChartPoint lap : laps) {
        FillRect(painter, {lap.X - 1, lap.Y - 1, 4, 6}, color);
        line.append({lap.X - 2, lap.Y});
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ToQColor(color), 2));
    painter.drawPolyline(line);
    painter.restore();
}

// The vertical lines stop short of the times, whose decimal points they would hide.
void DrawGridLines(QPainter& painter, const QRect& rect, const LapChart& chart, const Font& time_font) {
    QRegion free(rect);
    for (const auto* labels : {&chart.LapLabels, &chart.RunningTimes}) {
        for (const ChartLabel& label : *labels) {
            free -= QRect(label.At.X - 1, label.At.Y - 1, time_font.Width(label.Caption) + 2, time_font.Height() + 3);
        }
    }
    painter.save();
    painter.setClipRegion(free);
    for (const int x : chart.GridLines) DrawLine(painter, {x, LapChart::kTop}, {x, LapChart::kFoot}, kGray);
    painter.restore();
    for (const int y : {LapChart::kTop, LapChart::kBottom}) {
        DrawLine(painter, {LapChart::kLeft, y}, {chart.GridLines.back(), y}, kGray);
    }
}

void DrawLapGraph(QPainter& painter, const QRect& rect, const LapChart& chart) {
    DrawGradation(painter, rect, {kWhite, Rgb(217, 250, 255)}, GradientDirection::TopToBottom, kBlack);
    const FontSpec time_font{.Points = 8, .Bold = true};
    DrawGridLines(painter, rect, chart, GetFont(time_font));
    DrawLabels(painter, chart.DistanceLabels, {.Points = 8}, kBlue);
    DrawLabels(painter, chart.SecondLabels, {.Points = 8}, kBlack);
    DrawSeries(painter, chart.StandardLaps, kBlack);
    DrawSeries(painter, chart.RaceLaps, kRed);
    DrawLabels(painter, chart.LapLabels, time_font, kGreen);
    DrawLabels(painter, chart.RunningTimes, time_font, kBlue);
}

}  // namespace

BannerPicture::BannerPicture(const Zoom& zoom) : zoom_(zoom) {
    setObjectName("I_Info");
    setFixedHeight(std::max(Scaled(40, zoom.CtrlScale), SecondLineTop() + GetFont(FontOf(kNamePoints)).Height() + 2));
}

void BannerPicture::SetBanner(RaceBanner banner) {
    banner_ = std::move(banner);
    update();
}

FontSpec BannerPicture::FontOf(int points) const {
    return {.Face = "ＭＳ Ｐゴシック"_t, .Points = zoom_.FontPlus + points, .Bold = true};
}

int BannerPicture::SecondLineTop() const {
    return 4 + GetFont(FontOf(kConditionsPoints)).Height();
}

void BannerPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FillRect(painter, rect(), kRaceBannerColor);
    FrameRect(painter, rect(), kBlack);
    const int margin = Scaled(4, zoom_.CtrlScale);
    const int top = SecondLineTop();
    DrawOutlineText(painter, {margin, 4}, banner_.Conditions, FontOf(kConditionsPoints));
    const int course = DrawOutlineText(painter, {margin, top + margin}, banner_.Course, FontOf(kCoursePoints));
    const int left = std::max(Scaled(40, zoom_.CtrlScale), margin + course + 4);
    DrawOutlineText(painter, {left, top}, banner_.Name, FontOf(kNamePoints));
}

LapPicture::LapPicture() {
    setObjectName("I_LapTime");
    setFixedHeight(LapChart::kHeight);
}

void LapPicture::SetRace(Text race_line, Text standard_laps) {
    race_line_ = std::move(race_line);
    standard_laps_ = std::move(standard_laps);
    update();
}

void LapPicture::paintEvent(QPaintEvent*) {
    const std::optional<LapChart> chart = MakeLapChart(RaceLine(race_line_), standard_laps_, width());
    if (!chart) return;
    QPainter painter(this);
    DrawLapGraph(painter, rect(), *chart);
}

// The lines keep their spacing under a larger font, for as long as it fits.
PayoutPicture::PayoutPicture(const Zoom& zoom)
    : scale_(zoom.CtrlScale),
      font_(GetFont({.Points = kPayoutPoints + zoom.FontPlus, .Bold = true})),
      line_height_(std::max(GetFont().Height() * 3 / 2, font_.Height() + 2)) {
    setObjectName("I_Haitou");
}

void PayoutPicture::SetBlocks(std::vector<PayoutBlock> blocks) {
    blocks_ = std::move(blocks);
    QSize size(17 * font_.Width(" ") + 8, 0);
    for (const PayoutBlock& block : blocks_) {
        size.rheight() += HeightOf(block);
        for (const PaidCombination& paid : block.Paid) {
            size.setWidth(std::max(size.width(), AmountLeft(block.Kind) + font_.Width(paid.Amount) + 2));
        }
    }
    setFixedSize(size);
    update();
}

// A trifecta's amount is two digits wider, and ends where the others end.
int PayoutPicture::AmountLeft(PayoutKind kind) const {
    const int left = std::max(Scaled(38, scale_), font_.Width("18-18") + 4);
    return kind == PayoutKind::Sanrentan ? left - 2 * font_.Width(" ") : left;
}

void PayoutPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int top = 0;
    for (const PayoutBlock& block : blocks_) {
        const PaintArea area(painter, {0, top, width(), HeightOf(block)});
        DrawBlock(painter, block);
        top += HeightOf(block);
    }
}

void PayoutPicture::DrawBlock(QPainter& painter, const PayoutBlock& block) const {
    const BlockLook& look = kBlockLooks[static_cast<int>(block.Kind)];
    FillRect(painter, {0, 0, width(), HeightOf(block)}, look.Fill);
    FillRect(painter, {0, 0, width(), 1}, look.TopLine);
    FillRect(painter, {0, HeightOf(block) - 1, width(), 1}, look.BottomLine);

    FontSpec label_font = font_.Spec();
    if (block.Kind == PayoutKind::Fukusho) label_font.Points = kPayoutPoints;
    DrawOutlineText(painter, {Scaled(2, scale_), 3}, Text::FromUtf8(look.Label), label_font);

    const int left = Scaled(block.Kind <= PayoutKind::Wakuren ? 1 : 2, scale_);
    int line = 0;
    for (const PaidCombination& paid : block.Paid) {
        DrawOutlineText(painter, {left, (line + 1) * line_height_ + 2}, paid.Combination, font_.Spec());
        line += block.LinesPerCombination();
        DrawOutlineText(painter, {AmountLeft(block.Kind), line * line_height_ + 2}, paid.Amount, font_.Spec());
    }
}

}  // namespace sorvan
