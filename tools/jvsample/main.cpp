// jvsample: writes an invented racing season as a folder that stands in for JV-Link.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>

#include "tools/jvsample/sample_book.h"

namespace {

struct Command {
    sorvan::SeasonOptions Options;
    sorvan::Path Feed;
    sorvan::Path BookFolder;  // a user's folder that gets a betting book over the season
    sorvan::BookOptions Book;
};

template <class Number>
bool ParseNumber(std::string_view digits, Number& number) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size();
}

std::optional<Command> ParseCommand(std::span<char*> arguments) {
    Command command;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        const bool has_value = i + 1 < arguments.size();
        if (word == "--small") {
            command.Options.Small = true;
        } else if (word == "--seed" && has_value) {
            if (!ParseNumber(arguments[++i], command.Options.Seed)) return std::nullopt;
        } else if (word == "--book" && has_value) {
            command.BookFolder = arguments[++i];
        } else if (word == "--tickets" && has_value) {
            if (!ParseNumber(arguments[++i], command.Book.Tickets) || command.Book.Tickets < 0) return std::nullopt;
            command.Book.Races = std::max(command.Book.Tickets / 4, 1);
        } else if (word == "--from" && has_value) {
            command.Options.From = sorvan::Text::FromUtf8(arguments[++i]);
        } else if (word == "--today" && has_value) {
            command.Options.Today = sorvan::Text::FromUtf8(arguments[++i]);
        } else if (!word.starts_with('-') && command.Feed.empty()) {
            command.Feed = word;
        } else {
            return std::nullopt;
        }
    }
    if (command.Feed.empty() || command.Options.From.IsEmpty() || command.Options.Today.IsEmpty()) return std::nullopt;
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Command> command = ParseCommand({argv, static_cast<std::size_t>(argc)});
    if (!command) {
        std::fputs(
            "usage: jvsample [--seed N] --from yyyymmdd --today yyyymmdd [--small] [--book USER_FOLDER [--tickets N]] "
            "FEED\n",
            stderr);
        return 2;
    }
    try {
        const std::vector<sorvan::SampleRace> races = sorvan::WriteSampleSeason(command->Options, command->Feed);
        if (!command->BookFolder.empty()) {
            sorvan::BookOptions book = command->Book;
            book.Seed = command->Options.Seed;
            sorvan::WriteSampleBook(races, book, command->BookFolder);
        }
        if (!command->Options.Small) sorvan::SyncSavedFiles();  // a small season is thrown away after its test
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jvsample: %s\n", error.what());
        return 1;
    }
    return 0;
}
