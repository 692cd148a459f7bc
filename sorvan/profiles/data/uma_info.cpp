#include "sorvan/profiles/data/uma_info.h"

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

// The six places' counts of the whole career, all naught.
constexpr TextView kNeverRan = "000000000000000000";

Text Affiliation(HorseLine horse) {
    const int tozai = horse.TozaiCode();
    if (tozai == 1 || tozai == 2) return GetTozaiName(tozai);
    return GetCountryName(ZenkakuTrim(horse.Syoutai()), 8).Trim();
}

Text Status(HorseLine horse) {
    if (IsActiveHorse(horse)) return FormatSlashDate(horse.MakeDate()) + "更新(現役)"_t;
    return FormatSlashDate(horse.DelDate()) + "　　(抹消)"_t;
}

}  // namespace

Text FormatSlashDate(TextView yyyymmdd) {
    const auto two = [&](int position) { return PadSpace(Pad::Left, 2, IntToText(yyyymmdd.Number(position, 2))); };
    return yyyymmdd.Left(4) + "/" + two(5) + "/" + two(7);
}

Text ParseSlashDate(TextView shown) {
    const auto two = [&](int position) { return PadZero(Pad::Left, 2, shown.Number(position, 2)); };
    return shown.Left(4) + two(6) + two(9);
}

UmaInfo MakeUmaInfo(HorseLine horse, TextView today) {
    using namespace uma_info_cell;
    UmaInfo info;
    info.Caption = ZenkakuTrim(horse.Bamei());
    info.Name = horse.Bamei().Left(kNameBytes);
    const int age = today.Number(1, 4) - horse.UmaKey().Number(1, 4);
    const Text profile = GetSexName(horse.SexCode()) + ZenkakuNumber(age) + GetKeiroName(horse.KeiroCode()) +
                         Affiliation(horse) + "・"_t + horse.ChokyosiRyakusyo() + "厩舎"_t;
    info.Profile = PadSpace(Pad::Right, kProfileBytes, profile) + Status(horse);
    const Text dam = ZenkakuTrim(horse.AncestorName(Ancestor::Dam)) + "（"_t +
                     ZenkakuTrim(horse.AncestorName(Ancestor::DamSire)) + "）"_t;
    // The dam and her sire together may take 76 bytes: the header draws them narrower rather than cut.
    info.Parents =
        "父 "_t + PadSpace(Pad::Right, kSireBytes, horse.AncestorName(Ancestor::Sire).Left(kSireBytes)) + "母 "_t + dam;
    for (int index = 0; index < kAncestorCount; ++index) {
        info.Kettou[static_cast<std::size_t>(index)] = ZenkakuTrim(horse.AncestorName(static_cast<Ancestor>(index)));
    }
    return info;
}

bool HasNeverRun(HorseLine horse) {
    return horse.ChakuSogo().Line() == kNeverRan;
}

bool IsActiveHorse(HorseLine horse) {
    return horse.Line().Field(HorseLine::kDelKubun) == "0";
}

Text NoRunsLabel(bool never_ran) {
    return never_ran ? "未出走"_t : "データなし"_t;
}

bool UmaRuns::IsFull(int pair, TextView uma_key) const {
    const TextView runner = Runner(pair);
    return !Race(pair).IsEmpty() && runner.StartsWith("SE") && RunnerLine(runner).UmaKey() == uma_key;
}

int DateChoices::FirstPair(int item) const {
    if (item < 0 || item >= std::ssize(CutPairs)) return -1;
    return CutPairs[static_cast<std::size_t>(item)] - 1;
}

DateChoices MakeDateChoices(HorseLine horse, UmaRuns runs) {
    DateChoices choices;
    if (runs.Count() == 0) {
        choices.Items = {NoRunsLabel(HasNeverRun(horse))};
        choices.CutPairs = {0};
        return choices;
    }
    choices.Items = {"全データ"_t};
    choices.CutPairs = {runs.Count()};
    for (int pair = runs.Count() - 1; pair >= 0; --pair) {
        const TextView race = runs.Race(pair);
        if (!race.StartsWith("RA")) continue;
        choices.Items.push_back(FormatSlashDate(RaceLine(race).Date()));
        choices.CutPairs.push_back(pair);
    }
    choices.Enabled = true;
    choices.TabCount = 14;
    return choices;
}

}  // namespace sorvan
