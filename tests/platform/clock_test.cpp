#include "platform/clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace sorvan {
namespace {

using namespace std::chrono_literals;

// It may lag a few milliseconds behind, but never runs at another pace. The steady clock is read outside the coarse
// clock's two readings, so that a pause of the test between two readings can't fail it.
TEST(CoarseClock, KeepsUpWithTheSteadyClock) {
    const auto start = std::chrono::steady_clock::now();
    const auto coarse_start = CoarseClock::now();
    std::this_thread::sleep_for(50ms);
    const auto coarse_elapsed = CoarseClock::now() - coarse_start;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(coarse_elapsed, 50ms - 20ms);
    EXPECT_LE(coarse_elapsed, elapsed + 20ms);
}

// Race dates, post times and IPAT's deadlines are Japan's: at the turn of the year, and across 29 February, the clock
// turns with Japan's midnight, nine hours ahead of UTC.
TEST(JapanTime, TurnsWithJapansMidnight) {
    struct Case {
        std::int64_t UnixSeconds;
        const char* Stamp;
    };
    const Case cases[] = {
        {1798729199, "20261231235959"},  // 31 December 2026, 14:59:59 UTC
        {1798729200, "20270101000000"},  // a second later
        {1835362800, "20280229000000"},  // 28 February 2028, 15:00 UTC
        {1835449199, "20280229235959"},  // 29 February, 14:59:59 UTC
        {1835449200, "20280301000000"},  // a second later
        {0, "19700101090000"},           // the start of the count
    };
    for (const Case& c : cases) EXPECT_EQ(JapanTimeOf(c.UnixSeconds).Stamp(), Text::FromUtf8(c.Stamp)) << c.UnixSeconds;
}

// Each field fills its width with leading zeros; one that is wider is shown whole.
TEST(LocalTime, StampsEachFieldInItsWidth) {
    const struct {
        LocalTime Time;
        const char* Stamp;
    } cases[] = {
        {{2026, 1, 2, 3, 4, 5}, "20260102030405"},
        {{999, 12, 31, 23, 59, 59}, "09991231235959"},
        {{12345, 1, 1, 0, 0, 0}, "123450101000000"},
        {{2026, 1, 1, 0, 100, 0}, "202601010010000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Time.Stamp(), Text::FromUtf8(c.Stamp)) << c.Stamp;
}

// Each field is read from its place; a time left off is midnight, its minutes or its seconds 0.
TEST(LocalTime, ParsesEachFieldFromItsPlace) {
    const struct {
        const char* Digits;
        const char* Stamp;
    } cases[] = {
        {"20260102030405", "20260102030405"},
        {"19991231", "19991231000000"},
        {"202602282359", "20260228235900"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalTime::Parse(Text::FromUtf8(c.Digits)).Stamp(), Text::FromUtf8(c.Stamp)) << c.Digits;
    const LocalTime time = LocalTime::Parse("20260102030405");
    EXPECT_EQ((std::array{time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second}),
              (std::array{2026, 1, 2, 3, 4, 5}));
}

class MachineZone : public ::testing::TestWithParam<const char*> {
protected:
    MachineZone() {
        if (const char* zone = std::getenv("TZ")) previous_ = zone;
        SetZone(GetParam());
    }
    ~MachineZone() override { SetZone(previous_ ? previous_->c_str() : nullptr); }

    static void SetZone(const char* zone) {
#ifdef _WIN32
        _putenv_s("TZ", zone ? zone : "");
        _tzset();
#else
        if (zone) {
            setenv("TZ", zone, 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
#endif
    }

private:
    std::optional<std::string> previous_;
};

// A machine set to another zone still tells Japan's day and hour.
TEST_P(MachineZone, LeavesTheClockOnJapansTime) {
    for (;;) {
        const std::time_t before = std::time(nullptr);
        const LocalTime now = Now();
        if (std::time(nullptr) != before) continue;  // a second turned between the readings
        EXPECT_EQ(now.Stamp(), JapanTimeOf(before).Stamp());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, MachineZone, ::testing::Values("UTC0", "EST5EDT", "JST-9"));

}  // namespace
}  // namespace sorvan
