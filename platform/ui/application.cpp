#include "platform/ui/application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"

namespace sorvan {
namespace {

// Fusion, with the habits that the programs' users know whatever the desktop.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
            case SH_ComboBox_Popup:  // a list below the box
            case SH_DialogButtonBox_ButtonsHaveIcons:
            case SH_DialogButtonLayout:  // yes, no, cancel
                return 0;
            case SH_LineEdit_PasswordCharacter: return '*';
            default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    // A drop-down list's rows get some air, as a menu's have, rather than touch each other.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_ItemViewItem && IsDropDownList(widget)) {
            size.setHeight(std::max(size.height(), option->fontMetrics.height() + 6));
        }
        return size;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == PE_PanelButtonCommand && button) {
            const QStyleOptionButton shared = WithSharedPalette(*button);
            QProxyStyle::drawPrimitive(element, &shared, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // A scroll bar is drawn once for each of its looks and then copied: Qt hands the long shaded fills of a bar out to
    // worker threads and waits for them, which on every paint of a window costs far more than the copy.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option); control == CC_ComboBox && box) {
            const QStyleOptionComboBox shared = WithSharedPalette(*box);
            QProxyStyle::drawComplexControl(control, &shared, painter, widget);
            return;
        }
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !IsOwnPaint(*bar, widget) || !CopiesExactly(*painter)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QString key = QString::asprintf(
            "sorvan-scrollbar-%d-%d-%g-%x-%x-%x-%d-%d-%d-%d-%d-%d-%d-%d-%d-%llu-%x", bar->rect.width(),
            bar->rect.height(), ratio, static_cast<unsigned>(bar->state), static_cast<unsigned>(bar->subControls),
            static_cast<unsigned>(bar->activeSubControls), bar->orientation, bar->direction, bar->minimum, bar->maximum,
            bar->sliderPosition, bar->sliderValue, bar->singleStep, bar->pageStep, bar->upsideDown,
            static_cast<unsigned long long>(PaletteTag(bar->palette)), static_cast<unsigned>(painter->renderHints()));
        QPixmap drawn;
        if (!QPixmapCache::find(key, &drawn)) {
            drawn = QPixmap((QSizeF(bar->rect.size()) * ratio).toSize());
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            QPainter drawing(&drawn);
            drawing.setRenderHints(painter->renderHints());
            QProxyStyle::drawComplexControl(control, bar, &drawing, widget);
            drawing.end();
            QPixmapCache::insert(key, drawn);
        }
        // In bands of rows: a taller copy, too, is shared out among the worker threads.
        constexpr int kBand = 64;
        for (int top = 0; top < drawn.height(); top += kBand) {
            painter->drawPixmap(QPointF(0, top / ratio), drawn,
                                QRectF(0, top, drawn.width(), std::min(kBand, drawn.height() - top)));
        }
    }

private:
    // Fusion places the parts of a bar as if it began at (0, 0) and lets some reach past its edge: a scroll bar's own
    // paint has it so and cuts at its edges, and only that paint is copied.
    static bool IsOwnPaint(const QStyleOptionSlider& bar, const QWidget* widget) {
        return qobject_cast<const QScrollBar*>(widget) && bar.rect == widget->rect() && !bar.rect.isEmpty();
    }

    // A copy lands on the same pixels as the drawing would where the painter moves by whole pixels alone.
    static bool CopiesExactly(const QPainter& painter) {
        const QTransform& moved = painter.transform();
        return moved.type() <= QTransform::TxTranslate && moved.dx() == std::round(moved.dx()) &&
               moved.dy() == std::round(moved.dy()) && painter.opacity() == 1.0 &&
               painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    }

    // The same for palettes of the same colours. Each window's widgets have palettes of their own, whose cache keys
    // differ even where their colours don't, and a key would make each new window draw its bars again.
    static quint64 PaletteTag(const QPalette& palette) {
        constexpr std::size_t kMostPalettes = 16;
        static std::vector<std::pair<QPalette, quint64>> known;
        static quint64 last = 0;
        const QPalette::ColorGroup group = palette.currentColorGroup();
        for (const auto& [seen, tag] : known) {
            if (seen.currentColorGroup() == group && seen == palette) return tag;
        }
        if (known.size() == kMostPalettes) known.erase(known.begin());
        known.emplace_back(palette, ++last);
        return last;
    }

    // Fusion keeps the drop-down boxes and buttons that it has drawn in the pixmap cache under names that hold the
    // palette's cache key, and the cache keeps each name after it has let go of the picture. Those of the same colours
    // are drawn with one palette, so that the boxes and buttons of each new window use the names that the windows
    // before them made.
    template <class Option>
    static Option WithSharedPalette(const Option& option) {
        Option shared = option;
        shared.palette = SharedPalette(option.palette);
        return shared;
    }

    static QPalette SharedPalette(const QPalette& palette) {
        constexpr std::size_t kMostPalettes = 16;
        static std::vector<QPalette> known;
        auto found = std::ranges::find(known, palette);
        if (found == known.end()) {
            if (known.size() == kMostPalettes) known.erase(known.begin());
            found = known.insert(known.end(), palette);
        }
        QPalette shared = *found;
        shared.setCurrentColorGroup(palette.currentColorGroup());
        return shared;
    }

    static bool IsDropDownList(const QWidget* widget) {
        const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        return view && view->parentWidget() && view->parentWidget()->inherits("QComboBoxPrivateContainer");
    }
};

QPalette LightPalette() {
    const QColor accent(48, 96, 160);
    const QColor muted(140, 146, 156);
    QPalette palette(QColor(232, 235, 240), QColor(240, 242, 245));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(243, 246, 250));
    palette.setColor(QPalette::Mid, QColor(176, 184, 196));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 232));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, muted);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Highlight}) {
        palette.setColor(QPalette::Disabled, role, muted);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Window));
    return palette;
}

}  // namespace

void PrepareApplication(QApplication& application) {
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(LightPalette());
    QApplication::setFont(ToQFont({}));
    FollowActiveWindows();

    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

void AllowEmbeddedBrowser() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace sorvan
