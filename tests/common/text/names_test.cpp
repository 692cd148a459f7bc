#include <gtest/gtest.h>

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/race_name.h"

namespace sorvan {
namespace {

TEST(CodeNames, Courses) {
    const std::tuple<Text, Text, Text> cases[] = {
        {"00", "？？", "？"}, {"06", "中山", "山"}, {"10", "小倉", "小"}, {"11", "？？", "？"}, {"30", "門別", "門"},
        {"48", "名古", "名"}, {"49", "？？", "？"}, {"50", "園田", "園"}, {"61", "中京", "中"}, {"62", "？？", "？"},
        {"C7", "UAE ", "UA"}, {"a2", "？？", "？"}, {"1A", "？？", "？"}};
    for (const auto& [code, name, character] : cases) {
        EXPECT_EQ(GetJyouName(code), name) << code;
        EXPECT_EQ(GetJyouChar(code), character) << code;
    }
    EXPECT_EQ(GetJyouCode("東京"_t), 5);
    EXPECT_EQ(GetJyouCode("大井"_t), 0);
}

TEST(CodeNames, ComposedTexts) {
    const std::pair<Text, Text> cases[] = {
        {GetChakusaName("Z  "), "10"},
        {GetChakusaName("112"), "１1/2"},
        {GetChakusaName(" 34"), "3/4"},
        {GetChakusaName("X  "), "０"},
        {GetChakusaName("   "), ""},
        {GetIjyouName({.Chakujun = 12, .Code = 5}, Wording::Long), "12着失格"},
        {GetIjyouName({.Chakujun = 0, .Code = 7}, Wording::Long), "　　降着"},
        {GetIjyouName({.Chakujun = 3, .Code = 7}, Wording::Short), "３降"},
        {GetIjyouName({.Chakujun = 3, .Code = 9}, Wording::Short), " "},
        {GetSyubetuName(23, Wording::Long), "アラブ３歳以上"},
        {GetSyubetuName(23, Wording::Short), "ア３歳上"},
        {GetGradeName(5, " ", CharWidth::Full), " 500万"},
        {GetGradeName(999, "B", CharWidth::Half), "  G2"},
        {GetGradeName(999, "E", CharWidth::Full), "ＯＰ"},
        {GetBareGradeName("F", CharWidth::Half) + "|" + GetBareGradeName("C", CharWidth::Full) + "|" +
             GetBareGradeName(" ", CharWidth::Half),
         "JG1|ＧⅢ|"},
        {GetMawariName(25, MawariParts::Both), "内"},
        {GetMawariName(19, MawariParts::Both), "右内→外"},
        {GetMawariName(14, MawariParts::Both) + GetMawariName(20, MawariParts::Both) +
             GetMawariName(56, MawariParts::Both),
         "左外→内右外→内外→内"},
        {GetMawariName(15, MawariParts::Both) + GetMawariName(21, MawariParts::Both) +
             GetMawariName(58, MawariParts::Both),
         "左内２周右内２周内２周"},
        {GetMawariName(16, MawariParts::Both) + GetMawariName(22, MawariParts::Both) +
             GetMawariName(59, MawariParts::Both),
         "左外２周右外２周外２周"},
        {GetIjyouName({.Chakujun = 0, .Code = 6}, Wording::Long) +
             GetIjyouName({.Chakujun = 0, .Code = 6}, Wording::Short),
         "落馬再騎落再"},
        {GetGradeName(702, " ", CharWidth::Half), "未出走"},
        {GetMawariName(12, MawariParts::Direction), "左"},
        {GetTrackName(0) + GetTrackName(22) + GetTrackName(23) + GetTrackName(28) + GetTrackName(50) + GetTrackName(51),
         "芝芝ダサダ障"},
        {GetCountryName("アイルランドとイギリス"_t, 4), "英"},
        {GetCountryName("浦河町"_t, 4), "浦河"},
        {GetKigouName("A21"), "(混) 牝 (指定)"},
        {GetKigouName("000"), ""},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// The prize classes took names by wins on 1 June 2019; a race before it, or one without a date, keeps the money name.
TEST(CodeNames, PrizeClassesGoByWinsFromJune2019) {
    struct Case {
        int Condition;
        TextView Date;
        Text Full;
        Text Half;
        Text Label;  // for open races, then for fillies and mares
        Text Fillies;
    };
    const Case cases[] = {
        {5, "20190526", " 500万", " 500万", " 500万", " 500牝"},
        {5, "", " 500万", " 500万", " 500万", " 500牝"},
        {16, "20190531", "1600万", "1600万", "1600万", "1600牝"},
        {5, "20190601", "1勝クラス", "1勝ｸﾗｽ", "1勝ｸﾗｽ", "1勝牝 "},
        {10, "2026122806050911", "2勝クラス", "2勝ｸﾗｽ", "2勝ｸﾗｽ", "2勝牝 "},
        {16, "20300105", "3勝クラス", "3勝ｸﾗｽ", "3勝ｸﾗｽ", "3勝牝 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetGradeName(c.Condition, " ", CharWidth::Full, c.Date), c.Full) << c.Condition << " " << c.Date;
        EXPECT_EQ(GetGradeName(c.Condition, " ", CharWidth::Half, c.Date), c.Half) << c.Condition << " " << c.Date;
        EXPECT_EQ(GetPrizeClassLabel(c.Condition, false, c.Date), c.Label) << c.Condition << " " << c.Date;
        EXPECT_EQ(GetPrizeClassLabel(c.Condition, true, c.Date), c.Fillies) << c.Condition << " " << c.Date;
    }
    for (const auto& [condition, prize_class] : {std::pair(0, false), std::pair(1, true), std::pair(699, true),
                                                 std::pair(701, false), std::pair(999, false)}) {
        EXPECT_EQ(IsPrizeClass(condition), prize_class) << condition;
    }
    // A grade, a maiden race and an open race are named as they always were.
    EXPECT_EQ(GetGradeName(16, "C", CharWidth::Full, "20250601"), "ＧⅢ"_t);
    EXPECT_EQ(GetGradeName(703, " ", CharWidth::Full, "20250601"), "未勝利"_t);
    EXPECT_EQ(GetGradeName(999, " ", CharWidth::Half, "20250601"), "  OP"_t);
}

Text RaceNamed(TextView name, TextView condition = "999", TextView symbol = "000", TextView key = {}) {
    Text title = name;
    while (title.Length() < RaceLine::kHondai.Length) title += "　"_t;
    Text line;
    line.Overwrite(RaceLine::kHondai.Position, title);
    line.Overwrite(RaceLine::kSyubetuCode.Position, "13" + symbol);
    line.Overwrite(RaceLine::kJyokenCode.Position, condition);
    if (!key.IsEmpty()) line.Overwrite(RaceLine::kRaceKey.Position, key);
    return line;
}

TEST(RaceName, ANamelessRaceGoesByItsConditions) {
    EXPECT_EQ(GetRaceNameShort(RaceNamed("", "005"), {}), "３歳以上 500万以下"_t);
    EXPECT_EQ(GetRaceNameShort(RaceNamed("", "016", "A20"), {}), "３歳以上1600（牝）"_t);
    EXPECT_EQ(GetRaceNameShort(RaceNamed("", "703", "A20"), {}), "３歳以上未勝利"_t);
    EXPECT_EQ(GetRaceNameShort(RaceNamed(""), {}), "３歳以上オープン"_t);
    EXPECT_EQ(GetRaceNameShort(RaceNamed("", "005", "000", "2019060105030101"), {}), "３歳以上1勝クラス"_t);
    EXPECT_EQ(GetRaceNameShort(RaceNamed("", "016", "A20", "2025112309050611"), {}), "３歳以上3勝（牝）"_t);
    EXPECT_EQ(GetRaceNameShort(RaceNamed("", "016", "A20", "2019052605020411"), {}), "３歳以上1600（牝）"_t);
}

TEST(RaceName, WordsAreAbbreviatedAndSponsorsDropped) {
    const std::pair<Text, Text> cases[] = {
        {"サンケイスポーツ賞フローラステークス", "フローラＳ"},
        {"ダービー卿チャレンジトロフィー", "ダービー卿ＣＴ"},
        {"カップカップ", "Ｃカップ"},
        {"スポーツニッポン賞京都金杯", "スポーツニッポン賞京都金杯"},
        {"デイリー杯２歳ステークス", "デイリー杯２歳Ｓ"},
        {"デイリー杯クイーンカップ", "クイーンＣ"},
        {"ラジオ日本賞", "ラジオ日本賞"},
        {"神戸新聞杯", "神戸新聞杯"},
        {"農林水産省賞典　新潟記念", "新潟記念"},
        {"開設５０周年記念　はやぶさ賞", "はやぶさ賞"},
        {"あいうえおかきくけこさしすせそたちつ賞なにぬ", "なにぬ"},
        {"あいうえおかきくけこさしすせそたちつ賞春にぬ", "あいうえおかきくけこさしすせそたちつ賞春"},
        {"あいうえおかきくけこさしすせそたちつ賞な", "あいうえおかきくけこさしすせそたちつ賞な"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(GetRaceNameShort(RaceNamed(name), {}), expected);
}

TEST(RaceName, EditionAndGrade) {
    Text line = RaceNamed("あいうえおかきくけこさしすせそたちつてと"_t, "016", "020");
    line.Overwrite(RaceLine::kNkai.Position, "100F");
    EXPECT_EQ(GetRaceNameShort(line, {.WithKai = true, .WithGrade = true}),
              "第 100回あいうえおかきくけこさしすせそたち(JG1)（牝）"_t);
    line = RaceNamed("桜花賞"_t, "999", "020");
    line.Overwrite(RaceLine::kNkai.Position, "005A");
    EXPECT_EQ(GetRaceNameShort(line, {.WithKai = true}), "第５回桜花賞"_t);
    EXPECT_EQ(GetRaceNameShort(line, {.WithGrade = true}), "桜花賞(G1)"_t);
}

}  // namespace
}  // namespace sorvan
