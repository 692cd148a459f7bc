// A stand-in for IPAT's earlier betting pages, on this machine: login, notices, menu, vote input, total and balance,
// and the ways in which they can go wrong. It answers while the event loop of its thread runs, and keeps what it has
// received, so that a test can set it beside the reservations.
#pragma once

#include <QObject>
#include <QSslCertificate>
#include <QSslKey>

#include <map>
#include <memory>
#include <vector>

#include "platform/text.h"

class QTcpServer;
class QTcpSocket;

namespace sorvan {

enum class SiteFault {
    None,
    UnknownTitle,  // a page that the steps don't know comes after the login
    NoTitle,       // the notices page has no title
    MissingForm,   // the vote page lacks its boxes
    ForeignHost,   // the login page sends the member pages to another host
    RejectLogin,   // the member login is answered with the login page again
    NoFinish,      // the vote page's finish button says something else
    RefuseBasket,  // the finish button is answered with a page that the steps don't know, and nothing is taken
    ForeignSet,    // the vote page's set button also posts a form to another host
    OtherMenu,     // the main menu's buttons read otherwise, but for the one that ends
    OtherInquiry,  // the inquiry login's button that sends reads otherwise
};

struct SiteLogin {
    Text InetId, Kanyusha, Pars, Pin;
};

struct SiteMeeting {
    Text CourseCode;  // "05"
    Text Label;       // "東京(土)", as the course list shows it
    int Races = 12;   // 1 to Races are offered
};

struct SiteSetup {
    SiteLogin Login;
    std::vector<SiteMeeting> Meetings;
    SiteFault Fault = SiteFault::None;
    // Without them the site speaks plain http.
    QSslCertificate Certificate;
    QSslKey Key;
};

// One bet of the basket that the finish button sent: "jyo=05 race=11 siki=3 kumi=normal maisuu=12 c1=4 c2=9 c3=
// same=0 multi=0", the columns listing their ticked numbers joined by ",".
using SiteBet = std::string;

class IpatSite : public QObject {
    Q_OBJECT

public:
    explicit IpatSite(SiteSetup setup);
    ~IpatSite() override;

    // The start page.
    Text StartAddress() const;
    int Port() const;

    // The bets that reached the site with the finish button, oldest first.
    const std::vector<SiteBet>& Bets() const { return bets_; }
    // The paths asked for, and the form fields that came with them, oldest first. What was typed into the login
    // fields is shown as "*" and its length.
    const std::vector<std::string>& Requests() const { return requests_; }
    // How often each select of the vote page was changed.
    const std::map<std::string, int>& Changes() const { return changes_; }
    bool SawLogin() const { return logged_in_; }

signals:
    // Before the answer goes out.
    void RequestArrived();
    void BetsReceived();

private:
    struct Request {
        std::string Method;
        std::string Path;
        std::map<std::string, std::string> Fields;  // of the query and of a posted form, percent-decoded
    };

    // Without a certificate the site speaks plain http.
    const char* Scheme() const;
    void Accept(QTcpSocket* socket);
    void Read(QTcpSocket& socket);
    std::string Answer(const Request& request);
    void Log(const Request& request);
    std::string VotePage() const;
    // Takes the bets of the basket and the counts of the changes.
    std::string TotalPage(const Request& request);

    SiteSetup setup_;
    std::unique_ptr<QTcpServer> server_;
    std::map<QTcpSocket*, std::string> pending_;
    std::vector<SiteBet> bets_;
    std::vector<std::string> requests_;
    std::map<std::string, int> changes_;
    bool logged_in_ = false;
};

}  // namespace sorvan
