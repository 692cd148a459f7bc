// Fills a program folder's store with an invented season, through the real download.
#pragma once

#include "tools/jvsample/sample_book.h"

namespace sorvan {

// A Saturday: earlier days have results, today and tomorrow race cards, next weekend special registrations.
inline constexpr TextView kSampleToday = "20251129";
// When its race-day files stand: the first six races have been run.
inline constexpr TextView kSampleNow = "202511291300";

// Three months of few races a day.
SeasonOptions SmallSeason();
// A real year's volume for each of the years up to kSampleToday.
SeasonOptions FullSeason(int years = 1);

// Where FillSampleStore puts the feed. Its race-day files are there to be downloaded.
Path SampleFeed(const Path& program_folder);

// With slope training and final odds. A second call with a later `Today` continues the season.
// Set the test's own clock with FixedClock(kSampleNow). Throws when the download fails. Returns the races run.
std::vector<SampleRace> FillSampleStore(const Path& program_folder, const SeasonOptions& season = SmallSeason());

}  // namespace sorvan
