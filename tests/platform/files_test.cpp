#include "platform/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>

#include "platform/os.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

TEST(Files, LinesSurviveASaveIntoANewFolder) {
    const TempFolder folder;
    const Path file = folder / ToPath("出馬表"_t) / "a.dat";
    SaveLines(file, {"表"_t, "", "x"});
    EXPECT_EQ(ReadFile(file), "\x95\x5C\r\n\r\nx\r\n");
    const std::optional<StampedContent> read = ReadStampedFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Content, "\x95\x5C\r\n\r\nx\r\n");
    EXPECT_EQ(read->Stamp, GetFileStamp(file)) << "the stamp of the open file is the one that its name gives";
    EXPECT_THAT(ReadLines(file), ElementsAre("表"_t, ""_t, "x"_t));
    EXPECT_THAT(GetFileList(folder.Root()), ElementsAre("出馬表"_t));
    EXPECT_EQ(ReadFile(folder / "missing"), std::nullopt);
    const FileStamp saved = SaveStampedFile(file, "new", SaveMode::Synced);
    EXPECT_EQ(saved, GetFileStamp(file)) << "so is the stamp that a save gives";
}

// A missing file reads as nothing; whatever else keeps a file from being read must not pass for one.
TEST(Files, OnlyANameThatLeadsNowhereIsAMissingFile) {
    const TempFolder folder;
    SaveFile(folder / "file", "x");
    MakeFolders(folder / "folder");
    std::filesystem::create_symlink("loop", folder / "loop");
    // Nobody writes into it: opening it must not wait for somebody to.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(folder / "missing"), std::nullopt);
    SaveFile(folder / "empty", "");
    EXPECT_EQ(ReadFile(folder / "empty"), "") << "an empty file is there, with nothing in it";
    EXPECT_EQ(ReadFile(folder / "missing" / "file"), std::nullopt);
    EXPECT_EQ(ReadFile(folder / "file" / "file"), std::nullopt);
    for (const Path& unreadable :
         {folder / "folder", folder / "loop", folder / std::string(300, 'a'), folder / "pipe"}) {
        EXPECT_THROW(ReadFile(unreadable), FileError) << unreadable;
        EXPECT_THROW(FileReader(unreadable).Stamp(), FileError) << unreadable;
    }
}

// Another program may append to a file after its stamp was taken: the read still takes all of it, and the stamp, being
// older than the content, makes a cache read it again.
TEST(Files, AFileThatGrowsWhileItIsReadComesWhole) {
    const TempFolder folder;
    const Path file = folder / "log.txt";
    SaveFile(file, "one\r\n");
    const std::string more(20000, 'x');
    bool has_grown = false;
    const FileWatch other_program([&](FileAccess access, const Path& path) {
        if (access != FileAccess::Read || path != file || std::exchange(has_grown, true)) return;
        std::ofstream(file, std::ios::binary | std::ios::app) << more;
    });
    const std::optional<StampedContent> read = ReadStampedFile(file);
    ASSERT_TRUE(has_grown);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Content, "one\r\n" + more);
    EXPECT_EQ(read->Stamp.Size, 5);
    EXPECT_NE(read->Stamp, GetFileStamp(file));
}

// Each byte that a save, an append, a copy or a read moves is counted once; a missing file or a rename moves none.
TEST(Files, TheBytesMovedAreCounted) {
    const TempFolder folder;
    const FileTraffic before = GetFileTraffic();
    SaveFile(folder / "a", "12345", SaveMode::Deferred);
    AppendToFile(folder / "a", "67", SaveMode::Deferred);
    CopyFileTo(folder / "a", folder / "b", SaveMode::Deferred);
    RenameFile(folder / "b", folder / "c");
    ReadFile(folder / "missing");
    char byte = 0;
    FileReader(folder / "c").Read(&byte, 1);
    const FileTraffic moved = GetFileTraffic() - before;
    EXPECT_EQ(moved.Written, 5 + 2 + 7);
    EXPECT_EQ(moved.Read, 7 + 1);
}

