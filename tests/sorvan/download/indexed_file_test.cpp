// An indexed file writes back what it read, with its changes, and leaves out the rows removed, cells and records alike.
#include "sorvan/download/indexed_file.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

// Keys of three bytes, a second index line of two, and a record for each key.
std::string MadeFile(const std::vector<std::string>& keys) {
    std::string keys_line;
    std::string marks_line;
    std::string records;
    for (const std::string& key : keys) {
        keys_line += key + '*';
        marks_line += key.substr(0, 2) + '*';
        records += "record of " + key + "\r\n";
    }
    return keys_line + "\r\n" + marks_line + "\r\n" + records;
}

IndexedFile Opened(const std::vector<std::string>& keys) {
    return IndexedFile(MadeFile(keys), {3, 2});
}

TEST(IndexedFile, WritesBackWhatItReadUntilItChanges) {
    const std::string content = MadeFile({"AAA", "BBB", "CCC"});
    IndexedFile file(content, {3, 2});
    EXPECT_EQ(file.Content(), content);
    EXPECT_FALSE(file.IsChanged());
    EXPECT_EQ(file.Find("BBB"), 1);
    EXPECT_EQ(file.Cell(2, 1), "CC");

    // A changed line leaves the others as they were read.
    file.SetRecord(1, "another record");
    file.ExtendRecord(2, " and more");
    file.SetCell(0, 1, "Z");
    EXPECT_EQ(file.AddRecord("DDD", "record of DDD"), 3);
    file.SetCell(3, 1, "DD");
    EXPECT_TRUE(file.IsChanged());
    EXPECT_EQ(file.Record(0), "record of AAA");
    EXPECT_EQ(file.Content(),
              "AAA*BBB*CCC*DDD*\r\nZ *BB*CC*DD*\r\n"
              "record of AAA\r\nanother record\r\nrecord of CCC and more\r\nrecord of DDD\r\n");
}

// A damaged file with no row removed writes back its index lines as they were read: cut off within them, with an
// empty one, with a cell cut short, or with nothing but empty ones.
TEST(IndexedFile, WritesBackTheIndexLinesAsReadWithNoRowRemoved) {
    const std::string cases[] = {
        "AAA*BBB*\r\n",
        "AAA*BBB*\r\n\r\nrecord of AAA\r\nrecord of BBB\r\n",
        "AAA*BBB*CC\r\nAA*B\r\nrecord of AAA\r\n",
        "\r\n\r\n",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        EXPECT_EQ(IndexedFile(content, {3, 2}).Content(), content);
    }
}

// A value set to what the file holds leaves it unchanged, and a record set again is as long as its last value, as a
// horse's record is replaced by each of its updates.
TEST(IndexedFile, HoldsTheLastValueSetAndIsUnchangedByTheValueItHolds) {
    IndexedFile file = Opened({"AAA", "BBB"});
    file.SetCell(1, 1, "BB");
    file.SetRecord(0, "record of AAA");
    EXPECT_FALSE(file.IsChanged());

    file.SetRecord(1, "twelve bytes");
    file.SetRecord(1, "twelve bytes longer");
    file.SetRecord(1, "short");
    EXPECT_EQ(file.Record(1), "short");
    EXPECT_EQ(file.Content(), "AAA*BBB*\r\nAA*BB*\r\nrecord of AAA\r\nshort\r\n");
}

// As in a set-up: many records of all sizes, one far larger than the others, and some changed after.
TEST(IndexedFile, KeepsTheRecordsItAdds) {
    IndexedFile file("", {3, 2});
    std::string expected_records;
    for (int row = 0; row < 400; ++row) {
        const std::string key = std::to_string(100 + row);
        std::string record = key + std::string(static_cast<std::size_t>(row == 200 ? 70000 : row % 37 * 11), 'r');
        ASSERT_EQ(file.AddRecord(TextView::FromBytes(key), TextView::FromBytes(record)), row);
        if (row % 50 == 7) {
            file.ExtendRecord(row, "+");
            record += '+';
        }
        expected_records += record + "\r\n";
    }
    EXPECT_EQ(file.Record(200).Length(), 70003);
    EXPECT_EQ(file.Record(399).Bytes(), "499" + std::string(399 % 37 * 11, 'r'));
    const std::string content = file.Content();
    EXPECT_EQ(content.substr(content.size() - expected_records.size()), expected_records);
}

TEST(IndexedFile, LeavesOutTheRowsRemoved) {
    const struct {
        std::vector<int> Removed;
        std::vector<std::string> Left;
    } cases[] = {
        {{0}, {"BBB", "CCC", "DDD"}}, {{1, 2}, {"AAA", "DDD"}}, {{3}, {"AAA", "BBB", "CCC"}},
        {{0, 2}, {"BBB", "DDD"}},     {{0, 1, 2, 3}, {}},
    };
    for (const auto& [removed, left] : cases) {
        SCOPED_TRACE(testing::PrintToString(removed));
        IndexedFile file = Opened({"AAA", "BBB", "CCC", "DDD"});
        for (const int row : removed) file.Remove(row);
        EXPECT_EQ(file.Content(), MadeFile(left));
        EXPECT_EQ(file.Find("AAA").has_value(), std::ranges::find(left, "AAA") != left.end());
    }
}

TEST(IndexedFile, KeepsACellCutOffAtTheEndOfItsLineUnlessItsRowIsRemoved) {
    const std::string cut = "AAA*BBB*CC\r\nAA*BB*C\r\nrecord of AAA\r\nrecord of BBB\r\n";
    IndexedFile file(cut, {3, 2});
    file.Remove(0);
    EXPECT_EQ(file.Content(), "BBB*CC\r\nBB*C\r\nrecord of BBB\r\n");
    file.Remove(1);
    EXPECT_EQ(file.Content(), "CC\r\nC\r\n");
}

// The error log names a line as the file is written, without the rows removed: here the third key's record, which is
// missing, would be line 3 (from 0) of 3. A key that the file lacks is named by the line of the next row.
TEST(IndexedFile, DescribesALineAsTheFileIsWritten) {
    IndexedFile file("AAA*BBB*CCC*\r\nAA*BB*CC*\r\nrecord of AAA\r\nrecord of BBB\r\n", {3, 2});
    EXPECT_EQ(file.DescribeLine(2), "4/4");
    EXPECT_EQ(file.DescribeLine(std::nullopt), "5/4");
    file.Remove(0);
    EXPECT_EQ(file.DescribeLine(2), "3/3");
    EXPECT_EQ(file.DescribeLine(std::nullopt), "4/3");
}

}  // namespace
}  // namespace sorvan
