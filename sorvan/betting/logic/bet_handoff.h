// How a bet leaves the race card: its record from an odds cell, the text that confirms it, and the inbox of
// reservations that the reservation list takes in.
#pragma once

#include <functional>
#include <optional>

#include "platform/files.h"
#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

// "IPATnew.dat" in the user's folder.
Path InboxFile(const Path& user_folder);
// Appends whole records to the inbox. A tail cut short by an interrupted write is dropped first, so that it never
// shifts the records after it. Throws FileError.
void AppendToInbox(const Path& user_folder, std::string_view records);

// "単勝 " ... "３連単 ", or without the blank.
Text BetWord(BetType type, bool blank);

// The box that follows "決定": the bet, its method and its amount for `points` combinations.
Text TouhyouConfirmation(const TouhyouRecord& record, int points);

// A combination as a cell or a popularity row shows it, with its odds text: " 3-12", "3-3" for frames.
struct OddsCellBet {
    BetType Type = BetType::Tansho;
    Text Kumi;
    Text Odds;
};
// What a double-click on the cell (col, row) of the odds grid bets on, as the tab, the axis runner (0 none) and its
// place (0 first, 1 second, 2 third) have laid the grid out. nullopt for a cell that holds no bet.
struct OddsGridChoice {
    BetType Tab = BetType::Tansho;
    int Jiku = 0;
    int JikuType = 0;
};
std::optional<OddsCellBet> OddsGridBet(const OddsGridChoice& choice, int col, int row,
                                       const std::function<TextView(int col, int row)>& cell);

// The record of a single combination, before the race and names are filled in; nullopt when the text holds none.
// A comparison mark after the odds is not part of them.
std::optional<TouhyouRecord> MakeSingleBet(const OddsCellBet& cell, int units);
// "馬連 3-12  45.6  1000円".
Text SingleBetText(const OddsCellBet& cell, int units);

}  // namespace sorvan
