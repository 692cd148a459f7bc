#include "sorvanedit/window/palette_rows.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "common/controls/cell_text.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "sorvanedit/model/item_catalogue.h"

namespace sorvanedit {

using namespace sorvan;

namespace {

constexpr Color kHeading{0x808080};
constexpr Color kChosen{0xC07000};
constexpr Color kDisabled{0xD0D2D2};

class PaletteRow : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const Text line = ToText(index.data(Qt::UserRole).toString());
        const TextView label = line.View().From(5);
        const QRect rect = option.rect;
        const QPoint at(rect.left() + 2, rect.top() + 1);
        if (IsGroupHeading(line)) {
            painter->fillRect(rect, ToQColor(kHeading));
            DrawOutlineText(*painter, at, label, FontSpec{.Points = 10});
            return;
        }
        const bool enabled = option.state.testFlag(QStyle::State_Enabled);
        const bool chosen = option.state.testFlag(QStyle::State_Selected);
        const Color back = !enabled ? kDisabled : chosen ? kChosen : kWhite;
        const Color ink = !enabled ? kHeading : chosen ? kWhite : kBlack;
        painter->fillRect(rect, ToQColor(back));
        DrawCellText(*painter, at, label, FontSpec{.Points = 10}, ink);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), GetFont({.Points = 10}).Height() + 2};
    }
};

}  // namespace

void PaintPaletteRows(QListWidget& list) {
    list.setItemDelegate(new PaletteRow(&list));
}

}  // namespace sorvanedit
