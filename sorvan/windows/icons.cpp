#include "sorvan/windows/icons.h"

#include <QHash>
#include <QMouseEvent>

#include "platform/ui/double_click.h"
#include "platform/ui/qt_text.h"

// Resources in a static library must be asked for, from outside any namespace.
static void LinkIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace sorvan {

QIcon GetIcon(const QString& name) {
    // Never destroyed: an icon must not outlive the application object in a destructor.
    static auto* const icons = (LinkIcons(), new QHash<QString, QIcon>);
    QIcon& icon = (*icons)[name];
    if (icon.isNull()) icon = QIcon(":/icons/" + name + ".svg");
    return icon;
}

namespace {

// The second press of a double click is no second click: a command such as adding a note must not run twice for one
// double click. A press that only follows a click elsewhere is a click of its own.
class SpeedButton final : public QToolButton {
protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!double_click_.IsSecondPress(*event)) QToolButton::mouseDoubleClickEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        double_click_.Press(*event);
        QToolButton::mousePressEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        double_click_.Leave();
        QToolButton::leaveEvent(event);
    }

private:
    DoubleClickWatch double_click_;
};

}  // namespace

QToolButton* MakeSpeedButton(const QString& object_name, TextView caption, const QString& icon) {
    auto* button = new SpeedButton;
    button->setObjectName(object_name);
    button->setText(ToQString(caption));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (!icon.isEmpty()) {
        button->setIcon(GetIcon(icon));
        button->setIconSize({16, 16});
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

}  // namespace sorvan
