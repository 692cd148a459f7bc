#include "sorvan/yosou/card_prediction.h"

#include <algorithm>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "sorvan/yosou/prediction.h"

namespace sorvan {
namespace {

constexpr float kUnrated = -99999;

// One of the two columns of marks, ranks and shares.
struct Column {
    std::size_t Index;
    float YosouUma::*Score;
    float YosouUma::*TieBreak;
    float YosouUma::*Share;
};
constexpr Column kColumns[] = {
    {0, &YosouUma::ScoreA, &YosouUma::ScoreB, &YosouUma::ShareA},
    {1, &YosouUma::ScoreB, &YosouUma::ScoreA, &YosouUma::ShareB},
};

struct Merit {
    float Value;
    float TieBreak;

    auto operator<=>(const Merit&) const = default;
};

Text PicksText(const Yosou& yosou) {
    Text text;
    if (yosou.TanshoPick != -1) text += Format("単勝 {} ", ZenkakuNumber(yosou.TanshoPick));
    if (!yosou.UmarenPick.empty()) text += "馬連 "_t;
    for (const UmarenPair& pair : yosou.UmarenPick) {
        text += Format("{}－{}　", ZenkakuNumber(pair.First), ZenkakuNumber(pair.Second));
    }
    return text;
}

void StorePicks(const Yosou& yosou, RaceCardModel& model) {
    model.YosouReady = yosou.Made;
    model.YosouPace = yosou.Made ? yosou.PaceClass : -1;
    model.YosouTansho = yosou.TanshoPick;
    model.YosouUmaren = {};
    std::ranges::copy(yosou.UmarenPick, model.YosouUmaren.begin());

    // Before the draw the picks stand for slots, which mean nothing to the reader.
    const Text picks = PicksText(yosou);
    const bool shown = !picks.IsEmpty() && RunnerLine(model.Runner(0).SeLine).Umaban() != 0;
    model.YosouKaime = shown ? " " + picks : Text();
}

// The card shows a style as 1 (front) to 4 (rear), and 0 for none. A runner that the prediction gives no style is
// placed by where it was at the last corner of its newest run.
int StyleDigit(const YosouUma& uma, const CardRunner& runner) {
    using enum RunningStyle;
    const auto digit = [](RunningStyle style) { return static_cast<int>(style) + 1; };
    if (uma.Style != None) return digit(uma.Style);
    const int position = runner.PastRun(0).Corner(4);
    if (position == 0 || uma.NoData) return 0;
    return digit(position == 1 ? Front : position <= 6 ? Stalker : position <= 10 ? MidField : Rear);
}

bool HasStarted(const CardRunner& runner) {
    return runner.UmaHeader.Chakukaisu[kPlacingsAll] != Placings{};
}

TextView MarkOf(int rank, int mark_count) {
    static const TextView marks[] = {"◎"_t, "○"_t, "▲"_t, "△"_t, "△"_t, "×"_t};
    return rank < mark_count ? marks[rank] : "…"_t;
}

void StoreColumn(const Yosou& yosou, const Column& column, RaceCardModel& model) {
    std::vector<Merit> merits;
    for (int slot = 0; slot < model.RunnerCount(); ++slot) {
        const YosouUma& uma = yosou.Runners[slot];
        const bool rated = !uma.Scratched && HasStarted(model.Runner(slot));
        merits.push_back({rated ? uma.*column.Score : kUnrated, uma.*column.TieBreak});
    }
    const bool all_equal =
        std::ranges::none_of(merits, [&](Merit merit) { return merit.Value != merits[0].Value && merit.Value > 0; });
    const int mark_count = std::ranges::count(yosou.Runners, false, &YosouUma::Scratched) > 8 ? 6 : 4;

    for (int slot = 0; slot < model.RunnerCount(); ++slot) {
        const YosouUma& uma = yosou.Runners[slot];
        // Runners of equal merit share a rank, from 0.
        const auto rank = static_cast<int>(std::ranges::count_if(merits, [&](Merit m) { return m > merits[slot]; }));
        const bool unranked = all_equal || merits[slot].Value == kUnrated || (uma.NoData && uma.ScoreB <= 0);
        const bool unmarked = all_equal || uma.Scratched || uma.NoData;

        CardRunner& runner = model.Runner(slot);
        runner.YosouRank[column.Index] = uma.Scratched ? -1 : unranked ? 0 : rank + 1;
        runner.YosouMark[column.Index] = MarkOf(rank, unmarked ? 0 : mark_count);
        runner.YosouShare[column.Index] = static_cast<int>(uma.*column.Share * 10.0);
    }
}

}  // namespace

void SetYosouKaime(RaceCardModel& model) {
    const Yosou yosou = SetYosou(model.RaLine, model.Runners);
    StorePicks(yosou, model);
    const bool jump_race = RaceLine(model.RaLine).IsJump();
    for (int slot = 0; slot < model.RunnerCount(); ++slot) {
        CardRunner& runner = model.Runner(slot);
        runner.YosouStyle = jump_race ? -1 : StyleDigit(yosou.Runners[slot], runner);
    }
    for (const Column& column : kColumns) StoreColumn(yosou, column, model);
}

}  // namespace sorvan
