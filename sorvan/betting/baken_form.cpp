#include "sorvan/betting/baken_form.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include <functional>
#include <unordered_map>

#include "common/controls/buttons.h"
#include "common/controls/cell_text.h"
#include "common/controls/gradation.h"
#include "platform/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/betting/logic/book_tickets.h"
#include "sorvan/betting/logic/settlement.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr int kSummaryRowsShown = 11;
constexpr int kTicketRowsAtLeast = 6;
constexpr int kInfoWidth = 296;
constexpr int kFirstYear = 1986;
constexpr int kLabelBytes = 20;
constexpr int kKeyAt = 21;  // the group's key, or the ticket's race key, after the label
constexpr int kTicketKeyAt = 37;

const TextView kReadFailure = "馬券帳データの取得に、失敗しました。"_t;

// Columns of the summary.
constexpr int kBalanceCol = 5;
constexpr int kRateCol = 6;
constexpr int kRunningBalanceCol = 7;
constexpr int kRunningRateCol = 8;

TGradationButton* MakeDeleteButton(const QString& name, TextView caption) {
    auto* button = MakeNamed<TGradationButton>(name, caption);
    button->SetGradationStartColor(Rgb(2, 159, 216));
    button->SetGradationEndColor(Rgb(25, 100, 140));
    button->SetFontColor(kWhite);
    button->setFont(ToQFont({.Bold = true}));
    button->setFixedSize(72, 24);
    return button;
}

QComboBox* MakeBox(const QString& name, int bytes, std::initializer_list<const char*> items) {
    QComboBox* box = MakePicker(name, bytes);
    box->setMaxVisibleItems(20);
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    return box;
}

// Blue for a gain, red for a loss.
Color SignColor(TextView text) {
    if (text.Contains("+")) return kBlue;
    if (text.Contains("-")) return kRed;
    return kBlack;
}

// The whole percent that a rate's text begins with, if it begins with one.
std::optional<int> LeadingPercent(TextView text) {
    const TextView digits = text.Left(3).Trim();
    if (digits.IsEmpty()) return std::nullopt;
    const int percent = digits.ToInt(-1);
    return percent < 0 ? std::nullopt : std::optional<int>(percent);
}

// The runners are read only for a race that has its payouts, which is when they are settled against.
RaceOutcome ReadOutcome(const DataStore& store, TextView race_key) {
    RaceOutcome race(store.GetRecord("RA", race_key));
    if (race.Line.Length() < kPayoutLineLength) return race;
    Lines lines = store.GetRaceData(race_key);
    if (!lines.empty())
        race.Runners.assign(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
    return race;
}

}  // namespace

