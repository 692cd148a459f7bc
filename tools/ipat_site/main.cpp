// ipat_site [--cert FILE --key FILE] INET-ID KANYUSHA PARS PIN [COURSE LABEL]...: serves the stand-in IPAT pages on
// this machine until it is stopped, and prints each bet that reaches it. Without a certificate it speaks plain http,
// which the program accepts only from a host that Deploy.ini's IPATHosts names.
#include <QCoreApplication>
#include <QFile>

#include <iostream>

#include "tools/ipat_site/ipat_site.h"

int main(int argc, char** argv) {
    using namespace sorvan;
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    SiteSetup setup;
    const auto take_file = [&](const QString& option) {
        const qsizetype at = arguments.indexOf(option);
        if (at < 0 || at + 1 >= arguments.size()) return QByteArray();
        QFile file(arguments[at + 1]);
        arguments.remove(at, 2);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray certificate = take_file("--cert");
    const QByteArray key = take_file("--key");
    if (arguments.size() < 4 || arguments.size() % 2 != 0) {
        std::cerr << "usage: ipat_site [--cert FILE --key FILE] INET-ID KANYUSHA PARS PIN [COURSE LABEL]...\n";
        return 2;
    }
    if (!certificate.isEmpty()) {
        setup.Certificate = QSslCertificate(certificate);
        setup.Key = QSslKey(key, QSsl::Ec);
        if (setup.Key.isNull()) setup.Key = QSslKey(key, QSsl::Rsa);
    }
    const auto text = [](const QString& s) { return Text::FromUtf8(s.toStdString()); };
    setup.Login = {text(arguments[0]), text(arguments[1]), text(arguments[2]), text(arguments[3])};
    for (qsizetype at = 4; at + 1 < arguments.size(); at += 2)
        setup.Meetings.push_back({text(arguments[at]), text(arguments[at + 1])});
    if (setup.Meetings.empty()) setup.Meetings = {{"05", "東京(土)"_t}, {"08", "京都(土)"_t}};
    IpatSite site(std::move(setup));
    std::cout << ToUtf8(site.StartAddress()) << std::endl;
    QObject::connect(&site, &IpatSite::BetsReceived, [&site] {
        for (const SiteBet& bet : site.Bets()) std::cout << bet << '\n';
        std::cout << std::flush;
    });
    return application.exec();
}
