// Certificates made for the tests' own web sites on this machine.
#pragma once

#include <QSslCertificate>
#include <QSslKey>

#include "platform/files.h"

namespace sorvan {

struct TestCertificates {
    QSslCertificate Server;  // for 127.0.0.1 and localhost
    QSslKey Key;
    Path Folder;  // where the files are: ca.pem, server.pem and server.key
};

// Signed by an authority of the test's own, which only this process trusts: the first call makes a certificate
// store for it and points HOME there, so it must come before the first browser starts.
const TestCertificates& TrustedTestCertificates();
// Signed by an authority that nobody trusts.
const TestCertificates& UntrustedTestCertificates();

}  // namespace sorvan
