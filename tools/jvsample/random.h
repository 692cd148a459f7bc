// Random numbers that are the same with every compiler and standard library.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace sorvan::sample {

class Random {
public:
    // Equal keys give equal numbers, so a fact can be drawn anew wherever it is needed.
    Random(std::uint64_t seed, std::initializer_list<int> keys) : state_(seed) {
        for (int key : keys) state_ = Next() ^ static_cast<std::uint64_t>(key);
    }

    std::uint64_t Next() {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
        z = (z ^ z >> 27) * 0x94D049BB133111EB;
        return z ^ z >> 31;
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
    bool Chance(double probability) { return Unit() < probability; }
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // Like Below, with the low numbers far more often.
    int Skewed(int count) {
        const double unit = Unit();
        return static_cast<int>(unit * unit * count);
    }
    // Bell-shaped around 0: the sum of four even draws.
    double Normal(double deviation) {
        const std::uint64_t bits = Next();
        const auto sum = (bits & 0xFFFF) + (bits >> 16 & 0xFFFF) + (bits >> 32 & 0xFFFF) + (bits >> 48);
        return (static_cast<double>(sum) / 65535 - 2) * 1.732 * deviation;
    }

    auto& Pick(auto& items) { return items[Next() % std::size(items)]; }
    void Shuffle(auto& items) {
        for (std::size_t i = std::size(items); i > 1; --i) std::swap(items[i - 1], items[Next() % i]);
    }

private:
    std::uint64_t state_;
};

}  // namespace sorvan::sample
