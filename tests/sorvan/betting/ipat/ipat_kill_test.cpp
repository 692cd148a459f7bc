// The program killed at every moment of a run of several bets, and started again to finish it: no bet reaches IPAT
// twice, none is booked twice, and none is lost from both the list and the book.
#include <gmock/gmock.h>

#include <QProcess>

#include <csignal>
#include <set>

#include "tests/sorvan/betting/ipat/ipat_site_fixture.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// What a run leaves in the user's folder, which the next start finds.
const char* const kUserFiles[] = {"IPAT.dat", "IPATnew.dat", "IPAT.dat.new", "IPATmerge.lst", "Baken"};

void CopyUserFiles(const Path& from, const Path& to) {
    for (const char* name : kUserFiles) {
        std::filesystem::remove_all(to / name);
        if (std::filesystem::exists(from / name))
            std::filesystem::copy(from / name, to / name, std::filesystem::copy_options::recursive);
    }
}

std::vector<TouhyouRecord> Reservations() {
    return {IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12),
            IpatBet(BetType::Umaren, BetMethod::Box, {1, 2, 4}, 3),
            IpatBet(BetType::Umatan, BetMethod::Single, {4, 9}, 2)};
}

class RunToTheEnd : public IpatFixture {
public:
    RunToTheEnd() : IpatFixture(false) {}

    // Over the files that an earlier run left.
    void Run(const Path& state, TextView start_page) {
        CopyUserFiles(state, User());
        if (FileExists(InboxFile(User()))) Shared().Windows.RequestReload(SubWindowKind::Touhyou);
        State().Deploy = IniFile("[Services]\nIPATStartPage=" + ToUtf8(start_page) + "\n");
        TTouhyouForm& window = OpenReservations();
        auto& vote = FindIn<QWidget>(window, "GB_IPAT");
        if (vote.isEnabled()) {
            ClickButton(window, "GB_IPAT");
            WaitForTheEnd();
        }
        window.close();
        QApplication::processEvents();
        CopyUserFiles(User(), state);
    }
};

// Run by the test below in a process of its own, which it kills.
TEST(IpatKill, Child) {
    const QByteArray state = qgetenv("SORVAN_IPAT_STATE");
    if (state.isEmpty()) GTEST_SKIP() << "started only by the test of the kill";
    RunToTheEnd program;
    const Path user = program.User();
    std::cout << "home=" << program.Home.Root().string() << "\nuser=" << user.string() << std::endl;
    const int kill_at = qEnvironmentVariableIntValue("SORVAN_KILL_AT_WRITE");
    int writes = 0;
    const FileWatch kill([&](FileAccess access, const Path& file) {
        const bool ours = file.string().starts_with(user.string());
        if (access != FileAccess::Read && ours && kill_at > 0 && ++writes == kill_at) raise(SIGKILL);
    });
    program.Run(state.toStdString(), Text::FromUtf8(qgetenv("SORVAN_IPAT_SITE").toStdString()));
}

struct Moment {
    const char* Kind;  // "write" of the user's files, or "request" to the site
    int Number;
};

// Killed at a write of the user's files, or at a request to the site: two tests, so that each has its own time.
class IpatKillTest : public testing::TestWithParam<const char*> {
protected:
    // False when the run was over before the moment came.
    bool RunKilled(IpatSite& site, const Path& state, Moment moment) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SORVAN_IPAT_STATE", QString::fromStdString(state.string()));
        environment.insert("SORVAN_DISPLAY_LENT", "1");
        environment.insert("SORVAN_IPAT_SITE", QString::fromStdString(ToUtf8(site.StartAddress())));
        if (moment.Kind == std::string_view("write"))
            environment.insert("SORVAN_KILL_AT_WRITE", QString::number(moment.Number));
        child.setProcessEnvironment(environment);
        int requests = 0;
        const auto connection = QObject::connect(&site, &IpatSite::RequestArrived, [&] {
            if (moment.Kind == std::string_view("request") && ++requests == moment.Number) {
                ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            }
        });
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=IpatKill.Child"});
        QEventLoop loop;
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        if (child.state() != QProcess::NotRunning) loop.exec();
        QObject::disconnect(connection);
        const bool killed = child.exitStatus() == QProcess::CrashExit;
        // The killed program's folder is where it left it; its user files are the state to start from.
        const std::string output = child.readAllStandardOutput().toStdString();
        const auto line = [&](std::string_view key) {
            const std::size_t at = output.find(key);
            return at == std::string::npos ? std::string()
                                           : output.substr(at + key.size(), output.find('\n', at) - at - key.size());
        };
        if (const std::string user = line("user="); !user.empty()) CopyUserFiles(user, state);
        if (const std::string home = line("home="); killed && !home.empty()) std::filesystem::remove_all(home);
        return killed;
    }
};

TEST_P(IpatKillTest, NoBetReachesTheSiteOrTheBookTwice) {
    IpatSite site(IpatSiteSetup());
    const char* const kind = GetParam();
    for (int number = 1;; ++number) {
        ASSERT_LT(number, 60);
        SCOPED_TRACE(testing::Message() << "killed at " << kind << " " << number);
        const TempFolder state;
        std::string inbox;
        for (const TouhyouRecord& record : Reservations()) inbox += EncodeTouhyou(record);
        SaveFile(state / "IPATnew.dat", inbox);
        const std::size_t before = site.Bets().size();
        const bool killed = RunKilled(site, state.Root(), {kind, number});
        {
            RunToTheEnd program;
            program.Run(state.Root(), site.StartAddress());
        }
        const std::vector<SiteBet> bets(site.Bets().begin() + static_cast<std::ptrdiff_t>(before), site.Bets().end());
        const std::set<SiteBet> distinct(bets.begin(), bets.end());
        EXPECT_EQ(distinct.size(), bets.size()) << "a bet reached the site twice";
        EXPECT_LE(bets.size(), 3U);
        RecoverBook(state.Root());
        const std::string tickets = ReadFile(BakenTicketFile(state.Root(), kIpatRace)).value_or("");
        std::map<int, int> units;  // by bet type
        for (std::size_t at = 0; at + 104 <= tickets.size(); at += 104)
            units[DecodeBaken(std::string_view(tickets).substr(at, 104))->BetType] +=
                DecodeBaken(std::string_view(tickets).substr(at, 104))->Units;
        for (const TouhyouRecord& record : Reservations()) {
            EXPECT_LE(units[record.BetType], record.Units) << "booked twice: type " << int{record.BetType};
        }
        // Whatever was booked went to the site.
        EXPECT_LE(tickets.size() / 104, bets.size());
        // A run that wasn't killed left no files behind to look at.
        if (!killed) break;
        // And no reservation is lost: what isn't booked is still in the list, for the user to vote again.
        const std::string list = ReadFile(state / "IPAT.dat").value_or("");
        std::set<int> listed;  // bet types
        for (std::size_t at = 0; at + 160 <= list.size(); at += 160)
            listed.insert(DecodeTouhyou(std::string_view(list).substr(at, 160))->BetType);
        for (const TouhyouRecord& record : Reservations()) {
            EXPECT_TRUE(units[record.BetType] > 0 || listed.contains(record.BetType))
                << "lost: type " << int{record.BetType};
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, IpatKillTest, testing::Values("write", "request"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace sorvan
