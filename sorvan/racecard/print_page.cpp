#include "sorvan/racecard/print_page.h"

#include <cstring>
#include <numeric>

#include "common/controls/cell_text.h"
#include "common/racecard/paint/card_painter.h"
#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

// The printing program's margins of 12 mm, and the printable part of A4 within them, in tenths of a millimetre.
constexpr float kMargin = 120;
constexpr float kA4Short = 2100 - 2 * kMargin;
constexpr float kA4Long = 2970 - 2 * kMargin;
constexpr float kLargestPage = 4000;
constexpr int kPicksLineHeight = 16;

// What a page is laid out for, in the card's own pixels.
struct PageBasis {
    int Width = 0;
    int Height = 0;
    bool Info = false;  // the race information stands at the top
    int InfoWidth = 0;
    int InfoHeight = 0;
};

int Sum(const std::vector<int>& sizes) {
    return std::accumulate(sizes.begin(), sizes.end(), 0);
}

// The card as it is, its runners only.
void SizeToTheCard(PageBasis& basis, const CardGeometry& geometry) {
    basis.Width = basis.InfoWidth = Sum(geometry.ColWidths(CardGrid::Denma));
    basis.Height = basis.InfoHeight + Sum(geometry.RowHeights(CardGrid::Denma));
}

// The depth of the line tables, each with its two rules, and the past runs' table once for each run printed.
int LineTablesDepth(const CardLayout& layout) {
    int lines = 0;
    for (int number = kFirstLineTable; number < layout.TableCount(); ++number) {
        const CdeTableRecord& table = layout.Table(number);
        if (!table.Visible) continue;
        const int size = layout.LayoutHeader.Tate ? table.SizeY : table.SizeX;
        lines += table.Kind == CdeTableKind::Kako ? kPrintedPastRuns * size + 2 * kPrintedPastRuns : size + 2;
    }
    return lines;
}

// Always for 18 runners, so that every race of a layout prints at the same scale.
void SizeForAFullField(PageBasis& basis, const CardLayout& layout, const RaceCardModel& model,
                       const CardGeometry& geometry) {
    const CdeHeader& header = layout.LayoutHeader;
    const int lines = LineTablesDepth(layout);
    const int runner = header.TableSize + 1;
    const int runners = model.RunnerCount();
    const std::vector<int>& across = geometry.RunnerSizes;
    const bool title = std::ssize(across) > runners;
    // The last place across is a pixel larger for the rule that closes the card: the title column of a vertical
    // card, else the last runner, which on a full field stands at the page's edge.
    const int closing_rule = header.Tate && title ? 0 : 1;
    if (header.Tate) {
        const int title_width = title ? across.back() : 0;
        basis.Height = basis.InfoHeight + lines;
        basis.InfoWidth = title_width + runners * runner;
        basis.Width = title_width + kMaxPrintRunners * runner + closing_rule;
    } else {
        basis.Width = basis.InfoWidth = lines;
        basis.Height = basis.InfoHeight + (title ? across.front() : 0) + kMaxPrintRunners * runner + closing_rule;
    }
}

PageBasis GetPageBasis(const CardLayout& layout, const RaceCardModel& model, const CardGeometry& geometry,
                       bool kakudai) {
    const CdeTableRecord& info = layout.Table(kInfoTable);
    PageBasis basis{.Info = info.Visible, .InfoHeight = info.Visible ? info.SizeY : 0};
    if (kakudai) {
        SizeToTheCard(basis, geometry);
    } else {
        SizeForAFullField(basis, layout, model, geometry);
    }
    if (!model.YosouKaime.IsEmpty()) basis.Height += kPicksLineHeight;
    if (basis.Info) {
        basis.InfoWidth = std::max(basis.InfoWidth, info.SizeX);
        if (kakudai) basis.Width = std::max(basis.Width, basis.InfoWidth);
    }
    return basis;
}

// Levels that are denser towards white, where the pale backgrounds of cards lie: 6 x 7 x 6 colours and four greys.
constexpr int kRedLevels[] = {0, 80, 144, 192, 232, 255};
constexpr int kGreenLevels[] = {0, 64, 120, 168, 208, 236, 255};
constexpr int kBlueLevels[] = {0, 80, 144, 192, 232, 255};
constexpr int kGreys[] = {32, 96, 160, 224};

