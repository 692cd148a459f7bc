#include "common/controls/tab_strip.h"

#include <QKeyEvent>
#include <QPaintDevice>
#include <QPainterPath>

#include <map>
#include <tuple>

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

constexpr int kTabHeight = 20;

struct TabFace {
    int Top;
    Gradient Colors;
};

constexpr TabFace kSelectedFace{0, {Rgb(104, 160, 255), Rgb(32, 80, 224)}};
constexpr TabFace kDarkFace{2, {Rgb(100, 116, 138), Rgb(56, 70, 92)}};
constexpr TabFace kGreyFace{2, {Rgb(192, 197, 205), Rgb(166, 172, 182)}};

// The left corner is slanted, and a pixel stays free before the next tab.
void DrawTabFace(QPainter& painter, int tab_width, const TabFace& face) {
    const qreal right = tab_width - 1;
    const qreal top = face.Top;
    QPainterPath outline({0, kTabHeight});
    outline.lineTo(0, top + 5);
    outline.lineTo(5, top);
    outline.lineTo(right - 2, top);
    outline.quadTo(right, top, right, top + 2);
    outline.lineTo(right, kTabHeight);

    painter.save();
    painter.setClipPath(outline, Qt::IntersectClip);
    DrawGradation(painter, RectFromEdges(0, face.Top, tab_width, kTabHeight), face.Colors,
                  GradientDirection::TopToBottom);
    painter.restore();
}

// A tab without its caption over the strip's ground, made once for each size, face and ground: the slanted outline
// is a clip path, which costs far more than blending the picture.
const QImage& TabPicture(QSize size, int tab_width, Gradient ground, const TabFace* face, qreal ratio) {
    using Key = std::tuple<int, int, int, std::uint32_t, std::uint32_t, const TabFace*, qreal>;
    static std::map<Key, QImage> pictures;
    const Key key{size.width(),
                  size.height(),
                  tab_width,
                  static_cast<std::uint32_t>(ground.Start),
                  static_cast<std::uint32_t>(ground.End),
                  face,
                  ratio};
    auto found = pictures.find(key);
    if (found != pictures.end()) return found->second;
    if (pictures.size() >= 256) pictures.clear();
    QImage picture(size * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    DrawGradation(painter, QRect({}, size), ground, GradientDirection::TopToBottom);
    if (face) DrawTabFace(painter, tab_width, *face);
    painter.end();
    return pictures.emplace(key, std::move(picture)).first->second;
}

}  // namespace

void DrawTabCell(const StringGrid& grid, const CellPaint& cell, int tab_width, std::optional<Gradient> background) {
    QPainter& painter = cell.Painter;
    const Gradient ground = background.value_or(Gradient{grid.BackColor(), grid.BackColor()});
    const TextView text = grid.Cell(cell.Col, cell.Row);
    const TabFace* face = nullptr;
    if (!text.IsEmpty()) face = cell.Selected ? &kSelectedFace : text.Number(1, 1) != 0 ? &kDarkFace : &kGreyFace;
    if (cell.Rect.isEmpty()) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    painter.drawImage(cell.Rect.topLeft(), TabPicture(cell.Rect.size(), tab_width, ground, face, ratio));
    if (!face) return;

    const TextView caption = text.From(2);
    const FontSpec font{grid.CellFont().Spec().Face, 9, true};
    const int left = std::max((tab_width - grid.CellFont().Width(caption) + 2) / 2, 6);
    if (cell.Selected) {
        DrawOutlineText(painter, {left, 5}, caption, font);
    } else {
        DrawCellText(painter, {left, 7}, caption, font, kWhite);
    }
}

TabStrip::TabStrip(int tab_width, QWidget* parent) : StringGrid(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    SetBackColor(palette::kWindow);
    SetFixedRows(0);
    SetRowCount(1);
    SetDefaultColWidth(tab_width);
    SetDefaultRowHeight(kTabHeight);
    SetOuterHeight(kTabHeight);
    SetPaintHook([this](const CellPaint& cell) { DrawTabCell(*this, cell, DefaultColWidth(), background_); });
    SetSelectHook([this](GridCell cell) { return IsTabEnabled(cell.Col) && (!tab_hook_ || tab_hook_(cell.Col)); });
    SetKeyHook([this](const QKeyEvent& key) { return StepByKey(key.key()); });
}

// The arrow keys pass over the tabs that can't be chosen.
bool TabStrip::StepByKey(int key) {
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    const int step = key == Qt::Key_Left ? -1 : 1;
    int tab = CurrentTab() + step;
    while (IsData({tab, 0}) && !IsTabEnabled(tab)) tab += step;
    if (SelectTab(tab)) emit Clicked(Current());
    return true;
}

void TabStrip::SetTabs(const Lines& captions) {
    Lines cells;
    for (const Text& caption : captions) cells.push_back(TextView("1") + caption);
    SetColCount(static_cast<int>(cells.size()));
    SetRowCells(0, std::move(cells));
    SetOuterWidth(ContentSize().width());
}

void TabStrip::SetTabEnabled(int tab, bool enabled) {
    SetCell(tab, 0, Format("{:d}{}", enabled, TabCaption(tab)));
}

void TabStrip::SetBackground(Gradient colors) {
    background_ = colors;
    Repaint();
}

}  // namespace sorvan
