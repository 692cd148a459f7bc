#include "sorvan/racecard/logic/page_defaults.h"

#include "common/records/odds_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

// The first odds line holds three sorts of bet, each of the others one.
const Text& LineOf(const RaceCardModel& model, OddsTab tab) {
    return model.OddsLines.at(static_cast<std::size_t>(std::max(static_cast<int>(tab) - 2, 0)));
}

bool IsOnSale(const RaceCardModel& model, OddsTab tab) {
    const TextView line = LineOf(model, tab);
    if (tab == OddsTab::Fukusho) return WinOddsLine(line).FukushoFlag() != 0;
    if (tab == OddsTab::Wakuren) return WinOddsLine(line).WakurenFlag() != 0;
    return OddsLine(line).HatsubaiFlag() != 0;
}

OddsTab Substitute(const RaceCardModel& model, OddsTab unsold, int odds_kind) {
    if (odds_kind == 0 || odds_kind == 1) return static_cast<OddsTab>(odds_kind);
    if (unsold == OddsTab::Sanrentan && IsOnSale(model, OddsTab::Sanrenpuku)) return OddsTab::Sanrenpuku;
    return IsOnSale(model, OddsTab::Wakuren) ? OddsTab::Tansho : OddsTab::Umaren;
}

}  // namespace

OddsTabs GetOddsTabs(const RaceCardModel& model, OddsTab current, int odds_kind) {
    OddsTabs tabs;
    for (int tab = 0; bool& enabled : tabs.Enabled) enabled = !LineOf(model, static_cast<OddsTab>(tab++)).IsEmpty();
    tabs.Count = static_cast<int>(std::ranges::count(tabs.Enabled, true));
    tabs.Chosen = odds_kind >= 0 && odds_kind < tabs.Count ? static_cast<OddsTab>(odds_kind) : current;
    if (tabs.Enabled.front() && !IsOnSale(model, tabs.Chosen)) tabs.Chosen = Substitute(model, tabs.Chosen, odds_kind);
    return tabs;
}

Lines GetSankouJikuItems(const RaceCardModel& model) {
    Lines items{"全馬"};
    for (const CardRunner& runner : model.Runners) {
        const RunnerLine line(runner.SeLine);
        const Text number = line.Umaban() == 0 ? Text("  ") : Format("{:2}", line.Umaban());
        items.push_back(number + ZenkakuTrim(line.Bamei()));
    }
    return items;
}

SankouSurfaces GetSankouSurfaces(const RaceCardModel& model) {
    const int track = RaceLine(model.RaLine).TrackCode();
    return {.Siba = RaceLine::TakesSibaBaba(track),
            .Dirt = track > RaceLine::kLastTurfTrack,
            .Shougai = RaceLine::IsJumpTrack(track)};
}

}  // namespace sorvan
