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

namespace {

// The track sheet is put together on one picture, from which the pieces are cut: the ground's two columns, the poles
// beside them, the post and its rails to the right, and the course map below.
constexpr int kTrackSheetWidth = 324;
constexpr int kTrackSheetHeight = 484;
constexpr int kGroundWidth = 144;
constexpr int kPoleX = kGroundWidth;
constexpr int kPoleHeight = 90;
constexpr int kPostX = 176;
constexpr int kRailY = 336;
constexpr int kRailMaskY = 370;
constexpr int kMapY = 404;
constexpr int kMapWidth = 120;
constexpr int kMapHeight = 80;

// The course's own surface in both columns, the straight view's and the bend's, with the other surface at the top of
// the straight's and at the foot of the bend's.
void DrawGround(QImage& track, const Path& folder, bool dirt) {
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
}

// The three furlong poles, 200, 400 and 600 metres to go, one under the other, with the mask of their shape below.
void DrawPoles(QImage& track, const Path& folder, const CoursePictures& pictures) {
    const QImage poles = Load(folder, "03.bmp");
    const int v = pictures.ShaftStyle;
    const int p = pictures.PoleStyle;
    const int q = pictures.SignRow;
    for (int i = 0; i < 3; ++i) {
        Blit(track, kPoleX + 12, kPoleHeight * i + 21, 9, 69, poles, 9 * v, 0);
        DrawSprite(track, kPoleX, kPoleHeight * i, 32, 29, poles, 27, 29 * p, poles, 59, 29 * p);
        DrawSprite(track, kPoleX, kPoleHeight * i, 32, 29, poles, 91 + 32 * i, 29 * q, poles, 91 + 32 * i, 87);
    }
    Blit(track, kPoleX + 12, 3 * kPoleHeight + 21, 9, 69, poles, 18, 0);
    Blit(track, kPoleX, 3 * kPoleHeight, 32, 29, poles, 59, 29 * p, Op::Erase);
    Blit(track, kPoleX, 3 * kPoleHeight, 32, 29, poles, 59, 29 * p, Op::Invert);
}

// The course's rails and their posts, where the course has them, above their mask.
void DrawRails(QImage& track, const Path& folder, const CoursePictures& pictures) {
    const QImage rails = Load(folder, "06.bmp");
    for (int i = 0; i < 2; ++i) {
        const int style = pictures.Rails[i];
        if (style == -1) break;
        Blit(track, kPostX + 72 * i, kRailY, 36, 7, rails, 64 * style, 0);
        Blit(track, kPostX + 36 + 72 * i, kRailY, 36, 7, rails, 64 * style, 0);
        for (const auto& [top, bottom] : {std::pair{370, 377}, {363, 366}, {397, 400}}) {
            FillBlack(track, kPostX + 72 * i, top, kPostX + 72 + 72 * i, bottom);
        }
    }
    const QImage posts = Load(folder, "07.bmp");
    for (int j = 0; j < 2; ++j) {
        const int style = pictures.Posts[j];
        if (style == -1) break;
        const int u = style < 2 ? 11 : style < 4 ? 12 : style < 6 ? 13 : 14;
        const int x = kPostX + 88 * j;
        Blit(track, x, kRailY, 7, 34, posts, 7 * u, 0, Op::Erase);
        Blit(track, x, kRailY, 7, 34, posts, 7 * style, 0, Op::Invert);
        Blit(track, x, kRailMaskY, 7, 34, posts, 7 * u, 0, Op::Erase);
        Blit(track, x, kRailMaskY, 7, 34, posts, 7 * u, 0, Op::Invert);
    }
}

// The winning post, over a piece of the straight's ground, with a rail across it where the course has a second one.
void DrawWinningPost(QImage& track, const Path& folder, const CoursePictures& pictures) {
    for (int k = 0; k < 2; ++k) {
        const QImage column = track.copy(0, 0, 61, 168);
        Blit(track, kPostX + 61 * k, 36, 61, 168, column, 0, 0);
    }
    FillBlack(track, kPostX, 159, kPostX + 59, 162);
    FillBlack(track, kPostX + 64, 159, kPostX + 122, 162);
    if (pictures.Posts[1] != -1) {
        const QImage copy = track.copy();
        for (int k = 0; k < 2; ++k) {
            DrawSprite(track, kPostX + 61 * k, 112, 61, 34, copy, kPostX + 72, kRailY, copy, kPostX + 72, kRailMaskY);
        }
    }
    const QImage post_image = Load(folder, "04.bmp");
    const QImage post_mask = Load(folder, "05.bmp");
    const int post_row = pictures.Dirt ? 168 : 0;
    Blit(track, kPostX, 0, 122, 168, post_mask, 122 * pictures.PostColumn, post_row, Op::Erase);
    Blit(track, kPostX, 0, 122, 168, post_image, 122 * pictures.PostColumn, post_row, Op::Invert);
}

// The course map with its mask beside it, and the map of its walking paths, for the dot.
void DrawMap(QImage& track, QImage& paths, const Path& folder, const CoursePictures& pictures) {
    const QImage maps = Load(folder, "08.bmp");
    const QImage map_masks = Load(folder, "09.bmp");
    Blit(track, 0, kMapY, kMapWidth, kMapHeight, maps, pictures.MapX, pictures.MapY);
    Blit(track, kMapWidth, kMapY, kMapWidth, kMapHeight, map_masks, pictures.MapX, pictures.MapY);
    paths = White(2 * kMapWidth, kMapHeight);
    Blit(paths, 0, 0, kMapWidth, kMapHeight, Load(folder, pictures.Dirt ? "27.bmp" : "28.bmp"), pictures.MapX,
         pictures.MapY);
}

void ComposeTrack(Sheets& sheets, const Path& folder, const CoursePictures& pictures) {
    QImage track = White(kTrackSheetWidth, kTrackSheetHeight);
    DrawGround(track, folder, pictures.Dirt);
    DrawPoles(track, folder, pictures);
    DrawRails(track, folder, pictures);
    DrawWinningPost(track, folder, pictures);
    DrawMap(track, sheets.MapBitmap, folder, pictures);
    const QImage marks = Load(folder, "29.bmp");

    sheets.TrackSheet = track.copy(0, 0, kGroundWidth, 400);
    sheets.Rails = Cut(track, kPostX, kRailY, 144, 34, track, kPostX, kRailMaskY);
    for (int i = 0; i < 3; ++i) {
        sheets.Poles.push_back(Cut(track, kPoleX, kPoleHeight * i, 32, kPoleHeight, track, kPoleX, 3 * kPoleHeight));
    }
    sheets.Post = track.copy(kPostX, 36, 122, 132);
    sheets.Map = Cut(track, 0, kMapY, kMapWidth, kMapHeight, track, kMapWidth, kMapY);
    sheets.MarkSheet = Cut(marks, 0, 0, 54, 36, marks, 0, 36);
}

// A runner's row of sprites: eight frames of the gallop in the bend, from x 0, and eight in the straight, from
// kHalf, each frame a cell. The bend's riders and the straight's are drawn from pictures of their own.
struct RunnerPictures {
    QImage BodyMask;
    QImage RiderMaskA;  // the bend's
    QImage RiderMaskB;  // the straight's
    QImage Horses;
    QImage Blinkers;
    QImage Cloth;
    QImage ClothShape;
    QImage ClothMask;
    QImage RiderA;
    QImage CapA;
    QImage BodyA;
    QImage SleeveA;
    QImage RiderB;
    QImage CapB;
    QImage BodyB;
    QImage SleeveB;
    QImage Numbers;
};

RunnerPictures LoadRunnerPictures(const Path& folder) {
    RunnerPictures p;
    p.BodyMask = Load(folder, "10.bmp");
    p.RiderMaskA = Load(folder, "11.bmp");
    p.RiderMaskB = Load(folder, "12.bmp");
    p.Horses = Load(folder, "13.bmp");
    p.Blinkers = Load(folder, "14.bmp");
    p.Cloth = Load(folder, "15.bmp");
    p.ClothShape = Load(folder, "16.bmp");
    p.ClothMask = Load(folder, "17.bmp");
    p.RiderA = Load(folder, "18.bmp");
    p.CapA = Load(folder, "19.bmp");
    p.BodyA = Load(folder, "20.bmp");
    p.SleeveA = Load(folder, "21.bmp");
    p.RiderB = Load(folder, "22.bmp");
    p.CapB = Load(folder, "23.bmp");
    p.BodyB = Load(folder, "24.bmp");
    p.SleeveB = Load(folder, "25.bmp");
    p.Numbers = Load(folder, "26.bmp");
    return p;
}

constexpr int kRowWidth = 2 * kHalf;
constexpr int kRowHeight = 72;

// Black where a runner is seen: its horse and rider, facing the way it runs.
QImage RunnerMask(const RunnerPictures& p, bool right_handed) {
    QImage mask = White(kRowWidth, kRowHeight);
    for (int g = 0; g < 8; ++g) {
        for (int half = 0; half < 2; ++half) {
            const int x = kHalf * half + kCell * g;
            Blit(mask, x, 0, kCell, kRowHeight, p.BodyMask, kCell * g, 0);
            const QImage& rider = half == 0 ? p.RiderMaskA : p.RiderMaskB;
            const int h = half == 0 ? 36 : 38;
            Blit(mask, x + 8, 0, 50, h, rider, 50 * g, 0, Op::Erase);
            Blit(mask, x + 8, 0, 50, h, rider, 50 * g, 0, Op::Invert);
        }
    }
    MirrorCells(mask, right_handed ? 0 : kHalf, 0, kRowHeight);
    return mask;
}

// The straight's riders take five poses over the eight frames of the gallop. In the fifth frame their caps and silks
// sit a pixel lower.
constexpr int kStraightPose[8] = {0, 1, 2, 3, 2, 1, 0, 4};

// The silks of a runner, tinted onto the shapes of a rider's body and sleeves.
struct Silks {
    QRgb BodyColour;
    QRgb BodySecond;
    int Pattern;  // of the body; 0 plain
    QRgb SleeveColour;
    QRgb SleeveSecond;
    int SleeveRow;  // of the sleeves' pattern; 0 plain

