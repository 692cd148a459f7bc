// jvimport: downloads a folder of records into a program folder's store, by the regular download or by the race-day
// download of one day, which fetches the odds of the races named.
#include <chrono>
#include <iostream>
#include <span>

#include "platform/clock.h"
#include "platform/process.h"
#include "sorvan/state/folders.h"
#include "tools/jvimport/feed_import.h"

namespace {

// The download deletes race-day files by their age, so a mistyped day must not pass.
bool IsDate(sorvan::TextView yyyymmdd) {
    if (yyyymmdd.Length() != 8 || !std::ranges::all_of(yyyymmdd.Bytes(), sorvan::IsDigit)) return false;
    const sorvan::LocalTime date = sorvan::LocalTime::Parse(yyyymmdd);
    return (std::chrono::year(date.Year) / date.Month / date.Day).ok();
}

std::optional<sorvan::ImportOptions> ParseCommand(std::span<char*> arguments) {
    sorvan::ImportOptions options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        const bool has_value = i + 1 < arguments.size();
        if (word == "--all") {
            options.All = true;
        } else if (word == "--race-day") {
            options.RaceDay = true;
        } else if (word == "--race" && has_value) {
            options.RaceKeys.push_back(sorvan::Text::FromUtf8(arguments[++i]));
        } else if (word == "--feed" && has_value) {
            options.Feed = arguments[++i];
        } else if (word == "--today" && has_value) {
            options.Today = sorvan::Text::FromUtf8(arguments[++i]);
        } else if (!word.starts_with('-') && options.ProgramFolder.empty()) {
            options.ProgramFolder = word;
        } else {
            return std::nullopt;
        }
    }
    if (options.Feed.empty() || options.ProgramFolder.empty() || !IsDate(options.Today)) return std::nullopt;
    // Races are named only for the race-day download, which alone fetches their odds.
    if ((options.All && options.RaceDay) || (!options.RaceKeys.empty() && !options.RaceDay)) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<sorvan::ImportOptions> options = ParseCommand({argv, static_cast<std::size_t>(argc)});
    if (!options) {
        std::cerr << "usage: jvimport --feed FEED --today yyyymmdd [--all] PROGRAM_FOLDER\n"
                     "       jvimport --feed FEED --today yyyymmdd --race-day [--race RACE_KEY]... PROGRAM_FOLDER\n";
        return 2;
    }
    try {
        if (!sorvan::FolderExists(options->Feed)) throw sorvan::FileError(options->Feed, "no such folder");
        const sorvan::SingleInstance store(sorvan::StoreLockName(options->ProgramFolder));
        if (!store.IsHeld()) {
            std::cerr << "jvimport: another program is using the store of " << options->ProgramFolder << '\n';
            return 1;
        }
        const sorvan::ImportResult result = sorvan::ImportFeed(*options);
        if (result.Succeeded) return 0;
        for (const sorvan::Text& message : result.Messages) std::cerr << message << '\n';
    } catch (const std::exception& error) {
        std::cerr << "jvimport: " << error.what() << '\n';
    }
    return 1;
}
