#include "common/controls/zoom.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>

#include "common/controls/buttons.h"
#include "common/controls/panels.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/string_grid.h"

namespace sorvan {
namespace {

template <class... Classes>
bool IsOneOf(const QWidget& control) {
    return (... || (qobject_cast<const Classes*>(&control) != nullptr));
}

bool HasPrefixIn(const QWidget& control, const QString& prefixes) {
    const QString name = control.objectName();
    const qsizetype end = name.indexOf(u'_');
    return end >= 0 && prefixes.contains(name.left(end + 1));
}

bool IsPanel(const QWidget& control) {
    return IsOneOf<Panel>(control) || control.metaObject() == &QWidget::staticMetaObject ||
           control.metaObject() == &QFrame::staticMetaObject;
}

bool TakesLargerFont(const QWidget& control) {
    if (IsOneOf<StringGrid>(control)) return !control.objectName().contains("Tab");
    return IsPanel(control) || IsOneOf<GlyphCheckBox, QComboBox, QLabel, NumericEdit, GradationButtonBase>(control);
}

// A size of its own, which the parent's font no longer overrides.
void SetFontPixels(QWidget& control, int pixels) {
    QFont font = control.font();
    font.setPixelSize(pixels);
    control.setFont(font);
}

// Unnamed widgets only help to lay out the others.
QString NamedParentOf(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    while (parent && parent->objectName().isEmpty()) parent = parent->parentWidget();
    return parent ? parent->objectName() : QString();
}

bool Holds(const QLayout& layout, const QWidget& control) {
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem& item = *layout.itemAt(index);
        if (item.widget() == &control || (item.layout() && Holds(*item.layout(), control))) return true;
    }
    return false;
}

void ScaleLimits(QWidget& control, float scale) {
    const auto scaled = [&](int pixels) { return pixels < QWIDGETSIZE_MAX ? Scaled(pixels, scale) : pixels; };
    const QSize min = control.minimumSize();
    const QSize max = control.maximumSize();
    control.setMaximumSize(scaled(max.width()), scaled(max.height()));
    control.setMinimumSize(scaled(min.width()), scaled(min.height()));
}

// Labels and containers follow their contents, and what fills its parent stays free to.
void KeepNaturalSize(QWidget& control) {
    if (control.layout() || IsOneOf<QLabel>(control)) return;
    const QSize natural = control.sizeHint().expandedTo({0, 0}).boundedTo(control.maximumSize());
    const QSizePolicy policy = control.sizePolicy();
    const Qt::Orientations fills = policy.expandingDirections();
    const bool follows_caption = IsOneOf<Panel>(control);
    if (control.minimumWidth() == 0 && !fills.testFlag(Qt::Horizontal) && !follows_caption) {
        control.setMinimumWidth(natural.width());
    }
    if (control.minimumHeight() == 0 && !fills.testFlag(Qt::Vertical)) control.setMinimumHeight(natural.height());
}

void ScaleControl(QWidget& control, float scale) {
    const QLayout* layout = control.parentWidget()->layout();
    if (layout && Holds(*layout, control)) {
        KeepNaturalSize(control);
        ScaleLimits(control, scale);
        return;
    }
    const QRect before = control.geometry();
    ScaleLimits(control, scale);
    control.resize(Scaled(before.width(), scale), Scaled(before.height(), scale));
    if (!control.objectName().startsWith("L_")) control.move(before.x(), Scaled(before.y(), scale));
}

}  // namespace

void SetControlFont(QWidget& control, const QString& prefixes, int font_plus) {
    if (font_plus == 0 || !HasPrefixIn(control, prefixes) || !TakesLargerFont(control)) return;
    if (IsPanel(control)) {
        for (QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            SetFontPixels(*child, GetFont(child->font()).Pixels());
        }
    }
    FontSpec spec = GetFont(control.font()).Spec();
    spec.Points += font_plus;
    SetFontPixels(control, GetFont(spec).Pixels());
}

void ApplyZoom(QWidget& window, const Zoom& zoom, const ZoomRules& rules) {
    if (zoom.FontPlus == 0 && zoom.CtrlScale == 1) return;
    QList<QWidget*> controls = window.findChildren<QWidget*>();
    controls.removeIf([&](const QWidget* control) {
        return control->window() != window.window() || rules.Keep.contains(control->objectName()) ||
               rules.KeepChildrenOf.contains(NamedParentOf(*control));
    });
    // Sizes first, while the size hints still belong to the unenlarged fonts.
    for (QWidget* control : controls) {
        const bool scales =
            HasPrefixIn(*control, rules.SizePrefixes) && !rules.KeepSizeOf.contains(control->objectName());
        if (scales && zoom.CtrlScale != 1) ScaleControl(*control, zoom.CtrlScale);
    }
    for (QWidget* control : controls) SetControlFont(*control, rules.FontPrefixes, zoom.FontPlus);
}

}  // namespace sorvan
