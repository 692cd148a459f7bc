#include "sorvan/racecard/logic/run_coloring.h"

#include "common/records/race_line.h"
#include "common/text/race_facts.h"
#include "sorvan/store/jouken.h"

namespace sorvan {
namespace {

constexpr int kMostPicks = 20;

std::uint8_t& MarkOf(IrowakeTable& table, RunPlace place) {
    return table.at(static_cast<std::size_t>(place.Slot)).at(static_cast<std::size_t>(place.Run));
}

int TrackClass(const KakoLine& run) {
    const int track = run.TrackCode();
    if (track == 0) return 0;
    return track <= RaceLine::kLastTurfTrack ? 1 : RaceLine::IsJumpTrack(track) ? 3 : 2;
}

int JyouClass(const KakoLine& run, const RaceLine& race) {
    if (run.JyouCode() == race.JyouCode()) return 1;
    return RaceKeyView(run.RaceKey()).IsChuo() ? run.JyouCode().ToInt() + 1 : 12;
}

int SakaClass(const KakoLine& run) {
    return HasSlopedStraight(run.JyouCode(), run.Year()) ? 1 : 2;
}

int KyoriClass(const KakoLine& run, const RaceLine& race, const Options& settings) {
    const bool run_jumps = RaceLine::IsJumpTrack(run.TrackCode());
    if (race.IsJump()) return run_jumps ? 1 : 3;
    if (run_jumps) return 3;
    if (run.Kyori() == race.Kyori()) return 1;
    const auto near = GetKinkyori(settings.KinkyoriTable, race.Kyori());
    return near && run.Kyori() >= near->Lower && run.Kyori() <= near->Upper ? 2 : 3;
}

int RankClass(const KakoLine& run, const RaceLine& race) {
    const int today = GetClassRank(race.JyokenCode(), {}, GradedRaces::AsOpen);
    const int then = GetClassRank(run.JyokenCode(), {}, GradedRaces::AsOpen);
    return today == then ? 1 : today < then ? 2 : 3;
}

// Fillies only, open to all, or open to foreign-bred horses too.
int GenteiClass(const KakoLine& run) {
    if (run.IsHinbaOnly()) return 1;
    const TextView kigou = run.KigouCode();
    return kigou.At(1) == 'A' || kigou.At(1) == 'N' ? 3 : 2;
}

int TimesaClass(const KakoLine& run) {
    const int tenths = run.TimeDiffTenths();
    if (run.Chakujun() == 0) return 0;
    if (run.Chakujun() == 1) return tenths >= 10 ? 1 : tenths >= 5 ? 2 : 3;
    if (tenths <= 9) return tenths + 4;
    return tenths <= 14 ? 14 : tenths <= 19 ? 15 : 16;
}

int ClassOfRun(IrowakeMode mode, const KakoLine& run, const RaceLine& race, const Options& settings) {
    if (!run.Exists()) return 0;
    switch (mode) {
        case IrowakeMode::Track: return TrackClass(run);
        case IrowakeMode::Jyou: return JyouClass(run, race);
        case IrowakeMode::Saka: return SakaClass(run);
        case IrowakeMode::Kyori: return KyoriClass(run, race, settings);
        case IrowakeMode::Class: return RankClass(run, race);
        case IrowakeMode::Gentei: return GenteiClass(run);
        case IrowakeMode::Kyakusitu: return run.KyakusituCode();
        case IrowakeMode::Baba: return run.BabaCode();
        case IrowakeMode::Timesa: return TimesaClass(run);
        default: return 0;
    }
}

IrowakeTable ClassRuns(IrowakeMode mode, const RaceCardModel& model, const Options& settings) {
    const RaceLine race(model.RaLine);
    IrowakeTable classes{};
    for (int slot = 0; slot < model.RunnerCount(); ++slot) {
        for (int run = 0; run < kFullPastRuns; ++run) {
            const int mark = ClassOfRun(mode, model.Runner(slot).PastRun(run), race, settings);
            MarkOf(classes, {slot, run}) = static_cast<std::uint8_t>(mark);
        }
    }
    return classes;
}

std::vector<RunPlace> RunsInRace(const RaceCardModel& model, TextView race_key, int first_slot) {
    std::vector<RunPlace> places;
    for (int slot = first_slot; slot < model.RunnerCount(); ++slot) {
        for (int run = 0; run < kFullPastRuns; ++run) {
            if (model.Runner(slot).PastRun(run).RaceKey() == race_key) places.push_back({slot, run});
        }
    }
    return places;
}

// The groups are numbered from the newest runs on. Only later runners are searched, so a race can fall into two.
IrowakeTable GroupSharedRaces(const RaceCardModel& model) {
    IrowakeTable classes{};
    std::uint8_t group = 1;
    for (int run = 0; run < kFullPastRuns; ++run) {
        for (int slot = 0; slot < model.RunnerCount(); ++slot) {
            const KakoLine line = model.Runner(slot).PastRun(run);
            if (MarkOf(classes, {slot, run}) != 0 || !line.Exists()) continue;
            const std::vector<RunPlace> rivals = RunsInRace(model, line.RaceKey(), slot + 1);
            if (rivals.empty()) continue;
            for (const RunPlace rival : rivals) MarkOf(classes, rival) = group;
            MarkOf(classes, {slot, run}) = group++;
        }
    }
    return classes;
}

// 0 when all are in use.
std::uint8_t FindFreeGroup(const IrowakeTable& classes) {
    for (std::uint8_t group = 1; group <= kMostPicks; ++group) {
        const auto carries = [&](const auto& runs) { return std::ranges::find(runs, group) != runs.end(); };
        if (std::ranges::none_of(classes, carries)) return group;
    }
    return 0;
}

}  // namespace

void SetIrowake(Irowake& coloring, const RaceCardModel& model, const Options& settings) {
    switch (coloring.Mode) {
        case IrowakeMode::Normal:
        case IrowakeMode::Select: break;
        case IrowakeMode::Douitu: coloring.Mark.Class = GroupSharedRaces(model); break;
        case IrowakeMode::Mouse: coloring.Mark = {}; break;
        default: coloring.Mark.Class = ClassRuns(coloring.Mode, model, settings);
    }
}

void ChooseIrowakeMode(Irowake& coloring, IrowakeMode mode, const RaceCardModel& model, const Options& settings) {
    coloring.Mode = mode;
    if (mode == IrowakeMode::Select) coloring.Mark = {};
    SetIrowake(coloring, model, settings);
}

Text SetIrowakeRace(IrowakeMark& marks, const RaceCardModel& model, RunPlace clicked) {
    if (clicked.Run >= kFullPastRuns) return "過去11走以前のレースは、色分けできません。";
    const KakoLine line = model.Runner(clicked.Slot).PastRun(clicked.Run);
    if (!line.Exists()) return {};

    const bool was_picked = MarkOf(marks.Selected, clicked) == 1;
    const std::uint8_t group = was_picked ? 0 : FindFreeGroup(marks.Class);
    if (!was_picked && group == 0) return "色分けを選択できるレースは、20レースまでです。";

    const std::vector<RunPlace> runs = RunsInRace(model, line.RaceKey(), 0);
    const bool shared = std::ranges::any_of(runs, [&](RunPlace run) { return run.Slot != clicked.Slot; });
    const bool picks = shared && !was_picked;
    for (const RunPlace run : runs) {
        MarkOf(marks.Class, run) = picks ? group : 0;
        MarkOf(marks.Selected, run) = picks ? 1 : 0;
    }
    return {};
}

}  // namespace sorvan
