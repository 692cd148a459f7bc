#include "ravelo/window/race_view.h"

#include <QPainter>

#include <algorithm>
#include <map>
#include <tuple>

#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "platform/ui/fonts.h"
#include "ravelo/model/texts.h"

namespace ravelo {

using namespace sorvan;

namespace {

constexpr int W = kViewWidth;
constexpr int H = kViewHeight;
// Between a table's text and the column after it: its shadow's pixel and a blank.
constexpr int kColumnGap = 4;
// The sex and age, four half widths of 10 points, take almost 27 pixels and their shadow one more. The jockey's name
// begins this far after their start, and is drawn narrower should it reach the weight.
constexpr int kJockeyAfterSex = 32;

QColor FromBgr(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                  static_cast<int>(value >> 16 & 0xFF));
}

constexpr std::uint32_t kPanelColours[8] = {0xFFFFFF, 0xC0C0C0, 0x5050FF, 0xFFAF00,
                                            0x00FFFF, 0x8FFF00, 0x00B0FF, 0xDF8FFF};
constexpr std::uint32_t kTableColours[8] = {0xFFFFFF, 0xC0C0C0, 0x8080FF, 0xFFCF80,
                                            0x00FFFF, 0x8FFF00, 0x00B0FF, 0xDF8FFF};

// In bands of rows: the painter shares a taller see-through fill out among other threads, and waking them takes
// longer than the fill itself.
void AlphaFillRect(QPainter& painter, QRect rect, int alpha) {
    constexpr int kBand = 64;
    for (int top = rect.top(); top <= rect.bottom(); top += kBand)
        painter.fillRect(QRect(rect.left(), top, rect.width(), std::min(kBand, rect.bottom() + 1 - top)),
                         QColor(0, 0, 0, alpha));
}

// Texts are drawn once and then copied: a frame shows mostly the same ones as the frame before.
enum class Shadow { None, BelowRight, AboveLeft };

const QImage& TextImage(const Font& font, QColor colour, TextView text, Shadow shadow) {
    struct Key {
        const Font* Face;
        QRgb Colour;
        Shadow Kind;
        std::string Bytes;
        bool operator<(const Key& other) const {
            return std::tie(Face, Colour, Kind, Bytes) < std::tie(other.Face, other.Colour, other.Kind, other.Bytes);
        }
    };
    static std::map<Key, QImage> cache;
    Key key{&font, colour.rgb(), shadow, std::string(text.Bytes())};
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    if (cache.size() > 2000) cache.clear();
    QImage image(font.Width(text) + 2, font.Height() + 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPoint at = shadow == Shadow::AboveLeft ? QPoint(1, 1) : QPoint(0, 0);
    if (shadow != Shadow::None) {
        painter.setPen(Qt::black);
        font.Draw(painter, shadow == Shadow::BelowRight ? QPoint(1, 1) : QPoint(0, 0), text);
    }
    painter.setPen(colour);
    font.Draw(painter, at, text);
    painter.end();
    return cache.emplace(std::move(key), std::move(image)).first->second;
}

// The outline of a rectangle that excludes its right and bottom edges, in four fills: cheaper than a stroke.
void Outline(QPainter& painter, QPoint top_left, QPoint bottom_right, QColor colour) {
    const int left = top_left.x(), top = top_left.y(), right = bottom_right.x() - 1, bottom = bottom_right.y() - 1;
    if (right < left || bottom < top) return;
    painter.fillRect(QRect(left, top, right - left + 1, 1), colour);
    painter.fillRect(QRect(left, bottom, right - left + 1, 1), colour);
    painter.fillRect(QRect(left, top, 1, bottom - top + 1), colour);
    painter.fillRect(QRect(right, top, 1, bottom - top + 1), colour);
}

// Black one pixel right and down, then the colour.
void Shadowed(QPainter& painter, const Font& font, QPoint at, TextView text, QColor colour) {
    painter.drawImage(at, TextImage(font, colour, text, Shadow::BelowRight));
}

// The same, drawn narrower when the text is wider than `room` pixels, so that it ends within them.
void ShadowedFitted(QPainter& painter, const Font& font, QPoint at, TextView text, QColor colour, int room) {
    const int width = font.Width(text);
    if (width <= room) return Shadowed(painter, font, at, text, colour);
    const QImage& image = TextImage(font, colour, text, Shadow::BelowRight);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(at.x(), at.y(), image.width() * room / width, image.height()), image);
    painter.restore();
}

}  // namespace

