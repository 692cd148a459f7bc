#include "sorvan/store/check_line_builder.h"

#include <ranges>

#include "common/records/offspring_line.h"
#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "platform/clock.h"

namespace sorvan {
namespace {

constexpr int kNameWidth = 18;
constexpr int kLabelWidth = 6;
// Indexes of HorseLine::RuikeiSyoukin.
constexpr int kFlatHonsyoukin = 0;
constexpr int kFlatSyutoku = 4;

Text Fit(int width, TextView text) {
    return PadSpace(Pad::Right, width, text);
}

// A field at its full width, even from a line that is empty or short.
Text Copy(FieldView record, FieldSpan span) {
    return Fit(span.Length, record.Field(span));
}

Text Trimmed(TextView zenkaku) {
    return ZenkakuSpaceTrim(zenkaku).Trim();
}

Text Syozoku(int tozai_code, TextView elsewhere) {
    return Fit(2, tozai_code == 1 ? "美"_t : tozai_code == 2 ? "栗"_t : elsewhere);
}

Text TenThousands(TextView hundreds_of_yen) {
    return PadSpace(Pad::Left, 6, IntToText(hundreds_of_yen.Left(7).ToInt()));
}

Text HorseBlock(HorseLine horse) {
    return Copy(horse, HorseLine::kSexCode) + Copy(horse, HorseLine::kDelKubun) +
           Syozoku(horse.TozaiCode(), GetCountryName(Trimmed(horse.Syoutai()), 2)) +
           Copy(horse, HorseLine::kChokyosiRyakusyo) + Fit(kNameWidth, horse.AncestorName(Ancestor::Sire)) +
           Fit(kNameWidth, horse.AncestorName(Ancestor::Dam)) + Fit(kNameWidth, Trimmed(horse.BanusiName())) +
           Fit(kNameWidth, Trimmed(horse.BreederName())) + Fit(18, horse.ChakuSogo().Line()) +
           TenThousands(horse.RuikeiSyoukin(kFlatHonsyoukin)) + TenThousands(horse.RuikeiSyoukin(kFlatSyutoku)) +
           Copy(horse, HorseLine::kMakeDate) + (horse.DelKubun() == 1 ? '2' : '1');
}

Text HorseBlock(RunnerLine runner) {
    return Copy(runner, RunnerLine::kSexCode) + '0' + Syozoku(runner.TozaiCode(), "招"_t) +
           Copy(runner, RunnerLine::kChokyosiRyakusyo) + Text(89, ' ') + "*     *     *000000000";
}

Text RacePart(RaceLine race, RunnerLine runner) {
    // A payout placeholder has none of a race's fields.
    if (race.Kind() != "RA") {
        return Fit(28, runner.Line().IsEmpty() ? Text(kRaceKeyLength, '0') : Text(runner.RaceKey()));
    }
    Text label = GetRaceLabel(race);
    if (const int jyoken = race.JyokenCode(); label.IsEmpty()) {
        label = Fit(kLabelWidth, IsPrizeClass(jyoken) ? GetPrizeClassLabel(jyoken, false, race.Date())
                                                      : GetGradeName(jyoken, "", CharWidth::Full));
    }
    return Copy(race, RaceLine::kRaceKey) + label + Copy(race, RaceLine::kTrackCode) + Copy(race, RaceLine::kKyori);
}

Text Places(RunnerLine runner) {
    return Copy(runner, RunnerLine::kNyusenJyuni) + Copy(runner, RunnerLine::kKakuteiJyuni);
}

Text Ride(RunnerLine runner) {
    return Copy(runner, RunnerLine::kKisyuRyakusyo) + Copy(runner, RunnerLine::kFutan);
}

Text RunnerPart(RunnerLine runner) {
    if (runner.Line().IsEmpty()) return Text(19, ' ');
    return Copy(runner, RunnerLine::kNinki) + Copy(runner, RunnerLine::kIjyouCode) + Places(runner) + Ride(runner) +
           IntToText(static_cast<int>(GetRunStatus(runner)));
}

Text LatestRunBlock(const DataStore& store, TextView uma_key) {
    // In December the latest race may be one of the coming year.
    const Lines keys = store.GetUmaRaceKeys({.UmaKey = uma_key, .Date = Format("{}1231", Now().Year + 1), .Limit = 1});
    if (keys.empty()) return Text(CheckLine::kLatestRunBlock.Length, '0');
    const UmaRun run = store.GetRaceSE(RaceKeyOfShortKey(keys.back()) + uma_key);
    return MakeUmaLine(RaceLine(run.Race), RunnerLine(run.Runner));
}

bool IsRegistered(TokubetuLine race, TextView uma_key) {
    return std::ranges::any_of(std::views::iota(0, race.EntryCount()),
                               [&](int index) { return race.Entry(index).UmaKey() == uma_key; });
}

Text ComingRegistrations(const DataStore& store, TextView uma_key) {
    const SharedFile file = store.File(store.Paths().Tokubetu());
    const int today = Today().ToInt();
    Text registrations;
    for (const TextView line : file->AllLines() | std::views::reverse) {
        const TokubetuLine race(line);
        if (race.Date().ToInt() <= today || !IsRegistered(race, uma_key)) continue;
        const Text registration = MakeCheckRegistration(race);
        if (!registrations.Contains(registration)) registrations += registration;
    }
    return registrations;
}

// A favourites line.
constexpr FieldSpan kFavouriteMakeDate{29, 8};
// The names that a foal's record is handed over with, behind its own fields.
constexpr FieldSpan kFoalParents{177, 70};
constexpr FieldSpan kFoalDamName{213, 14};

Text FavouriteFoal(OffspringLine foal) {
    const Text name =
        Format("{}の{}", Trimmed(foal.Field(kFoalDamName)), UmaKeyView(foal.UmaKey()).BirthYear().From(3));
    return Copy(foal, OffspringLine::kUmaKey) + Fit(kNameWidth, name) + Copy(foal, OffspringLine::kMakeDate) +
           Copy(foal, OffspringLine::kSexCode) + Text(13, ' ') + Copy(foal, kFoalParents) + Text(22, ' ') + '5';
}

int CountRuns(HorseLine horse) {
    int runs = 0;
    for (int place = 0; place < ChakuKaisu::kPlaceCount; ++place) runs += horse.ChakuSogo().Count(place);
    return runs;
}

Text FavouriteHorse(HorseLine horse) {
    return horse.UmaKey() + Fit(kNameWidth, horse.Bamei()) + Copy(horse, HorseLine::kMakeDate) +
           Copy(horse, HorseLine::kSexCode) + Copy(horse, HorseLine::kChokyosiCode) +
           Copy(horse, HorseLine::kChokyosiRyakusyo) + Fit(36, horse.AncestorName(Ancestor::Sire)) +
           Fit(34, horse.AncestorName(Ancestor::Dam)) + '*' + Copy(horse, HorseLine::kTozaiCode) +
           Fit(3, horse.ChakuSogo().Line()) + PadZero(Pad::Left, 3, CountRuns(horse)) +
           Fit(7, horse.RuikeiSyoukin(kFlatSyutoku).From(2)) + Fit(7, horse.RuikeiSyoukin(kFlatHonsyoukin).From(2));
}

// The status and what follows it.
Text FavouriteRun(RaceLine race, RunnerLine runner) {
    const Text start = runner.RaceKey() + Copy(runner, RunnerLine::kUmaban) + Copy(race, RaceLine::kRyakusyo3) +
                       Copy(race, RaceLine::kKyori) + Copy(race, RaceLine::kTrackCode) +
                       Copy(runner, RunnerLine::kWakuban);
    if (race.DataKubun().ToInt(3) < 3) return "1" + start + Ride(runner);
    return "2" + start + Copy(runner, RunnerLine::kNinki) + Places(runner) + Copy(runner, RunnerLine::kIjyouCode);
}

}  // namespace

Text MakeUmaLine(TextView horse_record) {
    if (horse_record.StartsWith("UM")) return HorseBlock(HorseLine(horse_record));
    if (horse_record.StartsWith("SE")) return HorseBlock(RunnerLine(horse_record));
    return PadSpace(Pad::Left, CheckLine::kHorseBlock.Length, "000000000");
}

Text MakeUmaLine(RaceLine race, RunnerLine runner) {
    return RacePart(race, runner) + RunnerPart(runner);
}

RunStatus GetRunStatus(RunnerLine runner) {
    const int kind = runner.DataKubun().ToInt(7);
    if (kind == 0) return RunStatus::Deleted;
    if (kind == 1) return RunStatus::Nominated;
    if (kind <= 6) return RunStatus::Declared;
    return kind == 9 ? RunStatus::Cancelled : RunStatus::Final;
}

Text GetRaceLabel(NamedRaceLine race) {
    if (race.Ryakusyo3() != "　　　"_t) return Fit(kLabelWidth, race.Ryakusyo3());
    const Text title = Trimmed(race.Hondai());
    return title.IsEmpty() ? title : Fit(kLabelWidth, title);
}

Text MakeCheckRegistration(TokubetuLine race) {
    return Copy(race, TokubetuLine::kRaceKey) + Copy(race, TokubetuLine::kRyakusyo3);
}

Text MakeCheckHorseLine(const DataStore& store, const NewCheckHorse& horse) {
    Text record = store.GetRecord("UM", horse.UmaKey);
    if (record.IsEmpty()) record = store.GetRecord("SE", horse.RaceKey + horse.UmaKey);
    return PadZero(Pad::Left, CheckLine::kGroupe.Length, horse.Groupe) + Fit(kUmaKeyLength, horse.UmaKey) +
           Fit(kNameWidth, horse.Bamei) + MakeUmaLine(record) + LatestRunBlock(store, horse.UmaKey) +
           ComingRegistrations(store, horse.UmaKey);
}

Text MakeCheckLine(const DataStore& store, TextView key) {
    if (key.StartsWith("SK")) return FavouriteFoal(OffspringLine(key));
    const Text record = store.GetRecord("UM", key);
    if (record.IsEmpty()) return {};
    const HorseLine horse(record);
    Text line = FavouriteHorse(horse);
    if (horse.DelKubun() != 0) return line + '3';

    // As for a watched horse, the latest race may be one of the coming year.
    const std::vector<UmaRun> runs =
        store.GetUmaRuns({.UmaKey = key, .Date = Format("{}1231", Now().Year + 1), .Limit = 1, .AllRaces = true});
    if (runs.empty() || !runs.front().Race.StartsWith("RA")) return line + (CountRuns(horse) > 0 ? '0' : '4');
    const RunnerLine runner(runs.front().Runner);
    PutField(line, kFavouriteMakeDate, runner.MakeDate());
    return line + FavouriteRun(RaceLine(runs.front().Race), runner);
}

}  // namespace sorvan
