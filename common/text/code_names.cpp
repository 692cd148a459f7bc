#include "common/text/code_names.h"

#include <algorithm>
#include <span>

#include "common/records/race_line.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

struct CodeName {
    TextView Code;
    TextView Name;
};

struct RangeName {
    int First;
    int Last;
    TextView Name;
};

// `names` begins with code 1.
TextView NameOf(int code, std::span<const TextView> names, TextView other = {}) {
    return code >= 1 && code <= std::ssize(names) ? names[static_cast<std::size_t>(code - 1)] : other;
}

TextView NameOf(TextView code, std::span<const CodeName> names, TextView other = {}) {
    const auto found = std::ranges::find(names, code, &CodeName::Code);
    return found != names.end() ? found->Name : other;
}

TextView NameOf(int code, std::span<const RangeName> names) {
    for (const RangeName& row : names) {
        if (code >= row.First && code <= row.Last) return row.Name;
    }
    return {};
}

TextView DirectionName(int track_code) {
    static const RangeName kNames[] = {{10, 10, "直"_t}, {11, 16, "左"_t}, {17, 22, "右"_t}, {23, 23, "左"_t},
                                       {24, 24, "右"_t}, {26, 26, "右"_t}, {27, 27, "左"_t}, {28, 28, "右"_t},
                                       {29, 29, "直"_t}, {51, 51, "襷"_t}, {53, 53, "左"_t}};
    return NameOf(track_code, kNames);
}

TextView CourseName(int track_code) {
    switch (track_code) {
        case 12:
        case 18:
        case 26:
        case 55: return "外"_t;
        case 13:
        case 19:
        case 57: return "内→外"_t;
        case 14:
        case 20:
        case 56: return "外→内"_t;
        case 15:
        case 21:
        case 58: return "内２周"_t;
        case 16:
        case 22:
        case 59: return "外２周"_t;
        case 25: return "内"_t;
        default: return {};
    }
}

// "３着降着", or "３降" for short.
Text PenaltyName(TextView penalty, int chakujun, Wording wording) {
    if (wording == Wording::Long) return (chakujun == 0 ? Text("　　") : ZenkakuNumber(chakujun) + "着"_t) + penalty;
    return chakujun == 0 ? Text(penalty) : ZenkakuNumber(chakujun) + penalty.Left(2);
}

}  // namespace

std::span<const TextView> ChuoJyouNames() {
    static const TextView kNames[] = {"札幌"_t, "函館"_t, "福島"_t, "新潟"_t, "東京"_t,
                                      "中山"_t, "中京"_t, "京都"_t, "阪神"_t, "小倉"_t};
    return kNames;
}

TextView GetJyouName(TextView code) {
    constexpr int kFirstLocalCode = 30;
    static const TextView kLocal[] = {"門別"_t, "北見"_t, "岩見"_t, "帯広"_t, "旭川"_t, "盛岡"_t, "水沢"_t, "上山"_t,
                                      "三条"_t, "足利"_t, "宇都"_t, "高崎"_t, "浦和"_t, "船橋"_t, "大井"_t, "川崎"_t,
                                      "金沢"_t, "笠松"_t, "名古"_t, "？？"_t, "園田"_t, "姫路"_t, "益田"_t, "福山"_t,
                                      "高知"_t, "佐賀"_t, "荒尾"_t, "中津"_t, "札幌"_t, "函館"_t, "新潟"_t, "中京"_t};
    static const CodeName kCountries[] = {
        {"A2", "日本"_t}, {"A4", "米国"_t}, {"A6", "英国"_t}, {"A8", "仏国"_t}, {"B0", "印国"_t}, {"B2", "愛国"_t},
        {"B4", "新国"_t}, {"B6", "豪国"_t}, {"B8", "加国"_t}, {"C0", "伊国"_t}, {"C2", "独国"_t}, {"C6", "ｲﾗｸ "_t},
        {"C7", "UAE "_t}, {"E2", "亜国"_t}, {"F0", "韓国"_t}, {"F1", "中国"_t}, {"G0", "香港"_t}, {"G2", "西国"_t},
        {"H6", "ﾓﾅｺ "_t}, {"H8", "比国"_t}, {"K6", "ｻｳｼﾞ"_t}, {"L0", "泰国"_t}, {"M0", "嘉国"_t}};
    const TextView unknown = "？？"_t;
    if (!IsDigit(code.At(1))) return NameOf(code, kCountries, unknown);
    const int number = code.ToInt();
    if (number < kFirstLocalCode) return NameOf(number, ChuoJyouNames(), unknown);
    return NameOf(number - kFirstLocalCode + 1, kLocal, unknown);
}

