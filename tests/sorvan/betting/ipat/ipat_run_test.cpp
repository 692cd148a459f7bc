#include "sorvan/betting/ipat_run.h"

#include <gmock/gmock.h>

#include <set>

#include "tests/sorvan/betting/ipat/ipat_site_fixture.h"

namespace sorvan {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using enum TouhyouStatus;

const Text& LoginFailure() {
    static const Text text =
        "IPAT投票ページへのログインに失敗しました。\nINET-"
        "ID等の設定間違い、投票受付時間外、通信エラー、IPAT投票ページ構成の変更の\n"
        "いずれかの原因が考えられますので、ご確認下さい。"_t;
    return text;
}

// No login text is anywhere under the program's folder, in the clear.
void ExpectNoSecretWritten(const Path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.file_size() > 50'000'000) continue;
        const std::string content = ReadFile(entry.path()).value_or("");
        for (const Text& secret : kIpatLogin) {
            EXPECT_EQ(content.find(secret.Bytes()), std::string::npos) << entry.path() << " holds " << secret;
        }
    }
}

class IpatEntry : public testing::Test, public IpatFixture {
protected:
    // The bets reserved, and a run of them started against the site; it goes on while the caller waits.
    TTouhyouForm& StartRun(const IpatSite& site, const std::vector<TouhyouRecord>& bets) {
        UseSite(site);
        Reserve(bets);
        TTouhyouForm& window = OpenReservations();
        ClickButton(window, "GB_IPAT");
        return window;
    }
    // A win and a place bet reserved, and a run of them against the site, to its end.
    TTouhyouForm& RunTwoBets(const IpatSite& site) {
        TTouhyouForm& window = StartRun(site, {IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12),
                                               IpatBet(BetType::Fukusho, BetMethod::Single, {3}, 1)});
        EXPECT_TRUE(WaitForTheEnd());
        return window;
    }
};

// A bet with its axes and the numbers of each leg.
TouhyouRecord LegBet(BetType type, BetMethod method, Kumiban axis, std::vector<std::vector<int>> legs, int points,
                     bool multi = false) {
    TouhyouRecord record = IpatBet(type, method, {}, 1);
    record.SetJiku(axis);
    for (std::size_t leg = 0; leg < legs.size(); ++leg)
        for (const int n : legs[leg]) record.Selection[leg][static_cast<std::size_t>(n - 1)] = 1;
    record.Points = points;
    record.Multi = multi ? 1 : 0;
    return record;
}

