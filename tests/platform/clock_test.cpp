#include "platform/clock.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sorvan
