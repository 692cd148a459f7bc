#include "sorvan/profiles/data/kyoudai.h"

#include <gmock/gmock.h>

#include <map>

#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// From the horses' own records rather than from the indexes: each dam's foals that have one, by id.
std::map<Text, std::map<Text, Text>> HorsesByDam(const Path& data_root) {
    std::map<Text, std::map<Text, Text>> foals;
    for (const Text& year : GetFileList(data_root / "Uma")) {
        for (const Text& file : GetFileList(data_root / "Uma" / ToPath(year), "UM*.dat")) {
            for (Text& line : ReadLines(data_root / "Uma" / ToPath(year) / ToPath(file))) {
                if (!line.StartsWith("UM")) continue;
                const HorseLine horse(line);
                foals[horse.HansyokuNum(Ancestor::Dam)][horse.UmaKey()] = std::move(line);
            }
        }
    }
    return foals;
}

TEST(Kyoudai, EveryOtherHorseOfTheDamIsFoundNewestFirst) {
    const TempFolder program;
    FillSampleStore(program.Root());
    const Folders folders = Folders::ForProgram(program.Root());
    const DataStore store(folders);

    int searched = 0;
    for (const auto& [dam, foals] : HorsesByDam(folders.DataRoot)) {
        if (foals.size() < 2) continue;
        for (const auto& [uma_key, line] : foals) {
            Lines expected;
            for (const auto& [other, _] : foals) {
                if (other != uma_key) expected.insert(expected.begin(), other);
            }
            Lines found;
            for (const Lines& row : FindKyoudai(store, HorseLine(line), kSampleToday)) {
                found.push_back(row[kyoudai_column::kUmaKey]);
            }
            EXPECT_EQ(found, expected) << uma_key;
            ++searched;
        }
    }
    EXPECT_GE(searched, 20);
}

// The year's index still lists the horse under the dam that its record named before the correction.
TEST(Kyoudai, AHorseWhoseDamWasCorrectedIsNoLongerHerFoal) {
    const TempFolder program;
    FillSampleStore(program.Root());
    const Folders folders = Folders::ForProgram(program.Root());
    const auto families = HorsesByDam(folders.DataRoot);
    const auto family = std::ranges::find_if(families, [](const auto& dam) { return dam.second.size() >= 3; });
    ASSERT_NE(family, families.end());
    const auto& [moved_key, moved_line] = *family->second.begin();
    const auto& [kept_key, kept_line] = *family->second.rbegin();

    const Path file =
        folders.DataRoot / "Uma" / ToPath(moved_key.Left(4)) / ToPath("UM" + moved_key.Field(5, 4) + ".dat");
    Lines lines = ReadLines(file);
    const auto line = std::ranges::find(lines, moved_line);
    ASSERT_NE(line, lines.end());
    line->Overwrite(249, "99999999");  // the dam's breeding number
    SaveLines(file, lines);

    Lines found;
    for (const Lines& row : FindKyoudai(DataStore(folders), HorseLine(kept_line), kSampleToday)) {
        found.push_back(row[kyoudai_column::kUmaKey]);
    }
    EXPECT_EQ(found.size(), family->second.size() - 2);
    EXPECT_THAT(found, testing::Not(testing::Contains(moved_key)));
}

}  // namespace
}  // namespace sorvan
