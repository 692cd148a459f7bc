#include "sorvanedit/model/sample_race.h"

#include <algorithm>
#include <numeric>

#include "common/racecard/denma_file.h"
#include "common/records/horse_line.h"
#include "common/records/runner_line.h"
#include "common/silks/silks_code.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvanedit {

using namespace sorvan;

namespace {

constexpr int kLongRestDays = 60;

int DaysFromTo(TextView earlier, TextView later) {
    return DaysBetween(ParseYmd(later), ParseYmd(earlier));
}

// The last run in which the horse started, among the full ones.
std::optional<int> LastRun(const CardRunner& runner) {
    for (int run = 0; run < kFullPastRuns; ++run) {
        const KakoLine line = runner.PastRun(run);
        if (line.Year() != 0 && (line.IjyouCode() == 0 || line.IjyouCode() > 3)) return run;
    }
    return std::nullopt;
}

void SetIntervalText(CardRunner& runner, int days) {
    int d = days + 2;
    const int weeks = d / 7;
    if (weeks >= 13) {
        d += 5;
        const int months = d / 30;
        runner.KankakuMonths = months;
        runner.RaceKankaku =
            d % 30 > 12 && months < 13 ? ZenkakuNumber(months) + "ヶ月半"_t : " "_t + ZenkakuNumber(months) + "ヶ月 "_t;
    } else if (weeks >= 2) {
        runner.KankakuWeeks = weeks - 1;
        runner.RaceKankaku = " 中"_t + ZenkakuNumber(weeks - 1) + "週 "_t;
    } else {
        runner.RaceKankaku = " 連　闘 "_t;
    }
}

// The runs of the current campaign: those since the last rest of 60 days or more.
int CampaignStarts(const CardRunner& runner) {
    int starts = 0;
    TextView later;
    for (int run = 0; run < runner.UmaHeader.KakoCount && run < kMaxPastRuns; ++run) {
        const KakoLine line = runner.PastRun(run);
        if (line.Date().ToInt() == 0) break;
        if (line.IsTorikeshi()) continue;
        if (starts > 0 && DaysFromTo(line.Date(), later) >= kLongRestDays) break;
        ++starts;
        later = line.Date();
    }
    return starts;
}

bool ReadRunnerLines(const Lines& lines, int count, RaceCardModel& model) {
    for (int j = 0; j < count; ++j) {
        const auto index = static_cast<std::size_t>(j + 3);
        if (index >= lines.size() || !lines[index].StartsWith("SE")) return false;
        const RunnerLine se(lines[index]);
        if (se.Umaban() != 0 && se.Umaban() != j + 1) return false;
        CardRunner& runner = model.Runners.emplace_back();
        runner.SeLine = lines[index];
        const int ijyou = se.IjyouCode();
        runner.Torikeshi = ijyou >= 1 && ijyou <= 4;
    }
    for (int k = 0; k < count; ++k) {
        const auto index = static_cast<std::size_t>(k + count + 3);
        if (index >= lines.size()) return false;
        const Text& um = lines[index];
        CardRunner& runner = model.Runner(k);
        if (um.IsEmpty()) continue;
        if (!um.StartsWith("UM") || HorseLine(um).UmaKey() != RunnerLine(runner.SeLine).UmaKey()) return false;
        runner.UmLine = um;
    }
    return true;
}

// What the race card takes from the runner's own line when the race day has nothing newer.
void SetOddsAndWeight(CardRunner& runner) {
    const RunnerLine se(runner.SeLine);
    runner.Bataijyu = se.Bataijyu();
    runner.BataijyuZougen = se.ZougenFugou() + se.Field(RunnerLine::kZougenSa);
    if (se.Odds() != 0) {
        runner.TanshoOdds = se.Field(RunnerLine::kOdds);
        runner.UmaNinki = se.Ninki();
    }
}

}  // namespace

