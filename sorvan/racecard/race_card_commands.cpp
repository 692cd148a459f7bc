// What the screen's controls, a click on the card and the items of its menu do.
#include <QToolButton>

#include "common/records/runner_line.h"
#include "platform/ui/message_box.h"
#include "sorvan/racecard/card_menu.h"
#include "sorvan/racecard/card_view.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/racecard/layout_controls.h"
#include "sorvan/racecard/logic/card_links.h"
#include "sorvan/racecard/logic/card_texts.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/racecard/race_selectors.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/ravelo_start.h"
#include "sorvan/windows/watch_menu.h"
#include "sorvan/yosou/race_simulation.h"

namespace sorvan {

void RaceCardScreen::ConnectCard() {
    AppState& state = services_.State;
    const auto update = [this, &state] {
        const bool special = source_ == RaceSource::Registrations;
        OpenDenma({.RaceKey = state.DenmaRaceKey, .ClearMarks = false, .Special = special}, Refresh::Always);
    };
    connect(SB_DenmaDownload, &QAbstractButton::clicked, this, UnlessBusy(state, update));
    connect(SB_Ravelo, &QAbstractButton::clicked, this,
            UnlessBusy(state, [this, &state] { services_.Windows.PlayRace(state.DenmaRaceKey); }));
    connect(selectors_, &RaceSelectors::RaceChosen, this, [this](const RaceCardRequest& race) { OpenDenma(race); });
    connect(layout_controls_, &LayoutControls::Chosen, this, [this](const LayoutChoice& choice) {
        ReportFileErrors([&] { ChooseLayout(choice); });
        P_Denmahyou->FocusCard();
    });

    connect(P_Denmahyou, &CardView::CellClicked, this, &RaceCardScreen::ClickCell);
    connect(P_Denmahyou, &CardView::MenuRequested, this, &RaceCardScreen::OfferMenu);
    connect(P_Denmahyou, &CardView::InfoClicked, this, [this, &state](QPoint point) {
        if (state.IsBusy() || card_.Layout.LinkAt(kInfoTable, point.x(), point.y()) == CardLink::None) return;
        services_.Windows.OpenWindow({SubWindowKind::Seiseki, state.DenmaRaceKey});
    });
}

void RaceCardScreen::ConnectMenu() {
    connect(PM_Denma, &CardMenu::WatchChosen, this, &RaceCardScreen::OfferWatchGroups);
    connect(PM_Denma, &CardMenu::CheckColorSwitched, P_Denmahyou, &CardView::RefreshColors);
    connect(PM_Denma, &CardMenu::YosouKaimeSwitched, P_Denmahyou, &CardView::ShowYosouKaime);
    connect(PM_Denma, &CardMenu::ColoringChosen, this, [this](IrowakeMode mode) {
        card_.ChooseColoring(mode);
        P_Denmahyou->RefreshColors();
    });
    connect(PM_Denma, &CardMenu::PicksCleared, this, [this] {
        card_.ClearPicks();
        P_Denmahyou->RefreshColors();
    });
    connect(PM_Denma, &CardMenu::AlbumChosen, this, [this] {
        const Lines races = ListPastRaces(card_.Model);
        if (!races.empty()) services_.Windows.OpenWindow({.Kind = SubWindowKind::Album, .RaceData = races});
    });
    connect(PM_Denma, &CardMenu::SimulationChosen, this, [this] {
        Text refusal;
        const Lines file = MakeSimulationFile(card_.Model, refusal);
        if (!refusal.IsEmpty()) return ShowMessage(refusal);
        StartRavelo(services_.State.Roots.ProgramFolder, file);
    });
    connect(PM_Denma, &CardMenu::KaisaiChosen, this, [this] {
        const KakoLine run = card_.PastRunAt(P_Denmahyou->PointedCell().value_or(CardCell()));
        if (run.Exists()) services_.Windows.OpenWindow({SubWindowKind::Kaisai, run.RaceKey()});
    });
}

void RaceCardScreen::ConnectNotes() {
    connect(P_Denmahyou, &CardView::Scrolled, notes_, &FusenBoard::SetFusenPos);
    connect(notes_, &FusenBoard::MenuRequested, this, [this](QPoint global_position) {
        if (!services_.State.IsBusy())
            PM_Denma->Offer(card_, -1, notes_->MenuState(), CardMenu::OnOverlay, global_position);
    });
    connect(PM_Denma, &CardMenu::AddFusenChosen, this,
            [this] { notes_->AddFusen(P_Denmahyou->mapFromGlobal(PM_Denma->PoppedAt())); });
    connect(PM_Denma, &CardMenu::DeleteFusenChosen, notes_, &FusenBoard::DeleteFusen);
    connect(PM_Denma, &CardMenu::DeleteImageChosen, notes_, &FusenBoard::DeleteImage);
}

void RaceCardScreen::ClickCell(const CardCell& cell, QPoint point, Qt::KeyboardModifiers modifiers) {
    if (PM_Denma->IsPicking() && card_.Highlights.Coloring.Mode == IrowakeMode::Select && cell.Kako >= 0) {
        const Text refusal = card_.PickRace(cell);
        return refusal.IsEmpty() ? P_Denmahyou->RefreshColors() : ShowMessage(refusal);
    }
    const LinkClick click{.Link = card_.Layout.LinkAt(cell.Table, point.x(), point.y()),
                          .Slot = cell.Slot(card_.Model),
                          .Kako = cell.Kako,
                          .WithCtrl = modifiers.testFlag(Qt::ControlModifier)};
    FollowLink(click, card_.Model, services_.State.Settings, services_.Store, services_.Windows);
}

void RaceCardScreen::OfferMenu(CardGrid grid, QPoint global_position) {
    if (services_.State.IsBusy()) return;
    if (grid != CardGrid::Info && PM_Denma->IsPicking()) return PM_Denma->EndPicking();
    notes_->ForgetCurrent();
    PM_Denma->Offer(card_, grid == CardGrid::Info ? -1 : P_Denmahyou->PointedSlot(), notes_->MenuState(),
                    CardMenu::OnGrid, global_position);
}

void RaceCardScreen::OfferWatchGroups() {
    const int slot = P_Denmahyou->PointedSlot();
    if (slot < 0) return;
    const CardRunner& runner = card_.Model.Runner(slot);
    PM_Check->Offer({RunnerLine(runner.SeLine).UmaKey(), GetCurrentBamei(runner), services_.State.DenmaRaceKey},
                    QCursor::pos());
}

}  // namespace sorvan