TEST_F(IpatEntry, EntersTheReservedBetsOnceAndStopsOnTheTotalPage) {
    IpatSite site(IpatSiteSetup());
    TTouhyouForm& window =
        StartRun(site, {IpatBet(BetType::Umatan, BetMethod::Single, {4, 9}, 2),
                        IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12),
                        IpatBet(BetType::Umaren, BetMethod::Box, {1, 2, 4}, 3),
                        IpatBet(BetType::Fukusho, BetMethod::Single, {5}, 1, Horyu),
                        IpatBet(BetType::Wakuren, BetMethod::Single, {3, 3}, 4),
                        LegBet(BetType::Umatan, BetMethod::OneAxis, {-1, 6, -1}, {{1, 2}}, 2),
                        LegBet(BetType::Sanrenpuku, BetMethod::Formation, kNoKumiban, {{1}, {2, 3}, {3, 4, 5}}, 5),
                        LegBet(BetType::Sanrentan, BetMethod::TwoAxis, {2, -1, 8}, {{}, {1, 4}}, 12, true)});
    ASSERT_TRUE(WaitForTheEnd());

    EXPECT_THAT(site.Bets(), ElementsAre("jyo=05 race=11 siki=0 kumi=normal maisuu=12 c1=3 c2= c3= same=0 multi=0",
                                         "jyo=05 race=11 siki=2 kumi=normal maisuu=4 c1=3 c2= c3= same=1 multi=0",
                                         "jyo=05 race=11 siki=3 kumi=box maisuu=3 c1=1,2,4 c2= c3= same=0 multi=0",
                                         "jyo=05 race=11 siki=5 kumi=normal maisuu=2 c1=4 c2=9 c3= same=0 multi=0",
                                         "jyo=05 race=11 siki=5 kumi=2nd maisuu=1 c1=6 c2=1,2 c3= same=0 multi=0",
                                         "jyo=05 race=11 siki=6 kumi=formation maisuu=1 c1=1 c2=2,3 c3=3,4,5 same=0 "
                                         "multi=0",
                                         "jyo=05 race=11 siki=7 kumi=13 maisuu=1 c1=2 c2=8 c3=1,4 same=0 multi=1"));
    // The course and the race are chosen once, the type for each change of type, the method for every bet.
    EXPECT_EQ(site.Changes().at("JYO"), 1);
    EXPECT_EQ(site.Changes().at("Race"), 1);
    EXPECT_EQ(site.Changes().at("Siki"), 6);
    EXPECT_EQ(site.Changes().at("Kumi"), 7);
    ASSERT_THAT(site.Requests(), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(site.Requests().back(), HasSubstr("POST /total"));
    EXPECT_THAT(Messages.TakeMessages(),
                ElementsAre("投票内容を確認後、合計金額を入力して「投票」ボタンを押して下さい。"_t));
    EXPECT_EQ(Statuses(window),
              (Lines{" 投票 "_t, " 投票 "_t, " 投票 "_t, " 投票 "_t, " 投票 "_t, " 投票 "_t, " 投票 "_t, " 保留 "_t}));
    EXPECT_FALSE(FindIn<QWidget>(window, "GB_IPAT").isEnabled());
    EXPECT_TRUE(FindIn<QWidget>(window, "P_Brows").isVisible());
    EXPECT_EQ(Book().size(), 7U);
    // The list on disk no longer holds what was entered.
    const std::string saved = *ReadFile(ReservationFile(User()));
    ASSERT_EQ(saved.size(), 160U);
    EXPECT_EQ(DecodeTouhyou(saved)->Status, static_cast<std::uint8_t>(Horyu));

    // What the login pages were sent is counted, never shown.
    EXPECT_THAT(site.Requests(), testing::Contains(HasSubstr("POST /member inetid=*8")));
    EXPECT_THAT(site.Requests(), testing::Contains(HasSubstr("POST /login i2=*9 p2=*4 r=*4")));
    window.close();
    Close();
    ExpectNoSecretWritten(Home.Root());
}

// Races of two courses reach the site in the order of their post times, each course and race chosen anew where it
// changes; what was held, deleted or run on an earlier day is neither sent nor booked.
TEST_F(IpatEntry, EntersSeveralRacesInTheOrderOfTheirPostTimes) {
    const auto at = [](TouhyouRecord record, TextView post) {
        record.PostTime = Text(post);
        return record;
    };
    IpatSite site(IpatSiteSetup());
    TTouhyouForm& window = StartRun(
        site, {at(IpatBet(BetType::Tansho, BetMethod::Single, {15}, 3), "1540"),
               at(IpatBet(BetType::Umaren, BetMethod::Single, {10, 16}, 2, Yoyaku, "2025112908050711"), "1535"),
               at(IpatBet(BetType::Fukusho, BetMethod::Single, {2}, 1, Horyu, "2025112905050710"), "1505"),
               at(IpatBet(BetType::Wide, BetMethod::Box, {11, 12, 13}, 4, Yoyaku, "2025112905050710"), "1505"),
               at(IpatBet(BetType::Tansho, BetMethod::Single, {7}, 5, Sakujo, "2025112905050710"), "1505"),
               at(IpatBet(BetType::Tansho, BetMethod::Single, {1}, 1, Yoyaku, "2025112205050711"), "1540")});
    ASSERT_TRUE(WaitForTheEnd());

    EXPECT_THAT(site.Bets(), ElementsAre("jyo=05 race=10 siki=4 kumi=box maisuu=4 c1=11,12,13 c2= c3= same=0 multi=0",
                                         "jyo=08 race=11 siki=3 kumi=normal maisuu=2 c1=10,16 c2= c3= same=0 multi=0",
                                         "jyo=05 race=11 siki=0 kumi=normal maisuu=3 c1=15 c2= c3= same=0 multi=0"));
    EXPECT_EQ(site.Changes().at("JYO"), 3);
    EXPECT_EQ(site.Changes().at("Race"), 3);
    const std::vector<BakenRecord> book = Book();
    ASSERT_EQ(book.size(), 3U);
    std::multiset<Text> booked;
    for (const BakenRecord& ticket : book) booked.insert(Text(ticket.RaceKey));
    EXPECT_EQ(booked, (std::multiset<Text>{"2025112905050710", "2025112905050711", "2025112908050711"}));
    Lines statuses = Statuses(window);
    std::ranges::sort(statuses);
    EXPECT_EQ(statuses, (Lines{" 削除 "_t, " 締切 "_t, " 投票 "_t, " 投票 "_t, " 投票 "_t, " 保留 "_t}));
}

