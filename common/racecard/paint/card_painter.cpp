#include "common/racecard/paint/card_painter.h"

#include <optional>

#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "common/racecard/layout_colors.h"
#include "common/racecard/paint/horse_symbols.h"
#include "common/racecard/paint/item_placement.h"
#include "common/records/runner_line.h"
#include "common/silks/paint/silks_picture.h"
#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

constexpr Color kScratchedColor{0xA7A7A7};
// A title cell of a vertical card that is at least this high has its caption written downward.
constexpr int kTallTitle = 54;

struct CellJob {
    const CardLayout& Layout;
    const RaceCardModel& Model;
    const CardCell& Cell;
    const CardHighlights& Highlights;
    QSize Size;
    CellPlacement Place;
    CellState State = CellState::Plain;
    bool Printed = false;
};

// One painting of one cell, whose top left corner is (0, 0).
class CellDrawing : CellJob {
public:
    CellDrawing(QPainter& painter, const CellJob& job)
        : CellJob(job),
          painter_(painter),
          header_(Layout.LayoutHeader),
          table_(Layout.Table(Cell.Table)),
          slot_(Cell.Slot(Model)),
          runner_(slot_ >= 0 ? &Model.Runner(slot_) : nullptr),
          coloring_(FindColoring()) {}

    void Draw(std::span<const CellItem> items) {
        const std::optional<Ground> ground = FindGround();
        FillOutside(ground, Cell.Grid == CardGrid::Kako ? kBlack : header_.SotowakuColor);
        if (ground) FillInner(ground->Gradation, ground->First, ground->Second);
        if (ground && Cell.IsTitle()) DrawTitle();
        if (HasCommentFrame()) DrawFrames(2, Highlights.DenmaCommentColor);
        for (const CellItem& item : items) DrawItem(item);
        if (IsSelected()) DrawFrames(header_.WakuSize, header_.WakuColor);
    }

private:
    bool IsScratched() const { return runner_ && runner_->Torikeshi; }
    bool IsPastRunOnLine() const { return runner_ && Cell.IsOnLine() && Cell.Kako >= 0; }

    bool IsSelected() const {
        if (State != CellState::Hovered || !runner_ || !Cell.IsOnLine() || !table_.Select) return false;
        return Cell.Kako < 0 || runner_->PastRun(Cell.Kako).Exists();
    }

    bool HasCommentFrame() const {
        return Highlights.DenmaComment && IsPastRunOnLine() && Cell.Kako < kMaxPastRuns &&
               runner_->Kako[static_cast<std::size_t>(Cell.Kako)].KakoComment;
    }

    std::optional<Color> FindColoring() const {
        const IrowakeMode mode = Highlights.Coloring.Mode;
        const bool colorable = IsPastRunOnLine() && Cell.Kako < kFullPastRuns && slot_ < kMaxCardRunners;
        if (mode == IrowakeMode::Normal || !colorable) return std::nullopt;
        // A run that the horse doesn't have has an empty key, as has the card before the first hover.
        if (mode == IrowakeMode::Mouse && runner_->PastRun(Cell.Kako).RaceKey() == Highlights.DenmaSpare) {
            return std::nullopt;
        }
        const IrowakeTable& marks = Highlights.Coloring.Mark.Class;
        const int mark = marks[static_cast<std::size_t>(slot_)][static_cast<std::size_t>(Cell.Kako)];
        return GetIrowakeColor(mode, mark, Highlights.ColorTable);
    }

    std::optional<Color> FindWatchColor() const {
        const int group = Highlights.CheckColor && runner_ ? runner_->CheckGroupIndex : -1;
        if (group < 0 || group >= std::ssize(Highlights.GroupColors)) return std::nullopt;
        return Highlights.GroupColors[static_cast<std::size_t>(group)];
    }

    void FillInner(CdeGradation gradation, Color first, Color second = {}) {
        if (gradation == CdeGradation::Horizontal) {
            DrawGradation(painter_, Place.Inner(), {first, second}, GradientDirection::LeftToRight);
        } else if (gradation == CdeGradation::Vertical) {
            DrawGradation(painter_, Place.Inner(), {first, second}, GradientDirection::TopToBottom);
        } else {
            FillRect(painter_, Place.Inner(), first);
        }
    }

    // What fills the inside of the cell, within its outer lines; a title without a caption has nothing there.
    struct Ground {
        CdeGradation Gradation;
        Color First;
        Color Second;
    };

