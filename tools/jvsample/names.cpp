#include "tools/jvsample/names.h"

#include <cctype>
#include <string>

namespace sorvan::sample {
namespace {

// The tables are UTF-8.
struct Word {
    const char* Japanese;
    const char* Roman;
};

struct Kanji {
    const char* Japanese;
    const char* Kana;
    const char* Roman;
};

constexpr Word kSyllables[] = {
    {"カ", "ka"}, {"キ", "ki"}, {"ク", "ku"}, {"ケ", "ke"}, {"コ", "ko"}, {"サ", "sa"}, {"ス", "su"},
    {"セ", "se"}, {"ソ", "so"}, {"タ", "ta"}, {"テ", "te"}, {"ト", "to"}, {"ナ", "na"}, {"ニ", "ni"},
    {"ネ", "ne"}, {"ノ", "no"}, {"ハ", "ha"}, {"ホ", "ho"}, {"マ", "ma"}, {"ミ", "mi"}, {"ム", "mu"},
    {"メ", "me"}, {"モ", "mo"}, {"ヤ", "ya"}, {"ユ", "yu"}, {"ラ", "ra"}, {"リ", "ri"}, {"ル", "ru"},
    {"レ", "re"}, {"ロ", "ro"}, {"ガ", "ga"}, {"グ", "gu"}, {"ゼ", "ze"}, {"ゾ", "zo"}, {"ダ", "da"},
    {"デ", "de"}, {"ド", "do"}, {"バ", "ba"}, {"ビ", "bi"}, {"ベ", "be"}, {"パ", "pa"}, {"ポ", "po"},
};

// Five characters at most, as a horse's name has nine.
constexpr Word kHorseWords[] = {
    {"アロー", "Arrow"},      {"ウイング", "Wing"},     {"エース", "Ace"},        {"オーロラ", "Aurora"},
    {"カイザー", "Kaiser"},   {"キング", "King"},       {"クイーン", "Queen"},    {"グロリア", "Gloria"},
    {"コメット", "Comet"},    {"サンダー", "Thunder"},  {"シャイン", "Shine"},    {"ジュエル", "Jewel"},
    {"スター", "Star"},       {"ストーム", "Storm"},    {"スピカ", "Spica"},      {"セイバー", "Saber"},
    {"ソレイユ", "Soleil"},   {"ダンサー", "Dancer"},   {"チャーム", "Charm"},    {"ティアラ", "Tiara"},
    {"ドリーム", "Dream"},    {"ナイト", "Knight"},     {"ノヴァ", "Nova"},       {"ハート", "Heart"},
    {"パール", "Pearl"},      {"ヒーロー", "Hero"},     {"ファイア", "Fire"},     {"フラッシュ", "Flash"},
    {"ブレイブ", "Brave"},    {"ブリーズ", "Breeze"},   {"ベル", "Bell"},         {"ホープ", "Hope"},
    {"ボルト", "Bolt"},       {"マーチ", "March"},      {"ミラージュ", "Mirage"}, {"ムーン", "Moon"},
    {"メロディ", "Melody"},   {"ライト", "Light"},      {"ラッシュ", "Rush"},     {"リズム", "Rhythm"},
    {"ルビー", "Ruby"},       {"レオ", "Leo"},          {"ローズ", "Rose"},       {"ロマン", "Roman"},
    {"ワルツ", "Waltz"},      {"アース", "Earth"},      {"イーグル", "Eagle"},    {"ウェーブ", "Wave"},
    {"エコー", "Echo"},       {"オペラ", "Opera"},      {"カノン", "Canon"},      {"クラウン", "Crown"},
    {"ゲイル", "Gale"},       {"コーラル", "Coral"},    {"シリウス", "Sirius"},   {"スカイ", "Sky"},
    {"ソナタ", "Sonata"},     {"タイガー", "Tiger"},    {"テンポ", "Tempo"},      {"トパーズ", "Topaz"},
    {"バロン", "Baron"},      {"ファルコン", "Falcon"}, {"フローラ", "Flora"},    {"ポラリス", "Polaris"},
    {"マリン", "Marine"},     {"ミント", "Mint"},       {"ランナー", "Runner"},   {"リリー", "Lily"},
    {"ルミナス", "Luminous"}, {"レジェンド", "Legend"}, {"ハヤテ", "Hayate"},     {"コハク", "Kohaku"},
    {"ツバサ", "Tsubasa"},    {"ヒビキ", "Hibiki"},     {"カグラ", "Kagura"},     {"イブキ", "Ibuki"},
    {"アカツキ", "Akatsuki"}, {"ホマレ", "Homare"},     {"ミヤビ", "Miyabi"},     {"シグレ", "Shigure"},
};

constexpr Kanji kFamilyHeads[] = {
    {"朝", "アサ", "Asa"},   {"綾", "アヤ", "Aya"},   {"磯", "イソ", "Iso"},   {"糸", "イト", "Ito"},
    {"笠", "カサ", "Kasa"},  {"霧", "キリ", "Kiri"},  {"楠", "クス", "Kusu"},  {"雲", "クモ", "Kumo"},
    {"駒", "コマ", "Koma"},  {"笹", "ササ", "Sasa"},  {"汐", "シオ", "Shio"},  {"鈴", "スズ", "Suzu"},
    {"滝", "タキ", "Taki"},  {"月", "ツキ", "Tsuki"}, {"鶴", "ツル", "Tsuru"}, {"時", "トキ", "Toki"},
    {"夏", "ナツ", "Natsu"}, {"波", "ナミ", "Nami"},  {"萩", "ハギ", "Hagi"},  {"鳩", "ハト", "Hato"},
    {"冬", "フユ", "Fuyu"},  {"星", "ホシ", "Hoshi"}, {"槙", "マキ", "Maki"},  {"峰", "ミネ", "Mine"},
    {"麦", "ムギ", "Mugi"},  {"桃", "モモ", "Momo"},  {"雪", "ユキ", "Yuki"},  {"弓", "ユミ", "Yumi"},
};

constexpr Kanji kFamilyTails[] = {
    {"浦", "ウラ", "ura"},   {"江", "エ", "e"},      {"垣", "ガキ", "gaki"}, {"倉", "クラ", "kura"},
    {"坂", "サカ", "saka"},  {"里", "ザト", "zato"}, {"瀬", "セ", "se"},     {"園", "ゾノ", "zono"},
    {"塚", "ヅカ", "zuka"},  {"戸", "ド", "do"},     {"庭", "ニワ", "niwa"}, {"橋", "ハシ", "hashi"},
    {"淵", "ブチ", "buchi"}, {"堀", "ホリ", "hori"}, {"宮", "ミヤ", "miya"}, {"室", "ムロ", "muro"},
    {"森", "モリ", "mori"},  {"脇", "ワキ", "waki"},
};

constexpr Kanji kGivenNames[] = {
    {"彰人", "アキト", "Akito"},
    {"郁也", "イクヤ", "Ikuya"},
    {"瑛太", "エイタ", "Eita"},
    {"和真", "カズマ", "Kazuma"},
    {"恭平", "キョウヘイ", "Kyohei"},
    {"圭吾", "ケイゴ", "Keigo"},
    {"健", "ケン", "Ken"},
    {"航", "コウ", "Ko"},
    {"悟", "サトル", "Satoru"},
    {"俊介", "シュンスケ", "Shunsuke"},
    {"慎二", "シンジ", "Shinji"},
    {"宗一", "ソウイチ", "Soichi"},
    {"大樹", "ダイキ", "Daiki"},
    {"匠", "タクミ", "Takumi"},
    {"哲也", "テツヤ", "Tetsuya"},
    {"透", "トオル", "Toru"},
    {"直紀", "ナオキ", "Naoki"},
    {"伸行", "ノブユキ", "Nobuyuki"},
    {"隼人", "ハヤト", "Hayato"},
    {"英明", "ヒデアキ", "Hideaki"},
    {"文雄", "フミオ", "Fumio"},
    {"誠", "マコト", "Makoto"},
    {"光彦", "ミツヒコ", "Mitsuhiko"},
    {"康晴", "ヤスハル", "Yasuharu"},
    {"悠斗", "ユウト", "Yuto"},
    {"陽介", "ヨウスケ", "Yosuke"},
    {"涼", "リョウ", "Ryo"},
    {"亘", "ワタル", "Wataru"},
};

constexpr Kanji kFarmWords[] = {
    {"牧場", "ボクジョウ", "Bokujo"}, {"ファーム", "ファーム", "Farm"}, {"スタッド", "スタッド", "Stud"}};
constexpr Word kStableWords[] = {{"レーシング", "Racing"}, {"ホースクラブ", "Horse Club"}, {"ステーブル", "Stable"}};

constexpr Word kRaceHeads[] = {
    {"碧", "Heki"},    {"翠", "Sui"},    {"瑠", "Ru"},    {"燈", "To"},    {"凪", "Nagi"},     {"暁", "Gyo"},
    {"宵", "Yoi"},     {"朧", "Oboro"},  {"颯", "Satsu"}, {"澪", "Mio"},   {"蛍", "Kei"},      {"楓", "Fu"},
    {"雫", "Shizuku"}, {"霞", "Kasumi"}, {"茜", "Akane"}, {"藍", "Ai"},    {"錦", "Kin"},      {"絹", "Kinu"},
    {"珀", "Haku"},    {"燕", "En"},     {"鶴", "Tsuru"}, {"麟", "Rin"},   {"柊", "Shu"},      {"椿", "Tsubaki"},
    {"蓮", "Ren"},     {"葵", "Aoi"},    {"萩", "Hagi"},  {"樫", "Kashi"}, {"杏", "Kyo"},      {"檀", "Dan"},
    {"菫", "Sumire"},  {"鷺", "Sagi"},   {"蕗", "Fuki"},  {"梢", "Kozue"}, {"漣", "Sazanami"}, {"篝", "Kagari"},
};

constexpr Word kRaceTails[] = {
    {"嶺", "rei"},  {"浜", "hama"},   {"峡", "kyo"},  {"野", "no"},    {"洲", "su"},  {"原", "hara"}, {"丘", "oka"},
    {"湖", "ko"},   {"岬", "misaki"}, {"森", "mori"}, {"泉", "sen"},   {"峰", "ho"},  {"渓", "kei"},  {"里", "sato"},
    {"空", "ku"},   {"波", "ha"},     {"雲", "un"},   {"苑", "en"},    {"星", "sei"}, {"風", "fu"},   {"潟", "gata"},
    {"岳", "dake"}, {"滝", "taki"},   {"坂", "zaka"}, {"橋", "bashi"}, {"浦", "ura"}, {"島", "jima"}, {"沢", "sawa"},
};
static_assert(std::size(kRaceHeads) * std::size(kRaceTails) == kRaceNameCount);

struct TitleWords {
    const char* Full;
    const char* Short;
    const char* Shortest;
    const char* Roman;
};

constexpr TitleWords kTitles[] = {
    {"特別", "特別", "特", "Tokubetsu"}, {"ステークス", "Ｓ", "Ｓ", "Stakes"},
    {"賞", "賞", "賞", "Sho"},           {"記念", "記念", "記", "Kinen"},
    {"カップ", "カップ", "Ｃ", "Cup"},   {"ジャンプステークス", "ＪＳ", "Ｊ", "Jump Stakes"},
};

constexpr const char* kColours[] = {
    "白", "黒", "赤", "青", "黄", "緑", "桃", "水色", "紫", "薄紫", "鼠", "茶", "海老",
};
constexpr const char* kBodyPatterns[] = {
    "一本輪", "一文字", "二本輪", "三本輪", "山形一本輪", "山形二本輪",   "山形三本輪",
    "襷",     "十字襷", "縦縞",   "玉霰",   "星散",       "銭形散",       "蛇目散",
    "井桁絣", "鋸歯形", "菱山形", "元禄",   "格子",       "ダイヤモンド", "うろこ",
};
constexpr const char* kSleevePatterns[] = {
    "一本輪", "二本輪", "三本輪", "山形一本輪", "山形二本輪",   "縦縞",
    "玉霰",   "星散",   "元禄",   "格子",       "ダイヤモンド", "うろこ",
};
constexpr const char* kForeignColours[] = {
    "橙",   "金色", "濃紺", "深緑",   "スカイブルー", "黄緑",       "クリーム色", "こげ茶",
    "紅",   "群青", "紺",   "薄緑",   "赤紫",         "エメラルド", "チェリー",   "ロイヤルブルー",
    "薄青", "深紅", "薄黄", "瑠璃色", "黄褐色",       "朱色",       "銀色",       "ベージュ",
};
// "{0}" and "{1}" are further colours.
constexpr const char* kForeignBodies[] = {
    "，{0}四ツ割",
    "・{0}・{1}",
    "，{0}斜縞",
    "，{0}肩章",
    "，下{0}",
    "，{0}ヨーク",
    "，{0}スポット",
    "，{0}ディスク",
    "，{0}ブロック",
    "，{0}星",
    "，{0}ブロックフレーム",
    "，{0}センターストライプ",
    "，{0}ダイヤモンドフレーム",
    "，{0}Ｖ",
    "，{0}ロレーヌ十字",
    "，{0}シェブロン三本輪",
    "，{0}右",
    "，{0}シーム",
    "，{0}玉襷",
    "，{0}星並",
    "，{0}四ツ割菱",
    "，{0}輪鼓",
    "，{0}Ｗ",
    "，{0}ダイヤ",
};
constexpr const char* kForeignSleevePatterns[] = {
    "シェブロン三本輪", "ストライプ", "紋章散", "蛇目散", "井桁絣", "菱山形", "ダイヤ",
};
constexpr const char* kTowns[] = {
    "新冠町", "浦河町", "日高町", "新ひだか町", "安平町", "千歳市", "平取町", "様似町", "むかわ町", "青森",
};

Text Japanese(const char* utf8) {
    return Text::FromUtf8(utf8);
}

Text Ascii(const char* ascii) {
    return Text::FromBytes(ascii);
}

Name InventFamilyName(Random& random) {
    const Kanji& head = random.Pick(kFamilyHeads);
    const Kanji& tail = random.Pick(kFamilyTails);
    return {Japanese(head.Japanese) + Japanese(tail.Japanese), ToHalfWidth(Japanese(head.Kana) + Japanese(tail.Kana)),
            Ascii(head.Roman) + Ascii(tail.Roman)};
}

Name Joined(const Name& first, const Kanji& word) {
    return {first.Full + Japanese(word.Japanese), first.Kana + " " + ToHalfWidth(Japanese(word.Kana)),
            first.Roman + " " + Ascii(word.Roman)};
}

Text ColourOtherThan(Random& random, TextView taken) {
    while (true) {
        Text colour = Japanese(random.Pick(kColours));
        if (colour != taken) return colour;
    }
}

}  // namespace

Name InventPrefix(Random& random) {
    std::string japanese;
    std::string roman;
    const int syllables = random.Between(2, 3);
    for (int i = 0; i < syllables; ++i) {
        const Word& syllable = random.Pick(kSyllables);
        japanese += syllable.Japanese;
        roman += syllable.Roman;
        if (i != 0) continue;
        const int ending = random.Below(4);
        if (ending == 0) japanese += "ー";
        if (ending == 1) {
            japanese += "ン";
            roman += 'n';
        }
    }
    roman[0] = static_cast<char>(std::toupper(roman[0]));
    const Text full = Text::FromUtf8(japanese);
    return {full, ToHalfWidth(full), Text::FromBytes(roman)};
}

Name InventHorseName(Random& random, const Name& prefix) {
    const Word& word = random.Pick(kHorseWords);
    const Text full = prefix.Full + Japanese(word.Japanese);
    return {full, ToHalfWidth(full), prefix.Roman + " " + Ascii(word.Roman)};
}

PersonName InventPersonName(Random& random) {
    const Name family = InventFamilyName(random);
    const Kanji& given = random.Pick(kGivenNames);
    return {{family.Full + "　"_t + Japanese(given.Japanese), family.Kana + " " + ToHalfWidth(Japanese(given.Kana)),
             Ascii(given.Roman) + " " + family.Roman},
            family.Full + Japanese(given.Japanese)};
}

Name InventStableName(Random& random) {
    const Word& word = random.Pick(kStableWords);
    return Joined(InventPrefix(random), {word.Japanese, word.Japanese, word.Roman});
}

Name InventFarmName(Random& random) {
    const Kanji& word = random.Pick(kFarmWords);
    return Joined(random.Chance(0.7) ? InventFamilyName(random) : InventPrefix(random), word);
}

Text InventSilks(Random& random) {
    const Text body = Japanese(random.Pick(kColours));
    Text silks = body;
    const bool plain_body = random.Chance(0.12);
    if (!plain_body) {
        silks += "，"_t + ColourOtherThan(random, body);
        silks += Japanese(random.Pick(kBodyPatterns));
        if (random.Chance(0.25)) return silks;
    }
    const bool own_sleeve_colour = plain_body || random.Chance(0.6);
    const Text sleeve = own_sleeve_colour ? ColourOtherThan(random, body) : body;
    silks += "，"_t + (own_sleeve_colour ? sleeve : Text()) + "袖"_t;
    if (!own_sleeve_colour || random.Chance(0.5)) {
        silks += ColourOtherThan(random, sleeve);
        silks += Japanese(random.Pick(kSleevePatterns));
    }
    return silks;
}

Text InventForeignSilks(Random& random, int index) {
    const auto turn = static_cast<std::size_t>(index);
    const Text body = Japanese(random.Pick(kForeignColours));
    const Text second = Japanese(random.Pick(kColours));
    const Text third = ColourOtherThan(random, second);
    const char* pattern = kForeignBodies[turn % std::size(kForeignBodies)];
    const Text silks = body + Text::FromUtf8(fmt::format(fmt::runtime(pattern), ToUtf8(second), ToUtf8(third)));
    return silks + "，袖"_t + second + Japanese(kForeignSleevePatterns[turn % std::size(kForeignSleevePatterns)]);
}

Text PickBreedingTown(Random& random) {
    return Japanese(random.Pick(kTowns));
}

RaceName InventRaceName(int index, RaceTitle title) {
    // 275 shares no factor with the number of names, and keeps the races of one day from sounding alike.
    const auto mixed = static_cast<std::size_t>(index * 275 % kRaceNameCount);
    const Word& head = kRaceHeads[mixed % std::size(kRaceHeads)];
    const Word& tail = kRaceTails[mixed / std::size(kRaceHeads)];
    const TitleWords& words = kTitles[static_cast<int>(title)];
    const Text stem = Japanese(head.Japanese) + Japanese(tail.Japanese);
    std::string roman = std::string(head.Roman) + tail.Roman + ' ' + words.Roman;
    for (char& letter : roman) letter = static_cast<char>(std::toupper(letter));
    return {stem + Japanese(words.Full), stem + Japanese(words.Short), stem + Japanese(words.Shortest),
            Text::FromBytes(roman)};
}

}  // namespace sorvan::sample
