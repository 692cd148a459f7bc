#include "sorvanedit/model/item_options.h"

#include <algorithm>
#include <string_view>

namespace sorvanedit {

using sorvan::Text;
using sorvan::TextView;

namespace {

enum class Choices { None, Clock, Grade, LapPart, Record, Silks, RateShown, Placings, Evaluation };

std::vector<Text> EntriesOf(Choices choices) {
    const auto texts = [](std::initializer_list<const char*> utf8) {
        std::vector<Text> entries;
        for (const char* entry : utf8) entries.push_back(Text::FromUtf8(entry));
        return entries;
    };
    switch (choices) {
        case Choices::None: break;
        case Choices::Clock: return texts({"xx:xx", "xx時xx分"});
        case Choices::Grade: return texts({"半角(G1)", "全角(ＧⅠ)"});
        case Choices::LapPart: return texts({"すべて表示", "前半３Ｆ", "後半３Ｆ"});
        case Choices::Record: return texts({"コースレコード", "ＧⅠレコード"});
        case Choices::Silks: return texts({"64 * 64", "50 * 50", "32 * 32"});
        case Choices::RateShown:
            return texts({"率表示なし", "勝率を表示(横のみ)", "連対率を表示(横のみ)", "３着内率を表示(横のみ)"});
        case Choices::Placings: return texts({"1～3、4着以下", "1～5、6着以下"});
        case Choices::Evaluation: return texts({"単勝評価", "複勝評価"});
    }
    return {};
}

struct OptionRow {
    std::string_view From;
    std::string_view To;  // the same as From for a single code
    std::array<const char*, 4> Flags;
    Choices Option1 = Choices::None;
    Choices Option2 = Choices::None;
};

constexpr const char* kNone = nullptr;
constexpr const char* kChanged = "変更前→変更後を表示";
constexpr const char* kHideUnset = "未設定の場合は非表示";
constexpr const char* kOneChar = "全角１文字で表示";
constexpr const char* kTwoDigits = "下２桁を表示";
constexpr const char* kFullWidthNumber = "1～9は全角で表示";
constexpr const char* kSameJyou = "同競馬場は文字色を変更";
constexpr const char* kSameTrack = "同トラックは文字色を変更";
constexpr const char* kByRange = "文字色を範囲で変更";
constexpr const char* kByZougen = "文字色を増減で変更";
constexpr const char* kStyleBack = "背景色を脚質で変更";
constexpr const char* kStyleText = "文字色を脚質で変更";
constexpr const char* kPlaceBack = "背景色を順位で変更";
constexpr const char* kPlaceText = "文字色を順位で変更";
constexpr const char* kSameJyoken = "同条件は文字色を変更";
constexpr const char* kShortIjyou = "全角２文字で短縮表示";
constexpr const char* kSign = "「+」「-」を表示";
constexpr const char* kCircled = "○数字で表示";
constexpr const char* kShitei = "「指定」「特指」を表示";

// clang-format off
constexpr OptionRow kRows[] = {
    {"0A01", "0A01", {kTwoDigits}},
    {"0A04", "0A04", {kOneChar}},
    {"0A05", "0A08", {kHideUnset}},
    {"0A09", "0A09", {kChanged}, Choices::Clock},
    {"0A10", "0A10", {"背景色を区分で変更"}},
    {"0B02", "0B03", {"重賞回次を含める", "グレードを含める"}},
    {"0B04", "0B04", {"未設定の場合は条件を表示"}},
    {"0B07", "0B09", {"未設定の場合は条件を表示"}},
    {"0C01", "0C01", {kChanged}, Choices::Grade},
    {"0C03", "0C03", {kShitei}},
    {"0C10", "0C10", {kChanged}},
    {"0C11", "0C12", {"回りを表示", "内外を表示", "コース区分を表示", kChanged}},
    {"0D03", "0D03", {kOneChar}},
    {"0D05", "0D05", {}, Choices::LapPart},
    {"0E01", "0E01", {kTwoDigits}, Choices::Record},
    {"0E02", "0E03", {}, Choices::Record},
    {"0E04", "0E04", {kOneChar}, Choices::Record},
    {"0E05", "0E06", {kHideUnset}, Choices::Record},
    {"0E07", "0E08", {}, Choices::Record},
    {"0E09", "0E09", {kHideUnset}, Choices::Record},
    {"0E10", "0E10", {}, Choices::Record, Choices::Grade},
    {"0E11", "0E11", {}, Choices::Record},
    {"0E12", "0E12", {kOneChar}, Choices::Record},
    {"0E13", "0E18", {}, Choices::Record},
    {"1A01", "1A02", {kFullWidthNumber, "背景色を枠番で変更", "文字色を枠番で変更", kCircled}},
    {"1A03", "1A04", {"文字色を性別で変更"}},
    {"1A05", "1A05", {"文字色を性別で変更", "全角で表示"}},
    {"1A09", "1A09", {"「サラ」を表示"}},
    {"1A11", "1A12", {kByZougen}},
    {"1A13", "1A13", {"文字色を間隔で変更"}},
    {"1B01", "1B01", {"文字色を所属で変更", "地方・外国馬は地域名"}},
    {"1B02", "1B02", {"文字色を所属で変更"}},
    {"1C01", "1C01", {kChanged}},
    {"1C03", "1C03", {kChanged}},
    {"1D03", "1D03", {}, Choices::Silks},
    {"1E01", "1E02", {"文字色を範囲で変更"}},
    {"1E03", "1E03", {kShortIjyou}},
    {"1E04", "1E05", {kFullWidthNumber, kPlaceBack, kPlaceText}},
    {"1E07", "1E07", {kSign}},
    {"1E13", "1E13", {kByRange}},
    {"1E15", "1E15", {kStyleBack, kStyleText}},
    {"1H01", "1H04", {"障害競走は障害賞金を表示"}},
    {"1I01", "1I02", {kSameJyoken}, Choices::RateShown, Choices::Placings},
    {"1I03", "1I03", {kSameJyoken, "同馬場の着回数を表示"}, Choices::RateShown, Choices::Placings},
    {"1I04", "1I05", {kSameJyoken}, Choices::RateShown, Choices::Placings},
    {"1I06", "1I08", {kSameJyoken, "同馬場の着回数を表示"}, Choices::RateShown, Choices::Placings},
    {"1I09", "1I11", {kSameJyoken}, Choices::RateShown, Choices::Placings},
    {"1I12", "1I15", {kSameJyoken, "同馬場の着回数を表示"}, Choices::RateShown, Choices::Placings},
    {"1I16", "1I23", {kSameJyoken}, Choices::RateShown, Choices::Placings},
    {"1I24", "1I26", {kSameJyoken, "同馬場の着回数を表示"}, Choices::RateShown, Choices::Placings},
    {"1I27", "1I29", {kSameJyoken}, Choices::RateShown, Choices::Placings},
    {"1Y01", "1Y02", {}, Choices::Evaluation},
    {"1Y03", "1Y03", {kPlaceBack}, Choices::Evaluation},
    {"1Y04", "1Y04", {kStyleBack, kStyleText}},
    {"2A01", "2A01", {kSameJyou, kTwoDigits}},
    {"2A02", "2A03", {kSameJyou}},
    {"2A04", "2A04", {kSameJyou, kOneChar}},
    {"2A05", "2A07", {kSameJyou, kHideUnset}},
    {"2A08", "2A08", {"文字色を間隔で変更", "間隔でライン強調"}},
    {"2B02", "2B02", {"条件ごとに文字色を変更"}, Choices::Grade},
    {"2B04", "2B04", {kShitei}},
    {"2B07", "2B07", {kSameTrack}},
    {"2B08", "2B08", {kSameTrack, "回りを表示", "内外を表示", "コース区分を表示"}},
    // The weather of a past race: the race card's switch both colours it and shortens it to one character.
    {"2B10", "2B11", {kSameTrack}},
    {"2C01", "2C02", {kFullWidthNumber, kCircled}},
    {"2C03", "2C05", {"同騎手は文字色を変更"}},
    {"2D01", "2D02", {kByRange}},
    {"2D03", "2D04", {kByZougen}},
    {"2E01", "2E01", {kShortIjyou}},
    {"2E02", "2E03", {kFullWidthNumber, kPlaceBack, kPlaceText}},
    {"2E04", "2E04", {kSameTrack}},
    {"2E10", "2E10", {kByRange}},
    {"2E14", "2E14", {kSign}},
    {"2E15", "2E15", {kStyleBack, kStyleText}},
    {"2E16", "2E16", {"異常区分を表示"}},
    {"2E17", "2E17", {"文字色をペースで変更"}},
    {"2E18", "2E18", {kByRange}},
};
// clang-format on

}  // namespace

bool ItemOptions::Any() const {
    return std::ranges::any_of(Flags, [](const Text& f) { return !f.IsEmpty(); }) || !Option1.empty() ||
           !Option2.empty();
}

int ItemOptions::PanelHeight() const {
    int height = 4;
    if (!Flags[0].IsEmpty() || !Flags[1].IsEmpty()) height += 16;
    if (!Flags[2].IsEmpty() || !Flags[3].IsEmpty()) height += 16;
    if (height > 4) height += 1;
    if (!Option1.empty() || !Option2.empty()) height += 21;
    if (height > 4) height += 4;
    return height;
}

ItemOptions SetItemOptions(TextView code) {
    ItemOptions options;
    if (code.Length() != 4) return options;
    const std::string_view bytes = code.Bytes();
    const auto row =
        std::ranges::find_if(kRows, [bytes](const OptionRow& r) { return r.From <= bytes && bytes <= r.To; });
    if (row == std::end(kRows)) return options;
    for (std::size_t f = 0; f < 4; ++f) {
        if (row->Flags[f] != kNone) options.Flags[f] = Text::FromUtf8(row->Flags[f]);
    }
    options.Option1 = EntriesOf(row->Option1);
    options.Option2 = EntriesOf(row->Option2);
    return options;
}

int ItemPageHeight(TextView code) {
    const ItemOptions options = SetItemOptions(code);
    if (options.Any()) return kItemPageCommonHeight + options.PanelHeight();
    return code == "1Z01" ? 318 : 300;
}

}  // namespace sorvanedit
