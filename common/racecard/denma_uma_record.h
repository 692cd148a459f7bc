// A runner's header in a race-card file: who the horse is, and its record as it stood before the race.
#pragma once

#include <array>
#include <cstdint>

#include "platform/text.h"

namespace sorvan {

// How often the horse came first, second, third, fourth, fifth, and worse.
using Placings = std::array<std::uint8_t, 6>;

// The rows of DenmaUmaRecord::Chakukaisu, in file order.
enum PlacingsRow : int {
    kPlacingsAll = 0,
    kPlacingsCentral = 1,
    kPlacingsTurfByTurn = 2,  // straight, right-handed, left-handed
    kPlacingsDirtByTurn = 5,
    kPlacingsJump = 8,
    kPlacingsTurfByGoing = 9,  // going codes 1 to 4
    kPlacingsDirtByGoing = 13,
    kPlacingsJumpByGoing = 17,
    kPlacingsTurfByDistance = 21,  // up to 1600 m, up to 2200 m, longer
    kPlacingsDirtByDistance = 24,
    kPlacingsRowCount = 27,
};

// The entries of DenmaUmaRecord::Syoukin, in file order.
enum PrizeKind : int {
    kFlatMainPrize,
    kJumpMainPrize,
    kFlatAddedPrize,
    kJumpAddedPrize,
    kFlatEarnings,
    kJumpEarnings,
    kPrizeKindCount,
};

struct DenmaAncestor {
    std::int32_t HansyokuNum = 0;
    Text Bamei;

    bool operator==(const DenmaAncestor&) const = default;
};

struct DenmaUmaRecord {
    std::int32_t Size = 0;       // of this header and its run records in the file
    std::int16_t KakoCount = 0;  // run records that follow
    Text UmaKey;
    Text BirthDate;
    DenmaAncestor Sire;
    DenmaAncestor Dam;
    DenmaAncestor DamSire;
    DenmaAncestor DamDam;
    Text Syoutai;  // the region that an invited horse comes from
    Text BreederCode;
    Text BreederName;
    Text SanchiName;
    std::array<std::int32_t, kPrizeKindCount> Syoukin{};  // hundreds of yen
    std::array<Placings, kPlacingsRowCount> Chakukaisu{};
    std::array<std::uint8_t, 4> Kyakusitu{};  // runs by running-style code 1 to 4

    bool operator==(const DenmaUmaRecord&) const = default;
};

}  // namespace sorvan
