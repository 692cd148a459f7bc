#include "sorvanedit/window/edit_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>
#include <array>
#include <cmath>

#include "common/controls/cell_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "sorvanedit/model/item_catalogue.h"

namespace sorvanedit {

using namespace sorvan;

TEditCanvas::TEditCanvas(LayoutModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("I_Edit");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
}

namespace {

// The picture is kept in squares of this many pixels, and no more of them than the limit: enough for the part of a
// large table that a screen shows.
constexpr int kTileSize = 256;
constexpr std::size_t kTileLimit = 128;

}  // namespace

void TEditCanvas::DrawLayout() {
    if (model_.CurrentTable < 0 || model_.CurrentTable >= model_.TableCount()) return;
    const CdeTableRecord& table = model_.Table(model_.CurrentTable);
    model_.DrawingOrder(model_.CurrentTable);
    setFixedSize(static_cast<int>(table.SizeX * model_.Zoom), static_cast<int>(table.SizeY * model_.Zoom));
    Refresh();
}

// The width and height of an item as far as the table's inner edges, in layout units.
static std::pair<int, int> SizeCutToTable(const CdeItemRecord& item, const CdeTableRecord& table) {
    return {std::min(item.Width, table.SizeX - 2 * table.YohakuX - item.X),
            std::min(item.Height, table.SizeY - 2 * table.YohakuY - item.Y)};
}

// The box of an item, cut to the table.
static QRect BoxIn(const CdeItemRecord& item, const CdeTableRecord& table, double zoom) {
    const auto [width, height] = SizeCutToTable(item, table);
    const double x = (item.X + table.YohakuX) * zoom;
    const double y = (item.Y + table.YohakuY) * zoom;
    return QRect(QPoint(static_cast<int>(x), static_cast<int>(y)),
                 QPoint(static_cast<int>(x + width * zoom) - 1, static_cast<int>(y + height * zoom) - 1));
}

QRect TEditCanvas::ItemBox(const CdeItemRecord& item) const {
    return BoxIn(item, model_.Table(model_.CurrentTable), model_.Zoom);
}

// Four handles of 7 by 7 pixels at the middles of the edges of the box cut to the table.
static std::array<QPoint, 4> HandleCorners(const CdeItemRecord& item, const CdeTableRecord& table, double zoom) {
    const auto [width, height] = SizeCutToTable(item, table);
    const double x = (item.X + table.YohakuX) * zoom;
    const double y = (item.Y + table.YohakuY) * zoom;
    const double w = width * zoom;
    const double h = height * zoom;
    const int middle_x = static_cast<int>(x + w * 0.5);
    const int middle_y = static_cast<int>(y + h * 0.5);
    return {QPoint(static_cast<int>(x - 3), middle_y - 4), QPoint(static_cast<int>(x + w - 4), middle_y - 4),
            QPoint(middle_x - 4, static_cast<int>(y - 3)), QPoint(middle_x - 4, static_cast<int>(y + h - 4))};
}

// Fills the scene in place, so that a move of the pointer reuses the room of the scene before it.
void TEditCanvas::Compose(Scene& scene) const {
    if (model_.CurrentTable < 0 || model_.CurrentTable >= model_.TableCount()) {
        scene = {};
        return;
    }
    const CdeTableRecord& table = model_.Table(model_.CurrentTable);
    scene.Table = {.Table = model_.CurrentTable,
                   .Size = size(),
                   .Gradation = table.Gradation,
                   .BackColor1 = table.BackColor1,
                   .BackColor2 = table.BackColor2,
                   .Face = model_.Data.LayoutHeader.FontName};
    std::vector<int> drawing = model_.ItemsOf(model_.CurrentTable);
    // Drawing renumbers the depths in this order, so that they are seldom out of it.
    const auto deeper = [this](int a, int b) { return model_.Item(a).Order > model_.Item(b).Order; };
    if (!std::ranges::is_sorted(drawing, deeper)) std::ranges::stable_sort(drawing, deeper);
    scene.Items.resize(drawing.size());
    for (std::size_t k = 0; k < drawing.size(); ++k) Describe(scene.Items[k], drawing[k], table);
}

void TEditCanvas::Describe(DrawnItem& drawn, int i, const CdeTableRecord& table) const {
    const CdeItemRecord& item = model_.Item(i);
    drawn.Index = i;
    drawn.Box = BoxIn(item, table, model_.Zoom);
    drawn.Handles.reset();
    if (drawn.Box.width() > 4 && drawn.Box.height() > 4 && model_.IsSelected(i)) {
        drawn.Handles = HandleCorners(item, table, model_.Zoom);
    }
    drawn.Framed = item.Box;
    drawn.FrameColor = item.BoxColor;
    drawn.Clear = item.Touka;
    drawn.BackColor = item.BackColor;
    drawn.Code = item.Code;
    drawn.Muki = item.Muki;
    drawn.FontSize = item.FontSize;
    drawn.Bold = item.Bold;
    drawn.FontColor = item.FontColor;
}

QRegion TEditCanvas::ChangedArea(const Scene& now) const {
    if (now.Table != shown_.Table) return QRegion(rect());
    QRegion area;
    const std::vector<DrawnItem>& before = shown_.Items;
    for (std::size_t k = 0; k < std::max(before.size(), now.Items.size()); ++k) {
        if (k < before.size() && k < now.Items.size() && before[k] == now.Items[k]) continue;
        if (k < before.size()) area += before[k].Reach();
        if (k < now.Items.size()) area += now.Items[k].Reach();
    }
    return area & rect();
}

QRegion TEditCanvas::Recompose() {
    Compose(spare_);
    const QRegion changed = ChangedArea(spare_);
    if (spare_.Table != shown_.Table) {
        tiles_.clear();
        stale_ = {};
    } else if (!tiles_.empty()) {
        stale_ += changed;
    }
    // The scene shown before keeps its room for the next one to be composed in.
    std::swap(shown_, spare_);
    return changed;
}

// A drag moves or sizes the selected items and nothing else: each move takes their looks again alone, rather than
// every item's of the table, and the picture changes where theirs did.
void TEditCanvas::RefreshDragged() {
    if (shown_.Table.Table != model_.CurrentTable || shown_.Table.Table < 0) return Refresh();
    const CdeTableRecord& table = model_.Table(model_.CurrentTable);
    QRegion changed;
    for (DrawnItem& drawn : shown_.Items) {
        if (!model_.IsSelected(drawn.Index)) continue;
        Describe(look_, drawn.Index, table);
        if (look_ == drawn) continue;
        changed += drawn.Reach();
        std::swap(drawn, look_);
        changed += drawn.Reach();
    }
    changed &= rect();
    if (changed.isEmpty()) return;
    if (!tiles_.empty()) stale_ += changed;
    AskPaint(changed);
}

void TEditCanvas::Refresh() {
    const QRegion area = Recompose();
    if (area.isEmpty()) return;
    AskPaint(area);
}

// The paint asked for shows the scene just composed; a hidden canvas is painted only once shown, when the model may
// have changed.
void TEditCanvas::AskPaint(const QRegion& area) {
    composed_ = isVisible();
    if (composed_) asked_ += area;
    update(area);
}

// The picture is kept between paints and drawn again only where the table or its items look otherwise than when it
// was last shown; a paint copies the part asked for from it.
void TEditCanvas::paintEvent(QPaintEvent* event) {
    // A paint that no refresh asked for, or that reaches beyond what they asked for, may find the model changed since:
    // a drag takes again only the looks of the items that it moves.
    if (!composed_ || !(event->region() - asked_).isEmpty()) Recompose();
    composed_ = false;
    asked_ = {};
    QPainter painter(this);
    if (shown_.Table.Table < 0) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    // A scaled screen shows the picture at its own pixels; one of another density, as after a move to another
    // screen, is drawn anew.
    const qreal density = painter.deviceTransform().m11();
    if (!tiles_.empty() && tiles_.front().Picture.devicePixelRatio() != density) {
        tiles_.clear();
        stale_ = {};
    }
    if (!stale_.isEmpty()) {
        for (Tile& tile : tiles_) {
            const QRegion part = stale_ & tile.Area;
            if (part.isEmpty()) continue;
            QPainter on_tile(&tile.Picture);
            on_tile.translate(-tile.Area.topLeft());
            DrawScene(on_tile, part);
        }
        stale_ = {};
    }
    const QRect needed = event->rect() & rect();
    if (needed.isEmpty()) return;
    for (int y = needed.top() / kTileSize * kTileSize; y <= needed.bottom(); y += kTileSize) {
        for (int x = needed.left() / kTileSize * kTileSize; x <= needed.right(); x += kTileSize) {
            const Tile& tile = TileAt({x, y}, needed, density);
            const QRect part = tile.Area & needed;
            const QPointF from = QPointF(part.topLeft() - tile.Area.topLeft()) * density;
            painter.drawImage(QRectF(part), tile.Picture, QRectF(from, QSizeF(part.size()) * density));
        }
    }
}

TEditCanvas::Tile& TEditCanvas::TileAt(QPoint origin, const QRect& needed, qreal density) {
    const auto found = std::ranges::find(tiles_, origin, [](const Tile& tile) { return tile.Area.topLeft(); });
    if (found != tiles_.end()) return *found;
    if (tiles_.size() >= kTileLimit) {
        std::erase_if(tiles_, [&](const Tile& tile) { return !needed.intersects(tile.Area); });
    }
    const QRect area = QRect(origin, QSize(kTileSize, kTileSize)) & rect();
    QImage picture(static_cast<int>(std::ceil(area.width() * density)),
                   static_cast<int>(std::ceil(area.height() * density)), QImage::Format_RGB32);
    picture.setDevicePixelRatio(density);
    Tile& tile = tiles_.emplace_back(Tile{.Area = area, .Picture = std::move(picture)});
    QPainter on_tile(&tile.Picture);
    on_tile.translate(-origin);
    DrawScene(on_tile, area);
    return tile;
}

// At the screen's own pixels a handle's frame is filled, which costs far less than a stroke of the pen and covers the
// same pixels; a scaled screen keeps the pen's line.
static bool AtOwnPixels(const QPainter& painter) {
    return painter.deviceTransform().type() <= QTransform::TxTranslate;
}

void TEditCanvas::DrawScene(QPainter& painter, const QRegion& area) const {
    painter.setClipRegion(area);
    const Backdrop& table = shown_.Table;
    const QRect whole(QPoint(0, 0), table.Size);
    const QRect bounds = area.boundingRect();
    if (table.Gradation == CdeGradation::Solid) {
        painter.fillRect(bounds, ToQColor(table.BackColor1));
    } else {
        const bool down = table.Gradation == CdeGradation::Vertical;
        QLinearGradient gradient(0, 0, down ? 0 : whole.width(), down ? whole.height() : 0);
        gradient.setColorAt(0, ToQColor(table.BackColor1));
        gradient.setColorAt(1, ToQColor(table.BackColor2));
        painter.fillRect(bounds, gradient);
    }
    // The table's frame, unless the area lies well inside it.
    if (!whole.adjusted(2, 2, -3, -3).contains(bounds)) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(whole.adjusted(0, 0, -1, -1));
    }
    for (const DrawnItem& item : shown_.Items) {
        const QRect reach = item.Reach();
        if (bounds.intersects(reach) && area.intersects(reach)) DrawItem(painter, item);
    }
}

