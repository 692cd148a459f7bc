#include "sorvan/betting/logic/book_files.h"

#include <gmock/gmock.h>

#include "tests/support/stopped_program.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

TouhyouRecord Bet(TextView key, int type, int first, int second, int units, int multi = 0) {
    TouhyouRecord bet{.RaceKey = key, .BetType = static_cast<std::uint8_t>(type), .Units = units};
    bet.Multi = static_cast<std::uint8_t>(multi);
    bet.SetJiku({first, second, -1});
    bet.Points = 1;
    return bet;
}

std::string Stream(const std::vector<TouhyouRecord>& bets) {
    std::string stream;
    for (const auto& bet : bets) stream += EncodeTouhyou(bet);
    return stream;
}

std::vector<BakenRecord> Tickets(const Path& file) {
    const std::string bytes = ReadFile(file).value_or(std::string());
    std::vector<BakenRecord> tickets;
    for (std::size_t at = 0; at + BakenRecord::kSize <= bytes.size(); at += BakenRecord::kSize)
        tickets.push_back(*DecodeBaken(std::string_view(bytes).substr(at, BakenRecord::kSize)));
    return tickets;
}

// Every line of every index names the tickets of its month's file, in their order.
void ExpectInStep(const Path& user) {
    for (const Text& year : GetFileList(user / "Baken", "????")) {
        const BookIndex index = ReadBookIndex(BakenIndexFile(user, year));
        ASSERT_FALSE(index.Broken) << year;
        for (int month = 1; month <= 12; ++month) {
            Text line;
            const Text key = year + IntToText(100 + month).View().Right(2) + "01";
            for (const auto& ticket : Tickets(BakenTicketFile(user, key))) line += BakenCell(ticket);
            EXPECT_EQ(index.Months[month - 1], line) << year << " " << month;
        }
    }
}

TEST(BakenCell, NamesDayCourseRaceAndType) {
    BakenRecord ticket{.RaceKey = "2025062305030211", .BetType = 6};
    EXPECT_EQ(BakenCell(ticket), "23*05_11,6.");
}

TEST(UpdateBakenchou, MergesTheSameBetByAddingOrOverwritingTheStake) {
    for (const bool overwrite : {false, true}) {
        const TempFolder user;
        const Text key = "2025062305030211";
        ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({Bet(key, 3, 1, 2, 5)}), overwrite));
        // Differs only in multi: a ticket of its own with an equal cell; the third bet is found past the first.
        ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({Bet(key, 3, 1, 2, 7, 1), Bet(key, 3, 1, 2, 3)}), overwrite));
        ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({Bet(key, 3, 1, 2, 2, 1)}), overwrite));
        const auto tickets = Tickets(BakenTicketFile(user.Root(), key));
        ASSERT_EQ(tickets.size(), 2U);
        EXPECT_EQ(tickets[0].Units, overwrite ? 3 : 8);
        EXPECT_EQ(tickets[1].Units, overwrite ? 2 : 9);
        EXPECT_EQ(tickets[1].Multi, 1);
        ExpectInStep(user.Root());
    }
}

// A bracket formation of frame 3 with frames 3 and 4 bought while frame 3 had two starters holds 3-3 (two points);
// bought again once one of them was scratched it holds 3-4 alone. Units of 100 yen a point can't be summed over
// both: each stake stays whole in a ticket of its own, unless the new ticket replaces the stored one.
TEST(UpdateBakenchou, AddsTheStakeOfTheSameBetOnlyOverAsManyPoints) {
    const Text key = "2025062305030211";
    const auto formation = [&](int points, int units) {
        TouhyouRecord bet = Bet(key, 2, -1, -1, units);
        bet.BetMethod = 2;
        bet.Selection[0][2] = bet.Selection[1][2] = bet.Selection[1][3] = 1;
        bet.Points = points;
        return bet;
    };
    for (const bool overwrite : {false, true}) {
        const TempFolder user;
        ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({formation(2, 2)}), overwrite));
        ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({formation(1, 1), formation(2, 1)}), overwrite));
        std::vector<std::int64_t> stakes;
        for (const BakenRecord& ticket : Tickets(BakenTicketFile(user.Root(), key))) stakes.push_back(ticket.Stake());
        const std::vector<std::int64_t> expected =
            overwrite ? std::vector<std::int64_t>{200} : std::vector<std::int64_t>{600, 100};
        EXPECT_EQ(stakes, expected) << overwrite;
        ExpectInStep(user.Root());
    }
}

