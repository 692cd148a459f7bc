#include "common/controls/grid_layout.h"

#include <QDynamicPropertyChangeEvent>
#include <QScrollBar>

#include <span>

#include "common/controls/grid_table.h"
#include "common/controls/zoom.h"
#include "platform/ui/message_box.h"

namespace sorvan {
namespace {

// The property with a grid's widths as they were laid out; a reset counts as the user's change and clears it.
constexpr const char* kSettledWidths = "settled widths";

QVariant CurrentWidths(const StringGrid& grid) {
    QVariantList widths;
    for (int col = 0; col < grid.ColCount(); ++col) widths.append(grid.ColWidth(col));
    return widths;
}

bool HasWidths(const auto& entries) {
    return !entries.empty() && entries.front() != kEmptySlot;
}

// The grid's part of the table, one entry for each column that is remembered.
template <class Table>
auto EntriesOf(const StringGrid& grid, Table& table) {
    const GridTableRow* row = FindGridTableRow(grid.objectName());
    const int first = row ? row->FirstSlot * kWidthsPerSlot : 0;
    const int count = row ? std::min(row->SlotCount * kWidthsPerSlot, grid.ColCount()) : 0;
    return std::span(table.data() + first, static_cast<std::size_t>(count));
}

void SetCaptions(StringGrid& grid, const Lines& captions) {
    int col = 0;
    for (const Text& caption : captions) grid.SetCell(col++, 0, caption);
}

// By column; kKeepWidth where there is no default.
std::vector<int> DefaultWidths(const StringGrid& grid, const GridLayoutSettings& settings) {
    const QString name = grid.objectName();
    const GridTableRow* row = FindGridTableRow(name);
    if (!row) return {};
    std::vector<int> widths = row->BaseWidths;
    if (name == "SG_IkouSeiseki") widths.insert(widths.end(), std::max(settings.IkouSeiseki, 0), 216);
    if (name == "SG_Laptime") widths.resize(static_cast<std::size_t>(grid.ColCount()), 32);
    for (int& width : widths) {
        if (width != kKeepWidth) width = Scaled(width, settings.GridScale);
    }
    if (name == "SG_JRV") widths.push_back(30);
    if (name == "SG_Nittei") {
        // Each meeting's three columns stand exactly above its column of the race list.
        const int meeting = Scaled(FindGridTableRow("SG_Race")->BaseWidths[1], settings.GridScale);
        for (const std::size_t col : {2, 5, 8}) widths[col] = meeting - widths[col - 1] - widths[col + 1];
    }
    return widths;
}

void SetWidths(StringGrid& grid, const auto& widths) {
    int col = 0;
    for (const int width : widths) {
        if (width >= 0) grid.SetColWidth(col, width);
        ++col;
    }
}

int NeededWidth(const StringGrid& grid) {
    const bool scrolls = grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return grid.ContentSize().width() + (scrolls ? grid.verticalScrollBar()->sizeHint().width() : 0) +
           2 * grid.frameWidth();
}

void FitWithCompanion(StringGrid& grid, QWidget& companion) {
    FitGrid(grid);
    companion.setFixedWidth(grid.sizeHint().width());
}

void ResetSchedulePair(StringGrid& grid, const GridLayoutSettings& settings) {
    auto* other = grid.window()->findChild<StringGrid*>(grid.objectName() == "SG_Race" ? "SG_Nittei" : "SG_Race");
    if (other) SetWidths(*other, DefaultWidths(*other, settings));
    FitGridPair(grid, other ? *other : grid);
}

// The race card's side list moves between pages, and shows other columns on each.
void ResetSideList(StringGrid& grid, float scale) {
    SetCaptions(grid, {"枠", "馬", "馬名", "単勝ｵｯｽﾞ"});
    grid.SetCell(5, 0, "馬体重");
    const QString page = grid.parent() ? grid.parent()->objectName() : QString();
    const bool on_sankou = page == "P_SankouS";
    // On the odds tab the list stands in a column of its own beside the odds.
    if (on_sankou || page == "P_Odds" || page == "P_OddsS") {
        grid.SetCell(4, 0, on_sankou ? "成績"_t : "複勝ｵｯｽﾞ"_t);
        grid.SetColWidth(4, Scaled(78, scale));
        grid.SetColWidth(5, on_sankou ? 0 : Scaled(54, scale));
    }
    on_sankou ? FitWithCompanion(grid, *grid.parentWidget()) : FitGrid(grid);
}

void ScaleCells(StringGrid& grid, float scale) {
    static const QStringList keeps_widths = {"SG_Nittei", "SG_Race", "SG_KakoKekka", "SG_List", "SG_Haibun"};
    if (!keeps_widths.contains(grid.objectName())) grid.SetDefaultColWidth(Scaled(grid.DefaultColWidth(), scale));

    // Until it is shown, a grid in a layout knows only the height that it asks for.
    const bool sized = grid.isVisible() || grid.minimumHeight() == grid.maximumHeight();
    const int height = sized ? grid.height() : grid.sizeHint().height();
    const int rows = height / std::max(grid.DefaultRowHeight(), 1);
    grid.SetDefaultRowHeight(Scaled(grid.DefaultRowHeight(), scale));
    grid.SetOuterHeight(rows * grid.DefaultRowHeight() + 2 * grid.frameWidth());
}

}  // namespace

void SetGridLayout(StringGrid& grid, const GridLayoutSettings& settings, WidthSource widths) {
    const QString name = grid.objectName();
    if (name == "SG_Hanro") SetCaptions(grid, {"日付/時刻", "場", "800m", "600m", "400m", "200m", "レース成績"});

    // The defaults come first in any case: the grid may have more columns than when its widths were stored.
    SetWidths(grid, DefaultWidths(grid, settings));
    const auto stored = EntriesOf(grid, settings.Widths);
    const bool is_reset = widths == WidthSource::Default;
    if (!is_reset && TakesRememberedWidths(grid, settings)) {
        SetWidths(grid, stored);
    } else if (name == "SG_Nittei" || name == "SG_Race") {
        ResetSchedulePair(grid, settings);
    } else if (name == "SG_DenmaS") {
        ResetSideList(grid, settings.GridScale);
    }
    grid.setProperty(kSettledWidths, is_reset ? QVariant() : CurrentWidths(grid));
}

bool TakesRememberedWidths(const StringGrid& grid, const GridLayoutSettings& settings) {
    return settings.GridWidth && HasWidths(EntriesOf(grid, settings.Widths));
}

bool IsWidthReset(const StringGrid& grid, const QEvent& event) {
    return event.type() == QEvent::DynamicPropertyChange &&
           static_cast<const QDynamicPropertyChangeEvent&>(event).propertyName() == kSettledWidths &&
           !grid.property(kSettledWidths).isValid();
}

void SaveGridWidth(const StringGrid& grid, SavedWidths& table) {
    const auto stored = EntriesOf(grid, table);
    if (HasWidths(stored) && grid.property(kSettledWidths) == CurrentWidths(grid)) return;
    int col = 0;
    for (std::int16_t& entry : stored) entry = static_cast<std::int16_t>(grid.ColWidth(col++));
}

void FitGrid(StringGrid& grid, GridFit fit, float grid_scale) {
    if (fit == GridFit::ScaleCells) ScaleCells(grid, grid_scale);
    grid.SetOuterWidth(NeededWidth(grid));
}

void FitGridPair(StringGrid& first, StringGrid& second) {
    const int width = std::max(NeededWidth(first), NeededWidth(second));
    first.SetOuterWidth(width);
    second.SetOuterWidth(width);
}

void GridHeaderMouseDown(StringGrid& grid, const GridMouse& mouse, const GridLayoutSettings& settings,
                         QWidget* companion) {
    if (mouse.Position.y() > grid.RowHeight(0)) return;
    if (!mouse.Modifiers.testFlag(Qt::ControlModifier)) {
        const TextView question =
            "表示グリッド、幅を初期化します。\n"
            "（初期化後、正常に表示されない場合は、ウインドウを閉じて、再表示してください。）"_t;
        // The widths and hidden columns are the user's: a hasty Enter keeps them.
        if (AskYesNo(question, Answer::No, MessageIcon::Information)) {
            SetGridLayout(grid, settings, WidthSource::Default);
        }
    } else if (mouse.Cell.Row == 0 && mouse.Cell.Col >= grid.FixedCols()) {
        grid.SetColWidth(mouse.Cell.Col, 0);
        if (companion) FitWithCompanion(grid, *companion);
    }
}

}  // namespace sorvan
