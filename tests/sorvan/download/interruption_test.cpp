// However a download is interrupted, the next one must leave exactly the files that an undisturbed one leaves.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "common/records/runner_line.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "tests/sorvan/download/season_fixture.h"

namespace sorvan {
namespace {

using testing::IsEmpty;

enum class Mishap { Cancel, LinkError, FailedWrite, Kill };
constexpr std::array kMishapNames{"Cancel", "LinkError", "FailedWrite", "Kill"};

// Interrupts the set-up, and the download that follows it.
class Interruption : public SeasonFixture, public testing::WithParamInterface<Mishap> {
protected:
    // So few files are held that most are written and read back several times. The set-up commits each data
    // spec by itself, the later download all at once.
    DownloadResult Run() {
        return Download({.IsSetup = is_setup_,
                         .WholeFeed = true,
                         .HeldBytes = 600'000,
                         .CommitInterval = std::chrono::seconds(is_setup_ ? 0 : 3600)});
    }

    // Runs a download in which the `fatal` moment brings the mishap, and returns how many moments there were.
    int RunUntil(int fatal) {
        const Mishap mishap = GetParam();
        const bool is_of_files = mishap == Mishap::FailedWrite || mishap == Mishap::Kill;
        int moments = 0;
        const FileWatch watch([&](FileAccess access, const Path& file) {
            if (!is_of_files || access == FileAccess::Read || ++moments != fatal) return;
            if (mishap == Mishap::Kill) raise(SIGKILL);
            throw FileError(file, "disk full");
        });
        link_.BeforeCall = [&](JVCall call) {
            if (is_of_files || call == JVCall::Init || call == JVCall::Close || ++moments != fatal) return;
            if (mishap == Mishap::Cancel) panel_.Cancelled = true;
            if (mishap == Mishap::LinkError) link_.WillReturn(call, -502);
        };
        Run();
        link_.BeforeCall = {};
        return moments;
    }

    void Interrupt(int fatal) {
        if (GetParam() != Mishap::Kill) return static_cast<void>(RunUntil(fatal));
        const pid_t child = fork();
        if (child == 0) _exit(RunUntil(fatal) * 0);
        waitpid(child, nullptr, 0);
    }

    void ExpectSameOutcome(const Snapshot& before) {
        const auto start_over = [&, setup_date = state_.SetupDate] {
            Restore(before);
            state_.SetupDate = setup_date;
        };
        start_over();
        const int moments = RunUntil(0);
        const Snapshot expected = Program();

        std::mt19937 random(static_cast<unsigned>(moments));
        for (int round = 0; round < SeededRounds(4); ++round) {
            start_over();
            // The last moments are those of the steps after the reading. The recovery is interrupted too.
            const int last_steps = moments - static_cast<int>(random() % 40);
            const int first = round % 2 ? last_steps : 1 + static_cast<int>(random() % static_cast<unsigned>(moments));
            const int second = 1 + static_cast<int>(random() % 60);
            SCOPED_TRACE(testing::Message()
                         << "interrupted at " << first << " of " << moments << ", then at " << second);
            Interrupt(first);
            Interrupt(second);
            ASSERT_TRUE(Run().Succeeded());
            ASSERT_THAT(Differences(Program(), expected), IsEmpty());
            CheckLinePlaces(state_.Roots.DataRoot);
        }
    }

    // Those that are about to run, in groups with each of the rules.
    void WatchSomeHorses() {
        state_.Groupe[0] = {.RecordResults = true};
        state_.Groupe[1] = {.RecordResults = true, .MoveAfterRace = true, .MoveTarget = 5};
        state_.Groupe[2] = {.RecordResults = true, .RemoveAfterRace = true};
        const DataStore store(state_.Roots);
        Lines list;
        for (int count = 0; const Text& record : RecordsOf("RACE")) {
            const RunnerLine runner(record);
            if (!record.StartsWith("SE2") || count == 12) continue;
            const Text line =
                MakeCheckHorseLine(store, {++count % 3 + 1, runner.UmaKey(), runner.Bamei(), runner.RaceKey()});
            static_cast<void>(AddCheckLine(list, CheckLine(line)));
        }
        SaveLines(store.Paths().CheckList(), list);
    }

    bool is_setup_ = true;
};

TEST_P(Interruption, LosesNothing) {
    Deliver(kSetupDay);
    // Merged a second time, these would bring the purged nomination back.
    const Text key = RaceKeyOf(1, "2024050344");
    SaveLines(Feed() / "RACE" / "20240503000000-nominations.jvd",
              {MadeRunner("SE1", key, 0, "2019900001"), MadeRunner("SE1", key, 0, "2019900002"),
               MadeRunner("SE2", key, 1, "2019900001")});
    ASSERT_NO_FATAL_FAILURE(ExpectSameOutcome({}));

    is_setup_ = false;
    WatchSomeHorses();
    Deliver(kUpdateDay);
    ExpectSameOutcome(Program());
    EXPECT_TRUE(FileExists(state_.Roots.UsersFolder() / "Check" / "CR2024.dat"));
}

INSTANTIATE_TEST_SUITE_P(Download, Interruption,
                         testing::Values(Mishap::Cancel, Mishap::LinkError, Mishap::FailedWrite, Mishap::Kill),
                         [](const auto& test) { return kMishapNames[test.index]; });

}  // namespace
}  // namespace sorvan
