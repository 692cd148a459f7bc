#include "common/racecard/item_formatter.h"

#include <gmock/gmock.h>

#include "common/records/course_record_line.h"
#include "tests/common/racecard/sample_card.h"

namespace sorvan {
namespace {

using card_lines::With;

// "1A01 f1 f4 o2": a code with its switches; "o" and "p" give the two options.
CdeItemRecord Item(std::string_view setting) {
    CdeItemRecord item{.Code = Text::FromUtf8(setting.substr(0, 4))};
    for (std::size_t at = 5; at < setting.size(); at += 3) {
        const int digit = setting[at + 1] - '0';
        if (setting[at] == 'f') item.Flag.at(digit - 1) = true;
        if (setting[at] == 'o') item.Option1 = digit;
        if (setting[at] == 'p') item.Option2 = digit;
    }
    return item;
}

class ItemFormatterTest : public testing::Test {
protected:
    struct TextCase {
        std::string_view Setting;
        std::string_view Expected;
    };
    // -1 stands for the item's own colour.
    struct ColorCase {
        std::string_view Setting;
        int TextEntry;
        int BackEntry = -1;
    };

    std::string TextOf(const CdeItemRecord& item, int kako = 0) const {
        return ToUtf8(ItemFormatter(item).GetItemText(model_, {0, kako}));
    }

    void ExpectTexts(std::initializer_list<TextCase> cases, int kako = 0) const {
        for (const TextCase& c : cases) EXPECT_EQ(TextOf(Item(c.Setting), kako), c.Expected) << c.Setting;
    }

    // Each item is given the texts "<" and ">" and room for all that it shows.
    void ExpectWithAffixes(std::initializer_list<TextCase> cases, int kako = 0) const {
        for (const TextCase& c : cases) {
            CdeItemRecord item = Item(c.Setting);
            item.Prefix = "<";
            item.Suffix = ">";
            item.Length = 40;
            EXPECT_EQ(TextOf(item, kako), c.Expected) << c.Setting;
        }
    }

    ItemColors ColorsOf(CdeItemRecord item, int kako = 0) const {
        CdeColors numbered;
        for (std::uint32_t entry = 0; Color & color : numbered) color = Color{entry++};
        item.FontColor = item.BackColor = static_cast<Color>(-1);
        return ItemFormatter(item).GetItemColor(model_, numbered, {0, kako});
    }

    void ExpectColors(std::initializer_list<ColorCase> cases, int kako = 0) const {
        for (const ColorCase& c : cases) {
            const ItemColors colors = ColorsOf(Item(c.Setting), kako);
            EXPECT_EQ(static_cast<int>(colors.TextColor), c.TextEntry) << c.Setting;
            EXPECT_EQ(static_cast<int>(colors.BackColor), c.BackEntry) << c.Setting;
        }
    }

    void SetRace(card_lines::Fields fields) { model_.RaLine = With(model_.RaLine, fields); }
    void SetRunner(card_lines::Fields fields) { runner_.SeLine = With(runner_.SeLine, fields); }
    void SetRun(card_lines::Fields fields) { runner_.KakoSeiseki = With(runner_.KakoSeiseki, fields); }

