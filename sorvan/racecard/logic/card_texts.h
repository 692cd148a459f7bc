// The texts that the race-card screen shows around the card.
#pragma once

#include "common/racecard/race_card_model.h"
#include "platform/color.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// "Quillet Ver 1.08 - 08/06/01 15:40発走 東京10R 第75回東京優駿(G1) 芝2400m"
Text GetCardCaption(const RaceCardModel& model);
// What the user has written about one of the runner's past runs. Throws FileError.
Text GetRunComment(const DataStore& store, const CardRunner& runner, int run);

// The name it runs under in this race, and the one it has today: at most 18 bytes, without trailing blanks.
Text GetShortBamei(const CardRunner& runner);
Text GetCurrentBamei(const CardRunner& runner);
// Scratched by its line or the flash news, or already marked so by dashes or stars in the odds record.
bool IsShownScratched(const CardRunner& runner);
// "  3.4( 1)"; "     取消" for a scratched runner.
Text GetWinOddsText(const CardRunner& runner);
// The ink of win odds of `tenths`: blue under 5.0, red under 10.0, green under 30.0, black from there.
Color WinOddsInk(int tenths);
// "486(+ 4)"; empty until it is announced.
Text GetBataijyuText(const CardRunner& runner);

}  // namespace sorvan
