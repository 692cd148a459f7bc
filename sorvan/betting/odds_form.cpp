#include "sorvan/betting/odds_form.h"

#include <QLabel>

#include "common/controls/buttons.h"
#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "common/controls/zoom.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/logic/book_texts.h"
#include "sorvan/racecard/data/race_loader.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/small_services.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr int kRowHeight = 18;
constexpr int kRowsAtStart = 6;
constexpr int kLeastFund = 10;
constexpr int kMostFund = kMaxUnits;
constexpr std::array<int, 5> kHaibunWidths{56, 56, 48, 56, 0};
constexpr Color kRedInk = Rgb(255, 0, 0);
constexpr Color kBlueInk = Rgb(0, 0, 255);
constexpr Color kDeselected = Rgb(192, 192, 192);
const TextView kNoOdds = "オッズデータがありません"_t;

StringGrid* MakeGrid(const QString& name, int cols) {
    auto* grid = MakeNamed<StringGrid>(name);
    grid->SetColCount(cols);
    grid->SetRowCount(2);
    grid->SetDefaultRowHeight(kRowHeight);
    grid->SetSelectionMode(GridSelection::Row);
    grid->SetColSizing(true);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

QLabel* MakeLabel(const QString& name, TextView text) {
    auto* label = MakeNamed<QLabel>(name, ToQString(text));
    label->setFont(ToQFont({.Bold = true}));
    return label;
}

}  // namespace

