// The race-card file: a table of twelve entries, then a block for each race. A block holds, for each runner, its
// header and its past runs. Everything here works on the file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/racecard/denma_uma_record.h"
#include "common/racecard/race_card_model.h"
#include "common/records/horse_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"

namespace sorvan {

inline constexpr int kDenmaEntryCount = 12;

// What a race was built from.
enum class DenmaKind : std::uint8_t {
    Free,
    Provisional,    // a list of names without horse numbers
    Declared,       // the final entries or a result
    HorsesMissing,  // special registrations of which the store lacked a horse
};

struct DenmaRaceEntry {
    Text RaceId;  // meeting, day and race number
    std::int32_t Length = 0;
    DenmaKind Kind = DenmaKind::Free;

    bool IsFree() const { return RaceId.Trim().IsEmpty(); }
};

Text DenmaRaceId(const RaceLine& race);

// A race's block, as it stands in the file, with the kind that its entry gives.
struct DenmaBlock {
    DenmaKind Kind = DenmaKind::Free;
    std::string_view Bytes;
};

// Fewer than kDenmaEntryCount when the file ends inside the table.
std::vector<DenmaRaceEntry> ReadDenmaEntries(std::string_view file);
// The block of the race's entry; none when the file has no such entry or ends within the blocks up to its end.
std::optional<DenmaBlock> FindDenmaBlock(std::string_view file, const Text& race_id);
// How many of the leading `entries` have their whole block in the file.
int CountWholeEntries(std::span<const DenmaRaceEntry> entries, std::string_view file);

// The header of a horse, with the statistics of its record.
DenmaUmaRecord MakeDenmaUmaRecord(const HorseLine& horse);

struct DenmaRun {
    RaceLine Race;
    RunnerLine Runner;
};

// Appends a runner to a race's block, setting the header's size and count. `runs` are newest first.
void AppendDenmaRunner(std::string& block, DenmaUmaRecord header, std::span<const DenmaRun> runs);

// `file` with the race in its first free entry. The file is empty, or has a free entry and whole blocks before it.
std::string AddDenmaRace(std::string_view file, TextView race_id, DenmaKind kind, std::string_view block);

// How a race's block in the file stands to the race's field now, given by its runner lines in their order. A runner
// whose horse id reads as zero, as a provisional race's may, stands for any horse, as it does for ReadDenmaRace.
enum class DenmaField {
    Missing,     // the file has no entry for the race
    Same,        // the block holds the race's horses in their order
    Other,       // a horse has been added, withdrawn or put in another's place since the block was built
    Unreadable,  // the block is damaged
};
DenmaField FindDenmaField(std::string_view file, const Text& race_id, std::span<const Text> runner_lines);

// Fills the header and the past runs of each runner of `model`, whose race and runner lines are set. False when the
// file is damaged or holds other horses.
bool ReadDenmaRace(std::string_view file, RaceCardModel& model);

}  // namespace sorvan
