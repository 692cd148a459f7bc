#include "sorvan/results/data/standard_laps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <span>

#include "common/text/text_helpers.h"
#include "platform/cache_hint.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/store/pace.h"

namespace sorvan {
namespace {

using namespace lap_column;

constexpr int kCellLength = 10;  // the key and its "*"
constexpr int kKeyLength = 9;
constexpr int kLapDigits = 3;
constexpr int kNameLength = 15;
constexpr int kMarker = 3;  // in the first column, after the course code
static_assert(kJyouHidden == kMarker + kKeyLength);
// The rows reused are those of the list before last, long gone from the processor's cache: the cells of a row are
// asked for this many rows ahead, so that they come while the rows before are written.
constexpr std::size_t kRowsFetchedAhead = 2;

// The key of a line of a table, read once: a row asks for most of it more than once.
struct LapKey {
    explicit LapKey(TextView key)
        : Key(key),
          Surface(key.At(1)),
          Kyori(key.Number(2, 4)),
          ClassCode(key.NumberOr(6, 2, -1)),
          Shape(key.At(8)),
          IsHinba(key.At(9) == '1') {}

    bool IsTurf() const { return Surface == 'T'; }

    TextView Key;
    char Surface;  // 'T' for turf, 'D' for dirt
    int Kyori;
    int ClassCode;
    char Shape;  // of a turf course: '0' inner, '1' outer, '2' straight
    bool IsHinba;
};

bool Passes(const LapFilter& filter, const LapKey& key) {
    switch (filter.Track) {
        case LapTrack::All: break;
        case LapTrack::Turf:
            if (!key.IsTurf()) return false;
            break;
        case LapTrack::TurfInner:
            if (!key.IsTurf() || key.Shape != '0') return false;
            break;
        case LapTrack::TurfOuter:
            if (!key.IsTurf() || key.Shape != '1') return false;
            break;
        case LapTrack::TurfStraight:
            if (!key.IsTurf() || key.Shape != '2') return false;
            break;
        case LapTrack::Dirt:
            if (key.Surface != 'D') return false;
            break;
    }
    if (filter.Kyori && key.Kyori != *filter.Kyori) return false;
    const int code = key.ClassCode;
    switch (filter.ClassCode) {
        case class_group::kAll: return true;
        case class_group::kTwoYearOlds: return code >= 0 && code <= 4;
        case class_group::kThreeYearOlds: return code >= 5 && code <= 10;
        case class_group::kOlder: return code >= 11;
        default: return code == filter.ClassCode;
    }
}

TextView ItemOfCode(const Lines& items, int code) {
    for (const Text& item : items) {
        if (item.NumberOr(1, 2, -1) == code) return item;
    }
    return {};
}

// What the rows of one file share: its course's name, and its course records, found in one pass over each file.
struct TableRows {
    // Of the whole list, since the tables have much the same distances: by the bytes of the key that they show.
    std::map<std::uint64_t, Text>& Distances;
    int JyouCode;
    Text Head;  // the course code and the marker
    Text Name;
    // Of the two-year-olds and of the others: the files, and the records in them.
    std::array<SharedFile, 2> RecordFiles;
    std::array<std::optional<std::vector<CourseRecordOf>>, 2> Records;
    // By surface, distance and age group. A short list, searched from its end since the rows come in that order;
    // the next table reuses its storage.
    std::vector<std::pair<int, Text>>& Shown;
    // The distance of the row before, which most rows share, since they come by surface and distance: by the bytes
    // of the key that it shows.
    std::uint64_t LastShown = 0;
    const Text* LastDistance = nullptr;
};

// "0芝1600m(外)": a digit to sort by, the surface, the distance without its leading zeros, and the shape. Made
// once for each that the list has.
const Text& DistanceText(TableRows& table, const LapKey& key) {
    const TextView shown = key.Key.Left(5);
    std::uint64_t bytes = static_cast<unsigned char>(key.Shape);
    for (const char byte : shown.Bytes()) bytes = bytes << 8 | static_cast<unsigned char>(byte);
    bytes = bytes << 8 | static_cast<unsigned>(shown.Length());
    if (table.LastDistance && bytes == table.LastShown) return *table.LastDistance;
    table.LastShown = bytes;
    const auto [place, added] = table.Distances.try_emplace(bytes);
    Text& text = place->second;
    table.LastDistance = &text;
    if (!added) return text;
    text = key.IsTurf() ? "0芝"_t : "1ダ"_t;
    text += ReplaceSpaceZero(Leading::ZerosToSpaces, key.Key.Field(2, 4));
    text += 'm';
    if (key.Shape == '1') text += "(外)"_t;
    if (key.Shape == '2') text += "(直)"_t;
    return text;
}

// The best course record before the day that the table is for, as "1.34.5(基準)", or "     ?".
const Text& RecordText(const DataStore& store, TableRows& table, const LapKey& key, TextView today) {
    const bool two_year_olds = key.ClassCode <= 4;
    const int track = key.IsTurf() ? 11 : 23;
    const int known = (key.IsTurf() ? 100000 : 0) + key.Kyori * 10 + two_year_olds;
    for (auto shown = table.Shown.rbegin(); shown != table.Shown.rend(); ++shown) {
        if (shown->first == known) return shown->second;
    }
    Text& text = table.Shown.emplace_back(known, Text()).second;
    const std::size_t ages = two_year_olds ? 0 : 1;
    auto& records = table.Records[ages];
    if (!records) {
        const CourseRecordKey lookup{.JyouCode = PadZero(Pad::Left, 2, table.JyouCode == 19 ? 9 : table.JyouCode),
                                     .TwoYearOlds = two_year_olds,
                                     .Date = table.JyouCode == 9 ? TextView("20060501") : today};
        table.RecordFiles[ages] = store.File(store.CourseRecordFileOf(lookup));
        records = FindCourseRecords(*table.RecordFiles[ages], lookup);
    }
    const auto found =
        std::ranges::find_if(*records, [&](const CourseRecordOf& of) { return of.Is(track, key.Kyori); });
    const TextView record = found != records->end() ? found->Line : TextView();
    if (record.IsEmpty()) return text = "     ?";
    for (const TextView part : {record.Field(103, 1), "."_t, record.Field(104, 2), "."_t, record.Field(106, 1)}) {
        text += part;
    }
    switch (record.At(102)) {
        case '1': text += "(基準)"_t; break;
        case '3': text += "(参考)"_t; break;
        case '4': text += "(備考)"_t; break;
        default: break;
    }
    return text;
}

// "12.0", or " 9.8" with its leading zero as a blank, of a lap's three digits.
inline void WriteLapCell(Text& cell, const char* digits) {
    const char first = digits[0] == '0' ? ' ' : digits[0];
    const char second = first == ' ' && digits[1] == '0' ? ' ' : digits[1];
    const char bytes[] = {first, second, '.', digits[2]};
    cell.Clear();
    cell += TextView::FromBytes({bytes, sizeof bytes});
}

inline void WriteLapCell(Text& cell, TextView digits) {
    const char bytes[] = {digits.At(1), digits.At(2), digits.At(3)};
    WriteLapCell(cell, bytes);
}

// The laps of the whole groups of three digits up to the twentieth, in tenths as LapAt reads them. Read in a pass of
// their own, with nothing written between them.
std::span<const int> ReadLaps(std::string_view all_laps, std::array<int, kLapCount>& laps) {
    const auto count = std::min(all_laps.size() / kLapDigits, laps.size());
    const char* digits = all_laps.data();
    for (std::size_t lap = 0; lap < count; ++lap, digits += kLapDigits) {
        laps[lap] = LapAt(TextView::FromBytes({digits, kLapDigits}), 1);
    }
    return std::span(laps).first(count);
}

Text LapCell(int tenths) {
    Text cell;
    WriteLapCell(cell, PadZero(Pad::Left, kLapDigits, tenths));
    return cell;
}

const Text& ClassName(int class_code) {
    static const std::vector<Text> names = [] {
        std::vector<Text> by_code(18);
        for (const Text& item : LapShubetuItems()) {
            const int code = item.Number(1, 2);
            if (code < 18) by_code[static_cast<std::size_t>(code)] = item;
        }
        return by_code;
    }();
    static const Text none;
    return class_code >= 0 && class_code < 18 ? names[static_cast<std::size_t>(class_code)] : none;
}

enum class TimePart { Whole, Seconds };

// A time as FormatTime writes it, "1.34.5", or only its seconds and tenths, "34.5", as its 3rd to 6th bytes are.
// Written over what the cell held, keeping its storage. A time under ten minutes, as every total of a row is, is
// written digit by digit: the list writes three for each row.
void WriteTime(Text& cell, int tenths, TimePart part) {
    cell.Clear();
    if (tenths >= 1 && tenths < 6000) {
        const int seconds = tenths % 600 / 10;
        const char bytes[] = {static_cast<char>('0' + tenths / 600), '.', static_cast<char>('0' + seconds / 10),
                              static_cast<char>('0' + seconds % 10), '.', static_cast<char>('0' + tenths % 10)};
        const std::size_t skip = part == TimePart::Seconds ? 2 : 0;
        cell += TextView::FromBytes({bytes + skip, sizeof bytes - skip});
        return;
    }
    TimeBuffer buffer;
    const TextView time = FormatTime(tenths, buffer);
    cell += part == TimePart::Seconds ? time.Field(3, 4) : time;
}

// The total, the first half and the last three laps, of laps in tenths. A cell that has nothing to show is left as
// it was.
void SetTotals(Lines& row, std::span<const int> laps, int kyori) {
    const std::size_t count = laps.size();
    if (count >= 3) WriteTime(row[kAgari], laps[count - 1] + laps[count - 2] + laps[count - 3], TimePart::Seconds);
    WriteTime(row[kKijun], std::accumulate(laps.begin(), laps.end(), 0), TimePart::Whole);
    if (const int zenhan = GetZenhanTime(laps, kyori); zenhan != 0) WriteTime(row[kZenhan], zenhan, TimePart::Whole);
}

// Written over what the row held, keeping the storage of its texts.
void FillRow(Lines& row, const DataStore& store, TableRows& table, const LapKey& key, TextView line, TextView today) {
    row.resize(static_cast<std::size_t>(kCount));
    Text& first = row[kJyou];
    first.Clear();
    first.Reserve(table.Head.Length() + kKeyLength + table.Name.Length());
    first += table.Head;
    first += key.Key;
    for (int pad = key.Key.Length(); pad < kKeyLength; ++pad) first += ' ';
    first += table.Name;
    row[kKyori] = DistanceText(table, key);
    row[kJouken] = ClassName(key.ClassCode);
    if (key.IsHinba) row[kJouken] += "(牝)"_t;
    row[kRecord] = RecordText(store, table, key, today);
    // A lap cell for each whole group of three up to the twentieth; the totals count those.
    const std::string_view all_laps = line.From(kCellLength + 1).Bytes();
    std::array<int, kLapCount> tenths;
    const std::span<const int> laps = ReadLaps(all_laps, tenths);
    const std::span<Text> cells = std::span(row).subspan(kFirstLap, kLapCount);
    for (std::size_t lap = 0; lap < laps.size(); ++lap) WriteLapCell(cells[lap], all_laps.data() + lap * kLapDigits);
    for (std::size_t lap = laps.size(); lap < cells.size(); ++lap) cells[lap].Clear();
    if (laps.size() < 3) row[kAgari].Clear();
    row[kZenhan].Clear();
    SetTotals(row, laps, key.Kyori);
}

Text FailureText(const Path& file) {
    return "データ更新に失敗しました。\nファイルの内容が正しくありません。\n\n"_t + ToText(file);
}

Path PathOf(const DataStore& store, int jyou_code) {
    return store.Paths().KijunLaps(PadZero(Pad::Left, 2, jyou_code)).value_or(Path());
}

}  // namespace

const Lines& LapJyouItems() {
    static const Lines items = {"00全場",
                                "01札幌",
                                "02函館",
                                "03福島",
                                "04新潟",
                                "05東京",
                                "06中山",
                                "07中京",
                                "08京都",
                                "09阪神(～2006/04)",
                                "19阪神(2006/12～)",
                                "10小倉"};
    return items;
}

const Lines& LapShubetuItems() {
    static const Lines items = {"90全条件",
                                "91２歳",
                                "00２歳新馬",
                                "01２歳未勝利",
                                "02２歳500万",
                                "03２歳オープン",
                                "04２歳重賞",
                                "92３歳",
                                "05３歳新馬・未出走",
                                "06３歳未勝利",
                                "07３歳500万",
                                "08３歳1000万・オープン",
                                "09３歳GⅡ、GⅢ",
                                "10３歳GⅠ",
                                "93３・４歳以上",
                                "11３・４歳以上500万",
                                "12３・４歳以上1000万",
                                "13３・４歳以上1600万",
                                "14３・４歳以上オープン",
                                "15３・４歳以上GⅢ",
                                "16３・４歳以上GⅡ",
                                "17３・４歳以上GⅠ"};
    return items;
}

const Lines& LapTrackItems() {
    static const Lines items = {"芝・ダ", "芝(全)", "芝(内)", "芝(外)", "芝(直)", "ダート"};
    return items;
}

const std::vector<int>& LapJyouCodes() {
    static const std::vector<int> codes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19};
    return codes;
}

