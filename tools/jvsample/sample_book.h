// A user's betting book over the invented season, for the pictures and the benchmarks.
#pragma once

#include "tools/jvsample/sample_season.h"

namespace sorvan {

struct BookOptions {
    std::uint64_t Seed = 1;
    int Tickets = 3000;
    int Races = 750;  // the newest ones, each given its share of the tickets
};

// Files the tickets through the book's own update, so that the book is as the program keeps it. Throws FileError when
// it can't be saved.
void WriteSampleBook(const std::vector<SampleRace>& races, const BookOptions& options, const Path& user_folder);

}  // namespace sorvan