    std::optional<Ground> FindGround() const {
        if (Cell.IsTitle()) {
            if (header_.TitleMode != CdeTitleMode::TableNames && Cell.Kako < 0) return std::nullopt;
            return Ground{CdeGradation::Solid, kWhite, {}};
        }
        if (IsScratched()) return Ground{CdeGradation::Solid, kScratchedColor, {}};
        if (IsSelected() && !header_.SelectTouka) {
            return Ground{header_.SelectGradation, header_.SelectColor1, header_.SelectColor2};
        }
        if (coloring_) return Ground{CdeGradation::Solid, *coloring_, {}};
        return Ground{table_.Gradation, table_.BackColor1, table_.BackColor2};
    }

    // The outer lines' colour goes where a solid inside doesn't cover, rather than under the whole cell first.
    void FillOutside(const std::optional<Ground>& ground, Color color) {
        const QRect whole({0, 0}, Size);
        const QRect& inner = Place.Inner();
        if (!ground || ground->Gradation != CdeGradation::Solid || inner.isEmpty() || !whole.contains(inner)) {
            FillRect(painter_, whole, color);
            return;
        }
        FillRect(painter_, RectFromEdges(0, 0, Size.width(), inner.top()), color);
        FillRect(painter_, RectFromEdges(0, inner.bottom() + 1, Size.width(), Size.height()), color);
        FillRect(painter_, RectFromEdges(0, inner.top(), inner.left(), inner.bottom() + 1), color);
        FillRect(painter_, RectFromEdges(inner.right() + 1, inner.top(), Size.width(), inner.bottom() + 1), color);
    }

    void DrawTitle() {
        const Text caption = GetTitleCaption(Layout, Cell);
        const bool downward = header_.Tate && table_.SizeY >= kTallTitle;
        const FontSpec spec = Place.FontOf(header_.Tate && !downward ? 9 : 11, true);
        const Font& font = GetFont(spec);
        const QPoint at(Place.Scaled(2), Place.Scaled(2));
        if (!downward) {
            DrawCellText(painter_, at, caption, font, kBlack);
        } else if (Cell.Kako >= 9 && !Printed) {  // the two digits of "10走前" stand side by side
            DrawCellText(painter_, at, caption.Left(2), font, kBlack);
            DrawVerticalText(painter_, {2, 18}, caption.From(3), spec, {});
        } else {
            DrawVerticalText(painter_, at, caption, spec, {});
        }
    }

    void DrawFrames(int count, Color color) {
        for (int i = 0; i < count; ++i) {
            const QRect frame = RectFromEdges(i + 1, i + 1, Size.width() - i, Size.height() - i);
            if (!frame.isEmpty()) FrameRect(painter_, frame, color);
        }
    }

    void DrawItem(const CellItem& item) {
        const CdeItemRecord& record = *item.Record;
        if (coloring_ && !record.Visible) return;
        const QRect rect = Place.ItemRect(record);
        if (rect.x() > Size.width() || rect.y() > Size.height()) return;

        FillItem(item, rect);
        if (runner_) {
            if (item.Role == ItemRole::RestMarker) DrawRestMarker();
            if (item.Role == ItemRole::Fukushoku) DrawFuku(painter_, Place.SilksRect(record), runner_->FukuCode);
            if (item.Role == ItemRole::Kigou && !IsScratched()) DrawSymbols(record);
        }
        if (record.Box && !rect.isEmpty()) {
            const bool as_text = (item.Role == ItemRole::Wakuban || item.Role == ItemRole::Umaban) && record.Flag3();
            FrameRect(painter_, rect, as_text ? item.Colors.TextColor : record.BoxColor);
        }
        for (const PlacedText& text : Place.TextsOf(item)) DrawItemText(item, text);
    }

    void FillItem(const CellItem& item, QRect rect) {
        const std::optional<Color> watch_color = item.Role == ItemRole::Bamei ? FindWatchColor() : std::nullopt;
        if ((item.Record->Touka && !watch_color) || (IsScratched() && Cell.IsOnLine())) return;
        if (HasCommentFrame()) {
            const QRect within = RectFromEdges(3, 3, Size.width() - 2, Size.height() - 2);
            if (rect.left() < within.left() && rect.right() >= within.right()) {
                rect = {within.x(), rect.y(), within.width(), rect.height()};
            }
            if (rect.top() < within.top() && rect.bottom() >= within.bottom()) {
                rect = {rect.x(), within.y(), rect.width(), within.height()};
            }
        }
        FillRect(painter_, rect, watch_color.value_or(item.Colors.BackColor));
    }

