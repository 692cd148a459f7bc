// The data specs that a download asks for, and the times from which each still has to be fetched.
#pragma once

#include <array>
#include <span>

#include "platform/clock.h"
#include "sorvan/download/store_transaction.h"

namespace sorvan {

inline constexpr std::size_t kSpecSlotCount = 7;
// The schedule's, which is fetched first. The other product's file of from-times has no line for it.
inline constexpr std::size_t kScheduleSlot = 0;
inline constexpr TextView kNeverFetched = "00000000000000";

// JVOpen's option.
enum class OpenOption { Regular = 1, ThisWeek = 2, Setup = 4 };

struct DataSpec {
    std::size_t Slot;
    TextView Name;
    TextView Label;
    OpenOption Option;
    OpenOption FirstOption;  // while the slot was never fetched
};

// In the order in which they are fetched.
std::vector<DataSpec> DataSpecsOf(const Folders& roots, bool with_slope_training);

using FromTimes = std::array<Text, kSpecSlotCount>;

// A first set-up takes the results of the last `months` months.
FromTimes FirstFromTimes(LocalTime now, int months);

// These throw FileError.
FromTimes LoadFromTimes(const Folders& roots);
void SaveFromTimes(const Folders& roots, const FromTimes& times);
// Also in the other product's file while its store is shared. Ignores a time stamp of the wrong length.
void AdvanceFromTime(const Folders& roots, StoreTransaction& transaction, std::size_t slot, TextView time_stamp);

// The service keeps a year of regular data, so a shared store that fell further behind is set up anew.
// Returns whether the user should be told.
bool ResetStaleFromTimes(FromTimes& times, std::span<const DataSpec> specs, TextView today);

}  // namespace sorvan