    RaceCardModel model_ = sample_card::Model();
    CardRunner& runner_ = model_.Runner(0);
};

// clang-format off
TEST_F(ItemFormatterTest, RaceItems) {
    ExpectTexts({
        {"0A01", "2004"}, {"0A01 f1", "04"}, {"0A02", "12"}, {"0A03", "26"}, {"0A04", "中山"}, {"0A04 f1", "山"},
        {"0A05", "５"}, {"0A06", "８"}, {"0A07", "９"}, {"0A08", "日"}, {"0A09", "15:25"}, {"0A09 f1", "15:20→15:25"},
        {"0A09 f1 o1", "15時20分→15時25分"}, {"0A10", "確定"},
        {"0B01", "0143"}, {"0B03", "創立記念 サンプル記念ステークス(グランプリ)"},
        {"0B03 f1 f2", "創立記念 第49回サンプル記念ステークス(グランプリ)(G1)"}, {"0B04", "サンプル記念ステークス"},
        {"0B05", "創立記念"}, {"0B06", "グランプリ"}, {"0B08", "サンプル記念"}, {"0B09", "サンプ"}, {"0B10", "49"},
        {"0B11", "18"},
        {"0C01", "G1"}, {"0C01 f1 o1", "ＧⅡ→ＧⅠ"}, {"0C02", "３歳以上"}, {"0C03", "(国際) 牡・牝 "},
        {"0C03 f1", "(国際) 牡・牝 (指定)"}, {"0C04", "別定"}, {"0C05", "ＯＰ"}, {"0C07", "1600万"}, {"0C08", " 500万"},
        {"0C10", "2500"}, {"0C11", "芝"}, {"0C11 f2", "芝内→外"}, {"0C12 f1 f3 f4", "ダ右B 2000→芝右A 2500"},
        {"0C13", "３歳以上ＧⅠ (国際) 牡・牝 (指定) 別定"},
        {"0D02", "17"}, {"0D03", "小雨"}, {"0D03 f1", "雨"}, {"0D04", "稍"}, {"0D05", "07.0-11.6-11.8-12.1-12.4"},
        {"0D05 o1", "07.0-11.6-11.8"}, {"0D05 o2", "12.4-12.1-11.8"}, {"0D06", "34.5"}, {"0D07", "46.7"},
        {"0D08", "35.2"}, {"0D09", "47.1"}, {"0D10", "1.47.2"},
        {"0E01", "2003"}, {"0E02", "1"}, {"0E03", "8"}, {"0E04", "中山"}, {"0E05", "5"}, {"0E06", "8"},
        {"0E07", "コース"}, {"0E07 o1", "ＧＩ"}, {"0E08", "ﾚｺｰﾄﾞﾀｲﾑ"}, {"0E09", "記録賞"}, {"0E10 p1", "ＧⅡ"},
        {"0E11", "2.30.5"}, {"0E12", "小雨"}, {"0E13", "良"}, {"0E14", "レコードホルダーズ"}, {"0E15", "牡"},
        {"0E16", "記録  一郎"}, {"0E17", "速水  二郎"}, {"0E18", "55"}, {"0E18 o1", "55.5"}, {"0Y01", "SB"},
    });
    EXPECT_EQ(TextOf({.Code = "0F02", .Length = 5}), " 7200");
    EXPECT_EQ(TextOf({.Code = "0F06", .Length = 4}), " 333");
    EXPECT_EQ(TextOf({.Code = "0F01", .Prefix = "<"}), "<");
    // A race without an edition is given none, not a 第０回.
    SetRace({{RaceLine::kNkai, "000"}});
    EXPECT_EQ(TextOf(Item("0B03 f1")), "創立記念 サンプル記念ステークス(グランプリ)");
}

// A record shows the going of its surface, and one over jumps that of turf.
TEST_F(ItemFormatterTest, ARecordShowsTheGoingOfItsSurface) {
    const auto going_on = [this](TextView track_code) {
        model_.CourseRecordLine.Overwrite(CourseRecordLine::kTrackCode.Position, track_code);
        return TextOf(Item("0E13"));
    };
    EXPECT_EQ(going_on("24"), "稍");
    EXPECT_EQ(going_on("54"), "良");
    EXPECT_EQ(going_on("17"), "良");
    // The last turf code, the first dirt code and the first jump code.
    EXPECT_EQ(going_on("22") + going_on("23") + going_on("51"), "良稍良");
}

// A post time, a track or a distance that was never changed shows no arrow, and a race without laps none.
TEST_F(ItemFormatterTest, RaceItemsShowAChangeOnlyWhereThereWasOne) {
    SetRace({{RaceLine::kHassoTimeBefore, "0000"}, {RaceLine::kTrackCodeBefore, "00"}, {RaceLine::kKyoriBefore, "0000"},
             {RaceLine::kLapTimes, Text(75, '0')}});
    ExpectWithAffixes({{"0A09 f1", "<15:25>"}, {"0C12 f1 f3 f4", "<芝右A 2500>"}, {"0D05", ""}});
}

// Kinds 1 to 4 of a record's time have a name; a weight of whole kilograms shows no decimal.
TEST_F(ItemFormatterTest, ARecordNamesItsKindAndWeight) {
    const std::pair<std::string_view, std::string_view> kinds[] = {
        {"0", ""}, {"1", "<基準ﾀｲﾑ>"}, {"3", "<参考ﾀｲﾑ>"}, {"4", "<備考ﾀｲﾑ>"}, {"5", ""}};
    for (const auto& [kubun, expected] : kinds) {
        model_.CourseRecordLine.Overwrite(102, Text::FromUtf8(kubun));
        ExpectWithAffixes({{"0E08", expected}});
    }
    const std::pair<std::string_view, std::string_view> weights[] = {{"540", "<54>"}, {"560", "<56>"}, {"545", "<54.5>"}};
    for (const auto& [futan, expected] : weights) {
        model_.CourseRecordLine.Overwrite(110 + RecordHolder::kFutan.Position - 1, Text::FromUtf8(futan));
        ExpectWithAffixes({{"0E18", expected}});
    }
}

// A runner's result shows from its first places on, the race's own result only with the corner positions.
TEST_F(ItemFormatterTest, ResultItemsWaitForTheirPartOfTheResult) {
    struct Case {
        TextView DataKubun;
        std::string_view Going;
        std::string_view Place;
    };
    for (const Case& c : {Case{"1", "", ""}, Case{"2", "", ""}, Case{"3", "", "13"}, Case{"4", "", "13"},
                          Case{"5", "", "13"}, Case{"6", "稍", "13"}, Case{"7", "稍", "13"}, Case{"9", "", ""}}) {
        SetRace({{RaceLine::kDataKubun, c.DataKubun}});
        EXPECT_EQ(TextOf(Item("0D04")), c.Going) << c.DataKubun;
        EXPECT_EQ(TextOf(Item("1E05")), c.Place) << c.DataKubun;
    }
}

// How far the race's data has come, by the kind of its record; a kind without a name shows nothing.
TEST_F(ItemFormatterTest, TheDataKindNamesHowFarTheResultHasCome) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"1", "出走馬名表"}, {"2", "出馬表"}, {"3", "3着まで確定"}, {"4", "5着まで確定"}, {"5", "確定"}, {"6", "確定"},
        {"7", "確定"}, {"9", "中止"}, {"8", ""}, {"0", ""}, {"A", ""}};
    for (const auto& [kind, name] : cases) {
        SetRace({{RaceLine::kDataKubun, Text::FromUtf8(kind)}});
        EXPECT_EQ(TextOf(Item("0A10")), name) << kind;
    }
}

