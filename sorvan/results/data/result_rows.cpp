#include "sorvan/results/data/result_rows.h"

#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "sorvan/results/data/corner_positions.h"
#include "sorvan/store/time_figure.h"

namespace sorvan {
namespace {

using namespace result_column;

constexpr int kLargestShownNumber = 99;
constexpr int kNotTaken = 999;
constexpr int kNoNinki = 99;

Text NumberUnlessZero(int number) {
    return number != 0 ? ZenkakuNumber(number) : Text();
}

Text NameCell(RunnerLine runner) {
    const Text name = PadSpace(Pad::Right, kNameBytes, GetShownBamei(runner.Bamei()));
    return runner.Blinker() != 0 ? name + "[B]" : name;
}

// There is room for a half kilogram or for the apprentice's mark, not for both.
Text JockeyCell(RunnerLine runner) {
    const TextView tail = runner.Futan() % 10 == 5 ? ".5" : GetMinaraiMark(runner.MinaraiCode());
    return Format("{} {}{}", runner.KisyuRyakusyo(), runner.Field(RunnerLine::kFutan).Left(2), tail);
}

Text MarginCell(RaceLine race, RunnerLine runner) {
    if (runner.IjyouCode() != 0) return GetIjyouName({GetChakujun(runner.Line()), runner.IjyouCode()}, Wording::Long);
    if (runner.KakuteiJyuni() == 1 && race.RecordUpKubun() == 2) return kRecordMark;
    return PadSpace(Pad::Left, 8, GetChakusaName(runner.ChakusaCode()));
}

// 999 is a time that could not be taken.
Text AgariCell(RunnerLine runner) {
    const int tenths = runner.HaronTimeL3();
    const bool taken = tenths != 0 && tenths != kNotTaken;
    return runner.IjyouCode() == 0 && taken ? Format("{:02}.{}", tenths / 10, tenths % 10) : Text();
}

Text CornersCell(RunnerLine runner) {
    Text text;
    for (int corner = 0; corner < RaceLine::kCornerCount; ++corner) {
        if (corner > 0) text += text.Trim().IsEmpty() ? ' ' : '-';
        const int position = runner.CornerJyuni(corner);
        text += position != 0 ? Format("{:3}", position) : Text(3, ' ');
    }
    return text;
}

Text NinkiCell(RunnerLine runner) {
    if (runner.Ninki() == 0 || runner.Ninki() == kNoNinki) return {};
    const int odds = runner.Odds();
    return ZenkakuNumber(runner.Ninki()) + (odds != 0 ? Format("({:3}.{})", odds / 10, odds % 10) : Text());
}

Text WeightCell(RunnerLine runner) {
    const int weight = runner.Bataijyu();
    if (weight == 0 || weight == RunnerLine::kNotWeighed) return {};
    const int change = runner.Field(RunnerLine::kZougenSa).ToInt(RunnerLine::kNotWeighed);
    if (change == RunnerLine::kNotWeighed) return IntToText(weight);
    if (change == 0) return Format("{}(±0)", weight);
    return Format("{}({}{:2})", weight, runner.ZougenFugou(), std::min(change, kLargestShownNumber));
}

Text FigureCell(TimeFigure time) {
    if (time.Figure == kNoFigure) return {};
    return time.Adjusted ? Format("+{:2}", std::min(time.Figure, kLargestShownNumber)) : Format("{:3}", time.Figure);
}

Lines RunnerCells(RaceLine race, RunnerLine runner) {
    Lines cells(kCount);
    if (runner.Line().IsEmpty()) {
        cells[kName] = "？"_t;
        return cells;
    }
    cells[kPlace] = NumberUnlessZero(runner.KakuteiJyuni());
    cells[kWaku] = NumberUnlessZero(runner.Wakuban());
    cells[kUmaban] = NumberUnlessZero(runner.Umaban());
    cells[kName] = NameCell(runner);
    if (runner.Barei() != 0) {
        cells[kSex] = Format("{}{:2}", GetSexName(runner.SexCode()), runner.Barei());
        cells[kJockey] = JockeyCell(runner);
    }
    if (runner.TimeInTenths() != 0) cells[kTime] = FormatTime(runner.TimeInTenths());
    cells[kMargin] = MarginCell(race, runner);
    cells[kAgari] = AgariCell(runner);
    cells[kCorners] = CornersCell(runner);
    cells[kNinki] = NinkiCell(runner);
    cells[kWeight] = WeightCell(runner);
    return cells;
}

// With what it was before, if the race was moved to another surface or distance.
Text TrackText(RaceLine race) {
    const TextView surface = GetTrackName(race.TrackCode());
    const TextView before = GetTrackName(race.TrackCodeBefore());
    const bool moved = race.KyoriBefore() != 0 && race.TrackCodeBefore() != 0 &&
                       (race.KyoriBefore() != race.Kyori() || before != surface);
    Text text = moved ? Format("{}{}→", before, race.KyoriBefore()) : Text();
    text += surface + GetMawariName(race.TrackCode(), MawariParts::Both);
    if (const TextView division = race.CourseKubun().TrimRight(); !division.IsEmpty()) text += division + ' ';
    return text;
}

}  // namespace

Lines GetResultHeadings(RaceLine race) {
    const TextView agari = race.IsJump() ? "平均"_t : "３Ｆ"_t;
    return {"着", "枠", "馬", "馬名", "性齢", "騎手", "ﾀｲﾑ", "着差", agari, "通過順", "人気", "体重", "指"};
}

std::vector<ResultRow> MakeResultRows(const DataStore& store, RaceResult result) {
    DeriveCornerPositions(result);
    const RaceLine race = result.Race();
    const bool is_final = race.DataKubun() == "7";
    const Text pace = is_final ? GetPace(store, race.RaceKey()) : Text();

    std::vector<ResultRow> rows;
    for (const int slot : FinishOrder(result.ResultUma)) {
        const RunnerLine runner = result.Runner(slot);
        Lines cells = RunnerCells(race, runner);
        if (is_final && !runner.Line().IsEmpty()) {
            cells[kFigure] = FigureCell(GetTimeFigure(store, race, runner, PaceEntry(pace)));
        }
        rows.push_back({runner.Line(), std::move(cells)});
    }
    return rows;
}

Text GetShownBamei(TextView bamei) {
    return ZenkakuTrim(bamei);
}

RaceBanner MakeRaceBanner(RaceLine race) {
    const RaceKeyView key = race.Key();
    const Text date = Format("{}年{}月{}日", key.Year().ToInt(), key.Month().ToInt(), key.Day().ToInt());
    const Text weather = Format("{}・{}", GetTenkoName(race.TenkoCode()), GetBabaName(race.BabaCode()));
    const Text terms = Format("{}{}  {} {}", GetSyubetuName(race.SyubetuCode(), Wording::Long),
                              GetGradeName(race.JyokenCode(), race.GradeCode(), CharWidth::Full, race.Date()),
                              GetKigouName(race.KigouCode()), GetJyuryoName(race.JyuryoCode()));
    const Text number = race.RaceNum() != 0 ? ZenkakuNumber(race.RaceNum()) + "Ｒ"_t : Text();
    return {.Conditions = Format("{} {}{}m {}（{}）", date, TrackText(race), race.Kyori(), weather, terms),
            .Course = GetJyouName(race.JyouCode()),
            .Name = number + GetRaceNameShort(race.Line(), {.WithKai = true, .WithGrade = true})};
}

}  // namespace sorvan