TOddsForm::TOddsForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Odds),
      GB_Yoyaku(MakeNamed<TGradationButton>("GB_Yoyaku", "投票予約"_t)),
      UD_Sikin(MakeNamed<UpDown>("UD_Sikin")),
      SE_Sikin(MakeNamed<NumericEdit>("SE_Sikin", NumberFormat{.Digits = 5})),
      P_Back(MakeNamed<QLabel>("P_Back")),
      SG_Hikaku(MakeGrid("SG_Hikaku", 3)),
      SG_Haibun(MakeGrid("SG_Haibun", 5)) {
    setObjectName("OddsForm");
    setWindowTitle(ToQString("オッズ比較"_t));
    setWindowIcon(GetIcon("baken"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    TGradationPanelN* bar = MakeMenuStrip("GP_HikakuMenu", 28);
    bar->setFont(ToQFont({.Bold = true}));
    auto* bar_layout = static_cast<QBoxLayout*>(bar->layout());
    bar_layout->setSpacing(4);
    GB_Yoyaku->SetGradationStartColor(Rgb(2, 159, 216));
    GB_Yoyaku->SetGradationEndColor(Rgb(25, 100, 140));
    GB_Yoyaku->SetFontColor(kWhite);
    GB_Yoyaku->setFont(ToQFont({.Bold = true}));
    GB_Yoyaku->setFixedSize(72, 22);
    GB_Yoyaku->setEnabled(false);
    UD_Sikin->SetRange(kLeastFund, kMostFund);
    UD_Sikin->SetBuddy(SE_Sikin);
    UD_Sikin->SetPosition(std::max(services.State.Settings.Haibun, kLeastFund));
    SE_Sikin->setFixedWidth(48);
    bar_layout->addWidget(GB_Yoyaku);
    bar_layout->addSpacing(8);
    bar_layout->addWidget(MakeLabel("L_Touhyou1", "合計資金"_t));
    bar_layout->addWidget(SE_Sikin);
    bar_layout->addWidget(UD_Sikin);
    bar_layout->addWidget(MakeLabel("L_Touhyou3", "00円"_t));

    SG_Hikaku->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG_Haibun->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Haibun->SetRowCells(0, {"", "オッズ"_t, "購入額"_t, "払戻額"_t, ""});
    for (int col = 0; col < 5; ++col) {
        SG_Haibun->SetColWidth(col, Scaled(kHaibunWidths[static_cast<std::size_t>(col)], services.Look().GridScale));
    }
    P_Back->setAlignment(Qt::AlignCenter);

    auto* grids = new QWidget;
    QBoxLayout* side_by_side = MakeTightLayout(*grids, QBoxLayout::LeftToRight);
    side_by_side->addWidget(SG_Hikaku);
    side_by_side->addWidget(SG_Haibun, 1);
    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(bar);
    layout->addWidget(grids, 1);
    layout->addWidget(P_Back, 1);
    Enlarge({.FontPrefixes = "GB_ L_ SE_ SG_", .SizePrefixes = "GB_ L_ SE_ UD_", .Keep = {"P_Back"}});
    // The grids' fonts grow by the setting once more than the bar's, and their rows make room for them.
    for (StringGrid* grid : {SG_Hikaku, SG_Haibun}) {
        SetControlFont(*grid, "SG_", services.Enlargement().FontPlus);
        grid->SetDefaultRowHeight(std::max(kRowHeight, grid->CellFont().Height() + 2));
    }
    setMinimumHeight(bar->minimumHeight() + kRowsAtStart * SG_Hikaku->DefaultRowHeight() + 2);
    resize(width(), minimumHeight());

    SG_Hikaku->SetPaintHook([this](const CellPaint& cell) { SG_HikakuDrawCell(cell); });
    SG_Haibun->SetPaintHook([this](const CellPaint& cell) { SG_HaibunDrawCell(cell); });
    SG_Hikaku->SetSelectHook([this](GridCell cell) { return SG_HikakuSelectCell(cell); });
    SG_Haibun->SetSelectHook([](GridCell) { return true; });
    connect(SG_Haibun, &StringGrid::MousePressed, this, &TOddsForm::SG_HaibunMouseDown);
    connect(SG_Haibun, &StringGrid::MouseMoved, this, &TOddsForm::SG_HaibunMouseMove);
    connect(SG_Haibun, &StringGrid::MouseReleased, this, &TOddsForm::SG_HaibunMouseUp);
    connect(UD_Sikin, &UpDown::Released, this, &TOddsForm::UD_SikinMouseUp);
    connect(SE_Sikin, &QLineEdit::textEdited, this, &TOddsForm::SE_SikinChange);
    connect(GB_Yoyaku, &QAbstractButton::clicked, this, UnlessBusy(services.State, [this] { GB_YoyakuClick(); }));
}

const Text& TOddsForm::OddsLine(int kind) {
    auto [found, added] = odds_lines_.try_emplace(kind);
    if (added) found->second = services_.Store.GetRecord("O" + IntToText(kind), race_key_);
    return found->second;
}

// Taken anew also for the race shown: a download since may have brought new odds or scratched a horse.
void TOddsForm::TakeRace(TextView race_key) {
    race_key_ = race_key;
    odds_lines_.clear();
    const Lines lines = services_.Store.GetRaceData(race_key);
    // The race of the card: a post time put back keeps its bets open and its reservations in the list as long.
    race_ = lines.empty() ? TouhyouRace()
                          : MakeTouhyouRace(RaceLineAsChanged(services_.Store, lines[0]),
                                            Lines(lines.begin() + 1, lines.end()), {});
    TouhyouRecord race;
    SetBakenRace(race_, race);
    post_time_ = race.RaceKey.Length() >= 8 ? race.RaceKey.View().Left(8) + race.PostTime : Text();
}

void TOddsForm::Load(const WindowContent& content) {
    HikakuTable table;
    {
        const BusyScope busy(services_.State);
        SG_Hikaku->ClearRows(0);
        split_source_ = {};
        split_odds_ = {};
        TakeRace(content.LinkData.View().Field(2, 16));
        const int kind = content.LinkData.View().Field(1, 1).ToInt();
        table = MakeHikaku(
            kind, race_key_, content.RaceData, [this](int horse) { return race_.Wakuban(horse); },
            [this](int odds_kind) { return OddsLine(odds_kind); });
        if (table.HasRecord) LayOut(table);
    }
    if (table.Rows.empty()) {
        // Nothing of an earlier race may stay reservable.
        SG_Haibun->ClearRows(1);
        haibun_ = {};
        split_source_ = {};
        split_odds_ = {};
        GB_Yoyaku->setEnabled(false);
        P_Back->setText(ToQString(kNoOdds));
        P_Back->show();
        SG_Hikaku->parentWidget()->hide();
        return;
    }
    SG_Hikaku->SetRowCells(0, {table.Titles[0], table.Titles[1], table.Titles[2]});
    SG_Hikaku->SetRowCount(static_cast<int>(table.Rows.size()) + 1);
    for (int row = 1; const auto& cells : table.Rows) SG_Hikaku->SetRowCells(row++, {cells[0], cells[1], cells[2]});
    P_Back->hide();
    SG_Hikaku->parentWidget()->show();
    SG_Hikaku->SetCurrent({0, 1});
    SG_HikakuSelectCell({0, 1});
    SG_Hikaku->Repaint();
    // A window just opened compares: the keys go to its rows, not to the reservation, which a Space would make.
    if (focusWidget() == nullptr) SG_Hikaku->setFocus();
}

// The width follows the columns, and the user can't change it.
void TOddsForm::LayOut(const HikakuTable& table) {
    const float scale = services_.Look().GridScale;
    int hikaku = GetScrollBarExtent(*this) + 2;
    for (int col = 0; col < 3; ++col) {
        const int width = Scaled(table.Widths[static_cast<std::size_t>(col)], scale);
        SG_Hikaku->SetColWidth(col, width);
        hikaku += width;
    }
    SG_Hikaku->setFixedWidth(hikaku);
    int haibun = 0;
    for (int col = 0; col < SG_Haibun->ColCount(); ++col) haibun += SG_Haibun->ColWidth(col);
    const int strip = findChild<QWidget*>("GP_HikakuMenu")->minimumHeight();
    setMinimumHeight(strip + table.MinRows * SG_Hikaku->DefaultRowHeight() + 2);
    setFixedWidth(std::max(hikaku + haibun, findChild<QWidget*>("GP_HikakuMenu")->layout()->sizeHint().width()));
    if (height() < minimumHeight()) resize(width(), minimumHeight());
}

bool TOddsForm::SG_HikakuSelectCell(GridCell cell) {
    const bool usable =
        !services_.State.IsBusy() && cell.Col >= 0 && cell.Row >= 1 && !SG_Hikaku->Cell(0, cell.Row).IsEmpty();
    if (!usable) {
        GB_Yoyaku->setEnabled(false);
        return false;
    }
    bool shown = false;
    {
        const BusyScope busy(services_.State);
        const bool trio = SG_Hikaku->Cell(0, 0).View().Contains("３連複"_t);
        // The orders' odds as they stand now, which a download may have changed since the comparison was made. While
        // their file is unchanged the store gives the same one, and the line is the one split before.
        DataStore::HeldRecord odds = services_.Store.GetOddsRecord(trio ? TextView("O6") : TextView("O4"), race_key_);
        const Text& source = SG_Hikaku->Cell(0, cell.Row);
        if (!odds.Line.IsEmpty()) {
            // The orders of the row shown already are split anew, each selected again.
            const bool same_odds =
                (odds.File == split_odds_.File && odds.Line.Bytes().data() == split_odds_.Line.Bytes().data() &&
                 odds.Line.Length() == split_odds_.Line.Length()) ||
                odds.Line == split_odds_.Line;
            const bool same = source == split_source_ && same_odds && !haibun_.Rows.empty();
            if (same) {
                for (OrderSplit& row : haibun_.Rows) row.Selected = true;
            } else {
                haibun_ = MakeOrderSplits(source, trio, odds.Line);
                split_source_ = source;
            }
            split_odds_ = std::move(odds);
            SetHaibun(same);
            shown = true;
        }
    }
    if (!shown) {
        ShowMessage("オッズデータがありません。"_t);
        GB_Yoyaku->setEnabled(false);
        return false;
    }
    return true;
}

void TOddsForm::SetHaibun(bool same_rows) {
    SplitFund(haibun_.Rows, UD_Sikin->Position(), services_.State.Settings.HaibunType == 1);
    SG_Haibun->SetCell(0, 0, Text(LongLabel(haibun_.Type)));
    ShowHaibun(same_rows);
}

void TOddsForm::ShowHaibun(bool same_rows) {
    StringGrid& grid = *SG_Haibun;
    if (haibun_.Rows.empty()) {
        grid.ClearRows(1);
        grid.hide();
        GB_Yoyaku->setEnabled(false);
        return;
    }
    if (!same_rows) {
        grid.ClearRows(1);
        grid.SetRowCount(static_cast<int>(haibun_.Rows.size()) + 1);
    }
    for (int row = 1; const OrderSplit& split : haibun_.Rows) {
        // Each row once, as every cell written repaints the grid; the texts are moved in, not copied.
        Lines cells;
        cells.reserve(5);
        cells.push_back(same_rows ? "1" + grid.Cell(0, row).View().From(2)
                                  : Text(split.Selected ? "1" : "0") + split.Label + split.RaceKey + split.Entry);
        cells.push_back(same_rows ? grid.Cell(1, row) : TenthsText(split.Odds));
        cells.push_back(Figure(std::int64_t{split.Units} * 100, 7));
        cells.push_back(Figure(split.Payout, 8));
        cells.push_back(IntToText(split.Units));
        grid.SetRowCells(row, std::move(cells));
        ++row;
    }
    grid.show();
    grid.Repaint();
    GB_Yoyaku->setEnabled(IsHatsubai());
}

bool TOddsForm::IsHatsubai() const {
    return post_time_.Length() == 12 && IsFutureTime(post_time_);
}

void TOddsForm::UD_SikinMouseUp() {
    if (services_.State.IsBusy()) {
        GB_Yoyaku->setEnabled(false);
        return;
    }
    SG_HikakuSelectCell({SG_Hikaku->Col(), SG_Hikaku->Row()});
}

// A fund outside the up-down's range changes nothing.
void TOddsForm::SE_SikinChange() {
    const std::optional<int> fund = SE_Sikin->Value();
    if (fund && *fund >= kLeastFund && *fund <= kMostFund) UD_SikinMouseUp();
}

void TOddsForm::SG_HaibunMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy() || mouse.Button != Qt::LeftButton) return;
    if (mouse.Position.y() < SG_Haibun->RowHeight(0) || !SG_Haibun->IsData(mouse.Cell)) return;
    FlipRow(mouse.Cell.Row);
}

