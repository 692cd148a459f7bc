// The changes announced on recent race days, as the rows of a list.
#pragma once

#include <vector>

#include "sorvan/results/data/choice.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// In the order of the tabs.
enum class HenkouKind { All, Scratch, Jockey, Weather, Time, Course };
inline constexpr int kHenkouKindCount = 6;

namespace change_column {
enum : int { kKind, kRace, kChange, kAnnounced, kCount };
}

// A row of the list, viewed in place. Beside what they show, its cells hold what they are sorted by.
class ChangeRow {
public:
    explicit ChangeRow(const Lines& cells) : cells_(cells) {}

    // Orders and colours the kinds of change.
    int SortDigit() const { return Cell(change_column::kKind).NumberOr(1, 1, -1); }
    TextView Shown(int column) const;
    // Empty for weather, going and cancellations.
    TextView RaceKey() const;

private:
    TextView Cell(int column) const;

    const Lines& cells_;
};

// The dates with changes from five days before `today` on, newest first.
Choices ListChangeDates(const DataStore& store, TextView today);
bool HasChanges(const DataStore& store, TextView date, HenkouKind kind);

struct ChangeQuery {
    Text Today;
    Text Date = {};  // empty for all recent dates
    HenkouKind Kind = HenkouKind::All;
    Text CancelledRaceKeys = {};  // listed under every date
};
// The cells of each row, in the order read.
std::vector<Lines> MakeChangeRows(const DataStore& store, const ChangeQuery& query);

}  // namespace sorvan
