#include "sorvan/racecard/data/runner_order.h"

#include <numeric>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/racecard/data/card_facts.h"

namespace sorvan {
namespace {

// Until the whole result is in, the popularity comes from the odds and not from the runner's line.
bool HasLiveNinki(const RaceCardModel& model) {
    const int kubun = RaceLine(model.RaLine).DataKubun().ToInt();
    return kubun >= 2 && kubun <= 4;
}

// A popularity of 0 is none yet (no votes, or odds that a scratch left): it comes after every rank.
bool RanksBehind(int a, int b) {
    if (b <= 0) return false;
    return a <= 0 || a > b;
}

bool GoesBehind(const RaceCardModel& model, OrderMode mode, const CardRunner& a, const CardRunner& b) {
    if (a.Torikeshi != b.Torikeshi) return a.Torikeshi;
    const RunnerLine line_a(a.SeLine);
    const RunnerLine line_b(b.SeLine);
    if (mode == OrderMode::Chakujun) {
        return line_a.KakuteiJyuni() == 0 ||
               (line_a.KakuteiJyuni() > line_b.KakuteiJyuni() && line_b.KakuteiJyuni() > 0);
    }
    if (HasLiveNinki(model)) return RanksBehind(a.UmaNinki, b.UmaNinki);
    return RanksBehind(line_a.Ninki(), line_b.Ninki());
}

}  // namespace

bool IsOrderAvailable(const RaceCardModel& model, OrderMode mode) {
    if (mode == OrderMode::Chakujun) return HasFinishingOrder(model);
    if (mode == OrderMode::Ninki) return !model.Runners.empty() && !model.Runner(0).TanshoOdds.IsEmpty();
    return mode == OrderMode::Umaban;
}

OrderMode ChooseOrderMode(const RaceCardModel& model, std::optional<OrderMode> chosen, OrderMode layout_default) {
    const OrderMode mode = chosen.value_or(layout_default);
    return IsOrderAvailable(model, mode) ? mode : OrderMode::Umaban;
}

std::vector<int> SortRunners(const RaceCardModel& model, OrderMode mode) {
    std::vector<int> order(model.Runners.size());
    std::iota(order.begin(), order.end(), 0);
    if (mode == OrderMode::Umaban || order.empty() || RunnerLine(model.Runner(0).SeLine).Umaban() == 0) return order;

    // GoesBehind is no strict ordering: these exchanges themselves decide the ties and the runners without a rank.
    for (auto first = order.begin(); first != order.end(); ++first) {
        for (auto later = first + 1; later != order.end(); ++later) {
            if (GoesBehind(model, mode, model.Runner(*first), model.Runner(*later))) std::iter_swap(first, later);
        }
    }
    return order;
}

}  // namespace sorvan
