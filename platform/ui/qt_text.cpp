#include "platform/ui/qt_text.h"

namespace sorvan {

QString ToQString(TextView text) {
    return QString::fromStdU16String(ToUtf16(text));
}

QString ToQString(const Path& path) {
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

Text ToText(const QString& text) {
    return Text::FromUtf16(text.toStdU16String());
}

bool HoldsInCp932(const QString& text) {
    // No half of a double-byte character has the code of "?".
    return std::ranges::count(ToText(text).Bytes(), '?') == text.count(u'?');
}

QString AsReadBack(const QString& text) {
    return ToQString(ToText(text));
}

Path ToPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::u8string(utf8.begin(), utf8.end());
}

}  // namespace sorvan
