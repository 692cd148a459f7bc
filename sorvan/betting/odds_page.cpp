#include "sorvan/betting/odds_page.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include "common/controls/buttons.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/betting/logic/bet_expansion.h"
#include "sorvan/betting/logic/jikei_table.h"
#include "sorvan/betting/logic/odds_entries.h"
#include "sorvan/betting/touhyou_view.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr int kTabWidth = 50;
constexpr int kBarHeight = 18;
constexpr std::size_t kNinkiPanel = 2;
constexpr std::size_t kJikeiPanel = 3;
const Gradient kInfoColors{Color{0x8C6419}, Color{0xE0C8A0}};

QComboBox* MakeBox(const QString& name, const Lines& items, int bytes) {
    QComboBox* box = MakePicker(name, bytes);
    for (const Text& item : items) box->addItem(ToQString(item));
    return box;
}

StringGrid* MakeOddsGrid(const QString& name, const Services& services) {
    auto* grid = new StringGrid;
    grid->setObjectName(name);
    grid->SetDefaultRowHeight(Scaled(18, services.State.AtStart.GridScale));
    grid->SetSelectionMode(GridSelection::Cell);
    grid->SetBackColor(kWhite);
    grid->SetCellsOpaque(true);
    return grid;
}

TGradationPanelN* MakeFoldBar(const QString& name, TextView caption, QWidget* parent = nullptr) {
    auto* bar = new TGradationPanelN(parent);
    bar->setObjectName(name);
    bar->SetColors(palette::kTitle);
    bar->SetGradationVector(false);
    bar->SetFontColor(kWhite);
    bar->SetCaption(caption);
    bar->setFixedHeight(kBarHeight);
    return bar;
}

void PutTable(StringGrid& grid, const TableText& table, float scale) {
    grid.SetColCount(table.ColCount);
    grid.SetRowCount(std::max(table.RowCount, grid.FixedRows() + 1));
    grid.SetFixedCols(std::min(table.FixedCols, std::max(table.ColCount - 1, 0)));
    for (int col = 0; col < table.ColCount; ++col) {
        const int width = col < std::ssize(table.Widths) ? table.Widths[static_cast<std::size_t>(col)] : 0;
        grid.SetColWidth(col, Scaled(width, scale));
    }
    grid.ClearRows();
    for (int row = 0; row < std::ssize(table.Cells); ++row) {
        grid.SetRowCells(row, table.Cells[static_cast<std::size_t>(row)]);
    }
}

}  // namespace

OddsPage::OddsPage(const Services& services, RunnerList& runners)
    : services_(services),
      SG_DenmaS(runners),
      P_OddsMain(new QWidget),
      P_OddsS(new QWidget),
      SG_Odds(MakeOddsGrid("SG_Odds", services)),
      SG_OddsNinki(MakeOddsGrid("SG_OddsNinki", services)),
      SG_OddsJikei(MakeOddsGrid("SG_OddsJikei", services)),
      // The page keeps the tabs until they are put beside the card's tabs, which may never happen.
      ninki_tab_(MakeFoldBar("GP_OddsNinkiFold", "▼人気"_t, this)),
      jikei_tab_(MakeFoldBar("GP_OddsJikeiFold", "▼時系"_t, this)) {
    setObjectName("P_Odds");
    P_OddsMain->setObjectName("P_OddsMain");
    P_OddsS->setObjectName("P_OddsS");
    MakeTightLayout(*P_OddsS, QBoxLayout::TopToBottom);
    QBoxLayout* main_row = MakeTightLayout(*P_OddsMain, QBoxLayout::LeftToRight);
    main_row->addWidget(P_OddsS);
    // It keeps its place whatever it shows, so that a new kind of bet repaints it alone.
    main_row->addWidget(SG_Odds, 1);
    main_row->addWidget(BuildNinkiPanel());

    QBoxLayout* column = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    column->addWidget(BuildInfoBar());
    column->addWidget(P_OddsMain, 1);
    column->addWidget(BuildJikeiPanel(), 1);
    P_OddsJikei->hide();
    menu_controls_ = BuildMenuControls();
    P_Touhyou = new TouhyouView(services_, this);

    ConnectGrids();
    ConnectRunnerList();
    setMouseTracking(true);
    P_OddsMain->setMouseTracking(true);
    P_OddsMain->installEventFilter(this);
    ApplyZoom(*this, services.Enlargement(), {.FontPrefixes = "SG_", .SizePrefixes = {}});
    ApplyZoom(*menu_controls_, services.Enlargement());
}

