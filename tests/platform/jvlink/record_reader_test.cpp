#include "platform/jvlink/record_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// What the reader gives for a file of records that end in CR LF: each record whole, or its beginning when it is too
// long, whatever line feeds and CRs stand inside it or where the buffer's end falls.
TEST(RecordReader, GivesEachRecordOrItsBeginningWhereverTheBufferEnds) {
    const TempFolder folder;
    std::mt19937 random(11);
    constexpr std::string_view kBytes("\r\n\r\nab", 6);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t longest = 2 + random() % 9;
        std::string content;
        std::vector<std::string> expected;
        for (int count = random() % 6; count > 0; --count) {
            std::string record;
            for (int length = random() % 14; length > 0; --length) record += kBytes[random() % kBytes.size()];
            record += "\r\n";
            // A CR LF inside ends the record there.
            for (std::size_t end = record.find("\r\n"); !record.empty(); end = record.find("\r\n")) {
                const std::string whole = record.substr(0, end + 2);
                content += whole;
                expected.push_back(whole.substr(0, longest));
                record.erase(0, end + 2);
            }
        }
        SaveFile(folder / "a.jvd", content, SaveMode::Deferred);
        RecordReader reader(folder / "a.jvd", longest);
        std::vector<std::string> read;
        for (TextView record = reader.Next(); !record.IsEmpty(); record = reader.Next()) {
            read.emplace_back(record.Bytes());
        }
        ASSERT_EQ(read, expected) << round;
    }
}

}  // namespace
}  // namespace sorvan
