// A year's schedule of meeting days, each shown by its main race.
#pragma once

#include <optional>

#include "common/records/race_line.h"
#include "sorvan/download/held_file.h"

namespace sorvan {

class NitteiFile : public HeldFile {
public:
    explicit NitteiFile(std::string_view content);

    // In the order of the days, under a new index line.
    std::string Content() const override;

    // Gives a new day its line, and a known day's line to a race that ranks higher. Returns the line number and the
    // count of lines, as "5/4", when the day's cell points past the end of the file.
    [[nodiscard]] std::optional<Text> Offer(RaceLine race);

private:
    struct Day {
        std::size_t Index;
        bool HasLine;
    };

    Lines day_lines_;
    TextMap<Day> days_;
};

}  // namespace sorvan
