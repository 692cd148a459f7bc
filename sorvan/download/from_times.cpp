#include "sorvan/download/from_times.h"

#include "common/text/dates.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {
namespace {

constexpr std::size_t kRaceSlot = 3;
constexpr std::size_t kSlopeSlot = 4;
constexpr std::size_t kDiffSlot = 6;  // without sharing
constexpr std::size_t kSharedSlotCount = 5;
constexpr int kStaleDays = 365;

void PutLine(StoreTransaction& transaction, const Path& file, std::size_t line_count, std::size_t line, TextView text) {
    const SharedContent content = transaction.Read(file);
    const std::vector<TextView> stored = SplitLines(*content);
    Lines lines(stored.begin(), stored.end());
    lines.resize(std::max(lines.size(), line_count));
    lines[line] = text;
    transaction.Write(file, JoinLines(lines));
}

}  // namespace

std::vector<DataSpec> DataSpecsOf(const Folders& roots, bool with_slope_training) {
    using enum OpenOption;
    std::vector<DataSpec> specs{
        {kScheduleSlot, "YSCH", "スケジュール"_t, Regular, Setup}, {1, "RCOV", "今週レース"_t, ThisWeek, ThisWeek},
        {2, "TCOV", "特別登録馬"_t, ThisWeek, ThisWeek},           {kRaceSlot, "RACE", "レース"_t, Regular, Setup},
        {kSlopeSlot, "SLOP", "坂路調教"_t, Regular, Setup},        {5, "TOKU", "特別登録馬"_t, ThisWeek, ThisWeek},
        {kDiffSlot, "DIFF", "蓄積"_t, Regular, Regular},
    };
    if (roots.Kyouyou) {
        specs[1] = {1, "DIFF", "蓄積"_t, Regular, Setup};
        specs[2] = {2, "BLOD", "血統"_t, Regular, Setup};
        specs.pop_back();
    }
    if (!with_slope_training) specs.erase(specs.begin() + kSlopeSlot);
    return specs;
}

FromTimes FirstFromTimes(LocalTime now, int months) {
    FromTimes times;
    times.fill(kNeverFetched);
    times[kDiffSlot] = now.Stamp();
    LocalTime start = now;
    if (months >= 12) {
        --start.Year;
        if (start.Month == 2 && start.Day == 29) start.Day = 28;
    } else {
        const int month_number = now.Year * 12 + now.Month - 1 - months;
        start = {.Year = month_number / 12, .Month = month_number % 12 + 1, .Day = 1};
    }
    times[kRaceSlot] = start.Stamp();
    return times;
}

FromTimes LoadFromTimes(const Folders& roots) {
    Lines lines = ReadLines(StorePaths(roots).FromTimes());
    lines.resize(std::max(lines.size(), kSpecSlotCount));
    if (!roots.Kyouyou && lines[kDiffSlot].IsEmpty()) {
        lines[kDiffSlot] = Now().Stamp();
        SaveLines(StorePaths(roots).FromTimes(), lines);
    }
    FromTimes times;
    for (std::size_t slot = 0; slot < times.size(); ++slot) {
        times[slot] = lines[slot].IsEmpty() ? kNeverFetched : lines[slot].View();
    }
    return times;
}

void SaveFromTimes(const Folders& roots, const FromTimes& times) {
    SaveLines(StorePaths(roots).FromTimes(), Lines(times.begin(), times.end()));
}

void AdvanceFromTime(const Folders& roots, StoreTransaction& transaction, std::size_t slot, TextView time_stamp) {
    if (time_stamp.Length() != kNeverFetched.Length()) return;
    PutLine(transaction, StorePaths(roots).FromTimes(), kSpecSlotCount, slot, time_stamp);
    if (roots.Kyouyou && slot != kScheduleSlot) {
        PutLine(transaction, StorePaths(roots).BranticFromTimes(), kSharedSlotCount, slot - 1, time_stamp);
    }
}

bool ResetStaleFromTimes(FromTimes& times, std::span<const DataSpec> specs, TextView today) {
    bool is_notice_due = false;
    for (const DataSpec& spec : specs) {
        if (DaysBetween(ParseYmd(today), ParseYmd(times[spec.Slot])) < kStaleDays) continue;
        times[spec.Slot] = kNeverFetched;
        is_notice_due = is_notice_due || spec.Slot != kScheduleSlot;
    }
    return is_notice_due;
}

}  // namespace sorvan