// A settled ticket filed onto the same bet: a summed stake is settled anew, as its payout was for the stake before; one
// that replaces the stored ticket keeps its own settlement.
TEST(FileBakenRecords, SettlesASummedStakeAnew) {
    for (const bool overwrite : {false, true}) {
        const TempFolder user;
        const Text key = "2025062305030211";
        BakenRecord paid = MakeBakenRecord(Bet(key, 0, 4, -1, 3));
        paid.Hits = 1;
        paid.Payout = 1050;
        paid.Settled = 1;
        ASSERT_TRUE(FileBakenRecords(user.Root(), {paid}, false));
        ASSERT_TRUE(FileBakenRecords(user.Root(), {paid}, overwrite));
        const auto tickets = Tickets(BakenTicketFile(user.Root(), key));
        ASSERT_EQ(tickets.size(), 1U);
        EXPECT_EQ(tickets[0].Units, overwrite ? 3 : 6);
        EXPECT_EQ(tickets[0].Settled, overwrite ? 1 : 0);
        EXPECT_EQ(tickets[0].Hits, overwrite ? 1 : 0);
        EXPECT_EQ(tickets[0].Payout, overwrite ? 1050 : 0);
    }
}

// The ticket keeps the odds it was bet at, and a merged stake stops at what its field holds.
TEST(UpdateBakenchou, KeepsTheOddsAndHoldsAMergedStakeWithinItsField) {
    const TempFolder user;
    const Text key = "2025062305030211";
    TouhyouRecord bet = Bet(key, 0, 4, -1, INT32_MAX - 1);
    bet.Odds = 123;
    ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({bet}), false));
    bet.Units = 5;
    ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({bet}), false));
    const auto tickets = Tickets(BakenTicketFile(user.Root(), key));
    ASSERT_EQ(tickets.size(), 1U);
    EXPECT_EQ(tickets[0].Units, INT32_MAX);
    EXPECT_EQ(tickets[0].Odds, 123);
}

TEST(UpdateBakenchou, FilesEachTicketUnderItsOwnMonthAndYear) {
    const TempFolder user;
    ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({}), false));
    EXPECT_FALSE(FolderExists(user / "Baken"));

    ASSERT_TRUE(UpdateBakenchou(user.Root(),
                                Stream({Bet("2025060105030211", 0, 4, -1, 1), Bet("2025070605030201", 1, 9, -1, 2),
                                        Bet("2025122805050611", 3, 1, 2, 1), Bet("2026010506010101", 0, 3, -1, 1)}),
                                false));
    ExpectInStep(user.Root());
    const BookIndex next_year = ReadBookIndex(BakenIndexFile(user.Root(), "2026"));
    EXPECT_EQ(next_year.Months[0], "05*06_01,0.");
    EXPECT_EQ(std::count(next_year.Months.begin(), next_year.Months.end(), Text()), 11);
    EXPECT_EQ(GetFileList(user / "Baken" / "2025"),
              (Lines{"BL2025.idx", "BL202506.dat", "BL202507.dat", "BL202512.dat"}));
}