// A page that takes only some of the bets: a race whose sale has closed today, and a course that isn't held. Only
// what the page took is booked; the bet on the course not held stays in the list, to be reserved again.
TEST_F(IpatEntry, BooksOnlyWhatThePageTook) {
    SiteSetup setup = IpatSiteSetup();
    for (SiteMeeting& meeting : setup.Meetings) meeting.Races = 10;
    IpatSite site(setup);
    TTouhyouForm& window =
        StartRun(site, {IpatBet(BetType::Tansho, BetMethod::Single, {15}, 3),
                        IpatBet(BetType::Tansho, BetMethod::Single, {4}, 1, Yoyaku, "2025112905050710"),
                        IpatBet(BetType::Tansho, BetMethod::Single, {5}, 1, Yoyaku, "2025112906050710")});
    ASSERT_TRUE(WaitForTheEnd());

    EXPECT_THAT(site.Bets(), ElementsAre("jyo=05 race=10 siki=0 kumi=normal maisuu=1 c1=4 c2= c3= same=0 multi=0"));
    const std::vector<BakenRecord> book = Book();
    ASSERT_EQ(book.size(), 1U);
    EXPECT_EQ(book[0].RaceKey, "2025112905050710");
    Lines statuses = Statuses(window);
    std::ranges::sort(statuses);
    EXPECT_EQ(statuses, (Lines{" 失敗 "_t, " 締切 "_t, " 投票 "_t}));
    const std::string saved = *ReadFile(ReservationFile(User()));
    ASSERT_EQ(saved.size(), 160U);
    EXPECT_EQ(DecodeTouhyou(saved)->Status, static_cast<std::uint8_t>(Shippai));
    EXPECT_EQ(DecodeTouhyou(saved)->RaceKey, "2025112906050710");
}

// A page that takes none of the bets: the run says that no race could be bet on, sends no finish and books nothing,
// and the bet stays in the list, to be reserved again.
TEST_F(IpatEntry, APageThatTakesNoBetSaysSoAndBooksNothing) {
    IpatSite site(IpatSiteSetup());
    TTouhyouForm& window =
        StartRun(site, {IpatBet(BetType::Tansho, BetMethod::Single, {5}, 1, Yoyaku, "2025112906050710")});
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_THAT(site.Bets(), testing::IsEmpty());
    EXPECT_THAT(site.Requests(), testing::Not(testing::Contains(HasSubstr("POST /total"))));
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("投票可能なレースがありません。"_t));
    EXPECT_TRUE(Book().empty());
    EXPECT_EQ(Statuses(window), Lines{" 失敗 "_t});
    EXPECT_EQ(DecodeTouhyou(ReadFile(ReservationFile(User())).value_or(""))->Status,
              static_cast<std::uint8_t>(Shippai));
}