    // A bar on the side of the run before this one.
    void DrawRestMarker() {
        const int days = runner_->DaysBefore(Cell.Kako);
        if (days < 90) return;
        const std::size_t entry = kRestMarkerColors + (days >= 365 ? 0 : days >= 180 ? 1 : 2);
        const bool at_start = header_.KakoOrder == CdeKakoOrder::OldestFirst;
        const int from = at_start ? 1 : Place.Scaled((header_.Tate ? table_.SizeY : table_.SizeX) - 4);
        const int to = at_start ? Place.Scaled(6) : header_.Tate ? Size.height() : Size.width();
        const QRect bar =
            header_.Tate ? RectFromEdges(1, from, Size.width(), to) : RectFromEdges(from, 1, to, Size.height());
        FillRect(painter_, bar, Layout.LayoutColors[entry]);
    }

    void DrawSymbols(const CdeItemRecord& record) {
        const std::vector<HorseSymbol> symbols = GetHorseSymbols(RunnerLine(runner_->SeLine).UmaKigouCode());
        const int count = static_cast<int>(symbols.size());
        for (int index = 0; HorseSymbol symbol : symbols) {
            DrawHorseSymbol(painter_, Place.SymbolRect(record, index++, count), symbol);
        }
    }

    void DrawItemText(const CellItem& item, const PlacedText& text) {
        const Color ink = item.Colors.TextColor;
        const std::optional<Color> outline = item.Colors.Fuchi ? std::optional(item.Record->FuchiColor) : std::nullopt;
        if (text.Muki == CdeMuki::Vertical) {
            DrawVerticalText(painter_, text.Box.topLeft(), text.Shown, *text.Used, {ink, outline});
        } else if (outline) {
            DrawOutlineText(painter_, text.Box.topLeft(), text.Shown, *text.Used, {ink, *outline});
        } else {
            DrawCellText(painter_, text.Box.topLeft(), text.Shown, *text.Used, ink);
        }
    }

    QPainter& painter_;
    const CdeHeader& header_;
    const CdeTableRecord& table_;
    const int slot_;
    const CardRunner* const runner_;
    const std::optional<Color> coloring_;
};

}  // namespace

CardPainter::CardPainter(const CardLayout& layout, const RaceCardModel& model)
    : layout_(layout), model_(model), formatter_(layout, model) {}

void CardPainter::DrawDenmaCell(QPainter& painter, const QRect& rect, const CardCell& cell,
                                const CardHighlights& highlights, CellState state) const {
    if (rect.isEmpty() || (cell.Grid == CardGrid::Kako && (cell.Slot(model_) < 0 || cell.Kako < 0))) return;
    const CellPlacement place(layout_, cell, GetInnerRect(cell, rect.size()));
    // A grid hands over its cell at (0, 0) with the painter clipped to it already, which a clip of its own would
    // change nothing of but the cost of keeping and restoring the painter's state.
    const bool clipped =
        rect.topLeft().isNull() && painter.hasClipping() && rect.contains(painter.clipBoundingRect().toAlignedRect());
    std::optional<PaintArea> area;
    if (!clipped) area.emplace(painter, rect);
    CellDrawing(painter, {layout_, model_, cell, highlights, rect.size(), place, state}).Draw(formatter_.ItemsOf(cell));
}

void CardPainter::DrawDenmaPrint(QPainter& painter, const QRect& rect, const CardCell& cell, double scale) const {
    if (rect.isEmpty()) return;
    const auto scaled = [scale](int length) { return static_cast<int>(length * scale); };
    // An extra pixel closes the gaps that truncation would leave between the cells.
    const int overlap = scale == 1.0 ? 0 : 1;
    const QSize size(scaled(rect.width()) + overlap, scaled(rect.height()) + overlap);
    QRect inner = GetInnerRect(cell, size);
    if (cell.InLastRow && !layout_.LayoutHeader.Tate) inner.setHeight(inner.height() - 1);

    const CardHighlights none;
    const CellPlacement place(layout_, cell, inner, scale);
    CellJob job{layout_, model_, cell, none, size, place};
    job.Printed = true;
    const PaintArea area(painter, {QPoint(scaled(rect.x()), scaled(rect.y())), size});
    CellDrawing(painter, job).Draw(formatter_.ItemsOf(cell));
}

}  // namespace sorvan