QWidget* OddsPage::BuildInfoBar() {
    GP_OddsInfo = new TGradationPanelN;
    GP_OddsInfo->setObjectName("GP_OddsInfo");
    GP_OddsInfo->SetColors(kInfoColors);
    GP_OddsInfo->SetGradationBevel(false);
    SG_OddsTab = new TabStrip(kTabWidth);
    SG_OddsTab->setObjectName("SG_OddsTab");
    SG_OddsTab->SetBackground(kInfoColors);
    Lines captions;
    for (int type = 0; type < kBetTypeCount; ++type) captions.push_back(LongLabel(static_cast<BetType>(type)));
    SG_OddsTab->SetTabs(captions);
    SG_OddsTab->SetOuterWidth(kTabWidth * kBetTypeCount);
    L_OddsInfo = new QLabel;
    L_OddsInfo->setObjectName("L_OddsInfo");
    L_OddsInfo->setStyleSheet("color: white; font-weight: bold;");
    RP_SelectOdds = new TRoundPanel;
    RP_SelectOdds->setObjectName("RP_SelectOdds");
    RP_SelectOdds->SetColor(kWhite);
    L_SelectOdds = new QLabel;
    L_SelectOdds->setObjectName("L_SelectOdds");
    auto* select_row = new QHBoxLayout(RP_SelectOdds);
    select_row->setContentsMargins(8, 1, 8, 1);
    select_row->addWidget(L_SelectOdds);
    RP_SelectOdds->hide();

    auto* row = new QHBoxLayout(GP_OddsInfo);
    row->setContentsMargins(0, 2, 6, 0);
    row->setSpacing(8);
    row->addWidget(SG_OddsTab, 0, Qt::AlignBottom);
    row->addWidget(L_OddsInfo);
    row->addStretch();
    row->addWidget(RP_SelectOdds);
    return GP_OddsInfo;
}

QWidget* OddsPage::BuildNinkiPanel() {
    P_OddsNinki = new QWidget;
    P_OddsNinki->setObjectName("P_OddsNinki");
    GP_OddsNinki = MakeFoldBar("GP_OddsNinki", "▲人気順"_t);
    GB_NinkiTouhyou = new TGradationButton("投票"_t, GP_OddsNinki);
    GB_NinkiTouhyou->setObjectName("GB_NinkiTouhyou");
    GB_NinkiTouhyou->setFixedSize(36, kBarHeight - 2);
    // Reserving the chosen rows comes with the reservation list.
    SG_OddsNinki->SetSelectionMode(GridSelection::Row);
    SG_OddsNinki->SetColCount(3);
    QBoxLayout* column = MakeTightLayout(*P_OddsNinki, QBoxLayout::TopToBottom);
    column->addWidget(GP_OddsNinki);
    column->addWidget(SG_OddsNinki, 1);
    // The header folds the panel, and the tab that stands for it then unfolds it.
    for (Panel* header : {static_cast<Panel*>(GP_OddsNinki), static_cast<Panel*>(ninki_tab_)}) {
        connect(header, &Panel::Clicked, this, &OddsPage::GP_OddsNinkiClick);
    }
    ninki_tab_->hide();
    return P_OddsNinki;
}

QWidget* OddsPage::BuildJikeiPanel() {
    P_OddsJikei = new QWidget;
    P_OddsJikei->setObjectName("P_OddsJikei");
    GP_OddsJikei = MakeFoldBar("GP_OddsJikei", "▲時系列オッズ（単勝）"_t);
    QBoxLayout* column = MakeTightLayout(*P_OddsJikei, QBoxLayout::TopToBottom);
    column->addWidget(GP_OddsJikei);
    column->addWidget(SG_OddsJikei, 1);
    for (Panel* header : {static_cast<Panel*>(GP_OddsJikei), static_cast<Panel*>(jikei_tab_)}) {
        connect(header, &Panel::Clicked, this, &OddsPage::GP_OddsJikeiClick);
    }
    jikei_tab_->hide();
    return P_OddsJikei;
}

