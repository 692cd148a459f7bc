#include "sorvan/profiles/uma_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QStackedLayout>

#include "common/controls/buttons.h"
#include "common/controls/grid_cells.h"
#include "common/controls/grid_table.h"
#include "common/controls/tab_strip.h"
#include "common/controls/zoom.h"
#include "common/records/horse_line.h"
#include "common/records/keys.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "platform/clock.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/profiles/data/kyoudai.h"
#include "sorvan/profiles/data/uma_record.h"
#include "sorvan/profiles/data/uma_shukei.h"
#include "sorvan/profiles/uma_grids.h"
#include "sorvan/racecard_panels/hanro_grid.h"
#include "sorvan/state/history.h"
#include "sorvan/state/race_click.h"
#include "sorvan/store/note_files.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/watch_menu.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr int kMenuHeight = 27;
constexpr int kInfoRowHeight = 42;
constexpr int kInfoNameWidth = 306;  // the header's name, then its profile; the parents take the rest
constexpr int kInfoProfileWidth = 242;
constexpr int kTabWidth = 58;
constexpr int kShousaiRowHeight = 18;
constexpr int kKettouWidth = 168;
constexpr int kRecordRows = 9;
constexpr int kFewestRecordRows = 4;
// The narrowest window, its frame counted; the window's own width leaves out the frame, which takes 8 of it.
constexpr int kNarrowest = 825;
constexpr int kWindowFrameWidth = 8;
constexpr char kFontPrefixes[] = "BB_ BX_ GB_ GP_ L_ P_ SG_";

// The comment page: the race as the record shows it, then the comment, and behind it the comment as stored.
enum CommentColumn : int {
    kCommentDate,
    kCommentJyou,
    kCommentRace,
    kComment,
    kCommentCols,
    kStoredComment = kCommentCols
};

// A comment row's date cell is the record's: the date as shown, then the key of the race. The row that says why the
// record is empty has no race, and takes no comment.
bool IsRaceRow(TextView date_cell) {
    return date_cell.Length() > uma_column::kDateBytes;
}

Text CommentKey(TextView date_cell, TextView uma_key) {
    return NoteKey(date_cell.From(uma_column::kDateBytes + 1), uma_key);
}

Lines PageCaptions(int count) {
    Lines captions;
    for (int page = 0; page < count; ++page) captions.push_back(GetUmaPageCaption(static_cast<UmaPage>(page)));
    return captions;
}

// The width that the grid's default layout gives a column, at the zoom.
int DefaultColWidth(const StringGrid& grid, int col, float scale) {
    return Scaled(FindGridTableRow(grid.objectName())->BaseWidths.at(static_cast<std::size_t>(col)), scale);
}

StringGrid* MakeGrid(const QString& name) {
    auto* grid = new StringGrid;
    grid->setObjectName(name);
    return grid;
}

// A grid that shows all of its rows and never scrolls.
void MakeStill(StringGrid& grid, int rows, int row_height, int col_width) {
    grid.SetColCount(1);
    grid.SetRowCount(rows);
    grid.SetFixedRows(0);
    grid.SetDefaultRowHeight(row_height);
    grid.SetColWidth(0, col_width);
    grid.setFrameShape(QFrame::NoFrame);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.SetSelectionMode(GridSelection::Cell);
    grid.SetCurrent({-1, -1});
    grid.setFocusPolicy(Qt::NoFocus);
    grid.SetOuterWidth(col_width);
    grid.SetOuterHeight(rows * row_height);
    grid.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A heading's click sorts by its column the way that the column's flag says, and the next click the other way.
void SortByHeading(StringGrid& grid, int col, bool& ascending) {
    SortGrid(grid, col, ascending ? SortOrder::Ascending : SortOrder::Descending);
    ascending = !ascending;
    grid.Repaint();
}

// The rows under the heading, shown from the top with the first current.
void ShowRows(StringGrid& grid, std::vector<Lines> rows) {
    ShowListRows(grid, std::move(rows));
    grid.SetTopRow(1);
    grid.SetRow(1);
}

}  // namespace

