// How the odds and reference-race pages begin for a newly loaded race.
#pragma once

#include "common/racecard/race_card_model.h"

namespace sorvan {

// In the order of the odds page's tabs.
enum class OddsTab { Tansho, Fukusho, Wakuren, Umaren, Wide, Umatan, Sanrenpuku, Sanrentan };
inline constexpr int kOddsTabCount = 8;

struct OddsTabs {
    std::array<bool, kOddsTabCount> Enabled{};
    int Count = 0;  // of the tabs shown; without any there is no odds table
    OddsTab Chosen = OddsTab::Tansho;
};

// `odds_kind` is the user's preferred tab. A bet that isn't sold gives way to its nearest relative.
OddsTabs GetOddsTabs(const RaceCardModel& model, OddsTab current, int odds_kind);

// The items of the reference page's box that chooses an axis runner; the first one chooses every runner.
Lines GetSankouJikuItems(const RaceCardModel& model);

struct SankouSurfaces {
    bool Siba;
    bool Dirt;
    bool Shougai;
};
SankouSurfaces GetSankouSurfaces(const RaceCardModel& model);

}  // namespace sorvan
