#include <QProcess>
#include <QTcpSocket>

#include "platform/ui/qt_text.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_certificates.h"
#include "tools/ipat_site/ipat_site.h"

namespace sorvan {
namespace {

using testing::ElementsAre;
using testing::Pair;

SiteSetup PlainSetup() {
    SiteSetup setup;
    setup.Login = {"INET0001", "123456789", "R123", "P123"};
    setup.Meetings = {{"05", "東京(土)"_t}};
    return setup;
}

// Sends the request in the given pieces, each after the site has answered to the one before, and returns the status
// line of the reply.
std::string Exchange(const IpatSite& site, const std::vector<std::string>& pieces) {
    QTcpSocket socket;
    QByteArray reply;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { reply += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(site.Port()));
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; })) return "no connection";
    for (const std::string& piece : pieces) {
        socket.write(QByteArray::fromStdString(piece));
        QTest::qWait(50);
    }
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; })) return "no answer";
    return reply.left(reply.indexOf("\r\n")).toStdString();
}

std::string Post(const std::string& path, const std::string& form) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           "content-length: " + std::to_string(form.size()) + "\r\n\r\n" + form;
}

void LogIn(IpatSite& site) {
    ASSERT_EQ(Exchange(site, {Post("/login", "i2=123456789&p2=P123&r=R123")}), "HTTP/1.1 200 OK");
    ASSERT_TRUE(site.SawLogin());
}

TEST(IpatSite, ReadsTheFieldsOfTheQueryAndOfAFormThatComesLater) {
    IpatSite site(PlainSetup());
    const std::string request = Post("/menu?a=1&&b=x+y%21&c", "d=%E6%9D%B1&a=2");
    const std::size_t head = request.find("\r\n\r\n") + 4;
    EXPECT_EQ(Exchange(site, {request.substr(0, head), request.substr(head, 3), request.substr(head + 3)}),
              "HTTP/1.1 404 Not Found");
    EXPECT_THAT(site.Requests(), ElementsAre("POST /menu a=2 b=x y! c= d=東"));
}

TEST(IpatSite, ShowsTheLengthOfWhatWasTypedIntoTheLoginFieldsAlone) {
    IpatSite site(PlainSetup());
    EXPECT_EQ(Exchange(site, {Post("/member", "inetid=INET0001&x=seen")}), "HTTP/1.1 200 OK");
    LogIn(site);
    EXPECT_THAT(site.Requests(), ElementsAre("POST /member inetid=*8 x=seen", "POST /login i2=*9 p2=*4 r=*4"));
}

TEST(IpatSite, RefusesARequestLineWithoutATargetAndGoesOnServing) {
    IpatSite site(PlainSetup());
    for (const std::string line : {"GET", "", "POST"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Exchange(site, {line + "\r\n\r\n"}), "HTTP/1.1 400 Bad Request");
    }
    EXPECT_EQ(Exchange(site, {"GET / HTTP/1.1\r\n\r\n"}), "HTTP/1.1 200 OK");
    EXPECT_THAT(site.Requests(), ElementsAre("GET /"));
}

TEST(IpatSite, TakesEachBetOfTheBasketAndAddsUpTheChanges) {
    IpatSite site(PlainSetup());
    LogIn(site);
    const std::string changes = R"({"JYO":2,"Race":0,"Siki":11,"Kumi":1})";
    const QByteArray form = "bets=" + QByteArray("jyo=05 race=1|jyo=05 race=2||last").toPercentEncoding() +
                            "&changes=" + QByteArray::fromStdString(changes).toPercentEncoding();
    EXPECT_EQ(Exchange(site, {Post("/total", form.toStdString())}), "HTTP/1.1 200 OK");
    EXPECT_THAT(site.Bets(), ElementsAre("jyo=05 race=1", "jyo=05 race=2", "", "last"));
    EXPECT_EQ(
        Exchange(site, {Post("/total", "changes=" + QByteArray("{\"Siki\":3}").toPercentEncoding().toStdString())}),
        "HTTP/1.1 200 OK");
    EXPECT_THAT(site.Bets(), testing::SizeIs(4));
    EXPECT_THAT(site.Changes(), ElementsAre(Pair("JYO", 2), Pair("Kumi", 1), Pair("Race", 0), Pair("Siki", 14)));
}

// A certificate asked for and not to be had is refused, rather than the pages served over plain http.
TEST(IpatSiteProgram, RefusesACertificateItCantUseOrHalfOfOne) {
    const TempFolder folder;
    SaveFile(folder.Root() / "not.pem", "not a certificate");
    const QString certificate = ToQString(TrustedTestCertificates().Folder / "server.pem");
    const QString key = ToQString(TrustedTestCertificates().Folder / "server.key");
    const QString missing = ToQString(folder.Root() / "missing.pem");
    const QString damaged = ToQString(folder.Root() / "not.pem");
    const QStringList login{"INET0001", "123456789", "R123", "P123"};
    const struct {
        QStringList Options;
        std::string Said;
    } refused[] = {
        {{"--cert", certificate}, "usage: ipat_site"},
        {{"--key", key}, "usage: ipat_site"},
        {{"--cert", missing, "--key", key}, "The certificate " + missing.toStdString() + " can't be read: "},
        {{"--cert", certificate, "--key", damaged}, "The certificate " + certificate.toStdString() + " or the key "},
    };
    for (const auto& test : refused) {
        QProcess program;
        program.start(ToQString(BuiltProgram("ipat_site")), test.Options + login);
        ASSERT_TRUE(program.waitForFinished(10'000)) << test.Options.join(' ').toStdString();
        EXPECT_EQ(program.exitCode(), 2) << test.Options.join(' ').toStdString();
        EXPECT_THAT(program.readAllStandardError().toStdString(), testing::StartsWith(test.Said));
    }
    QProcess site;
    site.start(ToQString(BuiltProgram("ipat_site")), QStringList{"--cert", certificate, "--key", key} + login);
    ASSERT_TRUE(site.waitForReadyRead(10'000));
    EXPECT_TRUE(site.readLine().startsWith("https://127.0.0.1:"));
    site.kill();
    site.waitForFinished();
}

}  // namespace
}  // namespace sorvan
