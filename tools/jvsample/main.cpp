// jvsample: writes an invented racing season as a folder that stands in for JV-Link.
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>

#include "tools/jvsample/sample_season.h"

namespace {

struct Command {
    sorvan::SeasonOptions Options;
    sorvan::Path Feed;
};

bool ParseSeed(std::string_view digits, std::uint64_t& seed) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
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
            if (!ParseSeed(arguments[++i], command.Options.Seed)) return std::nullopt;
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
        std::fputs("usage: jvsample [--seed N] --from yyyymmdd --today yyyymmdd [--small] FEED\n", stderr);
        return 2;
    }
    try {
        sorvan::WriteSampleSeason(command->Options, command->Feed);
        if (!command->Options.Small) sorvan::SyncSavedFiles();  // a small season is thrown away after its test
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jvsample: %s\n", error.what());
        return 1;
    }
    return 0;
}