// A cache that holds a file of the folder, or knows that it is missing, must hear of the move.
TEST(Files, AMovedFolderTellsTheWatchersOfEachFileInIt) {
    const TempFolder folder;
    SaveFile(folder / "a" / "x", "1");
    SaveFile(folder / "a" / "b" / "y", "2");
    std::vector<std::pair<FileAccess, Path>> told;
    {
        const FileWatch watch([&](FileAccess access, const Path& file) {
            told.emplace_back(access, file.lexically_relative(folder.Root()));
        });
        RenameFolder(folder / "a", folder / "c");
    }
    EXPECT_THAT(told, testing::UnorderedElementsAre(
                          std::pair(FileAccess::Write, Path("c/x")), std::pair(FileAccess::Remove, Path("a/x")),
                          std::pair(FileAccess::Write, Path("c/b/y")), std::pair(FileAccess::Remove, Path("a/b/y"))));
    EXPECT_EQ(ReadFile(folder / "c" / "b" / "y"), "2");
    EXPECT_THAT(GetFileList(folder.Root()), ElementsAre("c"_t));
    SaveFile(folder / "d" / "z", "3");
    EXPECT_THROW(RenameFolder(folder / "c", folder / "d"), FileError) << "a folder with files in it stays";
    EXPECT_EQ(ReadFile(folder / "d" / "z"), "3");
}

// A cache that holds a file, or knows that it is missing, must hear of each change to it, and of each read that may
// fill it, in whatever order a call tells them.
TEST(Files, TheWatchersAreToldOfEachReadAndChange) {
    const TempFolder folder;
    using Told = std::vector<std::pair<FileAccess, Path>>;
    const struct {
        const char* Name;
        std::function<void()> Act;
        Told Expected;
    } cases[] = {
        {"save", [&] { SaveFile(folder / "a", "1"); }, {{FileAccess::Write, "a"}}},
        {"saves",
         [&] {
             SaveFiles({{folder / "b", "2"}, {folder / "c", "3"}});
         },
         {{FileAccess::Write, "b"}, {FileAccess::Write, "c"}}},
        {"append", [&] { AppendToFile(folder / "a", "x"); }, {{FileAccess::Write, "a"}}},
        {"copy", [&] { CopyFileTo(folder / "a", folder / "d"); }, {{FileAccess::Read, "a"}, {FileAccess::Write, "d"}}},
        {"rename into a new folder",
         [&] { RenameFile(folder / "d", folder / "f" / "e"); },
         {{FileAccess::Write, "f/e"}, {FileAccess::Remove, "d"}}},
        {"remove", [&] { RemoveFile(folder / "b"); }, {{FileAccess::Remove, "b"}}},
        {"read", [&] { ReadFile(folder / "c"); }, {{FileAccess::Read, "c"}}},
    };
    for (const auto& each : cases) {
        Told told;
        const FileWatch watch([&](FileAccess access, const Path& file) {
            told.emplace_back(access, file.lexically_relative(folder.Root()));
        });
        each.Act();
        EXPECT_THAT(told, testing::UnorderedElementsAreArray(each.Expected)) << each.Name;
    }
    EXPECT_THAT(GetFileList(folder.Root()), ElementsAre("a"_t, "c"_t, "f"_t));
    EXPECT_EQ(ReadFile(folder / "f" / "e"), "1x");
}

TEST(Files, AnyLineEndWillDo) {
    EXPECT_THAT(SplitLines("a\nb\r\rc\r\n\nd"), ElementsAre("a"_t, "b"_t, ""_t, "c"_t, ""_t, "d"_t));
}

TEST(Files, ListingsAreSortedAndMasksIgnoreCase) {
    const TempFolder folder;
    for (const char* name : {"RA02.dat", "RA01.DAT", "RA1.dat", "RA03.dat.bak"}) SaveFile(folder / name, "");
    EXPECT_THAT(GetFileList(folder.Root(), "ra??.dat"), ElementsAre("RA01.DAT"_t, "RA02.dat"_t));
    EXPECT_THAT(GetFileList(folder.Root(), "*1*t"), ElementsAre("RA01.DAT"_t, "RA1.dat"_t));
    EXPECT_THAT(GetFileList(folder / "missing"), ElementsAre());
}

