// Putting the pictures together works as the pictures are laid out for it: a sprite is drawn where its mask is
// black, and a shape gives its black pixels a tint. Once composed, each piece becomes an image with its own
// transparency, so that a frame is drawn with whole-image copies.

#include "ravelo/window/sheets.h"

#include <QPainter>

#include <cstdlib>

#include "common/text/text_helpers.h"

namespace ravelo {

using namespace sorvan;

namespace {

constexpr int kCell = 112;
constexpr int kHalf = 896;
constexpr QRgb kBlack = 0xFF000000;

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The pictures are uncompressed 24-bit bitmaps, which are read here row by row: the general reader takes a good
// part of the start. Null for any other kind.
QImage ReadPlainBitmap(std::string_view bytes) {
    constexpr std::size_t kHeaders = 54;
    if (bytes.size() < kHeaders || bytes.substr(0, 2) != "BM" || LittleEndian(bytes, 28, 2) != 24 ||
        LittleEndian(bytes, 30, 4) != 0) {
        return {};
    }
    const std::uint32_t offset = LittleEndian(bytes, 10, 4);
    const auto width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
    constexpr std::int32_t kLargest = 8192;
    if (width <= 0 || width > kLargest || height == 0 || height < -kLargest || height > kLargest) return {};
    const int rows = std::abs(height);
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    if (offset < kHeaders || offset > bytes.size() || (bytes.size() - offset) / stride < static_cast<std::size_t>(rows))
        return {};
    QImage image(width, rows, QImage::Format_RGB32);
    for (int row = 0; row < rows; ++row) {
        // Stored from the bottom up, unless the height is negative.
        const int from = height > 0 ? rows - 1 - row : row;
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data() + offset + stride * from);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int x = 0; x < width; ++x, in += 3) out[x] = kBlack | in[2] << 16 | in[1] << 8 | in[0];
    }
    return image;
}

QImage Load(const Path& folder, const char* name) {
    return LoadPicture(folder / name);
}

QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

enum class Op { Copy, Erase, Invert };

// The block transfers of the pictures' layout: copy, source and not target, source xor target.
void Blit(QImage& target, int x, int y, int w, int h, const QImage& source, int sx, int sy, Op op = Op::Copy) {
    // Clipped to both images first.
    const int left = std::max({0, -x, -sx});
    const int right = std::min({w, target.width() - x, source.width() - sx});
    const int top = std::max({0, -y, -sy});
    const int bottom = std::min({h, target.height() - y, source.height() - sy});
    if (left >= right || top >= bottom) return;
    const qsizetype stride = target.bytesPerLine() / 4;
    auto* out = reinterpret_cast<QRgb*>(target.bits());
    const auto* in = reinterpret_cast<const QRgb*>(source.constBits());
    const qsizetype in_stride = source.bytesPerLine() / 4;
    // One loop for each operation, which the compiler can keep tight.
    const auto each_pixel = [&](auto combine) {
        for (int row = top; row < bottom; ++row) {
            QRgb* t = out + (y + row) * stride + x;
            const QRgb* f = in + (sy + row) * in_stride + sx;
            for (int column = left; column < right; ++column) t[column] = combine(f[column] | kBlack, t[column]);
        }
    };
    switch (op) {
        case Op::Copy: return each_pixel([](QRgb value, QRgb) { return value; });
        case Op::Erase: return each_pixel([](QRgb value, QRgb old) { return (value & ~old) | kBlack; });
        case Op::Invert: return each_pixel([](QRgb value, QRgb old) { return (value ^ old) | kBlack; });
    }
}

void DrawSprite(QImage& target, int x, int y, int w, int h, const QImage& image, int ix, int iy, const QImage& mask,
                int mx, int my) {
    Blit(target, x, y, w, h, mask, mx, my, Op::Erase);
    Blit(target, x, y, w, h, image, ix, iy, Op::Invert);
}

void FillBlack(QImage& target, int left, int top, int right, int bottom) {
    QPainter(&target).fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), Qt::black);
}

