#include "sorvan/racecard_panels/data/kako_kekka.h"

#include "common/records/keys.h"
#include "common/records/payout_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

using namespace kako_column;

// A course's year index has a cell for each race on line 0, its key and "*"; line 2 has its special-race number and
// "*", and line 15 its three-character name and "*".
constexpr int kKeyCell = kRaceKeyLength + 1;
constexpr int kNumCell = RaceLine::kTokubetuNum.Length + 1;
constexpr int kNameCell = RaceLine::kRyakusyo3.Length + 1;
constexpr int kNumLine = 2;
constexpr int kNameLine = 15;
constexpr int kCourses = 10;

TextView KeyOfCell(TextView keys, int cell) {
    return keys.Field(cell * kKeyCell + 1, kRaceKeyLength);
}

// Cells of one width whose value is `wanted`.
std::vector<int> CellsHolding(TextView line, int width, TextView wanted) {
    std::vector<int> cells;
    for (int cell = 0; (cell + 1) * width <= line.Length(); ++cell) {
        const TextView value = line.Field(cell * width + 1, width);
        if (value.Left(width - 1) == wanted && value.At(width) == '*') cells.push_back(cell);
    }
    return cells;
}

// Before 2001 a horse's age was counted one year higher: "２歳" was "３歳", and "３歳" "４歳".
Text NameOfYear(TextView name, int race_year, int year) {
    Text shifted(name);
    if (race_year < 2001 || year > 2000) return shifted;
    for (const auto& [from, to] : {std::pair("２"_t, "３"_t), std::pair("３"_t, "４"_t)}) {
        for (int at = 1; at + 1 <= shifted.Length(); at += 2) {
            if (shifted.Field(at, 2) != from) continue;
            shifted.Erase(at, 2);
            shifted.Insert(at, to);
            return shifted;
        }
    }
    return shifted;
}

bool SameName(TextView ours, TextView theirs) {
    const TextView opal = "オパール"_t;
    return ours.Contains(opal) ? theirs.Contains(opal) : ours == theirs;
}

Text PadNumber(int width, int number) {
    return PadSpace(Pad::Left, width, IntToText(number));
}

Text Umaban(TextView digits) {
    return ReplaceSpaceZero(Leading::ZerosToSpaces, digits);
}

Text Kumi(TextView kumi, int horses) {
    Text text;
    for (int horse = 0; horse < horses; ++horse) {
        if (horse > 0) text += "-";
        text += Umaban(kumi.Field(horse * 2 + 1, 2));
    }
    return text;
}

// Never cut: a payout of seven digits or more keeps a blank before it, away from the numbers it follows.
Text Pay(int pay) {
    const Text digits = IntToText(pay);
    return digits.Length() < 7 ? PadSpace(Pad::Left, 7, digits) : " " + digits;
}

TextView NotSold() {
    static const Text text = PadSpace(Pad::Left, 12, "発売なし"_t);
    return text;
}

TextView TenkoText(int code) {
    switch (code) {
        case 1: return "晴"_t;
        case 2: return "曇"_t;
        case 3:
        case 4: return "雨"_t;
        case 5:
        case 6: return "雪"_t;
        default: return {};
    }
}

// Ascending place, runners without one last, ties by number.
std::vector<RunnerLine> InFinishingOrder(std::vector<RunnerLine> runners) {
    std::ranges::stable_sort(runners, [](RunnerLine a, RunnerLine b) {
        const int pa = a.KakuteiJyuni();
        const int pb = b.KakuteiJyuni();
        if ((pa == 0) != (pb == 0)) return pa != 0;
        if (pa != pb) return pa < pb;
        return a.Umaban() < b.Umaban();
    });
    return runners;
}

std::vector<RunnerLine> BestBackedBehind(const std::vector<RunnerLine>& runners) {
    std::vector<RunnerLine> taken;
    for (int ninki = 1; ninki <= std::ssize(runners) && taken.size() < 2; ++ninki) {
        for (const RunnerLine runner : runners) {
            if (runner.Ninki() == ninki && runner.KakuteiJyuni() > 3 && taken.size() < 2) taken.push_back(runner);
        }
    }
    return taken;
}

Text ZensouName(RaceLine race) {
    if (race.Ryakusyo3() != "　　　"_t) return race.Ryakusyo3();
    const Text name = ZenkakuTrim(race.JyokenName());
    if (!name.IsEmpty()) return name.Left(6);
    const int jyoken = race.JyokenCode();
    if (IsPrizeClass(jyoken)) return GetPrizeClassLabel(jyoken, false, race.Date());
    return PadSpace(Pad::Right, 6, GetGradeName(jyoken, "", CharWidth::Full));
}