std::optional<RaceCardModel> ReadSampleRace(const Lines& lines, std::string_view card_file) {
    if (lines.size() <= 2 || !lines[0].StartsWith("RA")) return std::nullopt;
    RaceCardModel model;
    model.RaLine = lines[0];
    if (lines[1].StartsWith("RC")) model.CourseRecordLine = lines[1];
    if (lines[2].StartsWith("RC")) model.G1RecordLine = lines[2];
    const int count = GetTousu(model.RaLine);
    if (count < 0 || count > kMaxCardRunners || !ReadRunnerLines(lines, count, model)) return std::nullopt;
    if (!ReadDenmaRace(card_file, model)) return std::nullopt;
    const TextView race_date = model.RaLine.View().Field(12, 8);
    for (CardRunner& runner : model.Runners) {
        SetOddsAndWeight(runner);
        SetSampleIntervals(runner, race_date);
    }
    return model;
}

void SetSampleIntervals(CardRunner& runner, TextView race_date) {
    runner.KyuuyouAke = 1;
    runner.KankakuWeeks = 0;
    runner.KankakuMonths = 0;
    runner.Norikae = false;
    for (PastRunValues& values : runner.Kako) values.KankakuDays = 0;

    const std::optional<int> last = LastRun(runner);
    if (!last) {
        runner.RaceKankaku = " 初出走 "_t;
    } else {
        const KakoLine line = runner.PastRun(*last);
        const TextView today = RunnerLine(runner.SeLine).KisyuCode();
        if (line.KisyuCode().ToInt() != 0 && today.ToInt() != 0) runner.Norikae = line.KisyuCode() != today;
        SetIntervalText(runner, DaysFromTo(line.Date(), race_date));
        if (!runner.RaceKankaku.Contains("ヶ月"_t)) runner.KyuuyouAke += CampaignStarts(runner);
    }
    // From each run to the next more recent one; the newest run has none.
    for (int run = 1; run < kFullPastRuns; ++run) {
        const TextView later = runner.PastRun(run - 1).Date();
        const TextView earlier = runner.PastRun(run).Date();
        if (later.ToInt() == 0 || earlier.ToInt() == 0) break;
        runner.Kako[static_cast<std::size_t>(run)].KankakuDays = DaysFromTo(earlier, later);
    }
}

void ApplySampleLayout(RaceCardModel& model, const CardLayout& layout) {
    model.DispOrder.resize(model.Runners.size());
    std::iota(model.DispOrder.begin(), model.DispOrder.end(), 0);
    const OrderMode order = layout.LayoutHeader.Narabi;
    if (!model.Runners.empty() && RunnerLine(model.Runner(0).SeLine).Umaban() != 0 && order != OrderMode::Umaban) {
        const auto key = [&model, order](int slot) {
            const RunnerLine se(model.Runner(slot).SeLine);
            const int value = order == OrderMode::Chakujun ? se.KakuteiJyuni() : se.Ninki();
            return value == 0 ? 1000 : value;  // after all others
        };
        std::ranges::stable_sort(model.DispOrder, {}, key);
    }
    SilksAssigner silks;
    for (CardRunner& runner : model.Runners) runner.FukuCode = silks.Next(RunnerLine(runner.SeLine));
    // Fixed texts stand for what the prediction would say; the figures of the store have no stand-in.
    model.FiguresWorkedOut = false;
    model.YosouReady = true;
    model.YosouPace = -1;
    for (CardRunner& runner : model.Runners) {
        runner.YosouMark = {"◎"_t, "◎"_t};
        runner.YosouShare = {100, 100};
        runner.YosouRank = {1, 1};
        runner.YosouStyle = 0;
    }
}

CardLayout PrepareSampleLayout(const CdeLayout& layout) {
    CdeLayout copy = layout;
    copy.LayoutHeader.KakoCount = std::min(copy.LayoutHeader.KakoCount, kSamplePastRuns);
    return PrepareLayout(std::move(copy));
}

}  // namespace sorvanedit
