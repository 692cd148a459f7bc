#include "sorvan/profiles/ck_forms.h"

#include <QLabel>

#include "common/controls/grid_cells.h"
#include "common/controls/grid_layout.h"
#include "platform/clock.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/profiles/data/persons.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr int kMenuHeight = 27;
constexpr int kListRows = 30;  // shown at first
constexpr int kFewestListRows = 8;
constexpr Color kPeriodBack = Rgb(226, 236, 250);

QLabel* MakeLabel(const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // names come from the data
    label->setContentsMargins(8, 4, 8, 4);
    return label;
}

}  // namespace

TCKListForm::TCKListForm(const Services& services)
    : ToolWindow(services, SubWindowKind::CKList), L_Count(MakeLabel("L_Count")), SG_CKList(new StringGrid) {
    setObjectName("CKListForm");
    QWidget* strip = MakeMenuStrip("GP_CKListMenu", kMenuHeight);
    strip->layout()->addWidget(L_Count);
    SetUpList(*SG_CKList, "SG_CKList", GetPersonHeadings("KS"), services);
    SG_CKList->setFrameShape(QFrame::NoFrame);
    SG_CKList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_CKList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(SG_CKList, 1);
    Enlarge({.FontPrefixes = "GP_ L_ SG_", .SizePrefixes = "GP_ L_"});
    FitToColumns();
    setMinimumHeight(strip->minimumHeight() + kFewestListRows * SG_CKList->DefaultRowHeight());
    resize(width(), strip->minimumHeight() + kListRows * SG_CKList->DefaultRowHeight());

    SG_CKList->SetPaintHook([this](const CellPaint& cell) { SG_CKListDrawCell(cell); });
    connect(SG_CKList, &StringGrid::MousePressed, this, &TCKListForm::SG_CKListMouseDown);
    OpenOnEnter(*SG_CKList, services_.State, [this](GridCell cell, Qt::KeyboardModifiers) { OpenProfile(cell.Row); });
    connect(SG_CKList, &StringGrid::ColResized, this, &TCKListForm::FitToColumns);
}

void TCKListForm::FitToColumns() {
    setFixedWidth(SG_CKList->ContentSize().width() + GetScrollBarExtent(*this));
}

void TCKListForm::Load(const WindowContent& content) {
    const WaitCursor wait;
    Kind = content.LinkData.Left(2) == "CH" ? Text("CH") : Text("KS");
    const bool kishu = Kind == "KS";
    setWindowTitle(ToQString(kishu ? "騎手一覧"_t : "調教師一覧"_t));
    setWindowIcon(GetIcon(kishu ? "kishu" : "choukyoushi"));
    std::vector<Lines> rows;
    ReportFileErrors([&] { rows = ListPersons(services_.Store, Kind, Today()); });
    SG_CKList->ClearRows(0);
    SG_CKList->SetRowCells(0, GetPersonHeadings(Kind));
    SG_CKList->SetRowCount(std::max(static_cast<int>(rows.size()), 1) + 1);
    for (int row = 1; const Lines& cells : rows) SG_CKList->SetRowCells(row++, cells);
    SG_CKList->SetTopRow(1);
    SG_CKList->SetRow(1);
    SortColumn = -1;
    SortAscending.assign(person_column::kCount, false);
    for (const int col : {person_column::kCode, person_column::kTozai, person_column::kName, person_column::kAge}) {
        SortAscending[static_cast<std::size_t>(col)] = true;
    }
    const Text count = Format("{}　{}人", kishu ? Text("騎手"_t) : Text("調教師"_t), rows.size());
    L_Count->setText(ToQString(count));
    SG_CKList->Repaint();
}

void TCKListForm::SG_CKListDrawCell(const CellPaint& cell) const {
    using namespace person_column;
    const GridLook look = services_.Look();
    if (cell.Row == 0) return DrawGridCell(*SG_CKList, cell, look, {.SortCol = SortColumn});
    const bool retired = SG_CKList->Cell(kStatus, cell.Row) == "抹"_t;
    CellStyle style{.SortCol = SortColumn,
                    .Fill = cell.Row % 2 == 0 ? palette::kStripe : kWhite,
                    .Ink = retired ? palette::kMutedInk : kBlack,
                    .Bold = cell.Col == kName};
    if (cell.Col == kFirst && !retired) style.Ink = kRed;
    DrawGridCell(*SG_CKList, cell, look, style);
    DrawListRules(*SG_CKList, cell);
}

