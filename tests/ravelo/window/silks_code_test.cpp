// The silks a runner wears: from its line, from the silks table by its description, or its frame's colours.

#include <gtest/gtest.h>

#include "common/text/text_helpers.h"
#include "ravelo/window/sheets.h"

namespace ravelo {
namespace {

using namespace sorvan;

// A runner line of `length` bytes with its frame number, horse symbol and what stands from byte 72 on.
Text RunnerLine(int length, char frame, TextView symbol, TextView from72) {
    Text line(length, ' ');
    line.Overwrite(1, "01");
    line.Overwrite(3, Text(1, frame));
    line.Overwrite(69, symbol);
    line.Overwrite(72, from72);
    return line;
}

Text Silks(bool simulation, const Text& line, const Lines& fuku = {}) {
    Race race;
    race.Simulation = simulation;
    race.U(0).Line = line;
    return SilksCode(race, 0, fuku);
}

// Silks table: the index of 40-byte cells, then one line per entry.
Lines FukuTable(const std::vector<std::pair<Text, Text>>& entries, std::size_t lines) {
    Lines table(1);
    for (const auto& [description, code] : entries) table[0] += PadSpace(Pad::Right, 40, description);
    for (std::size_t k = 0; k < lines && k < entries.size(); ++k)
        table.push_back(PadSpace(Pad::Right, 40, entries[k].first) + entries[k].second);
    return table;
}

TEST(SilksCode, ComesFromTheLineOrTheFramesColours) {
    struct Case {
        bool Simulation;
        Text Line;
        const char* Code;
    };
    const Case cases[] = {
        // A simulation's line carries the code at 72, unless it is one of the plain frame patterns.
        {true, RunnerLine(83, '4', "00", "010203040506"), "010203040506"},
        {true, RunnerLine(83, '4', "00", "010221040506"), "000321000303"},
        // A stored race's line carries it after the comma at 72; patterns beyond those drawn are worn plain.
        {false, RunnerLine(84, '2', "00", ",070812091013"), "070812091013"},
        {false, RunnerLine(84, '2', "00", ",070825091023"), "070800091000"},
        {false, RunnerLine(84, '2', "00", ",0708-10910-3"), "070800091000"},
        // Without a code: the frame's colours, in a pattern of their own for the horse symbols 21-25.
        {false, RunnerLine(111, '1', "00", ""), "000821000803"},
        {false, RunnerLine(111, '3', "00", ""), "000221000203"},
        {false, RunnerLine(111, '3', "23", ""), "000222000201"},
    };
    for (const Case& c : cases) EXPECT_EQ(Silks(c.Simulation, c.Line), Text::FromBytes(c.Code)) << c.Line;
}

TEST(SilksCode, IsLookedUpByItsDescriptionInTheSilksTable) {
    const std::vector<std::pair<Text, Text>> entries{
        {"白，赤袖"_t, "010000020000"}, {"青，黄山形"_t, "030406000000"}, {"緑，白星"_t, "050125000000"}};
    const Lines fuku = FukuTable(entries, 3);
    const auto described = [](TextView description) {
        return RunnerLine(111, '5', "00", PadSpace(Pad::Right, 40, description));
    };
    // The second cell of the index starts at byte 41, the third at byte 81.
    EXPECT_EQ(Silks(false, described("青，黄山形"_t), fuku), Text("030406000000"));
    EXPECT_EQ(Silks(false, described("緑，白星"_t), fuku), Text("050100000000"));
    // Not in the table, no table, or an index cell without its line: the frame's colours.
    EXPECT_EQ(Silks(false, described("黒"_t), fuku), Text("000421000403"));
    EXPECT_EQ(Silks(false, described("青，黄山形"_t)), Text("000421000403"));
    EXPECT_EQ(Silks(false, described("緑，白星"_t), FukuTable(entries, 2)), Text("000421000403"));
}

}  // namespace
}  // namespace ravelo