TextView GetJyouChar(TextView code) {
    static const TextView kNames[] = {"札"_t, "函"_t, "福"_t, "新"_t, "東"_t, "山"_t, "中"_t, "京"_t, "阪"_t, "小"_t};
    return NameOf(IsDigit(code.At(1)) ? code.ToInt() : 0, kNames, GetJyouName(code).Left(2));
}

int GetJyouCode(TextView name) {
    const auto names = ChuoJyouNames();
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? 0 : static_cast<int>(found - names.begin()) + 1;
}

TextView GetKeiroName(int code) {
    static const TextView kNames[] = {"栗毛"_t, "栃栗"_t, "鹿毛"_t, "黒鹿"_t, "青鹿"_t, "青毛"_t,
                                      "芦毛"_t, "栗粕"_t, "鹿粕"_t, "青粕"_t, "白毛"_t};
    return NameOf(code, kNames, "　　"_t);
}

TextView GetHinsyuName(int code) {
    static const TextView kNames[] = {"サラ"_t, "サラ系"_t, "準サラ"_t, "軽半"_t,
                                      "アア"_t, "アラ系"_t, "アラブ"_t, "中半"_t};
    return NameOf(code, kNames);
}

TextView GetMinaraiMark(int code) {
    static const TextView kNames[] = {"☆"_t, "△"_t, "▲"_t};
    return NameOf(code, kNames, "　"_t);
}

TextView GetBabaName(int code) {
    static const TextView kNames[] = {"良"_t, "稍"_t, "重"_t, "不"_t};
    return NameOf(code, kNames, "？"_t);
}

TextView GetSexName(int code) {
    static const TextView kNames[] = {"牡"_t, "牝"_t, "ｾﾝ"_t};
    return NameOf(code, kNames, "？"_t);
}

TextView GetTozaiName(int code) {
    static const TextView kNames[] = {"美浦"_t, "栗東"_t};
    return NameOf(code, kNames, "招待"_t);
}

TextView GetTenkoName(int code) {
    static const TextView kNames[] = {"晴"_t, "曇"_t, "雨"_t, "小雨"_t, "雪"_t, "小雪"_t};
    return NameOf(code, kNames, "？"_t);
}

TextView GetKyakusituName(int code) {
    static const TextView kNames[] = {"逃"_t, "先"_t, "差"_t, "追"_t};
    return NameOf(code, kNames);
}

TextView GetYoubiName(int code) {
    static const TextView kNames[] = {"土"_t, "日"_t, "祝"_t, "月"_t, "火"_t, "水"_t, "木"_t, "金"_t};
    return NameOf(code, kNames);
}

TextView GetJyuryoName(int code) {
    static const TextView kNames[] = {"ハンデ"_t, "別定"_t, "馬齢"_t};
    return NameOf(code, kNames, "定量"_t);
}

TextView GetTrackName(int track_code) {
    if (track_code <= RaceLine::kLastTurfTrack) return "芝"_t;
    if (track_code == 27 || track_code == 28) return "サ"_t;
    return RaceLine::IsJumpTrack(track_code) ? "障"_t : "ダ"_t;
}

Text GetMawariName(int track_code, MawariParts parts) {
    Text name;
    if (parts == MawariParts::Direction || parts == MawariParts::Both) name += DirectionName(track_code);
    if (parts == MawariParts::Course || parts == MawariParts::Both) name += CourseName(track_code);
    return name;
}

Text GetChakusaName(TextView code) {
    static const CodeName kWords[] = {{"A", "アタマ"_t}, {"D", "同着"_t}, {"H", "ハナ"_t},
                                      {"K", "クビ"_t},   {"T", "大差"_t}, {"Z", "10"}};
    static constexpr CodeName kFractions[] = {{"12", "1/2"}, {"14", "1/4"}, {"34", "3/4"}};
    const TextView first = code.Left(1);
    if (const TextView word = NameOf(first, kWords); !word.IsEmpty()) return word;
    const Text lengths = first.Trim().IsEmpty() ? Text() : ZenkakuNumber(first.ToInt());
    return lengths + NameOf(code.Field(2, 2), kFractions);
}

Text GetIjyouName(Ijyou ijyou, Wording wording) {
    const bool is_long = wording == Wording::Long;
    switch (ijyou.Code) {
        case 1: return is_long ? "出走取消"_t : "取消"_t;
        case 2: return is_long ? "発走除外"_t : "除外"_t;
        case 3: return is_long ? "競走除外"_t : "除外"_t;
        case 4: return is_long ? "競走中止"_t : "中止"_t;
        case 5: return PenaltyName("失格"_t, ijyou.Chakujun, wording);
        case 6: return is_long ? "落馬再騎"_t : "落再"_t;
        case 7: return PenaltyName("降着"_t, ijyou.Chakujun, wording);
        default: return " ";
    }
}

