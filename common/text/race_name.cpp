#include "common/text/race_name.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kMaxNameLength = 40;

Text NameFromConditions(const RaceLine& race) {
    const Text type = GetSyubetuName(race.SyubetuCode(), Wording::Long);
    const int condition = race.JyokenCode();
    if (condition == kOpenJyokenCode) return type + "オープン"_t;
    if (IsMaidenJyoken(condition)) return type + GetGradeName(condition, {}, CharWidth::Full);
    // A class named by wins takes no more room than the money name did: "1勝クラス", or "1勝（牝）" for fillies and
    // mares.
    if (const int wins = GetClassWins(condition, race.Date()); wins != 0) {
        return type + IntToText(wins) + (race.IsHinbaOnly() ? "勝（牝）"_t : "勝クラス"_t);
    }
    return type + GetClassMoney(condition) + (race.IsHinbaOnly() ? "（牝）"_t : "万以下"_t);
}

void ReplaceFirst(Text& name, TextView word, TextView replacement) {
    if (const int position = name.Find(word)) {
        name.Erase(position, word.Length());
        name.Insert(position, replacement);
    }
}

void Abbreviate(Text& name) {
    // A word stands before the shorter ones that it contains.
    static const std::pair<TextView, TextView> kWords[] = {{"ステークス"_t, "Ｓ"_t},
                                                           {"カップ"_t, "Ｃ"_t},
                                                           {"チャレンジトロフィー"_t, "ＣＴ"_t},
                                                           {"トロフィー"_t, "Ｔ"_t},
                                                           {"ハンデキャップ"_t, "Ｈ"_t},
                                                           {"ハンデ"_t, "Ｈ"_t},
                                                           {"チャンピオンシップ"_t, "ＣＳ"_t},
                                                           {"ジョッキークラブ"_t, "ＪＣ"_t}};
    for (const auto& [word, short_form] : kWords) ReplaceFirst(name, word, short_form);
}

// What follows the first `word`; empty when that is a single byte or less.
TextView After(TextView name, TextView word) {
    const int position = name.Find(word);
    if (position == 0 || position + word.Length() >= name.Length()) return {};
    return name.From(position + word.Length());
}

bool ContainsAny(TextView name, std::initializer_list<TextView> words) {
    return std::ranges::any_of(words, [name](TextView word) { return name.Contains(word); });
}

Text WithoutSponsor(Text name) {
    struct Sponsor {
        TextView Word;
        TextView KeptWith = {};
        int BytesBehind = 0;  // the 賞 or 杯 that follows the word
    };
    static const Sponsor kSponsors[] = {
        {"スポーツニッポン賞"_t, "金杯"_t},
        {"産經賞"_t},
        {"産経賞"_t},
        {"日刊スポーツ賞"_t, "金杯"_t},
        {"サンケイスポーツ"_t, {}, 2},
        {"東京中日スポーツ杯"_t},
        {"夕刊フジ"_t, {}, 2},
        {"毎日放送賞"_t},
        {"ローレル競馬場賞"_t},
        {"スポーツ報知杯"_t},
        {"報知杯"_t},
        {"トヨタ賞"_t},
        {"サンケイ賞"_t},
        {"フジテレビ賞"_t},
        {"東海テレビ杯"_t},
        {"テレビ東京杯"_t},
        {"時事通信杯"_t},
        {"テレビ西日本賞"_t},
        {"ラジオ日本賞"_t},
        {"関西テレビ放送賞"_t},
        {"ＫＢＳ京都賞"_t},
        {"デイリー杯"_t, "歳Ｓ"_t},
    };
    for (const Sponsor& sponsor : kSponsors) {
        const int position = name.Find(sponsor.Word);
        if (position == 0 || (!sponsor.KeptWith.IsEmpty() && name.Contains(sponsor.KeptWith))) continue;
        const int length = sponsor.Word.Length() + sponsor.BytesBehind;
        // Some races are called by their sponsor alone.
        if (length < name.Length()) name.Erase(position, length);
        return name;
    }
    for (const TextView word : {"新聞杯"_t, "省賞典"_t}) {
        if (const TextView rest = After(name, word); !rest.IsEmpty()) return rest;
    }
    const TextView rest = After(name, "周年記念"_t);
    return rest.IsEmpty() ? name : Text(rest.Trim());
}

Text WithinLimit(TextView name) {
    if (name.Length() <= kMaxNameLength) return name;
    TextView rest;
    if (!ContainsAny(name, {"歳Ｓ"_t, "春"_t, "夏"_t, "秋"_t, "冬"_t})) rest = After(name, "賞"_t);
    if (rest.IsEmpty() && !ContainsAny(name, {"京王杯"_t, "京成杯"_t, "朝日杯"_t, "歳Ｓ"_t}))
        rest = After(name, "杯"_t);
    if (rest.IsEmpty()) rest = After(name, "記念"_t);
    return rest.IsEmpty() ? LeftWholeCharacters(name, kMaxNameLength) : rest;
}

Text WithGrade(TextView name, TextView grade_code) {
    const Text grade = GetBareGradeName(grade_code, CharWidth::Half);
    if (grade.IsEmpty()) return name;
    return Format("{}({})", LeftWholeCharacters(name, grade.Length() == 2 ? 36 : 34), grade);
}

}  // namespace

Text GetEditionPrefix(int edition) {
    if (edition == 0) return {};
    return edition < 100 ? Format("第{}回", ZenkakuNumber(edition)) : Format("第{:4}回", edition);
}

Text GetRaceNameShort(TextView race_line, RaceNameParts parts) {
    const RaceLine race(race_line);
    Text name = ZenkakuTrim(race.Hondai());
    if (name.IsEmpty()) return NameFromConditions(race);

    Abbreviate(name);
    name = WithoutSponsor(std::move(name));
    ReplaceFirst(name, "  ", {});
    name = WithinLimit(name);
    if (parts.WithGrade) name = WithGrade(name, race.GradeCode());
    if (parts.WithKai) name = GetEditionPrefix(race.Nkai()) + name;
    if (race.JyokenCode() != kOpenJyokenCode && race.IsHinbaOnly()) name += "（牝）"_t;
    return name;
}

}  // namespace sorvan