TUmaForm::TUmaForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Uma),
      GP_UmaMenu(MakeMenuStrip("GP_UmaMenu", kMenuHeight)),
      SB_Check(MakeSpeedButton("SB_Check", "注目馬"_t, "check_on")),
      SB_Album(MakeSpeedButton("SB_Album", "ｱﾙﾊﾞﾑ"_t, "album")),
      BX_HanroKikan(MakeHanroKikanBox(services)),
      BB_HanroSaisoku(MakeHanroSaisokuBox()),
      GB_CommentSave(new TGradationButton("保存"_t)),
      BX_Template(MakePicker("BX_Template", 40)),
      BX_Date(MakePicker("BX_Date", 12)),
      SG_UmaInfo(MakeGrid("SG_UmaInfo")),
      SG_UmaTab(new TabStrip(kTabWidth)),
      P_Main(new QWidget),
      L_Main(new QLabel),
      P_Uma(new QWidget),
      SG_UmaShousai(MakeGrid("SG_UmaShousai")),
      SG_Kettou1(MakeGrid("SG_Kettou1")),
      SG_Kettou2(MakeGrid("SG_Kettou2")),
      SG_Kettou3(MakeGrid("SG_Kettou3")),
      SG_UmaSeiseki(MakeGrid("SG_UmaSeiseki")) {
    setObjectName("UmaForm");
    setWindowIcon(GetIcon("check_on"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    BuildToolbar();
    BuildPages();

    P_Main->setObjectName("P_Main");
    SG_UmaTab->setObjectName("SG_UmaTab");
    SG_UmaTab->SetTabs(PageCaptions(kUmaPageCount));
    SG_UmaTab->SetTabHook([this](int page) { return SG_UmaTabSelectCell(page); });

    auto* info = new QWidget;
    info->setObjectName("P_Info");
    QBoxLayout* info_layout = MakeTightLayout(*info, QBoxLayout::TopToBottom);
    info_layout->addWidget(SG_UmaInfo);
    info_layout->addWidget(SG_UmaTab);

    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(GP_UmaMenu);
    layout->addWidget(info);
    layout->addWidget(P_Main);
    layout->addWidget(SG_UmaSeiseki, 1);
    // The pages' panel is as high as the pedigree, which the grids' size already enlarges: the controls' size would
    // stretch it once more, as "P_" stands within "GP_", and leave bands of nothing above and below the pedigree.
    Enlarge({.FontPrefixes = kFontPrefixes, .SizePrefixes = "BB_ BX_ GB_ GP_ L_", .KeepSizeOf = {"P_Main"}});
    FitWindow();

    ConnectChoice(*BX_Date, services_.State, [this] { BX_DateChange(); });
    connect(SB_Check, &QAbstractButton::clicked, this, UnlessBusy(services_.State, [this] { SB_CheckClick(); }));
    connect(SB_Album, &QAbstractButton::clicked, this, UnlessBusy(services_.State, [this] { SB_AlbumClick(); }));
    connect(SG_UmaSeiseki, &StringGrid::MousePressed, this, &TUmaForm::SG_UmaSeisekiMouseDown);
    OpenOnEnter(*SG_UmaSeiseki, services_.State,
                [this](GridCell cell, Qt::KeyboardModifiers modifiers) { OpenCell(cell, modifiers); });
    connect(GB_CommentSave, &QAbstractButton::clicked, this,
            UnlessBusy(services_.State, [this] { GB_CommentSaveClick(); }));
    connect(BX_Template, &QComboBox::activated, this, &TUmaForm::BX_TemplateChange);
    ConnectChoice(*BX_HanroKikan, services_.State, [this] {
        const BusyScope busy(services_.State);
        ReportFileErrors([this] { SetHanro(); });
    });
    ConnectTick(*BB_HanroSaisoku, services_.State, [this](bool on) {
        const BusyScope busy(services_.State);
        HanroPage().SetHanroSaisoku(on);
    });
}

void TUmaForm::BuildToolbar() {
    QBoxLayout& strip = *static_cast<QBoxLayout*>(GP_UmaMenu->layout());
    strip.setSpacing(0);
    strip.addWidget(SB_Check);
    strip.addWidget(SB_Album);
    strip.addSpacing(8);
    strip.addWidget(BX_HanroKikan);
    strip.addSpacing(4);
    strip.addWidget(BB_HanroSaisoku);
    BX_HanroKikan->hide();
    BB_HanroSaisoku->hide();
    GB_CommentSave->setObjectName("GB_CommentSave");
    strip.addWidget(GB_CommentSave);
    strip.addSpacing(4);
    strip.addWidget(BX_Template);
    GB_CommentSave->hide();
    GB_CommentSave->setEnabled(false);
    BX_Template->hide();
    for (const Text& line : ReadEditedLines(services_.State.Roots.UserFolder / "Template.dat")) {
        if (!line.Trim().IsEmpty()) BX_Template->addItem(ToQString(line));
    }
    strip.addStretch(1);
    strip.addWidget(BX_Date);
    strip.addSpacing(6);
    SB_Album->setEnabled(services_.Windows.CanOpen(SubWindowKind::Album));
}

void TUmaForm::SetUpGrid(StringGrid& grid, const QString& name, const Lines& headings, int rows) {
    SetUpList(grid, name, headings, services_);
    grid.setFrameShape(QFrame::NoFrame);
    grid.SetOuterHeight(rows * grid.DefaultRowHeight());
}

void TUmaForm::BuildPages() {
    const GridLook look = services_.Look();
    const float scale = look.GridScale;

    SG_UmaInfo->SetColCount(3);
    SG_UmaInfo->SetRowCount(1);
    SG_UmaInfo->SetFixedRows(0);
    SG_UmaInfo->SetDefaultRowHeight(Scaled(kInfoRowHeight, scale));
    SG_UmaInfo->setFrameShape(QFrame::NoFrame);
    SG_UmaInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_UmaInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_UmaInfo->SetCurrent({-1, -1});
    SG_UmaInfo->setFocusPolicy(Qt::NoFocus);
    SG_UmaInfo->SetOuterHeight(SG_UmaInfo->DefaultRowHeight());
    SG_UmaInfo->SetPaintHook([this](const CellPaint& cell) { DrawUmaInfoCell(*SG_UmaInfo, cell, HorseLine(UmaData)); });

    const int kettou_width = Scaled(kKettouWidth, scale);
    const int row = Scaled(kShousaiRowHeight, scale);
    MakeStill(*SG_UmaShousai, kShousaiRows, row, 0);
    SG_UmaShousai->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SG_UmaShousai->SetPaintHook(
        [this, look](const CellPaint& cell) { DrawUmaShousaiCell(*SG_UmaShousai, cell, look); });
    const int kettou_height = kShousaiRows * row + 2;
    for (auto [grid, rows] : {std::pair{SG_Kettou1, 2}, std::pair{SG_Kettou2, 4}, std::pair{SG_Kettou3, 8}}) {
        MakeStill(*grid, rows, kettou_height / rows, kettou_width);
        grid->SetOuterHeight(kettou_height);
        grid->SetPaintHook([grid, look](const CellPaint& cell) { DrawKettouCell(*grid, cell, look); });
    }
    QBoxLayout* detail = MakeTightLayout(*P_Uma, QBoxLayout::LeftToRight);
    P_Uma->setObjectName("P_Uma");
    detail->addWidget(SG_UmaShousai, 1, Qt::AlignTop);
    for (StringGrid* grid : {SG_Kettou1, SG_Kettou2, SG_Kettou3}) detail->addWidget(grid);

    L_Main->setObjectName("L_Main");
    L_Main->setAlignment(Qt::AlignCenter);
    auto* pages = new QStackedLayout(P_Main);
    pages->addWidget(P_Uma);
    pages->addWidget(L_Main);
    P_Main->setFixedHeight(kettou_height);

    Lines headings = {"日付"_t, "場"_t,   "ﾚｰｽ名"_t, "条件"_t, "人"_t,   "着"_t,       "頭"_t,     "番"_t,
                      "騎手"_t, "斤量"_t, "B"_t,     "ｵｯｽﾞ"_t, "距離"_t, "状"_t,       "タイム"_t, "差"_t,
                      "3F"_t,   "基前"_t, "基3F"_t,  "P"_t,    "位置"_t, "1(2)着馬"_t, "重"_t,     "指"_t};
    SetUpList(*SG_UmaSeiseki, "SG_UmaSeiseki", headings, services_);
    SG_UmaSeiseki->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_UmaSeiseki->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG_UmaSeiseki->SetPaintHook(
        [this](const CellPaint& cell) { DrawUmaSeisekiCell(*SG_UmaSeiseki, cell, services_, SortColumn); });
}

void TUmaForm::FitWindow() {
    const int record_width =
        SG_UmaSeiseki->ContentSize().width() + GetScrollBarExtent(*this) + 2 * SG_UmaSeiseki->frameWidth();
    const int width = std::max(record_width, kNarrowest - kWindowFrameWidth);
    const float scale = services_.Look().GridScale;
    const int name = Scaled(kInfoNameWidth, scale);
    const int profile = Scaled(kInfoProfileWidth, scale);
    SG_UmaInfo->SetColWidth(0, name);
    SG_UmaInfo->SetColWidth(1, profile);
    SG_UmaInfo->SetColWidth(2, std::max(width - name - profile, 0));
    SG_UmaShousai->SetColWidth(0, width - 3 * SG_Kettou1->ColWidth(0));

    const int row = SG_UmaSeiseki->DefaultRowHeight();
    const int frame = 2 * SG_UmaSeiseki->frameWidth();
    const int above = GP_UmaMenu->minimumHeight() + SG_UmaInfo->sizeHint().height() + SG_UmaTab->sizeHint().height() +
                      P_Main->minimumHeight();
    setFixedWidth(width);
    setMinimumHeight(above + kFewestRecordRows * row + frame);
    resize(width, above + kRecordRows * row + frame);
}

// Building a page costs more than filling it, and most windows show only the first.
StringGrid& TUmaForm::ShukeiPage() {
    if (SG_UmaShukei) return *SG_UmaShukei;
    SG_UmaShukei = MakeGrid("SG_UmaShukei");
    Lines headings = {{},       "1着"_t,    "2着"_t,     "3着"_t,      "4着"_t,      "5着"_t,    "着外"_t,   "合計"_t,
                      "勝率"_t, "連対率"_t, "3着内率"_t, "単回収値"_t, "複回収値"_t, "平均人"_t, "平均着"_t, {}};
    SetUpGrid(*SG_UmaShukei, "SG_UmaShukei", headings, kShousaiRows);
    SG_UmaShukei->SetPaintHook(
        [this](const CellPaint& cell) { DrawUmaShukeiCell(*SG_UmaShukei, cell, services_, ShukeiSortColumn); });
    connect(SG_UmaShukei, &StringGrid::MousePressed, this, &TUmaForm::SG_UmaShukeiMouseDown);
    AddPage(*SG_UmaShukei);
    return *SG_UmaShukei;
}

StringGrid& TUmaForm::KyoudaiPage() {
    if (SG_Kyoudai) return *SG_Kyoudai;
    SG_Kyoudai = MakeGrid("SG_Kyoudai");
    SetUpGrid(*SG_Kyoudai, "SG_Kyoudai", GetKyoudaiHeadings(), kShousaiRows);
    SG_Kyoudai->SetPaintHook([this](const CellPaint& cell) { DrawKyoudaiCell(*SG_Kyoudai, cell, services_); });
    connect(SG_Kyoudai, &StringGrid::MousePressed, this, &TUmaForm::SG_KyoudaiMouseDown);
    OpenOnEnter(*SG_Kyoudai, services_.State, [this](GridCell cell, Qt::KeyboardModifiers) { OpenSibling(cell.Row); });
    AddPage(*SG_Kyoudai);
    return *SG_Kyoudai;
}

HanroGrid& TUmaForm::HanroPage() {
    if (SG_Hanro) return *SG_Hanro;
    SG_Hanro = new HanroGrid(services_);
    SG_Hanro->setFrameShape(QFrame::NoFrame);
    AddPage(*SG_Hanro);
    return *SG_Hanro;
}

StringGrid& TUmaForm::CommentPage() {
    if (SG_UmaComment) return *SG_UmaComment;
    SG_UmaComment = MakeGrid("SG_UmaComment");
    SetUpGrid(*SG_UmaComment, "SG_UmaComment", {"日付"_t, "場"_t, "ﾚｰｽ名"_t, "コメント"_t}, kShousaiRows);
    SG_UmaComment->SetSelectionMode(GridSelection::Cell);
    SG_UmaComment->SetSelectHook([this](GridCell cell) {
        const bool editable = cell.Col == kComment && IsRaceRow(SG_UmaComment->Cell(kCommentDate, cell.Row));
        SG_UmaComment->SetEditable(editable && !services_.State.IsBusy());
        return true;
    });
    SG_UmaComment->SetPaintHook([this](const CellPaint& cell) {
        const bool comment = cell.Col == kComment && cell.Row > 0;
        DrawGridCell(*SG_UmaComment, cell, services_.Look(),
                     {.Fill = comment ? kWhite : palette::kStripe,
                      .TextMode = cell.Col == kCommentDate ? uma_column::kDateBytes : kWholeText});
        DrawListRules(*SG_UmaComment, cell);
    });
    connect(SG_UmaComment, &StringGrid::CellEdited, this, &TUmaForm::SG_UmaCommentEdited);
    AddPage(*SG_UmaComment);
    // The comment takes what the window's fixed width leaves.
    int comment_width = width() - GetScrollBarExtent(*this) - 2 * SG_UmaComment->frameWidth();
    for (int col = 0; col < kComment; ++col) comment_width -= SG_UmaComment->ColWidth(col);
    SG_UmaComment->SetColWidth(kComment, std::max(comment_width, 0));
    return *SG_UmaComment;
}

// As if it had been there when the window was built: after the pages, and enlarged as the window's pages were,
// whose font the panel under them first fixed at the window's own.
void TUmaForm::AddPage(QWidget& page) {
    Pages().addWidget(&page);
    setTabOrder(&page, SG_UmaSeiseki);
    const int font_plus = services_.Enlargement().FontPlus;
    if (font_plus == 0) return;
    QFont fixed = page.font();
    fixed.setPixelSize(GetFont(font()).Pixels());
    page.setFont(fixed);
    SetControlFont(page, kFontPrefixes, font_plus);
}

// The grids' widths are saved from the grids themselves.
void TUmaForm::BuildAllPages() {
    ShukeiPage();
    KyoudaiPage();
    HanroPage();
    CommentPage();
}

UmaPage TUmaForm::Page() const {
    return static_cast<UmaPage>(std::max(SG_UmaTab->CurrentTab(), 0));
}

void TUmaForm::Load(const WindowContent& content) {
    AppState& state = services_.State;
    if (!OfferCommentSave()) return;  // what was typed stays
    CommentChanged = false;
    GB_CommentSave->setEnabled(false);
    {
        const BusyScope busy(state);
        UmaData = content.LinkData;
        RaceList = content.RaceData;
        const HorseLine horse(UmaData);
        UmaKey = horse.UmaKey();
        setWindowTitle(ToQString(MakeUmaInfo(horse, Today()).Caption));
        SetDates(horse);

        // Whatever a file keeps from the record, nothing of the horse shown before may stay.
        SetUmaInfo();
        Rows = {};
        ReportFileErrors([this] { Rows = MakeUmaRows(services_.Store, HorseLine(UmaData), {RaceList}); });
        SetUmaSeiseki();
        SG_UmaInfo->Repaint();  // the horse's symbols come from its record, not from the cells
        for (const Text& message : Rows.Messages) ShowMessage(message);
    }
    const int page = FirstPage();
    SG_UmaTab->SetCurrentTab(page);
    // Also while a download runs: the panel must not keep the horse shown before.
    SwitchPage(page);
    AddHistory(state, HistoryKind::Horse, UmaData);
}

// The record as it stood before each race, and the pages that the horse's runs give.
void TUmaForm::SetDates(HorseLine horse) {
    Dates = MakeDateChoices(horse, {RaceList});
    BX_Date->clear();
    QStringList items;
    for (const Text& item : Dates.Items) items.append(ToQString(item));
    BX_Date->addItems(items);
    BX_Date->setCurrentIndex(0);
    BX_Date->setEnabled(Dates.Enabled);
    SG_UmaTab->SetTabs(PageCaptions(Dates.TabCount));
}

// The page the user left, where it is remembered and this horse has it.
int TUmaForm::FirstPage() const {
    const Options& settings = services_.State.Settings;
    const int page = settings.SaveUmaTab ? settings.UmaTab : 0;
    return page >= 0 && page < SG_UmaTab->ColCount() ? page : 0;
}

// A date change leaves all of this as it was, and nothing is painted again.
void TUmaForm::SetUmaInfo() {
    const auto put = [](StringGrid& grid, int col, int row, const Text& text) {
        if (grid.Cell(col, row) != text) grid.SetCell(col, row, text);
    };
    const UmaInfo info = MakeUmaInfo(HorseLine(UmaData), Today());
    for (int col = 0; const Text& cell : {info.Name, info.Profile, info.Parents}) put(*SG_UmaInfo, col++, 0, cell);
    // A row for each ancestor of the grid's generation, in the record's order.
    auto ancestor = info.Kettou.begin();
    for (StringGrid* grid : {SG_Kettou1, SG_Kettou2, SG_Kettou3}) {
        for (int row = 0; row < grid->RowCount(); ++row) put(*grid, 0, row, *ancestor++);
    }
}

// A file that fails leaves both grids empty rather than as they were.
void TUmaForm::SetUmaSeiseki() {
    const RecordChoice choice = MakeRecordChoice(Dates, BX_Date->currentIndex(), Today());
    UmaRecord record;
    ReportFileErrors([&] { record = MakeUmaRecord(services_.Store, HorseLine(UmaData), {RaceList}, Rows, choice); });
    ShowRows(*SG_UmaSeiseki, std::move(record.Rows));
    SG_UmaSeiseki->setEnabled(record.HasRuns);
    // A heading's first click puts the highest figure on top, and the lowest of every other column.
    SortColumn = -1;
    SortAscending.fill(true);
    SortAscending[uma_column::kFigure] = false;
    for (int row = 0; row < kShousaiRows; ++row) {
        SG_UmaShousai->SetCell(
            0, row, row < std::ssize(record.Shousai) ? record.Shousai[static_cast<std::size_t>(row)] : Text());
    }
    SG_UmaSeiseki->Repaint();
    SG_UmaShousai->Repaint();
}

QStackedLayout& TUmaForm::Pages() const {
    return *static_cast<QStackedLayout*>(P_Main->layout());
}

void TUmaForm::ShowPanel(UmaPage page) {
    switch (page) {
        case UmaPage::Shousai: return Pages().setCurrentWidget(P_Uma);
        case UmaPage::Kyoudai: return Pages().setCurrentWidget(&KyoudaiPage());
        case UmaPage::Hanro: return Pages().setCurrentWidget(&HanroPage());
        case UmaPage::Comment: return Pages().setCurrentWidget(&CommentPage());
        default: return Pages().setCurrentWidget(IsShukeiPage(page) ? static_cast<QWidget*>(&ShukeiPage()) : L_Main);
    }
}

bool TUmaForm::SG_UmaTabSelectCell(int page) {
    if (services_.State.IsBusy()) return false;
    SwitchPage(page);
    return true;
}

void TUmaForm::SwitchPage(int page) {
    AppState& state = services_.State;
    const BusyScope busy(state);
    const auto chosen = static_cast<UmaPage>(page);
    L_Main->clear();
    ShowPanel(chosen);
    BX_HanroKikan->setVisible(chosen == UmaPage::Hanro);
    BB_HanroSaisoku->setVisible(chosen == UmaPage::Hanro);
    GB_CommentSave->setVisible(chosen == UmaPage::Comment);
    BX_Template->setVisible(chosen == UmaPage::Comment && BX_Template->count() > 0);
    const bool filled = ReportFileErrors([&] {
        if (chosen == UmaPage::Kyoudai) SetKyoudai();
        if (chosen == UmaPage::Hanro) SetHanro();
        if (chosen == UmaPage::Comment) SetUmaComment();
        if (IsShukeiPage(chosen)) SetUmaShukei(chosen);
    });
    // What a page showed before, perhaps of another horse, is not shown as this one's.
    if (!filled) Pages().setCurrentWidget(L_Main);
    if (state.Settings.SaveUmaTab) state.Settings.UmaTab = static_cast<std::int16_t>(page);
}

void TUmaForm::SetUmaShukei(UmaPage page) {
    using namespace shukei_column;
    StringGrid& grid = ShukeiPage();
    // A heading's first click puts the highest counts and rates on top, and the lowest means and time; the labels,
    // in order already, turn round.
    ShukeiSortColumn = -1;
    for (int col = 0; col < kCount; ++col) ShukeiSortAscending[static_cast<std::size_t>(col)] = col >= kMeanNinki;
    const float scale = services_.Look().GridScale;
    const bool kyori = page == UmaPage::Kyori;
    grid.SetColWidth(kBestTime, kyori ? DefaultColWidth(grid, kBestTime, scale) : 0);
    grid.SetCell(kBestTime, 0, kyori ? Text("持ﾀｲﾑ"_t) : Text());

    std::vector<Lines> rows =
        MakeShukeiRows(services_.Store, page, UmaKey, {RaceList}, Dates.FirstPair(BX_Date->currentIndex()));
    if (rows.empty()) {
        grid.ClearRows(1);
        L_Main->setText(ToQString("該当するレースはありません"_t));
        Pages().setCurrentWidget(L_Main);
        return;
    }
    grid.SetCell(kKey, 0, GetUmaPageCaption(page));
    ShowRows(grid, std::move(rows));
    grid.Repaint();
}

void TUmaForm::SetKyoudai() {
    StringGrid& grid = KyoudaiPage();
    std::vector<Lines> rows = FindKyoudai(services_.Store, HorseLine(UmaData), Today());
    const bool none = rows.empty();
    ShowRows(grid, std::move(rows));
    if (none) grid.SetCell(0, 1, "兄弟馬はいません"_t);
    grid.Repaint();
}

// The gallops around the runs that the record shows, measured back from the chosen race or from today.
void TUmaForm::SetHanro() {
    const RecordChoice choice = MakeRecordChoice(Dates, BX_Date->currentIndex(), Today());
    HanroHorse horse{.UmaKey = UmaKey, .RaceDate = choice.AsOf};
    const UmaRuns runs{RaceList};
    for (int pair = std::min(choice.FirstPair, runs.Count() - 1); pair >= 0; --pair) {
        if (runs.IsFull(pair, UmaKey))
            horse.Runs.push_back(HanroRace::FromRun(RaceLine(runs.Race(pair)), RunnerLine(runs.Runner(pair))));
    }
    HanroPage().SetDenmaHanro(horse, BX_HanroKikan->currentIndex(), UmaKey + "*");
}

// Typed comments stay until they are saved or the user lets them go.
void TUmaForm::SetUmaComment() {
    if (CommentChanged) return;
    const StringGrid& record = *SG_UmaSeiseki;
    StringGrid& grid = CommentPage();
    grid.CloseEditor();
    grid.ClearRows(1);
    grid.SetRowCount(std::max(record.RowCount(), 2));
    for (int row = 1; row < record.RowCount(); ++row) {
        const Text& date = record.Cell(kCommentDate, row);
        Text stored;
        if (IsRaceRow(date)) stored = services_.Store.GetRecord("CM", CommentKey(date, UmaKey));
        grid.SetRowCells(row, {date, record.Cell(kCommentJyou, row), record.Cell(kCommentRace, row), stored, stored});
    }
    grid.SetCurrent({kComment, 1});
    grid.SetEditable(IsRaceRow(grid.Cell(kCommentDate, 1)));
    grid.Repaint();
}

// A comment typed and given back, by Escape or by typing it again, is no change.
void TUmaForm::SG_UmaCommentEdited(GridCell /*cell*/) {
    const StringGrid& grid = CommentPage();
    CommentChanged = false;
    for (int row = 1; row < grid.RowCount() && !CommentChanged; ++row) {
        CommentChanged = grid.Cell(kComment, row) != grid.Cell(kStoredComment, row);
    }
    GB_CommentSave->setEnabled(CommentChanged);
}

void TUmaForm::BX_TemplateChange() {
    if (services_.State.IsBusy()) return;
    StringGrid& grid = CommentPage();
    const GridCell cell = grid.Current();
    if (cell.Col != kComment || !IsRaceRow(grid.Cell(kCommentDate, cell.Row))) return;
    grid.CloseEditor();
    const Text chosen = ToText(BX_Template->currentText());
    grid.SetCell(kComment, cell.Row, grid.Cell(kComment, cell.Row) + chosen);
    grid.RepaintCell(cell.Col, cell.Row);
    SG_UmaCommentEdited(cell);
}

// Only the comments that differ from the stored ones are written; an emptied one is taken away.
bool TUmaForm::GB_CommentSaveClick() {
    const BusyScope busy(services_.State);
    StringGrid& grid = CommentPage();
    grid.CloseEditor();
    std::vector<RunnerNote> notes;
    try {
        for (int row = 1; row < grid.RowCount(); ++row) {
            const Text date = grid.Cell(kCommentDate, row);
            const Text comment = grid.Cell(kComment, row);
            if (!IsRaceRow(date) || comment == grid.Cell(kStoredComment, row)) continue;
            const Text key = CommentKey(date, UmaKey);
            // A comment that another window has saved since it was shown here is written over only when asked to.
            const Text stored = services_.Store.GetRecord("CM", key);
            if (stored != grid.Cell(kStoredComment, row) && stored != comment) {
                const Text question =
                    Format("{} {} {}のコメントは、他のウインドウで変更されています。\n\n{}\n\n上書きしますか？",
                           date.Left(uma_column::kDateBytes), grid.Cell(kCommentJyou, row).Trim(),
                           grid.Cell(kCommentRace, row).Trim(), stored);
                if (!AskYesNo(question, Answer::No)) {
                    grid.SetCell(kComment, row, stored);
                    grid.SetCell(kStoredComment, row, stored);
                    continue;
                }
            }
            notes.push_back({key, comment});
        }
        SaveNotes(services_.Store.Paths(), NoteKind::Comment, notes);
    } catch (const FileError& error) {
        ShowMessage("コメントデータの取得に失敗しました。\n\n"_t + ToText(error.File()));
        return false;
    }
    for (int row = 1; row < grid.RowCount(); ++row) {
        grid.SetCell(kStoredComment, row, grid.Cell(kComment, row));
    }
    CommentChanged = false;
    GB_CommentSave->setEnabled(false);
    return true;
}

bool TUmaForm::OfferCommentSave(bool closing) {
    if (!CommentChanged) return true;
    if (services_.State.Settings.AutoSave) {
        if (GB_CommentSaveClick()) return true;
        if (!closing) return false;
    }
    return !AskToSave("コメントを保存しますか？"_t) || GB_CommentSaveClick();
}

void TUmaForm::changeEvent(QEvent* event) {
    const bool stale_before = event->type() == QEvent::ActivationChange && isActiveWindow();
    ToolWindow::changeEvent(event);
    if (stale_before && Page() == UmaPage::Comment) SetUmaComment();
}

void TUmaForm::closeEvent(QCloseEvent* event) {
    if (!OfferCommentSave(true)) return event->ignore();  // what was typed stays
    ToolWindow::closeEvent(event);
}

void TUmaForm::BX_DateChange() {
    AppState& state = services_.State;
    if (state.IsBusy()) return;
    const BusyScope busy(state);
    SetUmaInfo();
    SetUmaSeiseki();
}

void TUmaForm::SB_CheckClick() {
    const HorseLine horse(UmaData);
    if (PM_Check == nullptr) PM_Check = new WatchMenu(services_, this);
    PM_Check->Offer({.KettoNum = UmaKey, .Bamei = LeftWholeCharacters(ZenkakuTrim(horse.Bamei()), 18)},
                    SB_Check->mapToGlobal(QPoint(0, SB_Check->height())));
}

void TUmaForm::SB_AlbumClick() {
    Lines race_keys;
    const UmaRuns runs{RaceList};
    for (int pair = runs.Count() - 1; pair >= 0; --pair) {
        if (runs.Race(pair).StartsWith("RA")) race_keys.push_back(RaceLine(runs.Race(pair)).RaceKey());
    }
    services_.Windows.OpenWindow({.Kind = SubWindowKind::Album, .RaceData = race_keys});
}

void TUmaForm::SG_UmaSeisekiMouseDown(const GridMouse& mouse) {
    using namespace uma_column;
    if (services_.State.IsBusy()) return;
    StringGrid& grid = *SG_UmaSeiseki;
    const GridCell cell = mouse.Cell;
    if (cell.Row == 0 && mouse.Button == Qt::RightButton) return GridHeaderMouseDown(grid, mouse, services_.Layout());
    if (mouse.Button != Qt::LeftButton || cell.Col < 0) return;
    if (cell.Row == 0) {
        SortColumn = cell.Col;
        return SortByHeading(grid, cell.Col, SortAscending[static_cast<std::size_t>(cell.Col)]);
    }
    // The first press of a double click has opened what the cell links to: a second would start a video once more.
    if (!mouse.Second && grid.IsData(cell)) OpenCell(cell, mouse.Modifiers);
}

void TUmaForm::OpenCell(GridCell cell, Qt::KeyboardModifiers modifiers) {
    using namespace uma_column;
    const StringGrid& grid = *SG_UmaSeiseki;
    const Text& race_cell = grid.Cell(kDate, cell.Row);
    if (race_cell.Length() < kDateBytes + kRaceKeyLength) return;
    if (cell.Col == kKisyu)
        return OpenJockey(services_.Windows,
                          grid.Cell(kKisyu, cell.Row).Field(kKisyuBytes + 1, RunnerLine::kKisyuCode.Length));
    if (cell.Col == kAite) {
        const Text aite = grid.Cell(kAite, cell.Row).Field(kAiteBytes + 1, kUmaKeyLength);
        if (aite.Trim().ToInt() != 0) services_.Windows.OpenWindow({SubWindowKind::Uma, aite});
        return;
    }
    FollowRaceClick(race_cell.Field(kDateBytes + 1, kRaceKeyLength), UmaKey + "*",
                    modifiers.testFlag(Qt::ControlModifier), services_.State.Settings, services_.Windows);
}

void TUmaForm::SG_UmaShukeiMouseDown(const GridMouse& mouse) {
    using namespace shukei_column;
    if (services_.State.IsBusy() || mouse.Cell.Row != 0 || mouse.Cell.Col < 0) return;
    StringGrid& grid = *SG_UmaShukei;
    if (mouse.Button == Qt::RightButton) {
        GridHeaderMouseDown(grid, mouse, services_.Layout());
        const float scale = services_.Look().GridScale;
        grid.SetColWidth(kKey, DefaultColWidth(grid, kKey, scale));
        if (Page() != UmaPage::Kyori) grid.SetColWidth(kBestTime, 0);
        return;
    }
    if (mouse.Button != Qt::LeftButton) return;
    ShukeiSortColumn = mouse.Cell.Col;
    SortByHeading(grid, mouse.Cell.Col, ShukeiSortAscending[static_cast<std::size_t>(mouse.Cell.Col)]);
}

void TUmaForm::SG_KyoudaiMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy() || mouse.Button != Qt::LeftButton || !SG_Kyoudai->IsData(mouse.Cell)) return;
    OpenSibling(mouse.Cell.Row);
}

void TUmaForm::OpenSibling(int row) {
    const Text& key = SG_Kyoudai->Cell(kyoudai_column::kUmaKey, row);
    if (key.Length() == kUmaKeyLength) services_.Windows.OpenWindow({SubWindowKind::Uma, key});
}

}  // namespace sorvan
