#include "sorvan/racecard/logic/run_coloring.h"

#include <gmock/gmock.h>

#include "sorvan/racecard/logic/irowake_file.h"
#include "tests/sorvan/racecard/logic/made_card.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using namespace kako_field;
using enum IrowakeMode;

Text RunWith(const KakoField& field, Text value) {
    return PastRun(PastKey(100), {{field.Full, std::move(value)}});
}

Text RunOver(Text kyori, Text track) {
    return PastRun(PastKey(100), {{kKyori.Full, std::move(kyori)}, {kTrackCode.Full, std::move(track)}});
}

Text RunPlaced(Text place, Text margin) {
    return PastRun(PastKey(100), {{kNyusenJyuni.Full, std::move(place)}, {kTimeDiff.Full, std::move(margin)}});
}

TEST(RunColoring, ClassesARunAgainstTheRaceOnTheCard) {
    struct Case {
        IrowakeMode Mode;
        Text Run;
        int Mark;
        Text CardTrack = "11";
    };
    const Case cases[] = {
        {Track, RunWith(kTrackCode, "00"), 0},   {Track, RunWith(kTrackCode, "22"), 1},
        {Track, RunWith(kTrackCode, "50"), 2},   {Track, RunWith(kTrackCode, "51"), 3},
        {Jyou, RunWith(kJyouCode, "05"), 1},     {Jyou, RunWith(kJyouCode, "01"), 2},
        {Jyou, RunWith(kJyouCode, "10"), 11},    {Jyou, RunWith(kJyouCode, "A4"), 12},
        {Saka, PastRun("1996010103010101"), 2},  {Saka, PastRun("1997010103010101"), 1},
        {Saka, RunWith(kJyouCode, "09"), 1},     {Saka, RunWith(kJyouCode, "08"), 2},
        {Saka, PastRun("2011010507010101"), 2},  {Saka, PastRun("2012030307010101"), 1},
        {Kyori, RunOver("1600", "23"), 1},       {Kyori, RunOver("1800", "11"), 2},
        {Kyori, RunOver("1801", "11"), 3},       {Kyori, RunOver("1600", "52"), 3},
        {Kyori, RunOver("3000", "52"), 1, "54"}, {Kyori, RunOver("1600", "11"), 3, "54"},
        {Class, RunWith(kJyokenCode, "010"), 1}, {Class, RunWith(kJyokenCode, "999"), 2},
        {Class, RunWith(kJyokenCode, "703"), 3}, {Gentei, RunWith(kKigouCode, "A20"), 1},
        {Gentei, RunWith(kKigouCode, "000"), 2}, {Gentei, RunWith(kKigouCode, "N00"), 3},
        {Baba, RunWith(kBabaCode, "4"), 4},      {Kyakusitu, RunWith(kKyakusituCode, "3"), 3},
        {Timesa, RunPlaced("01", "-010"), 1},    {Timesa, RunPlaced("01", "-005"), 2},
        {Timesa, RunPlaced("01", "-004"), 3},    {Timesa, RunPlaced("02", "+000"), 4},
        {Timesa, RunPlaced("05", "+009"), 13},   {Timesa, RunPlaced("05", "+014"), 14},
        {Timesa, RunPlaced("05", "+019"), 15},   {Timesa, RunPlaced("05", "+020"), 16},
        {Timesa, RunPlaced("00", "+003"), 0},
    };
    Options settings;
    settings.KinkyoriTable = {{{1600, 1400, 1800}}};
    for (const Case& c : cases) {
        RaceCardModel model = CardWithRuns({{}});
        model.RaLine =
            card_lines::Race(kCardKey, {{RaceLine::kJyokenCode, "010"}, {RaceLine::kTrackCode, c.CardTrack}});
        model.Runner(0).KakoSeiseki = c.Run;
        Irowake coloring;
        ChooseIrowakeMode(coloring, c.Mode, model, settings);
        EXPECT_EQ(coloring.Mark.Class[0][0], c.Mark) << "case " << &c - cases;
        EXPECT_EQ(coloring.Mark.Class[0][1], 0) << "case " << &c - cases;
    }
}