// The box in the item's colours and, cut to it, the item's label in its own font and size at every zoom.
void TEditCanvas::DrawItem(QPainter& painter, const DrawnItem& item) const {
    painter.setPen(item.Framed ? QPen(ToQColor(item.FrameColor)) : QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(item.Clear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(item.BackColor)));
    painter.drawRect(item.Box);
    if (const TextView label = ItemLabel(item.Code); !label.IsEmpty()) {
        const FontSpec font{.Face = Text(shown_.Table.Face == CdeFont::Mincho ? MinchoFace() : GothicFace()),
                            .Points = item.FontSize,
                            .Bold = item.Bold};
        painter.save();
        painter.setClipRect(item.Box, Qt::IntersectClip);
        if (item.Muki == CdeMuki::Vertical) {
            DrawVerticalText(painter, item.Box.topLeft(), label, font, {.Ink = item.FontColor});
        } else {
            DrawCellText(painter, item.Box.topLeft(), label, font, item.FontColor);
        }
        painter.restore();
    }
    if (!item.Handles) return;
    if (AtOwnPixels(painter)) {
        for (const QPoint at : *item.Handles) {
            FillRect(painter, {at, QSize(7, 7)}, kWhite);
            FillRect(painter, {at + QPoint(1, 1), QSize(5, 5)}, kBlack);
        }
        return;
    }
    painter.setPen(Qt::white);
    painter.setBrush(Qt::black);
    // A framed rectangle of 6 by 6 covers 7 by 7 pixels.
    for (const QPoint at : *item.Handles) painter.drawRect(at.x(), at.y(), 6, 6);
}

void TEditCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A press of the left button means the one before was let go: one whose release went elsewhere, with no move
    // since, ends here as its release would have, and this press counts for itself.
    EndPress();
    const QPoint at = event->position().toPoint();
    const int hit = model_.HoverItemAt(at.x(), at.y());
    hover_ = hit;
    if (hit == -1) {
        model_.Selected.clear();
        model_.NextItemPos = {at.x(), at.y()};
        band_start_ = at;
        Refresh();
        emit ItemPicked(-1);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        if (model_.IsSelected(hit)) {
            std::erase(model_.Selected, hit);
            Refresh();
            emit ItemPicked(model_.Selected.empty() ? -1 : model_.Selected.front());
            return;
        }
        if (static_cast<int>(model_.Selected.size()) < kSelectionLimit) model_.Selected.push_back(hit);
    } else if (!(model_.Selected.size() > 1 && model_.IsSelected(hit))) {
        model_.Selected = {hit};
    }
    Refresh();
    emit ItemPicked(model_.Selected.front());
    drag_ = {.AnchorX = model_.ToUnits(at.x()), .AnchorY = model_.ToUnits(at.y())};
    if (model_.Selected.size() == 1 && model_.Selected.front() == hit &&
        !LayoutModel::IsNeverResized(model_.Item(hit))) {
        drag_.Sizing = model_.EdgesAt(hit, at.x(), at.y());
        drag_.Resize = drag_.Sizing.Any();
    }
    dragging_ = true;
}

void TEditCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) EndPress();
    const QPoint at = event->position().toPoint();
    if (band_start_) {
        const QRect band = QRect(*band_start_, at).normalized();
        if (!band_->isVisible() && (at - *band_start_).manhattanLength() < kEdgeZone) return;
        band_->setGeometry(band);
        band_->show();
        return;
    }
    if (dragging_) {
        if (model_.DragTo(drag_, at.x(), at.y())) {
            // The held item may have been cut while the button was down; the rest of the selection moves on.
            if (hover_ >= 0 && hover_ < model_.ItemCount()) model_.NextPositionAfter(model_.Item(hover_));
            RefreshDragged();
        }
        return;
    }
    hover_ = model_.HoverItemAt(at.x(), at.y());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (model_.Selected.size() == 1 && hover_ == model_.Selected.front() &&
        !LayoutModel::IsNeverResized(model_.Item(hover_))) {
        const Edges edges = model_.EdgesAt(hover_, at.x(), at.y());
        if ((edges.Left && edges.Top) || (edges.Right && edges.Bottom)) {
            shape = Qt::SizeFDiagCursor;
        } else if ((edges.Left && edges.Bottom) || (edges.Right && edges.Top)) {
            shape = Qt::SizeBDiagCursor;
        } else if (edges.Left || edges.Right) {
            shape = Qt::SizeHorCursor;
        } else if (edges.Top || edges.Bottom) {
            shape = Qt::SizeVerCursor;
        }
    }
    setCursor(shape);
}

void TEditCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) EndPress();
}

bool TEditCanvas::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) EndPress();
    return QWidget::event(event);
}

void TEditCanvas::EndPress() {
    if (band_start_) {
        band_start_.reset();
        if (band_->isVisible()) {
            band_->hide();
            SelectInBand(band_->geometry());
        }
        return;
    }
    if (dragging_ && hover_ != -1) {
        model_.Modified = true;
        emit ItemsMoved();
    }
    dragging_ = false;
}

void TEditCanvas::SelectInBand(const QRect& band) {
    model_.Selected.clear();
    for (const int i : model_.ItemsOf(model_.CurrentTable)) {
        if (static_cast<int>(model_.Selected.size()) == kSelectionLimit) break;
        if (ItemBox(model_.Item(i)).intersects(band)) model_.Selected.push_back(i);
    }
    Refresh();
    emit ItemPicked(model_.Selected.empty() ? -1 : model_.Selected.front());
}

void TEditCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked(event->position().toPoint());
}

}  // namespace sorvanedit
