// Conversions at the border between the program's types and Qt's.
#pragma once

#include <QColor>
#include <QString>

#include "platform/color.h"
#include "platform/files.h"
#include "platform/text.h"

namespace sorvan {

QString ToQString(TextView text);
QString ToQString(const Path& path);
// A character that CP932 lacks becomes '?'.
Text ToText(const QString& text);
// Each character with the combining marks after it as one, where Unicode composes them (か and ゛ as が). A character
// without marks stays as it is: composing it would also turn a compatibility ideograph that CP932 holds, such as
// U+FA1B, into its unified form, or into one that CP932 lacks.
QString ComposeMarks(const QString& text);
// Whether ToText keeps every character.
bool HoldsInCp932(const QString& text);
// Text that CP932 holds, as it reads back: a character kept under another's code shows as that one (〜 as ～, − as
// －, ¥ as \), so that an edit shows what its file will give back.
QString AsReadBack(const QString& text);
Path ToPath(const QString& path);

inline QColor ToQColor(Color color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}
inline Color ToColor(const QColor& color) {
    return Rgb(color.red(), color.green(), color.blue());
}

}  // namespace sorvan