RaceView::RaceView() : zoomed_(W, H, QImage::Format_RGB32) {}

const QImage& RaceView::Strip(Strips& strips, const QImage& sheet, int piece, int height) {
    if (strips.Key != sheet.cacheKey()) {
        strips.Key = sheet.cacheKey();
        for (int p = 0; p < 2; ++p) {
            QImage& strip = strips.Pieces[static_cast<std::size_t>(p)];
            strip = QImage(W + 72, height, sheet.format());
            strip.fill(Qt::transparent);
            QPainter painter(&strip);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (int x = 0; x < strip.width(); x += 72)
                painter.drawImage(QPoint(x, 0), sheet, QRect(72 * p, 0, 72, height));
        }
    }
    return strips.Pieces[static_cast<std::size_t>(piece)];
}

namespace {

// A rail of a view, where the course has it: its height and its piece of the rails sheet.
struct RailPlace {
    bool Drawn = false;
    int Y = 0;
    int Piece = 0;
};

// The far rail first, then the near one.
std::array<RailPlace, 2> RailsOf(bool straight, bool two_rails) {
    std::array<RailPlace, 2> rails;
    for (const int m : {1, 0}) {
        rails[static_cast<std::size_t>(1 - m)] = {
            .Drawn = straight ? m == 0 || two_rails : m == 1 || two_rails,
            .Y = straight ? 96 - 20 * m : H - 10 * m - 128,
            .Piece = straight ? m : 1 - m,
        };
    }
    return rails;
}

}  // namespace

const QImage& RaceView::GroundStrip(const Sheets& sheets, bool two_rails, bool straight) {
    if (ground_.TrackKey != sheets.TrackSheet.cacheKey() || ground_.RailsKey != sheets.Rails.cacheKey() ||
        ground_.TwoRails != two_rails) {
        ground_ = {sheets.TrackSheet.cacheKey(), sheets.Rails.cacheKey(), two_rails, {}};
    }
    QImage& strip = ground_.Views[straight ? 0 : 1];
    if (strip.isNull()) {
        strip = Strip(track_strips_, sheets.TrackSheet, straight ? 0 : 1, H).copy();
        QPainter painter(&strip);
        for (const RailPlace& rail : RailsOf(straight, two_rails)) {
            if (rail.Drawn) painter.drawImage(QPoint(0, rail.Y), Strip(rail_strips_, sheets.Rails, rail.Piece, 34));
        }
    }
    return strip;
}

