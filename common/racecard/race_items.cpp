// The texts of the race items, whose codes begin with 0.
#include "common/racecard/item_rules.h"
#include "common/records/course_record_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"

namespace sorvan::item_rules {
namespace {

CourseRecordLine Record(const Source& s) {
    return CourseRecordLine(GetRecordLine(s));
}

Value UnlessZero(int number, Text (*text_of)(int) = PositiveText) {
    return number == 0 ? Nothing() : text_of(number);
}

Value UnlessEmpty(Text text) {
    return text.IsEmpty() ? Nothing() : std::move(text);
}

CharWidth WidthOf(int option) {
    return option == 1 ? CharWidth::Full : CharWidth::Half;
}

Text YearText(RaceKeyView key, const CdeItemRecord& item) {
    return item.Flag1() ? key.ShortYear() : key.Year();
}

Text JyouText(TextView code, const CdeItemRecord& item) {
    return item.Flag1() ? GetJyouChar(code) : GetJyouName(code);
}

Value BabaText(int code) {
    const TextView name = GetBabaName(code);
    return name == "？"_t ? Nothing() : name;
}

Value StartTime(const Source& s) {
    const RaceLine race = s.Race();
    // A registration has no post time yet, nor has a race whose record still holds 0000.
    if (race.Kind() == "TK" || race.HassoTime().ToInt() == 0) return Nothing();
    const auto clock = [&s](TextView hhmm) {
        return s.Item.Option1 != 0 ? Format("{}時{}分", hhmm.Left(2), hhmm.From(3))
                                   : Format("{}:{}", hhmm.Left(2), hhmm.From(3));
    };
    const bool show_change = s.Item.Flag1() && race.HassoTimeBefore().ToInt() != 0 && s.Item.Length == 0;
    return (show_change ? clock(race.HassoTimeBefore()) + "→"_t : Text()) + clock(race.HassoTime());
}

Value DataKubun(const Source& s) {
    if (s.Race().Kind() == "TK") return "特別登録"_t;
    switch (s.DataKubun()) {
        case 1: return "出走馬名表"_t;
        case 2: return "出馬表"_t;
        case 3: return "3着まで確定"_t;
        case 4: return "5着まで確定"_t;
        case 5:
        case 6:
        case 7: return "確定"_t;
        case 9: return "中止"_t;
        default: return {};
    }
}

Value FullName(const Source& s) {
    const RaceLine race = s.Race();
    Text name = NameText(race.Fukudai());
    if (!name.IsEmpty()) name += ' ';
    if (s.Item.Flag1()) name += GetEditionPrefix(race.Nkai());
    name += NameText(race.Hondai());
    if (const Text kakko = NameText(race.Kakko()); !kakko.IsEmpty()) name += Format("({})", kakko);
    if (const Text grade = GetBareGradeName(race.GradeCode(), CharWidth::Half); s.Item.Flag2() && !grade.IsEmpty()) {
        name += Format("({})", grade);
    }
    return name;
}

Value NameOrConditions(const Source& s, TextView name) {
    if (!name.IsEmpty()) return name;
    return GetSyubetuName(s.Race().SyubetuCode(), Wording::Long) +
           ClassText(s.Race().JyokenCode(), "オープン"_t, s.Race().Date());
}

Value Grade(const Source& s) {
    const RaceLine race = s.Race();
    const CharWidth width = WidthOf(s.Item.Option1);
    Text text;
    if (s.Item.Flag1() && !race.GradeCodeBefore().Trim().IsEmpty()) {
        text = GetGradeName(race.JyokenCode(), race.GradeCodeBefore(), width, race.Date()) + "→"_t;
    }
    return text + GetGradeName(race.JyokenCode(), race.GradeCode(), width, race.Date()).Trim();
}

Value Track(const Source& s) {
    const auto describe = [&s](int track_code, TextView course_kubun, int kyori) {
        Text text = GetTrackName(track_code);
        if (s.Item.Flag1()) text += GetMawariName(track_code, MawariParts::Direction);
        if (s.Item.Flag2()) text += GetMawariName(track_code, MawariParts::Course);
        if (s.Item.Flag3() && !course_kubun.Trim().IsEmpty()) text += course_kubun.TrimRight() + ' ';
        const bool with_distance = s.Number == 12;
        return with_distance ? text + IntToText(kyori) : text;
    };
    const RaceLine race = s.Race();
    Text text;
    if (s.Item.Flag4() && (race.TrackCodeBefore() > 0 || race.KyoriBefore() > 0)) {
        text = describe(race.TrackCodeBefore(), race.CourseKubunBefore(), race.KyoriBefore()) + "→"_t;
    }
    return text + describe(race.TrackCode(), race.CourseKubun(), race.Kyori());
}

Value Conditions(const Source& s) {
    const RaceLine race = s.Race();
    return Format("{}{} {} {}", GetSyubetuName(race.SyubetuCode(), Wording::Long),
                  GetGradeName(race.JyokenCode(), race.GradeCode(), CharWidth::Full, race.Date()),
                  GetKigouName(race.KigouCode()), GetJyuryoName(race.JyuryoCode()));
}

// All laps, the first three, or the last three beginning with the last.
Value Laps(const Source& s) {
    const RaceLine race = s.Race();
    if (race.LapTime(0) == 0) return Nothing();
    const bool from_the_end = s.Item.Option1 == 2;
    int wanted = s.Item.Option1 == 0 ? RaceLine::kLapCount : 3;
    Text text;
    for (int i = 0; i < RaceLine::kLapCount && wanted > 0; ++i) {
        const int lap = race.LapTime(from_the_end ? RaceLine::kLapCount - 1 - i : i);
        if (lap == 0 && from_the_end) continue;
        if (lap == 0) break;
        if (!text.IsEmpty()) text += '-';
        text += FurlongTimeText(lap);
        --wanted;
    }
    return text;
}

Value MileTime(const Source& s) {
    const TextView time = s.Race().SyogaiMileTime();
    return time.ToInt() == 0 ? Nothing() : RaceTimeText(time);
}

Value RecordScope(const Source& s) {
    if (Record(s).IsCourseRecord()) return "コース"_t;
    return Record(s).IsG1Record() ? "ＧＩ"_t : Nothing();
}

Value RecordKubun(const Source& s) {
    const TextView kinds[] = {"基準"_t, "ﾚｺｰﾄﾞ"_t, "参考"_t, "備考"_t};
    const int kubun = Record(s).RecordKubun();
    return kubun >= 1 && kubun <= 4 ? kinds[kubun - 1] + "ﾀｲﾑ"_t : Nothing();
}

Value RecordBaba(const Source& s) {
    const CourseRecordLine record = Record(s);
    return BabaText(RaceLine::TakesSibaBaba(record.TrackCode()) ? record.SibaBabaCode() : record.DirtBabaCode());
}

Value RecordFutan(const Source& s) {
    const int futan = Record(s).Holder().Futan();
    return futan % 10 == 0 ? FutanText(futan).Left(2) : FutanText(futan);
}

// In units of ten thousand yen.
Value Prize(const Source& s, int hundreds_of_yen) {
    return PadSpace(Pad::Left, std::max(s.Item.Length, 0), IntToText(hundreds_of_yen / 100));
}

using S = const Source&;

// clang-format off
constexpr Rule<TextFunction> kRules[] = {
    // The meeting
    {"0A01", [](S s) -> Value { return YearText(s.Race().Key(), s.Item); }},
    {"0A02", [](S s) -> Value { return ZenkakuNumber(s.Race().Key().Month().ToInt()); }},
    {"0A03", [](S s) -> Value { return ZenkakuNumber(s.Race().Key().Day().ToInt()); }},
    {"0A04", [](S s) -> Value { return JyouText(s.Race().JyouCode(), s.Item); }},
    {"0A05", [](S s) { return UnlessZero(s.Race().Key().Kaiji().ToInt(), ZenkakuNumber); }},
    {"0A06", [](S s) { return UnlessZero(s.Race().Key().Nichiji().ToInt(), ZenkakuNumber); }},
    {"0A07", [](S s) { return UnlessZero(s.Race().RaceNum(), ZenkakuNumber); }},
    {"0A08", [](S s) { return s.Race().YoubiCode() == 0 ? Nothing() : GetYoubiName(s.Race().YoubiCode()); }},
    {"0A09", StartTime},
    {"0A10", DataKubun},
    // Names
    {"0B01", [](S s) -> Value { return s.Race().Field(RaceLine::kTokubetuNum); }},
    {"0B02", [](S s) -> Value { return GetRaceNameShort(s.Model.RaLine, {s.Item.Flag1(), s.Item.Flag2()}); }},
    {"0B03", FullName},
    {"0B04", [](S s) { return NameOrConditions(s, NameText(s.Race().Hondai())); }},
    {"0B05", [](S s) -> Value { return NameText(s.Race().Fukudai()); }},
    {"0B06", [](S s) -> Value { return NameText(s.Race().Kakko()); }},
    {"0B07", [](S s) { return NameOrConditions(s, s.Race().Ryakusyo10()); }},
    {"0B08", [](S s) { return NameOrConditions(s, s.Race().Ryakusyo6()); }},
    {"0B09", [](S s) { return NameOrConditions(s, s.Race().Ryakusyo3()); }},
    {"0B10", [](S s) -> Value { return IntToText(s.Race().Nkai()); }},
    {"0B11", [](S s) -> Value { return PositiveText(GetTousu(s.Model.RaLine)); }},
    // Conditions
    {"0C01", Grade},
    {"0C02", [](S s) -> Value { return GetSyubetuName(s.Race().SyubetuCode(), Wording::Long); }},
    {"0C03", [](S s) -> Value { return GetKigouName(s.Race().KigouCode().Left(s.Item.Flag1() ? 3 : 2)); }},
    {"0C04", [](S s) -> Value { return GetJyuryoName(s.Race().JyuryoCode()); }},
    {"0C05", [](S s) -> Value { return FittedGradeName(s.Race().JyokenCode(), {}, CharWidth::Full, s.Race().Date()); }},
    {{"0C06", "0C09"},
        [](S s) -> Value {
            return FittedGradeName(s.Race().JyokenCodeOfAge(s.Number - 6), {}, CharWidth::Full, s.Race().Date());
        }},
    {"0C10", [](S s) -> Value { return IntToText(s.Race().Kyori()); }},
    {{"0C11", "0C12"}, Track},
    {"0C13", Conditions},
    // The result
    {"0D01", [](S s) { return UnlessZero(GetTousu(s.Model.RaLine)); }},
    {"0D02", [](S s) { return UnlessZero(s.Race().NyusenTousu()); }},
    {"0D03", [](S s) { return s.Race().TenkoCode() == 0 ? Nothing() : TenkoText(s.Race().TenkoCode(), s.Item); }},
    {"0D04", [](S s) { return BabaText(s.Race().BabaCode()); }},
    {"0D05", Laps},
    {"0D06", [](S s) { return UnlessZero(s.Race().HaronTimeS3(), FurlongTimeText); }},
    {"0D07", [](S s) { return UnlessZero(s.Race().HaronTimeS4(), FurlongTimeText); }},
    {"0D08", [](S s) { return UnlessZero(s.Race().HaronTimeL3(), FurlongTimeText); }},
    {"0D09", [](S s) { return UnlessZero(s.Race().HaronTimeL4(), FurlongTimeText); }},
    {"0D10", MileTime},
    // The record
    {"0E01", [](S s) -> Value { return YearText(Record(s).Key(), s.Item); }},
    {"0E02", [](S s) -> Value { return IntToText(Record(s).Key().Month().ToInt()); }},
    {"0E03", [](S s) -> Value { return IntToText(Record(s).Key().Day().ToInt()); }},
    {"0E04", [](S s) -> Value { return JyouText(Record(s).Key().JyouCode(), s.Item); }},
    {"0E05", [](S s) { return UnlessZero(Record(s).Key().Kaiji().ToInt()); }},
    {"0E06", [](S s) { return UnlessZero(Record(s).Key().Nichiji().ToInt()); }},
    {"0E07", RecordScope},
    {"0E08", RecordKubun},
    {"0E09", [](S s) { return UnlessEmpty(NameText(Record(s).Hondai())); }},
    {"0E10", [](S s) { return UnlessEmpty(GetBareGradeName(Record(s).GradeCode(), WidthOf(s.Item.Option2))); }},
    {"0E11", [](S s) -> Value { return RaceTimeText(Record(s).Time()); }},
    {"0E12", [](S s) { return Record(s).TenkoCode() == 0 ? Nothing() : TenkoText(Record(s).TenkoCode(), s.Item); }},
    {"0E13", RecordBaba},
    {"0E14", [](S s) -> Value { return NameText(Record(s).Holder().Bamei()); }},
    {"0E15", [](S s) -> Value { return GetSexName(Record(s).Holder().SexCode()); }},
    {"0E16", [](S s) -> Value { return NameText(Record(s).Holder().ChokyosiName()); }},
    {"0E17", [](S s) -> Value { return NameText(Record(s).Holder().KisyuName()); }},
    {"0E18", RecordFutan},
    // Prizes
    {{"0F01", "0F05"}, [](S s) { return Prize(s, s.Race().Honsyoukin(s.Number - 1)); }},
    {{"0F06", "0F08"}, [](S s) { return Prize(s, s.Race().Fukasyoukin(s.Number - 6)); }},
    // The prediction
    {"0Y01", [](S s) -> Value { return PaceText(s.Model.YosouPace); }},
};
// clang-format on

}  // namespace

TextView GetRecordLine(const Source& source) {
    return source.Item.Option1 == 0 ? source.Model.CourseRecordLine : source.Model.G1RecordLine;
}

TextFunction FindRaceText(TextView code) {
    return FindRule<TextFunction>(kRules, code);
}

}  // namespace sorvan::item_rules