// A race without a main title is called by its kind and class.
TEST_F(ItemFormatterTest, ARaceWithoutANameIsCalledByItsConditions) {
    SetRace({{RaceLine::kHondai, "　　"_t + Text(56, ' ')}, {RaceLine::kJyokenCode, "016"}});
    EXPECT_EQ(TextOf(Item("0B04")), "３歳以上1600万");
    SetRace({{RaceLine::kJyokenCode, "999"}});
    EXPECT_EQ(TextOf(Item("0B04")), "３歳以上オープン");
}

// The runners registered, or failing a count of them those that started; nothing without either.
TEST_F(ItemFormatterTest, TheFieldIsCountedByItsRegisteredRunnersOrItsStarters) {
    EXPECT_EQ(TextOf(Item("0D01")), "18");
    SetRace({{RaceLine::kTorokuTousu, "00"}, {RaceLine::kSyussoTousu, "16"}});
    EXPECT_EQ(TextOf(Item("0D01")), "16");
    SetRace({{RaceLine::kSyussoTousu, "00"}});
    EXPECT_EQ(TextOf(Item("0D01")), "");
}

TEST_F(ItemFormatterTest, RunnerItems) {
    ExpectTexts({
        {"1A01", "1"}, {"1A02 f1", "１"}, {"1A02 f1 f4", "①"}, {"1A03", "サンプルホースワン"}, {"1A04", "牝"},
        {"1A05", "12"}, {"1A06", "黒鹿"}, {"1A07", "2000100001"}, {"1A09", "サラ"}, {"1A11", "502"}, {"1A12", "+12"},
        {"1A13", "３ヶ月半"}, {"1A14", "１走目"}, {"1B01", "栗東"}, {"1B02", "山田太郎"}, {"1B03", "01075"},
        {"1B04", "アイルランド"}, {"1C01", "佐藤次郎"}, {"1C02", "01088"}, {"1C03", "57.5"}, {"1C04", "▲"},
        {"1D02", "123456"}, {"1D04", "赤，白星散，袖青一本輪"}, {"1D05", "サンプル牧場"}, {"1D06", "654321"},
        {"1D07", "新冠町"}, {"1D08", "00/03/27"},
        {"1E01", "123.4"}, {"1E02", "14"}, {"1E04", "12"}, {"1E05", "13"}, {"1E06", "2.30.1"}, {"1E07", "1.2"},
        {"1E07 f1", "+1.2"}, {"1E08", "10-11-12-13"}, {"1E11", "12"}, {"1E13", "33.9"}, {"1E14", "48.2"}, {"1E15", "差"},
        {"1F01", "2.30.12"}, {"1F02", "00.45"}, {"1F03", "01.20"}, {"1F04", "7"},
        {"1G01", "センゾノウマノナマエ00"}, {"1G02", "センゾノウマノナマエ01（センゾノウマノナマエ04）"},
        {"1G03", "センゾノウマノナマエ01"}, {"1G15", "センゾノウマノナマエ13"},
        {"1H01 f1", "123456"}, {"1H02", "4567"}, {"1H03", "128023"}, {"1H04", "98765"}, {"1H05", "200"}, {"1H06", "30"}, {"1H07", "230"},
        {"1H08", "400"}, {"1I04", "18３３33"},
        {"1I02", "１１１11"}, {"1I02 o1 p1", "１１１０２９   7.1"}, {"1I01 o1", "０１１11     0"},
        {"1I03 o3", "９３３33  31.3"}, {"1I05", "８１１11"}, {"1I11", "７１１11"}, {"1I12", "９１１11"},
        {"1I29", "26１１11"}, {"1J01", " 1"}, {"1J02", "12"},
        {"1Y01", "◎"}, {"1Y01 o1", "△"}, {"1Y02", "12.3"}, {"1Y02 o1", " 0.5"}, {"1Y03", " 1"}, {"1Y03 o1", "？"},
        {"1Y04", "先"},
    });

    SetRunner({{RunnerLine::kTozaiCode, "4"}, {RunnerLine::kTimeDiff, "+123"}, {RunnerLine::kIjyouCode, "7"}});
    runner_.Bataijyu = 999;
    runner_.BataijyuZougen = "-120";
    runner_.UmLine.Overwrite(213, Text(88, ' '));
    ExpectWithAffixes({{"1B01", "<外国招待>"}, {"1B01 f2", "<アイルランド>"}, {"1E07 f1", "<+9.9>"}, {"1E03", "<12着降着>"},
                       {"1E03 f1", "<12降>"}, {"1A11", "< ？>"}, {"1A12", "<-99>"}, {"1G01", "<データがありません>"},
                       {"1G02", ""}});
    EXPECT_EQ(TextOf({.Code = "1B04", .Length = 2}), "愛");
    runner_.BataijyuZougen = " 999";
    ExpectWithAffixes({{"1A12", "< - >"}});  // not weighed
}

