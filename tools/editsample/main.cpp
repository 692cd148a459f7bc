// editsample EDITOR_DATA_FOLDER: writes the layout editor's sample race, taken from an invented season.
#include <iostream>

#include "tools/editsample/editor_sample.h"
#include "tools/jvimport/feed_import.h"
#include "tools/jvsample/sample_season.h"

int main(int argc, char** argv) {
    using namespace sorvan;
    if (argc != 2) {
        std::cerr << "usage: editsample EDITOR_DATA_FOLDER\n";
        return 2;
    }
    // A few weeks of racing give the runners past runs; the season is the same at every build.
    const SeasonOptions season{.From = "20250906", .Today = "20251124", .Small = true};
    const Path work = std::filesystem::temp_directory_path() / ("editsample-" + std::to_string(::getpid()));
    int result = 1;
    try {
        WriteSampleSeason(season, work / "Feed");
        const ImportResult import =
            ImportFeed({.Feed = work / "Feed", .ProgramFolder = work, .Today = season.Today, .All = true});
        if (!import.Succeeded) throw std::runtime_error(ToUtf8(TextView::FromBytes(JoinLines(import.Messages))));
        const Folders folders = Folders::ForProgram(work);
        const DataStore store(folders);
        SaveEditorSample(MakeEditorSample(store, "20251115"_t, "20251123"_t), argv[1]);
        result = 0;
    } catch (const std::exception& error) {
        std::cerr << "editsample: " << error.what() << '\n';
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return result;
}