QWidget* OddsPage::BuildMenuControls() {
    auto* controls = new QWidget;
    QBoxLayout* row = MakeTightLayout(*controls, QBoxLayout::LeftToRight);
    row->setSpacing(4);
    auto* jiku_label = new QLabel(QString::fromUtf8("軸"));
    jiku_label->setObjectName("L_Odds1");
    BX_OddsJiku = MakeBox("BX_OddsJiku", {" -"}, 4);
    BX_OddsJikuType = MakeBox("BX_OddsJikuType", {"1着軸"_t, "2着軸"_t, "3着軸"_t}, 6);
    L_Odds3 = new QLabel(QString::fromUtf8("人気順"));
    L_Odds3->setObjectName("L_Odds3");
    BX_OddsNinki = MakeBox("BX_OddsNinki", {"全通り"_t, "軸"_t, "軸・着"_t}, 6);
    auto* mask_label = new QLabel(QString::fromUtf8("表示範囲"));
    mask_label->setObjectName("L_Odds2");
    BX_OddsMask1 = MakeBox("BX_OddsMask1", OddsMaskFromItems(), 10);
    BX_OddsMask2 = MakeBox("BX_OddsMask2", OddsMaskToItems(), 8);
    BX_OddsMask2->setCurrentIndex(kOddsMaskItems - 1);
    for (QWidget* control : std::initializer_list<QWidget*>{jiku_label, BX_OddsJiku, BX_OddsJikuType, L_Odds3,
                                                            BX_OddsNinki, mask_label, BX_OddsMask1, BX_OddsMask2}) {
        row->addWidget(control);
    }
    BX_OddsJikuType->hide();
    L_Odds3->hide();
    BX_OddsNinki->hide();
    for (QComboBox* box : {BX_OddsJiku, BX_OddsJikuType, BX_OddsNinki}) {
        ConnectChoice(*box, services_.State, [this] { BX_OddsJikuChange(); });
    }
    for (QComboBox* box : {BX_OddsMask1, BX_OddsMask2}) {
        ConnectChoice(*box, services_.State, [this] { BX_OddsMask1Change(); });
    }
    return controls;
}

void OddsPage::ConnectGrids() {
    SG_OddsTab->SetTabHook([this](int type) { return SG_OddsTabSelectCell(type); });
    for (const auto& [grid, which] : {std::pair{SG_Odds, OddsGrid::Odds}, std::pair{SG_OddsNinki, OddsGrid::Ninki},
                                      std::pair{SG_OddsJikei, OddsGrid::Jikei}}) {
        grid->SetPaintHook([this, which](const CellPaint& cell) { SG_OddsDrawCell(which, cell); });
    }
    SG_Odds->SetSelectHook([this](GridCell cell) { return SG_OddsSelectCell(cell); });
    SG_OddsNinki->SetSelectHook([this](GridCell cell) { return SG_OddsNinkiSelectCell(cell); });
    SG_OddsJikei->SetSelectHook([this](GridCell) { return SG_OddsJikeiSelectCell(); });
    connect(SG_OddsNinki, &StringGrid::MousePressed, this, &OddsPage::SG_OddsNinkiMouseDown);
    connect(SG_OddsNinki, &StringGrid::MouseMoved, this, &OddsPage::SG_OddsNinkiMouseMove);
    connect(SG_OddsNinki, &StringGrid::MouseReleased, this, &OddsPage::SG_OddsNinkiMouseUp);
    connect(P_Touhyou, &TouhyouView::Pointed, this, &OddsPage::SetTouhyouHover);
    connect(P_Touhyou, &TouhyouView::OddsAsked, this, &OddsPage::GB_TouhyouOddsClick);
    connect(P_Touhyou, &TouhyouView::BetAsked, this, &OddsPage::GB_TouhyouClick);
    for (StringGrid* grid : {SG_Odds, SG_OddsNinki}) {
        connect(grid, &StringGrid::DoubleClicked, this, [this, grid](const GridMouse& mouse) {
            if (!services_.State.IsBusy()) SG_OddsNinkiDblClick(*grid, mouse.Cell);
        });
    }
    connect(GB_NinkiTouhyou, &QAbstractButton::clicked, this,
            UnlessBusy(services_.State, [this] { GB_NinkiTouhyouClick(); }));
}