Text GetCountryName(TextView name, int length) {
    static const CodeName kCountries[] = {{"アメリカ"_t, "米"_t},       {"イギリス"_t, "英"_t},
                                          {"フランス"_t, "仏"_t},       {"インド"_t, "印"_t},
                                          {"アイルランド"_t, "愛"_t},   {"ニュージーランド"_t, "新"_t},
                                          {"オーストラリア"_t, "豪"_t}, {"カナダ"_t, "加"_t},
                                          {"イタリア"_t, "伊"_t},       {"ドイツ"_t, "独"_t}};
    for (const CodeName& country : kCountries) {
        if (name.Contains(country.Code)) return country.Name;
    }
    return name.Left(length);
}

Text GetSyubetuName(int code, Wording wording) {
    const bool is_long = wording == Wording::Long;
    if (code >= 21 && code <= 24) return (is_long ? "アラブ"_t : "ア"_t) + GetSyubetuName(code - 10, wording);
    switch (code) {
        case 11: return "２歳"_t;
        case 12: return "３歳"_t;
        case 13: return is_long ? "３歳以上"_t : "３歳上"_t;
        case 14: return is_long ? "４歳以上"_t : "４歳上"_t;
        case 18:
        case 19: return "障害"_t;
        default: return {};
    }
}

int GetClassWins(int condition_code, TextView race_date) {
    if (race_date.Left(8) < "20190601") return 0;
    switch (condition_code) {
        case 5: return 1;
        case 10: return 2;
        case 16: return 3;
        default: return 0;
    }
}

Text GetClassMoney(int condition_code) {
    return PadSpace(Pad::Left, 4, IntToText(condition_code * 100LL));
}

Text GetGradeName(int condition_code, TextView grade_code, CharWidth width, TextView race_date) {
    static const CodeName kFull[] = {{"A", "ＧⅠ"_t}, {"B", "ＧⅡ"_t}, {"C", "ＧⅢ"_t},
                                     {"F", "JGⅠ"_t}, {"G", "JGⅡ"_t}, {"H", "JGⅢ"_t}};
    static constexpr CodeName kHalf[] = {{"A", "  G1"}, {"B", "  G2"}, {"C", "  G3"},
                                         {"F", " JG1"}, {"G", " JG2"}, {"H", " JG3"}};
    const bool is_full = width == CharWidth::Full;
    if (const TextView grade = NameOf(grade_code, is_full ? kFull : kHalf); !grade.IsEmpty()) return grade;
    switch (condition_code) {
        case 0: return " ";
        case 701: return "新馬"_t;
        case 702: return "未出走"_t;
        case 703: return "未勝利"_t;
        case kOpenJyokenCode: return is_full ? "ＯＰ"_t : "  OP"_t;
        default: break;
    }
    if (const int wins = GetClassWins(condition_code, race_date); wins != 0) {
        return IntToText(wins) + (is_full ? "勝クラス"_t : "勝ｸﾗｽ"_t);
    }
    return GetClassMoney(condition_code) + "万"_t;
}

Text GetBareGradeName(TextView grade_code, CharWidth width) {
    return GetGradeName(0, grade_code, width).Trim();
}

Text GetPrizeClassLabel(int condition_code, bool fillies, TextView race_date) {
    if (const int wins = GetClassWins(condition_code, race_date); wins != 0) {
        return PadSpace(Pad::Right, 6, IntToText(wins) + (fillies ? "勝牝"_t : "勝ｸﾗｽ"_t));
    }
    return GetClassMoney(condition_code) + (fillies ? "牝"_t : "万"_t);
}

Text GetKigouName(TextView code) {
    static const CodeName kOrigins[] = {
        {"A", "(混) "_t},       {"B", "(父) "_t},       {"C", "(市) "_t},     {"D", "(抽) "_t},   {"E", "[抽] "_t},
        {"F", "(抽)(市) "_t},   {"G", "(抽西) "_t},     {"H", "(抽東) "_t},   {"I", "[抽西] "_t}, {"J", "[抽東] "_t},
        {"K", "(抽西)(市) "_t}, {"L", "(抽東)(市) "_t}, {"M", "九州産馬 "_t}, {"N", "(国際) "_t}};
    static const TextView kSexes[] = {"牡 "_t, "牝 "_t, "牡・ｾﾝ "_t, "牡・牝 "_t};
    static const TextView kDesignations[] = {"(指定)"_t, "見習騎手"_t, "[指定]"_t, "(特指)"_t};
    return NameOf(code.Left(1), kOrigins) + NameOf(code.Number(2, 1), kSexes) +
           NameOf(code.Number(3, 1), kDesignations);
}

}  // namespace sorvan
