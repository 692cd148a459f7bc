// Windows without a display.
#pragma once

#include <QString>
#include <QtGlobal>

namespace sorvan {

// Call before the application object is made. It also silences the platform's remarks on what it can't do.
inline void UseOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QtMessageHandler standard =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith("This plugin does not support")) standard(type, context, message);
        });
}

}  // namespace sorvan
