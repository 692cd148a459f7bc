// The texts of the runner items, whose codes begin with 1.
#include <numeric>

#include "common/racecard/item_rules.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvan::item_rules {
namespace {

Text PlaceText(int number, const CdeItemRecord& item) {
    return item.Flag1() && number > 0 ? ZenkakuNumber(number) : PositiveText(number);
}

Text GateText(int number, const CdeItemRecord& item) {
    return item.Flag4() && number > 0 ? MaruNumber(number) : PlaceText(number, item);
}

Value Barei(const Source& s) {
    const int age = s.Se().Barei();
    if (age == 0) return Nothing();
    return s.Item.Flag2() ? ZenkakuNumber(age) : IntToText(age);
}

Value Hinsyu(const Source& s) {
    return !s.Item.Flag1() && s.Se().HinsyuCode() == 0 ? Nothing() : GetHinsyuName(s.Se().HinsyuCode());
}

Value Bataijyu(const Source& s) {
    if (s.Runner.Bataijyu == 0) return Nothing();
    return s.Runner.Bataijyu == RunnerLine::kNotWeighed ? Text(" ？"_t) : IntToText(s.Runner.Bataijyu);
}

Value Zougen(const Source& s) {
    const TextView zougen = s.Runner.BataijyuZougen;
    if (zougen.From(2).Trim().IsEmpty()) return Nothing();
    const int change = zougen.Number(2, 3);
    return change == RunnerLine::kNotWeighed ? Text(" - ") : ZougenText(zougen.Left(1), change);
}

Value KyuuyouAke(const Source& s) {
    if (s.Runner.KyuuyouAke == 0) return "初出走"_t;
    return ZenkakuNumber(s.Runner.KyuuyouAke) + "走目"_t;
}

Text Region(const Source& s) {
    const Text region = NameText(s.Um().Syoutai());
    return s.Item.Length == 2 ? GetCountryName(region, 2) : region;
}

Value Tozai(const Source& s) {
    const int code = s.Se().TozaiCode();
    if (code == 1 || code == 2) return GetTozaiName(code);
    if (Text region = Region(s); s.Item.Flag2() && !region.IsEmpty()) return region;
    return code == 3 ? "地方招待"_t : code == 4 ? "外国招待"_t : TextView();
}

Value BirthDate(const Source& s) {
    const TextView date = s.Um().BirthDate();
    return Format("{}/{}/{}", date.Field(3, 2), date.Field(5, 2), date.Field(7, 2));
}

Value TimeDiff(const Source& s) {
    if (s.Se().IsTorikeshi() || s.Se().TimeDiff() == RunnerLine::kNoTimeDiff) return Nothing();
    return TimeDiffText(s.Se().TimeDiff(), s.Item);
}

Value Corners(const Source& s) {
    const RunnerLine se = s.Se();
    return CornersText({se.CornerJyuni(0), se.CornerJyuni(1), se.CornerJyuni(2), se.CornerJyuni(3)});
}

Value MiningTime(const Source& s) {
    const TextView time = s.Se().MiningTime();
    return time.ToInt() > 0 ? RaceTimeText(time) + time.From(5) : Text();
}

Text MiningError(TextView hundredths) {
    return hundredths.ToInt() > 0 ? Format("{}.{}", hundredths.Left(2), hundredths.From(3)) : Text();
}

Text AncestorName(const Source& s, Ancestor ancestor) {
    return NameText(s.Um().AncestorName(ancestor));
}

Value Sire(const Source& s) {
    const Text name = AncestorName(s, Ancestor::Sire);
    return name.IsEmpty() ? "データがありません"_t : name.View();
}

Value DamAndHerSire(const Source& s) {
    const Text dam = AncestorName(s, Ancestor::Dam);
    return dam.IsEmpty() ? Nothing() : Format("{}（{}）", dam, AncestorName(s, Ancestor::DamSire));
}

// Main, added, both, earnings: on the flat, then over jumps. In thousands of yen.
Value PrizeTotal(const Source& s) {
    const auto& totals = s.Runner.UmaHeader.Syoukin;
    const bool jumps = s.Number > 4 || (s.Item.Flag1() && s.Race().IsJump());
    const long long main = totals[jumps ? kJumpMainPrize : kFlatMainPrize];
    const long long added = totals[jumps ? kJumpAddedPrize : kFlatAddedPrize];
    const long long sums[] = {main, added, main + added, totals[jumps ? kJumpEarnings : kFlatEarnings]};
    return IntToText(sums[(s.Number - 1) % 4] / 10);
}

// Consecutive rows of the runner's placings.
struct Rows {
    int First = 0;
    int Count = 1;
};

Rows RowsOfItem(int number) {
    switch (number) {
        case 1: return {kPlacingsAll};
        case 2: return {kPlacingsCentral};
        case 3: return {kPlacingsTurfByTurn, 3};
        case 4: return {kPlacingsDirtByTurn, 3};
        case 5: return {kPlacingsJump};
        default: return {number < 12 ? kPlacingsTurfByTurn + number - 6 : kPlacingsTurfByGoing + number - 12};
    }
}

// What a turf item counts when it follows the surface of today's race.
Rows OnSurfaceOf(int track_code, Rows rows) {
    struct Counterpart {
        Rows Turf;
        int Dirt;
        int Jump;  // -1: not counted over jumps
    };
    static constexpr Counterpart kCounterparts[] = {
        {{kPlacingsTurfByTurn, 3}, kPlacingsDirtByTurn, -1},
        {{kPlacingsTurfByGoing, 4}, kPlacingsDirtByGoing, kPlacingsJumpByGoing},
        {{kPlacingsTurfByDistance, 3}, kPlacingsDirtByDistance, -1},
    };
    for (const Counterpart& other : kCounterparts) {
        const int offset = rows.First - other.Turf.First;
        if (track_code <= RaceLine::kLastTurfTrack || offset < 0 || offset >= other.Turf.Count) continue;
        if (!RaceLine::IsJumpTrack(track_code)) return {other.Dirt + offset, rows.Count};
        if (rows.Count > 1) return {kPlacingsJump};
        return other.Jump < 0 ? Rows{0, 0} : Rows{other.Jump + offset};
    }
    return rows;
}

// The last count holds every worse place too.
std::vector<int> CountPlacings(const Source& s) {
    Rows rows = RowsOfItem(s.Number);
    if (s.Item.Flag2()) rows = OnSurfaceOf(s.Race().TrackCode(), rows);
    if (rows.Count == 0) return {};

    std::vector<int> counts(s.Item.Option2 == 0 ? 4 : 6);
    for (const Placings& row : std::span(s.Runner.UmaHeader.Chakukaisu).subspan(rows.First, rows.Count)) {
        for (std::size_t place = 0; place < row.size(); ++place)
            counts[std::min(place, counts.size() - 1)] += row[place];
    }
    return counts;
}

// The last count is shown as at most 99, but a rate counts every run.
Value PlacingRecord(const Source& s) {
    const std::vector<int> counts = CountPlacings(s);
    Text text;
    for (std::size_t place = 0; place < counts.size(); ++place) {
        const int shown = place + 1 == counts.size() ? std::min(counts[place], 99) : counts[place];
        text += PadSpace(Pad::Left, 2, ZenkakuNumber(shown));
    }

    const int rated_places = s.Item.Option1;
    if (rated_places < 1 || rated_places > 3 || s.Item.Muki != CdeMuki::Horizontal) return text;
    const int total = std::accumulate(counts.begin(), counts.end(), 0);
    const int part = counts.empty() ? 0 : std::accumulate(counts.begin(), counts.begin() + rated_places, 0);
    if (part == 0) return text + "     0";
    const int per_mille = (2000 * part + total) / (2 * total);
    return Format("{}{:4}.{}", text, per_mille / 10, per_mille % 10);
}

std::size_t Evaluation(const Source& s) {
    return s.Item.Option1 != 0 ? 1 : 0;
}

Value YosouShare(const Source& s) {
    const int share = s.Runner.YosouShare[Evaluation(s)];
    return Format("{:2}.{}", share / 10, share % 10);
}

Value YosouRank(const Source& s) {
    const int rank = s.Runner.YosouRank[Evaluation(s)];
    if (rank == -1) return "－"_t;
    return rank == 0 ? Text("？"_t) : Format("{:2}", rank);
}

Value YosouStyle(const Source& s) {
    const TextView name = GetKyakusituName(s.Runner.YosouStyle);
    return name.IsEmpty() ? "？"_t : name;
}

using S = const Source&;

// clang-format off
constexpr Rule<TextFunction> kRules[] = {
    // The horse. The painter draws 1A08, its symbols.
    {"1A01", [](S s) -> Value { return GateText(s.Se().Wakuban(), s.Item); }},
    {"1A02", [](S s) -> Value { return GateText(s.Se().Umaban(), s.Item); }},
    {"1A03", [](S s) -> Value { return NameText(s.Se().Bamei()); }},
    {"1A04", [](S s) -> Value { return GetSexName(s.Se().SexCode()); }},
    {"1A05", Barei},
    {"1A06", [](S s) -> Value { return GetKeiroName(s.Se().KeiroCode()); }},
    {"1A07", [](S s) -> Value { return s.Se().UmaKey(); }},
    {"1A09", Hinsyu},
    {"1A10", [](S s) { return Marker(s.Se().Blinker() == 1); }},
    {"1A11", Bataijyu},
    {"1A12", Zougen},
    {"1A13", [](S s) -> Value { return s.Runner.RaceKankaku; }},
    {"1A14", KyuuyouAke},
    // The trainer
    {"1B01", Tozai},
    {"1B02", [](S s) -> Value { return s.Se().ChokyosiRyakusyo(); }},
    {"1B03", [](S s) -> Value { return s.Se().ChokyosiCode(); }},
    {"1B04", [](S s) -> Value { return Region(s); }},
    // The jockey
    {"1C01", [](S s) -> Value { return s.Se().KisyuRyakusyo(); }},
    {"1C02", [](S s) -> Value { return s.Se().KisyuCode(); }},
    {"1C03", [](S s) -> Value { return s.Se().Futan() == 0 ? Text() : FutanText(s.Se().Futan()); }},
    {"1C04", [](S s) -> Value { return GetMinaraiMark(s.Se().MinaraiCode()); }},
    {"1C05", [](S s) { return Marker(s.Runner.Norikae); }},
    // Owner and breeder. The painter draws 1D03, the silks.
    {"1D01", [](S s) -> Value { return NameText(s.Se().BanusiName()); }},
    {"1D02", [](S s) -> Value { return s.Se().BanusiCode(); }},
    {"1D04", [](S s) -> Value { return ZenkakuSpaceTrim(s.Se().Fukushoku().TrimRight()); }},
    {"1D05", [](S s) -> Value { return NameText(s.Um().BreederName()); }},
    {"1D06", [](S s) -> Value { return s.Um().BreederCode(); }},
    {"1D07", [](S s) -> Value { return NameText(s.Um().SanchiName()); }},
    {"1D08", BirthDate},
    // Today's race
    // A scratch of the day is in the flash news before it is in the runner's line.
    {"1E01", [](S s) -> Value {
         const bool torikeshi = s.Se().IsTorikeshi() || s.Runner.Torikeshi;
         return torikeshi ? Text("取 消"_t) : OddsText(s.Runner.TanshoOdds.ToInt());
     }},
    {"1E02", [](S s) { return s.Runner.UmaNinki == 0 ? Nothing() : PositiveText(s.Runner.UmaNinki); }},
    {"1E03", [](S s) -> Value { return IjyouText(GetChakujun(s.Runner.SeLine), s.Se().IjyouCode(), s.Item); }},
    {"1E04", [](S s) -> Value { return PlaceText(GetChakujun(s.Runner.SeLine), s.Item); }},
    {"1E05", [](S s) -> Value { return PlaceText(s.Se().KakuteiJyuni(), s.Item); }},
    {"1E06", [](S s) -> Value { return s.Se().Time().ToInt() == 0 ? Text() : RaceTimeText(s.Se().Time()); }},
    {"1E07", TimeDiff},
    {"1E08", Corners},
    {{"1E09", "1E12"}, [](S s) -> Value { return PositiveText(s.Se().CornerJyuni(s.Number - 9)); }},
    {"1E13", [](S s) { return MeasuredFurlongTime(s.Se().HaronTimeL3()); }},
    {"1E14", [](S s) { return MeasuredFurlongTime(s.Se().HaronTimeL4()); }},
    {"1E15", [](S s) -> Value { return GetKyakusituName(s.Se().KyakusituKubun()); }},
    // The data service's own forecast
    {"1F01", MiningTime},
    {"1F02", [](S s) -> Value { return MiningError(s.Se().MiningGosaP()); }},
    {"1F03", [](S s) -> Value { return MiningError(s.Se().MiningGosaM()); }},
    {"1F04", [](S s) -> Value { return PositiveText(s.Se().MiningJyuni()); }},
    // Pedigree
    {"1G01", Sire},
    {"1G02", DamAndHerSire},
    {{"1G03", "1G15"}, [](S s) -> Value { return AncestorName(s, static_cast<Ancestor>(s.Number - 2)); }},
    // Career
    {{"1H01", "1H08"}, PrizeTotal},
    {{"1I01", "1I29"}, PlacingRecord},
    {{"1J01", "1J04"},
        [](S s) -> Value { return PadSpace(Pad::Left, 2, IntToText(s.Runner.UmaHeader.Kyakusitu[s.Number - 1])); }},
    // The prediction
    {"1Y01", [](S s) -> Value { return s.Runner.YosouMark[Evaluation(s)]; }},
    {"1Y02", YosouShare},
    {"1Y03", YosouRank},
    {"1Y04", YosouStyle},
};
// clang-format on

}  // namespace

TextFunction FindRunnerText(TextView code) {
    return FindRule<TextFunction>(kRules, code);
}

}  // namespace sorvan::item_rules
