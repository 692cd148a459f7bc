#include "sorvan/windows/window_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <algorithm>

#include "platform/ui/canvas.h"

namespace sorvan {

QBoxLayout* MakeTightLayout(QWidget& owner, QBoxLayout::Direction direction) {
    auto* layout = new QBoxLayout(direction, &owner);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    return layout;
}

TGradationPanelN* MakeMenuStrip(const QString& object_name, int height) {
    auto* strip = new TGradationPanelN;
    strip->setObjectName(object_name);
    strip->SetColors(palette::kBar);
    strip->SetGradationVector(false);
    strip->SetGradationBevel(false);
    strip->setFixedHeight(height);
    QBoxLayout* layout = MakeTightLayout(*strip, QBoxLayout::LeftToRight);
    layout->setContentsMargins(8, 0, 2, 0);
    layout->setAlignment(Qt::AlignLeft);
    return strip;
}

namespace {

// Its width is fixed, so its size is that of one line: no item is measured, which would be slow for long lists, and
// the list that drops down is made only when it is first wanted.
class Picker final : public QComboBox {
public:
    QSize sizeHint() const override { return minimumSizeHint(); }

    QSize minimumSizeHint() const override {
        const QFontMetrics metrics = fontMetrics();
        const QSize icon = iconSize();
        const QSize line(metrics.horizontalAdvance(u'X') + icon.width() + 4,
                         std::max({qCeil(QFontMetricsF(metrics).height()), 14, icon.height()}) + 2);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, line, this);
    }
};

}  // namespace

QComboBox* MakePicker(const QString& object_name, int bytes) {
    constexpr int kArrowBytes = 5;
    auto* box = new Picker;
    box->setObjectName(object_name);
    box->setFixedWidth(GetFont().Width(Text(bytes + kArrowBytes, ' ')));
    box->setMaxVisibleItems(16);
    return box;
}

int GetScrollBarExtent(const QWidget& window) {
    return window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

namespace {

class LastColumnFiller : public QObject {
public:
    LastColumnFiller(StringGrid& grid, int least) : QObject(&grid), grid_(grid), least_(least) {
        grid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Resize) return false;
        const int last = grid_.ColCount() - 1;
        if (last < 0) return false;
        int left = grid_.viewport()->width();
        for (int col = 0; col < last; ++col) left -= grid_.ColWidth(col);
        if (const int width = std::max(left, least_); width != grid_.ColWidth(last)) grid_.SetColWidth(last, width);
        return false;
    }

private:
    StringGrid& grid_;
    int least_;
};

class ColumnBytes : public QObject {
public:
    // Widths remembered for the grid are the user's: they are kept until they are reset.
    ColumnBytes(StringGrid& grid, std::vector<int> bytes, int pad, bool remembered)
        : QObject(&grid), grid_(grid), bytes_(std::move(bytes)), pad_(pad), measures_(!remembered) {
        if (measures_) Apply();
        grid.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (IsWidthReset(grid_, *event)) {
            measures_ = true;
            Apply();
        } else if (measures_ && event->type() == QEvent::FontChange) {
            Apply();
        }
        return false;
    }

private:
    void Apply() {
        const int half = grid_.fontMetrics().horizontalAdvance(u'0');
        for (int col = 0; const int bytes : bytes_) grid_.SetColWidth(col++, half * bytes + pad_);
    }

    StringGrid& grid_;
    std::vector<int> bytes_;
    int pad_;
    bool measures_;
};

}  // namespace

void FillWithLastColumn(StringGrid& grid, int least) {
    new LastColumnFiller(grid, least);
}

void SetColumnBytes(StringGrid& grid, const Services& services, std::vector<int> bytes, int pad) {
    new ColumnBytes(grid, std::move(bytes), pad, TakesRememberedWidths(grid, services.Layout()));
}

void ShowListRows(StringGrid& grid, std::vector<Lines> rows) {
    grid.ClearRows(1);
    grid.SetRowCount(std::max(static_cast<int>(rows.size()), 1) + 1);
    for (int row = 1; Lines & cells : rows) grid.SetRowCells(row++, std::move(cells));
}

void SetUpList(StringGrid& grid, const QString& object_name, const Lines& headings, const Services& services) {
    grid.setObjectName(object_name);
    grid.SetColCount(static_cast<int>(headings.size()));
    grid.SetRowCount(1);
    grid.SetRowCells(0, headings);
    grid.SetDefaultRowHeight(Scaled(grid.DefaultRowHeight(), services.Look().GridScale));
    grid.SetSelectionMode(GridSelection::Row);
    grid.SetColSizing(true);
    SetGridLayout(grid, services.Layout());
}

void FollowPointer(StringGrid& grid, const GridMouse& mouse) {
    if (mouse.Cell.Row >= grid.TopRow() + grid.VisibleRowCount()) return;
    if (grid.IsData(mouse.Cell) && mouse.Cell.Row != grid.Row()) grid.SetCurrent(mouse.Cell);
}

void DrawListRules(const StringGrid& grid, const CellPaint& cell) {
    const QRect& rect = cell.Rect;
    FillRect(cell.Painter, {rect.right(), 0, 1, rect.height()}, cell.Col == grid.ColCount() - 1 ? kBlack : kSilver);
    if (cell.Row == grid.RowCount() - 1) FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kBlack);
}

void OpenJockey(Navigator& windows, TextView kisyu_code) {
    windows.OpenWindow({kisyu_code.IsEmpty() ? SubWindowKind::CKList : SubWindowKind::CKData, "KS" + kisyu_code});
}

}  // namespace sorvan