TEST(UpdateBakenchou, RebuildsAnIndexThatNamesTooFewTicketsAndRefusesABrokenOne) {
    const TempFolder user;
    const Text key = "2025060105030211";
    ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({Bet(key, 0, 4, -1, 1), Bet(key, 0, 5, -1, 1)}), false));
    const Path index = BakenIndexFile(user.Root(), "2025");

    // Without its index the ticket file is still the book: the line is rebuilt, not shifted.
    RemoveFile(index);
    ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({Bet(key, 0, 5, -1, 2)}), false));
    ASSERT_EQ(Tickets(BakenTicketFile(user.Root(), key)).size(), 2U);
    EXPECT_EQ(Tickets(BakenTicketFile(user.Root(), key))[1].Units, 3);
    ExpectInStep(user.Root());

    // An index cut short, one that names more tickets than the file holds, or one with a cell cut short, fails and
    // changes nothing.
    const std::string tickets = *ReadFile(BakenTicketFile(user.Root(), key));
    for (const Lines& broken :
         {Lines(11), Lines{"", "", "", "", "", "01*05_11,0.01*05_11,0.01*05_11,0.", "", "", "", "", "", ""},
          Lines{"", "", "", "", "", "01*05_11,0.01*05_11,0.01*0", "", "", "", "", "", ""}}) {
        SaveLines(index, broken);
        EXPECT_FALSE(UpdateBakenchou(user.Root(), Stream({Bet(key, 0, 6, -1, 1)}), false));
        EXPECT_EQ(ReadLines(index), broken);
        EXPECT_EQ(*ReadFile(BakenTicketFile(user.Root(), key)), tickets);
    }
    // Nor does a key that isn't a race's reach a path.
    EXPECT_FALSE(UpdateBakenchou(user.Root(), Stream({Bet("../../20250601051", 0, 6, -1, 1)}), false));
    EXPECT_FALSE(UpdateBakenchou(user.Root(), Stream({Bet(key, 0, 6, -1, 1)}).substr(1), false));
}

// The key names the files: one that isn't the 16 digits of a race, or whose month the year lacks, files nothing, and no
// file of the book or beside it changes.
TEST(UpdateBakenchou, RefusesAKeyThatIsNotARacesAndChangesNothing) {
    const TempFolder user;
    const Text key = "2025060105030211";
    ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({Bet(key, 0, 4, -1, 1)}), false));
    const std::string tickets = *ReadFile(BakenTicketFile(user.Root(), key));
    const Lines index = ReadLines(BakenIndexFile(user.Root(), "2025"));
    const Text wrongs[] = {"../../2025060105", "../.060105030211", "2025/../06010511",
                           "202506010503021",  "2025000105030211", "2025130105030211"};
    for (const Text& wrong : wrongs) {
        EXPECT_FALSE(UpdateBakenchou(user.Root(), Stream({Bet(wrong, 0, 6, -1, 1)}), false)) << wrong;
    }
    EXPECT_THAT(GetFileList(user.Root()), testing::ElementsAre("Baken"_t));
    EXPECT_THAT(GetFileList(user / "Baken"), testing::ElementsAre("2025"_t));
    EXPECT_THAT(GetFileList(user / "Baken" / "2025"), testing::ElementsAre("BL2025.idx"_t, "BL202506.dat"_t));
    EXPECT_EQ(*ReadFile(BakenTicketFile(user.Root(), key)), tickets);
    EXPECT_EQ(ReadLines(BakenIndexFile(user.Root(), "2025")), index);
}

// A bet on another race of the month is found by its own cell, past the first ticket's, in the index as stored and in
// one rebuilt from the month's tickets.
TEST(UpdateBakenchou, MergesABetOnAnotherRaceOfTheMonthByItsOwnCell) {
    const TempFolder user;
    const Text first = "2025060105030211";
    const Text other = "2025060105030212";
    ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({Bet(first, 0, 4, -1, 1), Bet(other, 3, 1, 2, 1)}), false));
    for (const bool rebuilt : {false, true}) {
        if (rebuilt) RemoveFile(BakenIndexFile(user.Root(), "2025"));
        ASSERT_TRUE(UpdateBakenchou(user.Root(), Stream({Bet(other, 3, 1, 2, 2)}), false));
        ExpectInStep(user.Root());
    }
    const auto tickets = Tickets(BakenTicketFile(user.Root(), first));
    ASSERT_EQ(tickets.size(), 2U);
    EXPECT_EQ(tickets[0].Units, 1);
    EXPECT_EQ(tickets[1].Units, 1 + 2 + 2);
}

