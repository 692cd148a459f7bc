// Bringing a race onto the screen, and a layout onto the race.
#include <QToolButton>

#include <exception>

#include "common/controls/tab_strip.h"
#include "platform/ui/message_box.h"
#include "sorvan/racecard/card_menu.h"
#include "sorvan/racecard/card_view.h"
#include "sorvan/racecard/data/card_facts.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/racecard/layout_controls.h"
#include "sorvan/racecard/logic/card_texts.h"
#include "sorvan/racecard/logic/race_day_needs.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/racecard/race_selectors.h"
#include "sorvan/racecard/runner_list.h"
#include "sorvan/state/history.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"

namespace sorvan {
namespace {

constexpr std::size_t kMemoPanel = 0;

RaceSource SourceOf(const RaceCardRequest& request) {
    return request.Special ? RaceSource::Registrations : RaceSource::RaceDay;
}

}  // namespace

void RaceCardScreen::OpenRace(const RaceCardRequest& request) {
    selectors_->SetDenmaKaisai(request.RaceKey, SourceOf(request));
    const Text& shown_key = services_.State.DenmaRaceKey;
    if (OpenDenma(request) == Opening::Refused && !shown_key.IsEmpty()) selectors_->SetDenmaKaisai(shown_key, source_);
}

RaceCardScreen::Opening RaceCardScreen::OpenDenma(const RaceCardRequest& request, Refresh refresh) {
    layout_controls_->ReadLayoutList();
    if (!layout_controls_->HasLayouts()) {
        ShowMessage("出馬表テーブル設定データがありません。"_t);
        return Opening::Failed;
    }
    services_.Windows.CloseWindows(SubWindowKind::Memo);
    services_.Windows.CloseWindows(SubWindowKind::Odds);
    if (!SaveBeforeLeaving()) return Opening::Refused;

    Opening opening = Opening::Failed;
    ReportFileErrors([&] { opening = PutOnCard(FetchAndLoad(request, refresh)); });
    if (opening == Opening::Done) SetUpForRace(request);
    if (opening == Opening::Failed && !services_.State.DenmaRaceKey.IsEmpty()) services_.Windows.ShowSchedule();
    return opening;
}

RaceLoad RaceCardScreen::FetchAndLoad(const RaceCardRequest& request, Refresh refresh) {
    const BusyScope busy(services_.State);
    const bool automatic = services_.State.Settings.AutoDownload && request.MayDownload;
    if (!request.Special && (automatic || refresh == Refresh::Always)) {
        const RaceDayRequest needs = GetRaceDayNeeds(services_.Store, request);
        if (!needs.Dates.empty() || !needs.RaceKeys.empty()) services_.Windows.FetchRaceDay(needs);
    }
    return LoadRace(services_.Store, services_.State, request.RaceKey, SourceOf(request),
                    services_.Windows.MakeCardProgress());
}

RaceCardScreen::Opening RaceCardScreen::PutOnCard(RaceLoad load) {
    if (!load.Model) {
        if (!load.Message.IsEmpty()) ShowMessage(load.Message);
        return load.Damaged ? Opening::Failed : Opening::Refused;
    }
    // Saved before the race was loaded; what was typed into an open note while it loaded is saved now, and a note
    // that can't be saved keeps the card unless the user lets it go.
    if (!ReportFileErrors([this] { notes_->SaveFusen(); }) && !LetUnsavedNotesGo()) return Opening::Refused;
    P_Denmahyou->Forget();
    notes_->Clear();
    // A colouring that can't be read is told, and keeps no one from the race.
    ReportFileErrors([&] { card_.SetRace(std::move(*load.Model)); });
    LayoutChoice choice = layout_controls_->Choice();
    choice.Grid.Kotei = true;
    if (ApplyLayout(choice)) return Opening::Done;
    layout_controls_->PassOverLayout();
    return Opening::Failed;
}

bool RaceCardScreen::ApplyLayout(const LayoutChoice& choice) {
    const Text fault = card_.LoadCDE(choice);
    if (!fault.IsEmpty()) {
        ShowMessage(fault);
        return false;
    }
    layout_controls_->Show(choice, card_.Layout.LayoutHeader.Narabi, card_.Model);
    applied_ = choice;
    P_Denmahyou->ShowCard();
    return true;
}

// The notes are kept for each layout, and follow the fixed lines as they are switched.
void RaceCardScreen::ChooseLayout(const LayoutChoice& choice) {
    const LayoutChoice before = applied_;
    if (choice.Name != before.Name) notes_->SaveFusen();
    if (!ApplyLayout(choice)) return;
    if (choice.Name != before.Name) {
        notes_->LoadFusen(services_.State.DenmaRaceKey, choice.Name, choice.Grid.Kotei);
    } else {
        notes_->KoteiSwitched(choice.Grid.Kotei);
    }
}

// The colouring and the notes are files of their own: one that fails keeps nothing from the other, and is then told.
void RaceCardScreen::SaveFusen() {
    std::exception_ptr failure;
    try {
        card_.SaveColoring();
    } catch (const FileError&) {
        failure = std::current_exception();
    }
    notes_->SaveFusen();
    if (failure) std::rethrow_exception(failure);
}

// Each file's failure is told with its name, and the question names what wasn't saved: notes that were saved are
// not said to be lost with a colouring that wasn't.
bool RaceCardScreen::SaveBeforeLeaving() {
    const bool coloring_saved = ReportFileErrors([this] { card_.SaveColoring(); });
    const bool notes_saved = ReportFileErrors([this] { notes_->SaveFusen(); });
    if (coloring_saved && notes_saved) return true;
    return LetUnsavedGo(!notes_saved ? (coloring_saved ? "付箋メモ"_t : "付箋メモと色分け"_t) : "色分け"_t);
}

bool RaceCardScreen::LetUnsavedNotesGo() {
    return LetUnsavedGo("付箋メモ"_t);
}

bool RaceCardScreen::LetUnsavedGo(TextView unsaved) {
    if (!AskYesNo(Format("{}を保存できませんでした。\n保存せずに、出馬表を閉じますか？", unsaved), Answer::No))
        return false;
    notes_->Clear();
    return true;
}

void RaceCardScreen::SetUpForRace(const RaceCardRequest& request) {
    AppState& state = services_.State;
    const RaceCardModel& model = card_.Model;
    state.DenmaRaceKey = RaceLine(model.RaLine).RaceKey();
    source_ = SourceOf(request);
    P_Denmahyou->FollowOpeningClick(request.ClickTime);
    SB_DenmaDownload->setEnabled(CanUpdate(model));
    SB_Ravelo->setEnabled(CanReplay(model) && services_.Windows.CanPlayRace());
    PM_Denma->EndPicking();
    SG_DenmaS->SetDenmaS();
    EnableTabs();
    for (const TabPage& tab : pages_) {
        if (tab.Page) tab.Page->RaceLoaded(model, request.ClearMarks ? BetMarks::Clear : BetMarks::Keep);
    }
    emit RaceOpened(GetCardCaption(model));

    // The search for past runnings is too long to start unasked, and a page that refuses still shows the last race.
    const int tab = SG_DenmaTab->CurrentTab();
    if (static_cast<CardTab>(tab) == CardTab::KakoKekka || !SG_DenmaTab->SelectTab(tab)) ShowPage(CardTab::Denmahyou);
    if (state.Settings.DenmaPanel[kMemoPanel]) services_.Windows.OpenWindow({SubWindowKind::Memo});
    ReportFileErrors([&] { notes_->LoadFusen(state.DenmaRaceKey, applied_.Name, applied_.Grid.Kotei); });
    AddHistory(state, HistoryKind::RaceCard, model.RaLine);
}

}  // namespace sorvan
