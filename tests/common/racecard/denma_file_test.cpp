#include "common/racecard/denma_file.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "common/racecard/kako_seiseki_record.h"
#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using namespace card_lines;
using namespace std::string_view_literals;

constexpr TextView kUma = "2018104321";

Text PastRace() {
    return With(Race("2021103105040811"), {{{605, 6}, "天皇賞"},
                                           {{615, 8}, "A 13N014"},
                                           {{635, 3}, "999"},
                                           {{698, 14},
                                            "2000000024"
                                            "00B "},
                                           {{882, 9}, "161515234"},
                                           {{970, 9}, "362000336"}});
}

Text PastRunner() {
    return With(Runner("2021103105040811", kUma), {{{28, 3}, "305"},
                                                   {{289, 13}, "5600001001170"},
                                                   {{307, 8}, "横山一郎"},
                                                   {{323, 20}, "20514- 1270203001579"},
                                                   {{343, 3}, "112"},
                                                   {{352, 14}, "09080706003413"},
                                                   {{391, 31}, "3322017101835アイウエオカキクケ"},
                                                   {{532, 4}, "+001"},
                                                   {{553, 1}, "3"}});
}

std::string Block(TextView uma_key, std::size_t run_count) {
    const Text race = PastRace();
    const Text runner = PastRunner();
    const std::vector runs(run_count, DenmaRun{RaceLine(race), RunnerLine(runner)});
    std::string block;
    AppendDenmaRunner(block, MakeDenmaUmaRecord(HorseLine(Horse(uma_key))), runs);
    return block;
}

RaceCardModel CardOf(TextView race_key, TextView uma_key) {
    RaceCardModel model;
    model.RaLine = Race(race_key);
    model.Runners.emplace_back().SeLine = Runner(race_key, uma_key);
    return model;
}

TEST(DenmaFile, RunRecordsHaveTheirBytesAndLines) {
    std::string full;
    MakeKakoSeisekiRecord(full, RaceLine(PastRace()), RunnerLine(PastRunner()));
    EXPECT_EQ(full.substr(0, 10),
              "\xE5\x07\x07\x04"
              "05\0\x04\x08\x0B"sv);
    EXPECT_EQ(full.substr(17, 26),
              "A\0\x0DN01\0\x04\0\xE7\x03\xD0\x07\x18"
              "B \0\x10\x02\x04\x03\x05\0\x30\x02\x01"sv);
    Text lines;
    ASSERT_TRUE(ExpandKakoSeisekiRecord(lines, full));
    EXPECT_EQ(lines,
              "2021103105040811天皇賞A13N014999200024B 16243055601"
              "01170横山一郎2514-0127020315791120908070600341333236233"
              "6+00132017101835アイウエオカキクケ"_t);

    std::string mini;
    MakeKakoSeisekiMiniRecord(mini, RaceLine(PastRace()), RunnerLine(PastRunner()));
    EXPECT_EQ(mini.substr(17, 22), "A\0N01\0\0\xE7\x03\x04\0\xD0\x07\x18\x10\x04\x03\x05\0\x30\x02\x01"sv);
    lines.Clear();
    ASSERT_TRUE(ExpandKakoSeisekiMiniRecord(lines, mini));
    EXPECT_EQ(lines, "2021103105040811天皇賞AN014999200024164305560101170横山一郎251470203157909080706003413+0013"_t);

    // A first run's change is blank: it is stored as that of a horse not weighed, not as a change of 0.
    full.clear();
    MakeKakoSeisekiRecord(full, RaceLine(PastRace()), RunnerLine(With(PastRunner(), {{RunnerLine::kZougenSa, "   "}})));
    EXPECT_EQ(full.substr(64, 2), "\xE7\x03"sv);
}

TEST(DenmaFile, AHeaderKeepsTheHorseAtItsOffsets) {
    const Text horse = Horse(kUma, {{{381, 12}, "00000258母父"},
                                    {{931, 14}, "新ひだか町北部"},
                                    {{1021, 9}, "100000001"},
                                    {{1558, 15}, "007001002003260"}});
    std::string block;
    AppendDenmaRunner(block, MakeDenmaUmaRecord(HorseLine(horse)), {});
    ASSERT_EQ(block.size(), 464u);
    EXPECT_EQ(block.substr(0, 26),
              "\xD0\x01\0\0\0\0"
              "2018104321\0"
              "20180401\0"sv);
    EXPECT_EQ(block.substr(116, 8), std::string("\x02\x01\0\0"sv) + std::string("母父"_t.Bytes()));
    EXPECT_EQ(block.substr(260, 16), std::string("新ひだか町北"_t.Bytes()) + "\x01\xE1\xF5\x05");
    EXPECT_EQ(block.substr(457), "\x07\x01\x02\x03\x04\0\0"sv);
}

