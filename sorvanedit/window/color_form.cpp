#include "sorvanedit/window/color_form.h"

#include <QColorDialog>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "platform/ui/qt_text.h"
#include "sorvanedit/model/color_table.h"

namespace sorvanedit {

using namespace sorvan;

namespace {

constexpr int kRowHeight = 16;

// A row: its text on the left, a swatch of its colour on the right.
class ColorRowDelegate : public QStyledItemDelegate {
public:
    ColorRowDelegate(const LayoutModel& model, const int& first, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), first_(first) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QRect rect = option.rect;
        painter->fillRect(rect, selected ? option.palette.highlight() : QBrush(Qt::white));
        const int entry = first_ + index.row();
        if (first_ < 0 || entry < 0 || entry >= static_cast<int>(model_.Data.LayoutColors.size())) return;
        painter->setPen(Qt::black);
        painter->setBrush(ToQColor(model_.Data.LayoutColors[static_cast<std::size_t>(entry)]));
        painter->drawRect(
            QRect(QPoint(rect.right() - 36, rect.top() + 1), QPoint(rect.right() - 4, rect.bottom() - 1)));
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->drawText(rect.adjusted(2, 0, -40, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 44, kRowHeight};
    }

private:
    const LayoutModel& model_;
    const int& first_;
};

}  // namespace

TColorForm::TColorForm(LayoutModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("TColorForm");
    setWindowTitle(QString::fromUtf8("色設定"));
    categories_ = new QComboBox;
    categories_->setObjectName("BX_ColorList");
    categories_->setToolTip(QString::fromUtf8("出馬表データ一覧"));
    for (const ColorCategory& category : ColorCategories()) categories_->addItem(ToQString(category.Title));
    rows_ = new QListWidget;
    rows_->setObjectName("LB_Color");
    rows_->setItemDelegate(new ColorRowDelegate(model_, first_, rows_));
    rows_->setUniformItemSizes(true);
    auto* close = new QPushButton(QString::fromUtf8("閉じる"));
    close->setObjectName("B_Close");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(categories_);
    layout->addWidget(rows_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(categories_, &QComboBox::activated, this, &TColorForm::ShowCategory);
    connect(rows_, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) { EditColor(rows_->row(row)); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    ShowCategory(0);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    setFixedSize(247, 230);
    move(128, 128);
}

void TColorForm::ShowCategory(int category) {
    const std::span<const ColorCategory> categories = ColorCategories();
    if (category < 0 || category >= static_cast<int>(categories.size())) return;
    const ColorCategory& shown = categories[static_cast<std::size_t>(category)];
    rows_->clear();
    first_ = shown.First;
    last_ = shown.Last();
    for (const TextView row : shown.Rows) rows_->addItem(ToQString(row));
    rows_->setCurrentRow(0);
}

void TColorForm::EditColor(int row) {
    const int entry = first_ + row;
    if (first_ < 0 || entry > last_ || entry < 0 || entry > 255) return;
    Color& color = model_.Data.LayoutColors[static_cast<std::size_t>(entry)];
    QColorDialog picker(ToQColor(color), this);
    picker.setObjectName("ColorDialog");
    picker.setOption(QColorDialog::DontUseNativeDialog);
    picker.setGeometry(frameGeometry().right() + 8, y(), 530, 320);
    if (picker.exec() != QDialog::Accepted) return;
    color = ToColor(picker.currentColor());
    rows_->viewport()->update();
    model_.Modified = true;
}

}  // namespace sorvanedit
