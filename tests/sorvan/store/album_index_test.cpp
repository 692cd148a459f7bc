#include "sorvan/store/album_index.h"

#include <gmock/gmock.h>

#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace card_lines;

constexpr TextView kRace = "2009053105030411";

class AlbumIndexTest : public testing::Test, public CardStore {
protected:
    AlbumIndexTest() { State.Roots.UserFolder = Folder / "Me"; }
    const StorePaths& paths_ = Store.Paths();
    const Text race_ = Race(kRace, {{RaceLine::kRyakusyo3, "ダービ"_t},
                                    {RaceLine::kTrackCode, "11"},
                                    {RaceLine::kKyori, "2400"},
                                    {RaceLine::kJyokenCode, "999"},
                                    {RaceLine::kGradeCode, "A"}});
    const Path index_ = Folder / "Me/Album/2009/05/AK200905.dat";
};

TEST_F(AlbumIndexTest, AddsARecordForEachPictureOfARace) {
    ASSERT_EQ(AddAlbumKey(paths_, 0, race_), "");
    ASSERT_EQ(AddAlbumKey(paths_, 1, race_), "");
    EXPECT_EQ(ReadLines(index_),
              (Lines{"05311100*05311101*", "05311100ダービ112400999A"_t, "05311101ダービ112400999A"_t}));

    const Text nameless =
        Race("2009053130000001",
             {{RaceLine::kRyakusyo3, "　　　"_t}, {RaceLine::kHondai, Text(60, ' ')}, {RaceLine::kJyokenCode, "703"}});
    ASSERT_EQ(AddAlbumKey(paths_, 5, nameless), "");
    EXPECT_EQ(ReadLines(Folder / "Me/Album/2009/11/AK200930.dat").at(1).Field(9, 6), "未勝利"_t);
}

TEST_F(AlbumIndexTest, KeepsKeywordsUntilTheNumberIsAddedAgain) {
    ASSERT_EQ(AddAlbumKey(paths_, 3, race_), "");
    SaveFile(*paths_.AlbumPicture(kRace, 3), "jpeg");
    std::vector<AlbumPicture> pictures = ListAlbumPictures(paths_, {kRace});
    ASSERT_EQ(pictures.size(), 1U);
    pictures[0].Keywords = {2, 15};
    pictures[0].Comment = "ゴール前\n接戦"_t;
    ASSERT_EQ(SetAlbumKeywords(paths_, pictures[0]), "");
    const AlbumPicture read = ListAlbumPictures(paths_, {kRace}).at(0);
    EXPECT_EQ(read.Keywords, (std::vector<int>{2, 15}));
    EXPECT_EQ(read.Comment, "ゴール前 接戦"_t);
    EXPECT_EQ(read.RaceLabel, "ダービ"_t);
    EXPECT_EQ(read.Kyori, 2400);
    EXPECT_EQ(ListAlbumFolder(paths_, "2009", "05").size(), 1U);
    EXPECT_EQ(ListAlbumYears(paths_), Lines{"2009"});

    ASSERT_EQ(AddAlbumKey(paths_, 3, race_), "");
    EXPECT_TRUE(ListAlbumPictures(paths_, {kRace}).at(0).Keywords.empty()) << "the record is written anew";
}

TEST_F(AlbumIndexTest, ReadsEachFieldOfAPicturesRecord) {
    // The record on picture 02's line is another picture's.
    SaveLines(index_, {"05311100*05311101*05311102*", "05311100ダービ171800703B0215//ゴール前"_t,
                       "05311101ダービ111200005 0003"_t, "05311101ダービ112000999A"_t});
    for (int number = 0; number <= 2; ++number) SaveFile(*paths_.AlbumPicture(kRace, number), "jpeg");
    const std::vector<AlbumPicture> pictures = ListAlbumPictures(paths_, {kRace});
    ASSERT_EQ(pictures.size(), 3U);
    EXPECT_EQ(pictures[0].RaceLabel, "ダービ"_t);
    EXPECT_EQ(pictures[0].TrackCode, 17);
    EXPECT_EQ(pictures[0].Kyori, 1800);
    EXPECT_EQ(pictures[0].JyokenCode, 703);
    EXPECT_EQ(pictures[0].GradeCode, "B");
    EXPECT_EQ(pictures[0].Keywords, (std::vector<int>{2, 15}));
    EXPECT_EQ(pictures[0].Comment, "ゴール前"_t);
    EXPECT_EQ(pictures[1].GradeCode, " ");
    EXPECT_EQ(pictures[1].Keywords, std::vector<int>{3});
    EXPECT_EQ(pictures[2].RaceLabel, "") << "a record of another picture";
}

