// The betting book summed up by year, month, day, race, course or bet type, settling tickets on the way.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/files.h"
#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

enum class BookGrouping { Year, Month, Day, Race, Course, BetType };

struct BookFilter {
    Text Year;  // yyyy, or empty for every year
    BookGrouping Grouping = BookGrouping::Race;
    int Course = 0;    // 1-10, or 0 for every course
    int BetType = -1;  // a bet type code, or -1 for every type
};

struct BookGroup {
    Text Lookup;  // what finds the group while the tickets are summed
    Text Label;
    Text Key;  // month, day or race key: what the ticket list and the deletions go by
    std::int64_t Races = 0, Points = 0, HitRaces = 0, Hits = 0, Stake = 0, Payout = 0;
};

struct BookSummary {
    std::vector<BookGroup> Groups;  // as the rows show them
    std::vector<Lines> Rows;        // the ten columns of each row
    Text Info;                      // "回収率 ..."
    bool Failed = false;            // a ticket file was shorter than its index
};

// What a ticket is settled by: the race's stored line with its payouts, or empty, and the lines of its runners,
// which tell who didn't start.
struct RaceOutcome {
    RaceOutcome(Text line = {}, Lines runners = {}) : Line(std::move(line)), Runners(std::move(runners)) {}

    Text Line;
    Lines Runners;
};

using RaceLineOf = std::function<RaceOutcome(TextView race_key)>;

// `years` are those whose folders exist, newest first. Settled tickets are written back to their month files.
BookSummary SummariseBook(const Path& user_folder, const Lines& years, const BookFilter& filter,
                          const RaceLineOf& race_line);

// The years that have a folder in the book, newest first.
Lines BookYears(const Path& user_folder);

}  // namespace sorvan
