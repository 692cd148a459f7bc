// The rules by which an item takes its colours from what it shows.
#include "common/racecard/item_rules.h"
#include "common/racecard/layout_colors.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"

namespace sorvan::item_rules {
namespace {

// How many of the ascending limits the value has reached.
int Band(int value, std::initializer_list<int> limits) {
    return static_cast<int>(std::ranges::upper_bound(limits, value) - limits.begin());
}

void ByDataKubun(const Source& s, Palette p) {
    const int kubun = s.DataKubun();
    if (kubun >= 1 && kubun != 8) p.SetBack(kDataKubunBackColors + Band(kubun, {2, 3, 4, 5, 9}));
}

void ByFrame(const Source& s, Palette p) {
    const int frame = s.Se().Wakuban();
    if (frame < 1) return;
    if (s.Item.Flag2()) p.SetBack(kWakuBackColors + frame - 1);
    if (s.Item.Flag3()) p.SetText(kWakuTextColors + frame - 1);
    // Only white figures need their outline.
    if (s.Item.Flag2() && s.Item.Flag3() && p.Colors.TextColor != kWhite) p.Colors.Fuchi = false;
}

void BySex(const Source& s, Palette p) {
    const int sex = s.Se().SexCode();
    if (sex >= 1 && sex <= 3) p.SetText(kSexTextColors + sex - 1);
}

void ByZougen(TextView sign, int change, Palette p) {
    const int large = change > 9 ? 1 : 0;
    if (change == 0) {
        p.SetText(kZougenTextColors);
    } else if (sign == "+") {
        p.SetText(kZougenTextColors + 1 + large);
    } else if (sign == "-") {
        p.SetText(kZougenTextColors + 3 + large);
    }
}

void ByTodaysZougen(const Source& s, Palette p) {
    const TextView zougen = s.Runner.BataijyuZougen;
    if (!zougen.From(2).Trim().IsEmpty()) ByZougen(zougen.Left(1), zougen.Number(2, 3), p);
}

void ByPastZougen(const Source& s, Palette p) {
    if (!s.Run().IsMini()) ByZougen(s.Run().ZougenFugou(), s.Run().ZougenSa(), p);
}

void ByTodaysKankaku(const Source& s, Palette p) {
    if (s.Runner.RaceKankaku.Trim() == "初出走"_t) return;
    const int weeks = s.Runner.KankakuWeeks;
    const int months = s.Runner.KankakuMonths;
    const bool in_weeks = (weeks >= 1 && weeks <= 4) || (weeks == 0 && months == 0);
    p.SetText(kKankakuTextColors + (in_weeks ? weeks : 5 + Band(months, {2, 3, 6, 9, 12})));
}

void ByPastKankaku(const Source& s, Palette p) {
    const int days = s.Runner.DaysBefore(s.Kako);
    if (days >= 1) p.SetText(kKankakuTextColors + Band(days, {10, 17, 24, 31, 38, 60, 90, 180, 270, 365}));
}

void ByTozai(const Source& s, Palette p) {
    const int code = s.Se().TozaiCode();
    p.SetText(kTozaiTextColors + (code == 1 || code == 2 ? code - 1 : 2));
}

void ByOdds(int tenths, Palette p) {
    if (tenths > 0) p.SetText(kOddsTextColors + Band(tenths, {50, 100, 200, 300, 500, 1000}));
}

void ByPlace(const Source& s, int place, Palette p) {
    if (place < 1) return;
    if (s.Item.Flag2()) p.SetBack(kChakuBackColors + std::min(place, 6) - 1);
    if (s.Item.Flag3()) p.SetText(kChakuTextColors + std::min(place, 6) - 1);
}

// The bands are those of today's surface, for a past run too.
void ByAgari(const Source& s, int tenths, Palette p) {
    const int track_code = s.Race().TrackCode();
    if (tenths < 1 || track_code >= 50) return;
    p.SetText(track_code <= RaceLine::kLastTurfTrack ? kTurfAgariTextColors + Band(tenths, {330, 340, 350, 360, 370})
                                                     : kDirtAgariTextColors + Band(tenths, {360, 370, 380, 390, 400}));
}

void ByStyle(const Source& s, int style, Palette p) {
    if (style < 1 || style > 4) return;
    if (s.Item.Flag1()) p.SetBack(kKyakusituBackColors + style - 1);
    if (s.Item.Flag2()) p.SetText(kKyakusituTextColors + style - 1);
}

void ByStyleOrGray(const Source& s, int style, Palette p) {
    if (s.Item.Flag1()) p.Colors.BackColor = kGray;
    ByStyle(s, style, p);
}

// Whether a placings item counts the races that are like today's.
bool CountsTodaysConditions(int number, const RaceLine& race) {
    const TextView surfaces[] = {"芝"_t, "ダ"_t, "障"_t};
    const TextView turns[] = {"直"_t, "右"_t, "左"_t};
    const TextView surface = GetTrackName(race.TrackCode());
    if (number >= 3 && number <= 5) return surface == surfaces[number - 3];
    if (number >= 6 && number <= 11) {
        return surface == surfaces[(number - 6) / 3] &&
               GetMawariName(race.TrackCode(), MawariParts::Direction) == turns[(number - 6) % 3];
    }
    if (number >= 24 && number <= 29) {
        return surface == surfaces[(number - 24) / 3] && Band(race.Kyori(), {1601, 2201}) == (number - 24) % 3;
    }
    return false;
}

// A blue that is brightest for the first rank.
void ByYosouRank(const Source& s, Palette p) {
    const int rank = s.Runner.YosouRank[s.Item.Option1 != 0 ? 1 : 0];
    const int shade = std::max(18 - rank, 1);
    p.Colors.BackColor = rank <= 0 ? kGray : Rgb(2 * shade, 10 * shade, 15 * shade - 1);
}

// The place in kClassTextColors; -1 for none.
int ClassColorOffset(const KakoLine& run) {
    const char grade = run.GradeCode().At(1);
    if (grade >= 'A' && grade <= 'C') return grade - 'A';
    if (grade >= 'F' && grade <= 'H') return grade - 'F';
    const int code = run.JyokenCode();
    if (code == kOpenJyokenCode) return 3;
    if (code >= 1 && code <= 98) return 6 - Band(code, {8, 14});
    if (IsMaidenJyoken(code)) return 7 + code - 701;
    return code == 0 ? 10 : -1;
}

void ByClass(const Source& s, Palette p) {
    if (const int offset = ClassColorOffset(s.Run()); offset >= 0) p.SetText(kClassTextColors + offset);
}

void ByPace(const Source& s, Palette p) {
    const int grade = s.RunValues().PaceGrade;
    if (!s.Run().IsMini() && grade >= 0 && grade <= 8) p.SetText(kPaceTextColors + grade / 3);
}

void ByFigure(const Source& s, Palette p) {
    const int behind = s.Model.MaxTimeFigure - s.RunValues().TimeFigure;
    p.SetText(kFigureTextColors + (behind == 0 ? 0 : 1 + Band(behind, {6, 11, 16, 21, 31})));
}

void BySameConditions(const Source& s, Palette p) {
    if (CountsTodaysConditions(s.Number, s.Race())) p.SetText(kSameJyokenTextColor);
}

void BySameJyou(const Source& s, Palette p) {
    if (s.Run().JyouCode() == s.Race().JyouCode()) p.SetText(kSameJyouTextColor);
}

void BySameTrack(const Source& s, Palette p) {
    if (GetTrackName(s.Run().TrackCode()) == GetTrackName(s.Race().TrackCode())) p.SetText(kSameTrackTextColor);
}

// 00000 is no jockey yet, which is no one's.
void BySameKisyu(const Source& s, Palette p) {
    const TextView today = s.Se().KisyuCode();
    if (today.ToInt() != 0 && s.Run().KisyuCode() == today) p.SetText(kSameKisyuTextColor);
}

using S = const Source&;

// These need the item's first switch.
constexpr Rule<ColorFunction> kFirstSwitchRules[] = {
    {"0A10", ByDataKubun},
    {{"1A03", "1A05"}, BySex},
    {{"1A11", "1A12"}, ByTodaysZougen},
    {"1A13", ByTodaysKankaku},
    {{"1B01", "1B02"}, ByTozai},
    {{"1E01", "1E02"}, [](S s, Palette p) { ByOdds(s.Runner.TanshoOdds.ToInt(), p); }},
    {"1E13", [](S s, Palette p) { ByAgari(s, s.Se().HaronTimeL3(), p); }},
    {{"1I01", "1I29"}, BySameConditions},
    {{"2A01", "2A07"}, BySameJyou},
    {"2A08", ByPastKankaku},
    {"2B02", ByClass},
    {{"2B07", "2B08"}, BySameTrack},
    {{"2B10", "2B11"}, BySameTrack},
    {{"2C03", "2C05"}, BySameKisyu},
    {{"2D01", "2D02"}, [](S s, Palette p) { ByOdds(s.Run().Odds(), p); }},
    {{"2D03", "2D04"}, ByPastZougen},
    {"2E04", BySameTrack},
    {"2E10", [](S s, Palette p) { ByAgari(s, s.Run().HaronTimeL3(), p); }},
    {"2E17", ByPace},
    {"2E18", ByFigure},
};

// These are on with any switch, and look at the switches themselves.
constexpr Rule<ColorFunction> kAnySwitchRules[] = {
    {{"1A01", "1A02"}, ByFrame},
    {"1E04", [](S s, Palette p) { ByPlace(s, GetChakujun(s.Runner.SeLine), p); }},
    {"1E05", [](S s, Palette p) { ByPlace(s, s.Se().KakuteiJyuni(), p); }},
    {"1E15", [](S s, Palette p) { ByStyleOrGray(s, s.Se().KyakusituKubun(), p); }},
    {"1Y03", ByYosouRank},
    {"1Y04", [](S s, Palette p) { ByStyleOrGray(s, s.Runner.YosouStyle, p); }},
    {{"2E02", "2E03"}, [](S s, Palette p) { ByPlace(s, s.Run().Chakujun(), p); }},
    {"2E15", [](S s, Palette p) { ByStyle(s, s.Run().KyakusituCode(), p); }},
};

}  // namespace

ColorFunction FindColors(TextView code, const CdeItemRecord& item) {
    if (std::ranges::none_of(item.Flag, [](std::uint8_t flag) { return flag != 0; })) return nullptr;
    if (const ColorFunction rule = FindRule<ColorFunction>(kAnySwitchRules, code)) return rule;
    return item.Flag1() ? FindRule<ColorFunction>(kFirstSwitchRules, code) : nullptr;
}

}  // namespace sorvan::item_rules