// A zero is no place, no frame, no weight and no forecast, in full-width figures or circled as in plain ones.
TEST_F(ItemFormatterTest, RunnerItemsShowNothingForAZero) {
    SetRunner({{RunnerLine::kWakuban, "0"}, {RunnerLine::kKakuteiJyuni, "00"}, {RunnerLine::kMiningTime, "00000"},
               {RunnerLine::kMiningGosaP, "0000"}});
    runner_.Bataijyu = 0;
    ExpectTexts({{"1A01 f1", ""}, {"1A01 f1 f4", ""}, {"1E05 f1", ""}, {"1A11", ""}, {"1F01", ""}, {"1F02", ""}});
}

TEST_F(ItemFormatterTest, TheTrainersQuarterNamesEachCode) {
    const std::pair<std::string_view, std::string_view> cases[] = {{"1", "美浦"}, {"2", "栗東"}, {"3", "地方招待"}, {"4", "外国招待"}, {"0", ""}};
    for (const auto& [code, expected] : cases) {
        SetRunner({{RunnerLine::kTozaiCode, Text::FromUtf8(code)}});
        EXPECT_EQ(TextOf(Item("1B01")), expected) << code;
    }
}

TEST_F(ItemFormatterTest, TurfItemsCanFollowTodaysSurface) {
    SetRace({{RaceLine::kTrackCode, "24"}});
    ExpectTexts({{"1I03 f2", "18３３33"}, {"1I07 f2", "６１１11"}, {"1I13 f2", "14１１11"}, {"1I26 f2", "26１１11"},
                 {"1I07", "３１１11"}, {"1I20 f2", "17１１11"}});
    SetRace({{RaceLine::kTrackCode, "54"}});
    ExpectTexts({{"1I03 f2", "８１１11"}, {"1I07 f2", ""}, {"1I13 f2", "18１１11"}, {"1I24 f2 o1", "     0"},
                 {"1H01 f1", "200"}, {"1H01", "123456"}});
}

// More than 99 runs out of the first places show as 99, but the rate is of every run.
TEST_F(ItemFormatterTest, APlacingRateCountsTheRunsBeyondTheShownCap) {
    runner_.UmaHeader.Chakukaisu[0] = {2, 0, 0, 0, 0, 120};
    ExpectTexts({{"1I01 o1", "２００99   1.6"}, {"1I01 o1 p1", "２００００99   1.6"}});
}

