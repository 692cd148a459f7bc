// What the rules for item texts and item colours have in common. Private to the item formatter.
#pragma once

#include <algorithm>
#include <span>

#include "common/racecard/item_formatter.h"
#include "common/records/horse_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"

namespace sorvan::item_rules {

// All that a rule may look at.
struct Source {
    const CdeItemRecord& Item;
    int Number;  // the last two digits of the item's code
    const RaceCardModel& Model;
    const CardRunner& Runner;
    int Kako;

    RaceLine Race() const { return RaceLine(Model.RaLine); }
    RunnerLine Se() const { return RunnerLine(Runner.SeLine); }
    HorseLine Um() const { return HorseLine(Runner.UmLine); }
    KakoLine Run() const { return Runner.PastRun(Kako); }
    const PastRunValues& RunValues() const { return Runner.Kako.at(static_cast<std::size_t>(Kako)); }
    int DataKubun() const { return Race().DataKubun().ToInt(); }
};

// An item's value, before the item's own texts are put around it.
struct Value {
    enum class Affixes { Shown, Dropped, Blanked };

    Value() = default;
    Value(Text text) : Shown(std::move(text)) {}
    Value(TextView text) : Shown(text) {}
    explicit Value(Affixes affixes) : Around(affixes) {}

    Text Shown;
    Affixes Around = Affixes::Shown;
};

// The item shows nothing, not even its own texts.
inline Value Nothing() {
    return Value(Value::Affixes::Dropped);
}
// The item's own texts are all that it shows, and they turn to blanks unless `on`.
inline Value Marker(bool on) {
    return Value(on ? Value::Affixes::Shown : Value::Affixes::Blanked);
}

// The colours of one item, for a rule to change by entries of the layout's colour table.
struct Palette {
    const CdeColors& LayoutColors;
    ItemColors& Colors;

    void SetText(int entry) { Colors.TextColor = LayoutColors.at(static_cast<std::size_t>(entry)); }
    void SetBack(int entry) { Colors.BackColor = LayoutColors.at(static_cast<std::size_t>(entry)); }
};

// One item code, or a range of them.
struct Codes {
    template <std::size_t N>
    consteval Codes(const char (&code)[N]) : First(code), Last(code) {}
    constexpr Codes(TextView first, TextView last) : First(first), Last(last) {}

    bool Contains(TextView code) const { return First <= code && code <= Last; }

    TextView First;
    TextView Last;
};

template <class Function>
struct Rule {
    Codes For;
    Function Apply;
};

template <class Function>
Function FindRule(std::span<const Rule<Function>> rules, TextView code) {
    const auto found =
        std::ranges::find_if(rules, [code](const Rule<Function>& rule) { return rule.For.Contains(code); });
    return found == rules.end() ? nullptr : found->Apply;
}

// Each gives null for a code without a rule.
TextFunction FindRaceText(TextView code);
TextFunction FindRunnerText(TextView code);
TextFunction FindKakoText(TextView code);
ColorFunction FindColors(TextView code, const CdeItemRecord& item);

// The record line that a record item has chosen.
TextView GetRecordLine(const Source& source);

// Texts that items of several classes show.
Text NameText(TextView full_width_field);
Text FurlongTimeText(int tenths);
// Nothing for a time that wasn't taken.
Value MeasuredFurlongTime(int tenths);
Text RaceTimeText(TextView msst);
Text OddsText(int tenths);
Text FutanText(int tenths);
Text ZougenText(TextView sign, int change);
Text TimeDiffText(TextView field, const CdeItemRecord& item);
Text CornersText(const std::array<int, 4>& positions);
Text PaceText(int grade);
// With the item's first switch on, "小雨" is shortened to "雨".
Text TenkoText(int code, const CdeItemRecord& item);
// With the item's first switch on, the short form.
Text IjyouText(int chakujun, int code, const CdeItemRecord& item);
// "新馬", "未勝利", " 500万" or, for a race of `race_date` named by wins, "1勝クラス".
Text ClassText(int jyoken_code, TextView open_class, TextView race_date);
// The grade or class within the six bytes of "1600万", which the items of a class hold: a class named by wins takes its
// half-width name, "1勝ｸﾗｽ".
Text FittedGradeName(int jyoken_code, TextView grade_code, CharWidth width, TextView race_date);
// Empty below 1.
Text PositiveText(int number);

}  // namespace sorvan::item_rules
