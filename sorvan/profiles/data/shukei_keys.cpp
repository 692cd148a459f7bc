#include "sorvan/profiles/data/shukei_keys.h"

#include <span>

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

struct Band {
    TextView Key;
    int From;
    int To;
};

bool IsTurf(int track) {
    return track <= 22;
}
bool IsJump(int track) {
    return track >= 51;
}

Text Digit(int number) {
    return IntToText(number);
}

Text SurfaceDigit(int track) {
    return IsTurf(track) ? Text("0") : IsJump(track) ? Text("2") : Text("1");
}

Text ZenseisekiKey(int slot, RaceLine race) {
    const int track = race.TrackCode();
    const int jyou = race.JyouCode().ToInt();
    const int kyori = race.Kyori();
    switch (slot) {
        case 0: return "000全成績"_t;
        case 1:
            if (track == RaceLine::kTurfStraightTrack) return "102芝・直線"_t;
            if (track >= 11 && track <= 16) return "100芝・左"_t;
            if (track >= 17 && track <= 22) return "101芝・右"_t;
            if (track == 23 || track == 27) return "110ダート・左"_t;
            if (track == 24 || track == 26 || track == 28) return "111ダート・右"_t;
            if (track >= 51) return "120障害"_t;
            return {};
        case 2: {
            const bool dirt = track >= 23 && track <= 50;
            const bool turf_start = ((jyou == 8 || jyou == 9) && kyori == 1400) || (jyou == 9 && kyori == 2000) ||
                                    ((jyou == 6 || jyou == 4) && kyori == 1200) ||
                                    (jyou == 5 && (kyori == 1600 || kyori == 1700));
            return dirt && turf_start ? Text("200ダート・芝スタート"_t) : Text();
        }
        case 3: {
            if (track > 49) return {};
            if (HasSlopedStraight(race.JyouCode(), race.Key().Year().ToInt()))
                return IsTurf(track) ? "300芝・直線坂"_t : "301ダート・直線坂"_t;
            return IsTurf(track) ? "310芝・直線平坦"_t : "311ダート・直線平坦"_t;
        }
        default: {
            if (race.SibaBabaCode() < 1 && race.DirtBabaCode() < 1) return {};
            const int going = IsTurf(track) || IsJump(track) ? race.SibaBabaCode() : race.DirtBabaCode();
            static const TextView kNames[] = {"", "良"_t, "稍重"_t, "重"_t, "不良"_t};
            const Text name = going >= 1 && going <= 4 ? Text(kNames[going]) : Text();
            return "4" + SurfaceDigit(track) + Digit(going) + GetTrackName(track) + name;
        }
    }
}

const Band kTurfBands[] = {
    {"100芝1000m以下"_t, 0, 1000},      {"101芝1000～1200m"_t, 1000, 1200}, {"102芝1200～1400m"_t, 1200, 1400},
    {"103芝1400～1600m"_t, 1400, 1600}, {"104芝1600～1800m"_t, 1600, 1800}, {"105芝1800～2000m"_t, 1800, 2000},
    {"106芝2000～2400m"_t, 2000, 2400}, {"107芝2400～3000m"_t, 2400, 3000}, {"108芝3000m以上"_t, 3000, 99999}};
const Band kDirtBands[] = {{"110ダート1000m以下"_t, 0, 1000},      {"111ダート1000～1200m"_t, 1000, 1200},
                           {"112ダート1200～1400m"_t, 1200, 1400}, {"113ダート1400～1600m"_t, 1400, 1600},
                           {"114ダート1600～1800m"_t, 1600, 1800}, {"115ダート1800～2100m"_t, 1800, 2100},
                           {"116ダート2100m以上"_t, 2100, 99999}};

// The highest band that holds the distance and isn't `other`; a distance on a boundary is in two.
Text BandKey(int track, int kyori, TextView other) {
    const auto& bands = IsTurf(track) ? std::span<const Band>(kTurfBands) : std::span<const Band>(kDirtBands);
    Text found;
    for (const Band& band : bands) {
        const TextView key = band.Key;
        if (kyori >= band.From && kyori <= band.To && key.Left(3) != other.Left(3)) found = key;
    }
    return found;
}

