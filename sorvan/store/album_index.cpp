#include "sorvan/store/album_index.h"

#include <map>
#include <unordered_map>

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "sorvan/store/check_line_builder.h"

namespace sorvan {
namespace {

constexpr int kCellWidth = 9;
constexpr int kCellKey = 8;
constexpr int kRecordHead = 24;
constexpr FieldSpan kLabel{9, 6};
constexpr FieldSpan kTrack{15, 2};
constexpr FieldSpan kKyori{17, 4};
constexpr FieldSpan kJyoken{21, 3};
constexpr FieldSpan kGrade{24, 1};
constexpr TextView kCommentMark = "//";

Text CellKey(TextView race_key, int number) {
    const RaceKeyView key(race_key);
    return key.MonthDay() + key.RaceNum() + Format("{:02}", number);
}

// The cell's number, when the key begins one; a match across two cells doesn't count.
std::optional<int> FindCell(TextView index_line, TextView cell_key) {
    const int position = index_line.Find(cell_key + "*");
    if (position == 0 || (position - 1) % kCellWidth != 0) return std::nullopt;
    return (position - 1) / kCellWidth;
}

// Each cell eight digits and a star.
bool IsWholeCells(TextView index_line) {
    const std::string_view bytes = index_line.Bytes();
    if (bytes.size() % kCellWidth != 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += kCellWidth) {
        const std::string_view cell = bytes.substr(at, kCellWidth);
        if (cell.back() != '*' || !std::ranges::all_of(cell.substr(0, kCellKey), IsDigit)) return false;
    }
    return true;
}

// The cells of an index's first line by their keys, for the records of a whole folder. A line of whole cells is read
// once, as no match there can cross two cells; any other line is searched as it stands.
class CellFinder {
public:
    explicit CellFinder(TextView index_line) : line_(index_line) {
        if (!IsWholeCells(index_line)) return;
        const std::string_view bytes = index_line.Bytes();
        std::unordered_map<std::string_view, int> cells;
        for (std::size_t at = 0; at < bytes.size(); at += kCellWidth)
            cells.try_emplace(bytes.substr(at, kCellKey), static_cast<int>(at / kCellWidth));
        cells_ = std::move(cells);
    }