// At the limits of one entry, 1,000,000 yen in 50 reservations, the run goes through and every bet is sent once.
TEST_F(IpatEntry, EntersFiftyBetsOfAMillionYen) {
    std::vector<TouhyouRecord> bets{IpatBet(BetType::Tansho, BetMethod::Single, {18}, 9951)};
    for (int n = 1; n < 50; ++n) bets.push_back(IpatBet(BetType::Fukusho, BetMethod::Single, {n % 18 + 1}, 1));
    IpatSite site(IpatSiteSetup());
    TTouhyouForm& window = StartRun(site, bets);
    ASSERT_TRUE(WaitForTheEnd(120000));

    EXPECT_THAT(Messages.TakeMessages(),
                ElementsAre("投票内容を確認後、合計金額を入力して「投票」ボタンを押して下さい。"_t));
    ASSERT_EQ(site.Bets().size(), 50U);
    EXPECT_EQ(site.Bets().front(), "jyo=05 race=11 siki=0 kumi=normal maisuu=9951 c1=18 c2= c3= same=0 multi=0");
    EXPECT_EQ(site.Bets().back(), "jyo=05 race=11 siki=1 kumi=normal maisuu=1 c1=14 c2= c3= same=0 multi=0");
    // The same bet made twice is one ticket of the units of both.
    std::int64_t booked = 0;
    for (const BakenRecord& ticket : Book()) booked += ticket.Stake();
    EXPECT_EQ(booked, 1'000'000);
    EXPECT_EQ(Statuses(window), Lines(50, " 投票 "_t));
}

TEST_F(IpatEntry, ReachesTheBalancePage) {
    IpatSite site(IpatSiteSetup());
    UseSite(site);
    TTouhyouForm& window = OpenReservations();
    ClickButton(window, "GB_Zandaka");
    ASSERT_TRUE(WaitForTheEnd());
    ASSERT_THAT(site.Requests(), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(site.Requests().back(), HasSubstr("POST /balance"));
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    EXPECT_TRUE(FindIn<QWidget>(window, "P_Brows").isVisible());
}

// A menu or an inquiry login whose buttons read otherwise than they did: the run says which page it failed to reach,
// that the site's pages may have changed, and enters nothing.
TEST_F(IpatEntry, APageWhoseButtonsReadOtherwiseEndsTheRunSayingWhichPage) {
    const Text changed = "IPATページのデザインが変更された可能性があります。"_t;
    const struct {
        SiteFault Fault;
        const char* Button;
        Text Message;
    } cases[] = {
        {SiteFault::OtherMenu, "GB_IPAT", "投票入力ページの表示に失敗しました。\n"_t + changed},
        {SiteFault::OtherMenu, "GB_Zandaka", "照会メニューページの表示に失敗しました。\n"_t + changed},
        {SiteFault::OtherInquiry, "GB_Zandaka", "残高確認ページの表示に失敗しました。\n"_t + changed},
    };
    Reserve({IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        IpatSite site(IpatSiteSetup(c.Fault));
        UseSite(site);
        TTouhyouForm& window = OpenReservations();
        ClickButton(window, c.Button);
        ASSERT_TRUE(WaitForTheEnd());
        EXPECT_THAT(Messages.TakeMessages(), ElementsAre(c.Message));
        EXPECT_TRUE(site.Bets().empty());
        EXPECT_THAT(site.Requests(), testing::Not(testing::Contains(HasSubstr("POST /balance"))));
        EXPECT_EQ(Statuses(window), (Lines{" 予約 "_t}));
        window.close();
    }
}

TEST_F(IpatEntry, WithoutAStartPageNeitherButtonWorks) {
    TTouhyouForm& window = OpenReservations();
    EXPECT_FALSE(FindIn<QWidget>(window, "GB_IPAT").isEnabled());
    EXPECT_FALSE(FindIn<QWidget>(window, "GB_Zandaka").isEnabled());
}

struct Mishap {
    const char* Name;
    SiteFault Fault;
    bool Untrusted = false;
    const char* Hosts = "";
    bool Plain = false;
};

// A listing or a failure names the case, rather than show its bytes with the padding between its members.
void PrintTo(const Mishap& mishap, std::ostream* out) {
    *out << mishap.Name;
}

class IpatMishap : public testing::TestWithParam<Mishap>, public IpatFixture {};

// Each ends the run with the login failure, nothing typed where it doesn't belong, and the program free again.
TEST_P(IpatMishap, EndsTheRunWithTheLoginFailure) {
    SiteSetup setup = IpatSiteSetup(GetParam().Fault);
    if (GetParam().Plain) setup.Certificate = QSslCertificate();
    if (GetParam().Untrusted) {
        setup.Certificate = UntrustedTestCertificates().Server;
        setup.Key = UntrustedTestCertificates().Key;
    }
    IpatSite site(setup);
    UseSite(site, Text::FromUtf8(GetParam().Hosts));
    Reserve({IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12)});
    TTouhyouForm& window = OpenReservations();
    ClickButton(window, "GB_IPAT");
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre(LoginFailure()));
    EXPECT_TRUE(site.Bets().empty());
    EXPECT_EQ(Statuses(window), (Lines{" 予約 "_t}));
    EXPECT_FALSE(FindIn<QWidget>(window, "P_Brows").isVisible());
    int logins = 0;
    for (const std::string& request : site.Requests()) logins += request.starts_with("POST /login") ? 1 : 0;
    EXPECT_LE(logins, 1);
    if (GetParam().Fault == SiteFault::None || GetParam().Fault == SiteFault::ForeignHost) {
        EXPECT_EQ(logins, 0);
    }
    // The INET-ID's form would have taken it to the other host.
    if (GetParam().Fault == SiteFault::ForeignHost) {
        EXPECT_THAT(site.Requests(), testing::Not(testing::Contains(HasSubstr("inetid="))));
    }
    window.close();
    Close();
    ExpectNoSecretWritten(Home.Root());
}