// A batch that was filed but whose files a failure kept from their places is the book: the next filing, either way in,
// puts it in place before it reads the book; and a filing that can't be written says so, changing nothing.
TEST(UpdateBakenchou, TheNextFilingPutsAFiledBatchInPlaceFirst) {
    const Text key = "2025060105030211";
    const std::pair<const char*, std::function<bool(const Path&, const TouhyouRecord&)>> ways[] = {
        {"reservations",
         [](const Path& user, const TouhyouRecord& bet) { return UpdateBakenchou(user, Stream({bet}), false); }},
        {"tickets", [](const Path& user,
                       const TouhyouRecord& bet) { return FileBakenRecords(user, {MakeBakenRecord(bet)}, false); }},
    };
    for (const auto& [way, file] : ways) {
        const TempFolder user;
        ASSERT_TRUE(file(user.Root(), Bet(key, 0, 4, -1, 1))) << way;
        {
            // The new files and their list are written; none takes its old one's place.
            const FileWatch no_renames([](FileAccess access, const Path& path) {
                if (access == FileAccess::Remove) throw FileError(path, "in use");
            });
            ASSERT_TRUE(file(user.Root(), Bet(key, 0, 5, -1, 1))) << way;
        }
        ASSERT_TRUE(FileExists(user / "Baken" / "BLcommit.lst")) << way;
        ASSERT_TRUE(file(user.Root(), Bet(key, 0, 6, -1, 1))) << way;
        std::vector<int> horses;
        for (const BakenRecord& ticket : Tickets(BakenTicketFile(user.Root(), key)))
            horses.push_back(ticket.AxisNumber(0));
        EXPECT_THAT(horses, testing::ElementsAre(4, 5, 6)) << way;
        ExpectInStep(user.Root());

        const std::string before = *ReadFile(BakenTicketFile(user.Root(), key));
        {
            const FileWatch full([](FileAccess access, const Path& path) {
                if (access == FileAccess::Write) throw FileError(path, "disk full");
            });
            EXPECT_FALSE(file(user.Root(), Bet(key, 0, 7, -1, 1))) << way;
        }
        EXPECT_EQ(*ReadFile(BakenTicketFile(user.Root(), key)), before) << way;
    }
}

// A failure of any one write of a batch over two months: what is reported is what the book holds, so that a bet
// said to have failed isn't filed after all, and filed twice when the user makes it again.
TEST(UpdateBakenchou, AFailedWriteIsReportedExactlyWhenTheBatchIsNotFiled) {
    const std::string first = Stream({Bet("2025060105030211", 0, 4, -1, 1), Bet("2025070605030201", 3, 1, 2, 1)});
    const std::string batch = Stream({Bet("2025060105030211", 0, 4, -1, 2), Bet("2025071305030201", 3, 1, 2, 4)});
    const auto snapshot = [](const Path& user) {
        std::map<Text, std::string> files;
        for (const Text& year : GetFileList(user / "Baken", "????"))
            for (const Text& name : GetFileList(user / "Baken" / ToPath(year)))
                files[year + "/" + name] = *ReadFile(user / "Baken" / ToPath(year) / ToPath(name));
        return files;
    };
    bool failed_once = true;
    for (int n = 1; failed_once; ++n) {
        ASSERT_LT(n, 100);
        const TempFolder user;
        ASSERT_TRUE(UpdateBakenchou(user.Root(), first, false));
        const auto before = snapshot(user.Root());
        int writes = 0;
        bool filed = false;
        {
            const FileWatch fail([&](FileAccess access, const Path& file) {
                if (access == FileAccess::Write && ++writes == n) throw FileError(file, "disk full");
            });
            filed = UpdateBakenchou(user.Root(), batch, false);
        }
        failed_once = writes >= n;
        RecoverBook(user.Root());
        const auto tickets = Tickets(BakenTicketFile(user.Root(), "2025060105030211"));
        ASSERT_EQ(tickets.size(), 1U) << "failed at write " << n;
        if (filed) {
            EXPECT_EQ(tickets[0].Units, 3) << "failed at write " << n;
        } else {
            EXPECT_EQ(snapshot(user.Root()), before) << "failed at write " << n;
        }
        ExpectInStep(user.Root());
    }
}

