#include "sorvan/profiles/data/uma_record.h"

#include <limits>
#include <optional>

#include "common/records/master_lines.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/store/pace.h"
#include "sorvan/store/time_figure.h"
#include "sorvan/store/time_files.h"

namespace sorvan {
namespace {

using namespace uma_column;

constexpr int kPlaceSlots = 6;
// From this day a win in the lowest prize class was worth more, and earlier class money was halved.
constexpr int kRuleChange = 20060617;

enum Surface { kTurf, kDirt, kJump, kSurfaces };

Text Right(int width, int number) {
    return PadSpace(Pad::Left, width, IntToText(number));
}

// Never cut: a count of 100 or more needs its three digits.
Text RightWhole(int width, int number) {
    const Text digits = IntToText(number);
    return digits.Length() >= width ? digits : PadSpace(Pad::Left, width, digits);
}

// A standard against the race's own time, as a percentage with one decimal.
Text Percent(int standard, int actual, int width) {
    return FormatQuotient(100LL * standard, actual, 1, width);
}

Text ShortRaceName(RaceLine race) {
    if (race.Ryakusyo3() != "　　　"_t) return race.Ryakusyo3();
    const Text hondai = ZenkakuTrim(race.Hondai());
    if (!hondai.IsEmpty()) return hondai.Left(6);
    const int jouken = race.JyokenCode();
    if (IsPrizeClass(jouken)) {
        return GetPrizeClassLabel(jouken, race.IsHinbaOnly(), race.Date());
    }
    return PadSpace(Pad::Right, 6, GetGradeName(jouken, "", CharWidth::Full));
}

Text Futan(RunnerLine runner) {
    const TextView digits = runner.Field(RunnerLine::kFutan);
    if (digits.At(3) == '5') return digits.Left(2) + ".5";
    return digits.Left(2) + GetMinaraiMark(runner.MinaraiCode());
}

Text Odds(RunnerLine runner) {
    if (runner.Odds() == 0) return " ";
    const Text digits = ReplaceSpaceZero(Leading::ZerosToSpaces, runner.Field(RunnerLine::kOdds));
    return digits.Left(3) + "." + digits.Field(4, 1);
}

Text RaceTime(TextView msst) {
    return msst.Left(1) + "." + msst.Field(2, 2) + "." + msst.Field(4, 1);
}

Text Margin(RunnerLine runner) {
    const TextView diff = runner.TimeDiff();
    const Text tenths = PadZero(Pad::Left, 2, std::min(diff.Number(2, 3), 99));
    return diff.Left(1) + tenths.Left(1) + "." + tenths.Field(2, 1);
}

Text Agari(RunnerLine runner) {
    const int l3 = runner.HaronTimeL3();
    if (l3 == 0 || l3 == 999) return " ";
    const TextView digits = runner.Field(RunnerLine::kHaronTimeL3);
    return digits.Left(2) + "." + digits.Field(3, 1);
}

Text Corners(RunnerLine runner) {
    Text cell = IntToText(runner.Line().NumberOr(RunnerLine::kKyakusituKubun.Position, 1, 0));
    Text corners;
    for (int index = 0; index < RaceLine::kCornerCount; ++index) {
        if (index > 0) corners += corners.Trim().IsEmpty() ? TextView(" ") : TextView("-");
        const int place = runner.CornerJyuni(index);
        corners += place == 0 ? Text("  ") : Right(2, place);
    }
    return cell + corners;
}

Text PaceClass(int grade) {
    static constexpr TextView kClasses[] = {"HA", "HB", "HC", "MA", "MB", "MC", "SA", "SB", "SC"};
    return grade >= 0 && grade < std::ssize(kClasses) ? Text(kClasses[grade]) : Text(" ?");
}

Text Figure(const TimeFigure& figure) {
    if (figure.Figure == kNoFigure) return {};
    if (figure.Adjusted) return "+" + Right(2, std::min(figure.Figure, 99));
    return Right(3, figure.Figure);
}

bool IsResultKnown(RunnerLine runner) {
    const char kind = runner.DataKubun().At(1);
    const bool has_result = !IsDigit(kind) || kind >= '3';
    return has_result && !runner.IsTorikeshi();
}

Surface SurfaceOf(int track_code) {
    return track_code < 23 ? kTurf : track_code < 50 ? kDirt : kJump;
}

struct Tallies {
    std::array<int, kPlaceSlots> All{};
    // Of the runs on the JRA's courses only, as the horse record and the race card count them by surface.
    std::array<std::array<int, kPlaceSlots>, kSurfaces> Places{};
    int MostWeight = 0;
    int LeastWeight = 999;
    int MostPlacedWeight = 0;
    int LeastPlacedWeight = 999;
    long long FlatPrize = 0;
    long long JumpPrize = 0;
    long long FlatSyutoku = 0;
    long long JumpSyutoku = 0;
};

// A horse that started without a place (stopped or disqualified) ran unplaced, as the horse record counts it.
std::optional<std::size_t> PlaceSlot(RunnerLine runner) {
    const int place = runner.KakuteiJyuni();
    if (place >= 1) return static_cast<std::size_t>(std::min(place, kPlaceSlots) - 1);
    return runner.IjyouCode() > 3 ? std::optional<std::size_t>(kPlaceSlots - 1) : std::nullopt;
}

void Count(Tallies& tallies, RaceLine race, RunnerLine runner) {
    const int place = runner.KakuteiJyuni();
    if (const auto slot = PlaceSlot(runner)) {
        ++tallies.All[*slot];
        if (race.Key().IsChuo()) ++tallies.Places[SurfaceOf(race.TrackCode())][*slot];
    }
    const int weight = runner.Bataijyu();
    if (weight < 1 || weight > 998) return;
    tallies.MostWeight = std::max(tallies.MostWeight, weight);
    tallies.LeastWeight = std::min(tallies.LeastWeight, weight);
    if (place < 1 || place > 3) return;
    tallies.MostPlacedWeight = std::max(tallies.MostPlacedWeight, weight);
    tallies.LeastPlacedWeight = std::min(tallies.LeastPlacedWeight, weight);
}

void AddMoney(const DataStore& store, Tallies& tallies, HorseLine horse, RaceLine race, RunnerLine runner,
              TextView as_of) {
    const int jyou = race.JyouCode().ToInt();
    const bool flat = race.TrackCode() < 50;
    if (jyou >= 1 && jyou <= 10)
        (flat ? tallies.FlatPrize : tallies.JumpPrize) += runner.Honsyoukin() + runner.Fukasyoukin();
    (flat ? tallies.FlatSyutoku : tallies.JumpSyutoku) += GetSyutokuSyoukin(store, horse, race, runner, as_of);
}

// Half of a prize, where a half that ends in 500 yen-hundreds drops them.
int Half(int prize) {
    const int half = prize / 2;
    return half % 1000 == 500 ? half - 500 : half;
}

// Classes were lowered at four years old until the summer of 2019, when the rule was dropped: a horse born in 2015 or
// later, four that summer, keeps what it earned.
int DemotionDay(int birth_year) {
    if (birth_year <= 2002) return kRuleChange;
    if (birth_year >= 2015) return std::numeric_limits<int>::max();
    static constexpr int kMonthDays[] = {616, 621, 620, 619, 618};
    const int index = birth_year - 2003;
    const int month_day = index < std::ssize(kMonthDays) ? kMonthDays[index] : 616;
    return (birth_year + 4) * 10000 + month_day;
}

int LocalWinSyutoku(const DataStore& store, HorseLine horse, RaceLine race, RunnerLine runner) {
    const int prize = runner.Honsyoukin();
    const int tozai =
        ChoukyoushiLine(store.GetRecord("CH", runner.ChokyosiCode())).Line().Number(ChoukyoushiLine::kTozaiCode);
    const int kigou = horse.UmaKigouCode();
    const bool exchange = ZenkakuTrim(race.Hondai()).Contains("中央交流"_t) && (kigou < 21 || kigou > 25);
    int amount = 0;
    if (tozai == 1 || tozai == 2 || exchange) {
        amount = race.Date().ToInt() >= kRuleChange && runner.Barei() >= 4 ? 50000 : 40000;
    } else {
        amount = prize < 40000 ? prize : prize < 120000 ? 40000 : Half(prize);
    }
    return amount >= 1 ? amount / 1000 * 1000 : amount;
}

int FlatSyutoku(const DataStore& store, HorseLine horse, RaceLine race, RunnerLine runner, int rank) {
    const int place = runner.KakuteiJyuni();
    const int prize = runner.Honsyoukin();
    if (rank == 5) return place == 1 || place == 2 ? Half(prize) : 0;
    if (rank == 4) return place == 1 ? Half(prize) : 0;
    if (place != 1) return 0;
    switch (rank) {
        case 0: return 40000;
        case 1: return race.Date().ToInt() >= kRuleChange ? 50000 : 40000;
        case 2: return 60000;
        case 3: return 90000;
        default: return LocalWinSyutoku(store, horse, race, runner);
    }
}

int JumpSyutoku(RunnerLine runner, int rank) {
    const int place = runner.KakuteiJyuni();
    if (rank == 5) return place == 1 || place == 2 ? Half(runner.Honsyoukin()) : 0;
    if (rank == 4) return place == 1 ? Half(runner.Honsyoukin()) : 0;
    return place == 1 && (rank == 0 || rank == 1) ? 40000 : 0;
}

Text CountRow(TextView label, const std::array<int, kPlaceSlots>& counts, int width) {
    int total = 0;
    Text joined;
    for (std::size_t slot = 0; slot < counts.size(); ++slot) {
        if (slot > 0) joined += "-";
        joined += RightWhole(width, counts[slot]);
        total += counts[slot];
    }
    return label + RightWhole(3, total) + "戦 "_t + joined;
}

std::array<int, kPlaceSlots> SumOf(HorseLine horse, std::initializer_list<int> course_rows) {
    std::array<int, kPlaceSlots> sum{};
    for (int row : course_rows) {
        for (int slot = 0; slot < kPlaceSlots; ++slot)
            sum[static_cast<std::size_t>(slot)] += horse.ChakuByCourse(row).Count(slot);
    }
    return sum;
}

int Leading7(TextView nine_digits) {
    return nine_digits.Left(7).ToInt();
}

Text MoneyRow(TextView label, long long flat, long long jump) {
    return label + " 平地"_t + PadSpace(Pad::Left, 7, IntToText(flat)) + "万 / 障害"_t +
           PadSpace(Pad::Left, 7, IntToText(jump)) + "万"_t;
}

Text WeightRow(const Tallies& tallies) {
    const TextView label = " 　　馬体重 "_t;
    // The label's own space and eleven more stand before the dash.
    if (tallies.MostWeight == 0 || tallies.LeastWeight == 999) return label + Text(11, ' ') + "-";
    Text row = label + IntToText(tallies.LeastWeight) + "～"_t + IntToText(tallies.MostWeight) + "キロ / 3着内時 "_t;
    if (tallies.MostPlacedWeight == 0) return row + Text(11, ' ') + "-";
    return row + IntToText(tallies.LeastPlacedWeight) + "～"_t + IntToText(tallies.MostPlacedWeight) + "キロ"_t;
}

Lines MakeShousai(HorseLine horse, const Tallies& tallies, bool computed, TextView today) {
    static const TextView kCountLabels[] = {"全　　　　　"_t, "芝　　　　　"_t, "ダート　　　"_t, "障害　　　　"_t};
    Lines rows;
    if (computed) {
        rows.push_back(CountRow(kCountLabels[0], tallies.All, 3));
        for (int surface = 0; surface < kSurfaces; ++surface) {
            rows.push_back(CountRow(kCountLabels[surface + 1], tallies.Places[static_cast<std::size_t>(surface)], 3));
        }
    } else {
        std::array<int, kPlaceSlots> all{};
        for (int slot = 0; slot < kPlaceSlots; ++slot)
            all[static_cast<std::size_t>(slot)] = horse.ChakuSogo().Count(slot);
        rows.push_back(CountRow(kCountLabels[0], all, 2));
        rows.push_back(CountRow(kCountLabels[1], SumOf(horse, {0, 1, 2}), 2));
        rows.push_back(CountRow(kCountLabels[2], SumOf(horse, {3, 4, 5}), 2));
        rows.push_back(CountRow(kCountLabels[3], SumOf(horse, {6}), 2));
    }
    rows.emplace_back();

    if (computed) {
        rows.push_back(MoneyRow(" 　収得賞金"_t, tallies.FlatSyutoku / 100, tallies.JumpSyutoku / 100));
        rows.push_back(MoneyRow("本+付加賞金"_t, tallies.FlatPrize / 100, tallies.JumpPrize / 100));
    } else {
        int flat_syutoku = Leading7(horse.RuikeiSyoukin(4));
        const int birth_year = horse.BirthDate().Number(1, 4);
        const bool retired_late = IsActiveHorse(horse) || horse.DelDate().ToInt() >= 20060613;
        if (today.ToInt() >= 20060612 && today.Number(1, 4) - birth_year >= 4 && horse.MakeDate().ToInt() < 20060613 &&
            retired_late) {
            flat_syutoku /= 2;
        }
        rows.push_back(MoneyRow(" 　収得賞金"_t, flat_syutoku, Leading7(horse.RuikeiSyoukin(5))));
        rows.push_back(MoneyRow("本+付加賞金"_t, Leading7(horse.RuikeiSyoukin(0)) + Leading7(horse.RuikeiSyoukin(2)),
                                Leading7(horse.RuikeiSyoukin(1)) + Leading7(horse.RuikeiSyoukin(3))));
    }

    rows.push_back(" 　生年月日 "_t + FormatSlashDate(horse.BirthDate()));
    const Text breeder = HankakuPad(LeftWholeCharacters(ZenkakuTrim(horse.BreederName()), 40), 36).TrimRight();
    const Text place = LeftWholeCharacters(ZenkakuTrim(horse.SanchiName()), 10);
    rows.push_back(" 　生産者名 "_t + LeftWholeCharacters(place + "・"_t + breeder, 36));
    rows.push_back(" 　　馬主名 "_t + HankakuPad(LeftWholeCharacters(ZenkakuTrim(horse.BanusiName()), 40), 36));
    rows.push_back(WeightRow(tallies));
    return rows;
}

Lines ShortRow(TextView short_key) {
    Lines cells(kCount, " ");
    cells[kDate] = FormatSlashDate(short_key.Left(8));
    cells[kJyou] = GetJyouName(short_key.Field(9, 2));
    cells[kRaceName] = {};
    return cells;
}

class RowMaker {
public:
    RowMaker(const DataStore& store, Lines& messages)
        : store_(store), paces_(store), lap_tables_(store), messages_(messages) {}

