#include "sorvan/racecard/logic/denma_text.h"

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "sorvan/state/product.h"

namespace sorvan {
namespace {

constexpr int kPicksRule = 76;
constexpr int kCardRule = 79;

Text R(int number) {
    return PadSpace(Pad::Left, 2, IntToText(number));
}

bool IsValid(const UmarenPair& pair) {
    return pair.First != -1 && pair.Second != -1;
}

// Until the numbers are drawn the prediction's picks name slots, which would mislead on paper.
struct Picks {
    int Tansho = -1;
    std::array<UmarenPair, 6> Umaren{};

    static Picks Of(const RaceCardModel& model) {
        if (model.Runners.empty() || RunnerLine(model.Runner(0).SeLine).Umaban() == 0) return {};
        return {model.YosouTansho, model.YosouUmaren};
    }
    bool IsEmpty() const { return Tansho == -1 && !IsValid(Umaren[0]); }
};

TextView YoubiOf(int code) {
    const TextView name = GetYoubiName(code);
    return name.IsEmpty() ? "？"_t : name;
}

Text PicksLine(const RaceLine& race, const Picks& picks) {
    Text line = R(race.Key().RaceNum().ToInt()) + "R  ";
    line += picks.Tansho != -1 ? R(picks.Tansho) + " " : Text("   ");
    for (const UmarenPair& pair : picks.Umaren)
        line += IsValid(pair) ? Format("{}-{} ", R(pair.First), R(pair.Second)) : Text(6, ' ');
    return line + " | " + PadSpace(Pad::Right, 28, GetRaceNameShort(race.Line(), {})) + " ";
}

Lines PicksHeading(const RaceLine& race) {
    const RaceKeyView key = race.Key();
    const Text heading =
        Format("{} {}年 {}回 {}日目 {}月 {}日({}) [9999] {} Ver{}", GetJyouName(key.JyouCode()), key.Year().ToInt(),
               R(key.Kaiji().ToInt()), R(key.Nichiji().ToInt()), R(key.Month().ToInt()), R(key.Day().ToInt()),
               YoubiOf(race.YoubiCode()), ProductName, VersionText);
    return {Text(kPicksRule, '-'), heading, Text(kPicksRule, '-')};
}

Text PicksText(const Picks& picks) {
    Text text;
    if (picks.Tansho != -1) text += "単勝 "_t + ZenkakuNumber(picks.Tansho) + "　"_t;
    for (std::size_t i = 0; i < picks.Umaren.size(); ++i) {
        const UmarenPair& pair = picks.Umaren[i];
        if (!IsValid(pair)) continue;
        if (i == 0) text += "馬連 "_t;
        text += ZenkakuNumber(pair.First) + "－"_t + ZenkakuNumber(pair.Second) + "　"_t;
    }
    return text.EndsWith("　"_t) ? text.Left(text.Length() - 2) : text;
}

TextView StyleName(int style) {
    static const TextView kNames[] = {"逃"_t, "先"_t, "差"_t, "追"_t};
    return style >= 1 && style <= 4 ? kNames[style - 1] : "？"_t;
}

Text RankText(int rank) {
    if (rank == 0) return "？"_t;
    return rank == -1 ? Text("－"_t) : R(rank);
}

// " ◎[12.3%( 1)]" for each of the two ratings; nothing where the share is 0.
Text RatingsOf(const CardRunner& runner) {
    Text text;
    for (std::size_t column = 0; column < 2; ++column) {
        if (runner.Torikeshi) {
            text += " …[ 取消(－)]"_t;
        } else if (const int share = runner.YosouShare[column]; share > 0) {
            // Tenths of a percent, padded to three places but never cut: a lone runner's 1000 reads 100.0.
            const Text digits = share < 100 ? PadSpace(Pad::Left, 3, IntToText(share)) : IntToText(share);
            const int whole = digits.Length() - 1;
            text += " " + runner.YosouMark[column] + "[" + digits.Left(whole) + "." + digits.Field(whole + 1, 1) +
                    "%(" + RankText(runner.YosouRank[column]) + ")]";
        }
    }
    return text;
}

// Before the draw the frame and the horse number are 0: a blank of the same width keeps the columns.
Text DrawnNumber(int number) {
    return number == 0 ? Text("　"_t) : ZenkakuNumber(number);
}

// Empty while the post time is not set, 0000 in the record.
Text PostTimeText(TextView hhmm) {
    return hhmm.ToInt() == 0 ? Text() : hhmm.Left(2) + ":" + hhmm.Field(3, 2) + "発走 "_t;
}

// "57.5"; blanks of the same width while the weight is not set.
Text FutanText(TextView tenths) {
    return tenths.ToInt() == 0 ? Text(4, ' ') : tenths.Left(2) + "." + tenths.Field(3, 1);
}

Text RunnerText(const RaceLine& race, const CardRunner& runner) {
    const RunnerLine line(runner.SeLine);
    const Text name = PadSpace(Pad::Right, 18, ZenkakuTrim(line.Bamei()));
    const TextView futan = line.Line().Field(RunnerLine::kFutan);
    Text text = DrawnNumber(line.Wakuban()) + " " + DrawnNumber(line.Umaban()) + " " + name + " " +
                PadSpace(Pad::Right, 8, line.KisyuRyakusyo()) + GetMinaraiMark(line.MinaraiCode()) + FutanText(futan);
    if (!race.IsJump()) text += " " + StyleName(runner.YosouStyle);
    return text + RatingsOf(runner);
}

bool AddPicks(const RaceCardModel& model, bool with_heading, Lines& lines) {
    const RaceLine race(model.RaLine);
    const Picks picks = Picks::Of(model);
    if (picks.IsEmpty()) return false;
    if (with_heading) {
        if (!lines.empty()) lines.emplace_back();
        for (Text& line : PicksHeading(race)) lines.push_back(std::move(line));
    }
    lines.push_back(PicksLine(race, picks));
    return true;
}

void AddCard(const RaceCardModel& model, Lines& lines) {
    const RaceLine race(model.RaLine);
    const RaceKeyView key = race.Key();
    if (!lines.empty()) lines.emplace_back();
    // The class already carries its "万".
    lines.push_back(key.Year() + "年"_t + ZenkakuNumber(key.Month().ToInt()) + "月"_t +
                    ZenkakuNumber(key.Day().ToInt()) + "日 "_t + PostTimeText(race.HassoTime()) +
                    GetSyubetuName(race.SyubetuCode(), Wording::Long) +
                    GetGradeName(race.JyokenCode(), race.GradeCode(), CharWidth::Full, race.Date()));
    lines.push_back(GetJyouName(key.JyouCode()) + ZenkakuNumber(key.RaceNum().ToInt()) + "Ｒ "_t +
                    GetRaceNameShort(race.Line(), {.WithKai = true, .WithGrade = true}) + " " +
                    GetTrackName(race.TrackCode()) + GetMawariName(race.TrackCode(), MawariParts::Both) +
                    IntToText(race.Kyori()) + "m");
    if (Text picks = PicksText(Picks::Of(model)); !picks.IsEmpty()) lines.push_back(std::move(picks));
    lines.emplace_back(kCardRule, '-');
    for (const CardRunner& runner : model.Runners) lines.push_back(RunnerText(race, runner));
    lines.emplace_back(kCardRule, '-');
}

}  // namespace

bool MakeDenmaText(const RaceCardModel& model, DenmaTextKind kind, Lines& lines) {
    if (kind == DenmaTextKind::Card) {
        AddCard(model, lines);
        return true;
    }
    return AddPicks(model, kind == DenmaTextKind::PicksWithHeading, lines);
}

void EndPicksText(Lines& lines) {
    lines.emplace_back(kPicksRule, '-');
}

}  // namespace sorvan