// The list of a batch that was cut short names files of the book alone: a name that leads elsewhere, also into a
// folder whose name begins as the book's does, puts nothing in place there.
TEST(RecoverBook, PutsNothingInPlaceOutsideTheBook) {
    const TempFolder user;
    const Path book = user.Root() / "Baken";
    const Path beside = user.Root() / "Baken2" / "BL202506.dat";
    const Path inside = book / "2025" / "BL202507.dat";
    for (const Path& file : {beside, inside}) {
        SaveFile(file, "old");
        SaveFile(Path(file) += ".new", "new");
    }
    SaveLines(book / "BLcommit.lst", {"../Baken2/BL202506.dat", "2025/BL202507.dat"});
    RecoverBook(user.Root());
    EXPECT_EQ(ReadFile(beside), "old");
    EXPECT_EQ(ReadFile(inside), "new");
    EXPECT_FALSE(FileExists(book / "BLcommit.lst"));
}

// Every file of the book, by year and name.
std::map<Text, std::string> BookSnapshot(const Path& user) {
    std::map<Text, std::string> files;
    for (const Text& year : GetFileList(user / "Baken", "????"))
        for (const Text& name : GetFileList(user / "Baken" / ToPath(year)))
            files[year + "/" + name] = *ReadFile(user / "Baken" / ToPath(year) / ToPath(name));
    return files;
}

// A batch over two months, two of whose bets are already in the book, and one in the next year.
const std::string kFirstBets = Stream({Bet("2025060105030211", 0, 4, -1, 1), Bet("2025070605030201", 3, 1, 2, 1)});
const std::string kBatch = Stream({Bet("2025060105030211", 0, 4, -1, 2), Bet("2025060805030201", 1, 7, -1, 1),
                                   Bet("2025071305030201", 3, 1, 2, 4), Bet("2026010506010101", 0, 3, -1, 1)});

// A kill at any write of a batch over two months leaves the old book or the new one, never a mix.
TEST(UpdateBakenchou, AKillAtAnyWriteLeavesTheOldPairOrTheNewOne) {
    std::map<Text, std::string> before, after;
    {
        const TempFolder user;
        ASSERT_TRUE(UpdateBakenchou(user.Root(), kFirstBets, false));
        before = BookSnapshot(user.Root());
        ASSERT_TRUE(UpdateBakenchou(user.Root(), kBatch, false));
        after = BookSnapshot(user.Root());
        ASSERT_NE(before, after);
    }
    bool killed = true;
    for (int n = 1; killed; ++n) {
        ASSERT_LT(n, 100);
        const TempFolder user;
        ASSERT_TRUE(UpdateBakenchou(user.Root(), kFirstBets, false));
        killed = false;
        {
            int writes = 0;
            // From the n-th write on, nothing more happens: the program is gone.
            const FileWatch kill([&](FileAccess access, const Path& file) {
                if (access == FileAccess::Read || ++writes < n) return;
                killed = true;
                throw FileError(file, "killed");
            });
            UpdateBakenchou(user.Root(), kBatch, false);
        }
        RecoverBook(user.Root());
        const auto state = BookSnapshot(user.Root());
        ASSERT_TRUE(state == before || state == after) << "killed at write " << n;
    }
}

// A folder with the batch in a file, and the words that have a child program file it into a user folder's book.
struct BatchInChild {
    TempFolder Folder;
    Path User = Folder / "user";
    std::vector<std::string> Words{"book", User.string(), (Folder / "batch").string()};

    BatchInChild() { SaveFile(Folder / "batch", kBatch); }

    // Files the first bets into a user folder made anew.
    bool FileFirstBets() const {
        std::filesystem::remove_all(User);
        return UpdateBakenchou(User, kFirstBets, false);
    }

    // The book of the first bets, the book after the child has filed the batch with nothing stopped, and the calls
    // that it made; no calls where either filing failed.
    struct Whole {
        std::map<Text, std::string> Before;
        std::map<Text, std::string> After;
        long Calls = -1;
    };
    Whole FileWhole() const {
        Whole whole;
        if (!FileFirstBets()) return whole;
        whole.Before = BookSnapshot(User);
        whole.Calls = CallsOfAWholeRun(SORVAN_STOPPED_SAVES, Words, Folder / "calls");
        whole.After = BookSnapshot(User);
        return whole;
    }
};