TEST_F(ItemFormatterTest, PastRunItems) {
    ExpectTexts({
        {"2A01", "2004"}, {"2A01 f2", "04"}, {"2A02", "10"}, {"2A03", "31"}, {"2A04", "東京"}, {"2A04 f2", "東"},
        {"2A05", " 4"}, {"2A06", " 8"}, {"2A07", "11"}, {"2A08", "28"}, {"2B01", "天皇賞"}, {"2B02", "  G1"},
        {"2B02 o1", "ＧⅠ"}, {"2B03", "３歳上"}, {"2B04", "(混) 牝 "}, {"2B04 f1", "(混) 牝 (指定)"}, {"2B05", "馬齢"},
        {"2B06", "ＯＰ"}, {"2B07", "2000"}, {"2B08 f2 f3 f4", "芝左外C"}, {"2B09", "17"}, {"2B10", "小雨"},
        {"2B10 f1", "雨"}, {"2B11", "良"}, {"2C01", "7"}, {"2C01 f1", "７"}, {"2C02 f1 f2", "⑬"}, {"2C03", "佐藤次郎"},
        {"2C04", "56.5"}, {"2C05", "☆"}, {"2D01", "123.4"}, {"2D02", "14"}, {"2D03", "496"}, {"2D04", "-12"},
        {"2E02", "11"}, {"2E03", "12"}, {"2E04", "1589"}, {"2E05", "10-11-12-13"}, {"2E07", "11"}, {"2E10", "34.4"},
        {"2E12", "35.1"}, {"2E13", "34.6"}, {"2E14", "1.2"}, {"2E15", "差"}, {"2E16", "アイテノウマノナマ"},
        {"2E17", "MB"}, {"2E18", "+105"},
    }, 9);

    runner_.Kako[10] = {};
    ExpectWithAffixes({
        {"2A02", "< 3>"}, {"2A04", "<阪神>"}, {"2B01", "<1000牝>"}, {"2B02", "<1000牝>"}, {"2B05", "<定量>"},
        {"2B07", "<1800>"}, {"2B08 f2 f4", "<ダ右>"}, {"2B09", "<16>"}, {"2B11", "<稍>"}, {"2C01", "<3>"}, {"2C02", "< 5>"},
        {"2C03", "<鈴木>"}, {"2C04", "<55.0>"}, {"2C06", "  "}, {"2D01", "<4.9>"}, {"2D03", "<480>"}, {"2E02 f1", "<３>"},
        {"2E04", "<1523>"}, {"2E05", "< 4- 3>"}, {"2E14 f1", "<-0.3>"}, {"2E15", "<逃>"}, {"2E18", "<   ?>"},
        {"2B03", ""}, {"2B10", ""}, {"2D04", ""}, {"2E10", ""}, {"2E16", ""}, {"2E17", ""},
    }, 10);
}

// A past run's zero is no place, frame, number, weather, popularity, field or time; a meeting's zero is shown unless
// the item hides it. A first keeps the width of the larger numbers, and so does a distance under 1000 m.
TEST_F(ItemFormatterTest, APastRunShowsNothingForAZeroAndItsFirstAsFirst) {
    SetRun({{kako_field::kKakuteiJyuni.Full, "00"}, {kako_field::kWakuban.Full, "0"}, {kako_field::kUmaban.Full, "00"},
            {kako_field::kTenkoCode.Full, "0"}, {kako_field::kKaiji.Full, "00"}, {kako_field::kNinki.Full, "00"},
            {kako_field::kTorokuTousu.Full, "00"}, {kako_field::kTime.Full, "0000"}});
    ExpectWithAffixes({{"2E03", "<>"}, {"2E03 f1", "<>"}, {"2C01", "<>"}, {"2C01 f2", "<>"}, {"2C02 f2", "<>"},
                       {"2B10", "<>"}, {"2A05", "< 0>"}, {"2A05 f2", ""}, {"2D02", ""}, {"2B09", "<>"}, {"2E04", "<>"}});
    SetRun({{kako_field::kKakuteiJyuni.Full, "01"}, {kako_field::kWakuban.Full, "1"}, {kako_field::kUmaban.Full, "01"},
            {kako_field::kKaiji.Full, "04"}, {kako_field::kNinki.Full, "01"}, {kako_field::kTorokuTousu.Full, "01"},
            {kako_field::kTime.Full, "0001"}, {kako_field::kKyori.Full, "0900"}});
    ExpectWithAffixes({{"2E03", "< 1>"}, {"2E03 f1", "<１>"}, {"2C01", "<1>"}, {"2C01 f2", "<①>"}, {"2C02 f2", "<①>"},
                       {"2A05 f2", "< 4>"}, {"2D02", "< 1>"}, {"2B09", "< 1>"}, {"2E04", "<0001>"}, {"2B07", "< 900>"}});
}

// The item of the rival tells a run that went wrong only when asked to; otherwise it keeps the rival's name.
TEST_F(ItemFormatterTest, TheRivalItemTellsAFaultOnlyWhenAsked) {
    const std::string rival = TextOf(Item("2E16"));
    ASSERT_FALSE(rival.empty());
    SetRun({{kako_field::kIjyouCode.Full, "1"}});
    ExpectTexts({{"2E16", rival}, {"2E16 f1", "出走取消"}});
}