void OddsPage::ConnectRunnerList() {
    connect(&SG_DenmaS, &StringGrid::Clicked, this, &OddsPage::SG_DenmaSClick);
    connect(&SG_DenmaS, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        // As on the reference page, only a press on a runner's row takes the axis away: not one on the header.
        if (!IsShown() || services_.State.IsBusy() || mouse.Button != Qt::RightButton || mouse.Cell.Row < 1) return;
        BX_OddsJiku->setCurrentIndex(0);
        SetOdds(CurrentType(), false);
    });
}

bool OddsPage::IsShown() const {
    return SG_DenmaS.parentWidget() == P_OddsS;
}

BetType OddsPage::CurrentType() const {
    return BetTypeOf(SG_OddsTab->CurrentTab()).value_or(BetType::Tansho);
}

RaceOdds OddsPage::MakeRaceOdds() const {
    RaceOdds race;
    if (model_ == nullptr) return race;
    for (std::size_t kind = 0; kind < race.Lines.size(); ++kind) race.Lines[kind] = model_->OddsLines[kind];
    race.Tousu = std::min(GetTousu(model_->RaLine), kMaxUmaban);
    race.Wakuban = wakuban_;
    return race;
}

OddsPaintState OddsPage::PaintState(OddsGrid grid) const {
    return {.Type = CurrentType(),
            .Jiku = grid == OddsGrid::Odds ? BX_OddsJiku->currentIndex() : 0,
            .Mask = OddsMask::Of(BX_OddsMask1->currentIndex(), BX_OddsMask2->currentIndex()),
            .NinkiSortCol = ninki_sort_col_,
            .Look = services_.Look(),
            .Wakuban = wakuban_};
}

namespace {

// The kind of bet a race opens on: the settings' one, or where the race doesn't sell it, the one that stands in for it.
// Win and place stay, to be refused when they are shown; a trifecta gives way to a trio on sale, a bracket quinella to
// a quinella, and any other to win where brackets are sold, else to a quinella.
int OpeningKind(const RaceCardModel& model, int kind) {
    const auto line = [&](BetType type) -> TextView {
        return model.OddsLines[static_cast<std::size_t>(OddsLineIndex(type))];
    };
    const auto sold = [&](BetType type) { return GetSaleFlag(type, line(type)) != 0; };
    const auto type = static_cast<BetType>(kind);
    if (line(BetType::Tansho).IsEmpty() || sold(type)) return kind;
    if (type == BetType::Tansho || type == BetType::Fukusho) return kind;
    if (type == BetType::Sanrentan && sold(BetType::Sanrenpuku)) return ToCode(BetType::Sanrenpuku);
    if (type == BetType::Wakuren) return ToCode(BetType::Umaren);
    return ToCode(sold(BetType::Wakuren) ? BetType::Tansho : BetType::Umaren);
}

}  // namespace

// A race has come onto the card: its runners, and the boxes as every race begins.
void OddsPage::RaceLoaded(const RaceCardModel& model, BetMarks marks) {
    model_ = &model;
    wakuban_ = {};
    Lines se_lines;
    std::vector<bool> torikeshi;
    for (const CardRunner& runner : model.Runners) {
        const RunnerLine line(runner.SeLine);
        if (line.Umaban() >= 1 && line.Umaban() <= kMaxUmaban) {
            wakuban_[static_cast<std::size_t>(line.Umaban())] = line.Wakuban();
        }
        se_lines.push_back(runner.SeLine);
        torikeshi.push_back(runner.Torikeshi);
    }
    for (int type = 0; type < kBetTypeCount; ++type) {
        const bool has =
            !model.OddsLines[static_cast<std::size_t>(OddsLineIndex(static_cast<BetType>(type)))].IsEmpty();
        SG_OddsTab->SetTabEnabled(type, has);
    }
    // Each race opens on the kind of bet that the settings name, or the one that stands in for it. The update of the
    // race on show keeps the kind, as it keeps the bet panel's marks.
    const int kind = services_.State.Settings.OddsKind;
    if (marks == BetMarks::Clear && kind >= 0 && kind < kBetTypeCount) {
        odds_updating_ = true;
        SG_OddsTab->SetCurrentTab(OpeningKind(model, kind));
        odds_updating_ = false;
        ShowTypeBoxes(CurrentType());
    }
    BX_OddsJiku->clear();
    BX_OddsJiku->addItem(" -");
    for (int horse = 1; horse <= std::min(GetTousu(model.RaLine), kMaxUmaban); ++horse) {
        BX_OddsJiku->addItem(ToQString(PadSpace(Pad::Left, 2, IntToText(horse))));
    }
    BX_OddsJiku->setCurrentIndex(0);
    BX_OddsJikuType->setCurrentIndex(0);
    BX_OddsMask1->setCurrentIndex(0);
    BX_OddsMask2->setCurrentIndex(kOddsMaskItems - 1);
    P_Touhyou->SetRace(MakeTouhyouRace(model.RaLine, se_lines, torikeshi));
    if (marks == BetMarks::Clear) P_Touhyou->Model().ClearTouhyou();
    P_Touhyou->SetTouhyou(CurrentType(), false);
    select_umaban_ = {-1, -1, -1};
    L_SelectOdds->clear();
    RP_SelectOdds->hide();
}