void RaceView::PaintTrack(QImage& image, const Race& race, const Frame& frame, const Sheets& sheets) {
    // A zoomed frame is composed aside and then stretched over the view.
    const bool zoomed = frame.Zoom != 1.0;
    QPainter painter(zoomed ? &zoomed_ : &image);
    const bool straight = frame.StraightView;
    // Every column of the track and its rails shows the same piece: the rows are copied from a strip of them.
    const int phase = (72 - frame.ScrollPhase % 72) % 72;
    painter.drawImage(QPoint(0, 0), GroundStrip(sheets, race.Course.TwoRails, straight), QRect(phase, 0, W, H));

    // The rails are opaque or clear, pixel by pixel: where something lies under one, drawing it again puts it on top.
    QRegion under;
    const auto rail_again = [&](const RailPlace& rail) {
        if (!rail.Drawn || under.isEmpty()) return;
        painter.setClipRegion(under);
        painter.drawImage(QPoint(0, rail.Y), Strip(rail_strips_, sheets.Rails, rail.Piece, 34), QRect(phase, 0, W, 34));
        painter.setClipping(false);
    };
    const auto sprites = [&] {
        for (const SpriteDraw& sprite : frame.Sprites) {
            painter.drawImage(QPoint(sprite.X, sprite.Y), sheets.UmaSheet[static_cast<std::size_t>(sprite.Slot)],
                              QRect(sprite.SourceX, 0, sprite.Width, 72));
            under += QRect(sprite.X, sprite.Y, sprite.Width, 72);
        }
        for (const MarkerDraw& marker : frame.Markers) {
            painter.drawImage(QPoint(marker.X, marker.Y), sheets.MarkSheet, QRect(marker.SourceX, marker.Row, 18, 18));
            under += QRect(marker.X, marker.Y, 18, 18);
        }
    };
    const std::array<RailPlace, 2> rails = RailsOf(straight, race.Course.TwoRails);
    if (frame.RunnersBehindRails) sprites();
    rail_again(rails[0]);
    if (frame.PoleX) {
        const QImage& pole = sheets.Poles[static_cast<std::size_t>(std::clamp(frame.PoleIndex, 0, 2))];
        painter.drawImage(QPoint(*frame.PoleX, frame.PoleY), pole);
        under += QRect(QPoint(*frame.PoleX, frame.PoleY), pole.size());
    }
    rail_again(rails[1]);
    if (frame.PostX) painter.drawImage(QPoint(*frame.PostX, 0), sheets.Post);
    if (!frame.RunnersBehindRails) sprites();
    painter.end();

    if (zoomed) {
        QPainter stretch(&image);
        stretch.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QRect from(frame.ZoomX, frame.ZoomY, static_cast<int>(W * frame.Zoom), static_cast<int>(H * frame.Zoom));
        stretch.drawImage(QRect(0, 0, W, H), zoomed_, from);
    }
}

void RaceView::Paint(QImage& image, const Race& race, const Frame& frame, const Sheets& sheets) {
    if (frame.Composed) {
        PaintTrack(image, race, frame, sheets);
    } else if (race.State > kBend) {
        image.fill(Qt::black);
    }
    QPainter painter(&image);
    if (frame.Commentary) AlphaFillRect(painter, QRect(16, 298, 572, 98), 100);
    if (frame.OrderPanel) AlphaFillRect(painter, QRect(0, 0, W, 72), 80);
    if (frame.RunnerTables) AlphaFillRect(painter, QRect(8, 74, 584, 324), 120);

    if (frame.Commentary) PaintCommentary(painter, frame);

    if (frame.OrderPanel) {
        const Font& font = GetFont({.Points = 16, .Bold = true});
        const TextView circled = "①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱"_t;
        for (const PanelEntry& entry : frame.Panel) {
            const TextView number = circled.Field(2 * entry.Slot + 1, 2);
            const int colour = std::clamp(race.U(entry.Slot).Line.Number(3, 1), 1, 8) - 1;
            painter.drawImage(QPoint(entry.X - 1, entry.Y - 1),
                              TextImage(font, FromBgr(kPanelColours[colour]), number, Shadow::AboveLeft));
            if (entry.Subject)
                Outline(painter, {entry.X - 4, entry.Y - 4}, {entry.X + 24, entry.Y + 24}, QColor(0, 255, 255));
            if (entry.Marked) Outline(painter, {entry.X - 2, entry.Y - 2}, {entry.X + 22, entry.Y + 22}, Qt::white);
        }
        if (frame.PanelWindow) {
            const auto [x, w] = *frame.PanelWindow;
            Outline(painter, {x + 2, 2}, {x + w - 2, 70}, Qt::yellow);
            Outline(painter, {x, 0}, {x + w, 72}, Qt::red);
        }
    }

    if (frame.CourseMap) {
        painter.drawImage(QPoint(456, 308), sheets.Map);
        painter.setPen(Qt::yellow);
        painter.setBrush(frame.MapDotRed ? Qt::red : Qt::blue);
        painter.drawEllipse(QRect(456 + frame.MapDotX, 308 + frame.MapDotY, 7, 7));
    }

    if (frame.RunnerTables) PaintTables(painter, race, frame);
}

