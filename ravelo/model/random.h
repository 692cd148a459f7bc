// The replay's one source of chance: seeded from the clock in the program, from a number in tests.
#pragma once

#include <cstdint>
#include <random>

namespace ravelo {

class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // A uniform integer, at least 0.
    int Next() { return static_cast<int>(engine_() & 0x7FFFFFFF); }
    // The remainder of such an integer by `k`, which must be above 0.
    int Mod(int k) { return Next() % k; }

private:
    std::mt19937 engine_;
};

}  // namespace ravelo