TEST(RunColoring, NumbersSharedRacesFromTheNewestRunOn) {
    Irowake coloring;
    ChooseIrowakeMode(coloring, Douitu, CardWithRuns({{9, 5, 1}, {7, 3}, {8, 7, 6, 5}}), {});
    EXPECT_EQ(coloring.Mark.Class, (IrowakeTable{{{0, 2, 0}, {1, 0}, {0, 1, 0, 2}}}));
}

TEST(RunColoring, PicksUpToTwentySharedRaces) {
    const std::vector first{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector second{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const RaceCardModel model = CardWithRuns({first, first, second, second, {21, 22}, {21}});
    IrowakeMark marks;
    EXPECT_EQ(SetIrowakeRace(marks, model, {4, 1}), "");
    EXPECT_EQ(SetIrowakeRace(marks, model, {4, 2}), "");
    EXPECT_EQ(SetIrowakeRace(marks, model, {0, 10}), "過去11走以前のレースは、色分けできません。");
    EXPECT_EQ(marks, IrowakeMark{});

    for (int pick = 0; pick < 20; ++pick) SetIrowakeRace(marks, model, {pick / 10 * 2, pick % 10});
    EXPECT_EQ(marks.Class[3][9], 20);
    EXPECT_EQ(SetIrowakeRace(marks, model, {5, 0}), "色分けを選択できるレースは、20レースまでです。");

    SetIrowakeRace(marks, model, {1, 2});
    EXPECT_EQ(marks.Selected[0][2] + marks.Class[0][2], 0);
    SetIrowakeRace(marks, model, {5, 0});
    EXPECT_EQ(marks.Class[4][0], 3);
}

TEST(IrowakeFile, KeepsPicksOnlyForTheFieldThatTheyWereMadeIn) {
    const TempFolder folder;
    AppState state(folder.Root());
    state.Roots.UserFolder = folder / "user";
    state.Settings.DenmaIro = static_cast<int>(Mouse);
    const Path file = folder / "user/Fusen/2024/0609/DC202406090511.dat";
    RaceCardModel model = CardWithRuns({{1}, {2, 1}});
    Irowake picked{.Mode = Select};
    SetIrowakeRace(picked.Mark, model, {0, 0});

    SaveIrowake(state.Roots, model, picked);
    const std::string bytes = ReadFile(file).value();
    ASSERT_EQ(bytes.size(), 1008U);
    EXPECT_EQ(bytes.substr(0, 9), std::string("\1\0\0\0\2\0\0\0\1", 9));
    EXPECT_EQ(bytes[8 + 500 + 11], 1);
    EXPECT_EQ(LoadIrowake(state, model), picked);

    for (const std::string& unusable : {bytes.substr(0, 1007), std::string(bytes).replace(4, 1, 1, '\x0D'),
                                        std::string(bytes).replace(0, 1, 1, '\0')}) {
        SaveFile(file, unusable);
        EXPECT_EQ(LoadIrowake(state, model), Irowake{.Mode = Mouse});
    }
    SaveIrowake(state.Roots, model, picked);
    {
        // Held by another program: the colouring would come back with the race.
        const FileWatch held([&file](FileAccess access, const Path& path) {
            if (access != FileAccess::Remove || path != file) return;
            std::filesystem::remove(path);
            std::filesystem::create_directories(path / "held");
        });
        EXPECT_THROW(SaveIrowake(state.Roots, model, {}), FileError);
    }
    std::filesystem::remove_all(file);
    SaveIrowake(state.Roots, model, picked);
    SaveIrowake(state.Roots, model, {});
    EXPECT_FALSE(FileExists(file));
}

}  // namespace
}  // namespace sorvan
