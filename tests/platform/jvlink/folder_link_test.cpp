#include "platform/jvlink/folder_link.h"

#include <gmock/gmock.h>

#include "platform/jvlink/jvlink_source.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

constexpr TextView kFromStart = "00000000000000";

class FolderLinkTest : public testing::Test {
protected:
    FolderLinkTest() { link_.JVInit("test"); }

    // The records, and each other result as its number.
    Lines ReadAll() {
        Lines results;
        for (JVReadResult read = link_.JVRead(); read.Code != 0; read = link_.JVRead()) {
            results.push_back(read.Code > 0 ? Text(read.Record) : IntToText(read.Code));
            if (read.Code < jv::kEndOfFile) break;
        }
        return results;
    }

    TempFolder feed_;
    FolderLink link_{feed_.Root()};
};

TEST_F(FolderLinkTest, DeliversTheFilesAfterTheFromTimeInOrder) {
    SaveFile(feed_ / "RACE/20240108120000-b.jvd", "RA3\r\n");
    SaveFile(feed_ / "RACE/20240106120000-z.jvd", "RA1\r\nSE\x95\x5C\r\n");
    SaveFile(feed_ / "RACE/20240101120000-old.jvd", "RA0\r\n");
    SaveFile(feed_ / "RACE/notes-on-the-feed.jvd", "no\r\n");

    const JVOpenResult opened = link_.JVOpen("RACE", "20240101120000", 1);
    EXPECT_EQ(opened.Code, 0);
    EXPECT_EQ(opened.ReadCount, 2);
    EXPECT_EQ(link_.JVStatus(), opened.DownloadCount);
    EXPECT_EQ(opened.LastFileTimestamp, "20240108120000");
    EXPECT_THAT(ReadAll(), ElementsAre(Text("RA1\r\n"), Text("SE表\r\n"), Text("-1"), Text("RA3\r\n"), Text("-1")));

    link_.JVClose();
    EXPECT_EQ(link_.JVOpen("RACE", opened.LastFileTimestamp, 1).Code, jv::kNoData);
}

// Only a name that begins with a stamp, later than the from-time, and a "-" is delivered.
TEST_F(FolderLinkTest, DeliversOnlyTheNamesStampedAfterTheFromTime) {
    const struct {
        const char* Name;
        bool IsDelivered;
    } names[]{
        {"20240101120001-later.jvd", true},    {"20240102000000-case.JVD", true},  {"20240101120000-same.jvd", false},
        {"20231231235959-earlier.jvd", false}, {"2024010112000-short.jvd", false}, {"202401011200001-long.jvd", false},
        {"2024010212000x-letter.jvd", false},  {"20240102120000.jvd", false},      {"20240102120000_under.jvd", false},
        {"2024010212000１-wide.jvd", false},
    };
    Lines expected;
    for (const auto& [name, is_delivered] : names) {
        const std::string record = std::string("RA ") + name + "\r\n";
        SaveFile(feed_ / "RACE" / name, record);
        if (is_delivered) expected.insert(expected.end(), {Text::FromUtf8(record), Text("-1")});
    }
    EXPECT_EQ(link_.JVOpen("RACE", "20240101120000", 1).ReadCount, 2);
    EXPECT_EQ(ReadAll(), expected);
}

// CP932 spells the first name otherwise, and the second not at all.
TEST_F(FolderLinkTest, DeliversFilesWhateverTheirNames) {
    SaveFile(feed_ / u8"RACE/20240106120000-〜.jvd", "RA1\r\n");
    SaveFile(feed_ / u8"RACE/20240107120000-é.jvd", "RA2\r\n");
    EXPECT_EQ(link_.JVOpen("RACE", kFromStart, 1).ReadCount, 2);
    EXPECT_THAT(ReadAll(), ElementsAre(Text("RA1\r\n"), Text("-1"), Text("RA2\r\n"), Text("-1")));
}

TEST_F(FolderLinkTest, SkipsTheRestOfAFileAndTellsTheSizes) {
    SaveFile(feed_ / "RACE/20240106120000-a.jvd", "H1\r\n" + std::string(2044, 'x'));
    SaveFile(feed_ / "RACE/20240106120000-b.jvd", "RA\r\n");
    link_.JVOpen("RACE", kFromStart, 4);
    EXPECT_EQ(link_.TotalReadKilobytes(), 2);
    EXPECT_EQ(link_.JVRead().FileName, "20240106120000-a.jvd");
    link_.JVSkip();
    EXPECT_EQ(link_.FinishedFileBytes(), 2048);
    EXPECT_THAT(ReadAll(), ElementsAre(Text("RA\r\n"), Text("-1")));
    EXPECT_EQ(link_.FinishedFileBytes(), 4);
}

TEST_F(FolderLinkTest, CutsAnOverlongRecordWithoutLosingItsNeighbours) {
    const Text fitting = Text(jv::kRecordSize - 2, 'a') + "\r\n";
    const Text overlong = Text(3 * jv::kRecordSize, 'b') + "\r\n";
    SaveFile(feed_ / "0B30/20240106.jvd", ("O1\r\n" + fitting + overlong + "O2\r\nO3\r\n").Bytes());
    ASSERT_EQ(link_.JVRTOpen("0B30", "20240106"), 0);
    EXPECT_TRUE(ReadAll() == (Lines{"O1\r\n", fitting, overlong.Left(jv::kRecordSize), "O2\r\n", "O3\r\n", "-1"}));
}

