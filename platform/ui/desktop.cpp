#include "platform/ui/desktop.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include <utility>

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

DesktopScript* running_script = nullptr;

}  // namespace

QSize GetScreenSize() {
    return QGuiApplication::primaryScreen()->size();
}

Bounds GetWorkArea(QSize limits) {
    const QScreen& screen = *QGuiApplication::primaryScreen();
    const QPoint origin = screen.geometry().topLeft();
    const Bounds area = GetWorkArea(screen.availableGeometry().translated(-origin), limits);
    return {area.Left + origin.x(), area.Top + origin.y(), area.Right + origin.x(), area.Bottom + origin.y()};
}

Bounds GetWorkArea(const QRect& available, QSize limits) {
    Bounds area{available.left(), available.top() > 0 ? available.top() : -2, available.right() + 1,
                available.bottom() + 1};
    if (available.width() > limits.width()) {
        area.Left = (available.width() - limits.width()) / 2;
        area.Right = area.Left + limits.width();
    }
    area.Bottom = std::min(area.Bottom, area.Top + limits.height());
    return area;
}

bool OpenWithDesktop(const Path& file_or_folder) {
    if (!running_script) return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(file_or_folder)));
    running_script->Opened.push_back(file_or_folder);
    return running_script->Succeeds;
}

bool OpenUrl(TextView address) {
    const QUrl url(ToQString(address));
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https")) return false;
    if (!running_script) return QDesktopServices::openUrl(url);
    running_script->Urls.emplace_back(address);
    return running_script->Succeeds;
}

bool StartProgram(const Path& program) {
    if (!program.is_absolute()) return false;
    if (!running_script) return QProcess::startDetached(ToQString(program), {}, ToQString(program.parent_path()));
    running_script->Started.push_back(program);
    return running_script->Succeeds;
}

DesktopScript::DesktopScript() : previous_(std::exchange(running_script, this)) {}

DesktopScript::~DesktopScript() {
    running_script = previous_;
}

}  // namespace sorvan