TEST(Files, AFileIsFoundUnderAnotherCase) {
    const TempFolder folder;
    if (!NamesKeepCase(folder.Root())) GTEST_SKIP() << "names here ignore case";
    for (const char* name : {"馬柱.CDE", "LAP05.DAT", "lap05.dat.bak", "Lap05.Dat", "Note.dat", "NOTE.DAT"}) {
        SaveFile(folder / name, name);
    }
    EXPECT_EQ(FindFile(folder.Root(), "馬柱.cde"_t), folder / "馬柱.CDE");
    EXPECT_EQ(FindFile(folder.Root(), "lap05.dat"_t), folder / "LAP05.DAT") << "the first of two spellings";
    EXPECT_EQ(FindFile(folder.Root(), "NOTE.DAT"_t), folder / "NOTE.DAT") << "the exact spelling comes first";
    EXPECT_EQ(FindFile(folder.Root(), "lap0?.dat"_t), folder / "lap0?.dat") << "no mask";
    EXPECT_EQ(FindFile(folder / "missing", "a.dat"_t), folder / "missing" / "a.dat");
}

// Each name is "?.DAT" in CP932. Saved last to first, so that the folder's own order seldom matches theirs.
TEST(Files, NamesThatCp932SpellsAlikeKeepTheOrderOfTheirOwnSpelling) {
    const TempFolder folder;
    const std::vector<Path> names{u8"à.DAT", u8"á.DAT", u8"é.DAT", u8"ê.DAT", u8"ö.DAT", u8"ü.DAT"};
    std::vector<Path> files;
    for (const Path& name : names) files.push_back(folder / name);
    for (auto file = files.rbegin(); file != files.rend(); ++file) SaveFile(*file, "");
    ASSERT_THAT(GetFileList(folder.Root()), testing::Each("?.DAT"_t));
    EXPECT_EQ(GetFilePaths(folder.Root(), "*.dat"), files);
    EXPECT_EQ(FindFile(folder.Root(), "?.dat"_t), files.front()) << "the one that the list names first";
}

// The size limit stops the write half way: by a signal that kills, or, with that ignored, by an error.
void SaveBeyondSizeLimit(const Path& file, sighandler_t on_limit) {
    std::signal(SIGXFSZ, on_limit);
    const rlimit no_core{0, 0};
    const rlimit limit{500, 500};
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        SaveFile(file, std::string(1000, 'x'));
    } catch (const FileError&) {
        std::_Exit(7);
    }
}

TEST(FilesDeathTest, AKillOrAFailedWriteLeavesTheOldFileWhole) {
    const TempFolder folder;
    const Path file = folder / "Option.dat";
    SaveFile(file, "old");
    EXPECT_EXIT(SaveBeyondSizeLimit(file, SIG_DFL), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EXIT(SaveBeyondSizeLimit(file, SIG_IGN), testing::ExitedWithCode(7), "");
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_THAT(GetFileList(folder.Root()), ElementsAre("Option.dat"_t));
}

// Tries, as a user who may not search the folder, to remove a file in it; exits 0 when it is said to be removed.
void RemoveUnsearchable(const Path& file) {
    // The system's own user could search any folder.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
    std::_Exit(RemoveFile(file) ? 0 : 1);
}

// A note or a picture that the user deletes must not be said to be gone while it is still there, to come back later.
TEST(FilesDeathTest, AFileInAFolderThatCantBeSearchedIsNotSaidToBeRemoved) {
    const TempFolder folder;
    const Path file = folder / "Fusen" / "notes.txt";
    SaveFile(file, "kept");
    ASSERT_EQ(chmod(file.parent_path().c_str(), 0600), 0);
    EXPECT_EXIT(RemoveUnsearchable(file), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(RemoveUnsearchable(folder / "Fusen" / "missing.txt"), testing::ExitedWithCode(1), "")
        << "nobody can tell that it is missing";
    ASSERT_EQ(chmod(file.parent_path().c_str(), 0700), 0);
    EXPECT_EQ(ReadFile(file), "kept");
    // A name that leads nowhere is gone, as before.
    EXPECT_TRUE(RemoveFile(folder / "missing"));
    EXPECT_TRUE(RemoveFile(file / "below a file"));
    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(FileExists(file));
}

TEST(Files, AFolderIsRemovedOnlyWhileItIsEmpty) {
    const TempFolder folder;
    MakeFolders(folder / "empty");
    SaveFile(folder / "full" / "note.txt", "kept");
    EXPECT_TRUE(RemoveEmptyFolder(folder / "empty"));
    EXPECT_FALSE(RemoveEmptyFolder(folder / "full"));
    EXPECT_FALSE(RemoveEmptyFolder(folder / "missing"));
    EXPECT_THAT(GetFileList(folder.Root()), ElementsAre("full"_t));
    EXPECT_EQ(ReadFile(folder / "full" / "note.txt"), "kept");
}

TEST(Files, AFailedSaveNamesTheFileNotItsSibling) {
    const TempFolder folder;
    const Path file = folder / "Table.dat";
    SaveFile(folder / "Table.dat.saving" / "in the way", "");
    try {
        SaveFile(file, "new");
        ADD_FAILURE() << "the save went through";
    } catch (const FileError& error) {
        EXPECT_EQ(error.File(), file);
        EXPECT_THAT(error.what(), testing::StartsWith(file.string() + ": "));
        EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr(".saving")));
    }
    EXPECT_FALSE(FileExists(file));
}

