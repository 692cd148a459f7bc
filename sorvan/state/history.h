// The list of what the user has looked at, newest first.
#pragma once

#include "sorvan/state/app_state.h"

namespace sorvan {

inline constexpr std::size_t kMaxHistoryEntries = 20;

enum class HistoryKind { RaceCard, Result, Horse, Video };

// A line of the list, viewed in place: the kind's digit, the key and a name.
class HistoryEntry {
public:
    explicit HistoryEntry(TextView line) : line_(line) {}

    // A damaged line can hold a kind that has no name.
    HistoryKind Kind() const { return static_cast<HistoryKind>(line_.Number(1, 1)); }
    // A race key, or the horse's id.
    TextView Key() const;
    TextView Name() const;
    // As the menu shows it.
    Text Caption() const;

private:
    static constexpr int kKeyPosition = 2;  // after the kind's one digit

    int KeyLength() const;

    TextView line_;
};

// From the race's RA line or the horse's UM line. Does nothing when the user doesn't want that kind recorded.
void AddHistory(AppState& state, HistoryKind kind, TextView record_line);
// Drops the entries of the kinds that are no longer recorded.
void PruneHistory(AppState& state);

}  // namespace sorvan
