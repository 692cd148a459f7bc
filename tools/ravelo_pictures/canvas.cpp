#include "tools/ravelo_pictures/canvas.h"

#include <stdexcept>

namespace ravelo::pictures {
namespace {

constexpr const char* kGlyphs[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};

}  // namespace

int DigitsWidth(const std::string& digits, int scale) {
    return static_cast<int>(digits.size()) * 4 * scale - scale;
}

void DrawDigits(QImage& image, int x, int y, const std::string& digits, QRgb colour, int scale) {
    for (const char digit : digits) {
        const auto& glyph = kGlyphs[digit - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (glyph[row][column] != '#') continue;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = x + column * scale + dx;
                        const int py = y + row * scale + dy;
                        if (image.rect().contains(px, py)) image.setPixel(px, py, colour);
                    }
                }
            }
        }
        x += 4 * scale;
    }
}

void Save(const QImage& image, const std::string& folder, const std::string& name) {
    const QString path = QString::fromStdString(folder + "/" + name);
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace ravelo::pictures