TEST_F(AlbumIndexTest, RefusesAnIndexOutOfStepAndLeavesItAlone) {
    const Lines broken{"05311100*05311101*", "05311100ダービ112400999A"_t};
    SaveLines(index_, broken);
    EXPECT_EQ(AddAlbumKey(paths_, 1, race_).Left(20), "アルバムキーワードデ"_t);
    EXPECT_EQ(ReadLines(index_), broken);
    AlbumPicture unknown{.RaceKey = kRace, .Number = 7};
    EXPECT_FALSE(SetAlbumKeywords(paths_, unknown).IsEmpty());
}

TEST_F(AlbumIndexTest, RefusesANewPictureWhoseRecordItsCellWouldNotLeadTo) {
    const Text record = "05311100ダービ112400999A"_t;
    const Lines broken[] = {
        {"05311100*0531", record},       // the first line cut inside a cell
        {"05311100*05311101*", record},  // a record missing
        {"05311100*", record, record},   // a record too many
        {"05311100*"},                   // no record at all
        // the first line not whole cells: the key found across two of them would hide the new cell
        {"005311102*311100*x", record, record},
    };
    for (const Lines& index : broken) {
        SaveLines(index_, index);
        EXPECT_EQ(AddAlbumKey(paths_, 2, race_).Left(20), "アルバムキーワードデ"_t) << index.front();
        EXPECT_EQ(ReadLines(index_), index);
    }
}

TEST_F(AlbumIndexTest, AKeywordWithALineBreakKeepsTheOthersTheirNumbers) {
    SaveAlbumKeywords(paths_, {"逃げ"_t, "ゴール前\n接戦"_t, "雨\r"_t, "差し"_t});
    EXPECT_EQ(ReadAlbumKeywords(paths_), (Lines{"逃げ"_t, "ゴール前 接戦"_t, "雨"_t, "差し"_t}));
}

TEST_F(AlbumIndexTest, TakesTheFirstFreeNumber) {
    EXPECT_EQ(FirstFreeAlbumNumber(paths_, kRace), 0);
    SaveFile(*paths_.AlbumPicture(kRace, 0), "a");
    SaveFile(*paths_.AlbumPicture(kRace, 2), "c");
    EXPECT_EQ(FirstFreeAlbumNumber(paths_, kRace), 1);
    for (int number = 0; number < 100; ++number) SaveFile(*paths_.AlbumPicture(kRace, number), "x");
    EXPECT_EQ(FirstFreeAlbumNumber(paths_, kRace), std::nullopt);
}

TEST_F(AlbumIndexTest, GivesEachPictureOfAFolderItsOwnRecord) {
    for (int race = 9; race <= 12; ++race) {
        const Text key = Format("2009053105030{}{:02}", race % 3 + 1, race);
        const Text line = Race(key, {{RaceLine::kRyakusyo3, "ダービ"_t}, {RaceLine::kKyori, IntToText(1000 + race)}});
        for (int number = 0; number < 8; number += 2) {
            ASSERT_EQ(AddAlbumKey(paths_, number, line), "");
            SaveFile(*paths_.AlbumPicture(key, number), "jpeg");
            AlbumPicture picture{.RaceKey = key, .Number = number, .Keywords = {race, number + 1}};
            ASSERT_EQ(SetAlbumKeywords(paths_, picture), "");
        }
    }
    const std::vector<AlbumPicture> pictures = ListAlbumFolder(paths_, "2009", "05");
    ASSERT_EQ(pictures.size(), 16U);
    for (const AlbumPicture& picture : pictures) {
        const int race = RaceKeyView(picture.RaceKey).RaceNum().ToInt();
        EXPECT_EQ(picture.Keywords, (std::vector<int>{race, picture.Number + 1})) << picture.RaceKey;
        EXPECT_EQ(picture.Kyori, 1000 + race);
    }

    // A first line that isn't whole cells finds only what stands in a cell's place.
    SaveLines(index_, {"05311100*0531110105311102*"_t, "05311100ダービ112400999A01"_t, "05311101ダービ112400999A02"_t,
                       "05311102ダービ112400999A03"_t});
    std::vector<int> keywords;
    for (const AlbumPicture& picture : ListAlbumPictures(paths_, {"2009053105030311"})) {
        keywords.push_back(picture.Keywords.empty() ? 0 : picture.Keywords.front());
    }
    EXPECT_EQ(keywords, (std::vector<int>{1, 0, 0, 0}));
}