bool OddsPage::Enter(const RaceCardModel& model) {
    model_ = &model;
    marks_shown_.reset();
    SG_DenmaS.MoveInto(*P_OddsS, RunnerList::Beside::Odds);
    P_OddsS->layout()->addWidget(&SG_DenmaS);
    FitGrid(SG_DenmaS);
    P_OddsS->setFixedWidth(SG_DenmaS.sizeHint().width());
    PutFoldTabs();
    const Options& settings = services_.State.Settings;
    FoldNinki(!settings.DenmaPanel[kNinkiPanel]);
    jikei_folded_ = !settings.DenmaPanel[kJikeiPanel];
    P_Touhyou->Fold(!settings.DenmaPanel[1]);

    // The kind on show stays, unless this race doesn't sell it.
    const BetType shown = CurrentType();
    if (SetOdds(shown, true)) return true;
    for (int type = 0; type < kBetTypeCount; ++type) {
        const auto other = static_cast<BetType>(type);
        if (!SetOdds(other, false)) continue;
        FollowType(shown, other);
        return true;
    }
    ShowMessage("オッズデータがありません。"_t);
    return false;
}

// The folded panels wait as small tabs beside the race card's tabs.
void OddsPage::PutFoldTabs() {
    if (fold_tabs_placed_) return;
    auto* menus = window()->findChild<QWidget*>("P_Menus");
    auto* row = menus ? qobject_cast<QBoxLayout*>(menus->layout()) : nullptr;
    if (row == nullptr) return;
    fold_tabs_placed_ = true;
    const int width = Scaled(50, services_.State.AtStart.CtrlScale);
    for (QWidget* tab : {static_cast<QWidget*>(P_Touhyou->FoldTab()), static_cast<QWidget*>(jikei_tab_),
                         static_cast<QWidget*>(ninki_tab_)}) {
        tab->setFixedWidth(width);
        // The row's panel takes the enlarged font, which a tab put in it later would inherit and be cut off by its
        // height: the tabs keep theirs, as the card's tabs and the memo button beside them do.
        QFont font = tab->font();
        font.setPixelSize(GetFont(font).Pixels());
        tab->setFont(font);
        row->insertWidget(row->count() - 1, tab, 0, Qt::AlignVCenter);
        row->insertSpacing(row->count() - 1, 1);
    }
}

void OddsPage::showEvent(QShowEvent* event) {
    CardPage::showEvent(event);
    ninki_tab_->setVisible(ninki_folded_);
    jikei_tab_->setVisible(jikei_folded_ && jikei_offered_);
    P_Touhyou->FoldTab()->setVisible(P_Touhyou->IsFolded());
}

void OddsPage::hideEvent(QHideEvent* event) {
    CardPage::hideEvent(event);
    for (QWidget* tab : {static_cast<QWidget*>(P_Touhyou->FoldTab()), static_cast<QWidget*>(jikei_tab_),
                         static_cast<QWidget*>(ninki_tab_)}) {
        tab->hide();
    }
}

void OddsPage::resizeEvent(QResizeEvent* event) {
    CardPage::resizeEvent(event);
    // A smaller window must not leave the panel beyond its edges, out of reach.
    if (!P_Touhyou->IsFolded()) P_Touhyou->PlaceOnPage();
}