    Lines Make(RaceLine race, RunnerLine runner) {
        Lines cells(kCount);
        const TextView pace = paces_.Get(race.RaceKey());
        const int grade = PaceEntry(pace).Grade();
        const KijunLap kijun = lap_tables_.Get(race);
        if (!kijun.Message.IsEmpty() && std::ranges::find(messages_, kijun.Message) == messages_.end()) {
            messages_.push_back(kijun.Message);
        }

        cells[kDate] = FormatSlashDate(runner.Date()) + runner.RaceKey();
        cells[kJyou] = GetJyouName(runner.JyouCode());
        cells[kRaceName] = ShortRaceName(race);
        const int rank = GetClassRank(race.JyokenCode(), race.GradeCode(), GradedRaces::AboveOpen);
        if (const int wins = GetClassWins(race.JyokenCode(), race.Date()); wins != 0 && rank != 5) {
            cells[kJouken] = " "_t + IntToText(wins) + "勝"_t;  // to the right, as "  G3" and " 500" are
        } else {
            cells[kJouken] = GetGradeName(race.JyokenCode(), race.GradeCode(), CharWidth::Half).Left(4);
        }

        if (IsResultKnown(runner)) {
            cells[kNinki] = runner.Ninki() == 0 ? Text() : Right(2, runner.Ninki());
            cells[kChakujun] = runner.KakuteiJyuni() == 0 ? Text(" ") : Right(2, runner.KakuteiJyuni());
            cells[kOdds] = Odds(runner);
            const bool timed = runner.Time().ToInt() != 0;
            cells[kTime] = timed ? RaceTime(runner.Time()) : Text(" ");
            cells[kMargin] = timed ? Margin(runner) : Text(" ");
            cells[kAgari] = Agari(runner);
            cells[kPosition] = Corners(runner);
            // A run abroad, or one not weighed, has no weight to show: blank, as in its result and on the card.
            const int weight = runner.Bataijyu();
            cells[kBataijyu] = weight == 999 ? Text("  ?") : weight == 0 ? Text(" ") : IntToText(weight);
            if (kijun.Found && timed && race.HaronTimeL3() >= 1) {
                const int zenhan = GetZenhanTime(race.Field(RaceLine::kLapTimes), race.Kyori());
                const int kijun_zenhan = GetZenhanTime(kijun.Laps, race.Kyori());
                if (zenhan != 0) cells[kKijunZenhan] = Percent(kijun_zenhan, zenhan, 5);
                cells[kKijunAgari] = Percent(kijun.LastThree, race.HaronTimeL3(), 5);
            }
        } else {
            for (int col :
                 {kNinki, kChakujun, kOdds, kTime, kMargin, kAgari, kKijunZenhan, kKijunAgari, kPace, kBataijyu})
                cells[static_cast<std::size_t>(col)] = " ";
        }

        const int tousu = GetTousu(race.Line());
        cells[kTousu] = tousu == 0 ? Text() : Right(2, tousu);
        cells[kUmaban] = runner.Umaban() == 0 ? Text() : Right(2, runner.Umaban());
        cells[kKisyu] = runner.KisyuRyakusyo().Left(kKisyuBytes) + runner.KisyuCode();
        cells[kFutan] = Futan(runner);
        cells[kBlinker] = runner.Blinker() == 1 ? "B" : " ";
        cells[kKyori] = GetTrackName(race.TrackCode()) + Right(4, race.Kyori());
        cells[kBaba] = GetBabaName(race.BabaCode());

        cells[kPace] = PaceClass(grade);
        const Text ijyou = GetIjyouName({GetChakujun(runner.Line()), runner.IjyouCode()}, Wording::Long);
        if (ijyou != " ") cells[kPosition] = " " + ijyou;
        cells[kAite] = PadSpace(Pad::Right, kAiteBytes, ZenkakuTrim(runner.AiteBamei())) + runner.AiteUmaKey();
        cells[kFigure] = Figure(GetTimeFigure(store_, race, runner, PaceEntry(pace)));
        return cells;
    }

private:
    const DataStore& store_;
    // A year's paces are found once for all of its runs, rather than the file looked up again for each row.
    PaceReader paces_;
    KijunLapTables lap_tables_;
    Lines& messages_;
};

}  // namespace

RecordChoice MakeRecordChoice(const DateChoices& choices, int item, TextView today) {
    RecordChoice choice{.FirstPair = choices.FirstPair(item), .DateChosen = item > 0, .AsOf = today};
    if (item > 0 && item < std::ssize(choices.Items))
        choice.AsOf = ParseSlashDate(choices.Items[static_cast<std::size_t>(item)]);
    choice.FirstRunChosen = choices.IsFirstRun(item);
    return choice;
}

int GetSyutokuSyoukin(const DataStore& store, HorseLine horse, RaceLine race, RunnerLine runner, TextView as_of) {
    const int birth_year = horse.UmaKey().Left(4).ToInt(-1);
    if (runner.Honsyoukin() == 0 || birth_year < 0) return 0;
    const int rank = GetClassRank(race.JyokenCode(), race.GradeCode(), GradedRaces::AboveOpen);
    if (race.TrackCode() >= 50) return JumpSyutoku(runner, rank);
    int amount = FlatSyutoku(store, horse, race, runner, rank);
    const int demotion = DemotionDay(birth_year);
    if (amount >= 1 && as_of.ToInt() >= demotion && race.Date().ToInt() < demotion) amount /= 2;
    return amount;
}

UmaRows MakeUmaRows(const DataStore& store, HorseLine horse, UmaRuns runs) {
    UmaRows rows;
    RowMaker maker(store, rows.Messages);
    const TextView uma_key = horse.UmaKey();
    for (int pair = 0; pair < runs.Count(); ++pair) {
        const TextView race_line = runs.Race(pair);
        if (runs.IsFull(pair, uma_key)) {
            rows.ByPair.push_back(maker.Make(RaceLine(race_line), RunnerLine(runs.Runner(pair))));
        } else if (race_line.Length() == 12) {
            rows.ByPair.push_back(ShortRow(race_line));
        } else {
            rows.ByPair.emplace_back(kCount);
        }
    }
    return rows;
}

UmaRecord MakeUmaRecord(const DataStore& store, HorseLine horse, UmaRuns runs, const RecordChoice& choice) {
    return MakeUmaRecord(store, horse, runs, MakeUmaRows(store, horse, runs), choice);
}

UmaRecord MakeUmaRecord(const DataStore& store, HorseLine horse, UmaRuns runs, const UmaRows& rows,
                        const RecordChoice& choice) {
    UmaRecord record;
    const TextView uma_key = horse.UmaKey();
    const int first = std::min({choice.FirstPair, runs.Count() - 1, static_cast<int>(rows.ByPair.size()) - 1});
    std::vector<int> full;
    for (int pair = first; pair >= 0; --pair) {
        if (runs.IsFull(pair, uma_key)) full.push_back(pair);
    }
    // Whether the horse record is older than one of the runs shown decides how all of them count.
    const bool stale = std::ranges::any_of(
        full, [&](int pair) { return RunnerLine(runs.Runner(pair)).MakeDate().ToInt() > horse.MakeDate().ToInt(); });
    const bool computed = choice.DateChosen || stale;

    Tallies tallies;
    for (const int pair : full) {
        const RaceLine race(runs.Race(pair));
        const RunnerLine runner(runs.Runner(pair));
        Count(tallies, race, runner);
        if (computed) AddMoney(store, tallies, horse, race, runner, choice.AsOf);
    }
    for (int pair = first; pair >= 0; --pair) record.Rows.push_back(rows.ByPair[static_cast<std::size_t>(pair)]);
    record.HasRuns = !record.Rows.empty();
    if (!record.HasRuns) {
        record.Rows.push_back({NoRunsLabel(HasNeverRun(horse) || choice.FirstRunChosen)});
    }
    record.Shousai = MakeShousai(horse, tallies, computed && runs.Count() > 0, choice.AsOf);
    return record;
}

}  // namespace sorvan