void RaceView::PaintCommentary(QPainter& painter, const Frame& frame) {
    const Font& font = GetFont({.Points = 16});
    std::vector<CommentRow> drawn;
    for (const Text& bytes : frame.CommentRows) {
        const TextView text = bytes;
        auto same = std::find_if(comment_rows_.begin(), comment_rows_.end(),
                                 [&](const CommentRow& row) { return row.Bytes == bytes; });
        if (same == comment_rows_.end()) {
            same = std::find_if(comment_rows_.begin(), comment_rows_.end(), [&](const CommentRow& row) {
                return !row.Image.isNull() && text.StartsWith(row.Bytes);
            });
        }
        CommentRow row;
        if (same != comment_rows_.end()) {
            row = std::move(*same);
            comment_rows_.erase(same);
        } else {
            row.Image = QImage(W - 32, font.Height() + 2, QImage::Format_ARGB32_Premultiplied);
            row.Image.fill(Qt::transparent);
        }
        if (row.Bytes != bytes) {
            QPainter typing(&row.Image);
            typing.setPen(Qt::white);
            font.Draw(typing, QPoint(font.Width(row.Bytes), 0), text.From(row.Bytes.Length() + 1));
            row.Bytes = bytes;
            row.Width = std::min(font.Width(text) + 2, row.Image.width());
        }
        drawn.push_back(std::move(row));
    }
    for (std::size_t row = 0; row < drawn.size(); ++row) {
        const QImage& image = drawn[row].Image;
        painter.drawImage(QPoint(32, 302 + 22 * static_cast<int>(row)), image,
                          QRect(0, 0, drawn[row].Width, image.height()));
    }
    comment_rows_ = std::move(drawn);
}

namespace {

// The tables' rows slide up into place: row k starts 26 pixels below the row before and comes to rest 16 below it.
constexpr int kRowStart = 140;
constexpr int kRowStartSpacing = 26;
constexpr int kRowRest = 110;
constexpr int kRowSpacing = 16;
// A simulation's result has no times: its runners' columns stand further right, its corners and popularity further
// left.
constexpr int kSimulationRunnerShift = 88;
constexpr int kSimulationCornerShift = 60;

// The top of a row that slides up into place, which stops at `rest`.
int ScrolledTop(int scroll, int start, int rest) {
    return std::max(start + scroll, rest);
}

// The date, course, going and race name above both tables.
void PaintTableHeading(QPainter& painter, const Race& race, int scroll) {
    const TextView line = race.RaceLine;
    const Font& small = GetFont({.Points = 10});
    const Font& large = GetFont({.Points = 12});
    Text heading = line.Field(1, 4) + "年"_t + Spaced(line.Field(5, 2)) + "月"_t + Spaced(line.Field(7, 2)) + "日 "_t +
                   CourseWords(line);
    if (!race.Simulation) heading += GetTenkoName(line.Number(67, 1)) + "・"_t + GetBabaName(line.Number(66, 1));
    Shadowed(painter, small, {12, ScrolledTop(scroll, 74, 74)}, heading, Qt::white);
    Shadowed(painter, large, {12, ScrolledTop(scroll, 100, 90)},
             GetJyouFullName(line.Field(9, 2)) + Spaced(line.Field(15, 2)) + "Ｒ"_t + " " + RaceName(line), Qt::white);
    painter.setPen(Qt::white);
    painter.drawLine(12, ScrolledTop(scroll, 128, 108), 588, ScrolledTop(scroll, 128, 108));
}

// The texts of one row of a table, each with its shadow.
struct TableRow {
    QPainter& Painter;
    const Font& Small;
    int Y;

