#include "sorvan/racecard/data/layout_values.h"

#include <algorithm>

#include "common/records/runner_line.h"
#include "sorvan/racecard/data/past_run_figures.h"
#include "sorvan/racecard/data/runner_order.h"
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
    const TextView index_line = list->Line(0);
    for (CardRunner& runner : model.Runners) {
        runner.CheckGroupIndex = -1;
        const int position = index_line.Find(RunnerLine(runner.SeLine).UmaKey() + "_");
        if (position == 0) continue;
        const int number = index_line.Number(position + kUmaKeyLength + 1, 2);
        const auto groupe = std::ranges::find(groupes, number, &GroupeRecord::Number);
        if (groupe != groupes.end()) runner.CheckGroupIndex = static_cast<int>(groupe - groupes.begin());
    }
}

}  // namespace sorvan