Text KyoriKey(int slot, RaceLine race) {
    const int track = race.TrackCode();
    if (slot == 0) {
        if (IsJump(track)) return "002障害"_t;
        const Text straight = RaceLine::IsStraightTrack(track) ? Text("(直)"_t) : Text();
        return (IsTurf(track) ? TextView("000") : TextView("001")) + GetTrackName(track) +
               PadSpace(Pad::Left, 4, IntToText(race.Kyori())) + "m" + straight;
    }
    if (IsJump(track)) return {};
    const Text first = BandKey(track, race.Kyori(), {});
    return slot == 1 ? first : BandKey(track, race.Kyori(), first);
}

Text ClassKey(RaceLine race) {
    const int code = race.JyokenCode();
    const bool jump = IsJump(race.TrackCode());
    if (IsMaidenJyoken(code)) return jump ? "100障害未勝利"_t : "000新馬・未勝利"_t;
    if (code >= 1 && code <= 7) return jump ? "101 400万"_t : "001 500万"_t;
    if (code >= 9 && code <= 13) return "0021000万"_t;
    if (code >= 14 && code <= 98) return "0031600万"_t;
    const TextView grade = race.GradeCode();
    if (grade == "A") return "007ＧⅠ"_t;
    if (grade == "B") return "006ＧⅡ"_t;
    if (grade == "C") return "005ＧⅢ"_t;
    if (grade == "F") return "107ＪＧⅠ"_t;
    if (grade == "G") return "106ＪＧⅡ"_t;
    if (grade == "H") return "105ＪＧⅢ"_t;
    if (code == 999) return jump ? "104障害オープン"_t : "004オープン"_t;
    return {};
}

Text KigouKey(TextView kigou) {
    if (kigou.At(2) == '2') return "301牝馬限定"_t;
    switch (kigou.At(1)) {
        case 'A':
        case 'N': return "300混合・国際"_t;
        case 'B': return "302(父)限定"_t;
        case 'C': return "303(市)限定"_t;
        case 'D':
        case 'G':
        case 'H': return "304(抽)限定"_t;
        case 'E':
        case 'I':
        case 'J': return "305[抽]限定"_t;
        case 'F':
        case 'K':
        case 'L': return "306(抽)(市)限定"_t;
        case 'M': return "307九州産馬限定"_t;
        default: return {};
    }
}

Text JoukenKey(int slot, const ShukeiRun& run) {
    if (slot == 0) return ClassKey(run.Race);
    if (slot == 2) return KigouKey(run.Race.KigouCode());
    if (run.Previous == nullptr) return {};
    const int now = GetClassRank(run.Race.JyokenCode(), "", GradedRaces::AsOpen);
    const int before = GetClassRank(run.Previous->JyokenCode(), "", GradedRaces::AsOpen);
    if (now == before) return {};
    return now > before ? "200昇級"_t : "200降級"_t;
}

Text RotationKey(int slot, const ShukeiRun& run) {
    if (slot == 1) {
        const int month = run.Race.Key().MonthDay().Number(1, 2);
        if (month >= 1 && month <= 3) return "300１～３月"_t;
        if (month >= 4 && month <= 6) return "301４～６月"_t;
        if (month >= 7 && month <= 9) return "302７～９月"_t;
        if (month >= 10 && month <= 12) return "30310～12月"_t;
        return {};
    }
    if (run.Previous == nullptr) return {};
    const int days = DaysBetween(ParseYmd(run.Race.Date()), ParseYmd(run.Previous->Date()));
    const int weeks = (days + 2) / 7;
    if (weeks <= 1) return "000連闘"_t;
    if (weeks <= 5) return "00" + Digit(weeks) + "中"_t + ZenkakuNumber(weeks - 1) + "週"_t;
    const int months = (days + 7) / 30;
    if (months <= 12) return "1" + PadZero(Pad::Left, 2, months) + ZenkakuNumber(months) + "ヶ月"_t;
    return "200１年以上"_t;
}

