#include "sorvan/racecard/logic/fusen_file.h"

#include <gmock/gmock.h>

#include <functional>

#include "sorvan/state/app_state.h"
#include "sorvan/store/store_paths.h"
#include "tests/support/stopped_program.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr TextView kRace = "2009053105030411";

FusenSet Sample() {
    return {.Notes = {{{{OverlayArea::Denma, 120, -30}, 150, 80}, "本命は\n３番\n"_t},
                      {{{OverlayArea::Info, 4, 5}, 100, 60}, ""},
                      {{{OverlayArea::Fixed, 0, 900}, 90, 40}, "> 引用 <"_t}},
            .Pictures = {{{{OverlayArea::Denma, 300, 200}, 160, 120}, "first"},
                         {{{OverlayArea::Info, 0, 0}, 60, 40}, "second"}}};
}

TEST(FusenFileTest, KeepsNotesWithAllTheirLinesAndThePlacesOfPictures) {
    const FusenSet set = Sample();
    const Lines lines = EncodeFusen(set);
    EXPECT_EQ(lines.at(1), "N 2 120 -30 150 80");
    const FusenSet back = DecodeFusen(lines);
    EXPECT_FALSE(back.Damaged);
    EXPECT_EQ(back.Notes, set.Notes);
    ASSERT_EQ(back.Pictures.size(), 2U);
    EXPECT_EQ(back.Pictures[1].Box, set.Pictures[1].Box);
}

TEST(FusenFileTest, PassesOverWhatIsNotWholeAndSaysSo) {
    const Lines damaged{"FUSEN 1",     ">stray",        "N 2 1 2",     ">lost",       "N 3 1 2 3 4", "N 2 1 2 0 4",
                        "N 2 x 2 3 4", "P 1 5 6 7 8 9", "Q 1 2 3 4 5", "N 0 1 2 3 4", ">kept"};
    const FusenSet set = DecodeFusen(damaged);
    ASSERT_EQ(set.Notes.size(), 1U);
    EXPECT_EQ(set.Notes[0].Note, "kept");
    EXPECT_TRUE(set.Pictures.empty());
    EXPECT_TRUE(set.Damaged);
    const FusenSet other = DecodeFusen({"FUSEN 9", "N 0 1 2 3 4"});
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_TRUE(other.Damaged) << "a file of another kind";
    EXPECT_FALSE(DecodeFusen({}).Damaged);

    Lines many{"FUSEN 1"};
    for (int i = 0; i < 30; ++i) many.insert(many.end(), {"N 2 1 1 10 10", "P 2 1 1 10 10"});
    const FusenSet full = DecodeFusen(many);
    EXPECT_EQ(full.Notes.size(), 20U);
    EXPECT_EQ(full.Pictures.size(), 10U);
    EXPECT_TRUE(full.Damaged) << "the rest would be lost by saving";
}

class FusenFilesTest : public testing::Test {
protected:
    FusenFilesTest() { state_.Roots.UserFolder = folder_ / "Me"; }

    // The set of a save that changes a note and deletes the first picture, which moves the second into its file,
    // written where a child program reads it.
    FusenSet FewerForChild() const {
        FusenSet fewer = Sample();
        fewer.Pictures.erase(fewer.Pictures.begin());
        fewer.Notes[0].Note = "変更"_t;
        SaveLines(folder_ / "set.txt", EncodeFusen(fewer));
        SaveFile(folder_ / "0.jpg", fewer.Pictures[0].Jpeg);
        return fewer;
    }

    // The words that have a child program save that set as layout A's.
    std::vector<std::string> ChildWords() const {
        return {"fusen", state_.Roots.UserFolder.string(), std::string(kRace.Bytes()),
                "A",     (folder_ / "set.txt").string(),   (folder_ / "0.jpg").string()};
    }

    // Puts the sample set back in a user folder made anew.
    void SaveOld() const {
        std::filesystem::remove_all(state_.Roots.UserFolder);
        SaveFusenFiles(state_.Roots, kRace, "A", Sample());
    }

    TempFolder folder_;
    AppState state_{folder_.Root()};
    const Path day_ = folder_ / "Me/Fusen/2009/0531";
};

// The save of FewerForChild as layout A's over the sample set, run whole by a child program, where a program can be
// preloaded to stop it or make its calls fail.
class FusenSaveInChild : public FusenFilesTest {
protected:
    void SetUp() override {
        if (!kCanPreload) GTEST_SKIP() << "no library can be preloaded before the address checker's";
        fewer_ = FewerForChild();
        SaveOld();
        calls_ = CallsOfAWholeRun(SORVAN_STOPPED_SAVES, words_, folder_ / "calls");
        ASSERT_GT(calls_, 4);
    }

    FusenSet fewer_;
    const std::vector<std::string> words_ = ChildWords();
    long calls_ = 0;
};