std::vector<Lines> ListKijunLaps(const DataStore& store, const LapFilter& filter, TextView today,
                                 std::vector<Lines> spare) {
    std::vector<Lines> rows = std::move(spare);
    std::size_t count = 0;
    // The tables are kept in order, so that the list mostly needs no sort: each row is compared with the one before
    // while both are at hand.
    bool in_order = true;
    std::map<std::uint64_t, Text> distances;
    std::vector<std::pair<int, Text>> shown;
    for (const int jyou_code : LapJyouCodes()) {
        if (filter.JyouCode != 0 && filter.JyouCode != jyou_code) continue;
        const Text code = PadZero(Pad::Left, 2, jyou_code);
        const SharedFile file = ReadKijunLapTable(store, code).Content;
        shown.clear();
        TableRows table{.Distances = distances,
                        .JyouCode = jyou_code,
                        .Head = code + ' ',
                        .Name = PadSpace(Pad::Right, 17, ItemOfCode(LapJyouItems(), jyou_code)).From(3),
                        .Shown = shown};
        for (int number = 1; number < file->LineCount(); ++number) {
            const TextView line = KijunLapLine(*file, number);
            if (line.IsEmpty()) continue;
            const LapKey key(line.Left(kKeyLength));
            if (!Passes(filter, key)) continue;
            if (count == rows.size()) rows.emplace_back();
            if (count + kRowsFetchedAhead < rows.size()) {
                const Lines& ahead = rows[count + kRowsFetchedAhead];
                FetchForWriting(ahead.data(), ahead.size() * sizeof(Text));
            }
            // The next row's course and class, too long to stand within their cells, are held apart from them: they
            // are asked for once the cells that lead to them have come.
            if (count + 1 < rows.size() && rows[count + 1].size() > kJouken) {
                const Lines& next = rows[count + 1];
                for (const int col : {kJyou, kJouken}) FetchForWriting(next[col].Bytes().data(), 1);
            }
            FillRow(rows[count], store, table, key, line, today);
            if (count > 0 && rows[count][kJyou].Bytes() < rows[count - 1][kJyou].Bytes()) in_order = false;
            ++count;
        }
    }
    rows.resize(count);
    if (!in_order) std::ranges::stable_sort(rows, {}, [](const Lines& row) { return row[kJyou].Bytes(); });
    return rows;
}