void FillZensou(const DataStore& store, RaceLine running, RunnerLine runner, Lines& row) {
    const Text before = IntToText(running.Date().ToInt() - 1);
    const std::vector<UmaRun> runs = store.GetUmaRuns({.UmaKey = runner.UmaKey(), .Date = before, .Limit = 1});
    // A later race that the store lacks comes back behind the run found.
    if (runs.empty() || !runs.front().Race.StartsWith("RA") || runs.front().Runner.IsEmpty()) return;
    const RaceLine race(runs.front().Race);
    const RunnerLine ran(runs.front().Runner);
    row[kKankaku] = GetKakoInterval(running.Date(), race.Date());
    Text text = ZensouName(race) + " " + GetTrackName(race.TrackCode()) + PadNumber(4, race.Kyori());
    if (ran.IjyouCode() == 0 || ran.IjyouCode() == 7) {
        text += " " + ZenkakuNumber(ran.KakuteiJyuni()) + "着"_t;
    } else {
        text += " " + GetIjyouName({GetChakujun(ran.Line()), ran.IjyouCode()}, Wording::Short);
    }
    row[kZensou] = text;
    row[kDate] += race.RaceKey();
}

void FillRunner(RaceLine race, RunnerLine runner, int block_row, Lines& row) {
    const Text name = LeftWholeCharacters(ZenkakuTrim(runner.Bamei()), 18);
    row[kBamei] = ZenkakuNumber(runner.KakuteiJyuni()) + "着 "_t + ZenkakuNumber(runner.Umaban()) + " " +
                  PadSpace(Pad::Right, 18, name) + runner.UmaKey();
    row[kSexAge] = GetSexName(runner.SexCode()) +
                   PadNumber(2, GetBarei(race.Key().Year().ToInt(), runner.UmaKey().Left(4).ToInt()));
    const Text futan = PadZero(Pad::Left, 3, runner.Futan());
    const bool half = futan.At(3) == '5';
    row[kKisyu] =
        futan.Left(2) + Text(half ? ".5" : "  ") + GetKakoJockeyName(runner.KisyuRyakusyo()) + runner.KisyuCode();
    if (runner.KakuteiJyuni() == 1) {
        const TextView time = runner.Time();
        row[kTime] = time.Left(1) + "." + time.Field(2, 2) + "." + time.Field(4, 1);
    } else if (block_row < 3) {
        row[kTime] = PadSpace(Pad::Left, 6, GetChakusaName(runner.ChakusaCode()));
    }
    row[kNinki] = PadNumber(2, runner.Ninki()) + "人"_t;
}

void FillPayouts(RaceLine race, const std::array<bool, kKakoBlockRows>& has_runner, std::vector<Lines>& rows) {
    const PayoutTail tail = PayoutTail::Of(race.Line());
    const auto entry = [&](PayoutKind kind, int index = 0) { return tail.Entry(kind, index); };

    const PayoutEntry tansho = entry(PayoutKind::Tansho);
    rows[0][kTansho] = "   " + Umaban(tansho.Kumi()) + Pay(tansho.Pay());
    const PayoutEntry wakuren = entry(PayoutKind::Wakuren);
    rows[1][kTansho] = " " + wakuren.Kumi().Left(1) + "- " + wakuren.Kumi().Field(2, 1) + Pay(wakuren.Pay());
    const PayoutEntry umaren = entry(PayoutKind::Umaren);
    rows[2][kTansho] = umaren.Pay() == 0 ? Text(NotSold()) : Kumi(umaren.Kumi(), 2) + Pay(umaren.Pay());

    for (int index = 0; index < kKakoBlockRows; ++index) {
        const PayoutEntry wide = entry(PayoutKind::Wide, index);
        if (wide.Pay() != 0 && has_runner[static_cast<std::size_t>(index)]) {
            rows[static_cast<std::size_t>(index)][kWide] = Kumi(wide.Kumi(), 2) + Pay(wide.Pay());
        }
    }
    if (entry(PayoutKind::Wide).Pay() == 0) rows[0][kWide] = NotSold();

    const PayoutEntry umatan = entry(PayoutKind::Umatan);
    const PayoutEntry trio = entry(PayoutKind::Sanrenpuku);
    const PayoutEntry trifecta = entry(PayoutKind::Sanrentan);
    rows[0][kUmatan] = umatan.Pay() == 0 ? Text(NotSold()) : Kumi(umatan.Kumi(), 2) + Pay(umatan.Pay());
    if (trio.Pay() != 0) {
        rows[1][kUmatan] = "複 "_t + Kumi(trio.Kumi(), 3);
        rows[2][kUmatan] = PadNumber(12, trio.Pay());
    } else if (umatan.Pay() != 0) {
        rows[1][kUmatan] = NotSold();
    }
    if (trio.Pay() != 0 && trifecta.Pay() != 0) {
        rows[3][kUmatan] = "単 "_t + Kumi(trifecta.Kumi(), 3);
        rows[4][kUmatan] = PadNumber(12, trifecta.Pay());
    }
}

}  // namespace

