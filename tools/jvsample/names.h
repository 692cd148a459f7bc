// Invented names, put together from syllables and everyday words.
#pragma once

#include "platform/text.h"
#include "tools/jvsample/random.h"

namespace sorvan::sample {

struct Name {
    Text Full;
    Text Kana;  // half-width
    Text Roman;
};

struct PersonName : Name {
    Text Short;  // four characters at most
};

struct RaceName {
    Text Full;  // empty for an ordinary race
    Text Short;
    Text Shortest;
    Text Roman;
};

// The made-up word with which an owner begins the names of his horses.
Name InventPrefix(Random& random);
Name InventHorseName(Random& random, const Name& prefix);
PersonName InventPersonName(Random& random);
Name InventStableName(Random& random);
Name InventFarmName(Random& random);
Text InventSilks(Random& random);
// With the colours and patterns that only owners from abroad have. Successive indexes go through all the patterns.
Text InventForeignSilks(Random& random, int index);
Text PickBreedingTown(Random& random);

enum class RaceTitle { Special, Stakes, Prize, Memorial, Cup, Jump };
inline constexpr int kRaceNameCount = 1008;
// Each index below kRaceNameCount has a name of its own.
RaceName InventRaceName(int index, RaceTitle title);

}  // namespace sorvan::sample
