// The screen's controls, and the switching of its tabs.
#include "sorvan/racecard/race_card_screen.h"

#include <QBoxLayout>
#include <QStackedWidget>

#include <utility>
#include <vector>

#include "common/controls/tab_strip.h"
#include "common/records/race_line.h"
#include "platform/ui/message_box.h"
#include "sorvan/racecard/card_menu.h"
#include "sorvan/racecard/card_view.h"
#include "sorvan/racecard/data/card_facts.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/racecard/layout_controls.h"
#include "sorvan/racecard/race_selectors.h"
#include "sorvan/racecard/runner_list.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/watch_menu.h"

namespace sorvan {
namespace {

template <class Box>
Box* MakeTight(QWidget* owner) {
    auto* box = new Box(owner);
    box->setContentsMargins({});
    box->setSpacing(0);
    return box;
}

bool RaceAllows(const RaceLine& race, CardTab tab) {
    const int kubun = race.DataKubun().ToInt();
    switch (tab) {
        case CardTab::Odds: return race.Kind() != "TK";
        case CardTab::KakoKekka: return HasKakoKekka(race);
        case CardTab::Seiseki: return kubun >= 3 && kubun <= 7;
        default: return true;
    }
}

// The widgets inside `box` that can take the focus, in their present order of Tab.
std::vector<QWidget*> InTabOrder(QWidget& box) {
    std::vector<QWidget*> inside;
    for (QWidget* w = box.nextInFocusChain(); w != &box; w = w->nextInFocusChain()) {
        if (box.isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) inside.push_back(w);
    }
    return inside;
}

// Tab order moves single widgets that take the focus, not what they hold: those of `box` follow one another after
// those of `after`.
void FollowInTab(QWidget& after, QWidget& box) {
    const std::vector<QWidget*> before = InTabOrder(after);
    QWidget* previous = before.empty() ? &after : before.back();
    for (QWidget* w : InTabOrder(box)) QWidget::setTabOrder(std::exchange(previous, w), w);
}

}  // namespace

RaceCardScreen::RaceCardScreen(const Services& services)
    : services_(services),
      card_(services.State, services.Store),
      P_Denma(new QStackedWidget),
      P_Denmahyou(new CardView(services, card_)),
      SG_DenmaS(new RunnerList(services, card_.Model, this)),
      PM_Denma(new CardMenu(services, this)),
      PM_Check(new WatchMenu(services, this)),
      notes_(new FusenBoard(services, *P_Denmahyou)) {
    setObjectName("P_DenmaBack");
    P_Denma->setObjectName("P_Denma");
    P_Denma->addWidget(P_Denmahyou);
    auto* column = MakeTight<QVBoxLayout>(this);
    column->addWidget(BuildMenuStrip());
    column->addWidget(BuildTabRow());
    column->addWidget(P_Denma, 1);
    // The side list is made before the strip above it, but Tab reaches it below the tabs, as it stands.
    QWidget::setTabOrder(SG_DenmaTab, SG_DenmaS);
    pages_.front().MenuControls = layout_controls_;

    ConnectCard();
    ConnectMenu();
    ConnectNotes();
    ApplyZoom(
        *this, services_.Enlargement(),
        {.Keep = {"GP_DenmaMenu"}, .KeepSizeOf = {"GP_YosouKaime", "P_Comment"}, .KeepChildrenOf = {"GP_DenmaMenu"}});
}

// The pages go before the race that they show.
RaceCardScreen::~RaceCardScreen() {
    delete P_Denma;
}

QWidget* RaceCardScreen::BuildMenuStrip() {
    GP_DenmaMenu = new TGradationPanelN;
    GP_DenmaMenu->setObjectName("GP_DenmaMenu");
    GP_DenmaMenu->SetColors({kWhite, palette::kWindow});
    GP_DenmaMenu->SetGradationVector(false);
    GP_DenmaMenu->SetGradationBevel(false);

    auto* row = new QHBoxLayout(GP_DenmaMenu);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    row->addWidget(SB_DenmaDownload = MakeSpeedButton("SB_DenmaDownload", "更新"_t, "refresh"));
    row->addWidget(SB_Ravelo = MakeSpeedButton("SB_Ravelo", " Ravelo", "ravelo"));
    row->addWidget(selectors_ = new RaceSelectors(services_));
    row->addLayout(page_controls_row_ = new QHBoxLayout);
    row->addStretch();
    page_controls_row_->addWidget(layout_controls_ = new LayoutControls(services_.State));
    return GP_DenmaMenu;
}

QWidget* RaceCardScreen::BuildTabRow() {
    SG_DenmaTab = new TabStrip;
    SG_DenmaTab->setObjectName("SG_DenmaTab");
    SG_DenmaTab->SetTabs({"出馬表", "オッズ", "参考レース", "過去の結果", "条件別成績", "坂路調教", "結果"});
    SG_DenmaTab->SetTabHook([this](int tab) { return SwitchTab(static_cast<CardTab>(tab)); });

    auto* memo = MakeSpeedButton("GP_Memo", "▼メモ"_t);
    memo->setFixedHeight(SG_DenmaTab->sizeHint().height());
    memo->setEnabled(services_.Windows.CanOpen(SubWindowKind::Memo));
    connect(memo, &QAbstractButton::clicked, this, UnlessBusy(services_.State, [this] {
                services_.Windows.RequestReload(SubWindowKind::Memo);
                services_.Windows.OpenWindow({SubWindowKind::Memo});
            }));

    // Also the place of the other pages' panels while they are folded.
    auto* menus = new Panel;
    menus->setObjectName("P_Menus");
    auto* row = MakeTight<QHBoxLayout>(menus);
    row->addWidget(SG_DenmaTab, 0, Qt::AlignBottom);
    row->addSpacing(8);
    row->addWidget(memo);
    row->addStretch();
    return menus;
}

void RaceCardScreen::AddPage(CardTab tab, CardPage* page) {
    QWidget* controls = page->MenuControls();
    pages_.at(static_cast<std::size_t>(tab)) = {page, controls};
    P_Denma->addWidget(page);
    if (controls == nullptr) return;
    page_controls_row_->addWidget(controls);
    // A page is made after the strip; its boxes there come in Tab after the layout box beside them, not after the
    // page.
    FollowInTab(*layout_controls_, *controls);
    controls->hide();
}

void RaceCardScreen::EnableTabs() {
    const RaceLine race(card_.Model.RaLine);
    for (int tab = 1; tab < kCardTabCount; ++tab) {
        const bool has_page = pages_.at(static_cast<std::size_t>(tab)).Page != nullptr;
        SG_DenmaTab->SetTabEnabled(tab, has_page && RaceAllows(race, static_cast<CardTab>(tab)));
    }
}

bool RaceCardScreen::SwitchTab(CardTab tab) {
    if (services_.State.IsBusy()) return false;
    bool entered = false;
    ReportFileErrors([&] {
        if (tab == CardTab::Odds && services_.Store.GetRecord("O1", services_.State.DenmaRaceKey).IsEmpty()) {
            return ShowMessage("オッズデータがありません。"_t);
        }
        CardPage* page = pages_.at(static_cast<std::size_t>(tab)).Page;
        entered = page == nullptr || page->Enter(card_.Model);
    });
    if (entered) ShowPage(tab);
    return entered;
}

void RaceCardScreen::ShowPage(CardTab tab) {
    const TabPage& shown = pages_.at(static_cast<std::size_t>(tab));
    SG_DenmaTab->SetCurrentTab(static_cast<int>(tab));
    P_Denma->setCurrentWidget(shown.Page ? static_cast<QWidget*>(shown.Page) : P_Denmahyou);
    for (const TabPage& page : pages_) {
        if (page.MenuControls) page.MenuControls->setVisible(&page == &shown);
    }
    emit TabShown();
}

CardTab RaceCardScreen::CurrentTab() const {
    return static_cast<CardTab>(SG_DenmaTab->CurrentTab());
}

void RaceCardScreen::Leave() {
    P_Denmahyou->Forget();
    ShowPage(CardTab::Denmahyou);
}

void RaceCardScreen::RefreshColors() {
    ReportFileErrors([this] { card_.ReloadCheckGroups(); });
    P_Denmahyou->RefreshColors();
}

}  // namespace sorvan