bool IsEdited(const Lines& row) {
    return !row.empty() && row[kJyou].At(kMarker) == '*';
}

void StoreLap(Lines& row, int lap, int tenths) {
    if (lap < 1 || lap > kLapCount || row.size() < static_cast<std::size_t>(kCount)) return;
    row[static_cast<std::size_t>(kFirstLap + lap - 1)] = LapCell(tenths);
    row[kJyou].Overwrite(kMarker, "*");
    SetLapTotal(row);
}

std::vector<int> RowLaps(const Lines& row) {
    std::vector<int> laps;
    for (std::size_t col = kFirstLap; col < row.size() && !row[col].Trim().IsEmpty(); ++col) {
        Text digits = row[col];
        if (const int point = digits.Find("."); point != 0) digits.Erase(point, 1);
        laps.push_back(digits.Trim().ToInt());
    }
    return laps;
}

void SetLapTotal(Lines& row) {
    SetTotals(row, RowLaps(row), row[kJyou].Number(5, 4));
}

Text SaveKijunLaps(const DataStore& store, std::vector<Lines>& rows) {
    struct OpenFile {
        int JyouCode = -1;
        Path File;
        Lines Content;
        std::vector<std::size_t> Rows;  // whose markers go once the file is written
    } current;

    const auto write_current = [&]() -> Text {
        if (current.JyouCode < 0) return {};
        try {
            if (current.Content.size() >= 2) SaveLines(current.File, current.Content);
        } catch (const FileError& error) {
            return Text::FromUtf8(error.what());
        }
        for (const std::size_t row : current.Rows) rows[row][kJyou].Overwrite(kMarker, " ");
        return {};
    };

    for (std::size_t index = 0; index < rows.size(); ++index) {
        Lines& row = rows[index];
        if (!IsEdited(row)) continue;
        const int jyou_code = row[kJyou].Number(1, 2);
        if (jyou_code != current.JyouCode) {
            if (Text failure = write_current(); !failure.IsEmpty()) return failure;
            current = {.JyouCode = jyou_code, .File = PathOf(store, jyou_code)};
            current.Content = current.File.empty() ? Lines() : ReadLines(current.File);
            if (current.Content.empty()) current.Content.emplace_back();
        }
        const Text cell = row[kJyou].Field(4, kKeyLength) + "*";
        const int k = GetListIndex(current.Content.front(), cell);
        const auto line = static_cast<std::size_t>(k + 1);
        if (k < 0 || line >= current.Content.size() || current.Content[line].Left(kCellLength) != cell) {
            return FailureText(current.File);
        }
        Text entry = cell;
        for (const int lap : RowLaps(row)) entry += PadZero(Pad::Left, kLapDigits, lap);
        current.Content[line] = entry;
        current.Rows.push_back(index);
    }
    return write_current();
}