    std::optional<int> Find(TextView cell_key) const {
        if (!cells_ || cell_key.Length() != kCellKey) return FindCell(line_, cell_key);
        const auto found = cells_->find(cell_key.Bytes());
        return found == cells_->end() ? std::nullopt : std::optional(found->second);
    }

private:
    TextView line_;
    std::optional<std::unordered_map<std::string_view, int>> cells_;
};

Text OneLine(TextView text) {
    std::string bytes(text.Bytes());
    std::ranges::replace(bytes, '\r', ' ');
    std::ranges::replace(bytes, '\n', ' ');
    return Text::TakeBytes(std::move(bytes));
}

Text IndexMessage(const Path& file) {
    return Format("アルバムキーワードデータの内容が正しくありません。\n{}", ToText(file));
}

Text ShortName(RaceLine race) {
    Text label = GetRaceLabel(NamedRaceLine(race.Line()));
    if (const int jyoken = race.JyokenCode(); label.IsEmpty()) {
        label = IsPrizeClass(jyoken) ? GetPrizeClassLabel(jyoken, false, race.Date())
                                     : GetGradeName(jyoken, "", CharWidth::Full);
    }
    return PadSpace(Pad::Right, 6, LeftWholeCharacters(label, 6));
}

void ReadRecord(TextView record, AlbumPicture& picture) {
    picture.RaceLabel = record.Field(kLabel);
    picture.TrackCode = record.Number(kTrack);
    picture.Kyori = record.Number(kKyori);
    picture.JyokenCode = record.Number(kJyoken);
    picture.GradeCode = record.Field(kGrade);
    TextView rest = record.From(kRecordHead + 1);
    const int comment = rest.Find(kCommentMark);
    if (comment != 0) {
        picture.Comment = rest.From(comment + 2);
        rest = rest.Left(comment - 1);
    }
    for (int at = 1; at + 1 <= rest.Length(); at += 2) {
        const int number = rest.NumberOr(at, 2, 0);
        if (number > 0) picture.Keywords.push_back(number);
    }
}

// An index as read, with its cells found once.
struct LoadedIndex {
    Lines Index;
    std::optional<CellFinder> Cells;
};

// Fills the pictures of a folder with their records. The folder of the other courses keeps an index for each course,
// and its pictures, in the order of their days, take turns among them: each index is read once.
void AddRecords(const StorePaths& paths, std::vector<AlbumPicture>& pictures) {
    std::map<Path, LoadedIndex> loaded;
    // An index is named by the year and the course alone, and finding it under its spelling takes a look at the disk.
    std::map<Text, CheckedPath> index_files;
    for (AlbumPicture& picture : pictures) {
        const RaceKeyView race(picture.RaceKey);
        auto [named, new_name] = index_files.try_emplace(race.Year() + race.JyouCode());
        if (new_name) named->second = paths.AlbumIndex(picture.RaceKey);
        const CheckedPath& file = named->second;
        if (!file) continue;
        auto [found, added] = loaded.try_emplace(*file);
        LoadedIndex& index = found->second;
        if (added) {
            index.Index = ReadLines(*file);
            if (!index.Index.empty()) index.Cells.emplace(index.Index.front());
        }
        if (index.Index.empty()) continue;
        const Text key = CellKey(picture.RaceKey, picture.Number);
        const std::optional<int> cell = index.Cells->Find(key);
        if (cell && static_cast<std::size_t>(*cell) + 1 < index.Index.size() && index.Index[*cell + 1].StartsWith(key))
            ReadRecord(index.Index[*cell + 1], picture);
    }
}

// The pictures among a folder's names, of one race or, for an empty key, of all; without their records.
void AddPictures(const Path& folder, const Lines& names, TextView race_key, std::vector<AlbumPicture>& pictures) {
    for (const Text& name : names) {
        const TextView key = name.View().Left(kRaceKeyLength);
        const TextView number = name.View().Field(kRaceKeyLength + 1, 2);
        if (name.Length() != kRaceKeyLength + 6 || !IsPathPart(key) || !IsDigit(number.At(1)) || !IsDigit(number.At(2)))
            continue;
        if (!race_key.IsEmpty() && CompareIgnoringCase(key, race_key) != 0) continue;  // as names are matched
        pictures.push_back({.RaceKey = key, .Number = number.ToInt(), .File = folder / ToPath(name)});
    }
}

}  // namespace

std::optional<int> FirstFreeAlbumNumber(const StorePaths& paths, TextView race_key) {
    for (int number = 0; number < kAlbumPictures; ++number) {
        const CheckedPath file = paths.AlbumPicture(race_key, number);
        if (!file) return std::nullopt;
        if (!FileExists(*file)) return number;
    }
    return std::nullopt;
}

Text AddAlbumKey(const StorePaths& paths, int number, TextView race_line) {
    const RaceLine race(race_line);
    const CheckedPath file = paths.AlbumIndex(race.RaceKey());
    if (!file || number < 0 || number >= kAlbumPictures)
        throw FileError(Path(), "アルバムの画像番号が正しくありません。");
    Lines index = ReadLines(*file);
    if (index.empty()) index.emplace_back();
    const Text key = CellKey(race.RaceKey(), number);
    const Text record = key + ShortName(race) + race.Line().Field(RaceLine::kTrackCode) +
                        race.Line().Field(RaceLine::kKyori) + race.Line().Field(RaceLine::kJyokenCode) +
                        race.Line().Field(RaceLine::kGradeCode);
    if (const std::optional<int> cell = FindCell(index.front(), key)) {
        const std::size_t line = static_cast<std::size_t>(*cell) + 1;
        if (line >= index.size() || !index[line].StartsWith(key)) return IndexMessage(*file);
        index[line] = record;
    } else {
        // A new cell points at the line after the last; in an index whose first line isn't whole cells, or whose
        // records aren't one to a cell, the record would be written where its cell doesn't lead.
        const std::size_t cells = static_cast<std::size_t>(index.front().Length() / kCellWidth);
        if (!IsWholeCells(index.front()) || index.size() != cells + 1) return IndexMessage(*file);
        index.front() += key + "*";
        index.push_back(record);
    }
    SaveLines(*file, index);
    return {};
}

// The races of a horse or of a card's runners lie in a few folders, several in each: each folder is listed once, and
// each index read once.
std::vector<AlbumPicture> ListAlbumPictures(const StorePaths& paths, const Lines& race_keys) {
    std::vector<AlbumPicture> pictures;
    std::map<Path, Lines> listed;
    for (const Text& race_key : race_keys) {
        const CheckedPath folder = paths.AlbumFolder(race_key);
        if (!folder || race_key.Length() != kRaceKeyLength || !IsPathPart(race_key)) continue;
        auto [names, added] = listed.try_emplace(*folder);
        if (added) names->second = GetFileList(*folder, "*.jpg");
        AddPictures(*folder, names->second, race_key, pictures);
    }
    AddRecords(paths, pictures);
    return pictures;
}

std::vector<AlbumPicture> ListAlbumFolder(const StorePaths& paths, TextView year, TextView course_folder) {
    const CheckedPath folder = paths.AlbumFolder(year + "0000" + course_folder);
    if (!folder) return {};
    std::vector<AlbumPicture> pictures;
    AddPictures(*folder, GetFileList(*folder, "*.jpg"), {}, pictures);
    AddRecords(paths, pictures);
    return pictures;
}

Lines ListAlbumYears(const StorePaths& paths) {
    const CheckedPath keywords = paths.AlbumKeywords();
    if (!keywords) return {};
    Lines years = GetFileList(keywords->parent_path(), "????");
    std::erase_if(years, [](const Text& name) { return name.ToInt() < 1900; });
    std::ranges::reverse(years);
    return years;
}

Text SetAlbumKeywords(const StorePaths& paths, const AlbumPicture& picture) {
    const CheckedPath file = paths.AlbumIndex(picture.RaceKey);
    if (!file) return IndexMessage({});
    Lines index = ReadLines(*file);
    const Text key = CellKey(picture.RaceKey, picture.Number);
    const std::optional<int> cell = index.empty() ? std::nullopt : FindCell(index.front(), key);
    const std::size_t line = cell ? static_cast<std::size_t>(*cell) + 1 : 0;
    if (!cell || line >= index.size() || !index[line].StartsWith(key) || index[line].Length() < kRecordHead)
        return IndexMessage(*file);
    Text record = index[line].Left(kRecordHead);
    for (const int number : picture.Keywords) {
        if (number > 0 && number <= kAlbumKeywordCount) record += Format("{:02}", number);
    }
    const Text comment = OneLine(picture.Comment);
    if (!comment.IsEmpty()) record += kCommentMark + comment;
    index[line] = record;
    SaveLines(*file, index);
    return {};
}

Lines ReadAlbumKeywords(const StorePaths& paths) {
    const CheckedPath file = paths.AlbumKeywords();
    Lines keywords = file ? ReadLines(*file) : Lines();
    if (std::ssize(keywords) > kAlbumKeywordCount) keywords.resize(kAlbumKeywordCount);
    return keywords;
}

void SaveAlbumKeywords(const StorePaths& paths, const Lines& keywords) {
    const CheckedPath file = paths.AlbumKeywords();
    if (!file) throw FileError(Path(), "ユーザーが選択されていません。");
    Lines kept;
    // A keyword's number is its line, so a line break within one would renumber those after it.
    for (const Text& keyword : keywords) {
        if (std::ssize(kept) < kAlbumKeywordCount) kept.push_back(OneLine(keyword).Trim());
    }
    SaveLines(*file, kept);
}

}  // namespace sorvan