// As JV-Link finds a downloaded file damaged in its content. One cut in a line end is no record either, nor is a line
// that ends in a line feed alone, as all of them do in a file whose line ends were changed: none of its records is
// stored, and the file is no more found when its from-time has gone past it.
TEST_F(FolderLinkTest, ReportsAFileThatEndsInsideARecordAsDamaged) {
    const Text long_line = Text(jv::kRecordSize, 'a') + "\n";
    const Text filled_line = Text(jv::kRecordSize - 5, 'a') + "\nRA2\n";  // ends where the buffer does
    for (const Text& ending : Lines{"RA2", "RA2\r", "RA2\n", "RA2\nRA3\n", long_line + long_line + "RA2\n", filled_line,
                                    filled_line + filled_line}) {
        SaveFile(feed_ / "RACE/20240106120000-a.jvd", ("RA1\r\n" + ending).Bytes());
        SaveFile(feed_ / "RACE/20240107120000-b.jvd", "RA3\r\n");
        ASSERT_EQ(link_.JVOpen("RACE", kFromStart, 1).Code, 0);
        EXPECT_EQ(link_.JVRead().Code, 5);
        JVReadResult damaged = link_.JVRead();
        if (damaged.Code == jv::kRecordSize) damaged = link_.JVRead();  // the start of the long line, as a cut record
        EXPECT_EQ(damaged.Code, -403);
        EXPECT_EQ(damaged.FileName, "20240106120000-a.jvd");
        // The feed is no downloaded copy: giving up the file leaves it there.
        EXPECT_EQ(link_.JVFiledelete(damaged.FileName), 0);
        EXPECT_TRUE(FileExists(feed_ / "RACE/20240106120000-a.jvd"));
        link_.JVClose();
    }
}

// A line feed inside a record is one of its bytes, which the record's reader can refuse. One that comes where a record
// too long for the buffer is cut, after its CR, still ends it.
TEST_F(FolderLinkTest, EndsRecordsOnlyAtCRLF) {
    const Text cut_before_lf = Text(jv::kRecordSize - 1, 'c') + "\r\n";
    SaveFile(feed_ / "0B12/20240106.jvd", ("RA1\nX\r\n\nRA2\r\n" + cut_before_lf + "RA3\r\n").Bytes());
    ASSERT_EQ(link_.JVRTOpen("0B12", "20240106"), 0);
    EXPECT_TRUE(ReadAll() == (Lines{"RA1\nX\r\n", "\nRA2\r\n", cut_before_lf.Left(jv::kRecordSize), "RA3\r\n", "-1"}));
}

TEST_F(FolderLinkTest, RefusesCallsOutOfOrderAndBadArguments) {
    EXPECT_EQ(FolderLink(feed_.Root()).JVOpen("RACE", kFromStart, 1).Code, -201);
    EXPECT_EQ(FolderLink(feed_.Root()).JVFiledelete("20240106.jvd"), -201);
    EXPECT_EQ(link_.JVRead().Code, -203);
    EXPECT_EQ(link_.JVStatus(), -203);
    EXPECT_EQ(link_.JVOpen("../x", kFromStart, 1).Code, -111);
    EXPECT_EQ(link_.JVOpen("RACE", "2024", 1).Code, -112);
    EXPECT_EQ(link_.JVRTOpen("0B12", "../../x"), -114);
    EXPECT_EQ(link_.JVOpen("RACE", kFromStart, 5).Code, -115);
    EXPECT_EQ(link_.JVRTOpen("0B12", "20240106"), jv::kNoData);
    EXPECT_EQ(link_.JVRTOpen("0B12", "20240106"), -202);
}

TEST_F(FolderLinkTest, ReportsAFileThatVanished) {
    SaveFile(feed_ / "0B12/20240106.jvd", "RA\r\n");
    link_.JVRTOpen("0B12", "20240106");
    RemoveFile(feed_ / "0B12/20240106.jvd");
    EXPECT_EQ(link_.JVRead().Code, -503);
}

TEST(CreateJVLink, TakesOnlyTheChosenSource) {
    const TempFolder program;
    MakeFolders(program / "Feed");
    const auto exists = [&](const std::string& keys) {
        return CreateJVLink(IniFile("[JVLink]\n" + keys), program.Root()) != nullptr;
    };
    EXPECT_TRUE(exists("Source=Folder\nFeed=Feed"));
    EXPECT_TRUE(exists("Source=folder\nFeed=" + (program / "Feed").string()));
    EXPECT_FALSE(exists("Source=folder\nFeed=Missing"));
    EXPECT_FALSE(exists("Source=folder"));
    EXPECT_FALSE(exists("Source=other\nFeed=Feed"));
#ifndef _WIN32
    EXPECT_FALSE(exists("Feed=Feed"));
#endif
}

}  // namespace
}  // namespace sorvan
