#include "common/silks/silks_code.h"

#include <utility>

#include "common/silks/silks_names.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kWide = 2;  // the bytes of a full-width character

struct Description {
    std::array<Text, 4> Parts;
    Text LastRead;  // what the splitting left, before any cleaning
};

bool CutPrefix(TextView& text, TextView prefix) {
    if (!text.StartsWith(prefix)) return false;
    text = text.From(prefix.Length() + 1);
    return true;
}

void CutCharacter(TextView& text) {
    text = text.From(IsLeadByte(text.At(1)) ? kWide + 1 : 2);
}

Description Split(Text text) {
    while (const int at = text.Find("、"_t)) text.Overwrite(at, "，"_t);
    if (const int dot = text.Find("・"_t); dot && !text.Contains("，"_t)) text.Overwrite(dot, "，"_t);

    Description description;
    for (Text& part : description.Parts) {
        const int comma = text.Find("，"_t);
        part = comma ? text.Left(comma - 1) : text;
        if (!comma) break;
        text = text.From(comma + kWide);
    }
    description.LastRead = std::move(text);
    return description;
}

// Collars, badges and cuffs are too small to be drawn.
bool IsTrimming(TextView part, std::size_t index) {
    const std::array details = {"襟"_t, "蝶ネクタイ"_t, "蹄鉄"_t, "背"_t, "ＡＰ"_t};
    if (std::ranges::any_of(details, [part](TextView word) { return part.Contains(word); })) return true;
    return index >= 2 && (part.Contains("袖口"_t) || part.Contains("肩章"_t)) && !part.Contains("・"_t);
}

void Clean(std::array<Text, 4>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Text& part = parts[i];
        if (IsTrimming(part, i)) part.Clear();
        if (const int at = part.Find("枠"_t)) part = part.From(at + kWide);
        if (const int at = part.Find("地"_t)) part.Erase(at, kWide);
    }
    for (std::size_t i = parts.size() - 1; i > 0; --i) {
        if (parts[i - 1].IsEmpty()) parts[i - 1] = parts[i];
    }
}

Text ThreeColorSuffix(TextView body) {
    const int dot = body.Find("・"_t);
    if (!dot || !body.From(dot + kWide).Contains("・"_t)) return {};
    Text suffix = "三色";
    for (int i = 0; i < 3; ++i) {
        suffix += GetFukuColor(body);
        CutCharacter(body);
    }
    return suffix;
}

// Four digits: the pattern's colour and the pattern.
Text PatternOf(TextView part, Garment garment) {
    const bool is_lower_half = garment == Garment::Body && CutPrefix(part, "下"_t);
    const Text color = GetFukuColor(part);
    return color + (is_lower_half ? Text("24") : GetFukuPattern(part, garment));
}

// Cuts "袖" or "赤袖" from the part.
Text SleeveColorOf(TextView& part, TextView body_color) {
    if (CutPrefix(part, "袖"_t)) return body_color;
    const Text color = GetFukuColor(part);
    CutCharacter(part);
    return color;
}

// The ten digits after the body's colour.
Text PatternsAndSleeves(const Description& description, TextView body_color) {
    TextView second = description.Parts[1];
    TextView third = description.Parts[2];
    if (second.Contains("袖"_t)) {
        const Text sleeve_color = SleeveColorOf(second, body_color);
        // A pattern named after the sleeves is on them too, but sleeves have no saw teeth.
        const bool has_own_pattern = third.IsEmpty() || description.LastRead.Contains("鋸歯形"_t);
        return PatternOf(third, Garment::Body) + sleeve_color +
               PatternOf(has_own_pattern ? second : third, Garment::Sleeve);
    }
    const Text body_pattern = PatternOf(second, Garment::Body);
    if (third.Contains("袖"_t)) {
        const Text sleeve_color = SleeveColorOf(third, body_color);
        return body_pattern + sleeve_color + PatternOf(third, Garment::Sleeve);
    }
    if (second.StartsWith("下"_t)) return body_pattern + "000000";
    return body_pattern + body_color + PatternOf(second, Garment::Sleeve);
}

Text QuarteredSilks(int frame, bool alternate) {
    if (frame == 1) return alternate ? Text("100021100001") : Text("000821000801");
    return Format("{0:02}{1:02}21{0:02}{1:02}01", alternate ? 10 : 0, frame - 1);
}

Text StripedSilks(int frame, bool alternate) {
    if (frame == 1) return alternate ? Text("001022001022") : Text("000822000822");
    const int ground = !alternate ? 0 : frame == 2 ? 10 : 1;
    return Format("{0:02}{1:02}22{0:02}{1:02}22", ground, frame - 1);
}

}  // namespace

Text ParseFukushoku(TextView text) {
    Description description = Split(text);
    Clean(description.Parts);
    TextView body = description.Parts[0];
    if (body.IsEmpty()) return {};
    const Text suffix = ThreeColorSuffix(body);
    const Text body_color = GetFukuColor(body);
    return body_color + PatternsAndSleeves(description, body_color) + suffix;
}

Text SilksAssigner::Next(const RunnerLine& runner) {
    if (runner.Wakuban() != frame_) quartered_alternate_ = striped_alternate_ = false;
    frame_ = runner.Wakuban();

    const Text description = ZenkakuSpaceTrim(runner.Fukushoku().TrimRight());
    if (!description.IsEmpty()) return ParseFukushoku(description);
    if (frame_ <= 0) return Text(12, '0');
    const int symbol = runner.UmaKigouCode();
    if (symbol >= 21 && symbol <= 25) {
        return QuarteredSilks(frame_, std::exchange(quartered_alternate_, !quartered_alternate_));
    }
    return StripedSilks(frame_, std::exchange(striped_alternate_, !striped_alternate_));
}

Silks DecodeSilks(TextView code) {
    const auto color = [code](int position) { return FukuColorValue(code.Number(position, 2)); };
    Silks silks{.Body = {color(1), color(3), code.Number(5, 2)}, .Sleeves = {color(7), color(9), code.Number(11, 2)}};
    if (silks.Body.Pattern == kDiagonalStripes) silks.Sleeves = {silks.Body.Ground, silks.Body.Figure};
    if (code.From(13).StartsWith("三色"_t)) silks.SecondAndThird = {color(19), color(21)};
    return silks;
}

}  // namespace sorvan
