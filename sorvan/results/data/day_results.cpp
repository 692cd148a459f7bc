#include "sorvan/results/data/day_results.h"

#include <array>

#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "sorvan/results/data/payout_blocks.h"
#include "sorvan/results/data/result_rows.h"

namespace sorvan {
namespace {

using namespace day_column;
using enum PayoutKind;

constexpr int kKaisaiKeyLength = 14;
constexpr int kPayoutWidth = 12;

// One of the payout columns, beside the five finishers.
using PayoutColumn = std::array<Text, kListedFinishers>;

bool IsListed(TextView line) {
    return line.StartsWith("RA") && RecordLine(line).DataKubun().ToInt() >= 3;
}

bool IsCancelled(RaceLine race) {
    return race.DataKubun() == "9";
}

bool HasPaid(PayoutTail payouts, PayoutKind kind) {
    return payouts.Entry(kind, 0).Pay() != 0;
}

Text NotSold() {
    return PadSpace(Pad::Left, kPayoutWidth, "発売なし"_t);
}

// The amounts of these three are padded and never cut; nothing stands for what wasn't paid. An amount of seven
// digits or more keeps a blank before it, so that its first digit isn't read as part of the last number.
Text CombinationAndAmount(PayoutTail payouts, PayoutKind kind, int index = 0) {
    const PayoutEntry entry = payouts.Entry(kind, index);
    if (entry.Pay() == 0) return {};
    const Text amount = Format("{:7}", entry.Pay());
    const Text combination = PadSpace(Pad::Left, 5, FormatCombination(kind, entry));
    return amount.View().StartsWith(" ") ? combination + amount : combination + " " + amount;
}

Text Combination(PayoutTail payouts, PayoutKind kind) {
    return HasPaid(payouts, kind) ? FormatCombination(kind, payouts.Entry(kind, 0)) : Text();
}

Text Amount(PayoutTail payouts, PayoutKind kind) {
    return HasPaid(payouts, kind) ? Format("{:{}}", payouts.Entry(kind, 0).Pay(), kPayoutWidth) : Text();
}

// Until the win has paid, a missing payout doesn't mean that its type wasn't sold.
PayoutColumn WinAndQuinellaColumn(PayoutTail payouts) {
    PayoutColumn column{CombinationAndAmount(payouts, Tansho), CombinationAndAmount(payouts, Wakuren)};
    if (HasPaid(payouts, Tansho))
        column[2] = HasPaid(payouts, Umaren) ? CombinationAndAmount(payouts, Umaren) : NotSold();
    return column;
}

PayoutColumn WideColumn(PayoutTail payouts) {
    if (!HasPaid(payouts, Tansho)) return {};
    if (!HasPaid(payouts, Wide)) return {NotSold()};
    PayoutColumn column;
    int index = 0;
    for (Text& cell : column) cell = CombinationAndAmount(payouts, Wide, index++);
    return column;
}

PayoutColumn ExactaAndTriplesColumn(PayoutTail payouts) {
    if (!HasPaid(payouts, Tansho)) return {};
    const bool sold = HasPaid(payouts, Umatan) || HasPaid(payouts, Sanrenpuku);
    return {sold ? CombinationAndAmount(payouts, Umatan) : NotSold(), Combination(payouts, Sanrenpuku),
            Amount(payouts, Sanrenpuku), Combination(payouts, Sanrentan), Amount(payouts, Sanrentan)};
}

Text PlacePayout(PayoutTail payouts, int umaban) {
    for (int index = 0; index < PayoutTail::EntryCount(Fukusho); ++index) {
        const PayoutEntry entry = payouts.Entry(Fukusho, index);
        if (entry.Pay() != 0 && entry.Kumi().ToInt() == umaban) return Format("{:5}", entry.Pay());
    }
    return {};
}

Text Corners(RunnerLine runner) {
    Text text;
    for (int corner = 0; corner < RaceLine::kCornerCount; ++corner) {
        if (runner.CornerJyuni(corner) == 0) continue;
        if (!text.IsEmpty()) text += '-';
        text += Format("{:2}", runner.CornerJyuni(corner));
    }
    return text;
}

DayResultRow RaceRow(RaceLine race) {
    const Text name = GetRaceNameShort(race.Line(), {.WithKai = true, .WithGrade = true});
    DayResultRow row;
    row.Cells[kName] =
        Format("{}{:2}R  {}", GetJyouName(race.JyouCode()), race.RaceNum(), LeftWholeCharacters(name, 18));
    row.Cells[kJockey] = Format("{}{}", GetTrackName(race.TrackCode()), race.Kyori());
    if (IsCancelled(race)) {
        row.Cells[kTime] = "中止"_t;
        return row;
    }
    row.Cells[kTime] = Format("{:2}頭", GetTousu(race.Line()));
    row.Cells[kWinAndQuinella] = Format("{}・{}", GetTenkoName(race.TenkoCode()), GetBabaName(race.BabaCode()));
    row.RaceKey = race.RaceKey();
    return row;
}

void PutFinisher(DayResultRow& row, RaceLine race, RunnerLine runner) {
    const int place = runner.KakuteiJyuni();
    const int age = GetBarei(race.Key().Year().ToInt(), UmaKeyView(runner.UmaKey()).BirthYear().ToInt());
    const TextView half_kilogram = runner.Futan() % 10 == 5 ? TextView(".5") : TextView("  ");
    row.Runner = runner.Line();
    row.Cells[kName] = Format("{} {} {}", place != 0 ? ZenkakuNumber(place) + "着"_t : Text(4, ' '),
                              ZenkakuNumber(runner.Umaban()), GetShownBamei(runner.Bamei()).Left(20));
    row.Cells[kSex] = Format("{}{:2}", GetSexName(runner.SexCode()), age);
    row.Cells[kJockey] = runner.Field(RunnerLine::kFutan).Left(2) + half_kilogram + runner.KisyuRyakusyo().Left(6);
    row.Cells[kTime] =
        place == 1 ? FormatTime(runner.TimeInTenths()) : PadSpace(Pad::Left, 6, GetChakusaName(runner.ChakusaCode()));
    if (runner.Ninki() != 0) row.Cells[kNinki] = Format("{:2}人", runner.Ninki());
    row.Cells[kPlacePayout] = PlacePayout(PayoutTail::Of(race.Line()), runner.Umaban());
    row.Cells[kCorners] = Corners(runner);
}

void AddRace(std::vector<DayResultRow>& rows, const RaceResult& result) {
    const RaceLine race = result.Race();
    const PayoutTail payouts = PayoutTail::Of(race.Line());
    const PayoutColumn win = WinAndQuinellaColumn(payouts);
    const PayoutColumn wide = WideColumn(payouts);
    const PayoutColumn exacta = ExactaAndTriplesColumn(payouts);
    const std::vector<int> order = FinishOrder(result.ResultUma);

    rows.push_back(RaceRow(race));
    for (std::size_t index = 0; index < kListedFinishers; ++index) {
        DayResultRow& row = rows.emplace_back(DayResultRow{.Finisher = static_cast<int>(index) + 1});
        if (IsCancelled(race)) continue;
        if (index < order.size()) PutFinisher(row, race, result.Runner(order[index]));
        row.Cells[kWinAndQuinella] = win[index];
        row.Cells[kWide] = wide[index];
        row.Cells[kExactaAndTriples] = exacta[index];
    }
}

// Empty unless all of its runners follow the race's line.
std::optional<RaceResult> ReadRace(const StoreFile& day, int line_number) {
    RaceResult result{day.Line(line_number), {}};
    for (int runner = 1, count = GetTousu(result.ResultRace); runner <= count; ++runner) {
        const TextView line = day.WholeLine(line_number + runner);
        if (!line.StartsWith("SE")) return std::nullopt;
        if (runner <= kMaxResultRunners) result.ResultUma.emplace_back(line);
    }
    return result;
}

}  // namespace

Choices ListMeetings(TextView kaisai_keys) {
    Choices meetings;
    for (TextView rest = kaisai_keys; !rest.IsEmpty(); rest = rest.From(kKaisaiKeyLength + 1)) {
        const RaceKeyView key(rest);
        const TextView course = key.IsChuo() ? GetJyouName(key.JyouCode()) : "地方開催"_t;
        meetings.push_back({Format("{}年{:2}月{:2}日　{}", key.Year(), key.Month().ToInt(), key.Day().ToInt(), course),
                            key.KaisaiKey()});
    }
    std::ranges::stable_sort(meetings, {}, [](const Choice& meeting) { return meeting.Key.Bytes(); });
    return meetings;
}

DayResults MakeDayResults(const DataStore& store, TextView kaisai_key) {
    const CheckedPath path = store.Paths().RaceDay(kaisai_key);
    if (!path || !FileExists(*path)) return {{}, "データがありません。"_t};
    const SharedFile day = store.File(path);
    if (std::ranges::none_of(day->AllLines(), IsListed)) return {{}, "成績データが見つかりません。"_t};

    DayResults results;
    for (int number = 1; number < day->LineCount(); ++number) {
        if (!IsListed(day->WholeLine(number))) continue;
        if (const std::optional<RaceResult> race = ReadRace(*day, number)) AddRace(results.Rows, *race);
    }
    return results;
}

}  // namespace sorvan