void OddsPage::mouseMoveEvent(QMouseEvent* event) {
    CardPage::mouseMoveEvent(event);
    LetRunnerGo();
}

bool OddsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == P_OddsMain && event->type() == QEvent::MouseMove) LetRunnerGo();
    return CardPage::eventFilter(watched, event);
}

void OddsPage::LetRunnerGo() {
    SetTouhyouHover(-1);
}

// The runner, or in bracket quinella the frame, under the pointer on the bet panel is marked in the runner list.
void OddsPage::SetTouhyouHover(int index) {
    if (index == odds_col_) return;
    odds_col_ = index;
    ShowRunnerMarks();
}

bool OddsPage::SetOdds(BetType type, bool refresh_list) {
    if (model_ == nullptr) return false;
    if (refresh_list) SG_DenmaS.SetDenmaS();
    const TextView line = model_->OddsLines[static_cast<std::size_t>(OddsLineIndex(type))];
    if (line.IsEmpty()) return false;
    if (type >= BetType::Sanrenpuku && BX_OddsJiku->currentIndex() == 0 && BX_OddsJiku->count() > 1) {
        BX_OddsJiku->setCurrentIndex(1);
    }
    if (GetSaleFlag(type, line) == 0) return false;
    const WaitCursor waiting;
    OddsChoice choice{.Type = type,
                      .Jiku = BX_OddsJiku->currentIndex(),
                      .JikuType = BX_OddsJikuType->currentIndex(),
                      .Scope = static_cast<NinkiScope>(std::max(BX_OddsNinki->currentIndex(), 0))};
    const RaceOdds race_odds = MakeRaceOdds();
    std::optional<NinkiList>& kept = ninki_lists_[static_cast<std::size_t>(ToCode(type))];
    const bool list_kept = kept && kept->IsFor(choice, race_odds.Tousu, line);
    choice.WithNinki = !list_kept;
    std::optional<OddsTables> tables = MakeOddsTables(race_odds, choice);
    if (!tables) return false;
    if (!tables->AxisView && !list_kept) {
        ninki_intact_from_[static_cast<std::size_t>(ToCode(type))].reset();
        kept = NinkiList{.Choice = choice,
                         .Tousu = race_odds.Tousu,
                         .Line = line,
                         .Rows = std::move(tables->Ninki),
                         .Header = std::move(tables->NinkiHeader)};
    }

    L_OddsInfo->setText(ToQString(GetOddsCaption(type, line)));
    const RaceLine race(model_->RaLine);
    const CheckedPath series = services_.Store.Paths().Jikei(race.RaceKey(), "O1");
    jikei_offered_ = series && FileExists(*series);

    // The cells are written with their views' updates held, and each view is then painted once.
    SG_Odds->viewport()->setUpdatesEnabled(false);
    SG_OddsNinki->viewport()->setUpdatesEnabled(false);
    odds_updating_ = true;
    SG_OddsTab->SetCurrentTab(ToCode(type));
    odds_updating_ = false;
    const bool ninki_unchanged = !tables->AxisView && ninki_intact_from_[static_cast<std::size_t>(ToCode(type))] == 1;
    ShowTables(*tables, type);
    SG_Odds->viewport()->setUpdatesEnabled(true);
    SG_OddsNinki->viewport()->setUpdatesEnabled(true);
    SG_Odds->Repaint();
    // A list that shows what it showed is left as it was painted.
    if (!ninki_unchanged) SG_OddsNinki->Repaint();

    if (!jikei_offered_) {
        P_OddsJikei->hide();
        jikei_tab_->hide();
    } else if (jikei_folded_) {
        P_OddsJikei->hide();
        jikei_tab_->setVisible(isVisible());
    } else {
        SetOddsJikei(race.RaceKey());
    }
    L_SelectOdds->clear();
    RP_SelectOdds->hide();
    ShowRunnerMarks();
    return true;
}

