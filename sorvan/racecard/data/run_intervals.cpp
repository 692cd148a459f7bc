#include "sorvan/racecard/data/run_intervals.h"

#include <optional>

#include "common/records/runner_line.h"
#include "common/text/dates.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

// A rest of this many days ends a campaign.
constexpr int kLongRestDays = 60;

int DaysFromTo(TextView earlier, TextView later) {
    return DaysBetween(ParseYmd(later), ParseYmd(earlier));
}

// The newest of the full runs in which the horse started.
std::optional<int> LastStart(const CardRunner& runner) {
    for (int run = 0; run < kFullPastRuns; ++run) {
        if (runner.PastRun(run).Exists() && !runner.PastRun(run).IsTorikeshi()) return run;
    }
    return std::nullopt;
}

void SetKankaku(CardRunner& runner, int days) {
    const int weeks = (days + 2) / 7;
    if (weeks < 2) {
        runner.RaceKankaku = " 連　闘 ";
    } else if (weeks <= 12) {
        runner.KankakuWeeks = weeks - 1;
        runner.RaceKankaku = Format(" 中{}週 ", ZenkakuNumber(runner.KankakuWeeks));
    } else {
        runner.KankakuMonths = (days + 7) / 30;
        const Text months = ZenkakuNumber(runner.KankakuMonths);
        const bool and_a_half = (days + 7) % 30 > 12 && runner.KankakuMonths < 13;
        runner.RaceKankaku = and_a_half ? Format("{}ヶ月半", months) : Format(" {}ヶ月 ", months);
    }
}

int CountCampaignStarts(const CardRunner& runner, int last_start) {
    int starts = 1;
    TextView later = runner.PastRun(last_start).Date();
    for (int index = last_start + 1; index < runner.UmaHeader.KakoCount; ++index) {
        const KakoLine run = runner.PastRun(index);
        if (run.Date().ToInt() == 0) break;
        if (run.IsTorikeshi()) continue;
        if (DaysFromTo(run.Date(), later) >= kLongRestDays) break;
        ++starts;
        later = run.Date();
    }
    return starts;
}

void SetDayGaps(CardRunner& runner, TextView race_date) {
    TextView later = race_date;
    for (int run = 0; PastRunValues & values : runner.Kako) {
        const TextView date = runner.PastRun(run++).Date();
        if (date.ToInt() == 0) break;
        values.KankakuDays = DaysFromTo(date, later);
        later = date;
    }
}

}  // namespace

void SetRunIntervals(CardRunner& runner, TextView race_date) {
    SetDayGaps(runner, race_date);
    const std::optional<int> last_start = LastStart(runner);
    if (!last_start) {
        runner.RaceKankaku = " 初出走 ";
        return;
    }
    const KakoLine last = runner.PastRun(*last_start);
    // A code of 0 is a jockey not known: in the past run, or today before the jockey is named.
    const TextView today = RunnerLine(runner.SeLine).KisyuCode();
    runner.Norikae =
        last.KisyuCode().ToInt() != 0 && today.ToInt() != 0 && !runner.Torikeshi && last.KisyuCode() != today;
    SetKankaku(runner, DaysFromTo(last.Date(), race_date));
    if (runner.KankakuMonths == 0) runner.KyuuyouAke = 1 + CountCampaignStarts(runner, *last_start);
}

}  // namespace sorvan
