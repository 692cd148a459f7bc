#include "common/racecard/denma_file.h"

#include <algorithm>
#include <optional>

#include "common/racecard/kako_seiseki_record.h"
#include "platform/bytes.h"

namespace sorvan {
namespace {

constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kTableSize = kEntrySize * kDenmaEntryCount;
constexpr int kHeaderSize = 464;

// The parts of the horse record's texts that a header keeps.
constexpr int kSyoutaiLength = 10;
constexpr int kBreederNameLength = 40;
constexpr int kSanchiLength = 12;

// Each record lists its fields once, for these two to walk.
class FieldWriter {
public:
    template <Scalar T>
    void Number(const T& value) {
        writer_.Write<T>(value);
    }
    void Chars(const Text& text, int width) { writer_.WriteText(text, width); }
    void Zeros(int count) { writer_.WriteText({}, count); }
    const std::string& Bytes() const { return writer_.Bytes(); }

private:
    ByteWriter writer_;
};

class FieldReader {
public:
    explicit FieldReader(ByteReader& reader) : reader_(reader) {}

    template <Scalar T>
    void Number(T& value) {
        value = reader_.Read<T>();
    }
    void Chars(Text& text, int width) { text = reader_.ReadText(width); }
    void Zeros(int count) { reader_.ReadBytes(static_cast<std::size_t>(count)); }

private:
    ByteReader& reader_;
};

void EntryFields(auto&& io, auto& entry) {
    io.Chars(entry.RaceId, 6);
    io.Zeros(2);
    io.Number(entry.Length);
    io.Number(entry.Kind);
    io.Zeros(3);
}

void HeaderFields(auto&& io, auto& header) {
    const auto terminated = [&io](auto& text, int width) {
        io.Chars(text, width);
        io.Zeros(1);
    };
    const auto ancestor = [&](int padding, auto& horse) {
        io.Zeros(padding);
        io.Number(horse.HansyokuNum);
        terminated(horse.Bamei, 36);
    };
    io.Number(header.Size);
    io.Number(header.KakoCount);
    terminated(header.UmaKey, kUmaKeyLength);
    terminated(header.BirthDate, 8);
    ancestor(2, header.Sire);
    ancestor(3, header.Dam);
    ancestor(3, header.DamSire);
    ancestor(3, header.DamDam);
    terminated(header.Syoutai, kSyoutaiLength);
    terminated(header.BreederCode, 6);
    terminated(header.BreederName, kBreederNameLength);
    io.Chars(header.SanchiName, kSanchiLength);
    for (auto& prize : header.Syoukin) io.Number(prize);
    for (auto& row : header.Chakukaisu) {
        for (auto& count : row) io.Number(count);
    }
    for (auto& count : header.Kyakusitu) io.Number(count);
    io.Zeros(2);
}

// Where the block of the entry behind `earlier` begins; empty when the file doesn't reach that far.
std::optional<std::size_t> BlockOffset(std::span<const DenmaRaceEntry> earlier, std::string_view file) {
    std::size_t offset = kTableSize;
    for (const DenmaRaceEntry& entry : earlier) {
        if (entry.Length < 0 || offset + static_cast<std::size_t>(entry.Length) > file.size()) return std::nullopt;
        offset += static_cast<std::size_t>(entry.Length);
    }
    return offset;
}

// The block of the last of `entries`; none when the file ends before it does.
std::optional<std::string_view> LastBlock(std::span<const DenmaRaceEntry> entries, std::string_view file) {
    const std::optional<std::size_t> end = BlockOffset(entries, file);
    if (!end) return std::nullopt;
    const auto length = static_cast<std::size_t>(entries.back().Length);
    return file.substr(*end - length, length);
}

int RunnerPartSize(int run_count) {
    const int full = std::min(run_count, kFullPastRuns);
    return kHeaderSize + full * kKakoSeisekiRecordSize + (run_count - full) * kKakoSeisekiMiniRecordSize;
}

bool ReadRunner(ByteReader& reader, CardRunner& runner) {
    HeaderFields(FieldReader(reader), runner.UmaHeader);
    const TextView uma_key = RunnerLine(runner.SeLine).UmaKey();
    if (reader.Failed() || runner.UmaHeader.KakoCount < 0) return false;
    if (uma_key.ToInt() != 0 && uma_key != runner.UmaHeader.UmaKey) return false;

    runner.KakoSeiseki.Clear();
    runner.KakoSeisekiMini.Clear();
    for (int run = 0; run < runner.UmaHeader.KakoCount; ++run) {
        const bool whole =
            run < kFullPastRuns
                ? ExpandKakoSeisekiRecord(runner.KakoSeiseki, reader.ReadBytes(kKakoSeisekiRecordSize))
                : ExpandKakoSeisekiMiniRecord(runner.KakoSeisekiMini, reader.ReadBytes(kKakoSeisekiMiniRecordSize));
        if (!whole) return false;
    }
    return true;
}

}  // namespace

Text DenmaRaceId(const RaceLine& race) {
    return race.Key().Kaiji() + race.Key().Nichiji() + race.Key().RaceNum();
}

std::vector<DenmaRaceEntry> ReadDenmaEntries(std::string_view file) {
    std::vector<DenmaRaceEntry> entries(std::min(file.size(), kTableSize) / kEntrySize);
    ByteReader reader(file);
    for (DenmaRaceEntry& entry : entries) EntryFields(FieldReader(reader), entry);
    return entries;
}

std::optional<DenmaBlock> FindDenmaBlock(std::string_view file, const Text& race_id) {
    const std::vector<DenmaRaceEntry> entries = ReadDenmaEntries(file);
    const auto entry = std::ranges::find(entries, race_id, &DenmaRaceEntry::RaceId);
    if (entry == entries.end()) return std::nullopt;
    const std::optional<std::string_view> block = LastBlock({entries.begin(), entry + 1}, file);
    if (!block) return std::nullopt;
    return DenmaBlock{entry->Kind, *block};
}

int CountWholeEntries(std::span<const DenmaRaceEntry> entries, std::string_view file) {
    std::size_t count = 0;
    while (count < entries.size() && BlockOffset(entries.first(count + 1), file)) ++count;
    return static_cast<int>(count);
}

DenmaUmaRecord MakeDenmaUmaRecord(const HorseLine& horse) {
    const auto ancestor = [&horse](Ancestor which) {
        return DenmaAncestor{horse.HansyokuNum(which).ToInt(), horse.AncestorName(which)};
    };
    DenmaUmaRecord header;
    header.UmaKey = horse.UmaKey();
    header.BirthDate = horse.BirthDate();
    header.Sire = ancestor(Ancestor::Sire);
    header.Dam = ancestor(Ancestor::Dam);
    header.DamSire = ancestor(Ancestor::DamSire);
    header.DamDam = ancestor(Ancestor::DamDam);
    header.Syoutai = horse.Syoutai().Left(kSyoutaiLength);
    header.BreederCode = horse.BreederCode();
    header.BreederName = horse.BreederName().Left(kBreederNameLength);
    header.SanchiName = horse.SanchiName().Left(kSanchiLength);

    for (int kind = 0; std::int32_t & prize : header.Syoukin) prize = horse.RuikeiSyoukin(kind++).ToInt();
    for (int row = 0; Placings & placings : header.Chakukaisu) {
        const ChakuKaisu counts = horse.ChakuRow(row++);
        for (int place = 0; std::uint8_t & count : placings) count = static_cast<std::uint8_t>(counts.Count(place++));
    }
    for (int style = 0; std::uint8_t & count : header.Kyakusitu) {
        count = static_cast<std::uint8_t>(horse.KyakusituCount(style++));
    }
    return header;
}

void AppendDenmaRunner(std::string& block, DenmaUmaRecord header, std::span<const DenmaRun> runs) {
    const int count = static_cast<int>(runs.size());
    const int full = std::min(count, kFullPastRuns);
    header.KakoCount = static_cast<std::int16_t>(count);
    header.Size = RunnerPartSize(count);
    FieldWriter writer;
    HeaderFields(writer, header);
    block += writer.Bytes();

    for (int index = 0; const DenmaRun& run : runs) {
        if (index++ < full) {
            MakeKakoSeisekiRecord(block, run.Race, run.Runner);
        } else {
            MakeKakoSeisekiMiniRecord(block, run.Race, run.Runner);
        }
    }
}

std::string AddDenmaRace(std::string_view file, TextView race_id, DenmaKind kind, std::string_view block) {
    std::vector<DenmaRaceEntry> entries = ReadDenmaEntries(file);
    entries.erase(std::ranges::find_if(entries, &DenmaRaceEntry::IsFree), entries.end());
    const std::size_t end_of_blocks = BlockOffset(entries, file).value();
    entries.push_back({race_id, static_cast<std::int32_t>(block.size()), kind});
    entries.resize(kDenmaEntryCount);

    FieldWriter table;
    for (const DenmaRaceEntry& entry : entries) EntryFields(table, entry);
    std::string result = table.Bytes();
    result.reserve(end_of_blocks + block.size());
    if (!file.empty()) result += file.substr(kTableSize, end_of_blocks - kTableSize);
    result += block;
    return result;
}

DenmaField FindDenmaField(std::string_view file, const Text& race_id, std::span<const Text> runner_lines) {
    const std::vector<DenmaRaceEntry> entries = ReadDenmaEntries(file);
    const auto entry = std::ranges::find(entries, race_id, &DenmaRaceEntry::RaceId);
    if (entry == entries.end()) return DenmaField::Missing;
    const std::optional<std::string_view> block = LastBlock({entries.begin(), entry + 1}, file);
    if (!block) return DenmaField::Unreadable;

    ByteReader reader(*block);
    std::size_t held = 0;
    bool same_horses = true;
    for (; !reader.AtEnd(); ++held) {
        DenmaUmaRecord header;
        HeaderFields(FieldReader(reader), header);
        if (reader.Failed() || header.KakoCount < 0 || header.Size != RunnerPartSize(header.KakoCount)) {
            return DenmaField::Unreadable;
        }
        reader.ReadBytes(static_cast<std::size_t>(header.Size - kHeaderSize));
        if (reader.Failed()) return DenmaField::Unreadable;
        if (held < runner_lines.size()) {
            const TextView uma_key = RunnerLine(runner_lines[held]).UmaKey();
            same_horses = same_horses && (uma_key.ToInt() == 0 || uma_key == header.UmaKey);
        }
    }
    return held == runner_lines.size() && same_horses ? DenmaField::Same : DenmaField::Other;
}

bool ReadDenmaRace(std::string_view file, RaceCardModel& model) {
    const std::vector<DenmaRaceEntry> entries = ReadDenmaEntries(file);
    if (entries.size() != kDenmaEntryCount) return false;
    // Without an entry of its own the race is looked for in the first block; the horse ids tell whether it is there.
    const auto entry = std::ranges::find(entries, DenmaRaceId(RaceLine(model.RaLine)), &DenmaRaceEntry::RaceId);
    const auto offset = BlockOffset({entries.begin(), entry == entries.end() ? entries.begin() : entry}, file);
    if (!offset) return false;

    ByteReader reader(file.substr(*offset));
    return std::ranges::all_of(model.Runners, [&reader](CardRunner& runner) { return ReadRunner(reader, runner); });
}

}  // namespace sorvan