// From June 2019 the prize classes go by wins: in full in the race's grade and conditions, and within the six bytes of
// "1600万" in the items of a class and in a past run, with the mark for fillies.
TEST_F(ItemFormatterTest, PrizeClassesFromJune2019GoByWins) {
    SetRace({{RaceLine::kRaceKey, "2025060105030811"}, {RaceLine::kGradeCode, " "}, {RaceLine::kJyokenCode, "005"}});
    ExpectTexts({{"0C07", "3勝ｸﾗｽ"}, {"0C08", "1勝ｸﾗｽ"}, {"0C09", "2勝ｸﾗｽ"}, {"0C01 o1", "1勝クラス"},
                 {"0C13", "３歳以上1勝クラス (国際) 牡・牝 (指定) 別定"}});

    runner_.Kako[10] = {};
    const std::pair<Text, std::string_view> runs[] = {{"20190526", "<1000牝>"}, {"20190601", "<2勝牝>"}};
    for (const auto& [date, expected] : runs) {
        runner_.KakoSeisekiMini = With(runner_.KakoSeisekiMini, {{kako_field::kDate.Mini, date}});
        ExpectWithAffixes({{"2B01", expected}, {"2B02", expected}, {"2B02 o1", expected}}, 10);
    }
    runner_.KakoSeisekiMini = With(runner_.KakoSeisekiMini, {{kako_field::kKigouCode.Mini, "000"}});
    ExpectWithAffixes({{"2B01", "<2勝ｸﾗｽ>"}, {"2B02 o1", "<2勝ｸﾗｽ>"}, {"2B06", "<2勝ｸﾗｽ>"}}, 10);

    // The first class by wins is named so too, with or without the mark; a maiden race has no wins to mark.
    runner_.KakoSeisekiMini = With(runner_.KakoSeisekiMini, {{kako_field::kJyokenCode.Mini, "005"}});
    ExpectWithAffixes({{"2B01", "<1勝ｸﾗｽ>"}}, 10);
    const std::pair<std::string_view, std::string_view> fillies[] = {{"005", "<1勝牝>"}, {"703", "<未勝利>"}};
    for (const auto& [jyoken, expected] : fillies) {
        runner_.KakoSeisekiMini = With(runner_.KakoSeisekiMini, {{kako_field::kKigouCode.Mini, "B22"},
                                                                 {kako_field::kJyokenCode.Mini, Text::FromUtf8(jyoken)}});
        ExpectWithAffixes({{"2B01", expected}, {"2B02", expected}}, 10);
    }
}

// The stored change of a run without a body weight reads 0, as does a real one of zero. One not weighed shows a ？.
TEST_F(ItemFormatterTest, APastRunWithoutABodyWeightShowsNoChange) {
    SetRun({{kako_field::kBataijyu.Full, "000"}, {kako_field::kZougenFugou.Full, " "}, {kako_field::kZougenSa.Full, "000"}});
    ExpectWithAffixes({{"2D03", "<>"}, {"2D04", "<>"}});
    SetRun({{kako_field::kBataijyu.Full, "480"}});
    ExpectWithAffixes({{"2D03", "<480>"}, {"2D04", "<±0>"}});
    SetRun({{kako_field::kBataijyu.Full, "999"}});
    ExpectWithAffixes({{"2D03", "< ？>"}});
    SetRun({{kako_field::kBataijyu.Full, "000"}, {kako_field::kIjyouCode.Full, "1"}});
    ExpectWithAffixes({{"2D03", ""}, {"2D04", ""}});
}

// A run's pace grade reads from HA to SC, and an unknown one as a question.
TEST_F(ItemFormatterTest, APastRunShowsEachPaceGrade) {
    const std::pair<int, std::string_view> grades[] = {{-1, " ?"}, {0, "HA"}, {8, "SC"}, {9, ""}};
    for (const auto& [grade, expected] : grades) {
        runner_.Kako[0].PaceGrade = grade;
        ExpectTexts({{"2E17", expected}});
    }
}

// Fine weather is a weather too.
TEST_F(ItemFormatterTest, APastRunShowsFineWeather) {
    SetRun({{kako_field::kTenkoCode.Full, "1"}});
    ExpectTexts({{"2B10", "晴"}});
}

// The figure is marked + only for a bonus for the last three furlongs.
TEST_F(ItemFormatterTest, APastRunsFigureIsMarkedForABonus) {
    const std::pair<int, std::string_view> bonuses[] = {{0, " 105"}, {1, "+105"}, {-1, " 105"}};
    for (const auto& [bonus, expected] : bonuses) {
        runner_.Kako[0].AgariBonus = bonus;
        ExpectTexts({{"2E18", expected}});
    }
}

