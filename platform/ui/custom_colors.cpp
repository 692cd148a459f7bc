#include "platform/ui/custom_colors.h"

#include <QColorDialog>

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

// The places in a slot's line, counted from 1, as in "ColorA=FF8000": its letter after "Color", the "=" and the
// colour's hex digits.
constexpr int kLetterAt = 6;
constexpr int kEqualsAt = 7;
constexpr int kDigitsFrom = 8;
// A line shorter than this, such as one whose colour has a single digit, is passed over.
constexpr int kShortestLine = 9;

}  // namespace

void RestoreCustomColors(const Lines& lines) {
    for (const Text& line : lines) {
        if (line.Length() < kShortestLine || !line.StartsWith("Color") || line.At(kEqualsAt) != '=') continue;
        const int index = line.At(kLetterAt) - 'A';
        bool readable = false;
        const Color color{ToQString(line.From(kDigitsFrom)).toUInt(&readable, 16)};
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
