// Jockeys, trainers, breeders, owners and breeding horses, and the gallops on the uphill course: indexed files from
// which nothing is ever removed.
#include "common/records/master_lines.h"
#include "sorvan/download/merges.h"

namespace sorvan {
namespace {

struct MasterColumn {
    FieldSpan Field;
    FieldSpan WhenBlank{};
    bool FollowsChanges = false;  // otherwise the cell keeps the value of the first record
};

struct MasterKind {
    TextView Kind;
    CheckedPath (StorePaths::*File)(TextView code) const;
    // The part of the code that the file's name is made of, as StorePaths makes it: the file is held by it, so that
    // a record doesn't build the path of a file that is held already.
    FieldSpan FileKey;
    std::vector<MasterColumn> Columns;  // the first is the code
    TextView Subject;                   // of its error messages
    std::vector<int> Widths{};
};

std::vector<MasterKind> MasterKinds() {
    using KS = KishuLine;
    using CH = ChoukyoushiLine;
    using BR = BreederLine;
    using BN = BanusiLine;
    using HN = HansyokuLine;
    const TextView people = "騎手、調教師"_t;
    const TextView firms = "生産者、馬主"_t;
    std::vector<MasterKind> kinds{
        {"KS",
         &StorePaths::Kishu,
         {3, 1},
         {{KS::kCode}, {KS::kName}, {KS::kNameKana}, {KS::kTozaiCode, {}, true}},
         people},
        {"CH",
         &StorePaths::Choukyoushi,
         {3, 1},
         {{CH::kCode}, {CH::kName}, {CH::kNameKana}, {CH::kTozaiCode, {}, true}},
         people},
        {"BR", &StorePaths::Breeder, {1, 1}, {{BR::kCode}, {BR::kName}, {BR::kNameKana, BR::kNameEng}}, firms},
        {"BN", &StorePaths::Banusi, {2, 1}, {{BN::kCode}, {BN::kName}, {BN::kNameKana, BN::kNameEng}}, firms},
        {"HN",
         &StorePaths::Hansyoku,
         {5, 2},
         {{HN::kHansyokuNum},
          {HN::kUmaKey},
          {HN::kBamei},
          {HN::kBameiKana},
          {HN::kSexCode},
          {HN::kSireNum},
          {HN::kDamNum}},
         "繁殖馬"_t},
    };
    for (MasterKind& kind : kinds) {
        for (const MasterColumn& column : kind.Columns) kind.Widths.push_back(column.Field.Length);
    }
    return kinds;
}

TextView CellOf(TextView record, const MasterColumn& column) {
    const TextView value = record.Field(column.Field);
    return column.WhenBlank.Length > 0 && value.Trim().IsEmpty() ? record.Field(column.WhenBlank) : value;
}

// Day, time, horse id and "*": a gallop in the index of its month, on the line of its horse's birth year.
constexpr BirthYearLines::Layout kMonthIndexLayout{
    .EntryWidth = HanroLine::kDayTimeAndHorse.Length + 1,
    .BirthYear = {HanroLine::kDayTimeAndHorse.Length - kUmaKeyLength + 1, 4}};

}  // namespace

Merged UpdateMaster(const MergeContext& context, TextView record) {
    static const std::vector<MasterKind> kinds = MasterKinds();
    const MasterKind& kind = *std::ranges::find(kinds, RecordLine(record).Kind(), &MasterKind::Kind);
    const TextView code = record.Field(kind.Columns.front().Field);
    auto& masters = context.Files.Hold<IndexedFile>(
        FileRole::MainFile, FileId{kind.Kind, code.Field(kind.FileKey)},
        [&] { return (context.Paths().*kind.File)(code); }, kind.Widths);
    const auto broken = [&](TextView fault, TextView line) {
        const TextView prefix = kind.Kind == "HN" ? TextView() : kind.Kind;
        return BrokenIndex(Format("{}{}:{}{}{}", kind.Subject, fault, prefix, code, line),
                           {context.Files.PathOf(FileRole::MainFile)});
    };

    const std::optional<int> known = masters.Find(code);
    if (!known && RecordLine(record).IsDeletion()) return Merged::Skipped;
    if (!known && !masters.HasIndexLines()) throw broken("インデックス破損"_t, "");
    if (!masters.HasOwnLine(known, kind.Columns.front().Field, code)) {
        throw broken("マスタ不明"_t, " " + masters.DescribeLine(known));
    }
    if (known && IsOlder(record, masters.Record(*known))) return Merged::Skipped;

    const int row = known ? *known : masters.AddRecord(code, record);
    masters.SetRecord(row, record);
    for (std::size_t index = 1; index < kind.Columns.size(); ++index) {
        const MasterColumn& column = kind.Columns[index];
        if (!known || column.FollowsChanges) masters.SetCell(row, static_cast<int>(index), CellOf(record, column));
    }
    return Merged::Stored;
}

Merged UpdateHanro(const MergeContext& context, TextView record) {
    static const std::vector<int> key_width{HanroLine::kTimeAndHorse.Length};
    const HanroLine gallop(record);
    const TextView date = gallop.Date();
    const TextView key = gallop.Field(HanroLine::kTimeAndHorse);
    HeldFiles& files = context.Files;
    auto& day = files.Hold<IndexedFile>(
        FileRole::MainFile, FileId{"HC", date}, [&] { return context.Paths().HanroDay(date); }, key_width);

    const std::optional<int> row = day.Find(key);
    if (!row && gallop.IsDeletion()) return Merged::Skipped;
    if (!day.HasOwnLine(row, HanroLine::kTimeAndHorse, key)) {
        throw BrokenIndex(Format("坂路調教不明:{} {}", key, day.DescribeLine(row)), {files.PathOf(FileRole::MainFile)});
    }
    if (row) {
        if (day.Record(*row) == record || IsOlder(record, day.Record(*row))) return Merged::Skipped;
        day.SetRecord(*row, record);
        return Merged::Stored;
    }

    day.AddRecord(key, record);
    const TextView month = RaceKeyView(date).YearMonth();
    auto& month_index = files.Hold<BirthYearLines>(
        FileRole::IndexFile, FileId{"HI", month}, [&] { return context.Paths().HanroMonthIndex(date); },
        kMonthIndexLayout);
    month_index.AddEnded(gallop.Field(HanroLine::kDayTimeAndHorse));
    return Merged::Stored;
}

}  // namespace sorvan
