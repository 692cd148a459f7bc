#include "platform/ui/application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QProxyStyle>
#include <QTranslator>

#include <algorithm>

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

private:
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