void TCKListForm::SG_CKListMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy() || mouse.Cell.Col < 0) return;
    StringGrid& grid = *SG_CKList;
    if (mouse.Cell.Row == 0) {
        if (mouse.Button == Qt::RightButton) {
            GridHeaderMouseDown(grid, mouse, services_.Layout());
            return FitToColumns();
        }
        const auto col = static_cast<std::size_t>(mouse.Cell.Col);
        SortGrid(grid, mouse.Cell.Col, SortAscending[col] ? SortOrder::Ascending : SortOrder::Descending);
        SortAscending[col] = !SortAscending[col];
        SortColumn = mouse.Cell.Col;
        return grid.Repaint();
    }
    if (mouse.Button == Qt::LeftButton && grid.IsData(mouse.Cell)) OpenProfile(mouse.Cell.Row);
}

void TCKListForm::OpenProfile(int row) {
    const Text& code = SG_CKList->Cell(person_column::kCode, row);
    if (code.Length() == PersonLine::kCode.Length) services_.Windows.OpenWindow({SubWindowKind::CKData, Kind + code});
}

TCKDataForm::TCKDataForm(const Services& services)
    : ToolWindow(services, SubWindowKind::CKData),
      L_Name(MakeLabel("L_Name")),
      L_Facts(MakeLabel("L_Facts")),
      SG_CKData(new StringGrid) {
    setObjectName("CKDataForm");
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    QFont name_font = L_Name->font();
    name_font.setPixelSize(22);
    name_font.setBold(true);
    L_Name->setFont(name_font);
    L_Name->setStyleSheet(QString("color: #%1").arg(0x3060A0, 6, 16, QChar('0')));
    L_Name->setContentsMargins(10, 8, 10, 2);
    L_Facts->setContentsMargins(12, 0, 10, 8);
    L_Facts->setFont(ToQFont(FontSpec{}));

    SetUpList(*SG_CKData, "SG_CKData", GetPersonResultHeadings(), services);
    const float scale = services.Look().GridScale;
    const int widths[] = {72, 42, 42, 42, 42, 42, 42, 48, 48, 48, 48, 72, 66};
    for (int col = 0; const int width : widths) SG_CKData->SetColWidth(col++, Scaled(width, scale));
    SG_CKData->setFrameShape(QFrame::NoFrame);
    SG_CKData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_CKData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_CKData->SetSelectionMode(GridSelection::Cell);
    SG_CKData->SetCurrent({-1, -1});
    SG_CKData->SetRowCount(1 + kPersonRowsPerPeriod * PersonLine::kTallyCount);
    SG_CKData->SetOuterHeight(SG_CKData->RowCount() * SG_CKData->DefaultRowHeight());
    SG_CKData->SetPaintHook([this](const CellPaint& cell) { SG_CKDataDrawCell(cell); });

    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(L_Name);
    layout->addWidget(L_Facts);
    layout->addWidget(SG_CKData);
    layout->addStretch(1);
    Enlarge({.FontPrefixes = "SG_", .SizePrefixes = ""});
    setFixedSize(SG_CKData->ContentSize().width(), layout->sizeHint().height());
}

void TCKDataForm::Load(const WindowContent& content) {
    const PersonLine person(content.LinkData);
    Kind = person.Kind();
    Code = Kind + person.Code();
    setWindowIcon(GetIcon(person.IsKishu() ? "kishu" : "choukyoushi"));
    const PersonProfile profile = MakePersonProfile(person, Today());
    setWindowTitle(ToQString(profile.Caption));
    L_Name->setText(ToQString(profile.Name));
    Text facts;
    for (const Text& fact : profile.Facts) facts += (facts.IsEmpty() ? Text() : Text("\n")) + fact;
    L_Facts->setText(ToQString(facts));
    const std::vector<Lines> rows = MakePersonResults(person);
    SG_CKData->ClearRows(1);
    SG_CKData->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int row = 1; const Lines& cells : rows) SG_CKData->SetRowCells(row++, cells);
    SG_CKData->SetOuterHeight(SG_CKData->RowCount() * SG_CKData->DefaultRowHeight());
    setFixedSize(SG_CKData->ContentSize().width(), layout()->sizeHint().height());
    SG_CKData->Repaint();
}

void TCKDataForm::SG_CKDataDrawCell(const CellPaint& cell) const {
    const GridLook look = services_.Look();
    if (cell.Row == 0) return DrawGridCell(*SG_CKData, cell, look, {.HighlightSelected = false});
    const bool period = (cell.Row - 1) % kPersonRowsPerPeriod == 0;
    DrawGridCell(*SG_CKData, cell, look,
                 {.Fill = period ? kPeriodBack : kWhite, .HighlightSelected = false, .Bold = period});
    DrawListRules(*SG_CKData, cell);
}

}  // namespace sorvan