Text MakeNewLapCell(LapTrack track, int kyori, int class_code) {
    const char shape = track == LapTrack::TurfOuter ? '1' : track == LapTrack::TurfStraight ? '2' : '0';
    return Format("{}{:04}{:02}{}0*", track == LapTrack::Dirt ? 'D' : 'T', kyori, class_code, shape);
}

LapAddition AddKijunLap(const DataStore& store, int jyou_code, TextView cell) {
    const Path file = PathOf(store, jyou_code);
    if (file.empty() || !FileExists(file)) {
        return {LapAddition::NoFile, "データがありません。\n\n"_t + ToText(file)};
    }
    Lines lines = ReadLines(file);
    // The new entry's line must come to stand where its cell leads: after one line for each whole cell.
    const std::size_t cells = lines.empty() ? 0 : static_cast<std::size_t>(lines.front().Length() / kCellLength);
    if (lines.size() < 2 || lines.front().Length() % kCellLength != 0 || lines.size() != cells + 1) {
        return {LapAddition::Damaged, FailureText(file)};
    }
    if (GetListIndex(lines.front(), cell) >= 0) {
        return {LapAddition::AlreadySet, "この条件の基準ラップタイムデータは、既に設定されています。"_t};
    }
    const int kyori = cell.Number(2, 4);
    Text line = cell;
    const TextView even_lap = cell.At(1) == 'D' ? TextView("130") : TextView("120");
    for (int lap = 0; lap < (kyori + 199) / 200; ++lap) line += even_lap;
    lines.front() += cell;
    lines.push_back(line);
    SaveLines(file, lines);
    return {LapAddition::Added};
}

}  // namespace sorvan