// The user reads what failed in Japanese, with the file's name and the system's own words beside.
TEST(Files, AFailureNamesTheFileAndSaysWhatFailedBesideTheSystemsWords) {
    const TempFolder folder;
    const Path file = folder / ToPath("表"_t) / "Table.dat";
    SaveFile(file, "kept");
    SaveFile(folder / "Other.dat.saving" / "in the way", "");
    // Written whole, the save can't take the name that a folder holds.
    SaveFile(folder / "Busy.dat" / "kept", "kept");
    struct Case {
        const char* Name;
        std::function<void()> Act;
        Path Named;
        std::string Reason;
    };
    const std::vector<Case> cases = {
        {"write", [&] { SaveFile(folder / "Other.dat", "new"); }, folder / "Other.dat",
         std::string("書き込めません（") + std::strerror(EISDIR) + "）"},
        {"read", [&] { ReadFile(file.parent_path()); }, file.parent_path(),
         std::string("読み込めません（") + std::strerror(EISDIR) + "）"},
        {"folder", [&] { MakeFolders(file / "below"); }, file / "below",
         std::string("フォルダを作成できません（") + std::generic_category().message(ENOTDIR) + "）"},
        {"copy", [&] { CopyFileTo(folder / "missing.dat", folder / "copy.dat"); }, folder / "missing.dat",
         "ファイルが見つかりません。"},
        {"rename", [&] { SaveFile(folder / "Busy.dat", "new"); }, folder / "Busy.dat",
         std::string("書き込めません（") + std::generic_category().message(EISDIR) + "）"},
    };
    for (const Case& each : cases) {
        try {
            each.Act();
            ADD_FAILURE() << each.Name << " went through";
        } catch (const FileError& error) {
            EXPECT_EQ(error.File(), each.Named) << each.Name;
            EXPECT_EQ(error.Reason(), each.Reason) << each.Name;
            EXPECT_EQ(ErrorText(error), ToText(each.Named) + ": " + Text::FromUtf8(each.Reason)) << each.Name;
        }
    }
    EXPECT_EQ(ReadFile(folder / "Busy.dat" / "kept"), "kept");
    EXPECT_FALSE(FileExists(folder / "Busy.dat.saving"));
    EXPECT_EQ(ErrorText(std::runtime_error("bad_alloc")), "エラーが発生しました。\n\nbad_alloc"_t)
        << "any other failure is said to be one, with its own words beside";
}

TEST(Files, AFailureThatNoFileIsToBlameForIsToldByItsReasonAlone) {
    const FileError error(Path(), "ユーザーが選択されていません。");
    EXPECT_STREQ(error.what(), "ユーザーが選択されていません。") << "not after an empty name";
    EXPECT_EQ(ErrorText(error), "ユーザーが選択されていません。"_t);
}

