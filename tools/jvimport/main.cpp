// jvimport: downloads a folder of records into a program folder's store.
#include <iostream>
#include <span>

#include "tools/jvimport/feed_import.h"

namespace {

std::optional<sorvan::ImportOptions> ParseCommand(std::span<char*> arguments) {
    sorvan::ImportOptions options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        const bool has_value = i + 1 < arguments.size();
        if (word == "--all") {
            options.All = true;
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
    const bool has_date = options.Today.Length() == 8 && std::ranges::all_of(options.Today.Bytes(), sorvan::IsDigit);
    if (options.Feed.empty() || options.ProgramFolder.empty() || !has_date) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<sorvan::ImportOptions> options = ParseCommand({argv, static_cast<std::size_t>(argc)});
    if (!options) {
        std::cerr << "usage: jvimport --feed FEED --today yyyymmdd [--all] PROGRAM_FOLDER\n";
        return 2;
    }
    try {
        if (!sorvan::FolderExists(options->Feed)) throw sorvan::FileError(options->Feed, "no such folder");
        const sorvan::ImportResult result = sorvan::ImportFeed(*options);
        if (result.Succeeded) return 0;
        for (const sorvan::Text& message : result.Messages) std::cerr << message << '\n';
    } catch (const std::exception& error) {
        std::cerr << "jvimport: " << error.what() << '\n';
    }
    return 1;
}
