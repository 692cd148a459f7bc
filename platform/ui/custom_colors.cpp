#include "platform/ui/custom_colors.h"

#include <QColorDialog>

#include "platform/ui/qt_text.h"

namespace sorvan {

void RestoreCustomColors(const Lines& lines) {
    for (const Text& line : lines) {
        if (line.Length() < 9 || !line.StartsWith("Color") || line.At(7) != '=') continue;
        const int index = line.At(6) - 'A';
        bool readable = false;
        const Color color{ToQString(line.From(8)).toUInt(&readable, 16)};
        if (readable && index >= 0 && index < QColorDialog::customCount()) {
            QColorDialog::setCustomColor(index, ToQColor(color));
        }
    }
}

Lines ListCustomColors() {
    Lines lines;
    for (int index = 0; index < QColorDialog::customCount(); ++index) {
        const auto value = static_cast<std::uint32_t>(ToColor(QColorDialog::customColor(index)));
        lines.push_back(Format("Color{}={:06X}", static_cast<char>('A' + index), value));
    }
    return lines;
}

}  // namespace sorvan
