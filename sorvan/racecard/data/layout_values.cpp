#include "sorvan/racecard/data/layout_values.h"

#include <algorithm>

#include "common/records/runner_line.h"
#include "common/silks/silks_code.h"
#include "sorvan/racecard/data/past_run_figures.h"
#include "sorvan/racecard/data/runner_order.h"
#include "sorvan/store/check_list.h"
#include "sorvan/yosou/card_prediction.h"

namespace sorvan {
namespace {

void ClearPrediction(RaceCardModel& model) {
    model.YosouReady = false;
    model.YosouPace = -1;
    model.YosouTansho = -1;
    model.YosouUmaren = {};
    model.YosouKaime.Clear();
    for (CardRunner& runner : model.Runners) {
        runner.YosouStyle = 0;
        runner.YosouMark = {};
        runner.YosouShare = {};
        runner.YosouRank = {};
    }
}

void ApplyInOrder(const DataStore& store, OrderMode order, CardLayout& layout, RaceCardModel& model) {
    layout.LayoutHeader.Narabi = order;
    model.DispOrder = SortRunners(model, order);
    SilksAssigner silks;
    for (CardRunner& runner : model.Runners) runner.FukuCode = silks.Next(RunnerLine(runner.SeLine));
    SetPastRunFigures(store, layout.LayoutHeader.KakoCount, model);
    ClearPrediction(model);
    if (layout.HasYosouItem) SetYosouKaime(model);
    HideTablesWithoutData(layout, model);
}

}  // namespace

OrderMode ApplyLayoutToRace(const DataStore& store, const GroupeTable& groupes, std::optional<OrderMode> chosen_order,
                            CardLayout& layout, RaceCardModel& model) {
    const OrderMode order = ChooseOrderMode(model, chosen_order, layout.LayoutHeader.Narabi);
    SetCheckGroups(store, groupes, model);
    ApplyInOrder(store, order, layout, model);
    return order;
}

void ApplyPrintLayoutToRace(const DataStore& store, CardLayout& layout, RaceCardModel& model) {
    for (CardRunner& runner : model.Runners) runner.CheckGroupIndex = -1;
    ApplyInOrder(store, OrderMode::Umaban, layout, model);
}

void SetCheckGroups(const DataStore& store, const GroupeTable& groupes, RaceCardModel& model) {
    const SharedFile list = store.File(store.Paths().CheckList());
    for (CardRunner& runner : model.Runners) {
        const std::optional<int> number = FindCheckGroupe(list->Line(0), RunnerLine(runner.SeLine).UmaKey());
        const auto groupe = number ? std::ranges::find(groupes, *number, &GroupeRecord::Number) : groupes.end();
        runner.CheckGroupIndex = groupe != groupes.end() ? static_cast<int>(groupe - groupes.begin()) : -1;
    }
}

}  // namespace sorvan
