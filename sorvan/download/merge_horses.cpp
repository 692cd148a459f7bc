// Horses ("UM") and foals ("SK") share their files: a line for each horse, and a column index for each birth year.
#include "common/records/offspring_line.h"
#include "sorvan/download/merges.h"
#include "sorvan/store/horse_index.h"

namespace sorvan {
namespace {

constexpr std::size_t kDeregisteredLimit = 1000;
constexpr TextView kDeregistered = "9";  // the data kind of a deregistered horse's record

using namespace horse_index;

bool IsFoal(TextView record) {
    return record.StartsWith("SK");
}

TextView CellOf(HorseLine horse, int column) {
    switch (column) {
        case kName: return horse.Bamei();
        case kMark: return horse.Field(HorseLine::kUmaKigouCode);
        case kSex: return horse.Field(HorseLine::kSexCode);
        case kCoat: return horse.Field(HorseLine::kKeiroCode);
        case kTrainer: return horse.ChokyosiCode();
        case kBreeder: return horse.BreederCode();
        case kOwner: return horse.BanusiCode();
        case kGone: return horse.Field(HorseLine::kDelKubun);
        default: return horse.HansyokuNum(static_cast<Ancestor>(column - kPedigree));
    }
}

TextView CellOf(OffspringLine foal, int column) {
    switch (column) {
        case kMark: return foal.Kind();
        case kSex: return foal.Field(OffspringLine::kSexCode);
        case kCoat: return foal.Field(OffspringLine::kKeiroCode);
        case kBreeder: return foal.BreederCode();
        case kName:
        case kTrainer:
        case kOwner:
        case kGone: return {};
        default: return foal.HansyokuNum(static_cast<Ancestor>(column - kPedigree));
    }
}

void UpdateUmaIndex(IndexedFile& index, TextView record) {
    const HorseLine horse(record);
    const auto write = [&](int row, int column) {
        index.SetCell(row, column, IsFoal(record) ? CellOf(OffspringLine(record), column) : CellOf(horse, column));
    };

    const std::optional<int> row = index.Find(horse.UmaKey());
    const bool removed = row && (horse.IsDeletion() || (!IsFoal(record) && index.Cell(*row, kMark).StartsWith("S")));
    if (removed) index.Remove(*row);
    if (horse.IsDeletion()) return;

    if (!row || removed) {
        const int added = index.Add(horse.UmaKey());
        for (int column = kName; column <= kGone; ++column) write(added, column);
    } else {
        // A corrected pedigree moves the horse to its true dam's foals; the name stays as first stored.
        for (int ancestor = 0; ancestor < kAncestorCount; ++ancestor) write(*row, kPedigree + ancestor);
        if (IsFoal(record)) {
            write(*row, kSex);
        } else {
            for (const Column column : {kSex, kTrainer, kOwner, kGone}) write(*row, column);
        }
    }
}

// A horse's record outranks its foal record whatever their dates.
bool Supersedes(TextView record, TextView stored) {
    if (IsFoal(record) != IsFoal(stored)) return IsFoal(stored);
    return RecordLine(record).IsDeletion() || !IsOlder(record, stored);
}

}  // namespace

Merged UpdateUma(const MergeContext& context, TextView record) {
    static const std::vector<int> key_width{kUmaKeyLength};
    const HorseLine horse(record);
    const TextView key = horse.UmaKey();
    const TextView birth_year = UmaKeyView(key).BirthYear();
    HeldFiles& files = context.Files;
    auto& horses = files.Hold<IndexedFile>(
        FileRole::MainFile, FileId{"UM", key.Left(kUmaKeyLength - 2)}, [&] { return context.Paths().Horse(key); },
        key_width);
    auto& index = files.Hold<IndexedFile>(
        FileRole::IndexFile, FileId{"UI", birth_year}, [&] { return context.Paths().HorseIndex(key); }, ColumnWidths());
    const auto broken = [&](Text message) {
        return BrokenIndex(std::move(message), {files.PathOf(FileRole::MainFile), files.PathOf(FileRole::IndexFile)});
    };

    const std::optional<int> row = horses.Find(key);
    if (!row && horse.IsDeletion()) return Merged::Skipped;
    if (!horses.HasOwnLine(row, HorseLine::kUmaKey, key)) {
        throw broken(Format("競走馬マスタ不明:{} {}", key, horses.DescribeLine(row)));
    }
    if (row && !Supersedes(record, horses.Record(*row))) return Merged::Skipped;
    if (!index.HasIndexLines()) throw broken(Format("競走馬インデックス破損A:{}", key));

    if (!row) {
        horses.AddRecord(key, record);
    } else if (horse.IsDeletion()) {
        horses.Remove(*row);
    } else {
        horses.SetRecord(*row, record);
    }
    UpdateUmaIndex(index, record);

    context.NoteHorse(key, record);
    Lines& deregistered = context.Findings.DeregisteredHorses;
    if (horse.DataKubun() == kDeregistered && !context.IsSetup && deregistered.size() < kDeregisteredLimit) {
        deregistered.emplace_back(record);
    }
    return Merged::Stored;
}

}  // namespace sorvan
