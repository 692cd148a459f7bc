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

QString ComposeMarks(const QString& text) {
    QString composed;
    composed.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype base_end = at + (text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1);
        qsizetype end = base_end;
        while (end < text.size() && text[end].isMark()) ++end;
        const QString character = text.mid(at, end - at);
        composed += end > base_end ? character.normalized(QString::NormalizationForm_C) : character;
        at = end;
    }
    return composed;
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