    // The body colour where the shape is and the pattern isn't; the pattern's colour where it is.
    void Body(QImage& target, int x, int y, int w, int h, const QImage& shapes, int sx, int sy, int pattern_y) const {
        QImage cut = shapes.copy(sx, sy, w, h);
        if (Pattern != 0) CutAway(cut, shapes, sx, pattern_y, w, h);
        TintSprite(BodyColour, x, y, w, h, target, cut, 0, 0);
        if (Pattern != 0) TintSprite(BodySecond, x, y, w, h, target, shapes, sx, pattern_y);
    }
    // Pattern 12 of the body reaches over the sleeves, which are cut away beneath it.
    void Sleeves(QImage& target, int x, int y, int w, int h, const QImage& shapes, int sx, const QImage& body_shapes,
                 int bx, int by, int bw, int bh) const {
        QImage cut = shapes.copy(sx, 0, w, h);
        if (Pattern == 12) CutAway(cut, body_shapes, bx, by, bw, bh, w == 10 ? 2 : 7);
        if (SleeveRow != 0) CutAway(cut, shapes, sx, h * SleeveRow, w, h);
        TintSprite(SleeveColour, x, y, w, h, target, cut, 0, 0);
        if (SleeveRow != 0) TintSprite(SleeveSecond, x, y, w, h, target, shapes, sx, h * SleeveRow);
    }
};

Silks SilksOf(const Text& code) {
    const int body_row = BodyRow(code.Number(5, 2));
    // A body pattern without a picture row of its own is drawn plain.
    const bool plain_body = body_row > 19;
    return {.BodyColour = GetFukuColor(code.Number(1, 2), 0),
            .BodySecond = GetFukuColor(code.Number(3, 2), 0),
            .Pattern = plain_body ? 0 : body_row,
            .SleeveColour = GetFukuColor(code.Number(7, 2), 0),
            .SleeveSecond = GetFukuColor(code.Number(9, 2), 0),
            .SleeveRow = SleeveRow(code.Number(11, 2))};
}

// The horse of its coat, its blinkers if it wears them and its saddle cloth, the same in both halves.
void DrawHorses(QImage& row, const RunnerPictures& p, TextView line, int cloth_colour) {
    const int frame = line.Number(3, 1);
    Blit(row, 0, 0, kHalf, kRowHeight, p.Horses, 0, kRowHeight * CoatRow(line.Number(67, 2)));
    static constexpr int kBlinkerAt[8][2] = {{9, 7}, {8, 9}, {7, 14}, {7, 17}, {7, 16}, {7, 13}, {8, 10}, {9, 7}};
    // A runner without its frame number yet wears no blinkers.
    if (line.At(26) == '1' && frame >= 1 && frame <= 8) {
        for (int g = 0; g < 8; ++g) {
            DrawSprite(row, kCell * g + kBlinkerAt[g][0], kBlinkerAt[g][1], 10, 17, p.Blinkers, 10 * (frame - 1), 0,
                       p.Blinkers, 80, 0);
        }
    }
    for (int g = 0; g < 8; ++g) {
        QImage piece = p.Cloth.copy(26 * g, 0, 26, 30);
        TintSprite(GetFukuColor(cloth_colour, 1), 2, 0, 24, 21, piece, p.ClothShape, 24 * g, 0);
        DrawSprite(row, kCell * g + 36, 20, 26, 30, piece, 0, 0, p.ClothMask, 26 * g, 0);
    }
    Blit(row, kHalf, 0, kHalf, kRowHeight, row, 0, 0);
}

// The bend's riders in their silks, and the cap of their frame's colour, unless the runner has no frame number yet
// or is in the first frame, whose cap is the rider's own. On a right-handed course the riders are mirrored; a body
// pattern that isn't the same both ways is then drawn afterwards, the right way round.
void DrawBendRiders(QImage& row, const RunnerPictures& p, const Silks& silks, int frame, bool right_handed) {
    const bool framed = frame >= 1 && frame <= 8;
    const int pattern = silks.Pattern;
    for (int g = 0; g < 8; ++g) {
        const int x = kCell * g;
        DrawSprite(row, x + 8, 0, 50, 36, p.RiderA, 50 * g, 0, p.RiderMaskA, 50 * g, 0);
        if (framed && frame > 1)
            DrawSprite(row, x + 26, 0, 10, 10, p.CapA, 10 * g, 10 * (frame - 2), p.CapA, 10 * g, 0);
        if (!(right_handed && Handed(pattern))) silks.Body(row, x + 34, 4, 19, 12, p.BodyA, 19 * g, 0, 12 * pattern);
        silks.Sleeves(row, x + 32, 7, 10, 19, p.SleeveA, 10 * g, p.BodyA, 19 * g, 144 + 3, 10, 9);
    }
    if (!right_handed) return;
    MirrorCells(row, 0, 0, kRowHeight);
    if (!Handed(pattern)) return;
    for (int g = 0; g < 8; ++g) {
        QImage shape = p.BodyA.copy(133 - 19 * g, 276, 19, 12);
        QImage patterned = p.BodyA.copy(0, 0, 152, 288);
        TintSprite(silks.BodyColour, kCell * g + 60, 4, 19, 12, row, shape, 0, 0);
        TintSprite(silks.BodySecond, kCell * g + 60, 4, 19, 12, row, patterned, 19 * g, HandedRow(pattern, 240));
    }
}

// The straight's riders, in the same way; they are mirrored on a left-handed course.
void DrawStraightRiders(QImage& row, const RunnerPictures& p, const Silks& silks, int frame, bool right_handed) {
    const bool framed = frame >= 1 && frame <= 8;
    const int pattern = silks.Pattern;
    for (int g = 0; g < 8; ++g) {
        const int x = kHalf + kCell * g;
        const int e = g == 4 ? 1 : 0;
        const int pose = kStraightPose[g];
        DrawSprite(row, x + 8, 0, 50, 38, p.RiderB, 50 * g, 0, p.RiderMaskB, 50 * g, 0);
        if (framed && frame > 1)
            DrawSprite(row, x + 27, e, 11, 15, p.CapB, 11 * pose, 15 * (frame - 2), p.CapB, 11 * pose, 0);
        if (!(!right_handed && Handed(pattern)))
            silks.Body(row, x + 34, 4 + e, 20, 14, p.BodyB, 20 * pose, 0, 14 * pattern);
        silks.Sleeves(row, x + 27, 7 + e, 16, 18, p.SleeveB, 16 * pose, p.BodyB, 20 * pose, 168 + 3, 15, 11);
    }
    if (right_handed) return;
    MirrorCells(row, kHalf, 0, kRowHeight);
    if (!Handed(pattern)) return;
    for (int g = 0; g < 8; ++g) {
        const int pose = kStraightPose[g];
        const int e = g == 4 ? 1 : 0;
        TintSprite(silks.BodyColour, kHalf + kCell * g + 59, 4 + e, 20, 14, row, p.BodyB, 20 * pose, 322);
        TintSprite(silks.BodySecond, kHalf + kCell * g + 59, 4 + e, 20, 14, row, p.BodyB, 20 * pose,
                   HandedRow(pattern, 280));
    }
}

// The horse number on the saddle cloth, in the colours of the race's scheme, unless the runner has none yet.
void DrawNumbers(QImage& row, const RunnerPictures& p, int number, int scheme, bool right_handed) {
    static constexpr int kNumberLift[8] = {0, 1, 2, 3, 3, 2, 1, 0};
    if (number < 1 || number > kMaxRunners) return;
    for (int g = 0; g < 8; ++g) {
        for (int half = 0; half < 2; ++half) {
            const bool mirrored = (half == 0) == right_handed;
            const int x = kHalf * half + kCell * g + (mirrored ? 52 : 50);
            DrawSprite(row, x, 26 + kNumberLift[g], 11, 8, p.Numbers, 11 * (number - 1), 8 * scheme, p.Numbers,
                       11 * (number - 1), 48);
        }
    }
}

}  // namespace

