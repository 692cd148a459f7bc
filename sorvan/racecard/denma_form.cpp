#include "sorvan/racecard/denma_form.h"

#include <utility>

#include "common/racecard/cde_file.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/logic/irowake_file.h"
#include "sorvan/racecard/logic/selector_items.h"

namespace sorvan {

void TDenmaForm::SetRace(RaceCardModel model) {
    Model = std::move(model);
    Highlights = {};
    FusenChanged = false;
    coloring_unread_ = false;
    try {
        Highlights.Coloring = LoadIrowake(state_, Model);
    } catch (const FileError&) {
        // The card shows the race all the same, in the default colouring; what the user then chooses is shown, but
        // never saved over the file.
        coloring_unread_ = true;
        Highlights.Coloring = DefaultIrowake(state_, Model);
        throw;
    }
}

Text TDenmaForm::LoadCDE(const LayoutChoice& choice) {
    Text fault;
    std::optional<CdeLayout> read = ReadCardLayout(LayoutFile(state_.Roots, choice.Name), fault);
    if (!read) return fault;

    const StartValues& start = state_.AtStart;
    const LayoutZoom zoom = start.DenmaSizeApplied ? LayoutZoom{start.GridScale, start.FontPlus} : LayoutZoom{};
    CardLayout layout = PrepareLayout(std::move(*read), zoom);
    ApplyLayoutToRace(store_, state_.Groupe, choice.Order, layout, Model);
    Layout = std::move(layout);
    Geometry = SetDenmaGrid(Layout, Model, choice.Grid);
    return {};
}

void TDenmaForm::ReloadCheckGroups() {
    SetCheckGroups(store_, state_.Groupe, Model);
}

void TDenmaForm::TakeColorSettings() {
    const Options& settings = state_.Settings;
    Highlights.ColorTable = settings.ColorTable;
    Highlights.DenmaComment = settings.DenmaComment;
    Highlights.DenmaCommentColor = settings.DenmaCommentColor;
    Highlights.CheckColor = settings.CheckColorView;
    std::ranges::transform(state_.Groupe, Highlights.GroupColors.begin(), &GroupeRecord::GroupeColor);
}

void TDenmaForm::ChooseColoring(IrowakeMode mode) {
    ChooseIrowakeMode(Highlights.Coloring, mode, Model, state_.Settings);
    FusenChanged = true;
}

Text TDenmaForm::PickRace(const CardCell& cell) {
    FusenChanged = true;
    return SetIrowakeRace(Highlights.Coloring.Mark, Model, {cell.Slot(Model), cell.Kako});
}

void TDenmaForm::ClearPicks() {
    Highlights.Coloring.Mark = {};
    FusenChanged = true;
}

void TDenmaForm::SaveColoring() {
    if (!FusenChanged || coloring_unread_) return;
    SaveIrowake(state_.Roots, Model, Highlights.Coloring);
    FusenChanged = false;
}

bool TDenmaForm::IsSelectable(const CardCell& cell) const {
    return cell.Slot(Model) >= 0 && Layout.Table(cell.Table).Select;
}

KakoLine TDenmaForm::PastRunAt(const CardCell& cell) const {
    const int slot = cell.Slot(Model);
    return slot < 0 ? KakoLine() : Model.Runner(slot).PastRun(cell.Kako);
}

}  // namespace sorvan