INSTANTIATE_TEST_SUITE_P(Pages, IpatMishap,
                         testing::Values(Mishap{"UnknownTitle", SiteFault::UnknownTitle},
                                         Mishap{"RejectedLogin", SiteFault::RejectLogin},
                                         Mishap{"ForeignHost", SiteFault::ForeignHost},
                                         Mishap{"BadCertificate", SiteFault::None, true},
                                         Mishap{"HostNotListed", SiteFault::None, false, "localhost"},
                                         Mishap{"PlainHttpNotNamed", SiteFault::None, false, "", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IpatEntry, ABrokenPageWritesTheFailureEvenWhereItCantBeWritten) {
    IpatSite site(IpatSiteSetup(SiteFault::MissingForm));
    TTouhyouForm& window = StartRun(site, {IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12),
                                           IpatBet(BetType::Umaren, BetMethod::Box, {1, 2}, 1)});
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("投票入力に失敗しました。"_t));
    const std::string failure = ReadFile(State().Roots.ProgramFolder / "IPATerror.txt").value_or("");
    EXPECT_THAT(failure, HasSubstr(std::string(Text("<title>IPAT投票入力</title>"_t).Bytes())));
    EXPECT_THAT(failure, testing::EndsWith("(7)\r\n"));
    EXPECT_EQ(Statuses(window), (Lines{" 予約 "_t, " 予約 "_t}));

    // Again, with a folder that refuses the file.
    const Path file = State().Roots.ProgramFolder / "IPATerror.txt";
    const FileWatch refuse([&](FileAccess access, const Path& path) {
        if (access == FileAccess::Write && path == file) throw FileError(path, "read-only");
    });
    ClickButton(window, "GB_IPAT");
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre("投票入力に失敗しました。"_t));
    EXPECT_FALSE(State().Busy);
}

TEST_F(IpatEntry, AnAbortOrAnUnknownFinishButtonLeavesTheEnteredRowsFailed) {
    IpatSite site(IpatSiteSetup(SiteFault::NoFinish));
    TTouhyouForm& window = RunTwoBets(site);
    EXPECT_THAT(Messages.TakeMessages(),
                ElementsAre("投票入力に失敗しました。\nIPATページのデザイン等が変更された可能性があります。"_t));
    EXPECT_EQ(Statuses(window), (Lines{" 失敗 "_t, " 失敗 "_t}));
    EXPECT_TRUE(Book().empty());
    EXPECT_TRUE(site.Bets().empty());
}

// The bets were in the page, but IPAT took none of them: they must not stand as voted, to vanish at the next save.
TEST_F(IpatEntry, AFinishButtonAnsweredWithAnUnknownPageLeavesTheEnteredRowsFailed) {
    IpatSite site(IpatSiteSetup(SiteFault::RefuseBasket));
    TTouhyouForm& window = RunTwoBets(site);
    EXPECT_THAT(Messages.TakeMessages(), ElementsAre(LoginFailure()));
    EXPECT_EQ(Statuses(window), (Lines{" 失敗 "_t, " 失敗 "_t}));
    EXPECT_TRUE(Book().empty());
    EXPECT_TRUE(site.Bets().empty());
    EXPECT_EQ(ReadFile(ReservationFile(User())).value_or("").size(), 320U);
}

