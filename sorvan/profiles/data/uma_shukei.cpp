#include "sorvan/profiles/data/uma_shukei.h"

#include <unordered_map>

#include "common/records/payout_line.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/store/time_files.h"

namespace sorvan {
namespace {

using namespace shukei_column;

// First to fifth, then the runs out of them, a column each.
constexpr int kPlaceSlots = kChakugai - kFirst + 1;

struct ShukeiRecord {
    Text Key;
    std::array<int, kPlaceSlots> Places{};
    int Runs = 0;
    long long TanSum = 0;
    long long FukuSum = 0;
    int TanRuns = 0;
    int FukuRuns = 0;
    bool FukuMissing = false;
    long long NinkiSum = 0;
    long long ChakuSum = 0;
    int NinkiRuns = 0;
    int BestTime = 0;  // msst as a number
};

// What this horse was paid for a win or a place; 0 when it wasn't.
int PayOf(TextView race_line, PayoutKind kind, int umaban) {
    return PayoutTail::Of(race_line).PaidTo(kind, umaban);
}

// A win pays its odds, but for a dead heat, whose winners share the pool: the payout tells it where it is known.
long long WinPay(RaceLine race, RunnerLine runner) {
    const int paid = PayOf(race.Line(), PayoutKind::Tansho, runner.Umaban());
    return paid > 0 ? paid : runner.Odds() * 10LL;
}

void Add(ShukeiRecord& row, RaceLine race, RunnerLine runner, bool best_time) {
    const int place = runner.KakuteiJyuni();
    ++row.Runs;
    ++row.Places[static_cast<std::size_t>(place >= 1 && place < kPlaceSlots ? place - 1 : kPlaceSlots - 1)];
    if (runner.Odds() != 0) {
        ++row.TanRuns;
        if (place == 1) row.TanSum += WinPay(race, runner);
    }
    const PayoutTail tail = PayoutTail::Of(race.Line());
    if (!tail.IsEmpty() && tail.Entry(PayoutKind::Fukusho, 0).Pay() != 0) {
        ++row.FukuRuns;
        row.FukuSum += PayOf(race.Line(), PayoutKind::Fukusho, runner.Umaban());
    } else {
        row.FukuMissing = true;
    }
    if (runner.Ninki() != 0) {
        ++row.NinkiRuns;
        row.NinkiSum += runner.Ninki();
    }
    row.ChakuSum += place != 0 ? place : GetTousu(race.Line());
    const int time = runner.Time().ToInt();
    if (best_time && time != 0 && (row.BestTime == 0 || time < row.BestTime)) row.BestTime = time;
}

Text Quotient(long long part, long long whole, int decimals, int width, TextView none) {
    if (part == 0 || whole == 0) return none;
    return FormatQuotient(part, whole, decimals, width);
}

Lines CellsOf(const ShukeiRecord& row, bool best_time) {
    Lines cells(kCount);
    cells[kKey] = row.Key;
    int total = 0;
    for (int slot = 0; slot < kPlaceSlots; ++slot) {
        const int count = row.Places[static_cast<std::size_t>(slot)];
        cells[static_cast<std::size_t>(kFirst + slot)] = PadSpace(Pad::Left, 4, IntToText(count));
        total += count;
    }
    const int first = row.Places[0];
    const int second = row.Places[1];
    const int third = row.Places[2];
    cells[kTotal] = PadSpace(Pad::Left, 4, IntToText(total));
    cells[kWinRate] = FormatRate(first, total) + "%";
    cells[kRentaiRate] = FormatRate(first + second, total) + "%";
    cells[kFukuRate] = FormatRate(first + second + third, total) + "%";
    cells[kTanKaisyu] = Quotient(row.TanSum, row.TanRuns, 2, 8, "       0");
    cells[kFukuKaisyu] = row.FukuMissing ? Text("       ?") : Quotient(row.FukuSum, row.FukuRuns, 2, 8, "       0");
    cells[kMeanNinki] = Quotient(row.NinkiSum, row.NinkiRuns, 3, 6, "    -");
    cells[kMeanChakujun] = Quotient(row.ChakuSum, row.Runs, 3, 6, "    -");
    if (best_time && row.BestTime != 0) {
        const Text digits = PadZero(Pad::Left, 4, row.BestTime);
        cells[kBestTime] = digits.Left(1) + "." + digits.Field(2, 2) + "." + digits.Field(4, 1);
    }
    return cells;
}

}  // namespace

TextView GetUmaPageCaption(UmaPage page) {
    static const TextView kCaptions[] = {"詳細"_t, "ｺﾒﾝﾄ"_t,    "坂路"_t, "兄弟馬"_t, "全成績"_t, "距離"_t, "競馬場"_t,
                                         "条件"_t, "ﾛｰﾃｰｼｮﾝ"_t, "人気"_t, "脚質"_t,   "ペース"_t, "枠"_t,   "斤量"_t};
    return kCaptions[static_cast<std::size_t>(page)];
}

std::vector<Lines> MakeShukeiRows(const DataStore& store, UmaPage page, TextView uma_key, UmaRuns runs,
                                  int first_pair) {
    std::vector<ShukeiRecord> records;
    std::unordered_map<Text, std::size_t, TextHash, std::equal_to<>> index;
    const int slots = GetShukeiSlotCount(page);
    const auto started = [&](int pair) {
        return runs.IsFull(pair, uma_key) && !RunnerLine(runs.Runner(pair)).IsTorikeshi();
    };

    for (int pair = std::min(first_pair, runs.Count() - 1); pair >= 0; --pair) {
        if (!started(pair)) continue;
        const RaceLine race(runs.Race(pair));
        const RunnerLine runner(runs.Runner(pair));
        std::optional<RaceLine> previous;
        for (int earlier = pair - 1; earlier >= 0 && !previous; --earlier) {
            if (started(earlier)) previous = RaceLine(runs.Race(earlier));
        }
        const Text pace = page == UmaPage::Pace ? GetPace(store, race.RaceKey()) : Text();
        const ShukeiRun run{race, runner, previous ? &*previous : nullptr, pace};
        for (int slot = 0; slot < slots; ++slot) {
            const Text key = GetShukeiKey(page, slot, run);
            if (key.IsEmpty()) continue;
            const Text padded = PadSpace(Pad::Right, kKeyBytes, key);
            auto [found, added] = index.try_emplace(padded, records.size());
            if (added) records.push_back({.Key = padded});
            Add(records[found->second], race, runner, page == UmaPage::Kyori && slot == 0);
        }
    }

    std::stable_sort(records.begin(), records.end(),
                     [](const ShukeiRecord& a, const ShukeiRecord& b) { return a.Key < b.Key; });
    std::vector<Lines> rows;
    for (const ShukeiRecord& record : records) rows.push_back(CellsOf(record, page == UmaPage::Kyori));
    return rows;
}

}  // namespace sorvan