    void Put(int x, TextView value, QColor colour = Qt::white) const {
        Shadowed(Painter, Small, {x, Y}, value, colour);
    }
    // A text that ends, with its shadow and a blank of a few pixels, before the column at `next` begins.
    void Fitted(int x, TextView value, int next, QColor colour = Qt::white) const {
        ShadowedFitted(Painter, Small, {x, Y}, value, colour, next - kColumnGap - x);
    }
    // The closing bracket's place, moved right when the odds before it are wider than their column.
    int After(int x, TextView value, int place) const { return std::max(place, x + Small.Width(value)); }
};

// What both tables show of a runner.
struct RunnerCells {
    TextView Line;
    int FrameNumber = 0;
    QColor FrameColour;
    TextView SexText;
    QColor SexColour;
    Text Weight;
    int Popularity = 0;
    Text Odds;
    Text Name;
    QColor NameColour;
    Text Ijyou;
    bool Blinkers = false;
};

// A runner without a frame number takes the colour of the row above.
RunnerCells CellsOf(const Race& race, int slot, QColor& frame_colour) {
    RunnerCells cells;
    const TextView runner = race.U(slot).Line;
    cells.Line = runner;
    cells.FrameNumber = runner.Number(3, 1);
    if (cells.FrameNumber >= 1 && cells.FrameNumber <= 8) frame_colour = FromBgr(kTableColours[cells.FrameNumber - 1]);
    cells.FrameColour = frame_colour;
    const int sex = runner.Number(22, 1);
    static const TextView sexes[] = {""_t, "牡"_t, "牝"_t, "ｾﾝ"_t};
    static constexpr std::uint32_t kSexColours[] = {0xFFFFFF, 0xFFCF80, 0x9090FF, 0x8FFF00};
    cells.SexText = sex >= 1 && sex <= 3 ? sexes[sex] : "　"_t;
    cells.SexColour = FromBgr(kSexColours[sex >= 1 && sex <= 3 ? sex : 0]);
    cells.Weight = runner.Field(23, 2);
    if (runner.At(25) == '5') cells.Weight += ".5";
    cells.Popularity = runner.Number(59, 2);
    cells.Odds = Spaced(runner.Field(61, 3)) + "." + runner.Field(64, 1);
    cells.Name = HorseName(runner);
    cells.NameColour = race.U(slot).Marked ? QColor(Qt::yellow) : QColor(Qt::white);
    cells.Ijyou = GetIjyouName({runner.Number(55, 2), runner.Number(36, 1)}, Wording::Long);
    cells.Blinkers = runner.At(26) == '1';
    return cells;
}

constexpr std::uint32_t kBlinkersColour = 0x6080FF;

// Before the start: the runner, its jockey and weight, and its popularity and odds, or why it doesn't run.
void PaintRunnersRow(const TableRow& row, const RunnerCells& cells) {
    const TextView runner = cells.Line;
    row.Put(110, ZenkakuNumber(cells.FrameNumber), cells.FrameColour);
    row.Put(128, ZenkakuNumber(runner.Number(1, 2)));
    row.Fitted(150, cells.Name, cells.Blinkers ? 256 : 270, cells.NameColour);
    if (cells.Blinkers) row.Put(256, "B", FromBgr(kBlinkersColour));
    row.Put(270, cells.SexText + runner.Field(65, 2), cells.SexColour);
    row.Fitted(kJockeyAfterSex + 270, runner.Field(27, 8), 360);
    row.Put(360, cells.Weight);
    if (cells.Popularity == 0) return row.Put(400, cells.Ijyou);
    const int whole = runner.Number(61, 3);
    const std::uint32_t colour = whole <= 4 ? 0xFFCF80 : whole <= 9 ? 0x9090FF : whole <= 29 ? 0x8FFF00 : 0xFFFFFF;
    row.Put(400, Spaced(runner.Field(59, 2)));
    row.Put(414, "人"_t);
    row.Put(430, "(" + cells.Odds, FromBgr(colour));
    row.Put(row.After(430, "(" + cells.Odds, 466), ")", FromBgr(colour));
}

// After the race, in the order of the result: the placing and the runner, then the time, margin and last 600 metres,
// or what befell it, and its corners and popularity.
void PaintResultRow(const TableRow& row, const RunnerCells& cells, bool simulation) {
    const TextView runner = cells.Line;
    const int xo = simulation ? kSimulationRunnerShift : 0;
    const int xr = simulation ? kSimulationCornerShift : 0;
    const int placing = runner.Number(57, 2);
    if (placing != 0) row.Put(16 + xo, Spaced(runner.Field(57, 2)));
    row.Put(40 + xo, ZenkakuNumber(cells.FrameNumber), cells.FrameColour);
    row.Put(58 + xo, ZenkakuNumber(runner.Number(1, 2)));
    row.Fitted(80 + xo, cells.Name, (cells.Blinkers ? 186 : 200) + xo, cells.NameColour);
    if (cells.Blinkers) row.Put(186 + xo, "B", FromBgr(kBlinkersColour));
    row.Put(200 + xo, cells.SexText + runner.Field(65, 2), cells.SexColour);
    row.Fitted(kJockeyAfterSex + 200 + xo, runner.Field(27, 8), 290 + xo);
    row.Put(290 + xo, cells.Weight);
    if (placing != 0 && !simulation) {
        const Text time = runner.Field(48, 1) + "." + runner.Field(49, 2) + "." + runner.Field(51, 1);
        row.Put(320, time);
        // The margin's column of eight half widths from 350 would run into the time at 400. The margin ends
        // a blank before it, and a long one is drawn narrower rather than into the finishing time.
        const Text margin = GetChakusaName(runner.Field(52, 3));
        const int margin_left = 320 + row.Small.Width(time) + kColumnGap;
        const int margin_width = std::min(row.Small.Width(margin), 400 - kColumnGap - margin_left);
        row.Fitted(400 - kColumnGap - margin_width, margin, 400);
        row.Fitted(400, runner.Field(45, 2) + "." + runner.Field(47, 1), 430);
    } else if (runner.At(36) != '0') {
        row.Put(310 + xo, cells.Ijyou);
    }
    if (cells.Popularity == 0) return;
    const int popularity = cells.Popularity;
    const std::uint32_t colour = popularity == placing || placing == 0 ? 0x9090FF
                                 : placing < popularity                ? 0xFFCF80
                                                                       : 0x8FFF00;
    for (int i = 0; i < 4; ++i) {
        const int corner = runner.Number(37 + 2 * i, 2);
        // A corner without a position gets no dash either: in a simulation the first would run into
        // the weight.
        if (corner == 0) continue;
        row.Put(430 + 20 * i - xr, Spaced(runner.Field(37 + 2 * i, 2)));
        if (i < 3) row.Put(444 + 20 * i - xr, "-");
    }
    row.Put(510 - xr, Spaced(runner.Field(59, 2)), FromBgr(colour));
    row.Put(524 - xr, "人"_t, FromBgr(colour));
    row.Put(540 - xr, "(" + cells.Odds, FromBgr(colour));
    row.Put(row.After(540 - xr, "(" + cells.Odds, 576 - xr), ")", FromBgr(colour));
}

}  // namespace

