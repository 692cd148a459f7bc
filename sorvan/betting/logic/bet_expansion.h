// The combinations that a bet covers, and how many of them have odds.
#pragma once

#include <unordered_set>
#include <vector>

#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

// A bet as the expansion takes it: from the bet panel, or from a stored record.
struct BetSelection {
    BetType Type = BetType::Tansho;
    BetMethod Method = BetMethod::Single;
    bool Multi = false;
    Kumiban Jiku = kNoKumiban;  // a single combination's numbers, or the axes of each leg
    LegSelection Select{};      // the numbers taken per leg
    // Per frame: it holds two or more runners that start, so that it may pair with itself in bracket quinella.
    std::array<std::uint8_t, kMaxWakuban> Zorome{};
    int Count = kMaxUmaban;  // the numbers of each leg that are looked at

    // What a stored record holds. Zorome stays clear.
    static BetSelection Of(const TouhyouRecord& record);
};

// Collects the combination texts of an expansion, each distinct one once.
class KumibanList {
public:
    // Numbers of -1 are none. With multi, exacta and trifecta add every other order too.
    void AddKumiban(BetType type, int first, int second, int third, bool multi);

    Lines Take() { return std::move(list_); }

private:
    void AddText(Text text);

    Lines list_;
    std::unordered_set<Text, TextHash, std::equal_to<>> seen_;
};

// The combination texts in the order in which the bet takes them.
Lines ExpandBet(const BetSelection& bet);

struct SelectedOdds {
    // One line per combination of the expansion: its entry, or empty when it has none. Without an odds line the
    // combination texts themselves.
    Lines Entries;
    int Points = 0;  // those with odds
    // The lines that go into the popularity list, in order: only with `show`, and never for win and place.
    std::vector<int> Listed;
};

// With `show`, only the combinations that hold `jiku_uma` (unless it is -1) are counted and listed.
SelectedOdds SetSelectOdds(const BetSelection& bet, TextView odds_line, bool show = false, int jiku_uma = -1);

}  // namespace sorvan