// Where `shape` is black, white takes the colour and grey becomes a darker shade of it.
void TintSprite(QRgb colour, int x, int y, int w, int h, QImage& target, const QImage& shape, int sx, int sy) {
    const auto channel = [](int k, int value) { return std::max(0, k - (255 - value)); };
    for (int row = 0; row < h; ++row) {
        if (y + row < 0 || y + row >= target.height() || sy + row >= shape.height()) continue;
        const auto* in = reinterpret_cast<const QRgb*>(shape.constScanLine(sy + row));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y + row));
        for (int column = 0; column < w; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= target.width() || sx + column >= shape.width() || (in[sx + column] & 0xFFFFFF) != 0)
                continue;
            const QRgb c = out[tx];
            out[tx] = qRgb(channel(qRed(colour), qRed(c)), channel(qGreen(colour), qGreen(c)),
                           channel(qBlue(colour), qBlue(c)));
        }
    }
}

void MirrorCells(QImage& sheet, int left, int top, int height) {
    for (int cell = 0; cell < 8; ++cell) {
        const int x = left + kCell * cell;
        const QImage mirrored = sheet.copy(x, top, kCell, height).mirrored(true, false);
        QPainter(&sheet).drawImage(x, top, mirrored);
    }
}

// An image with its own transparency: opaque where the mask is black.
QImage Cut(const QImage& image, int x, int y, int w, int h, const QImage& mask, int mx, int my) {
    QImage piece(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < h; ++row) {
        auto* out = reinterpret_cast<QRgb*>(piece.scanLine(row));
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y + row)) + x;
        const auto* shown = reinterpret_cast<const QRgb*>(mask.constScanLine(my + row)) + mx;
        for (int column = 0; column < w; ++column)
            out[column] = (shown[column] & 0xFFFFFF) == 0 ? in[column] | kBlack : 0;
    }
    // A piece that is opaque all over is quicker to copy without its transparency.
    for (int row = 0; row < h; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(piece.constScanLine(row));
        if (std::any_of(line, line + w, [](QRgb pixel) { return qAlpha(pixel) != 255; })) return piece;
    }
    return piece.convertToFormat(QImage::Format_RGB32);
}

// Clears the pixels of `cut` where `cutter` is black, from (cx, cy) of the cutter, moved by (dx, 0).
void CutAway(QImage& cut, const QImage& cutter, int cx, int cy, int w, int h, int dx = 0) {
    for (int py = 0; py < h; ++py) {
        const auto* in = reinterpret_cast<const QRgb*>(cutter.constScanLine(cy + py)) + cx;
        auto* out = reinterpret_cast<QRgb*>(cut.scanLine(py));
        for (int px = 0; px < w; ++px) {
            if (px + dx < cut.width() && (in[px] & 0xFFFFFF) == 0) out[px + dx] = 0xFFFFFFFF;
        }
    }
}

QRgb GetFukuColor(int code, int table) {
    static constexpr std::uint32_t kTable0[37] = {
        0xFFFFFF,   0x000000,   0x0000FF,   0xFF0000,   0x00FFFF,   0x024F9F00, 0x0200B0FF, 0x02DF8FFF,
        0x02FFD550, 0x02AF5F7F, 0x02FF90B3, 0x00C0C0C0, 0x022A2AA5, 0x025F208F, 0x002FBFBF, 0x005F0000,
        0x00004F00, 0x00FFEF6F, 0x001FFF7F, 0x007FFFDF, 0x0000004F, 0x000F4FFF, 0x006F001F, 0x006F0000,
        0x0000EF5F, 0x004F006F, 0x007FFF1F, 0x007F1FBF, 0x00FF1F00, 0x00FFEFAF, 0x000000DF, 0x007FFFFF,
        0x00FF005F, 0x0000AFAF, 0x002F4FFF, 0x00AFAFAF, 0x00B0E0FF};
    std::uint32_t value = 0xFFFFFF;
    if (table == 0 && code >= 1 && code <= 36) value = kTable0[code];
    if (table == 1) {
        static constexpr std::uint32_t kTable1[5] = {0xFFFFFF, 0x000000, 0x0000FF, 0x02C00000, 0x024F9F00};
        if (code >= 1 && code <= 4) value = kTable1[code];
    }
    // 0x00BBGGRR
    return qRgb(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                static_cast<int>(value >> 16 & 0xFF));
}

int CoatRow(int code) {
    switch (code) {
        case 2: return 1;
        case 3:
        case 9: return 2;
        case 4: return 3;
        case 5:
        case 6:
        case 10: return 4;
        case 7: return 5;
        case 11: return 6;
        default: return 0;
    }
}