// A demoted run names the place it came in at, not the one it was given.
TEST_F(ItemFormatterTest, ADemotedRunNamesThePlaceItCameIn) {
    SetRun({{kako_field::kIjyouCode.Full, "7"}, {kako_field::kNyusenJyuni.Full, "03"},
            {kako_field::kKakuteiJyuni.Full, "05"}});
    ExpectTexts({{"2E01", "３着降着"}, {"2E01 f1", "３降"}});
}

// An older run, of the short form, gives its grade without the blanks that align the recent ones.
TEST_F(ItemFormatterTest, AnOlderRunsGradeStandsWithoutBlanks) {
    runner_.Kako[10] = {};
    runner_.KakoSeisekiMini = With(runner_.KakoSeisekiMini,
                                   {{kako_field::kGradeCode.Mini, "A"}, {kako_field::kKigouCode.Mini, "000"}});
    ExpectWithAffixes({{"2B02", "<G1>"}}, 10);
}

TEST_F(ItemFormatterTest, TheOldestRunHeldShowsNoIntervalSinceTheRaceBefore) {
    runner_.Kako[1].KankakuDays = 0;
    ExpectWithAffixes({{"2A08", ""}});
    runner_.Kako[1].KankakuDays = 7;
    ExpectWithAffixes({{"2A08", "<7>"}});
}

// Without a store behind the card, as in the editor's sample race, pace and figure are as unknown as a code it lacks.
TEST_F(ItemFormatterTest, ACardWithoutFiguresShowsNeitherPaceNorFigure) {
    model_.FiguresWorkedOut = false;
    ExpectWithAffixes({{"2E17", "<>"}, {"2E18", "<>"}, {"2E04", "<1589>"}}, 9);
}

TEST_F(ItemFormatterTest, MissingDataTakesTheItemsOwnTextsAlong) {
    ExpectWithAffixes({{"0Z01", "<>"}, {"0Q01", "<>"}, {"0A99", "<>"}, {"1A10", "<>"}, {"1C05", "<>"}, {"2E11", "<>"}});
    for (int kako : {-1, 11, 127}) ExpectWithAffixes({{"2Z01", ""}, {"2E18", ""}}, kako);
    SetRunner({{RunnerLine::kTimeDiff, "9999"}});
    SetRun({{kako_field::kTimeDiff.Full, "9999"}});
    ExpectWithAffixes({{"1E07 f1", ""}, {"2E14 f1", ""}});

    SetRace({{RaceLine::kDataKubun, "2"}, {{22, 2}, "00"}, {RaceLine::kHassoTime, "0000"}});
    SetRunner({{RunnerLine::kBlinker, "0"}});
    SetRun({{kako_field::kTimeDiff.Full, "0000"}});
    model_.YosouReady = false;
    model_.CourseRecordLine.Clear();
    ExpectWithAffixes({{"0A05", ""}, {"0D03", ""}, {"0E11", ""}, {"0E11 o1", "<2.30.5>"}, {"0Y01", ""}, {"1Y01", ""},
                       {"1E02", "<14>"}, {"1E05", ""}, {"1A10", "  "}, {"2E14 f1", "<>"}, {"0A09", ""}});

    SetRunner({{RunnerLine::kIjyouCode, "3"}});
    SetRun({{kako_field::kIjyouCode.Full, "1"}});
    SetRace({{{1, 2}, "TK"}});
    ExpectWithAffixes({{"1E01", "<取 消>"}, {"1Z01", ""}, {"2D01", ""}, {"2E14", ""}, {"2E16 f1", "<出走取消>"},
                       {"0A09", ""}, {"0A10", "<特別登録>"}, {"0F01", ""}});
}

// A scratch announced on the day is known from the flash news alone, before the runner's line says so.
TEST_F(ItemFormatterTest, ARunnerScratchedOnTheDayShowsItInTheOddsItem) {
    runner_.Torikeshi = true;
    runner_.TanshoOdds = "****";
    runner_.UmaNinki = 0;
    ExpectTexts({{"1E01", "取 消"}, {"1E02", ""}});
}

