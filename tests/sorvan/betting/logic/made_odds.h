// Odds records made for tests, with their entries written in the order of the records, one after the other.
#pragma once

#include <functional>
#include <set>

#include "fmt/core.h"
#include "platform/text.h"

namespace sorvan::test {

struct MadeOdds {
    int Runners = 18;
    std::set<int> Scratched;  // horse numbers; frames for bracket quinella
    int SaleFlag = 7;
    char DataKubun = '1';
    // Odds in tenths of a combination given as written; the default is distinct for each combination.
    std::function<int(int, int, int)> Odds;
};

inline int DefaultOdds(int a, int b, int c) {
    return 10 + a * 397 + b * 31 + c * 7;
}

// Kind 1 to 6.
inline Text MakeOddsLine(int kind, const MadeOdds& made = {}) {
    constexpr int kLengths[] = {960, 2040, 2652, 4029, 12291, 83283};
    const auto odds_of = [&](int a, int b, int c) { return made.Odds ? made.Odds(a, b, c) : DefaultOdds(a, b, c); };
    std::string line = fmt::format("O{}{}20251129{}", kind, made.DataKubun, "2025112905040811");
    line += "11291030";  // announced on Nov 29 at 10:30
    line += fmt::format("{:02}{:02}", made.Runners, made.Runners - static_cast<int>(made.Scratched.size()));
    line += std::string(kind == 1 ? 3 : 1, static_cast<char>('0' + made.SaleFlag));
    if (kind == 1) line += "3";
    const auto scratched = [&](std::initializer_list<int> numbers) {
        for (int n : numbers) {
            if (n > 0 && made.Scratched.contains(n)) return true;
        }
        return false;
    };
    const auto entry = [&](std::string numbers, std::initializer_list<int> horses, int odds_width, bool range,
                           int rank_width, int a, int b, int c) {
        const int width = static_cast<int>(numbers.size()) + odds_width * (range ? 2 : 1) + rank_width;
        for (int n : horses) {
            if (n > made.Runners) return std::string(static_cast<std::size_t>(width), ' ');
        }
        if (scratched(horses)) return numbers + std::string(static_cast<std::size_t>(width) - numbers.size(), '*');
        const int odds = odds_of(a, b, c);
        std::string text = numbers + fmt::format("{:0{}}", odds, odds_width);
        if (range) text += fmt::format("{:0{}}", odds + 5, odds_width);
        return text + fmt::format("{:0{}}", (odds / 10) % 90 + 1, rank_width);
    };
    if (kind == 1) {
        for (int n = 1; n <= 28; ++n) line += entry(fmt::format("{:02}", n), {n}, 4, false, 2, n, 0, 0);
        for (int n = 1; n <= 28; ++n) line += entry(fmt::format("{:02}", n), {n}, 4, true, 2, n, 0, 0);
        const int frames = std::min(made.Runners, 8);
        for (int i = 1; i <= 8; ++i) {
            for (int j = i; j <= 8; ++j) {
                std::string text = entry(fmt::format("{}{}", i, j), {}, 5, false, 2, i, j, 0);
                if (j > frames) text = std::string(9, ' ');
                line += text;
            }
        }
    } else if (kind <= 4) {
        for (int i = 1; i <= 18; ++i) {
            for (int j = 1; j <= 18; ++j) {
                if (kind == 4 ? j == i : j <= i) continue;
                const int odds_width = kind == 3 ? 5 : 6;
                line += entry(fmt::format("{:02}{:02}", i, j), {i, j}, odds_width, kind == 3, 3, i, j, 0);
            }
        }
    } else {
        for (int i = 1; i <= 18; ++i) {
            for (int j = 1; j <= 18; ++j) {
                for (int l = 1; l <= 18; ++l) {
                    if (i == j || i == l || j == l || (kind == 5 && !(i < j && j < l))) continue;
                    line += entry(fmt::format("{:02}{:02}{:02}", i, j, l), {i, j, l}, kind == 5 ? 6 : 7, false,
                                  kind == 5 ? 3 : 4, i, j, l);
                }
            }
        }
    }
    for (int pool = 0; pool < (kind == 1 ? 3 : 1); ++pool) line += "00012345678";
    line.resize(static_cast<std::size_t>(kLengths[kind - 1]), ' ');
    return Text::FromBytes(line);
}

}  // namespace sorvan::test