int BodyRow(int pattern) {
    if (pattern == 10 || pattern == 12 || pattern == 13) return 10;
    if (pattern == 11 || pattern == 14) return 11;
    return pattern >= 15 ? pattern - 3 : pattern;
}

int SleeveRow(int pattern) {
    if (pattern >= 8 && pattern <= 12) return 8;
    return pattern >= 13 ? pattern - 4 : pattern;
}

bool Handed(int row) {
    return row == 7 || row >= 18;
}

int HandedRow(int row, int first) {
    return first + (row == 7 ? 0 : row == 18 ? 1 : 2) * (first == 240 ? 12 : 14);
}

}  // namespace

Text SilksCode(const Race& race, int slot, const Lines& fuku) {
    const TextView line = race.U(slot).Line;
    Text code;
    if (race.Simulation) {
        code = line.Field(72, 12);
        if (code.Field(5, 2) == "21" || code.Field(5, 2) == "22") code.Clear();
    } else if (line.Length() == 84) {
        code = line.Field(73, 12);
    } else if (line.Length() == 111 && !fuku.empty()) {
        const Text description = ZenkakuSpaceTrim(line.Field(72, 40));
        const int at = description.Trim().IsEmpty() ? 0 : fuku[0].Find(description);
        const auto entry = static_cast<std::size_t>((at - 1) / 40 + 1);
        // An index entry without its line of the table gives no code.
        if (at != 0 && entry < fuku.size()) code = fuku[entry].Field(41, 12);
    }
    if (code.Length() == 12) {
        // Patterns beyond those drawn, from the file or from the silks table, are worn plain; so are those below
        // them, which no picture row stands for.
        const auto drawn = [&code](int at) { return code.Number(at, 2) >= 0 && code.Number(at, 2) <= 22; };
        if (!drawn(5)) code.Overwrite(5, "00");
        if (!drawn(11)) code.Overwrite(11, "00");
        return code;
    }
    const int frame = line.Number(3, 1);
    const int symbol = line.Number(69, 2);
    const Text ff = PadZero(Pad::Left, 2, frame - 1);
    if (symbol < 21 || symbol > 25) return frame <= 1 ? Text("000821000803") : "00" + ff + "21" + "00" + ff + "03";
    return frame <= 1 ? Text("000822000801") : "00" + ff + "22" + "00" + ff + "01";
}

QImage LoadPicture(const Path& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) throw FileError(file, "画像ファイルが見つかりません。");
    QImage image = ReadPlainBitmap(*bytes);
    if (image.isNull()) image.loadFromData(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    if (image.isNull()) throw FileError(file, "画像ファイルを読み込めません。");
    return image.convertToFormat(QImage::Format_RGB32);
}

