#include "tests/support/test_certificates.h"

#include <QFile>
#include <QProcess>

#include <stdexcept>

#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

void Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        throw std::runtime_error(
            (program + " failed: " + QString::fromUtf8(process.readAllStandardError())).toStdString());
    }
}

QByteArray Contents(const Path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error("can't read " + file.string());
    return in.readAll();
}

QString Name(const Path& file) {
    return QString::fromStdString(file.string());
}

TestCertificates Make(const Path& folder) {
    MakeFolders(folder);
    const Path ca_key = folder / "ca.key", ca = folder / "ca.pem", key = folder / "server.key",
               request = folder / "server.csr", server = folder / "server.pem", extensions = folder / "server.ext";
    SaveFile(extensions,
             "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
             "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n");
    Run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
                    "30", "-subj", "/CN=Sorvan test authority", "-keyout", Name(ca_key), "-out", Name(ca)});
    Run("openssl", {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                    "/CN=127.0.0.1", "-keyout", Name(key), "-out", Name(request)});
    Run("openssl", {"x509", "-req", "-in", Name(request), "-CA", Name(ca), "-CAkey", Name(ca_key), "-CAcreateserial",
                    "-days", "30", "-extfile", Name(extensions), "-out", Name(server)});
    return {QSslCertificate(Contents(server)), QSslKey(Contents(key), QSsl::Ec), folder};
}

// Lives as long as the process.
const TempFolder& Scratch() {
    static const TempFolder* const folder = new TempFolder;
    return *folder;
}

}  // namespace

const TestCertificates& TrustedTestCertificates() {
    static const TestCertificates certificates = [] {
        TestCertificates made = Make(Scratch() / "trusted");
        const Path home = Scratch() / "home";
        const Path store = home / ".pki" / "nssdb";
        MakeFolders(store);
        const QString database = "sql:" + Name(store);
        Run("certutil", {"-N", "-d", database, "--empty-password"});
        Run("certutil",
            {"-A", "-d", database, "-n", "Sorvan test authority", "-t", "C,,", "-i", Name(made.Folder / "ca.pem")});
        qputenv("HOME", QByteArray::fromStdString(home.string()));
        return made;
    }();
    return certificates;
}

const TestCertificates& UntrustedTestCertificates() {
    static const TestCertificates certificates = Make(Scratch() / "untrusted");
    return certificates;
}

}  // namespace sorvan