void OddsPage::ShowTables(const OddsTables& tables, BetType type) {
    const float scale = services_.State.AtStart.GridScale;
    PutTable(*SG_Odds, tables.Odds, scale);
    if (tables.AxisView) {
        SG_Odds->SetCurrent({1, 1});
        SG_Odds->SetLeftCol(0);
        P_OddsNinki->hide();
        return;
    }
    SG_Odds->SetCurrent({1, 1});
    const auto kind = static_cast<std::size_t>(ToCode(type));
    const NinkiList& list = *ninki_lists_[kind];
    ShowNinki(list.Rows, list.Header, tables.NinkiWidths, ninki_intact_from_[kind].value_or(kNoRowIntact));
    // The list now lies over the first rows of every other one.
    const int written = static_cast<int>(list.Rows.size());
    for (std::optional<int>& from : ninki_intact_from_) {
        if (from) from = std::max(*from, written + 1);
    }
    ninki_intact_from_[kind] = 1;
    GP_OddsNinki->SetCaption(ninki_folded_ ? "▼人気"_t : "▲人気順"_t);
    ninki_sort_col_ = 0;
}

void OddsPage::ShowNinki(const std::vector<NinkiRow>& rows, const std::array<Text, 3>& header,
                         const std::array<int, 3>& widths, int intact_from) {
    const float scale = services_.State.AtStart.GridScale;
    const std::array<int, 3> selected = select_umaban_;
    // The rows are written over those that are there, which keeps their storage; rows beyond the count stay unseen
    // until a longer list writes them anew. What is already so is left alone, so as not to paint it again.
    const int row_count = static_cast<int>(rows.size()) + 1;
    if (SG_OddsNinki->RowCount() != row_count) SG_OddsNinki->SetRowCount(row_count);
    for (int col = 0; col < 3; ++col) {
        const int width = Scaled(widths[static_cast<std::size_t>(col)], scale);
        if (SG_OddsNinki->ColWidth(col) != width) SG_OddsNinki->SetColWidth(col, width);
        const Text& caption = header[static_cast<std::size_t>(col)];
        if (SG_OddsNinki->Cell(col, 0) != caption) SG_OddsNinki->SetCell(col, 0, caption);
    }
    // A shorter list leaves the rest of a longer one below its count, which coming back to it finds in place.
    const auto put = [this](int col, int row, const Text& text) {
        if (SG_OddsNinki->Cell(col, row) != text) SG_OddsNinki->SetCell(col, row, text);
    };
    const int compared = std::min(intact_from - 1, static_cast<int>(rows.size()));
    for (int row = 1; row <= compared; ++row) {
        const NinkiRow& ninki = rows[static_cast<std::size_t>(row - 1)];
        put(0, row, ninki.Rank);
        put(1, row, ninki.Kumi);
        put(2, row, ninki.Odds);
    }
    select_umaban_ = selected;
    SG_OddsNinki->SetCurrent({0, 1});
    SizeNinkiPanel();
    if (!ninki_folded_) P_OddsNinki->show();
}

void OddsPage::SizeNinkiPanel() {
    int width = 2 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int col = 0; col < 3; ++col) width += SG_OddsNinki->ColWidth(col);
    ninki_width_ = width;
    P_OddsNinki->setFixedWidth(width);
    GB_NinkiTouhyou->move(width - GB_NinkiTouhyou->width() - 4, 1);
    GB_NinkiTouhyou->setVisible(CurrentType() >= BetType::Wakuren);
}

void OddsPage::SetOddsJikei(TextView race_key) {
    const BetType shown = CurrentType();
    const CheckedPath path = services_.Store.Paths().Jikei(race_key, JikeiKind(shown));
    const SharedFile file = services_.Store.File(path);
    if (!path || !FileExists(*path)) {
        const Text where = path ? Text::FromUtf8(path->string()) : Text();
        ShowMessage("時系列オッズデータが見つかりません。\n\n"_t + where);
        // What the grid holds of another race must not pass for this one's.
        if (jikei_race_key_ != race_key) SG_OddsJikei->hide();
        return;
    }
    const WaitCursor waiting;
    const BetType type = JikeiType(shown);
    int jiku = BX_OddsJiku->currentIndex();
    if (type == BetType::Wakuren || type == BetType::Umaren) jiku = std::max(jiku, 1);
    if (type == BetType::Wakuren) jiku = jiku <= kMaxUmaban ? wakuban_[static_cast<std::size_t>(jiku)] : 0;
    const JikeiChoice choice{.Type = type, .Jiku = jiku, .Tousu = std::min(GetTousu(model_->RaLine), kMaxUmaban)};
    const TableText table = MakeJikeiTable(file->AllLines(), race_key, choice);
    GP_OddsJikei->SetCaption(GetJikeiCaption(shown));
    if (table.RowCount == 0) {
        SG_OddsJikei->hide();
        return;
    }
    SG_OddsJikei->SetFixedCols(0);
    PutTable(*SG_OddsJikei, table, services_.State.AtStart.GridScale);
    jikei_race_key_ = race_key;
    SG_OddsJikei->SetFixedCols(1);
    SG_OddsJikei->SetCurrent({1, 1});
    SG_OddsJikei->show();
    P_OddsJikei->show();
    jikei_tab_->hide();
    jikei_folded_ = false;
    P_Touhyou->raise();
}