TBakenForm::TBakenForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Baken),
      GB_DelRace(MakeDeleteButton("GB_DelRace", "ﾚｰｽ削除"_t)),
      GB_DelTen(MakeDeleteButton("GB_DelTen", "点削除"_t)),
      BX_Year(MakeBox("BX_Year", 8, {"すべて"})),
      BX_Type(MakeBox("BX_Type", 10, {"年別", "月別", "日別", "レース別", "競馬場別", "馬券別"})),
      BX_Jyou(MakeBox("BX_Jyou", 10,
                      {"全競馬場", "札幌", "函館", "福島", "新潟", "東京", "中山", "中京", "京都", "阪神", "小倉"})),
      BX_Baken(
          MakeBox("BX_Baken", 8, {"全種類", "単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"})),
      GP_Info(MakeNamed<TGradationPanelN>("GP_Info")),
      P_Back(MakeNamed<QLabel>("P_Back")),
      SG_Bakenchou(new StringGrid),
      SG_Baken(new StringGrid) {
    setObjectName("BakenForm");
    setWindowTitle(ToQString("馬券帳"_t));
    setWindowIcon(GetIcon("baken"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    TGradationPanelN* strip = MakeMenuStrip("GP_BakenMenu", 34);
    QLayout* bar = strip->layout();
    bar->addWidget(GB_DelRace);
    bar->addWidget(GB_DelTen);
    static_cast<QBoxLayout*>(bar)->addSpacing(4);
    for (QWidget* box : {BX_Year, BX_Type, BX_Jyou, BX_Baken}) bar->addWidget(box);
    static_cast<QBoxLayout*>(bar)->addSpacing(4);
    GP_Info->SetColors(palette::kBar);
    GP_Info->SetGradationBevel(true);
    GP_Info->setFixedSize(kInfoWidth, 24);
    bar->addWidget(GP_Info);
    BX_Type->setCurrentIndex(static_cast<int>(BookGrouping::Race));

    SetUpList(*SG_Bakenchou, "SG_Bakenchou",
              {"", "ﾚｰｽ数", "点数", "購入金額", "払戻金額", "収支", "回収", "合計収支", "合計回収率", "合計ﾚｰｽ的中率"},
              services);
    SetUpList(*SG_Baken, "SG_Baken", {"日付/レース", "種別", "買い目", "点数", "購入金額", "ｵｯｽﾞ", "払戻金額", "収支"},
              services);
    // Unless the user has sized them, the combinations take what the summary leaves over.
    if (!services.State.Settings.GridWidth) {
        int others = 0;
        for (int col = 0; col < SG_Baken->ColCount(); ++col)
            others += col == ticket_column::kKumi ? 0 : SG_Baken->ColWidth(col);
        const int room = SG_Bakenchou->ContentSize().width() - others;
        if (room > SG_Baken->ColWidth(ticket_column::kKumi)) SG_Baken->SetColWidth(ticket_column::kKumi, room);
    }
    P_Back->setAlignment(Qt::AlignCenter);
    P_Back->setText(ToQString("データがありません"_t));

    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(SG_Bakenchou, 1);
    layout->addWidget(SG_Baken, 1);
    layout->addWidget(P_Back, 1);
    const int info_pixels = GetFont(GP_Info->font()).Pixels();
    Enlarge({.FontPrefixes = "BX_ GB_ GP_ SG_", .SizePrefixes = "BX_ GB_ GP_", .Keep = {"P_Back"}});
    // The summary's room grows with the controls and with its font, whose text would be cut off in less.
    info_width_ = std::max(GP_Info->maximumWidth(), kInfoWidth * GetFont(GP_Info->font()).Pixels() / info_pixels);
    GP_Info->setFixedWidth(info_width_);
    SetSizeLimits(strip->minimumHeight());
    SG_Bakenchou->hide();
    SG_Baken->hide();

    for (StringGrid* grid : {SG_Bakenchou, SG_Baken}) {
        grid->SetPaintHook([this, grid](const CellPaint& cell) { SG_BakenchouDrawCell(*grid, cell); });
        connect(grid, &StringGrid::MousePressed, this,
                [this, grid](const GridMouse& mouse) { SG_BakenchouMouseDown(*grid, mouse); });
    }
    SG_Bakenchou->SetSelectHook([this](GridCell cell) { return SG_BakenchouSelectCell(cell); });
    connect(SG_Bakenchou, &StringGrid::DoubleClicked, this, [this] { SG_BakenchouDblClick(); });
    connect(SG_Baken, &StringGrid::DoubleClicked, this, [this] { SG_BakenDblClick(); });
    // Enter opens the chosen row's race as a double click on it does, so that one is opened without the mouse.
    const auto on_enter = [](const std::function<void()>& open) {
        return [open](const QKeyEvent& key) {
            if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
            open();
            return true;
        };
    };
    SG_Bakenchou->SetKeyHook(on_enter([this] { SG_BakenchouDblClick(); }));
    SG_Baken->SetKeyHook(on_enter([this] { SG_BakenDblClick(); }));
    for (QComboBox* box : {BX_Year, BX_Type, BX_Jyou, BX_Baken})
        ConnectChoice(*box, services.State, [this] { BX_YearChange(); });
    connect(GB_DelRace, &QAbstractButton::clicked, this, UnlessBusy(services.State, [this] { GB_DelRaceClick(true); }));
    connect(GB_DelTen, &QAbstractButton::clicked, this, UnlessBusy(services.State, [this] { GB_DelRaceClick(false); }));
}

void TBakenForm::SetSizeLimits(int strip_height) {
    const int border = 2 * SG_Bakenchou->frameWidth();
    const int summary_width = SG_Bakenchou->ContentSize().width() + GetScrollBarExtent(*this) + border;
    const int bar_width = GP_Info->parentWidget()->layout()->sizeHint().width();
    const int rows = SG_Bakenchou->DefaultRowHeight();
    SG_Bakenchou->setFixedHeight(kSummaryRowsShown * rows + border);
    setMinimumSize(std::min(bar_width - info_width_, summary_width),
                   strip_height + (kSummaryRowsShown + kTicketRowsAtLeast) * rows + 2 * border);
    setMaximumWidth(std::max(summary_width, bar_width));
    resize(maximumWidth(), strip_height + 2 * kSummaryRowsShown * rows + 2 * border);
}

void TBakenForm::resizeEvent(QResizeEvent* event) {
    ToolWindow::resizeEvent(event);
    constexpr int kLeastRoom = 80;
    const int room = width() - GP_Info->x() - 8;
    GP_Info->setVisible(room > kLeastRoom);
    if (room > kLeastRoom) GP_Info->setFixedWidth(std::min(room, info_width_));
}

BookGrouping TBakenForm::Grouping() const {
    return static_cast<BookGrouping>(std::max(BX_Type->currentIndex(), 0));
}

void TBakenForm::Load(const WindowContent&) {
    // The choice stays, "すべて" too; a first list of years opens on the newest.
    const QString remembered = years_.empty() ? QString() : BX_Year->currentText();
    years_.clear();
    // Up to next year's: in the last days of December the coming year's first races may be on sale.
    const int last_year = Today().Left(4).ToInt() + 1;
    for (const Text& year : BookYears(services_.State.Roots.UserFolder)) {
        if (year.View().ToInt() <= last_year && year.View().ToInt() >= kFirstYear) years_.push_back(year);
    }
    BX_Year->clear();
    BX_Year->addItem(ToQString("すべて"_t));
    for (const Text& year : years_) BX_Year->addItem(ToQString(year + "年"_t));
    if (!years_.empty()) {
        const int found = remembered.isEmpty() ? -1 : BX_Year->findText(remembered);
        BX_Year->setCurrentIndex(found >= 0 ? found : 1);
        BX_YearChange();
    } else {
        BX_Year->setCurrentIndex(0);
        SG_Bakenchou->hide();
        ShowTickets(false);
        P_Back->show();
    }
    EnableDeleteButtons();
    // A window just opened reads the book: the keys go to its list, never to a deletion, which asks nothing first.
    if (focusWidget() == nullptr) {
        if (SG_Bakenchou->isVisibleTo(this)) {
            SG_Bakenchou->setFocus();
        } else {
            BX_Year->setFocus();
        }
    }
}

void TBakenForm::BX_YearChange() {
    AppState& state = services_.State;
    if (state.IsBusy() || years_.empty()) return;
    const BusyScope busy(state);
    const BookGrouping grouping = Grouping();
    const BookFilter filter{.Year = BX_Year->currentIndex() > 0 ? years_[BX_Year->currentIndex() - 1] : Text(),
                            .Grouping = grouping,
                            .Course = std::max(BX_Jyou->currentIndex(), 0),
                            .BetType = BX_Baken->currentIndex() - 1};
    // Several tickets of a race are settled from one reading of its lines.
    std::unordered_map<Text, RaceOutcome, TextHash, std::equal_to<>> races;
    const BookSummary summary =
        SummariseBook(state.Roots.UserFolder, years_, filter, [&](TextView race_key) -> const RaceOutcome& {
            auto [found, added] = races.try_emplace(Text(race_key));
            if (added) found->second = ReadOutcome(services_.Store, race_key);
            return found->second;
        });

    StringGrid& grid = *SG_Bakenchou;
    grid.ClearRows(1);
    constexpr std::array<const char*, 6> kHeadings{"年", "月", "日付", "日付/レース", "競馬場", "馬券種別"};
    grid.SetCell(0, 0, Text::FromUtf8(kHeadings[static_cast<std::size_t>(grouping)]));
    const int groups = static_cast<int>(summary.Rows.size());
    for (int row = 1; const Lines& cells : summary.Rows) grid.SetRowCells(row++, cells);
    if (summary.Failed) ShowMessage(kReadFailure);
    GP_Info->SetCaption(summary.Info);
    if (groups == 0) {
        grid.hide();
        ShowTickets(false);
        P_Back->show();
        return EnableDeleteButtons();
    }
    P_Back->hide();
    grid.SetRowCount(groups + 1);
    grid.SetRow(std::clamp(grid.Row(), 1, groups));
    grid.Repaint();
    grid.show();
    if (grouping >= BookGrouping::Month && grouping <= BookGrouping::Race) {
        SetBakenDetail(grid.Row());
    } else {
        ShowTickets(false);
    }
    EnableDeleteButtons();
}

void TBakenForm::SetBakenDetail(int row) {
    StringGrid& list = *SG_Baken;
    list.ClearRows(1);
    const Text key = SG_Bakenchou->Cell(0, row).View().From(kKeyAt);
    TicketList tickets = ListTickets(services_.State.Roots.UserFolder, Grouping(), key);
    if (tickets.Failed) ShowMessage(kReadFailure);
    if (tickets.Rows.empty()) return ShowTickets(false);
    const int count = static_cast<int>(tickets.Rows.size());
    list.SetRowCount(count + 1);
    for (int at = 1; Lines & cells : tickets.Rows) list.SetRowCells(at++, std::move(cells));
    list.SetRow(std::clamp(list.Row(), 1, count));
    // Latest first, and within a race by the ticket's key.
    SortGrid(list, ticket_column::kType, SortOrder::Ascending);
    SortGrid(list, ticket_column::kKumi, SortOrder::Ascending);
    SortGrid(list, ticket_column::kRace, SortOrder::Descending);
    list.Repaint();
    ShowTickets(true);
}

void TBakenForm::ShowTickets(bool shown) {
    SG_Baken->setVisible(shown);
    const int border = 2 * SG_Bakenchou->frameWidth();
    if (shown) {
        SG_Bakenchou->setFixedHeight(kSummaryRowsShown * SG_Bakenchou->DefaultRowHeight() + border);
    } else {
        SG_Bakenchou->setMinimumHeight(0);
        SG_Bakenchou->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

bool TBakenForm::SG_BakenchouSelectCell(GridCell cell) {
    if (services_.State.IsBusy()) return false;
    const BookGrouping grouping = Grouping();
    if (cell.Row == SG_Bakenchou->Row() || years_.empty() || grouping == BookGrouping::Year ||
        grouping >= BookGrouping::Course)
        return true;
    const BusyScope busy(services_.State);
    SetBakenDetail(cell.Row);
    return true;
}

void TBakenForm::SG_BakenchouDblClick() {
    if (services_.State.IsBusy() || Grouping() != BookGrouping::Race) return;
    OpenRace(SG_Bakenchou->Cell(0, SG_Bakenchou->Row()).View().Field(kKeyAt, 16));
}

void TBakenForm::SG_BakenDblClick() {
    if (services_.State.IsBusy() || !SG_Baken->isVisible()) return;
    OpenRace(SG_Baken->Cell(0, SG_Baken->Row()).View().Field(kKeyAt, 16));
}

void TBakenForm::OpenRace(TextView race_key) {
    if (race_key.Trim().IsEmpty()) return;
    services_.Windows.OpenWindow({.Kind = SubWindowKind::Seiseki, .Key = race_key, .MarkKettoNums = {}});
}

// No question is asked.
void TBakenForm::GB_DelRaceClick(bool whole_race) {
    const Path& user = services_.State.Roots.UserFolder;
    Deletion deletion;
    {
        const BusyScope busy(services_.State);
        if (whole_race) {
            const Text race_key = SG_Bakenchou->Cell(0, SG_Bakenchou->Row()).View().Field(kKeyAt, 16);
            deletion = DeleteRace(user, race_key);
        } else {
            if (!SG_Baken->isVisible()) return;
            deletion = DeleteTicket(user, SG_Baken->Cell(0, SG_Baken->Row()).View().From(kTicketKeyAt));
        }
    }
    switch (deletion.Result) {
        case Deleted::Done: return BX_YearChange();
        case Deleted::Nothing: return;
        case Deleted::Missing:
            return ShowMessage(Text(kReadFailure) + "\n\n" + ToText(deletion.IndexFile) + "\n" +
                               ToText(deletion.TicketFile));
        case Deleted::Broken: return ShowMessage(kReadFailure);
        case Deleted::NotSaved: return ShowMessage("馬券帳の更新に、失敗しました。"_t);
    }
}

void TBakenForm::EnableDeleteButtons() {
    const bool listed = SG_Bakenchou->isVisibleTo(this);
    const BookGrouping grouping = Grouping();
    GB_DelRace->setEnabled(listed && grouping == BookGrouping::Race);
    GB_DelTen->setEnabled(listed && grouping >= BookGrouping::Month && grouping <= BookGrouping::Race);
}

void TBakenForm::SG_BakenchouDrawCell(const StringGrid& grid, const CellPaint& cell) const {
    const GridLook look = services_.Look();
    const QPoint at{Scaled(3, look.GridScale), GetTextMargin(cell.Rect.height(), grid.CellFont())};
    const TextView text = grid.Cell(cell.Col, cell.Row);
    if (cell.Fixed) {
        DrawGradation(cell.Painter, cell.Rect, palette::kSortedHeader, GradientDirection::TopToBottom);
        FrameRect(cell.Painter, cell.Rect, kWhite);
        FillRect(cell.Painter, {0, cell.Rect.bottom(), cell.Rect.width(), 1}, kBlack);
        FillRect(cell.Painter, {cell.Rect.right(), 0, 1, cell.Rect.height()}, kBlack);
        DrawShadowedText(cell.Painter, {Scaled(2, look.GridScale), at.y() + 1}, text, grid.CellFont().WithBold(true),
                         kWhite);
        return;
    }
    const bool summary = &grid == SG_Bakenchou;
    FillRect(cell.Painter, cell.Rect, cell.Selected ? look.SelectionColor : kWhite);
    Text shown(text);
    Color ink = kBlack;
    if (cell.Col == 0) {
        const BookGrouping grouping = summary ? Grouping() : BookGrouping::Race;
        const TextView label = text.Left(kLabelBytes).TrimRight();
        if (grouping == BookGrouping::Course) {
            shown = label.Field(3, 4);
        } else if (grouping == BookGrouping::BetType) {
            shown = label.From(2);
        } else {
            shown = label;
        }
    } else if (!summary && cell.Col == ticket_column::kType) {
        shown = text.From(2);
    }
    if ((summary && (cell.Col == kBalanceCol || cell.Col == kRunningBalanceCol)) ||
        (!summary && cell.Col == ticket_column::kBalance)) {
        ink = SignColor(text);
    } else if (summary && cell.Col == kRateCol) {
        const std::optional<int> percent = LeadingPercent(text);
        ink = !percent ? kBlack : *percent >= 100 ? kBlue : kRed;
    } else if (summary && cell.Col == kRunningRateCol) {
        const std::optional<int> percent = LeadingPercent(text);
        ink = !percent ? kGreen : *percent >= 100 ? kBlue : *percent < 80 ? kRed : kGreen;
    }
    // The figures stand whole, however large the sums grow.
    const bool figure = summary ? cell.Col > 0 : cell.Col >= ticket_column::kPoints;
    DrawFittedText(cell.Painter, at, shown, grid.CellFont(), ink, figure ? cell.Rect.width() - at.x() - 1 : 0);
    DrawListRules(grid, cell);
}

void TBakenForm::SG_BakenchouMouseDown(StringGrid& grid, const GridMouse& mouse) {
    if (services_.State.IsBusy() || mouse.Button != Qt::RightButton) return;
    GridHeaderMouseDown(grid, mouse, services_.Layout());
}

}  // namespace sorvan