TEST_F(ItemFormatterTest, Colors) {
    runner_ = sample_card::Runner(12);
    ExpectColors({
        {"0A10 f1", -1, 105}, {"1A02 f2", -1, 5}, {"1A01 f3", 13}, {"1A03 f1", 17}, {"1A03 f2", -1}, {"1A12 f1", 88},
        {"1A13 f1", 68}, {"1B02 f1", 20}, {"1E02 f1", 28}, {"1E04 f2 f3", 40, 34}, {"1E13 f1", 42}, {"1E15 f1 f2", 59, 55},
        {"1I03 f1", 110}, {"1I04 f1", -1}, {"1I07 f1", 110}, {"1I08 f1", -1}, {"1I25 f1", -1}, {"1I26 f1", 110},
        {"1I02 f1", -1}, {"1I12 f1", -1},
        {"1Y03", -1}, {"1Y04 f1", -1, 54}, {"2A04 f1", -1}, {"2A08 f1", 64}, {"2B02 f1", 75}, {"2E04 f1", 108},
        {"2C04 f1", 109}, {"2D04 f1", 90}, {"2E10 f1", 43}, {"2E17 f1", 99},
    });
    ExpectColors({{"2B02 f1", 80}, {"2B07 f1", -1}, {"2C03 f1", -1}, {"2D01 f1", 22}, {"2D03 f1", -1},
                  {"2E03 f2", -1, 31}, {"2E15 f2", 57}, {"2E17 f1", -1}}, 10);
    EXPECT_EQ(ColorsOf(Item("1Y03 f1")).BackColor, Rgb(34, 170, 254));
    EXPECT_EQ(ColorsOf(Item("1Y03 f1 o1")).BackColor, kGray);

    SetRace({{RaceLine::kTrackCode, "24"}, {{20, 2}, "05"}, {RaceLine::kDataKubun, "2"}});
    ExpectColors({{"2E10 f1", 47}, {"2A04 f1", 107}, {"1E13 f1", -1}, {"0A10 f1", -1, 102}});
}
// clang-format on

// A jockey code of 00000 names no one: today's before the jockey is named, or a past run's without one.
TEST_F(ItemFormatterTest, AnUnnamedJockeyIsNeverTheSameJockey) {
    runner_ = sample_card::Runner(12);
    ExpectColors({{"2C04 f1", 109}});
    SetRunner({{RunnerLine::kKisyuCode, "00000"}});
    SetRun({{kako_field::kKisyuCode.Full, "00000"}});
    ExpectColors({{"2C04 f1", -1}});
}

// A switch is on whatever byte other than 0 the layout file holds for it.
TEST_F(ItemFormatterTest, AnySwitchByteButZeroTurnsTheColoursOn) {
    runner_ = sample_card::Runner(12);
    for (const std::uint8_t on : {2, 0xFF}) {
        for (const std::string_view setting : {"1A13 f1", "1A01 f3", "2E17 f1"}) {
            CdeItemRecord item = Item(setting);
            for (std::uint8_t& flag : item.Flag) flag = flag != 0 ? on : 0;
            EXPECT_EQ(ColorsOf(item), ColorsOf(Item(setting))) << setting << " " << int{on};
        }
    }
}

TEST_F(ItemFormatterTest, ColorBandsChangeAtTheirLimits) {
    using Limits = std::initializer_list<std::pair<int, int>>;
    for (const auto& [odds, entry] : Limits{{0, -1}, {49, 22}, {50, 23}, {999, 27}, {1000, 28}}) {
        runner_.TanshoOdds = Format("{:04}", odds);
        ExpectColors({{"1E01 f1", entry}});
    }
    for (const auto& [days, entry] : Limits{{0, -1}, {9, 61}, {10, 62}, {89, 67}, {90, 68}, {365, 71}}) {
        runner_.Kako[1].KankakuDays = days;
        ExpectColors({{"2A08 f1", entry}});
    }
    for (const auto& [figure, entry] : Limits{{110, 92}, {105, 91}, {100, 92}, {95, 93}, {75, 96}, {74, 97}}) {
        runner_.Kako[0].TimeFigure = figure;
        ExpectColors({{"2E18 f1", entry}});
    }
}

TEST_F(ItemFormatterTest, OnlyWhiteFrameNumbersKeepTheirOutline) {
    CdeItemRecord item = Item("1A01 f2 f3");
    item.Fuchi = true;
    CdeColors colors{};
    EXPECT_FALSE(ItemFormatter(item).GetItemColor(model_, colors, {0}).Fuchi);
    colors[kWakuTextColors] = kWhite;
    EXPECT_TRUE(ItemFormatter(item).GetItemColor(model_, colors, {0}).Fuchi);
}

TEST_F(ItemFormatterTest, CutsToItsLengthWithoutSplittingACharacter) {
    EXPECT_EQ(TextOf({.Code = "1A03", .Length = 3}), "サ ");
    EXPECT_EQ(TextOf({.Code = "1A03", .Length = 4, .Prefix = "[["}), "[[サン");
    EXPECT_EQ(TextOf({.Code = "0A09", .Length = 5, .Flag = {true}}), "15:25");
    EXPECT_EQ(TextOf({.Code = "0Z01", .Visible = false, .Prefix = "ABC"}), "");
}

}  // namespace
}  // namespace sorvan