Text NinkiKey(int slot, RunnerLine runner) {
    if (slot == 0) {
        const int ninki = runner.Ninki();
        return ninki >= 1 ? TextView("0") + PadZero(Pad::Left, 2, ninki) + ZenkakuNumber(ninki) + "番人気"_t : Text();
    }
    const int odds = runner.Odds();
    if (odds == 0) return {};
    static const std::pair<int, TextView> kBands[] = {
        {30, "100  1.0～  2.9倍"_t},  {50, "100  3.0～  4.9倍"_t},   {100, "101  5.0～  9.9倍"_t},
        {200, "102 10.0～ 19.9倍"_t}, {300, "103 20.0～ 29.9倍"_t},  {500, "104 30.0～ 49.9倍"_t},
        {750, "105 50.0～ 74.9倍"_t}, {1000, "106 75.0～ 99.9倍"_t},
    };
    for (const auto& [below, key] : kBands) {
        if (odds < below) return key;
    }
    return "107 100.0倍以上"_t;
}

Text KyakusituKey(RunnerLine runner) {
    static const TextView kKeys[] = {"001逃げ"_t, "002先行"_t, "003差し"_t, "004追込"_t};
    const int code = runner.KyakusituKubun();
    return code >= 1 && code <= 4 ? Text(kKeys[code - 1]) : Text();
}

Text PaceKey(TextView pace) {
    static const TextView kKeys[] = {"000ハイA"_t, "001ハイB"_t,   "002ハイC"_t,   "003平均A"_t,  "004平均B"_t,
                                     "005平均C"_t, "006スローA"_t, "007スローB"_t, "008スローC"_t};
    const int grade = pace.NumberOr(1, 1, -1);
    return grade >= 0 && grade <= 8 ? Text(kKeys[grade]) : Text();
}

Text WakuKey(int slot, const ShukeiRun& run) {
    const int waku = run.Runner.Wakuban();
    if (waku == 0) return {};
    const Text mark = ZenkakuNumber(waku) + "枠"_t;
    if (slot == 0) return "00" + Digit(waku) + mark;
    const int tousu = GetTousu(run.Race.Line());
    if (tousu <= 10) return "10" + Digit(waku) + "10頭以下 "_t + mark;
    if (tousu <= 14) return "20" + Digit(waku) + "11～14頭 "_t + mark;
    if (tousu <= 18) return "30" + Digit(waku) + "15～18頭 "_t + mark;
    return {};
}

Text FutanKey(RunnerLine runner) {
    if (runner.Futan() == 0) return {};
    const TextView digits = runner.Field(RunnerLine::kFutan);
    return digits + digits.Left(2) + "." + digits.Field(3, 1) + "キロ"_t;
}

}  // namespace

int GetShukeiSlotCount(UmaPage page) {
    switch (page) {
        case UmaPage::Zenseiseki: return 5;
        case UmaPage::Kyori:
        case UmaPage::Jouken: return 3;
        case UmaPage::Rotation:
        case UmaPage::Ninki:
        case UmaPage::Waku: return 2;
        case UmaPage::Keibajyou:
        case UmaPage::Kyakusitu:
        case UmaPage::Pace:
        case UmaPage::Futan: return 1;
        default: return 0;
    }
}

Text GetShukeiKey(UmaPage page, int slot, const ShukeiRun& run) {
    const int track = run.Race.TrackCode();
    switch (page) {
        case UmaPage::Zenseiseki: return ZenseisekiKey(slot, run.Race);
        case UmaPage::Kyori: return KyoriKey(slot, run.Race);
        case UmaPage::Keibajyou:
            return SurfaceDigit(track) + run.Race.JyouCode() + GetJyouName(run.Race.JyouCode()) + "・"_t +
                   GetTrackName(track);
        case UmaPage::Jouken: return JoukenKey(slot, run);
        case UmaPage::Rotation: return RotationKey(slot, run);
        case UmaPage::Ninki: return NinkiKey(slot, run.Runner);
        case UmaPage::Kyakusitu: return KyakusituKey(run.Runner);
        case UmaPage::Pace: return PaceKey(run.Pace);
        case UmaPage::Waku: return WakuKey(slot, run);
        case UmaPage::Futan: return FutanKey(run.Runner);
        default: return {};
    }
}

}  // namespace sorvan
