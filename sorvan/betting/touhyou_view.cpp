#include "sorvan/betting/touhyou_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/controls/grid_cells.h"
#include "platform/ui/canvas.h"
#include "sorvan/betting/mark_sheet.h"
#include "sorvan/windows/busy.h"

namespace sorvan {
namespace {

constexpr int kPanelWidth = 426;
constexpr int kCellWidth = 22;
constexpr int kNumberLeft = 4;

TGradationPanelN* MakeBar(const QString& name, Gradient colors, int height, QWidget* parent = nullptr) {
    auto* bar = new TGradationPanelN(parent);
    bar->setObjectName(name);
    bar->SetColors(colors);
    bar->SetGradationVector(false);
    bar->SetFontColor(kWhite);
    bar->setFixedHeight(height);
    return bar;
}

TGradationButton* MakeButton(const QString& name, TextView caption) {
    auto* button = new TGradationButton(caption);
    button->setObjectName(name);
    button->setFixedHeight(20);
    return button;
}

}  // namespace

TouhyouView::TouhyouView(const Services& services, QWidget* page)
    : Panel(page),
      services_(services),
      page_(*page),
      GP_Touhyou(MakeBar("GP_Touhyou", palette::kTitle, 18)),
      SG_TouhyouTab(new TabStrip(80)),
      GP_TouhyouBack(MakeBar("GP_TouhyouBack", {palette::kWindow, kSilver}, 0)),
      fold_tab_(MakeBar("GP_TouhyouFold", palette::kTitle, 18, page)) {
    setObjectName("P_Touhyou");
    SetColor(palette::kRule);
    // It fills itself whole, so the odds beneath it are not painted only to be covered.
    setAttribute(Qt::WA_OpaquePaintEvent);
    GP_TouhyouBack->setMinimumHeight(0);
    GP_TouhyouBack->setMaximumHeight(QWIDGETSIZE_MAX);
    SG_TouhyouTab->setObjectName("SG_TouhyouTab");
    Lines tabs;
    for (int method = 0; method < kBetMethodCount; ++method)
        tabs.push_back(MethodLabel(static_cast<BetMethod>(method)));
    SG_TouhyouTab->SetTabs(tabs);

    QBoxLayout* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(GP_Touhyou);
    column->addWidget(SG_TouhyouTab);
    column->addWidget(GP_TouhyouBack);
    auto* body = new QVBoxLayout(GP_TouhyouBack);
    body->setContentsMargins(4, 3, 4, 4);
    body->setSpacing(3);
    body->addWidget(BuildControls());
    for (int leg = 0; leg < kMaxLegs; ++leg) body->addWidget(BuildLeg(leg));

    fold_tab_->SetCaption("▼投票"_t);
    fold_tab_->setFixedWidth(Scaled(50, services_.State.AtStart.CtrlScale));
    fold_tab_->hide();

    // The title folds the panel unless it has just been dragged, and the tab that stands for it unfolds it.
    connect(GP_Touhyou, &Panel::Clicked, this, [this] {
        if (!std::exchange(moved_, false)) GP_TouhyouDblClick();
    });
    connect(fold_tab_, &Panel::Clicked, this, &TouhyouView::GP_TouhyouDblClick);
    connect(GP_Touhyou, &Panel::MousePressed, this, &TouhyouView::GP_TouhyouMouseDown);
    connect(GP_Touhyou, &Panel::MouseMoved, this, &TouhyouView::Move);
    connect(GP_Touhyou, &Panel::MouseReleased, this, [this] { EndMove(); });
    SG_TouhyouTab->SetTabHook([this](int method) { return SG_TouhyouTabSelectCell(method); });
    connect(GB_TouhyouClear, &QAbstractButton::clicked, this, &TouhyouView::GB_TouhyouClearClick);
    connect(GB_Touhyou, &QAbstractButton::clicked, this, UnlessBusy(services_.State, [this] { emit BetAsked(); }));
    connect(GB_TouhyouOdds, &QAbstractButton::clicked, this,
            UnlessBusy(services_.State, [this] { emit OddsAsked(false); }));
    connect(GB_TouhyouJikuOdds, &QAbstractButton::clicked, this,
            UnlessBusy(services_.State, [this] { emit OddsAsked(true); }));
    connect(GP_TouhyouBack, &Panel::MouseMoved, this, &TouhyouView::GP_TouhyouBackMouseMove);
    GP_TouhyouBack->setMouseTracking(true);
    setFixedWidth(Scaled(kPanelWidth, services_.State.AtStart.CtrlScale));
}

QWidget* TouhyouView::BuildControls() {
    // The stake and its options above, the buttons below them, so that the multi box never crowds the stake.
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* stake = new QHBoxLayout;
    stake->setSpacing(4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    column->addLayout(stake);
    column->addLayout(buttons);
    auto* per_point = new QLabel(QString::fromUtf8("１点あたり"));
    per_point->setObjectName("L_Kingaku1");
    SE_Kingaku = new NumericEdit({.Digits = 5});
    SE_Kingaku->setObjectName("SE_Kingaku");
    SE_Kingaku->setFixedWidth(48);
    UD_Kingaku = new UpDown;
    UD_Kingaku->setObjectName("UD_Kingaku");
    UD_Kingaku->SetRange(0, kMaxUnits);
    UD_Kingaku->SetBuddy(SE_Kingaku);
    UD_Kingaku->SetIncrement(std::max(services_.State.Settings.Tani, 1));
    UD_Kingaku->SetPosition(services_.State.Settings.Kingaku);
    auto* yen = new QLabel(QString::fromUtf8("00円"));
    yen->setObjectName("L_Kingaku2");
    BB_Multi = new GlyphCheckBox("マルチ"_t);
    BB_Multi->setObjectName("BB_Multi");
    L_TouhyouInfo = new QLabel(QString::fromUtf8("※ゾロ目は含みません"));
    L_TouhyouInfo->setObjectName("L_TouhyouInfo");
    GB_TouhyouOdds = MakeButton("GB_TouhyouOdds", "オッズ"_t);
    GB_TouhyouJikuOdds = MakeButton("GB_TouhyouJikuOdds", "軸ｵｯｽﾞ"_t);
    GB_TouhyouClear = MakeButton("GB_TouhyouClear", "クリア"_t);
    GB_Touhyou = MakeButton("GB_Touhyou", "決定"_t);
    // Recording and reserving the bet come with the betting book and the reservation list.
    for (QWidget* control : std::initializer_list<QWidget*>{per_point, SE_Kingaku, UD_Kingaku, yen}) {
        stake->addWidget(control);
    }
    stake->addSpacing(12);
    stake->addWidget(BB_Multi);
    stake->addWidget(L_TouhyouInfo);
    stake->addStretch();
    buttons->addStretch();
    for (TGradationButton* button : {GB_TouhyouOdds, GB_TouhyouJikuOdds, GB_TouhyouClear, GB_Touhyou}) {
        button->setMinimumWidth(64);
        buttons->addWidget(button);
    }
    return rows;
}

QWidget* TouhyouView::BuildLeg(int leg) {
    const QString number = QString::number(leg + 1);
    auto* frame = new Panel;
    frame->setObjectName("RP_Touhyou" + number);
    frame->SetColor(kWhite);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto* caption = MakeBar("GP_Touhyou" + number, {Color{0x8C6419}, Color{0xD89F02}}, 18);
    auto* grid = new StringGrid;
    grid->setObjectName("SG_Touhyou" + number);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetFixedRows(0);
    grid->SetRowCount(1);
    grid->SetColCount(kMaxUmaban);
    grid->SetDefaultColWidth(kCellWidth);
    grid->SetDefaultRowHeight(kMarkSheetHeight);
    grid->SetOuterHeight(kMarkSheetHeight);
    grid->SetOuterWidth(kCellWidth * kMaxUmaban);
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->setMouseTracking(true);
    grid->SetPaintHook([this, leg](const CellPaint& cell) { DrawTouhyouCell(leg, cell); });
    grid->SetSelectHook([this, leg](GridCell cell) { return SG_Touhyou1SelectCell(leg, cell); });
    connect(grid, &StringGrid::MouseMoved, this, &TouhyouView::SG_Touhyou1MouseMove);
    // Leaving the numbers lets the runner go, as moving over the rest of the page does.
    connect(grid, &StringGrid::MouseLeft, this, &TouhyouView::GP_TouhyouBackMouseMove);
    connect(caption, &Panel::Clicked, this, [this, leg] { GP_Touhyou1Click(leg); });
    column->addWidget(caption);
    column->addWidget(grid);
    RP_Touhyou[static_cast<std::size_t>(leg)] = frame;
    GP_TouhyouLeg[static_cast<std::size_t>(leg)] = caption;
    SG_Touhyou[static_cast<std::size_t>(leg)] = grid;
    return frame;
}

bool TouhyouView::SG_TouhyouTabSelectCell(int method) {
    if (services_.State.IsBusy()) return false;
    SetTouhyou(panel_.Type(), true, static_cast<BetMethod>(method));
    return true;
}

bool TouhyouView::SG_Touhyou1SelectCell(int leg, GridCell cell) {
    if (services_.State.IsBusy() || !panel_.ToggleTouhyouMark(race_, cell.Col, leg)) return false;
    Repaint();
    return true;
}

// The number under the pointer, which the runner list marks.
void TouhyouView::SG_Touhyou1MouseMove(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    const int col = mouse.Cell.Col;
    emit Pointed(col >= 0 && col < panel_.TouhyouCount() && mouse.Cell.Row == 0 ? col : -1);
}

void TouhyouView::GP_TouhyouBackMouseMove() {
    emit Pointed(-1);
}

void TouhyouView::GP_Touhyou1Click(int leg) {
    if (!services_.State.IsBusy() && panel_.ToggleTouhyouLeg(race_, leg)) Repaint();
}

void TouhyouView::GB_TouhyouClearClick() {
    if (!services_.State.IsBusy()) ClearTouhyou();
}

void TouhyouView::GP_TouhyouDblClick() {
    if (!services_.State.IsBusy()) Fold(!folded_);
}

void TouhyouView::SetTouhyou(BetType type, bool clear, std::optional<BetMethod> method) {
    shown_type_ = type;
    if (folded_) return;
    panel_.SetTouhyou(race_, type, method.value_or(static_cast<BetMethod>(std::max(SG_TouhyouTab->CurrentTab(), 0))),
                      clear);
    const int tabs = MethodCount(type);
    for (int tab = 0; tab < kBetMethodCount; ++tab) {
        SG_TouhyouTab->SetColWidth(tab, tab < tabs ? SG_TouhyouTab->DefaultColWidth() : 0);
    }
    SG_TouhyouTab->SetCurrentTab(ToCode(panel_.Method()));
    for (int leg = 0; leg < kMaxLegs; ++leg) {
        RP_Touhyou[static_cast<std::size_t>(leg)]->setVisible(panel_.LegShown(leg));
        GP_TouhyouLeg[static_cast<std::size_t>(leg)]->SetCaption(panel_.Caption(leg));
    }
    BB_Multi->setVisible(panel_.MultiShown());
    if (!panel_.MultiShown()) BB_Multi->setChecked(false);
    L_TouhyouInfo->setVisible(panel_.ZoromeNoteShown());
    GB_TouhyouOdds->setEnabled(type >= BetType::Wakuren);
    GP_Touhyou->SetCaption(panel_.Title());
    FitHeight();
    Repaint();
}

void TouhyouView::ClearTouhyou() {
    panel_.ClearTouhyou();
    SetTouhyou(shown_type_, false);
}

void TouhyouView::Repaint() {
    for (int leg = 0; leg < kMaxLegs; ++leg) {
        GP_TouhyouLeg[static_cast<std::size_t>(leg)]->SetCaption(panel_.Caption(leg));
        SG_Touhyou[static_cast<std::size_t>(leg)]->Repaint();
    }
}

void TouhyouView::FitHeight() {
    if (folded_) return;
    layout()->activate();
    GP_TouhyouBack->layout()->activate();
    const int height = layout()->sizeHint().height();
    if (height == this->height()) return;
    setFixedHeight(height);
    PlaceOnPage();
}

void TouhyouView::DrawTouhyouCell(int leg, const CellPaint& cell) const {
    FillRect(cell.Painter, {0, 0, cell.Rect.width(), cell.Rect.height()}, kWhite);
    if (!panel_.ShowsNumber(race_, cell.Col)) return;
    const qreal density = cell.Painter.deviceTransform().m11();
    cell.Painter.drawImage(kNumberLeft, 0, GetMarkSheetNumber(cell.Col + 1, panel_.IsMarked(cell.Col, leg), density));
}

void TouhyouView::showEvent(QShowEvent* event) {
    Panel::showEvent(event);
    PlaceOnPage();
}

void TouhyouView::PlaceOnPage() {
    const PanelPosition& place = services_.State.Settings.TouhyouPos;
    QPoint at(place.Left, place.Top);
    // Until the user moves it, low on the right, clear of the popularity list.
    if (place.Left < 0 && place.Top < 0) at = {page_.width() - width() - 180, page_.height() - height() - 8};
    at.setX(std::clamp(at.x(), 0, std::max(page_.width() - width(), 0)));
    at.setY(std::clamp(at.y(), 0, std::max(page_.height() - height(), 0)));
    move(at);
    raise();
}

void TouhyouView::GP_TouhyouMouseDown(QMouseEvent* event) {
    // A drag let go off the title ends without the click that would have cleared its mark.
    if (event->button() == Qt::LeftButton) moved_ = false;
    if (event->button() != Qt::LeftButton || services_.State.IsBusy() || folded_) return;
    drag_offset_ = event->globalPosition().toPoint() - pos();
}

void TouhyouView::Move(QMouseEvent* event) {
    if (!drag_offset_) return;
    const QPoint at = event->globalPosition().toPoint() - *drag_offset_;
    if (!moved_ && (at - pos()).manhattanLength() < 3) return;
    moved_ = true;
    move(std::clamp(at.x(), 0, std::max(page_.width() - width(), 0)),
         std::clamp(at.y(), 0, std::max(page_.height() - height(), 0)));
    services_.State.Settings.TouhyouPos = {x(), y()};
}

void TouhyouView::EndMove() {
    drag_offset_.reset();
}

void TouhyouView::Fold(bool folded) {
    folded_ = folded;
    setVisible(!folded);
    fold_tab_->setVisible(folded);
    services_.State.Settings.DenmaPanel[1] = !folded;
    if (!folded) SetTouhyou(shown_type_, false);
}

}  // namespace sorvan