class PagePalette {
public:
    PagePalette() {
        for (const int r : kRedLevels) {
            for (const int g : kGreenLevels) {
                for (const int b : kBlueLevels) colors_.push_back(qRgb(r, g, b));
            }
        }
        for (const int grey : kGreys) colors_.push_back(qRgb(grey, grey, grey));
        for (int key = 0; key < kKeys; ++key) {
            const int r = Expand5(key >> 11), g = Expand6((key >> 5) & 63), b = Expand5(key & 31);
            nearest_[static_cast<std::size_t>(key)] = Nearest(r, g, b);
        }
    }

    const QList<QRgb>& Colors() const { return colors_; }

    // From a page of 16-bit pixels, each of which is its own key.
    QImage Reduce(const QImage& page) const {
        QImage reduced(page.size(), QImage::Format_Indexed8);
        reduced.setColorTable(colors_);
        const int width = page.width();
        const int height = page.height();
        const uchar* const nearest = nearest_.data();
        for (int y = 0; y < height; ++y) {
            const auto* from = reinterpret_cast<const quint16*>(page.constScanLine(y));
            uchar* to = reduced.scanLine(y);
            for (int x = 0; x < width; ++x) to[x] = nearest[from[x]];
        }
        return reduced;
    }

private:
    static constexpr int kKeys = 1 << 16;

    static int Expand5(int bits) { return (bits << 3) | (bits >> 2); }
    static int Expand6(int bits) { return (bits << 2) | (bits >> 4); }

    uchar Nearest(int r, int g, int b) const {
        int best = 0;
        long best_distance = std::numeric_limits<long>::max();
        for (int index = 0; index < std::ssize(colors_); ++index) {
            const QRgb color = colors_[index];
            const long dr = qRed(color) - r, dg = qGreen(color) - g, db = qBlue(color) - b;
            // The eye weighs green most and blue least.
            const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (distance < best_distance) best_distance = distance, best = index;
        }
        return static_cast<uchar>(best);
    }

    QList<QRgb> colors_;
    std::array<uchar, kKeys> nearest_{};
};

const PagePalette& ThePalette() {
    static const PagePalette palette;
    return palette;
}

void DrawPicksLine(QPainter& painter, const CardLayout& layout, TextView picks, int top, double scale) {
    const auto scaled = [scale](double length) { return static_cast<int>(length * scale); };
    // The rule under the card's last line may fall on the first row of pixels below it.
    const int below = scaled(top) + 1;
    const QRect window = painter.window();
    FillRect(painter, RectFromEdges(0, below, window.width(), window.height()), kWhite);
    const bool mincho = layout.LayoutHeader.FontName == CdeFont::Mincho;
    const Font& font = GetFont({mincho ? MinchoFace() : GothicFace(), std::max(scaled(10), 1), true});
    DrawCellText(painter, {scaled(4), below}, picks, font, kBlack);
}