// A race's pictures are found by name with the case of its letters ignored, as an overseas race's may have been
// renamed by hand.
TEST_F(AlbumIndexTest, FindsARacesPicturesWhateverTheCaseOfItsName) {
    const Text key = "20090531A4030411";
    const Path picture = *paths_.AlbumPicture(key, 3);
    SaveFile(picture.parent_path() / "20090531a403041103.jpg", "jpeg");
    const std::vector<AlbumPicture> pictures = ListAlbumPictures(paths_, {key});
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_EQ(pictures[0].Number, 3);
}

// Copied from Windows, an album's index, its keywords and its pictures may have names in capitals.
TEST_F(AlbumIndexTest, AnAlbumSpeltInCapitalsKeepsItsRecordsAndNumbers) {
    ASSERT_EQ(AddAlbumKey(paths_, 0, race_), "");
    SaveFile(index_.parent_path() /
                 "2009053105030411"
                 "00.JPG",
             "jpeg");
    RenameFile(index_, index_.parent_path() / "AK200905.DAT");
    SaveAlbumKeywords(paths_, {"逃げ"_t});
    RenameFile(Folder / "Me/Album/Keyword.dat", Folder / "Me/Album/KEYWORD.DAT");

    EXPECT_EQ(ReadAlbumKeywords(paths_), Lines{"逃げ"_t});
    EXPECT_EQ(FirstFreeAlbumNumber(paths_, kRace), 1);
    std::vector<AlbumPicture> pictures = ListAlbumPictures(paths_, {kRace});
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_EQ(pictures[0].RaceLabel, "ダービ"_t);
    pictures[0].Keywords = {1};
    ASSERT_EQ(SetAlbumKeywords(paths_, pictures[0]), "");
    EXPECT_EQ(ListAlbumPictures(paths_, {kRace}).at(0).Keywords, std::vector<int>{1});
    if (NamesKeepCase(index_.parent_path())) {
        EXPECT_FALSE(FileExists(index_)) << "no second spelling";
    }
}

// A year's pictures at the other courses share a folder but not an index, and take turns among the indexes by their
// days; a horse's or a card's races lie, several each, in a few folders. Either list reads each index once, and gives
// each picture its own record.
TEST_F(AlbumIndexTest, ListsReadingEachIndexOnce) {
    constexpr int kDays = 20;
    Lines races;
    for (int day = 1; day <= kDays; ++day) {
        for (const TextView course : {TextView("30"), TextView("44"), TextView("05")}) {
            const Text key = Format("200906{:02}{}010111", day, course);
            ASSERT_EQ(AddAlbumKey(paths_, 0, Race(key, {{RaceLine::kKyori, IntToText(1000 + day)}})), "");
            SaveFile(*paths_.AlbumPicture(key, 0), "jpeg");
            races.push_back(key);
        }
    }
    const auto list = [&](const std::function<std::vector<AlbumPicture>()>& listing, std::size_t pictures,
                          int indexes) {
        int index_reads = 0;
        std::vector<AlbumPicture> listed;
        {
            const FileWatch count([&](FileAccess access, const Path& file) {
                index_reads += access == FileAccess::Read && file.filename().string().starts_with("AK");
            });
            listed = listing();
        }
        ASSERT_EQ(listed.size(), pictures);
        for (const AlbumPicture& picture : listed)
            EXPECT_EQ(picture.Kyori, 1000 + RaceKeyView(picture.RaceKey).Day().ToInt()) << picture.RaceKey;
        EXPECT_EQ(index_reads, indexes);
    };
    list([&] { return ListAlbumFolder(paths_, "2009", "11"); }, 2 * kDays, 2);
    list([&] { return ListAlbumPictures(paths_, races); }, 3 * kDays, 3);
}

}  // namespace
}  // namespace sorvan
