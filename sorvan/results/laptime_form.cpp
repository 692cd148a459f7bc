#include "sorvan/results/laptime_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <optional>

#include "platform/clock.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/results/tool_buttons.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace lap_column;

constexpr int kRowsInView = 9;
constexpr int kLapsPerEditorLine = 10;  // the rest of a longer race's laps go on a second line

QComboBox* MakeCodedPicker(const QString& name, const Lines& items, int code_bytes) {
    int widest = 0;
    for (const Text& item : items) widest = std::max(widest, item.Length() - code_bytes);
    QComboBox* box = MakePicker(name, widest);
    for (const Text& item : items) box->addItem(ToQString(item.From(code_bytes + 1)));
    box->setMaxVisibleItems(24);
    return box;
}

int CodeOf(const Lines& items, int index) {
    return index >= 0 && index < std::ssize(items) ? items[static_cast<std::size_t>(index)].Number(1, 2) : 0;
}

}  // namespace

TLaptimeForm::TLaptimeForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Laptime),
      GP_LaptimeMenu(MakeMenuStrip("GP_LaptimeMenu", 28)),
      GB_LaptimeSave(MakeCommandButton("GB_LaptimeSave", "保存"_t)),
      BB_LaptimeAutoSave(MakeNamed<GlyphCheckBox>("BB_LaptimeAutoSave", "自動保存"_t)),
      GB_LapSet(MakeCommandButton("GB_LapSet", "表示"_t)),
      GB_LaptimeAdd(MakeCommandButton("GB_LaptimeAdd", "追加"_t)),
      BX_LapJyou(MakeCodedPicker("BX_LapJyou", LapJyouItems(), 2)),
      BX_LapShubetu(MakeCodedPicker("BX_LapShubetu", LapShubetuItems(), 2)),
      BX_Track(MakeCodedPicker("BX_Track", LapTrackItems(), 0)),
      SE_Kyori(MakeNamed<NumericEdit>("SE_Kyori", NumberFormat{.Digits = 4})),
      UD_Kyori(MakeNamed<UpDown>("UD_Kyori")),
      BB_KyoriAll(MakeNamed<GlyphCheckBox>("BB_KyoriAll", "全"_t)),
      P_LapTimeSet(nullptr),
      second_lap_row_(nullptr),
      SG_Laptime(new StringGrid),
      P_Back(MakeNamed<QLabel>("P_Back", ToQString("条件を選択して、「表示」ボタンをクリックして下さい"_t))) {
    setObjectName("LaptimeForm");
    setWindowTitle(ToQString("基準ラップタイム"_t));
    setWindowIcon(GetIcon("settei"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    Lines headings = {"競馬場", "距離", "条件", "ﾚｺｰﾄﾞ", "基準", "前半", "上3F"};
    for (int lap = 1; lap <= kLapCount; ++lap) headings.push_back(Format("{}F", lap));
    SetUpList(*SG_Laptime, "SG_Laptime", headings, services);
    P_Back->setAlignment(Qt::AlignCenter);

    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(BuildMenu());
    layout->addWidget(BuildLapEditors());
    layout->addWidget(SG_Laptime, 1);
    layout->addWidget(P_Back, 1);
    P_LapTimeSet->hide();
    SG_Laptime->hide();
    Enlarge({.FontPrefixes = "BB_ BX_ GB_ GP_ L_ P_ SE_ SG_ UD_",
             .SizePrefixes = "BB_ BX_ GB_ GP_ L_ P_ SE_ UD_",
             .Keep = {"P_Back"}});
    SetSizeLimits();

    SG_Laptime->SetPaintHook([this](const CellPaint& cell) { SG_LaptimeDrawCell(cell); });
    SG_Laptime->SetSelectHook([this](GridCell cell) { return SG_LaptimeSelectCell(cell); });
    connect(SG_Laptime, &StringGrid::MousePressed, this, &TLaptimeForm::SG_LaptimeMouseDown);
    connect(GB_LaptimeSave, &QAbstractButton::clicked, this, [this] { GB_LaptimeSaveClick(); });
    connect(GB_LapSet, &QAbstractButton::clicked, this, &TLaptimeForm::GB_LapSetClick);
    connect(GB_LaptimeAdd, &QAbstractButton::clicked, this, &TLaptimeForm::GB_LaptimeAddClick);
    // Kept at once, since the main window saves the settings before it closes this one.
    connect(BB_LaptimeAutoSave, &QAbstractButton::clicked, this,
            [this](bool checked) { services_.State.Settings.LaptimeAutoSave = checked; });
    for (QComboBox* box : {BX_LapJyou, BX_LapShubetu, BX_Track}) {
        connect(box, &QComboBox::activated, this, &TLaptimeForm::BX_LapJyouChange);
    }
    connect(BB_KyoriAll, &QAbstractButton::clicked, this, &TLaptimeForm::BX_LapJyouChange);
}

QWidget* TLaptimeForm::BuildMenu() {
    QLayout& strip = *GP_LaptimeMenu->layout();
    strip.setSpacing(0);
    const auto gap = [&strip](int pixels) { static_cast<QBoxLayout&>(strip).addSpacing(pixels); };
    strip.addWidget(GB_LaptimeSave);
    gap(4);
    strip.addWidget(BB_LaptimeAutoSave);
    gap(4);
    strip.addWidget(GB_LapSet);
    strip.addWidget(GB_LaptimeAdd);
    gap(4);
    strip.addWidget(BX_LapJyou);
    strip.addWidget(BX_LapShubetu);
    strip.addWidget(BX_Track);
    gap(4);
    auto* kyori_caption = MakeNamed<QLabel>("Label1", ToQString("距離"_t));
    strip.addWidget(kyori_caption);
    gap(4);
    strip.addWidget(SE_Kyori);
    strip.addWidget(UD_Kyori);
    gap(2);
    strip.addWidget(BB_KyoriAll);

    GB_LaptimeSave->setEnabled(false);
    BB_LaptimeAutoSave->setChecked(services_.State.Settings.LaptimeAutoSave);
    UD_Kyori->SetBuddy(SE_Kyori);
    UD_Kyori->SetRange(800, 4000);
    UD_Kyori->SetIncrement(100);
    UD_Kyori->SetPosition(1000);
    UD_Kyori->setFixedHeight(SE_Kyori->sizeHint().height());
    BX_LapJyouChange();
    return GP_LaptimeMenu;
}

QWidget* TLaptimeForm::BuildLapEditors() {
    P_LapTimeSet = MakeNamed<QWidget>("P_LapTimeSet");
    P_LapTimeSet->setBackgroundRole(QPalette::Base);
    P_LapTimeSet->setAutoFillBackground(true);
    QBoxLayout* rows = MakeTightLayout(*P_LapTimeSet, QBoxLayout::TopToBottom);
    rows->setContentsMargins(16, 4, 8, 4);
    rows->setSpacing(4);
    QWidget* row_widgets[2] = {new QWidget, new QWidget};
    for (QWidget* row : row_widgets) {
        QBoxLayout* line = MakeTightLayout(*row, QBoxLayout::LeftToRight);
        line->setSpacing(2);
        line->setAlignment(Qt::AlignLeft);
        rows->addWidget(row);
    }
    second_lap_row_ = row_widgets[1];
    for (int lap = 1; lap <= kLapCount; ++lap) {
        LapEditor& editor = laps_[static_cast<std::size_t>(lap - 1)];
        editor.Caption = MakeNamed<QLabel>(QString("L_Lap%1").arg(lap), QString("%1F").arg(lap));
        editor.Edit = MakeNamed<NumericEdit>(QString("SE_Lap%1").arg(lap), NumberFormat{.Digits = 3});
        editor.Arrows = MakeNamed<UpDown>(QString("UD_Lap%1").arg(lap));
        editor.Caption->setFixedWidth(editor.Caption->fontMetrics().horizontalAdvance("20F") + 4);
        editor.Caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor.Arrows->SetBuddy(editor.Edit);
        editor.Arrows->SetRange(kLapMin, kLapMax);
        editor.Arrows->setFixedHeight(editor.Edit->sizeHint().height());
        QLayout& line = *row_widgets[lap > kLapsPerEditorLine]->layout();
        line.addWidget(editor.Caption);
        line.addWidget(editor.Edit);
        line.addWidget(editor.Arrows);
        static_cast<QBoxLayout&>(line).addSpacing(8);
        connect(editor.Edit, &QLineEdit::textEdited, this, [this, lap] { StoreTypedLap(lap); });
        connect(editor.Arrows, &UpDown::Clicked, this, [this, lap] { StoreSteppedLap(lap); });
    }
    return P_LapTimeSet;
}

void TLaptimeForm::SetSizeLimits() {
    P_LapTimeSet->show();
    const int editors = P_LapTimeSet->sizeHint().height();
    P_LapTimeSet->hide();
    const int width = std::max(GP_LaptimeMenu->layout()->sizeHint().width() + 4, 640);
    const int height = GP_LaptimeMenu->minimumHeight() + editors + kRowsInView * SG_Laptime->DefaultRowHeight() +
                       GetScrollBarExtent(*this) + 2;
    setMinimumSize(width, height);
    resize(minimumSize());
}

void TLaptimeForm::Load(const WindowContent&) {
    BX_LapJyouChange();
}

LapFilter TLaptimeForm::ChosenFilter() const {
    return {.JyouCode = CodeOf(LapJyouItems(), BX_LapJyou->currentIndex()),
            .ClassCode = CodeOf(LapShubetuItems(), BX_LapShubetu->currentIndex()),
            .Track = static_cast<LapTrack>(std::max(BX_Track->currentIndex(), 0)),
            .Kyori = BB_KyoriAll->isChecked() ? std::nullopt : std::optional<int>(UD_Kyori->Position())};
}

// Only one course, class, surface and distance can be given a new entry.
void TLaptimeForm::BX_LapJyouChange() {
    const LapFilter filter = ChosenFilter();
    GB_LaptimeAdd->setEnabled(filter.JyouCode >= 1 && filter.ClassCode < class_group::kAll &&
                              BX_Track->currentIndex() >= 2 && filter.Kyori.has_value());
}

// An emptied distance, or one below the arrows' range, is not the one they give: the edit shows the one that is used.
void TLaptimeForm::ShowKyoriInUse() {
    UD_Kyori->SetPosition(UD_Kyori->Position());
}

void TLaptimeForm::GB_LapSetClick() {
    if (services_.State.IsBusy()) return;
    ShowKyoriInUse();
    if (!SaveBeforeLeaving("保存できなかった変更があります。変更を破棄して表示しますか？"_t)) return;
    std::vector<Lines> rows;
    const bool read = ReportFileErrors([&] {
        const BusyScope busy(services_.State);
        rows = ListKijunLaps(services_.Store, ChosenFilter(), Today(), std::move(spare_rows_));
    });
    if (read) return ShowRows(std::move(rows));
    // Nothing of the entries shown before stands under the conditions now chosen, nor is offered for saving.
    SG_Laptime->ClearRows(1);
    SG_Laptime->SetRowCount(2);
    SG_Laptime->hide();
    P_LapTimeSet->hide();
    P_Back->show();
    LapChanged = false;
    GB_LaptimeSave->setEnabled(false);
}

// Asks, or saves at once, as the user wants. False when the user would rather keep edits that failed to save.
bool TLaptimeForm::SaveBeforeLeaving(TextView question_after_failure) {
    if (!LapChanged) return true;
    if (!BB_LaptimeAutoSave->isChecked() &&
        !AskToSave("更新した基準ラップタイムを保存しますか？"_t, MessageIcon::Information)) {
        return true;
    }
    return GB_LaptimeSaveClick() || AskYesNo(question_after_failure, Answer::No, MessageIcon::Information);
}

void TLaptimeForm::ShowRows(std::vector<Lines> rows) {
    SG_Laptime->setUpdatesEnabled(false);
    SG_Laptime->SwapRows(1, rows);
    spare_rows_ = std::move(rows);
    SortColumn = -1;
    SortAscending.fill(true);
    LapChanged = false;
    GB_LaptimeSave->setEnabled(false);
    if (SG_Laptime->RowCount() == 1) {
        SG_Laptime->SetRowCount(2);
        SG_Laptime->SetCell(kJyou, 1, Text(kJyouHidden, ' ') + "該当データなし"_t);
        SG_Laptime->setEnabled(false);
        P_LapTimeSet->hide();
    } else {
        SG_Laptime->setEnabled(true);
        P_LapTimeSet->show();
        SG_Laptime->SetRow(1);
        LoadLapEditors(1);
    }
    SG_Laptime->show();
    P_Back->hide();
    SG_Laptime->setUpdatesEnabled(true);
    SG_Laptime->Repaint();
}

bool TLaptimeForm::GB_LaptimeSaveClick() {
    if (!LapChanged) return true;
    std::vector<Lines> rows;
    for (int row = 1; row < SG_Laptime->RowCount(); ++row) rows.push_back(SG_Laptime->RowCells(row));
    Text failure;
    {
        // The save runs also while another window's job keeps the program busy.
        const BusyScope busy(services_.State);
        try {
            failure = SaveKijunLaps(services_.Store, rows);
        } catch (const FileError& error) {
            failure = Text::FromUtf8(error.what());
        }
        for (int row = 1; Lines & cells : rows) SG_Laptime->SetCell(kJyou, row++, cells[kJyou]);
    }
    SG_Laptime->Repaint();
    if (!failure.IsEmpty()) {
        ShowMessage(failure);
        return false;
    }
    LapChanged = false;
    GB_LaptimeSave->setEnabled(false);
    return true;
}

void TLaptimeForm::GB_LaptimeAddClick() {
    if (services_.State.IsBusy()) return;
    ShowKyoriInUse();
    const LapFilter filter = ChosenFilter();
    LapAddition addition{LapAddition::Damaged};
    const bool written = ReportFileErrors([&] {
        const BusyScope busy(services_.State);
        addition = AddKijunLap(services_.Store, filter.JyouCode,
                               MakeNewLapCell(filter.Track, filter.Kyori.value_or(0), filter.ClassCode));
    });
    if (!written) return;
    if (!addition.Message.IsEmpty()) ShowMessage(addition.Message);
    if (addition.Result != LapAddition::Damaged) GB_LapSetClick();
}

bool TLaptimeForm::SG_LaptimeSelectCell(GridCell cell) {
    if (services_.State.IsBusy()) return false;
    LoadLapEditors(cell.Row);
    return true;
}

// The editors of the laps that the row has; a second line of them only when one line can't hold them.
void TLaptimeForm::LoadLapEditors(int row) {
    const std::vector<int> laps = row >= 1 && row < SG_Laptime->RowCount() && SG_Laptime->isEnabled()
                                      ? RowLaps(SG_Laptime->RowCells(row))
                                      : std::vector<int>();
    for (std::size_t lap = 0; lap < laps_.size(); ++lap) {
        const LapEditor& editor = laps_[lap];
        const bool shown = lap < laps.size();
        if (shown) {
            editor.Arrows->SetPosition(laps[lap]);
            editor.Edit->ForgetTyping();
        }
        for (QWidget* part : {static_cast<QWidget*>(editor.Caption), static_cast<QWidget*>(editor.Edit),
                              static_cast<QWidget*>(editor.Arrows)}) {
            part->setVisible(shown);
        }
    }
    second_lap_row_->setVisible(std::ssize(laps) > kLapsPerEditorLine);
}

void TLaptimeForm::StoreTypedLap(int lap) {
    const std::optional<int> value = laps_[static_cast<std::size_t>(lap - 1)].Edit->Value();
    if (value && *value >= kLapMin && *value <= kLapMax) StoreLapValue(lap, *value);
}

void TLaptimeForm::StoreSteppedLap(int lap) {
    StoreLapValue(lap, laps_[static_cast<std::size_t>(lap - 1)].Arrows->Position());
}

void TLaptimeForm::StoreLapValue(int lap, int tenths) {
    const int row = SG_Laptime->Row();
    if (row < 1 || row >= SG_Laptime->RowCount() || !SG_Laptime->isEnabled()) return;
    Lines cells = SG_Laptime->RowCells(row);
    cells.resize(static_cast<std::size_t>(kCount));
    StoreLap(cells, lap, tenths);
    SG_Laptime->SetRowCells(row, std::move(cells));
    SG_Laptime->RepaintRow(row);
    LapChanged = true;
    GB_LaptimeSave->setEnabled(true);
}

void TLaptimeForm::SG_LaptimeDrawCell(const CellPaint& cell) const {
    const StringGrid& grid = *SG_Laptime;
    if (cell.Fixed) {
        DrawGridCell(grid, cell, services_.Look(), {.SortCol = SortColumn});
    } else {
        const int shown_from[] = {kJyouHidden, kKyoriHidden, kJoukenHidden};
        const bool edited = IsEdited(grid.RowCells(cell.Row));
        DrawGridCell(grid, cell, services_.Look(),
                     {.SortCol = SortColumn,
                      .Ink = edited ? kBlue : kBlack,
                      .TextMode = cell.Col <= kJouken ? TextAfter(shown_from[cell.Col]) : kWholeText});
    }
    DrawListRules(grid, cell);
}

void TLaptimeForm::SG_LaptimeMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) return GridHeaderMouseDown(*SG_Laptime, mouse, services_.Layout());
    if (mouse.Button != Qt::LeftButton || mouse.Cell.Row != 0 || mouse.Cell.Col < 0) return;
    bool& ascending = SortAscending.at(static_cast<std::size_t>(mouse.Cell.Col));
    SortColumn = mouse.Cell.Col;
    SortGrid(*SG_Laptime, SortColumn, ascending ? SortOrder::Ascending : SortOrder::Descending);
    ascending = !ascending;
    // The editors follow the row that is now current, not the one that was.
    LoadLapEditors(SG_Laptime->Row());
    SG_Laptime->Repaint();
}

void TLaptimeForm::closeEvent(QCloseEvent* event) {
    if (!SaveBeforeLeaving("保存できなかった変更があります。変更を破棄して閉じますか？"_t)) return event->ignore();
    services_.State.Settings.LaptimeAutoSave = BB_LaptimeAutoSave->isChecked();
    ToolWindow::closeEvent(event);
}

}  // namespace sorvan