void RaceView::PaintTables(QPainter& painter, const Race& race, const Frame& frame) {
    const int scroll = frame.TableScroll;
    PaintTableHeading(painter, race, scroll);
    const Font& small = GetFont({.Points = 10});
    const bool result = race.State == kResultTable || race.State == kEnded;
    QColor frame_colour = Qt::white;
    for (int k = 0; k < race.RunnerCount; ++k) {
        const int slot = result ? race.ResultOrder[static_cast<std::size_t>(k)] : k;
        const TableRow row{painter, small,
                           ScrolledTop(scroll, kRowStart + kRowStartSpacing * k, kRowRest + kRowSpacing * k)};
        const RunnerCells cells = CellsOf(race, slot, frame_colour);
        if (!result) {
            PaintRunnersRow(row, cells);
            continue;
        }
        PaintResultRow(row, cells, race.Simulation);
        // A line under every fifth runner of the result.
        if (k % 5 == 4 && k != race.RunnerCount - 1) {
            const int line_y = ScrolledTop(scroll, kRowStart + kRowStartSpacing * k, 106 + kRowSpacing * k) + 18;
            painter.setPen(Qt::white);
            painter.drawLine(12, line_y, 588, line_y);
        }
    }
}

void PaintPauseBanner(QPainter& painter) {
    painter.fillRect(QRect(QPoint(204, 160), QPoint(403, 189)), Qt::black);
    painter.setPen(Qt::red);
    GetFont({.Points = 18}).Draw(painter, QPoint(260, 162), "ＳＴＯＰ..."_t);
}

}  // namespace ravelo
