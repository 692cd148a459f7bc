#include "platform/http/http_get.h"

#include <gmock/gmock.h>

#include <QAbstractEventDispatcher>
#include <QTest>

#include "tests/support/loopback_server.h"

namespace sorvan {
namespace {

using namespace std::chrono_literals;

TEST(HttpGet, BringsTheDocumentAndNamesTheAgent) {
    const LoopbackServer site([](const std::string&) { return LoopbackServer::Response("Version=1090"); });
    EXPECT_EQ(HttpGet({.Address = site.Address("/v.txt"), .Agent = "Tester"}), "Version=1090");
    EXPECT_THAT(site.Requests(), testing::ElementsAre(testing::AllOf(testing::StartsWith("GET /v.txt "),
                                                                     testing::HasSubstr("User-Agent: Tester"))));
}

TEST(HttpGet, WaitsOnlyForTheBytesWantedAndOnlyUntilTheTimeOut) {
    const LoopbackServer site([](const std::string&) { return "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nabcdef"; });
    EXPECT_EQ(HttpGet({.Address = site.Address("/"), .MaxBytes = 4}), "abcd");
    EXPECT_EQ(HttpGet({.Address = site.Address("/"), .TimeOut = 100ms}), std::nullopt);
}

TEST(HttpGet, GivesNothingForErrorsAndOtherSchemes) {
    std::string address;
    {
        const LoopbackServer site([](const std::string&) { return LoopbackServer::Response("Version=9999", 404); });
        address = site.Address("/");
        EXPECT_EQ(HttpGet({.Address = address, .MaxBytes = 4}), std::nullopt);
    }
    EXPECT_EQ(HttpGet({.Address = address}), std::nullopt);
    EXPECT_EQ(HttpGet({.Address = "file:///etc/hosts"}), std::nullopt);
}

// What HttpGetLater hands over, once the answer is in.
std::optional<std::string> GetLater(const HttpRequest& request) {
    QObject context;
    std::optional<std::optional<std::string>> answer;
    HttpGetLater(request, context, [&answer](std::optional<std::string> document) { answer = std::move(document); });
    EXPECT_FALSE(answer.has_value()) << "the caller goes on at once";
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 20'000));
    return answer.value_or("no answer");
}

// The time-out ends with the request: one left in the event loop after each answer stayed there for its whole time.
TEST(HttpGet, LeavesNoTimerBehindEitherWay) {
    const LoopbackServer site([](const std::string&) { return LoopbackServer::Response("Version=1090"); });
    const auto timers = [] { return QAbstractEventDispatcher::instance()->children().size(); };
    for (const auto get : {&HttpGet, &GetLater}) {
        const auto before = timers();
        for (int request = 0; request < 5; ++request) EXPECT_EQ(get({.Address = site.Address("/")}), "Version=1090");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(timers(), before) << (get == &HttpGet ? "waiting" : "later");
    }
}

TEST(HttpGetLater, AnswersLaterWithWhatHttpGetWouldGive) {
    const LoopbackServer site([](const std::string& request) {
        return request.starts_with("GET /missing") ? LoopbackServer::Response("gone", 404)
                                                   : LoopbackServer::Response("<asx>.wmv</asx>");
    });
    EXPECT_EQ(GetLater({.Address = site.Address("/index.asx")}), "<asx>.wmv</asx>");
    EXPECT_EQ(GetLater({.Address = site.Address("/missing.asx")}), std::nullopt);
    EXPECT_EQ(GetLater({.Address = "file:///etc/hosts"}), std::nullopt);
    const LoopbackServer silent([](const std::string&) { return "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n"; });
    EXPECT_EQ(GetLater({.Address = silent.Address("/"), .TimeOut = 100ms}), std::nullopt);
    const LoopbackServer endless(
        [](const std::string&) { return "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nabcdef"; });
    EXPECT_EQ(GetLater({.Address = endless.Address("/"), .MaxBytes = 4, .TimeOut = 4s}), "abcd")
        << "the bytes wanted, without waiting for the rest";
}

}  // namespace
}  // namespace sorvan
