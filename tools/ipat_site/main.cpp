// ipat_site [--cert FILE --key FILE] INET-ID KANYUSHA PARS PIN [COURSE LABEL]...: serves the stand-in IPAT pages on
// this machine until it is stopped, and prints each bet that reaches it. Without a certificate it speaks plain http,
// which the program accepts only from a host that Deploy.ini's IPATHosts names.
#include <QCoreApplication>
#include <QFile>

#include <iostream>
#include <optional>
#include <string_view>

#include "tools/ipat_site/ipat_site.h"

int main(int argc, char** argv) {
    using namespace sorvan;
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    SiteSetup setup;
    // The name after the option, taken out of the arguments; none when the option isn't there.
    bool option_without_file = false;
    const auto take_name = [&](const QString& option) {
        const qsizetype at = arguments.indexOf(option);
        if (at < 0) return QString();
        if (at + 1 >= arguments.size()) {
            option_without_file = true;
            return QString();
        }
        QString name = arguments[at + 1];
        arguments.remove(at, 2);
        return name;
    };
    const QString certificate_file = take_name("--cert");
    const QString key_file = take_name("--key");
    if (option_without_file || certificate_file.isEmpty() != key_file.isEmpty() || arguments.size() < 4 ||
        arguments.size() % 2 != 0) {
        std::cerr << "usage: ipat_site [--cert FILE --key FILE] INET-ID KANYUSHA PARS PIN [COURSE LABEL]...\n";
        return 2;
    }
    // A certificate asked for and not to be had is said, rather than the pages served over plain http.
    const auto read = [](const QString& name, std::string_view what) -> std::optional<QByteArray> {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly)) return file.readAll();
        std::cerr << "The " << what << " " << name.toStdString()
                  << " can't be read: " << file.errorString().toStdString() << '\n';
        return std::nullopt;
    };
    if (!certificate_file.isEmpty()) {
        const std::optional<QByteArray> certificate = read(certificate_file, "certificate");
        const std::optional<QByteArray> key = read(key_file, "key");
        if (!certificate || !key) return 2;
        setup.Certificate = QSslCertificate(*certificate);
        setup.Key = QSslKey(*key, QSsl::Ec);
        if (setup.Key.isNull()) setup.Key = QSslKey(*key, QSsl::Rsa);
        if (setup.Certificate.isNull() || setup.Key.isNull()) {
            std::cerr << "The certificate " << certificate_file.toStdString() << " or the key "
                      << key_file.toStdString() << " is not one in PEM\n";
            return 2;
        }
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
