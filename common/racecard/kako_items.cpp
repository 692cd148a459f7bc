// The texts of the past-run items, whose codes begin with 2.
#include "common/racecard/item_rules.h"
#include "common/text/code_names.h"
#include "common/text/text_helpers.h"

namespace sorvan::item_rules {
namespace {

Text TwoDigits(int number) {
    return Format("{:2}", number);
}

Text PlaceText(int number, const CdeItemRecord& item) {
    if (number < 1) return {};
    return item.Flag1() ? ZenkakuNumber(number) : TwoDigits(number);
}

Value MeetingNumber(const Source& s, int number) {
    return number == 0 && s.Item.Flag2() ? Nothing() : TwoDigits(number);
}

// The oldest run held has no race before it: its gap stays 0.
Value Kankaku(const Source& s) {
    const int days = s.Runner.DaysBefore(s.Kako);
    return s.Kako + 1 < kMaxPastRuns && days > 0 ? IntToText(days) : Nothing();
}

Text RunClass(const KakoLine& run, TextView grade_code, CharWidth width) {
    return FittedGradeName(run.JyokenCode(), grade_code, width, run.Date());
}

// A prize class for fillies and mares reads "1000牝" for "1000万", and "1勝牝" for "1勝クラス".
Text MarkFillies(Text class_name, const KakoLine& run) {
    if (!run.IsHinbaOnly()) return class_name;
    if (const int wins = GetClassWins(run.JyokenCode(), run.Date()); wins != 0 && class_name.Contains("勝"_t)) {
        return IntToText(wins) + "勝牝"_t;
    }
    return class_name.Field(5, 2) == "万"_t ? class_name.Left(4) + "牝"_t : class_name;
}

Value NameOrClass(const Source& s) {
    const KakoLine run = s.Run();
    if (!NameText(run.Ryakusyo3()).IsEmpty()) return run.Ryakusyo3();
    if (GetClassWins(run.JyokenCode(), run.Date()) != 0) return MarkFillies(RunClass(run, {}, CharWidth::Full), run);
    return MarkFillies(ClassText(run.JyokenCode(), "ＯＰ"_t, {}), run);
}

Value Grade(const Source& s) {
    const KakoLine run = s.Run();
    const Text name = RunClass(run, run.GradeCode(), s.Item.Option1 == 1 ? CharWidth::Full : CharWidth::Half);
    return MarkFillies(run.IsMini() ? name.Trim() : name, run);
}

Value Track(const Source& s) {
    const KakoLine run = s.Run();
    Text text = GetTrackName(run.TrackCode());
    if (s.Item.Flag2()) text += GetMawariName(run.TrackCode(), MawariParts::Direction);
    if (s.Item.Flag3()) text += GetMawariName(run.TrackCode(), MawariParts::Course);
    if (s.Item.Flag4()) text += run.CourseKubun().TrimRight();
    return text;
}

Value Tenko(const Source& s) {
    if (s.Run().IsMini()) return Nothing();
    return s.Run().TenkoCode() > 0 ? TenkoText(s.Run().TenkoCode(), s.Item) : Text();
}

Value Wakuban(const Source& s) {
    const int frame = s.Run().Wakuban();
    if (frame < 1) return {};
    if (s.Item.Flag2()) return MaruNumber(frame);
    return s.Item.Flag1() ? ZenkakuNumber(frame) : IntToText(frame);
}

Value Umaban(const Source& s) {
    const int number = s.Run().Umaban();
    return s.Item.Flag2() && number > 0 ? MaruNumber(number) : PlaceText(number, s.Item);
}

Value Bataijyu(const Source& s) {
    const int weight = s.Run().Bataijyu();
    if (weight == RunnerLine::kNotWeighed) return " ？"_t;
    return weight == 0 ? Text() : Format("{:3}", weight);
}

// A run without a body weight (abroad, or not weighed) has no change: its stored change reads 0 all the same.
Value Zougen(const Source& s) {
    const KakoLine run = s.Run();
    if (run.IsMini()) return Nothing();
    return run.Bataijyu() == 0 ? Text() : ZougenText(run.ZougenFugou(), run.ZougenSa());
}

Value Corners(const Source& s) {
    const KakoLine run = s.Run();
    return CornersText({run.Corner(1), run.Corner(2), run.Corner(3), run.Corner(4)});
}

Value TimeDiff(const Source& s) {
    const TextView field = s.Run().TimeDiff();
    if (s.Run().IsTorikeshi() || field == RunnerLine::kNoTimeDiff) return Nothing();
    return field == "0000" ? Text() : TimeDiffText(field, s.Item);
}

Value Aite(const Source& s) {
    const KakoLine run = s.Run();
    if (run.IjyouCode() != 0 && s.Item.Flag1()) {
        return GetIjyouName({run.Chakujun(), run.IjyouCode()}, Wording::Long).TrimRight();
    }
    return run.IsMini() ? Nothing() : NameText(run.AiteBamei());
}

Value Pace(const Source& s) {
    if (s.Run().IsMini()) return Nothing();
    if (!s.Model.FiguresWorkedOut) return Text();
    const int grade = s.RunValues().PaceGrade;
    return grade >= -1 && grade <= 8 ? PaceText(grade) : Text();
}

Value TimeFigure(const Source& s) {
    if (!s.Model.FiguresWorkedOut) return Text();
    const PastRunValues& values = s.RunValues();
    if (values.TimeFigure == -1) return TextView("   ?");
    return Text(1, values.AgariBonus > 0 ? '+' : ' ') + PadSpace(Pad::Left, 3, IntToText(values.TimeFigure));
}

using S = const Source&;

// clang-format off
constexpr Rule<TextFunction> kRules[] = {
    // The meeting
    {"2A01", [](S s) -> Value { return s.Run().Field(kako_field::kYear).Right(s.Item.Flag2() ? 2 : 4); }},
    {"2A02", [](S s) -> Value { return TwoDigits(s.Run().Month()); }},
    {"2A03", [](S s) -> Value { return TwoDigits(s.Run().Day()); }},
    {"2A04", [](S s) -> Value { return (s.Item.Flag2() ? GetJyouChar : GetJyouName)(s.Run().JyouCode()); }},
    {"2A05", [](S s) { return MeetingNumber(s, s.Run().Kaiji()); }},
    {"2A06", [](S s) { return MeetingNumber(s, s.Run().Nichiji()); }},
    {"2A07", [](S s) { return MeetingNumber(s, s.Run().RaceNum()); }},
    {"2A08", Kankaku},
    // The race
    {"2B01", NameOrClass},
    {"2B02", Grade},
    {"2B03", [](S s) { return s.Run().IsMini() ? Nothing() : GetSyubetuName(s.Run().SyubetuCode(), Wording::Short); }},
    {"2B04", [](S s) -> Value { return GetKigouName(s.Run().KigouCode().Left(s.Item.Flag1() ? 3 : 2)); }},
    {"2B05", [](S s) -> Value { return GetJyuryoName(s.Run().JyuryoCode()); }},
    {"2B06", [](S s) -> Value { return RunClass(s.Run(), {}, CharWidth::Full); }},
    {"2B07", [](S s) -> Value { return Format("{:4}", s.Run().Kyori()); }},
    {"2B08", Track},
    {"2B09", [](S s) -> Value { return s.Run().TorokuTousu() > 0 ? TwoDigits(s.Run().TorokuTousu()) : Text(); }},
    {"2B10", Tenko},
    {"2B11", [](S s) -> Value { return GetBabaName(s.Run().BabaCode()); }},
    // The entry
    {"2C01", Wakuban},
    {"2C02", Umaban},
    {"2C03", [](S s) -> Value { return NameText(s.Run().KisyuName()); }},
    {"2C04", [](S s) -> Value { return FutanText(s.Run().Futan()); }},
    {"2C05", [](S s) -> Value { return GetMinaraiMark(s.Run().MinaraiCode()); }},
    {"2C06", [](S s) { return Marker(s.Run().Blinker() != 0); }},
    // Odds and weight
    {"2D01", [](S s) -> Value { return s.Run().IsTorikeshi() ? Text() : OddsText(s.Run().Odds()); }},
    {"2D02", [](S s) { return s.Run().Ninki() < 1 ? Nothing() : TwoDigits(s.Run().Ninki()); }},
    {"2D03", Bataijyu},
    {"2D04", Zougen},
    // The result
    {"2E01", [](S s) -> Value { return IjyouText(s.Run().Chakujun(), s.Run().IjyouCode(), s.Item); }},
    {"2E02", [](S s) -> Value { return PlaceText(s.Run().Chakujun(), s.Item); }},
    {"2E03", [](S s) -> Value { return PlaceText(s.Run().KakuteiJyuni(), s.Item); }},
    {"2E04", [](S s) -> Value { return s.Run().Time().ToInt() == 0 ? Text() : Format("{:04}", s.Run().Time().ToInt()); }},
    {"2E05", Corners},
    {{"2E06", "2E09"}, [](S s) -> Value { return PositiveText(s.Run().Corner(s.Number - 5)); }},
    {"2E10", [](S s) { return MeasuredFurlongTime(s.Run().HaronTimeL3()); }},
    {"2E12", [](S s) { return MeasuredFurlongTime(s.Run().RaceHaronTimeS3()); }},
    {"2E13", [](S s) { return MeasuredFurlongTime(s.Run().RaceHaronTimeL3()); }},
    {"2E14", TimeDiff},
    {"2E15", [](S s) -> Value { return GetKyakusituName(s.Run().KyakusituCode()); }},
    {"2E16", Aite},
    {"2E17", Pace},
    {"2E18", TimeFigure},
};
// clang-format on

}  // namespace

TextFunction FindKakoText(TextView code) {
    return FindRule<TextFunction>(kRules, code);
}

}  // namespace sorvan::item_rules
