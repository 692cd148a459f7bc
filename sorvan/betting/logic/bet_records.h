// The two binary records of bets: a reservation (160 bytes) and a ticket of the betting book (104 bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sorvan/betting/logic/bet_codes.h"

namespace sorvan {

// Per leg, one flag per number: [leg][number - 1], nonzero when taken.
using LegSelection = std::array<std::array<std::uint8_t, kMaxUmaban>, kMaxLegs>;

// The numbers taken in a leg, ascending: "1,3,5".
Text LegList(const LegSelection& selection, int leg);

inline constexpr std::uint8_t kNoAxis = 255;
// The most units of 100 yen that a stake or a fund is given: the bet panel, the distribution and the odds window
// stop there.
inline constexpr int kMaxUnits = 32767;

// What a reservation's Status holds.
enum class TouhyouStatus : std::uint8_t {
    Yoyaku = 1,     // reserved: the next vote run enters it
    Horyu = 2,      // on hold
    Sakujo = 3,     // deleted
    Touhyou = 4,    // voted
    Torikeshi = 5,  // the vote page couldn't take it
    Shimekiri = 6,  // closed
    Shippai = 7,    // the vote run failed
    Haibun = 8,     // waits for a fund distribution
    Replaced = 9,   // replaced by the single bets of a distribution
    Void = 255,
};

// " 予約 " and the like; empty for the statuses that the list never shows.
Text StatusText(std::uint8_t status);

struct TouhyouRecord {
    static constexpr int kSize = 160;
    static constexpr int kNameWidth = 18;  // of each of the names in HorseName

    Text RaceKey;   // 16 bytes
    Text RaceName;  // 6 bytes
    Text PostTime;  // hhmm
    std::uint8_t BetType = 0;
    std::uint8_t BetMethod = 0;
    std::uint8_t Multi = 0;
    std::array<std::uint8_t, kMaxLegs> Axis{};  // kNoAxis: none
    LegSelection Selection{};
    Text HorseName;  // a name a leg, space-padded to kNameWidth; empty in bets of several combinations
    std::int32_t Points = 0;
    std::int32_t Units = 0;  // 100 yen a combination
    std::int32_t Odds = 0;   // in tenths, for a bet of one combination
    std::int16_t Ninki = 0;
    std::uint8_t Status = 0;

    // Below 1 is none, also in records that another program wrote.
    int AxisNumber(int leg) const;
    Kumiban Jiku() const;
    void SetJiku(const Kumiban& numbers);

    bool operator==(const TouhyouRecord&) const = default;
};

struct BakenRecord {
    static constexpr int kSize = 104;

    Text RaceKey;
    std::uint8_t BetType = 0;
    std::uint8_t BetMethod = 0;
    std::uint8_t Multi = 0;
    std::array<std::uint8_t, kMaxLegs> Axis{};
    LegSelection Selection{};
    std::int32_t Points = 0;
    std::int32_t Hits = 0;
    std::int32_t Units = 0;
    std::int32_t Odds = 0;
    std::uint8_t Settled = 0;
    std::int32_t Payout = 0;  // yen

    int AxisNumber(int leg) const;
    // Points × Units × 100 yen. No ticket holds more units in all than an int32 does, as merges keep them; larger or
    // negative figures come from a damaged file and are held to that range, so that no sum of tickets overflows.
    std::int64_t Stake() const;

    bool operator==(const BakenRecord&) const = default;
};

// Exactly kSize bytes each way; nullopt for any other length.
std::string EncodeTouhyou(const TouhyouRecord& record);
std::optional<TouhyouRecord> DecodeTouhyou(std::string_view bytes);
std::string EncodeBaken(const BakenRecord& record);
std::optional<BakenRecord> DecodeBaken(std::string_view bytes);

}  // namespace sorvan