Sheets ComposeSheets(const Path& folder, const Race& race, const Lines& fuku) {
    Sheets sheets;
    ComposeTrack(sheets, folder, race.Course.Pictures);

    const RunnerPictures pictures = LoadRunnerPictures(folder);
    const QImage mask = RunnerMask(pictures, race.RightHanded);
    int scheme = race.RaceLine.Number(143, 1);
    if (scheme > 5) scheme = 1;
    const int cloth_colour = scheme == 2 || scheme == 5 ? 3 : scheme == 3 ? 2 : scheme;
    for (int slot = 0; slot < race.RunnerCount; ++slot) {
        const UmaState& uma = race.U(slot);
        QImage row = White(kRowWidth, kRowHeight);
        if (!uma.Out) {
            const TextView line = uma.Line;
            const int frame = line.Number(3, 1);
            const Silks silks = SilksOf(SilksCode(race, slot, fuku));
            DrawHorses(row, pictures, line, cloth_colour);
            DrawBendRiders(row, pictures, silks, frame, race.RightHanded);
            DrawStraightRiders(row, pictures, silks, frame, race.RightHanded);
            DrawNumbers(row, pictures, line.Number(1, 2), scheme, race.RightHanded);
        }
        sheets.UmaSheet.push_back(Cut(row, 0, 0, kRowWidth, kRowHeight, mask, 0, 0));
    }
    return sheets;
}

}  // namespace ravelo