void OddsPage::ShowRunnerMarks() {
    if (!IsShown()) return;
    const BetType type = CurrentType();
    const int jiku = BX_OddsJiku->currentIndex();
    RunnerListMarks marks{.AxisChosen = false, .SelectUmaban = select_umaban_, .InOrder = IsOrdered(type)};
    if (odds_col_ >= 0) {
        (P_Touhyou->Model().Type() == BetType::Wakuren ? marks.AxisWakuban : marks.AxisUmaban) = odds_col_ + 1;
    } else if (jiku > 0) {
        marks.AxisUmaban = jiku;
    }
    // The list is painted anew only when what it marks has changed.
    const auto same = [](const RunnerListMarks& a, const RunnerListMarks& b) {
        return a.AxisChosen == b.AxisChosen && a.AxisUmaban == b.AxisUmaban && a.AxisWakuban == b.AxisWakuban &&
               a.SelectUmaban == b.SelectUmaban && a.InOrder == b.InOrder;
    };
    if (marks_shown_ && same(*marks_shown_, marks)) return;
    marks_shown_ = marks;
    SG_DenmaS.SetMarks(marks);
}

// The kind of bet that the user has chosen; a kind the race doesn't sell keeps the old one.
bool OddsPage::SG_OddsTabSelectCell(int type) {
    if (odds_updating_ || !IsShown()) return true;
    if (services_.State.IsBusy() || type < 0 || type >= kBetTypeCount || !SG_OddsTab->IsTabEnabled(type)) return false;
    const BetType from = CurrentType();
    const auto to = static_cast<BetType>(type);
    const int old_jiku = BX_OddsJiku->currentIndex();
    if (to < BetType::Sanrenpuku) BX_OddsJiku->setCurrentIndex(0);
    if (!SetOdds(to, false)) {
        // The old table stays, so its axis must too: a cell is read by the layout that it was filled in.
        BX_OddsJiku->setCurrentIndex(old_jiku);
        ShowMessage("このレースでは、"_t + LongLabel(to) + "の発売はありません。"_t);
        return false;
    }
    FollowType(from, to);
    return true;
}

// The boxes and the bet panel that go with the kind of bet now on show.
void OddsPage::FollowType(BetType from, BetType to) {
    const int method = ToCode(P_Touhyou->Model().Method());
    const bool keeps_method = method >= 1 && method <= 3;
    const bool quinella_wide =
        (from == BetType::Umaren || from == BetType::Wide) && (to == BetType::Umaren || to == BetType::Wide);
    const bool keep = from != BetType::Wakuren && to != BetType::Wakuren && (keeps_method || quinella_wide);
    select_umaban_ = {-1, -1, -1};
    ShowTypeBoxes(to);
    P_Touhyou->SetTouhyou(to, !keep);
    ninki_drag_row_ = -1;
    ninki_anchor_row_ = 1;
    ShowRunnerMarks();
}

bool OddsPage::NinkiList::IsFor(const OddsChoice& choice, int tousu, TextView line) const {
    const bool axis_counts = NinkiFollowsJiku(choice);
    return Choice.Type == choice.Type && Choice.Scope == choice.Scope &&
           (!axis_counts || (Choice.Jiku == choice.Jiku && Choice.JikuType == choice.JikuType)) && Tousu == tousu &&
           Line == line;
}

void OddsPage::ShowTypeBoxes(BetType type) {
    const bool trio_or_trifecta = type >= BetType::Sanrenpuku;
    BX_OddsNinki->setVisible(trio_or_trifecta);
    L_Odds3->setVisible(trio_or_trifecta);
    BX_OddsJikuType->setVisible(type == BetType::Sanrentan);
}

}  // namespace sorvan