Sheets ComposeSheets(const Path& folder, const Race& race, const Lines& fuku) {
    Sheets sheets;
    const CoursePictures& pictures = race.Course.Pictures;
    const bool dirt = pictures.Dirt;

    // The track.
    QImage track = White(324, 484);
    const QImage own = Load(folder, dirt ? "02.bmp" : "01.bmp");
    const QImage other = Load(folder, dirt ? "01.bmp" : "02.bmp");
    for (int i = 0; i < 2; ++i) {
        Blit(track, 72 * i, 0, 64, 400, own, 0, 0);
        Blit(track, 72 * i + 64, 0, 8, 400, own, 24, 0);
    }
    Blit(track, 0, 0, 64, 96, other, 0, 0);
    Blit(track, 64, 0, 8, 96, other, 24, 0);
    Blit(track, 72, 304, 64, 96, other, 0, 0);
    Blit(track, 136, 304, 8, 96, other, 0, 0);

    const QImage poles = Load(folder, "03.bmp");
    const int v = pictures.ShaftStyle;
    const int p = pictures.PoleStyle;
    const int q = pictures.SignRow;
    for (int i = 0; i < 3; ++i) {
        Blit(track, 156, 90 * i + 21, 9, 69, poles, 9 * v, 0);
        DrawSprite(track, 144, 90 * i, 32, 29, poles, 27, 29 * p, poles, 59, 29 * p);
        DrawSprite(track, 144, 90 * i, 32, 29, poles, 91 + 32 * i, 29 * q, poles, 91 + 32 * i, 87);
    }
    Blit(track, 156, 291, 9, 69, poles, 18, 0);
    Blit(track, 144, 270, 32, 29, poles, 59, 29 * p, Op::Erase);
    Blit(track, 144, 270, 32, 29, poles, 59, 29 * p, Op::Invert);

    const QImage rails = Load(folder, "06.bmp");
    for (int i = 0; i < 2; ++i) {
        const int style = pictures.Rails[i];
        if (style == -1) break;
        Blit(track, 176 + 72 * i, 336, 36, 7, rails, 64 * style, 0);
        Blit(track, 212 + 72 * i, 336, 36, 7, rails, 64 * style, 0);
        for (const auto& [top, bottom] : {std::pair{370, 377}, {363, 366}, {397, 400}}) {
            FillBlack(track, 176 + 72 * i, top, 248 + 72 * i, bottom);
        }
    }
    const QImage posts = Load(folder, "07.bmp");
    for (int j = 0; j < 2; ++j) {
        const int style = pictures.Posts[j];
        if (style == -1) break;
        const int u = style < 2 ? 11 : style < 4 ? 12 : style < 6 ? 13 : 14;
        const int x = 176 + 88 * j;
        Blit(track, x, 336, 7, 34, posts, 7 * u, 0, Op::Erase);
        Blit(track, x, 336, 7, 34, posts, 7 * style, 0, Op::Invert);
        Blit(track, x, 370, 7, 34, posts, 7 * u, 0, Op::Erase);
        Blit(track, x, 370, 7, 34, posts, 7 * u, 0, Op::Invert);
    }
    for (int k = 0; k < 2; ++k) {
        const QImage column = track.copy(0, 0, 61, 168);
        Blit(track, 176 + 61 * k, 36, 61, 168, column, 0, 0);
    }
    FillBlack(track, 176, 159, 235, 162);
    FillBlack(track, 240, 159, 298, 162);
    if (pictures.Posts[1] != -1) {
        const QImage copy = track.copy();
        for (int k = 0; k < 2; ++k) DrawSprite(track, 176 + 61 * k, 112, 61, 34, copy, 248, 336, copy, 248, 370);
    }
    const QImage post_image = Load(folder, "04.bmp");
    const QImage post_mask = Load(folder, "05.bmp");
    const int post_row = dirt ? 168 : 0;
    Blit(track, 176, 0, 122, 168, post_mask, 122 * pictures.PostColumn, post_row, Op::Erase);
    Blit(track, 176, 0, 122, 168, post_image, 122 * pictures.PostColumn, post_row, Op::Invert);
    const QImage maps = Load(folder, "08.bmp");
    const QImage map_masks = Load(folder, "09.bmp");
    Blit(track, 0, 404, 120, 80, maps, pictures.MapX, pictures.MapY);
    Blit(track, 120, 404, 120, 80, map_masks, pictures.MapX, pictures.MapY);
    sheets.MapBitmap = White(240, 80);
    Blit(sheets.MapBitmap, 0, 0, 120, 80, Load(folder, dirt ? "27.bmp" : "28.bmp"), pictures.MapX, pictures.MapY);
    const QImage marks = Load(folder, "29.bmp");

    sheets.TrackSheet = track.copy(0, 0, 144, 400);
    sheets.Rails = Cut(track, 176, 336, 144, 34, track, 176, 370);
    for (int i = 0; i < 3; ++i) sheets.Poles.push_back(Cut(track, 144, 90 * i, 32, 90, track, 144, 270));
    sheets.Post = track.copy(176, 36, 122, 132);
    sheets.Map = Cut(track, 0, 404, 120, 80, track, 120, 404);
    sheets.MarkSheet = Cut(marks, 0, 0, 54, 36, marks, 0, 36);

    // The runners.
    const QImage body_mask = Load(folder, "10.bmp");
    const QImage rider_mask_a = Load(folder, "11.bmp");
    const QImage rider_mask_b = Load(folder, "12.bmp");
    const QImage horses = Load(folder, "13.bmp");
    const QImage blinkers = Load(folder, "14.bmp");
    const QImage cloth = Load(folder, "15.bmp");
    const QImage cloth_shape = Load(folder, "16.bmp");
    const QImage cloth_mask = Load(folder, "17.bmp");
    const QImage rider_a = Load(folder, "18.bmp");
    const QImage cap_a = Load(folder, "19.bmp");
    const QImage body_a = Load(folder, "20.bmp");
    const QImage sleeve_a = Load(folder, "21.bmp");
    const QImage rider_b = Load(folder, "22.bmp");
    const QImage cap_b = Load(folder, "23.bmp");
    const QImage body_b = Load(folder, "24.bmp");
    const QImage sleeve_b = Load(folder, "25.bmp");
    const QImage numbers = Load(folder, "26.bmp");

    QImage mask = White(1792, 72);
    for (int g = 0; g < 8; ++g) {
        for (int half = 0; half < 2; ++half) {
            const int x = kHalf * half + kCell * g;
            Blit(mask, x, 0, kCell, 72, body_mask, kCell * g, 0);
            const QImage& rider = half == 0 ? rider_mask_a : rider_mask_b;
            const int h = half == 0 ? 36 : 38;
            Blit(mask, x + 8, 0, 50, h, rider, 50 * g, 0, Op::Erase);
            Blit(mask, x + 8, 0, 50, h, rider, 50 * g, 0, Op::Invert);
        }
    }
    MirrorCells(mask, race.RightHanded ? 0 : kHalf, 0, 72);

    int scheme = race.RaceLine.Number(143, 1);
    if (scheme > 5) scheme = 1;
    const int cloth_colour = scheme == 2 || scheme == 5 ? 3 : scheme == 3 ? 2 : scheme;
    static constexpr int kBlinkerAt[8][2] = {{9, 7}, {8, 9}, {7, 14}, {7, 17}, {7, 16}, {7, 13}, {8, 10}, {9, 7}};
    static constexpr int kPoseA[8] = {0, 11, 22, 33, 22, 11, 0, 44};
    static constexpr int kNumberLift[8] = {0, 1, 2, 3, 3, 2, 1, 0};

    for (int slot = 0; slot < race.RunnerCount; ++slot) {
        const UmaState& uma = race.U(slot);
        QImage row = White(1792, 72);
        if (uma.Out) {
            sheets.UmaSheet.push_back(Cut(row, 0, 0, 1792, 72, mask, 0, 0));
            continue;
        }
        const TextView line = uma.Line;
        const int frame = line.Number(3, 1);
        const int number = line.Number(1, 2);
        const Text code = SilksCode(race, slot, fuku);
        const QRgb body_colour = GetFukuColor(code.Number(1, 2), 0);
        const QRgb body_second = GetFukuColor(code.Number(3, 2), 0);
        const int body_row = BodyRow(code.Number(5, 2));
        const QRgb sleeve_colour = GetFukuColor(code.Number(7, 2), 0);
        const QRgb sleeve_second = GetFukuColor(code.Number(9, 2), 0);
        const int sleeve_row = SleeveRow(code.Number(11, 2));
        // A body pattern without a picture row of its own is drawn plain.
        const bool plain_body = body_row > 19;
        const int pattern = plain_body ? 0 : body_row;

        Blit(row, 0, 0, kHalf, 72, horses, 0, 72 * CoatRow(line.Number(67, 2)));
        // A runner without its frame number yet wears no blinkers and no coloured cap.
        const bool framed = frame >= 1 && frame <= 8;
        if (line.At(26) == '1' && framed) {
            const int f = frame;
            for (int g = 0; g < 8; ++g) {
                DrawSprite(row, kCell * g + kBlinkerAt[g][0], kBlinkerAt[g][1], 10, 17, blinkers, 10 * (f - 1), 0,
                           blinkers, 80, 0);
            }
        }
        for (int g = 0; g < 8; ++g) {
            QImage piece = cloth.copy(26 * g, 0, 26, 30);
            TintSprite(GetFukuColor(cloth_colour, 1), 2, 0, 24, 21, piece, cloth_shape, 24 * g, 0);
            DrawSprite(row, kCell * g + 36, 20, 26, 30, piece, 0, 0, cloth_mask, 26 * g, 0);
        }
        Blit(row, kHalf, 0, kHalf, 72, row, 0, 0);

        const auto body = [&](QImage& target, int x, int y, int w, int h, const QImage& shapes, int sx, int sy,
                              int pattern_y) {
            QImage cut = shapes.copy(sx, sy, w, h);
            // The body colour where the shape is and the pattern isn't.
            if (pattern != 0) CutAway(cut, shapes, sx, pattern_y, w, h);
            TintSprite(body_colour, x, y, w, h, target, cut, 0, 0);
            if (pattern != 0) TintSprite(body_second, x, y, w, h, target, shapes, sx, pattern_y);
        };
        const auto sleeves = [&](QImage& target, int x, int y, int w, int h, const QImage& shapes, int sx,
                                 const QImage& body_shapes, int bx, int by, int bw, int bh) {
            QImage cut = shapes.copy(sx, 0, w, h);
            if (pattern == 12) CutAway(cut, body_shapes, bx, by, bw, bh, w == 10 ? 2 : 7);
            if (sleeve_row != 0) CutAway(cut, shapes, sx, h * sleeve_row, w, h);
            TintSprite(sleeve_colour, x, y, w, h, target, cut, 0, 0);
            if (sleeve_row != 0) TintSprite(sleeve_second, x, y, w, h, target, shapes, sx, h * sleeve_row);
        };

        for (int g = 0; g < 8; ++g) {
            const int x = kCell * g;
            DrawSprite(row, x + 8, 0, 50, 36, rider_a, 50 * g, 0, rider_mask_a, 50 * g, 0);
            if (framed && frame > 1)
                DrawSprite(row, x + 26, 0, 10, 10, cap_a, 10 * g, 10 * (frame - 2), cap_a, 10 * g, 0);
            if (!(race.RightHanded && Handed(pattern))) body(row, x + 34, 4, 19, 12, body_a, 19 * g, 0, 12 * pattern);
            sleeves(row, x + 32, 7, 10, 19, sleeve_a, 10 * g, body_a, 19 * g, 144 + 3, 10, 9);
        }
        if (race.RightHanded) {
            MirrorCells(row, 0, 0, 72);
            if (Handed(pattern)) {
                for (int g = 0; g < 8; ++g) {
                    QImage shape = body_a.copy(133 - 19 * g, 276, 19, 12);
                    QImage patterned = body_a.copy(0, 0, 152, 288);
                    TintSprite(body_colour, kCell * g + 60, 4, 19, 12, row, shape, 0, 0);
                    TintSprite(body_second, kCell * g + 60, 4, 19, 12, row, patterned, 19 * g, HandedRow(pattern, 240));
                }
            }
        }
        for (int g = 0; g < 8; ++g) {
            const int x = kHalf + kCell * g;
            const int e = g == 4 ? 1 : 0;
            const int pose = kPoseA[g] / 11;
            DrawSprite(row, x + 8, 0, 50, 38, rider_b, 50 * g, 0, rider_mask_b, 50 * g, 0);
            if (framed && frame > 1)
                DrawSprite(row, x + 27, e, 11, 15, cap_b, 11 * pose, 15 * (frame - 2), cap_b, 11 * pose, 0);
            if (!(!race.RightHanded && Handed(pattern)))
                body(row, x + 34, 4 + e, 20, 14, body_b, 20 * pose, 0, 14 * pattern);
            sleeves(row, x + 27, 7 + e, 16, 18, sleeve_b, 16 * pose, body_b, 20 * pose, 168 + 3, 15, 11);
        }
        if (!race.RightHanded) {
            MirrorCells(row, kHalf, 0, 72);
            if (Handed(pattern)) {
                for (int g = 0; g < 8; ++g) {
                    const int pose = kPoseA[g] / 11;
                    const int e = g == 4 ? 1 : 0;
                    TintSprite(body_colour, kHalf + kCell * g + 59, 4 + e, 20, 14, row, body_b, 20 * pose, 322);
                    TintSprite(body_second, kHalf + kCell * g + 59, 4 + e, 20, 14, row, body_b, 20 * pose,
                               HandedRow(pattern, 280));
                }
            }
        }
        // The horse number, unless the runner has none yet.
        if (number >= 1 && number <= 18) {
            for (int g = 0; g < 8; ++g) {
                for (int half = 0; half < 2; ++half) {
                    const bool mirrored = (half == 0) == race.RightHanded;
                    const int x = kHalf * half + kCell * g + (mirrored ? 52 : 50);
                    DrawSprite(row, x, 26 + kNumberLift[g], 11, 8, numbers, 11 * (number - 1), 8 * scheme, numbers,
                               11 * (number - 1), 48);
                }
            }
        }
        sheets.UmaSheet.push_back(Cut(row, 0, 0, 1792, 72, mask, 0, 0));
    }
    return sheets;
}

}  // namespace ravelo