TEST_F(IpatEntry, AnAbortBetweenTwoBetsSendsAndBooksNone) {
    IpatSite site(IpatSiteSetup());
    UseSite(site);
    Reserve({IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12), IpatBet(BetType::Fukusho, BetMethod::Single, {3}, 1),
             IpatBet(BetType::Umaren, BetMethod::Single, {3, 4}, 1)});
    TTouhyouForm& window = OpenReservations();
    // Clicked once the first bet is in the page, while the input goes on.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (window.List().Cell(touhyou_column::kStatus, 1) != " 投票 "_t) return;
        poll.stop();
        QTest::mouseClick(&FindIn<QAbstractButton>(window, "BB_Chushi"), Qt::LeftButton);
    });
    poll.start(5);
    ClickButton(window, "GB_IPAT");
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_THAT(Messages.TakeMessages(),
                ElementsAre("投票入力を中止しました。\nやり直す場合は、ステータスを「予約」に変更して下さい。"_t));
    const Lines statuses = Statuses(window);
    EXPECT_EQ(statuses.front(), " 失敗 "_t);
    EXPECT_EQ(statuses.back(), " 予約 "_t);
    EXPECT_THAT(statuses, testing::Not(testing::Contains(" 投票 "_t)));
    EXPECT_TRUE(Book().empty());
    EXPECT_TRUE(site.Bets().empty());
}

// The run is closed by a form sent elsewhere while the only bet is entered: it isn't left standing as voted with
// nothing to book it.
TEST_F(IpatEntry, ARunClosedDuringTheLastBetLeavesItFailed) {
    IpatSite site(IpatSiteSetup(SiteFault::ForeignSet));
    TTouhyouForm& window = StartRun(site, {IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12)});
    ASSERT_TRUE(WaitForTheEnd());
    QTest::qWait(1500);
    // One failure is said: which one depends on whether the close or the interrupted input step is seen first.
    EXPECT_THAT(Messages.TakeMessages(),
                ElementsAre(testing::AnyOf(LoginFailure(), Text("投票入力に失敗しました。"_t))));
    EXPECT_EQ(Statuses(window), (Lines{" 失敗 "_t}));
    EXPECT_TRUE(Book().empty());
    EXPECT_EQ(ReadFile(ReservationFile(User())).value_or("").size(), 160U);
}

TEST_F(IpatEntry, APageWithoutATitleWaitsForTheAbort) {
    IpatSite site(IpatSiteSetup(SiteFault::NoTitle));
    TTouhyouForm& window = StartRun(site, {IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12)});
    EXPECT_FALSE(WaitForTheEnd(8000));
    auto& abort = FindIn<QAbstractButton>(window, "BB_Chushi");
    ASSERT_TRUE(abort.isVisible());
    QTest::mouseClick(&abort, Qt::LeftButton);
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_THAT(Messages.TakeMessages(),
                ElementsAre("投票入力を中止しました。\nやり直す場合は、ステータスを「予約」に変更して下さい。"_t));
    EXPECT_EQ(Statuses(window), (Lines{" 予約 "_t}));
}

// The session ends while the run waits for a page that never comes: the run stops as the user's abort would stop it,
// and the program closes rather than waiting for ever.
TEST_F(IpatEntry, TheSessionsEndAbortsARunThatWaitsAndCloses) {
    IpatSite site(IpatSiteSetup(SiteFault::NoTitle));
    StartRun(site, {IpatBet(BetType::Tansho, BetMethod::Single, {3}, 12)});
    EXPECT_FALSE(WaitForTheEnd(3000));
    Main().EndSession();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }, 20'000));
    EXPECT_FALSE(State().Busy);
    // The window has gone, and its list was saved as it closed, with the bet still to be entered.
    const std::optional<TouhyouRecord> kept = DecodeTouhyou(ReadFile(ReservationFile(User())).value_or(""));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Status, static_cast<std::uint8_t>(Yoyaku));
    EXPECT_TRUE(site.Bets().empty());
}

}  // namespace
}  // namespace sorvan