void TOddsForm::SG_HaibunMouseMove(const GridMouse& mouse) {
    if (services_.State.IsBusy() || !mouse.Held.testFlag(Qt::LeftButton) || DragRow < 0) return;
    const int row = mouse.Cell.Row;
    if (row < 1 || row >= SG_Haibun->RowCount() || row == DragRow) return;
    if (row >= SG_Haibun->TopRow() + SG_Haibun->VisibleRowCount()) return;
    FlipRow(row);
}

void TOddsForm::SG_HaibunMouseUp() {
    DragRow = -1;
}

// The stakes stay those of the split over all rows.
void TOddsForm::FlipRow(int row) {
    OrderSplit& split = haibun_.Rows.at(static_cast<std::size_t>(row - 1));
    split.Selected = !split.Selected;
    SG_Haibun->SetCell(0, row, Text(split.Selected ? "1" : "0") + SG_Haibun->Cell(0, row).View().From(2));
    DragRow = row;
    SG_Haibun->Repaint();
}

void TOddsForm::GB_YoyakuClick() {
    if (std::ranges::none_of(haibun_.Rows, &OrderSplit::Selected)) {
        return ShowMessage("買い目を１点以上選択して下さい。"_t);
    }
    bool written = false;
    {
        const BusyScope busy(services_.State);
        if (!haibun_.Rows.empty() && !services_.Store.GetRecord("RA", haibun_.Rows.front().RaceKey).IsEmpty()) {
            std::string records;
            for (TouhyouRecord& record : ReserveOrderSplits(haibun_)) {
                SetBakenRace(race_, record);
                SetBakenUma(race_, record);
                records += EncodeTouhyou(record);
            }
            written = ReportFileErrors([&] { AppendToInbox(services_.State.Roots.UserFolder, records); });
        }
        if (!written) {
            ShowMessage("投票予約に失敗しました。"_t);
        } else {
            services_.Windows.RequestReload(SubWindowKind::Touhyou);
            ShowMessage("投票予約を行いました。"_t);
        }
    }
    if (written && services_.State.Settings.ViewTouhyouYoyaku)
        services_.Windows.OpenWindow({.Kind = SubWindowKind::Touhyou});
}