TEST(DenmaFile, ARaceIsFoundBehindTheEarlierBlocks) {
    const std::string first = AddDenmaRace({}, "010101", DenmaKind::Provisional, Block("2019100001", 12));
    EXPECT_EQ(first.substr(0, 17), "010101\0\0\x70\x07\0\0\x01\0\0\0\0"sv);
    const std::string file = AddDenmaRace(first + "left over", "010102", DenmaKind::Declared, Block(kUma, 11));

    RaceCardModel model = CardOf("2022010506010102", kUma);
    ASSERT_TRUE(ReadDenmaRace(file, model));
    EXPECT_EQ(model.Runner(0).UmaHeader.KakoCount, 11);
    EXPECT_EQ(model.Runner(0).KakoSeiseki.Length(), 1400);
    EXPECT_EQ(model.Runner(0).KakoSeisekiMini.Length(), 91);

    EXPECT_FALSE(ReadDenmaRace(file.substr(0, file.size() - 1), model));
    for (const auto& [id, kind, block] : {std::tuple{Text("010101"), DenmaKind::Provisional, Block("2019100001", 12)},
                                          std::tuple{Text("010102"), DenmaKind::Declared, Block(kUma, 11)}}) {
        const std::optional<DenmaBlock> found = FindDenmaBlock(file, id);
        ASSERT_TRUE(found) << id;
        EXPECT_EQ(found->Kind, kind);
        EXPECT_EQ(found->Bytes, block);
    }
    EXPECT_FALSE(FindDenmaBlock(file, "010109"));
    EXPECT_FALSE(FindDenmaBlock(file.substr(0, file.size() - 1), "010102"));
    const auto field = [](std::initializer_list<TextView> horses) {
        Lines lines;
        for (const TextView horse : horses) lines.push_back(Runner("2022010506010102", horse));
        return lines;
    };
    // A horse id of zeros is a provisional runner's, which any horse may turn out to be.
    for (const auto& [horses, found] :
         {std::pair{field({kUma}), DenmaField::Same}, std::pair{field({"0000000000"}), DenmaField::Same},
          std::pair{field({kUma, "2019100001"}), DenmaField::Other},
          std::pair{field({"2019100001"}), DenmaField::Other}}) {
        EXPECT_EQ(FindDenmaField(file, "010102", horses), found) << horses.front();
    }
    EXPECT_EQ(FindDenmaField(file, "010109", field({kUma})), DenmaField::Missing);
    EXPECT_EQ(FindDenmaField(file.substr(0, file.size() - 1), "010102", field({kUma})), DenmaField::Unreadable);
    model = CardOf("2022010506010101", kUma);
    EXPECT_FALSE(ReadDenmaRace(file, model)) << "another horse";
    // A race without an entry of its own is looked for in the first block.
    model = CardOf("2022010506010109", "2019100001");
    ASSERT_TRUE(ReadDenmaRace(file, model));
    EXPECT_EQ(model.Runner(0).UmaHeader.KakoCount, 12);
}

TEST(DenmaFile, MutatedFilesAreRefusedOrReadWhole) {
    const std::string sound = AddDenmaRace(AddDenmaRace({}, "010101", DenmaKind::Declared, Block("2019100001", 1)),
                                           "010102", DenmaKind::Declared, Block(kUma, 12));
    std::mt19937 random(7);
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string file = sound;
        const std::size_t reach = round % 2 == 0 ? file.size() : 32;
        for (int change = 0; change < 3; ++change) file[random() % reach] = static_cast<char>(random());
        if (round % 10 == 0) file.resize(random() % file.size());

        RaceCardModel model = CardOf("2022010506010102", kUma);
        if (!ReadDenmaRace(file, model)) {
            ++refused;
            continue;
        }
        const CardRunner& runner = model.Runner(0);
        ASSERT_EQ(runner.KakoSeiseki.Length() / 140 + runner.KakoSeisekiMini.Length() / 91, runner.UmaHeader.KakoCount);
    }
    EXPECT_GT(refused, 500);
}

// A damaged file may give a block a negative length, which would lead a later race to an earlier race's block, or a
// horse a negative count of runs.
TEST(DenmaFile, NegativeLengthsAndCountsAreRefused) {
    std::string sound;
    for (int race = 1; race <= 3; ++race) {
        sound = AddDenmaRace(sound, Format("01010{}", race), DenmaKind::Declared, Block(kUma, race));
    }
    const auto with_bytes = [&sound](std::size_t offset, std::int32_t value, std::size_t size) {
        std::string file = sound;
        for (std::size_t byte = 0; byte < size; ++byte) file[offset + byte] = static_cast<char>(value >> (8 * byte));
        return file;
    };
    constexpr std::size_t kTable = 16 * kDenmaEntryCount;
    const auto first_block = static_cast<std::int32_t>(Block(kUma, 1).size());

    RaceCardModel model = CardOf("2022010506010103", kUma);
    ASSERT_TRUE(ReadDenmaRace(sound, model));
    EXPECT_EQ(model.Runner(0).UmaHeader.KakoCount, 3);
    const std::string back_to_the_first = with_bytes(16 + 8, -first_block, 4);
    EXPECT_FALSE(ReadDenmaRace(back_to_the_first, model));
    EXPECT_EQ(FindDenmaField(back_to_the_first, "010103", {{Runner("2022010506010103", kUma)}}),
              DenmaField::Unreadable);
    EXPECT_FALSE(FindDenmaBlock(back_to_the_first, "010103"));

    model = CardOf("2022010506010101", kUma);
    EXPECT_FALSE(ReadDenmaRace(with_bytes(kTable + 4, -1, 2), model));
}

}  // namespace
}  // namespace sorvan