// The system speaks in its locale's encoding; the user reads its words, not question marks.
TEST(Files, TheSystemsWordsComeToUtf8FromTheirOwnEncoding) {
    const struct {
        const char* Encoding;
        std::string_view Words;
        std::string_view Utf8;
    } cases[] = {
        {"EUC-JP", "\xB5\xF6\xB2\xC4\xA4\xAC\xA4\xA2\xA4\xEA\xA4\xDE\xA4\xBB\xA4\xF3", "許可がありません"},
        {"CP932", "\x8B\x96\x89\xC2\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1", "許可がありません"},
        {"UTF-8", "許可がありません", "許可がありません"},
        {"EUC-JP", "Permission denied", "Permission denied"},
        {"UTF-8", "\xFF broken", "\xFF broken"},  // not of the encoding: kept as it is
    };
    for (const auto& each : cases) EXPECT_EQ(os::ToUtf8From(each.Encoding, each.Words), each.Utf8) << each.Encoding;
}

TEST(Files, SavedTogetherTheFilesTakeTheirPlacesOnlyWhenAllAreWritten) {
    const TempFolder folder;
    const Path first = folder / "a.idx";
    const Path second = folder / "b.idx";
    SaveFile(first, "old a");
    SaveFile(second, "old b");
    SaveFile(folder / "b.idx.saving" / "in the way", "");
    try {
        SaveFiles({{first, "new a"}, {second, "new b"}});
        ADD_FAILURE() << "the save went through";
    } catch (const FileError& error) {
        EXPECT_EQ(error.File(), second);
    }
    EXPECT_EQ(ReadFile(first), "old a");
    EXPECT_EQ(ReadFile(second), "old b");
    EXPECT_FALSE(FileExists(folder / "a.idx.saving"));

    std::filesystem::remove_all(folder / "b.idx.saving");
    SaveFiles({{first, "new a"}, {second, "new b"}, {folder / "c" / "c.idx", "new c"}});
    EXPECT_EQ(ReadFile(first), "new a");
    EXPECT_EQ(ReadFile(second), "new b");
    EXPECT_EQ(ReadFile(folder / "c" / "c.idx"), "new c");
    EXPECT_THAT(GetFileList(folder.Root()), ElementsAre("a.idx"_t, "b.idx"_t, "c"_t));

    // Written and synced, a file that can't take its name fails the save, leaving no sibling behind.
    SaveFile(folder / "d.idx" / "kept", "kept");
    try {
        SaveFiles({{first, "newer a"}, {folder / "d.idx", "new d"}, {second, "newer b"}});
        ADD_FAILURE() << "the save went through";
    } catch (const FileError& error) {
        EXPECT_EQ(error.File(), folder / "d.idx");
    }
    EXPECT_EQ(ReadFile(folder / "d.idx" / "kept"), "kept");
    EXPECT_THAT(GetFileList(folder.Root()), ElementsAre("a.idx"_t, "b.idx"_t, "c"_t, "d.idx"_t));
}

TEST(Files, AnOwnerOnlySaveNarrowsAnExistingFile) {
    using std::filesystem::perms;
    const TempFolder folder;
    SaveFile(folder / "secret", "a");
    SaveFile(folder / "secret", "b", SaveMode::OwnerOnly);
    EXPECT_EQ(std::filesystem::status(folder / "secret").permissions(), perms::owner_read | perms::owner_write);
}

// A name without a folder has an empty parent, which stands for the working folder when the save syncs it.
TEST(Files, AFileNamedWithoutAFolderIsSavedInTheWorkingOne) {
    const TempFolder folder;
    const Path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Root());
    EXPECT_NO_THROW(SaveFile("synced.dat", "a"));
    EXPECT_NO_THROW(SaveFile("deferred.dat", "b", SaveMode::Deferred));
    EXPECT_NO_THROW(SyncSavedFiles());
    std::filesystem::current_path(before);
    EXPECT_EQ(ReadFile(folder / "synced.dat"), "a");
    EXPECT_EQ(ReadFile(folder / "deferred.dat"), "b");
}

}  // namespace
}  // namespace sorvan
