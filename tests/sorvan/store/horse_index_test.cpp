#include "sorvan/store/horse_index.h"

#include <gmock/gmock.h>

#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan::horse_index {
namespace {

constexpr Column kSearched[] = {kKey, PedigreeColumn(Ancestor::Dam)};

Lines WholeFileLines(const std::string& content) {
    const StoreFile whole(content);
    Lines lines;
    for (const Column column : kSearched) lines.emplace_back(whole.Line(column));
    return lines;
}

// Where line `number` ends, before its CR LF.
std::size_t LineEnd(const std::string& bytes, int number) {
    std::size_t end = bytes.find("\r\n");
    for (int line = 0; line < number; ++line) end = bytes.find("\r\n", end + 2);
    return end;
}

// The indexes as the download writes them.
class HorseIndex : public testing::Test {
protected:
    static void SetUpTestSuite() {
        program_ = new TempFolder;
        FillSampleStore(program_->Root());
        folders_ = new Folders(Folders::ForProgram(program_->Root()));
    }
    static void TearDownTestSuite() {
        delete folders_;
        delete program_;
    }

    CheckedPath IndexOf(TextView year) const { return paths_.HorseIndex(year + "000000"); }
    Lines Years() const {
        Lines years;
        for (const Text& name : GetFileList(folders_->DataRoot / "Uma")) {
            if (FileExists(*IndexOf(name))) years.push_back(name);
        }
        return years;
    }

    static inline TempFolder* program_ = nullptr;
    static inline Folders* folders_ = nullptr;
    const StorePaths paths_{*folders_};
};

TEST_F(HorseIndex, OnlyTheLinesAskedForAreReadAndTheyAreTheWholeFilesLines) {
    const DataStore store(*folders_);
    const Lines years = Years();
    ASSERT_GE(years.size(), 5u);
    for (const Text& year : years) {
        const CheckedPath index = IndexOf(year);
        const Lines expected = WholeFileLines(*ReadFile(*index));
        ASSERT_FALSE(expected[1].IsEmpty()) << year;

        const FileTraffic before = GetFileTraffic();
        EXPECT_EQ(ReadColumns(store, index, kSearched), expected) << year;
        // With the end of the line before the one asked for, which shows that the places still fit the file.
        EXPECT_EQ((GetFileTraffic() - before).Read, expected[0].Bytes().size() + expected[1].Bytes().size() + 5)
            << year;
        EXPECT_EQ(ReadColumns(store, index, kSearched), expected) << year << ", read again";
    }
    EXPECT_THAT(ReadColumns(store, IndexOf("1850"), kSearched), testing::IsEmpty());
}

// A file that isn't laid out as the download writes it is read whole, and gives what it holds.
TEST_F(HorseIndex, AnIndexLaidOutOtherwiseIsReadWhole) {
    const Path index = *IndexOf(Years().back());
    const std::string original = *ReadFile(index);
    const struct {
        const char* Change;
        std::function<void(std::string&)> Make;
    } cases[] = {
        {"lines ending in LF alone", [](std::string& bytes) { std::erase(bytes, '\r'); }},
        {"a name a byte shorter and a dam a byte longer, which the size doesn't show",
         [](std::string& bytes) {
             bytes.insert(LineEnd(bytes, kSearched[1]), "x");
             bytes.erase(LineEnd(bytes, kName) - 1, 1);
         }},
        {"a horse more in its ids alone, and eleven bytes fewer in its names",
         [](std::string& bytes) {
             bytes.erase(LineEnd(bytes, kName) - 11, 11);
             bytes.insert(0, "2099100001*");
         }},
    };
    for (const auto& [change, make] : cases) {
        std::string changed = original;
        make(changed);
        ASSERT_EQ(changed.size() == original.size(), change[0] != 'l') << change;
        SaveFile(index, changed);
        const DataStore store(*folders_);
        EXPECT_EQ(ReadColumns(store, index, kSearched), WholeFileLines(changed)) << change;
    }
    SaveFile(index, original);
}

}  // namespace
}  // namespace sorvan::horse_index