// The batch filed whole by a child program, where a program can be preloaded to stop it or make its calls fail.
class BookFilingInChild : public testing::Test {
protected:
    void SetUp() override {
        if (!kCanPreload) GTEST_SKIP() << "no library can be preloaded before the address checker's";
        whole_ = filing_.FileWhole();
        ASSERT_GT(whole_.Calls, 8);
    }

    const BatchInChild filing_;
    BatchInChild::Whole whole_;
};

// The same for a program stopped dead at any call that changes a file, within a save as well as between two.
TEST_F(BookFilingInChild, AProgramStoppedAtAnyCallLeavesTheOldBookOrTheNew) {
    const Path& user = filing_.User;
    const std::vector<std::string>& words = filing_.Words;
    const auto& [before, after, calls] = whole_;
    ASSERT_NE(before, after);
    for (long call = 1; call <= calls; ++call) {
        ASSERT_TRUE(filing_.FileFirstBets());
        ASSERT_EQ(RunStopped(SORVAN_STOPPED_SAVES, words, call), kStoppedCode);
        RecoverBook(user);
        auto state = BookSnapshot(user);
        // What a save that was cut short leaves beside its file, which nothing reads and the next save replaces.
        std::erase_if(state, [](const auto& file) { return file.first.EndsWith(".saving"); });
        EXPECT_TRUE(state == before || state == after) << "stopped at call " << call << " of " << calls;
    }
}

// Made to fail at any call of the same filing, by a full disk, a failing one or a folder made read-only, the filing
// says so unless the new book stands; the book reads back as before or as after, with no work file that a later
// reader would take; and the same bets filed again once the fault has cleared give the book as after.
TEST_F(BookFilingInChild, AFilingThatFailsAtAnyCallSaysSoAndTheNextOneFilesTheBets) {
    const Path& user = filing_.User;
    const std::vector<std::string>& words = filing_.Words;
    const auto& [before, after, calls] = whole_;
    for (const Fault& fault : FaultsAtEveryCall(calls)) {
        SCOPED_TRACE(Describe(fault, calls));
        ASSERT_TRUE(filing_.FileFirstBets());
        const int code = RunFailing(SORVAN_STOPPED_SAVES, words, fault);
        // 2: the filing said that it failed.
        ASSERT_TRUE(code == 0 || code == 2) << code;
        // Left as the failed filing left it, and then recovered as every reader recovers it first. What a lasting
        // fault kept from being removed is left over: the files that were to be put in place, which the recovery
        // drops, and what a save that failed leaves beside its file, which nothing reads and the next save replaces.
        const auto book = [&] {
            auto state = BookSnapshot(user);
            std::erase_if(state, [](const auto& file) { return file.first.EndsWith(".saving"); });
            return state;
        };
        EXPECT_TRUE(fault.Lasting || book() == (code == 0 ? after : before)) << "filed: " << (code == 0);
        RecoverBook(user);
        EXPECT_TRUE(book() == (code == 0 ? after : before)) << "filed: " << (code == 0);
        if (code == 0) continue;
        ASSERT_EQ(RunStopped(SORVAN_STOPPED_SAVES, words, 0), 0);
        EXPECT_TRUE(book() == after);
    }
}

// The files of a batch are on the disk in their places before the list that puts them there goes: should a power cut
// keep the list's removal but not the renames, the next recovery would throw the waiting files away as strays.
TEST_F(BookFilingInChild, TheFilesAreSyncedInTheirPlacesBeforeTheirListGoes) {
    // Each line: the call's number, what it is and the file that it names.
    bool renamed = false;
    bool synced = false;
    for (const Text& call : ReadLines(filing_.Folder / "calls")) {
        const std::string_view line = call.Bytes();
        const auto is = [line](std::string_view what) { return line.find(what) != std::string_view::npos; };
        if (is(" rename ") && (line.ends_with(".dat") || line.ends_with(".idx"))) {
            renamed = true;
            synced = false;
        }
        if (is(" fsync") || is(" syncfs")) synced = true;
        if (is(" remove ") && line.ends_with("BLcommit.lst")) {
            EXPECT_TRUE(renamed);
            EXPECT_TRUE(synced) << "removed before the renames were synced: " << line;
            return;
        }
    }
    ADD_FAILURE() << "the list was never removed";
}

}  // namespace
}  // namespace sorvan
