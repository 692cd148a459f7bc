// Puts runners in order of one of their scores.
#pragma once

#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "sorvan/yosou/prediction.h"

namespace sorvan::yosou {

// The runners' slots, highest score first. Which of two tied runners is picked depends on this very exchange sort,
// so it must not give way to a library sort.
inline std::vector<int> OrderBy(std::span<const YosouUma> runners, float YosouUma::*score) {
    std::vector<int> order(runners.size());
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            if (runners[order[i]].*score < runners[order[j]].*score) std::swap(order[i], order[j]);
        }
    }
    return order;
}

}  // namespace sorvan::yosou