namespace {

void DrawHeader(const StringGrid& grid, const CellPaint& cell, float scale) {
    DrawGradation(cell.Painter, cell.Rect, palette::kSortedHeader, GradientDirection::TopToBottom);
    FrameRect(cell.Painter, cell.Rect, kWhite);
    FillRect(cell.Painter, {0, cell.Rect.bottom(), cell.Rect.width(), 1}, kBlack);
    FillRect(cell.Painter, {cell.Rect.right(), 0, 1, cell.Rect.height()}, kBlack);
    DrawShadowedText(cell.Painter,
                     {static_cast<int>(scale * 2), GetTextMargin(cell.Rect.height(), grid.CellFont()) + 1},
                     grid.Cell(cell.Col, cell.Row), grid.CellFont().WithBold(true), kWhite);
}

// A figure is drawn narrower where it is wider than its cell, so that its last digit shows.
void DrawData(const StringGrid& grid, const CellPaint& cell, float scale, Color fill, TextView text, Color ink,
              bool figure = false) {
    FillRect(cell.Painter, cell.Rect, fill);
    FillRect(cell.Painter, {cell.Rect.right(), 0, 1, cell.Rect.height()}, kSilver);
    FillRect(cell.Painter, {0, cell.Rect.bottom(), cell.Rect.width(), 1}, kSilver);
    const QPoint at(static_cast<int>(scale * 4), GetTextMargin(cell.Rect.height(), grid.CellFont()));
    DrawFittedText(cell.Painter, at, text, grid.CellFont(), ink, figure ? cell.Rect.width() - at.x() - 1 : 0);
}

}  // namespace

