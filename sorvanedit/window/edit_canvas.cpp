#include "sorvanedit/window/edit_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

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

void TEditCanvas::DrawLayout() {
    if (model_.CurrentTable < 0 || model_.CurrentTable >= model_.TableCount()) return;
    const CdeTableRecord& table = model_.Table(model_.CurrentTable);
    model_.DrawingOrder(model_.CurrentTable);
    setFixedSize(static_cast<int>(table.SizeX * model_.Zoom), static_cast<int>(table.SizeY * model_.Zoom));
    update();
}

QRect TEditCanvas::ItemBox(const CdeItemRecord& item) const {
    const CdeTableRecord& table = model_.Table(model_.CurrentTable);
    const double zoom = model_.Zoom;
    int width = item.Width;
    if (item.X + item.Width + 2 * table.YohakuX > table.SizeX) width = table.SizeX - 2 * table.YohakuX - item.X;
    int height = item.Height;
    if (item.Y + item.Height + 2 * table.YohakuY > table.SizeY) height = table.SizeY - 2 * table.YohakuY - item.Y;
    const double x = (item.X + table.YohakuX) * zoom;
    const double y = (item.Y + table.YohakuY) * zoom;
    return QRect(QPoint(static_cast<int>(x), static_cast<int>(y)),
                 QPoint(static_cast<int>(x + width * zoom) - 1, static_cast<int>(y + height * zoom) - 1));
}

void TEditCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect visible = event->rect();
    painter.setClipRect(visible);
    if (model_.CurrentTable < 0 || model_.CurrentTable >= model_.TableCount()) {
        painter.fillRect(visible, palette().window());
        return;
    }
    const CdeTableRecord& table = model_.Table(model_.CurrentTable);
    const QRect whole = rect();
    if (table.Gradation == CdeGradation::Solid) {
        painter.fillRect(visible, ToQColor(table.BackColor1));
    } else {
        const bool down = table.Gradation == CdeGradation::Vertical;
        QLinearGradient gradient(0, 0, down ? 0 : whole.width(), down ? whole.height() : 0);
        gradient.setColorAt(0, ToQColor(table.BackColor1));
        gradient.setColorAt(1, ToQColor(table.BackColor2));
        painter.fillRect(visible, gradient);
    }
    painter.setPen(Qt::black);
    painter.drawRect(whole.adjusted(0, 0, -1, -1));

    const Text face(model_.Data.LayoutHeader.FontName == CdeFont::Mincho ? MinchoFace() : GothicFace());
    const std::vector<int> order = model_.ItemsOf(model_.CurrentTable);
    std::vector<int> drawing = order;
    std::ranges::stable_sort(drawing, [this](int a, int b) { return model_.Item(a).Order > model_.Item(b).Order; });
    for (const int i : drawing) {
        const CdeItemRecord& item = model_.Item(i);
        const QRect box = ItemBox(item);
        if (!box.adjusted(-4, -4, 4, 4).intersects(visible)) continue;
        painter.setPen(item.Box ? QPen(ToQColor(item.BoxColor)) : QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(item.Touka ? QBrush(Qt::NoBrush) : QBrush(ToQColor(item.BackColor)));
        painter.drawRect(box);
        // The label grows with the zoom, as the box does, so that it shows how the item's text fills it.
        const int points = std::max(1, static_cast<int>(item.FontSize * model_.Zoom));
        const FontSpec spec{.Face = face, .Points = points, .Bold = item.Bold};
        painter.save();
        painter.setClipRect(box.intersected(visible));
        painter.setPen(ToQColor(item.FontColor));
        const TextView label = ItemLabel(item.Code);
        if (item.Muki == CdeMuki::Vertical) {
            GetVerticalFont(spec).DrawDownward(painter, box.topLeft(), label);
        } else {
            GetFont(spec).Draw(painter, box.topLeft(), label);
        }
        painter.restore();
        if (model_.IsSelected(i) && box.width() > 4 && box.height() > 4) DrawHandles(painter, item);
    }
}

// Four handles of 7 by 7 pixels, white framed, at the middles of the item's edges.
void TEditCanvas::DrawHandles(QPainter& painter, const CdeItemRecord& item) const {
    const CdeTableRecord& table = model_.Table(model_.CurrentTable);
    const double zoom = model_.Zoom;
    const int width = std::min<int>(item.Width, table.SizeX - 2 * table.YohakuX - item.X);
    const int height = std::min<int>(item.Height, table.SizeY - 2 * table.YohakuY - item.Y);
    const double x = (item.X + table.YohakuX) * zoom;
    const double y = (item.Y + table.YohakuY) * zoom;
    const double w = width * zoom;
    const double h = height * zoom;
    const int middle_x = static_cast<int>(x + w * 0.5);
    const int middle_y = static_cast<int>(y + h * 0.5);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::black);
    // A framed rectangle of 6 by 6 covers 7 by 7 pixels.
    for (const QPoint at :
         {QPoint(static_cast<int>(x - 3), middle_y - 4), QPoint(static_cast<int>(x + w - 4), middle_y - 4),
          QPoint(middle_x - 4, static_cast<int>(y - 3)), QPoint(middle_x - 4, static_cast<int>(y + h - 4))}) {
        painter.drawRect(at.x(), at.y(), 6, 6);
    }
}

void TEditCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || dragging_) return;
    const QPoint at = event->position().toPoint();
    const int hit = model_.HoverItemAt(at.x(), at.y());
    hover_ = hit;
    if (hit == -1) {
        model_.Selected.clear();
        model_.NextItemPos = {at.x(), at.y()};
        band_start_ = at;
        update();
        emit ItemPicked(-1);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        if (model_.IsSelected(hit)) {
            std::erase(model_.Selected, hit);
            update();
            emit ItemPicked(model_.Selected.empty() ? -1 : model_.Selected.front());
            return;
        }
        if (static_cast<int>(model_.Selected.size()) < kSelectionLimit) model_.Selected.push_back(hit);
    } else if (!(model_.Selected.size() > 1 && model_.IsSelected(hit))) {
        model_.Selected = {hit};
    }
    update();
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
            if (hover_ >= 0) model_.NextPositionAfter(model_.Item(hover_));
            update();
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
    if (event->button() != Qt::LeftButton) return;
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
    update();
    emit ItemPicked(model_.Selected.empty() ? -1 : model_.Selected.front());
}

void TEditCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked(event->position().toPoint());
}

}  // namespace sorvanedit
