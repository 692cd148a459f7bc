#include "sorvan/store/note_files.h"

#include <gmock/gmock.h>

#include "tests/support/card_store.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2009053105030411";
constexpr TextView kOtherDay = "2009060605030111";
const Text kKey = NoteKey(kRace, "2005100123");
const Text kSecond = NoteKey(kRace, "2005100456");

TEST(NoteLinesTest, AddsReplacesAndTakesAwayNotes) {
    Lines lines;
    ASSERT_TRUE(SetNote(lines, kKey, "出遅れ"_t));
    ASSERT_TRUE(SetNote(lines, kSecond, "掛かった"_t));
    EXPECT_EQ(lines, (Lines{kKey + kSecond, kKey + "出遅れ"_t, kSecond + "掛かった"_t}));

    ASSERT_TRUE(SetNote(lines, kKey, "伸びた\r\n次走注意"_t));
    EXPECT_EQ(FindNote(lines, kKey), "伸びた  次走注意"_t) << "a note is one line of the file";

    ASSERT_TRUE(SetNote(lines, kKey, ""));
    EXPECT_EQ(lines, (Lines{kSecond, kSecond + "掛かった"_t}));
    EXPECT_TRUE(AreNoteLinesSound(lines));
    ASSERT_TRUE(SetNote(lines, kKey, "")) << "nothing to take away";
    EXPECT_EQ(lines.size(), 2U);
}

TEST(NoteLinesTest, RefusesBadKeysAndFilesOutOfStep) {
    Lines lines{kKey, kKey + "a"};
    for (const Text& key :
         {Text(kKey.Left(27)), kRace + "-2005100123*", kRace + "_20051001x3*", kRace + "_2005100123_"})
        EXPECT_FALSE(SetNote(lines, key, "b")) << key.Bytes();
    const Lines out_of_step[] = {{kKey + kSecond, kKey + "a"}, {kKey, kSecond + "a"}, {kKey + "x", kKey + "a"}};
    for (Lines broken : out_of_step) {
        const Lines before = broken;
        EXPECT_FALSE(AreNoteLinesSound(broken));
        EXPECT_FALSE(SetNote(broken, kKey, "b"));
        EXPECT_EQ(broken, before);
    }
    // Nor is another runner's note read as the one of the key.
    EXPECT_EQ(FindNote({kKey, kSecond + "a"}, kKey), "");
}

class NoteFilesTest : public testing::Test, public CardStore {
protected:
    NoteFilesTest() { State.Roots.UserFolder = Folder / "Me"; }
};

TEST_F(NoteFilesTest, SavesEachDayIntoItsOwnFileWhereTheStoreFindsIt) {
    const Text other = NoteKey(kOtherDay, "2005100123");
    const RunnerNote notes[] = {{kKey, "出遅れ"_t}, {other, "好位"_t}, {kSecond, "太目"_t}};
    SaveNotes(Store.Paths(), NoteKind::Comment, notes);
    EXPECT_EQ(Store.GetRecord("CM", kKey), "出遅れ");
    EXPECT_EQ(Store.GetRecord("CM", kSecond), "太目");
    EXPECT_EQ(Store.GetRecord("CM", other), "好位");
    EXPECT_EQ(Store.GetRecord("MM", kKey), "");
    EXPECT_TRUE(FileExists(Folder / "Me/Comment/2009/0531/CU2009053105.txt"));

    SaveNote(Store.Paths(), NoteKind::Memo, kKey, "本命"_t);
    SaveNote(Store.Paths(), NoteKind::Comment, kKey, "");
    EXPECT_EQ(Store.GetRecord("MM", kKey), "本命") << "the store reads what was written after it read the file";
    EXPECT_EQ(Store.GetRecord("CM", kKey), "");
    EXPECT_EQ(ReadLines(Folder / "Me/Memo/2009/0531/MU2009053105.txt"), (Lines{kKey, kKey + "本命"_t}));
}

TEST_F(NoteFilesTest, LeavesAFileThatIsOutOfStepOrFailsAsItWas) {
    const Path file = *NoteFile(Store.Paths(), NoteKind::Comment, kKey);
    const Lines broken{kKey + kSecond, kKey + "a"};
    SaveLines(file, broken);
    EXPECT_THROW(SaveNote(Store.Paths(), NoteKind::Comment, kSecond, "b"), FileError);
    EXPECT_EQ(ReadLines(file), broken);

    SaveLines(file, {kKey, kKey + "a"});
    const FileWatch failing([&](FileAccess access, const Path&) {
        if (access == FileAccess::Write) throw FileError(file, "full");
    });
    EXPECT_THROW(SaveNote(Store.Paths(), NoteKind::Comment, kKey, "b"), FileError);
    EXPECT_EQ(ReadLines(file), (Lines{kKey, kKey + "a"}));
    EXPECT_THROW(SaveNote(Store.Paths(), NoteKind::Comment, "../../etc/passwd", "b"), FileError);
}

}  // namespace
}  // namespace sorvan