void TOddsForm::SG_HikakuDrawCell(const CellPaint& cell) const {
    const StringGrid& grid = *SG_Hikaku;
    const GridLook look = services_.Look();
    if (cell.Fixed) return DrawHeader(grid, cell, look.GridScale);
    const TextView text = grid.Cell(cell.Col, cell.Row);
    const int head = cell.Col == 0 ? kHikakuHead : kHikakuOtherHead;
    const int own = HikakuValue(text);
    const int first = HikakuValue(grid.Cell(0, cell.Row));
    const int second = HikakuValue(grid.Cell(1, cell.Row));
    const bool cheaper = cell.Col == 0 ? own < second : own < first;
    DrawData(grid, cell, look.GridScale, cell.Row == grid.Row() ? look.SelectionColor : kWhite, text.From(head + 1),
             cheaper ? kRedInk : kBlueInk);
}

void TOddsForm::SG_HaibunDrawCell(const CellPaint& cell) const {
    const StringGrid& grid = *SG_Haibun;
    const GridLook look = services_.Look();
    if (cell.Fixed) return DrawHeader(grid, cell, look.GridScale);
    const TextView text = grid.Cell(cell.Col, cell.Row);
    const bool deselected = grid.Cell(0, cell.Row).StartsWith("0");
    DrawData(grid, cell, look.GridScale, deselected ? kDeselected : kWhite, cell.Col == 0 ? text.Field(2, 8) : text,
             kBlack, cell.Col > 0);
}

}  // namespace sorvan
