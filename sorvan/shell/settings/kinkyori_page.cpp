// The page of the distances that count as near to each other.

#include "platform/ui/up_down.h"
#include "sorvan/shell/settings/option_pages.h"
#include "sorvan/shell/settings/settings_panel.h"

namespace sorvan {
namespace {

constexpr int kLongest = 9999;
constexpr int kUsualKyori = 2000;
constexpr int kOriginCol = 3;  // out of sight: the entry that the row came from
// An empty cell, and the distance of an empty entry.
constexpr std::int16_t kNoMetres = -1;

using KinkyoriTable = decltype(Options::KinkyoriTable);

// The row of an empty entry.
TextView Unset() {
    return "未設定"_t;
}

// As an input method gives them, the digits may be full-width.
Text TypedNumber(TextView cell) {
    return ToHalfWidth(cell).Trim();
}

// An emptied cell, or the row of an empty entry, reads as no metres. A slip of the keys mustn't throw a row away, so
// other text keeps what the cell held.
std::int16_t Metres(TextView cell, std::int16_t earlier) {
    const Text typed = TypedNumber(cell);
    if (typed.IsEmpty() || typed == Unset()) return kNoMetres;
    const int number = typed.ToInt(-1);
    return number >= 0 && number <= kLongest ? static_cast<std::int16_t>(number) : earlier;
}

void Fill(StringGrid& grid, const KinkyoriTable& table) {
    grid.SetRowCount(static_cast<int>(table.size()) + 1);
    for (int index = 0; const KinkyoriEntry& entry : table) {
        grid.SetRowCells(index + 1, entry.Kyori == kNoMetres ? Lines{Text(Unset())}
                                                             : Lines{IntToText(entry.Kyori), IntToText(entry.Lower),
                                                                     IntToText(entry.Upper)});
        grid.SetCell(kOriginCol, index + 1, IntToText(index));
        ++index;
    }
    SortGrid(grid, 0, SortOrder::Ascending);
}

KinkyoriTable Read(const StringGrid& grid, const KinkyoriTable& earlier) {
    KinkyoriTable table;
    for (int row = 1; KinkyoriEntry & entry : table) {
        const KinkyoriEntry& origin = earlier.at(grid.Cell(kOriginCol, row).ToInt());
        const KinkyoriEntry typed{Metres(grid.Cell(0, row), origin.Kyori), Metres(grid.Cell(1, row), origin.Lower),
                                  Metres(grid.Cell(2, row), origin.Upper)};
        if (typed.Lower <= typed.Upper) {
            entry = typed;
        } else if (typed.Kyori != kNoMetres && typed.Upper != kNoMetres) {
            entry = origin;
        }
        ++row;
    }
    // The lookup stops at the first empty entry.
    std::ranges::stable_partition(table, [](const KinkyoriEntry& entry) { return entry.Kyori != kNoMetres; });
    return table;
}

// The arrows lie over the right end of the cell, and start from its number.
void PlaceArrows(UpDown& arrows, const StringGrid& grid, GridCell cell) {
    const QRect rect = grid.CellRect(cell.Col, cell.Row);
    const int without_number = cell.Col == 0 ? kUsualKyori : grid.Cell(0, cell.Row).ToInt();
    arrows.SetPosition(grid.Cell(cell.Col, cell.Row).ToInt(without_number));
    const int width = arrows.sizeHint().width();
    arrows.setGeometry(
        QRect(rect.right() + 1 - width, rect.top(), width, rect.height()).translated(grid.viewport()->pos()));
    arrows.setVisible(!rect.isEmpty());
}

}  // namespace

void BuildKinkyoriPage(const OptionPage& page) {
    StringGrid* grid = MakeSettingsGrid("SG_Kinkyori", {"距離", "下限", "上限"}, {60, 60, 60});
    grid->SetEditable(true);
    grid->SetPaintHook(
        [grid, look = page.Shared.Look()](const CellPaint& cell) { DrawSettingsCell(*grid, cell, look); });
    Fill(*grid, page.Work.KinkyoriTable);
    page.Left.addWidget(grid, 1);
    page.Steps.push_back(
        [grid, &table = page.Work.KinkyoriTable, earlier = page.Work.KinkyoriTable] { table = Read(*grid, earlier); });

    auto* arrows = MakeNamed<UpDown>("UD_Kinkyori", grid);
    arrows->SetRange(0, kLongest);
    arrows->SetIncrement(100);
    const auto follow = [grid, arrows] { PlaceArrows(*arrows, *grid, grid->Current()); };
    grid->SetSelectHook([grid, arrows](GridCell cell) {
        PlaceArrows(*arrows, *grid, cell);
        return true;
    });
    QObject::connect(grid, &StringGrid::TopLeftChanged, arrows, follow);
    QObject::connect(grid, &StringGrid::CellEdited, arrows, [grid, arrows](GridCell cell) {
        arrows->SetPosition(TypedNumber(grid->Cell(cell.Col, cell.Row)).ToInt());
    });
    QObject::connect(arrows, &UpDown::Clicked, grid,
                     [grid, arrows] { grid->SetCell(grid->Col(), grid->Row(), IntToText(arrows->Position())); });
    follow();
}

}  // namespace sorvan
