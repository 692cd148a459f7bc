// Classing the past runs of a card for each colouring mode, and picking races by hand.
#pragma once

#include "common/racecard/irowake.h"
#include "sorvan/state/options.h"

namespace sorvan {

// Works out the marks of the mode in force. Picks stay as they are.
void SetIrowake(Irowake& coloring, const RaceCardModel& model, const Options& settings);
// The user's choice of a mode, which begins a fresh picking.
void ChooseIrowakeMode(Irowake& coloring, IrowakeMode mode, const RaceCardModel& model, const Options& settings);

struct RunPlace {
    int Slot;
    int Run;
};

// Picks the run's race for every runner that ran it, or unpicks it. A race of one runner alone can't be picked.
// Returns what the user is to be told, if anything.
Text SetIrowakeRace(IrowakeMark& marks, const RaceCardModel& model, RunPlace clicked);

}  // namespace sorvan
