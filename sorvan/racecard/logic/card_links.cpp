#include "sorvan/racecard/logic/card_links.h"

#include <set>
#include <utility>

#include "common/records/keys.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/state/race_click.h"

namespace sorvan {
namespace {

// The result window takes from the settings whether to bring its comments along.
void OpenResult(const WindowRequest& request, Options& settings, Navigator& windows) {
    struct Restore {
        bool& Setting;
        bool Value;
        ~Restore() { Setting = Value; }
    } const restore{settings.SeisekiComment, std::exchange(settings.SeisekiComment, settings.LinkComment)};
    windows.OpenWindow(request);
}

void OpenComments(TextView race_key, const DataStore& store, Navigator& windows) {
    const Lines lines = store.GetRaceData(race_key);
    if (lines.empty()) return;
    windows.OpenWindow({SubWindowKind::Comment, lines.front(), {lines.begin() + 1, lines.end()}});
}

void OpenPastRace(const Text& race_key, const Text& horse_ids, bool with_ctrl, Options& settings,
                  const DataStore& store, Navigator& windows) {
    const RaceClick click = ChooseRaceClick(with_ctrl, settings, windows, settings.LinkDouga);
    if (click.Plays) windows.PlayRace(race_key, horse_ids);
    if (settings.LinkSeiseki && click.OpensResult) {
        OpenResult({.Kind = SubWindowKind::Seiseki, .Key = race_key, .MarkKettoNums = horse_ids}, settings, windows);
    } else if (settings.LinkComment) {
        OpenComments(race_key, store, windows);
    }
    if (settings.LinkKaisai) windows.OpenWindow({SubWindowKind::Kaisai, race_key});
}

}  // namespace

void FollowLink(const LinkClick& click, const RaceCardModel& model, Options& settings, const DataStore& store,
                Navigator& windows) {
    const RunnerLine runner(model.Runner(click.Slot).SeLine);
    const KakoLine run = model.Runner(click.Slot).PastRun(click.Kako);
    switch (click.Link) {
        case CardLink::None: break;
        case CardLink::RaceResult:
            windows.OpenWindow({SubWindowKind::Seiseki, RaceLine(model.RaLine).RaceKey()});
            break;
        case CardLink::Horse: windows.OpenWindow({SubWindowKind::Uma, runner.UmaKey()}); break;
        case CardLink::Trainer: windows.OpenWindow({SubWindowKind::CKData, "CH" + runner.ChokyosiCode()}); break;
        case CardLink::Jockey: windows.OpenWindow({SubWindowKind::CKData, "KS" + runner.KisyuCode()}); break;
        case CardLink::KakoResult:
            if (run.Exists())
                OpenPastRace(run.RaceKey(), JoinCardHorseIds(model), click.WithCtrl, settings, store, windows);
            break;
        case CardLink::KakoCard:
            if (run.Exists() && RaceKeyView(run.RaceKey()).IsChuo()) {
                windows.OpenRaceCard({.RaceKey = run.RaceKey(), .ResultsFinal = true, .MayDownload = false});
            }
            break;
    }
}

Text JoinCardHorseIds(const RaceCardModel& model) {
    Text ids;
    for (const CardRunner& runner : model.Runners) {
        // The id that every horse without a registration number shares would mark all of them.
        const TextView uma_key = RunnerLine(runner.SeLine).UmaKey();
        if (uma_key != kNoUmaKey) ids += uma_key + '*';
    }
    return ids;
}

Lines ListPastRaces(const RaceCardModel& model) {
    std::set<TextView> keys;
    for (const CardRunner& runner : model.Runners) {
        for (int run = 0; run < runner.UmaHeader.KakoCount; ++run) keys.insert(runner.PastRun(run).RaceKey());
    }
    return {keys.begin(), keys.end()};
}

}  // namespace sorvan