void Put(std::string& bytes, std::size_t at, std::uint32_t value, int length) {
    for (int i = 0; i < length; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// A bitmap file of 256 colours, its rows from the bottom up.
std::string EncodeBitmap(const QImage& page) {
    constexpr std::size_t kHeaders = 14 + 40;
    const QList<QRgb> colors = page.colorTable();
    const auto width = static_cast<std::size_t>(page.width());
    const std::size_t stride = (width + 3) & ~std::size_t{3};
    const std::size_t pixels_at = kHeaders + 4 * static_cast<std::size_t>(colors.size());
    std::string bytes(pixels_at + stride * static_cast<std::size_t>(page.height()), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    Put(bytes, 10, static_cast<std::uint32_t>(pixels_at), 4);
    Put(bytes, 14, 40, 4);
    Put(bytes, 18, static_cast<std::uint32_t>(page.width()), 4);
    Put(bytes, 22, static_cast<std::uint32_t>(page.height()), 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, 8, 2);
    Put(bytes, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(page.height())), 4);
    Put(bytes, 38, 3780, 4);  // 96 dpi
    Put(bytes, 42, 3780, 4);
    Put(bytes, 46, static_cast<std::uint32_t>(colors.size()), 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(colors.size()); ++i) {
        Put(bytes, kHeaders + 4 * i, colors[static_cast<qsizetype>(i)] & 0xFFFFFF, 4);  // blue, green, red, 0
    }
    for (int y = 0; y < page.height(); ++y) {
        const std::size_t row = pixels_at + stride * static_cast<std::size_t>(page.height() - 1 - y);
        std::memcpy(bytes.data() + row, page.constScanLine(y), width);
    }
    return bytes;
}

}  // namespace

QRect GetPrintExtent(float height, float width, bool tate, bool print_high) {
    if (!print_high) return {0, 0, static_cast<int>(width), static_cast<int>(height)};
    const float x = tate ? kA4Short : kA4Long;
    const float y = tate ? kA4Long : kA4Short;
    float w = 0;
    float h = 0;
    if (width > height) {
        w = x;
        h = x / width * height;
        while (y < h) w *= 0.99F, h *= 0.99F;
    } else {
        h = y;
        w = y / height * width;
        while (x < w) w *= 0.99F, h *= 0.99F;
    }
    while (w > kLargestPage || h > kLargestPage) w *= 0.99F, h *= 0.99F;
    return {0, 0, static_cast<int>(w), static_cast<int>(h)};
}

namespace {

// What the page is laid out for, and the page that it makes.
struct PagePlan {
    PageBasis Basis;
    PrintScale Scale;
};

std::optional<PagePlan> PlanPage(const CardLayout& layout, const RaceCardModel& model, const CardGeometry& geometry,
                                 PrintChoices choices) {
    if (GetTousu(model.RaLine) > kMaxPrintRunners || model.RunnerCount() > kMaxPrintRunners) return std::nullopt;
    const PageBasis basis = GetPageBasis(layout, model, geometry, choices.PrintKakudai);
    if (basis.Width <= 0 || basis.Height <= 0) return std::nullopt;
    const QRect extent = GetPrintExtent(static_cast<float>(basis.Height), static_cast<float>(basis.Width),
                                        layout.LayoutHeader.Tate, choices.PrintHigh);
    if (extent.width() <= 0 || extent.height() <= 0) return std::nullopt;
    return PagePlan{basis, {extent.size(), static_cast<double>(extent.width()) / basis.Width}};
}

}  // namespace

std::optional<PrintScale> GetPrintScale(const CardLayout& layout, const RaceCardModel& model,
                                        const CardGeometry& geometry, PrintChoices choices) {
    const std::optional<PagePlan> plan = PlanPage(layout, model, geometry, choices);
    if (!plan) return std::nullopt;
    return plan->Scale;
}

QImage RenderPrintPage(const CardLayout& layout, const RaceCardModel& model, const CardGeometry& geometry,
                       PrintChoices choices) {
    const std::optional<PagePlan> plan = PlanPage(layout, model, geometry, choices);
    if (!plan) return {};
    const PageBasis& basis = plan->Basis;
    const double scale = plan->Scale.Scale;

    // Sixteen bits a pixel are plenty for 256 colours, and halve what is painted and read.
    QImage page(plan->Scale.Page, QImage::Format_RGB16);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        const CardPainter cards(layout, model);
        if (basis.Info) {
            cards.DrawDenmaPrint(painter, {0, 0, basis.InfoWidth, basis.InfoHeight}, CardCell::RaceInfo(), scale);
        }
        const std::vector<int> widths = geometry.ColWidths(CardGrid::Denma);
        const std::vector<int> heights = geometry.RowHeights(CardGrid::Denma);
        int y = basis.InfoHeight;
        for (int row = 0; row < std::ssize(heights); ++row) {
            int x = 0;
            for (int col = 0; col < std::ssize(widths); ++col) {
                const QRect rect(x, y, widths[col], heights[row]);
                if (const std::optional<CardCell> cell = geometry.CellAt(CardGrid::Denma, {col, row})) {
                    cards.DrawDenmaPrint(painter, rect, *cell, scale);
                }
                x += widths[col];
            }
            y += heights[row];
        }
        if (!model.YosouKaime.IsEmpty()) DrawPicksLine(painter, layout, model.YosouKaime, y, scale);
    }
    return ThePalette().Reduce(page);
}

Text GetPrintStem(TextView race_line) {
    const RaceLine race(race_line);
    return GetJyouName(race.Key().JyouCode()) + race.Key().RaceNum();
}

Text MakePrintBitmap(const CardLayout& layout, const RaceCardModel& model, const CardGeometry& geometry,
                     PrintChoices choices, const Path& folder) {
    const QImage page = RenderPrintPage(layout, model, geometry, choices);
    if (page.isNull()) return {};
    const Text stem = GetPrintStem(model.RaLine);
    const Path file = folder / ToPath(stem + ".bmp");

    SaveFile(file, EncodeBitmap(page), SaveMode::Deferred);
    return stem + (layout.LayoutHeader.Tate ? TextView("1") : TextView("0")) + RaceLine(model.RaLine).Key().Date();
}

}  // namespace sorvan
