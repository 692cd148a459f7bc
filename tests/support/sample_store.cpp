#include "tests/support/sample_store.h"

#include "tools/jvimport/feed_import.h"

namespace sorvan {

SeasonOptions SmallSeason() {
    return {.From = "20250906", .Today = kSampleToday, .Small = true};
}

SeasonOptions FullSeason(int years) {
    return {.From = IntToText(kSampleToday.ToInt() - years * 10000), .Today = kSampleToday};
}

Path SampleFeed(const Path& program_folder) {
    return program_folder / "Feed";
}

std::vector<SampleRace> FillSampleStore(const Path& program_folder, const SeasonOptions& season) {
    std::vector<SampleRace> races = WriteSampleSeason(season, SampleFeed(program_folder));
    const ImportResult result = ImportFeed(
        {.Feed = SampleFeed(program_folder), .ProgramFolder = program_folder, .Today = season.Today, .All = true});
    if (!result.Succeeded) throw std::runtime_error(ToUtf8(TextView::FromBytes(JoinLines(result.Messages))));
    return races;
}

}  // namespace sorvan
