// What the odds tab shows of a race for one kind of bet: the list, the matrix or the axis view, and the popularity
// list beside it.
#pragma once

#include <array>
#include <optional>

#include "sorvan/betting/logic/odds_texts.h"
#include "sorvan/betting/logic/table_text.h"

namespace sorvan {

// What the odds tab needs of the race on the card.
struct RaceOdds {
    std::array<TextView, 6> Lines;  // "O1" to "O6"; empty where there is none
    int Tousu = 0;
    std::array<int, kMaxUmaban + 1> Wakuban{};  // by horse number
};

// The scope of the trio and trifecta lists.
enum class NinkiScope { All, Jiku, JikuChaku };

struct OddsChoice {
    BetType Type = BetType::Tansho;
    int Jiku = 0;      // the axis horse; 0 for none
    int JikuType = 0;  // the trifecta axis's place: 0 first, 1 second, 2 third
    NinkiScope Scope = NinkiScope::All;
    // False leaves the popularity list empty, for a caller that still has it from the same odds.
    bool WithNinki = true;
};

// The axis view's columns: each kind's combination beside its odds, the exacta with the axis first and then with
// the partner first.
enum AxisColumn : int {
    kBracketKumi,
    kBracketOdds,
    kQuinellaKumi,
    kQuinellaOdds,
    kAxisFirstKumi,
    kAxisFirstOdds,
    kPartnerFirstKumi,
    kPartnerFirstOdds,
    kWideKumi,
    kWideOdds,
    kAxisColumnCount
};

struct OddsTables {
    bool AxisView = false;
    TableText Odds;
    // In popularity order. The axis view leaves the list as it was.
    std::vector<NinkiRow> Ninki;
    std::array<Text, 3> NinkiHeader;
    std::array<int, 3> NinkiWidths{};
};

// Nothing when the type has no odds record or isn't sold. Trio and trifecta need an axis.
std::optional<OddsTables> MakeOddsTables(const RaceOdds& race, const OddsChoice& choice);
// Whether the popularity list of the choice depends on its axis: only trio and trifecta lists narrowed to it do.
bool NinkiFollowsJiku(const OddsChoice& choice);
// The info bar: " 確定 " or the time of the announcement, and the votes of the pool.
Text GetOddsCaption(BetType type, TextView odds_line);
// The combined odds in tenths of covering both orders of an exacta equally, by the even split; 0 without both odds.
int CombinedOdds(int odds_first, int odds_second);

// Marks in the axis view's odds cells: the text padded to 9 characters and '1' for the better buy, '0' the worse.
inline constexpr int kMarkPosition = 10;

}  // namespace sorvan