TEST_F(FusenFilesTest, SavesAndLoadsEachLayoutsOwn) {
    SaveFusenFiles(state_.Roots, kRace, "標準"_t, Sample());
    EXPECT_EQ(ReadFile(day_ / "FP200905310511_標準_01.jpg"), "second");
    const FusenSet loaded = LoadFusenFiles(state_.Roots, kRace, "標準"_t);
    EXPECT_EQ(loaded.Notes, Sample().Notes);
    EXPECT_EQ(loaded.Pictures, Sample().Pictures);
    EXPECT_TRUE(LoadFusenFiles(state_.Roots, kRace, "縦型"_t).IsEmpty());
    EXPECT_TRUE(LoadFusenFiles(state_.Roots, kRace, "../x").IsEmpty());
    EXPECT_THROW(SaveFusenFiles(state_.Roots, kRace, "私の."_t, Sample()), FileError) << "not dropped unsaid";
    SaveFusenFiles(state_.Roots, kRace, "私の."_t, {});

    FusenSet fewer = Sample();
    fewer.Pictures.erase(fewer.Pictures.begin());
    SaveFusenFiles(state_.Roots, kRace, "標準"_t, fewer);
    EXPECT_EQ(ReadFile(day_ / "FP200905310511_標準_00.jpg"), "second");
    EXPECT_FALSE(FileExists(day_ / "FP200905310511_標準_01.jpg"));

    SaveFusenFiles(state_.Roots, kRace, "標準"_t, {});
    EXPECT_EQ(GetFileList(day_), Lines{});
}

TEST_F(FusenFilesTest, AFailedSaveLeavesTheOldFilesWhole) {
    SaveFusenFiles(state_.Roots, kRace, "A", Sample());
    FusenSet changed = Sample();
    changed.Notes[0].Note = "変更"_t;
    changed.Pictures[0].Jpeg = "changed";
    const FileWatch failing([](FileAccess access, const Path& path) {
        if (access == FileAccess::Write) throw FileError(path, "full");
    });
    EXPECT_THROW(SaveFusenFiles(state_.Roots, kRace, "A", changed), FileError);
    const FusenSet kept = LoadFusenFiles(state_.Roots, kRace, "A");
    EXPECT_EQ(kept.Notes, Sample().Notes);
    EXPECT_EQ(kept.Pictures, Sample().Pictures);
}

TEST_F(FusenFilesTest, AFailedSaveAfterADeletionKeepsEachPictureInItsPlace) {
    SaveFusenFiles(state_.Roots, kRace, "A", Sample());
    FusenSet fewer = Sample();
    fewer.Pictures.erase(fewer.Pictures.begin());  // the second moves into the first's file
    int writes = 0;
    const FileWatch failing([&writes](FileAccess access, const Path& path) {
        if (access == FileAccess::Write && ++writes == 2) throw FileError(path, "full");
    });
    EXPECT_THROW(SaveFusenFiles(state_.Roots, kRace, "A", fewer), FileError);
    EXPECT_EQ(LoadFusenFiles(state_.Roots, kRace, "A").Pictures, Sample().Pictures);
}

// Stopped dead at any call of a save that changes a note and deletes the first picture, which moves the second into its
// file, the card reads back the notes and pictures as they were or as saved, each picture in its place.
TEST_F(FusenSaveInChild, ASaveStoppedAtAnyCallLeavesTheOldSetOrTheNew) {
    const FusenSet& fewer = fewer_;
    const std::vector<std::string>& words = words_;
    const long calls = calls_;
    const FusenSet saved = LoadFusenFiles(state_.Roots, kRace, "A");
    ASSERT_EQ(saved.Notes, fewer.Notes);
    ASSERT_EQ(saved.Pictures, fewer.Pictures);
    for (long call = 1; call <= calls; ++call) {
        SaveOld();
        ASSERT_EQ(RunStopped(SORVAN_STOPPED_SAVES, words, call), kStoppedCode);
        const FusenSet kept = LoadFusenFiles(state_.Roots, kRace, "A");
        const bool is_old = kept.Notes == Sample().Notes && kept.Pictures == Sample().Pictures;
        const bool is_new = kept.Notes == fewer.Notes && kept.Pictures == fewer.Pictures;
        EXPECT_TRUE(is_old || is_new) << "stopped at call " << call << " of " << calls;
    }
}

