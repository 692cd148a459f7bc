// The program over the sample season with the stand-in IPAT site beside it, and reservations to enter.
#pragma once

#include <QEventLoop>
#include <QTimer>

#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/reservation_list.h"
#include "sorvan/betting/touhyou_form.h"
#include "tests/support/reservations.h"
#include "tests/support/running_program.h"
#include "tests/support/test_certificates.h"
#include "tests/support/widget_driver.h"
#include "tools/ipat_site/ipat_site.h"

namespace sorvan {

inline constexpr TextView kIpatRace = "2025112905050711";
// Made to be found wherever they might be written.
inline const IPATLogin kIpatLogin = {"QX7ZK2MV", "S73915286", "R9X3", "P7Q4"};

inline TouhyouRecord IpatBet(BetType type, BetMethod method, const std::vector<int>& numbers, int units,
                             TouhyouStatus status = TouhyouStatus::Yoyaku, TextView race = kIpatRace) {
    return ReservedBet(race, type, method, numbers, units, status);
}

inline SiteSetup IpatSiteSetup(SiteFault fault = SiteFault::None) {
    SiteSetup setup;
    setup.Login = {kIpatLogin[0], kIpatLogin[1], kIpatLogin[2], kIpatLogin[3]};
    setup.Meetings = {{"05", "東京(土)"_t}, {"08", "京都(土)"_t}};
    setup.Fault = fault;
    const TestCertificates& certificates = TrustedTestCertificates();
    setup.Certificate = certificates.Server;
    setup.Key = certificates.Key;
    return setup;
}

class IpatFixture : public RunningProgram {
public:
    // The reservations need no race data; the windows that show them do.
    explicit IpatFixture(bool with_store = true) {
        if (with_store) UseSampleStore();
        Start();
        State().IPATInfo = kIpatLogin;
    }

    void UseSite(const IpatSite& site, TextView hosts = {}) {
        State().Deploy =
            IniFile("[Services]\nIPATStartPage=" + ToUtf8(site.StartAddress()) + "\nIPATHosts=" + ToUtf8(hosts) + "\n");
    }
    Path User() { return State().Roots.UserFolder; }
    void Reserve(const std::vector<TouhyouRecord>& records) {
        std::string bytes;
        for (const TouhyouRecord& record : records) bytes += EncodeTouhyou(record);
        AppendToInbox(User(), bytes);
        Shared().Windows.RequestReload(SubWindowKind::Touhyou);
    }
    TTouhyouForm& OpenReservations() {
        Command("MI_IPAT");
        auto& window = dynamic_cast<TTouhyouForm&>(Window(SubWindowKind::Touhyou));
        ShowAndActivate(window);
        return window;
    }
    // Lets the run go on until it has ended, or the time is up.
    bool WaitForTheEnd(int timeout_ms = 60000) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!State().Busy) loop.quit();
        });
        poll.start(50);
        QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
        loop.exec();
        return !State().Busy;
    }
    Lines Statuses(TTouhyouForm& window) {
        Lines statuses;
        for (int row = 1; row < window.List().RowCount(); ++row)
            statuses.push_back(window.List().Cell(touhyou_column::kStatus, row));
        return statuses;
    }
    std::vector<BakenRecord> Book() {
        std::vector<BakenRecord> tickets;
        const std::string bytes = ReadFile(BakenTicketFile(User(), kIpatRace)).value_or("");
        for (std::size_t at = 0; at + 104 <= bytes.size(); at += 104)
            tickets.push_back(*DecodeBaken(std::string_view(bytes).substr(at, 104)));
        return tickets;
    }
};

}  // namespace sorvan