Lines FindKakoRaceKeys(const DataStore& store, RaceLine race, int year) {
    Lines found;
    const int first_course = std::clamp(race.JyouCode().ToInt(1), 1, kCourses);
    const Text number = race.Field(RaceLine::kTokubetuNum);
    const bool by_number = number != "0000";
    const Text name = NameOfYear(race.Ryakusyo3(), race.Key().Year().ToInt(), year);
    // Years before the store begins have no folder: one look instead of ten.
    const CheckedPath folder = store.Paths().RaceFolder(Format("{:04}0101", year));
    if (!folder || !FolderExists(*folder)) return found;
    for (int step = 0; step < kCourses; ++step) {
        const int course = (first_course - 1 + step) % kCourses + 1;
        const SharedFile index = store.File(store.Paths().YearRaceIndex(Format("{:04}0101{:02}", year, course)));
        if (index->LineCount() == 0) continue;
        const TextView keys = index->Line(0);
        if (by_number) {
            for (const int cell : CellsHolding(index->Line(kNumLine), kNumCell, number)) {
                found.emplace_back(KeyOfCell(keys, cell));
            }
            continue;
        }
        for (const int cell : CellsHolding(index->Line(kNameLine), kNameCell, name)) {
            const TextView key = KeyOfCell(keys, cell);
            const Text other = store.GetRecord("RA", key);
            if (!other.IsEmpty() && SameName(race.Ryakusyo10(), RaceLine(other).Ryakusyo10())) found.emplace_back(key);
        }
    }
    std::ranges::reverse(found);
    return found;
}

std::vector<Lines> MakeKakoKekkaBlock(const DataStore& store, const Lines& race_data, bool with_zensou) {
    if (race_data.empty() || std::ranges::any_of(race_data, [](const Text& line) { return line.IsEmpty(); })) {
        return {};
    }
    const RaceLine race(race_data.front());
    const int tousu = std::min(GetTousu(race.Line()), static_cast<int>(race_data.size()) - 1);
    std::vector<RunnerLine> runners;
    for (int index = 1; index <= tousu; ++index) runners.emplace_back(race_data[static_cast<std::size_t>(index)]);

    std::array<std::optional<RunnerLine>, kKakoBlockRows> shown;
    const std::vector<RunnerLine> order = InFinishingOrder(runners);
    for (std::size_t row = 0; row < 3 && row < order.size(); ++row) shown[row] = order[row];
    const std::vector<RunnerLine> backed = BestBackedBehind(runners);
    for (std::size_t index = 0; index < backed.size(); ++index) shown[3 + index] = backed[index];

    std::vector<Lines> rows(kKakoBlockRows, Lines(kCount));
    const RaceKeyView key = race.Key();
    rows[0][kDate] =
        key.Year() + "/" + PadNumber(2, key.Month().ToInt()) + "/" + PadNumber(2, key.Day().ToInt()) + "  ";
    for (std::size_t row = 1; row < rows.size(); ++row) rows[row][kDate] = Text(kDateBytes, ' ');

    const TextView race_key = race.RaceKey();
    const TextView going = GetBabaName(race.BabaCode());
    const TextView tenko = TenkoText(race.TenkoCode());
    rows[0][kInfo] = GetJyouName(race.JyouCode()) + PadNumber(2, race.RaceNum()) + "R" + race_key;
    rows[1][kInfo] = " " + GetTrackName(race.TrackCode()) + PadNumber(4, race.Kyori()) + race_key;
    rows[2][kInfo] = PadSpace(Pad::Left, kInfoBytes, tenko.IsEmpty() ? Text(going) : tenko + "・"_t + going) + race_key;
    rows[3][kInfo] = "   " + PadNumber(2, GetTousu(race.Line())) + "頭"_t + race_key;
    rows[4][kInfo] = Text(kInfoBytes, ' ') + race_key;

    std::array<bool, kKakoBlockRows> has_runner{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!shown[row]) continue;
        has_runner[row] = true;
        FillRunner(race, *shown[row], static_cast<int>(row), rows[row]);
        if (with_zensou) FillZensou(store, race, *shown[row], rows[row]);
    }
    FillPayouts(race, has_runner, rows);
    return rows;
}

Text GetKakoJockeyName(TextView ryakusyo) {
    return PadSpace(Pad::Right, kJockeyBytes, LeftWholeCharacters(ryakusyo, kJockeyBytes));
}

Text GetKakoInterval(TextView later_date, TextView earlier_date) {
    const int days = DaysBetween(ParseYmd(later_date), ParseYmd(earlier_date));
    const int weeks = (days + 2) / 7;
    if (weeks >= 13) {
        const int months = (days + 7) / 30;
        const int rest = (days + 7) % 30;
        return ZenkakuNumber(months) + (rest > 12 && months < 13 ? "ヶ月半"_t : "ヶ月"_t);
    }
    if (weeks >= 2) return "中"_t + ZenkakuNumber(weeks - 1) + "週"_t;
    return "連闘"_t;
}

}  // namespace sorvan