// Made to fail at any call of the same save, by a full disk, a failing one or a folder made read-only, the save says
// so unless the new notes and pictures are in place; the card reads back the old set or the new, with no work file
// left over; and the same save made again once the fault has cleared puts the new set in place, with nothing else.
TEST_F(FusenSaveInChild, ASaveThatFailsAtAnyCallSaysSoAndTheNextOneSavesTheSet) {
    const FusenSet& fewer = fewer_;
    const std::vector<std::string>& words = words_;
    const long calls = calls_;
    const Lines saved_files = GetFileList(day_);
    for (const Fault& fault : FaultsAtEveryCall(calls)) {
        SCOPED_TRACE(Describe(fault, calls));
        SaveOld();
        const int code = RunFailing(SORVAN_STOPPED_SAVES, words, fault, folder_ / "errors");
        const FusenSet kept = LoadFusenFiles(state_.Roots, kRace, "A");
        const bool is_new = kept.Notes == fewer.Notes && kept.Pictures == fewer.Pictures;
        const bool is_old = kept.Notes == Sample().Notes && kept.Pictures == Sample().Pictures;
        if (code == 0) {
            EXPECT_TRUE(is_new) << "a failed save said to have succeeded";
        } else {
            EXPECT_EQ(code, 1);
            EXPECT_THAT(ReadFile(folder_ / "errors").value_or(""), testing::HasSubstr("0531"));
            EXPECT_TRUE(is_old || is_new);
        }
        // A lasting fault can keep what it left from being removed.
        for (const Text& name : fault.Lasting ? Lines() : GetFileList(day_)) {
            EXPECT_FALSE(name.Bytes().ends_with(".saving") || name.Bytes().ends_with(".new")) << name.Bytes();
        }
        ASSERT_EQ(RunStopped(SORVAN_STOPPED_SAVES, words, 0), 0);
        const FusenSet again = LoadFusenFiles(state_.Roots, kRace, "A");
        EXPECT_EQ(again.Notes, fewer.Notes);
        EXPECT_EQ(again.Pictures, fewer.Pictures);
        EXPECT_EQ(GetFileList(day_), saved_files);
    }
}

// A save cut off once its list was on the disk is finished by the next load or save before it does its own: deleted
// notes don't come back from it later. Only the files beside the notes that the list names are put in place.
TEST_F(FusenFilesTest, TheNextLoadOrSaveFinishesASaveThatWasCutOff) {
    FusenSet changed = Sample();
    changed.Notes[0].Note = "変更"_t;
    changed.Pictures[1].Jpeg = "changed";
    const struct {
        const char* Next;
        std::function<void(AppState&)> Do;
        FusenSet Expected;
    } cases[] = {
        {"load", [](AppState&) {}, changed},
        {"another save", [](AppState& state) { SaveFusenFiles(state.Roots, kRace, "A", Sample()); }, Sample()},
        {"deletion", [](AppState& state) { SaveFusenFiles(state.Roots, kRace, "A", {}); }, {}},
    };
    const Path notes = day_ / "FS200905310511_A.dat";
    for (const auto& next : cases) {
        SCOPED_TRACE(next.Next);
        std::filesystem::remove_all(folder_ / "Me");
        SaveFusenFiles(state_.Roots, kRace, "A", Sample());
        SaveLines(Path(notes).concat(".new"), EncodeFusen(changed));
        SaveFile(day_ / "FP200905310511_A_01.jpg.new", "changed");
        SaveFile(day_ / "../outside.new", "outside");
        SaveFile(day_ / "sub/inside.new", "inside");
        SaveLines(Path(notes).concat(".lst"),
                  {"FS200905310511_A.dat", "FP200905310511_A_01.jpg", "../outside", "sub/inside", ""});
        next.Do(state_);
        const FusenSet loaded = LoadFusenFiles(state_.Roots, kRace, "A");
        EXPECT_EQ(loaded.Notes, next.Expected.Notes);
        EXPECT_EQ(loaded.Pictures, next.Expected.Pictures);
        EXPECT_FALSE(FileExists(Path(notes).concat(".lst")));
        EXPECT_FALSE(FileExists(Path(notes).concat(".new")));
        EXPECT_TRUE(FileExists(day_ / "../outside.new"));
        EXPECT_FALSE(FileExists(day_ / "../outside"));
        EXPECT_TRUE(FileExists(day_ / "sub/inside.new"));
        EXPECT_FALSE(FileExists(day_ / "sub/inside"));
    }
}

// A file that another program holds can't be removed: the notes that were taken off are then not said to be gone.
TEST_F(FusenFilesTest, NotesWhoseFileCantBeRemovedAreNotSaidToBeGone) {
    SaveFusenFiles(state_.Roots, kRace, "A", Sample());
    const Path notes = *StorePaths(state_.Roots).FusenNotes(kRace, "A");
    const FileWatch held([&notes](FileAccess access, const Path& path) {
        if (access != FileAccess::Remove || path != notes) return;
        std::filesystem::remove(path);
        std::filesystem::create_directories(path / "held");
    });
    EXPECT_THROW(SaveFusenFiles(state_.Roots, kRace, "A", {}), FileError);
}

}  // namespace
}  // namespace sorvan
