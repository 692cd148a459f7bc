// An invented racing world, written as a folder of records that stands in for JV-Link.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace sorvan {

struct SeasonOptions {
    std::uint64_t Seed = 1;
    Text From;           // yyyymmdd: racing begins here
    Text Today;          // yyyymmdd: the feed holds what the service would have delivered by this day
    bool Small = false;  // few races a day and a small stable of horses, for tests
};

// A race of the central circuit that has been run.
struct SampleRace {
    Text Key;
    int Runners = 0;
};

// Seed, From and Small decide the world; Today only decides how much of it is told. Writing a later day into the same
// folder therefore continues it. Throws std::invalid_argument for bad dates and FileError when a file can't be written.
// Returns the central races run by Today, oldest first.
std::vector<SampleRace> WriteSampleSeason(const SeasonOptions& options, const Path& feed);

}  // namespace sorvan
