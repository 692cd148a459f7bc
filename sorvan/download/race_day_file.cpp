#include "sorvan/download/race_day_file.h"

#include <algorithm>
#include <cstring>

#include "common/text/text_helpers.h"
#include "platform/files.h"
#include "sorvan/download/cell_lists.h"

namespace sorvan {
namespace {

constexpr int kCounterWidth = 3;
constexpr int kCounterLimit = 999;
constexpr int kCellWidth = 11;
constexpr TextView kRaceCellEnd = "   *";
constexpr FieldSpan kJyouInCell{2, 2};
constexpr FieldSpan kRaceNumInCell{4, 2};
constexpr FieldSpan kRegisteredInCell{6, 2};

// Each runner looks for its race by this cell, so it is put together without a format.
Text RaceCell(RaceKeyView key, TextView registered_runners) {
    Text cell;
    cell.Reserve(kCellWidth);
    cell += TextView("R");
    cell += key.JyouCode();
    cell += key.RaceNum();
    cell += PadSpace(Pad::Right, kRegisteredInCell.Length, registered_runners);
    cell += kRaceCellEnd;
    return cell;
}

Text RunnerCell(RunnerLine runner) {
    if (runner.UmaKey() != kNoUmaKey) return runner.UmaKey() + '*';
    return PadSpace(Pad::Right, kCellWidth - 1,
                    runner.JyouCode() + runner.Field(RunnerLine::kUmaban) + runner.Bamei()) +
           '*';
}

// The cells of the index line, behind the counter.
TextView IndexCells(TextView index_line) {
    return index_line.From(kCounterWidth + 1);
}

TextView CellAt(TextView cells, int cell) {
    return cells.Field(cell * kCellWidth + 1, kCellWidth);
}

// A race is found whatever number of runners its cell gives.
TextView SearchKey(TextView cell) {
    return cell.StartsWith("R") && cell.EndsWith(kRaceCellEnd) ? cell.Left(kRegisteredInCell.Position - 1) : cell;
}

bool IsRunner(const RaceDayFile::Row& row) {
    return row.Line.StartsWith("SE");
}

// A runner whose record is still a mere nomination.
bool IsNomination(const RaceDayFile::Row& row) {
    return row.Line.StartsWith("SE1");
}

bool BelongsTo(const RaceDayFile::Row& row, TextView race_key) {
    return RaceRecordLine(row.Line).RaceKey() == race_key;
}

std::pair<int, int> RunningOrder(TextView line) {
    const RaceRecordLine record(line);
    return {record.JyouCode().ToInt(), record.RaceNum()};
}

Text WholeRaceRecord(TextView line) {
    return PadSpace(Pad::Right, RaceLine::kLength, line);
}

Text WholePayoutRecord(PayoutLine payout) {
    return PadSpace(Pad::Right, PayoutLine::kLength, payout.Line());
}

// For a file that was only looked into, and that another program changed before it was read whole.
FileError ChangedMeanwhile(const FileLines& unread) {
    return FileError(unread.Location(), "データ取得中に、他のプログラムによって変更されました。");
}

// The first of the `count` cells with the search key. Up to eight bytes of the key, those at the end of what a cell can
// hold, tell nearly all cells apart at one comparison before the key is compared whole. They never reach beyond a cell.
std::optional<int> FindAlongCells(TextView cells, std::size_t count, TextView search_key) {
    const std::string_view bytes = cells.Bytes();
    const std::string_view key = search_key.Bytes();
    if (key.empty()) return std::nullopt;
    constexpr std::size_t kTold = sizeof(std::uint64_t);
    static_assert(kTold < kCellWidth);
    const std::size_t told_length = std::min<std::size_t>(key.size(), kCellWidth - 1);
    const std::size_t told = std::min(told_length, kTold);
    const std::size_t from = told_length - told;
    std::uint64_t wanted = 0;
    std::uint64_t mask = 0;
    std::memcpy(&wanted, key.data() + from, told);
    std::memset(&mask, 0xFF, told);
    for (std::size_t cell = 0; cell < count; ++cell) {
        std::uint64_t stored = 0;
        std::memcpy(&stored, bytes.data() + cell * kCellWidth + from, kTold);
        if (((stored ^ wanted) & mask) == 0 && SearchKey(CellAt(cells, static_cast<int>(cell))) == search_key) {
            return static_cast<int>(cell);
        }
    }
    return std::nullopt;
}

// Whether RaceLineKeepingPayouts(race, stored_line) would give the stored line back. False also where it can't tell
// at a glance, as for a placeholder: the line is then made and compared.
bool KeepsRaceLine(RaceLine race, TextView stored_line) {
    if (stored_line.StartsWith("HR")) return false;
    const TextView payouts = stored_line.Field(PayoutTail::kInRaceLine);
    const TextView own = race.Line().Left(RaceLine::kLength);
    if (payouts.IsEmpty()) return stored_line == own;
    // The record padded to its whole length, then the payouts to the end of the line.
    if (stored_line.Length() != RaceLine::kLength + payouts.Length()) return false;
    const TextView head = stored_line.Left(RaceLine::kLength);
    return head.StartsWith(own) &&
           std::ranges::all_of(head.From(own.Length() + 1).Bytes(), [](char c) { return c == ' '; });
}

}  // namespace

Text RaceLineKeepingPayouts(RaceLine race, TextView stored_line) {
    const PayoutTail payouts = PayoutTail::Of(stored_line);
    // What stands behind a race record would be read as payouts.
    if (payouts.IsEmpty()) return race.Line().Left(RaceLine::kLength);
    return WholeRaceRecord(race.Line()) + payouts.Line();
}

Text RaceLineWithPayouts(TextView stored_line, PayoutLine payout) {
    const Text whole = WholePayoutRecord(payout);
    if (stored_line.StartsWith("HR")) return PayoutLine(whole).Placeholder();
    return WholeRaceRecord(stored_line) + PayoutLine(whole).Tail();
}

RaceDayFile::RaceDayFile(std::string_view content) : RaceDayFile(std::make_shared<const std::string>(content)) {}

RaceDayFile::RaceDayFile(SharedContent content)
    : HeldFile(*content), counter_(kCounterWidth, '0'), content_(std::move(content)) {
    Parse(*content_);
}

RaceDayFile::RaceDayFile(std::shared_ptr<const FileLines> unread)
    : HeldFile(unread->Head().Content()), counter_(kCounterWidth, '0'), unread_(std::move(unread)) {
    cell_count_ = static_cast<std::size_t>(IndexCells(unread_->Head().Line(0)).Length() / kCellWidth);
}

void RaceDayFile::Parse(std::string_view content) {
    std::vector<TextView> lines = SplitLines(content);
    if (lines.empty()) return;
    counter_.Overwrite(1, lines[0].Left(kCounterWidth));
    const std::vector<TextView> cells = SplitCells(IndexCells(lines[0]), kCellWidth);
    while (lines.size() > cells.size() + 1 && lines.back().IsEmpty()) lines.pop_back();
    is_in_step_ = lines.size() == cells.size() + 1;

    place_numbers_.Reserve(cells.size());
    places_.reserve(cells.size());
    rows_with_key_.reserve(cells.size());
    std::size_t line = 1;
    for (const TextView cell : cells) {
        const bool has_line = line < lines.size();
        const Place place =
            rows_.insert(rows_.end(), {cell, has_line ? Line::Viewing(lines[line++]) : Line(), has_line});
        NotePlace(SearchKey(cell), place);
    }
    lines_without_cells_.assign(lines.begin() + static_cast<std::ptrdiff_t>(line), lines.end());
}

// The rows that were looked at take the places of their cells, so that they can still be used.
void RaceDayFile::ReadWhole() {
    if (!unread_) return;
    std::optional<std::string> content = unread_->Content();
    if (!content) throw ChangedMeanwhile(*unread_);
    content_ = std::make_shared<const std::string>(std::move(*content));
    Parse(*content_);
    Reweigh(*content_);
    std::vector<Place> by_cell;
    for (Place place = rows_.begin(); place != rows_.end(); ++place) by_cell.push_back(place);
    for (const auto& [cell, probed] : probed_) {
        const Place parsed = by_cell.at(static_cast<std::size_t>(cell));
        rows_.splice(parsed, probed_rows_, probed);
        Place& first = places_[*PlaceNumber(SearchKey(parsed->Cell))];
        if (first == parsed) first = probed;
        rows_.erase(parsed);
    }
    unread_.reset();
    cells_.reset();
    probed_.clear();
    probed_number_.clear();
}

std::string RaceDayFile::Content() const {
    if (unread_) {
        std::optional<std::string> content = unread_->Content();
        if (!content) throw ChangedMeanwhile(*unread_);
        return std::move(*content);
    }
    std::string content(counter_.Bytes());
    std::size_t size = content.size() + 2;
    for (const Row& row : rows_) size += row.Cell.Bytes().size() + row.Line.Bytes().size() + 2;
    content.reserve(size);
    for (const Row& row : rows_) content += row.Cell.Bytes();
    content += "\r\n";
    for (const Row& row : rows_) {
        if (row.HasLine) content.append(row.Line.Bytes()).append("\r\n");
    }
    content += JoinLines(lines_without_cells_);
    return content;
}

const RaceDayFile::Row* RaceDayFile::Find(TextView cell) const {
    if (unread_) return Probe(SearchKey(cell));
    const std::optional<std::size_t> found = PlaceNumber(SearchKey(cell));
    return found ? &*places_[*found] : nullptr;
}

// A file that is only looked into is searched a few times: going along its index line costs less than a table of its
// cells, which is built for a file searched more often, with room for all the cells at once.
std::optional<int> RaceDayFile::CellOf(TextView search_key) const {
    const TextView cells = IndexCells(unread_->Head().Line(0));
    if (!cells_ && searches_ < kSearchesBeforeTable) {
        ++searches_;
        return FindAlongCells(cells, cell_count_, search_key);
    }
    if (!cells_) {
        cells_.emplace();
        cells_->Reserve(cell_count_);
        for (int cell = 0; cell < static_cast<int>(cell_count_); ++cell)
            cells_->Insert(SearchKey(CellAt(cells, cell)), cell);
    }
    return cells_->Find(search_key);
}

const RaceDayFile::Row* RaceDayFile::Probe(TextView search_key) const {
    const std::optional<int> found = CellOf(search_key);
    if (!found) return nullptr;
    const int cell = *found;
    if (probed_number_.empty()) probed_number_.resize(cell_count_);
    int& number = probed_number_[static_cast<std::size_t>(cell)];
    if (number != 0) return &*probed_[static_cast<std::size_t>(number - 1)].second;

    const int line = cell + 1;
    Row row{CellAt(IndexCells(unread_->Head().Line(0)), cell), {}, line < unread_->LineCount()};
    if (row.HasLine) {
        std::optional<Lines> lines = unread_->SomeLines(std::span(&line, 1));
        if (!lines) throw ChangedMeanwhile(*unread_);
        row.Line = std::move(lines->front());
    }
    const Place place = probed_rows_.insert(probed_rows_.end(), std::move(row));
    probed_.emplace_back(cell, place);
    number = static_cast<int>(probed_.size());
    return &*place;
}

void RaceDayFile::LetGoOfLinesAskedFor() {
    probed_rows_.clear();
    probed_.clear();
    probed_number_.clear();
}

// Each record of a download asks this of its row, so the cell is compared with the line's fields where it can be,
// rather than made anew.
bool RaceDayFile::HoldsOwnLine(const Row& row) {
    if (!row.HasLine) return false;
    const TextView line = row.Line;
    const TextView cell = row.Cell;
    if (SearchKey(cell) != cell) {
        const RaceKeyView key = RaceRecordLine(line).Key();
        return (line.StartsWith("RA") || line.StartsWith("HR")) && cell.Field(kJyouInCell) == key.JyouCode() &&
               cell.Field(kRaceNumInCell) == key.RaceNum();
    }
    if (!IsRunner(row)) return false;
    const RunnerLine runner(line);
    if (runner.UmaKey() == kNoUmaKey) return RunnerCell(runner) == cell;
    return cell.Length() == kCellWidth && cell.EndsWith("*") && cell.Left(kCellWidth - 1) == runner.UmaKey();
}

const RaceDayFile::Row* RaceDayFile::FindRace(RaceKeyView key) const {
    return Find(RaceCell(key, ""));
}

const RaceDayFile::Row* RaceDayFile::FindRunner(RunnerLine runner) const {
    return Find(RunnerCell(runner));
}

std::optional<std::size_t> RaceDayFile::PlaceNumber(TextView search_key) const {
    const std::optional<int> number = place_numbers_.Find(search_key);
    return number ? std::optional(static_cast<std::size_t>(*number)) : std::nullopt;
}

void RaceDayFile::NotePlace(TextView search_key, Place place) {
    if (place_numbers_.Insert(search_key, static_cast<int>(places_.size()))) {
        places_.push_back(place);
        rows_with_key_.push_back(1);
    } else {
        ++rows_with_key_[*PlaceNumber(search_key)];
    }
}

RaceDayFile::Place RaceDayFile::PlaceOf(const Row& row) const {
    return places_[*PlaceNumber(SearchKey(row.Cell))];
}

void RaceDayFile::SetLine(const Row& row, TextView line) {
    if (row.Line == line) return;
    ReadWhole();
    Line& stored = PlaceOf(row)->Line;
    // The content that was read is kept whole, so a line's first copy takes memory beside it.
    if (stored.IsAsRead()) {
        MarkGrown(line);
    } else {
        MarkChanged();
    }
    stored = line;
}

void RaceDayFile::SetRace(const Row& row, RaceLine race) {
    if (!KeepsRaceLine(race, row.Line)) SetLine(row, RaceLineKeepingPayouts(race, row.Line));
}

void RaceDayFile::SetRegisteredRunners(const Row& race, TextView two_digits) {
    if (two_digits.Length() != kRegisteredInCell.Length || race.Cell.Field(kRegisteredInCell) == two_digits) return;
    ReadWhole();
    PlaceOf(race)->Cell.Overwrite(kRegisteredInCell.Position, two_digits);
    MarkChanged();
}

// A horse nominated for two races of the day has two cells: once the one that is found goes, the other is found.
// Only a key that other rows share is looked for along the rows.
RaceDayFile::Place RaceDayFile::Erase(Place place) {
    const TextView key = SearchKey(place->Cell);
    if (const auto number = PlaceNumber(key)) {
        if (--rows_with_key_[*number] == 0) {
            place_numbers_.Erase(key);
        } else if (places_[*number] == place) {
            places_[*number] = std::ranges::find_if(
                rows_, [&](const Row& row) { return &row != &*place && SearchKey(row.Cell) == key; });
        }
    }
    MarkChanged();
    return rows_.erase(place);
}

void RaceDayFile::Remove(const Row& row) {
    ReadWhole();
    Erase(PlaceOf(row));
}

void RaceDayFile::RemoveNominations(TextView race_key) {
    ReadWhole();
    for (Place place = rows_.begin(); place != rows_.end();) {
        place = IsNomination(*place) && BelongsTo(*place, race_key) ? Erase(place) : std::next(place);
    }
}

bool RaceDayFile::HasField(TextView race_key) {
    ReadWhole();
    return std::ranges::any_of(
        rows_, [&](const Row& row) { return IsRunner(row) && !IsNomination(row) && BelongsTo(row, race_key); });
}

void RaceDayFile::Insert(Place place, Text cell, TextView line) {
    const Place inserted = rows_.insert(place, {std::move(cell), line});
    NotePlace(SearchKey(inserted->Cell), inserted);
    MarkGrown(line);
}

void RaceDayFile::InsertRace(Place place, Text cell, TextView line) {
    Insert(place, std::move(cell), line);
    counter_ = PadZero(Pad::Left, kCounterWidth, std::clamp(counter_.ToInt() + 1, 1, kCounterLimit));
}

void RaceDayFile::AddRace(RaceLine race) {
    ReadWhole();
    const TextView key = race.RaceKey();
    const auto order = RunningOrder(race.Line());
    Place place = std::ranges::find_if(rows_, [&](const Row& row) { return IsRunner(row) && BelongsTo(row, key); });
    if (place == rows_.end()) {
        place = std::ranges::find_if(rows_, [&](const Row& row) { return RunningOrder(row.Line) > order; });
    }
    InsertRace(place, RaceCell(race.Key(), race.Field(RaceLine::kTorokuTousu)), RaceLineKeepingPayouts(race, ""));
}

void RaceDayFile::AddPlaceholder(PayoutLine payout) {
    ReadWhole();
    const auto order = RunningOrder(payout.Line());
    const Place place = std::ranges::find_if(rows_, [&](const Row& row) {
        const auto row_order = RunningOrder(row.Line);
        return row_order > order || (row_order == order && IsRunner(row));
    });
    InsertRace(place, RaceCell(payout.Key(), payout.Field(PayoutLine::kTorokuTousu)),
               PayoutLine(WholePayoutRecord(payout)).Placeholder());
}

void RaceDayFile::AddRunner(RunnerLine runner) {
    ReadWhole();
    Insert(PlaceForRunner(runner), RunnerCell(runner), runner.Line());
}

RaceDayFile::Place RaceDayFile::PlaceForRunner(RunnerLine runner) {
    const TextView key = runner.RaceKey();
    const auto in_race = [&](const Row& row) { return BelongsTo(row, key); };
    const Row* const race = FindRace(runner.Key());
    const Place first = race && in_race(*race) ? PlaceOf(*race) : std::ranges::find_if(rows_, in_race);

    if (first != rows_.end()) {
        const int umaban = runner.Umaban();
        return std::find_if(first, rows_.end(), [&](const Row& row) {
            return !in_race(row) || (IsRunner(row) && RunnerLine(row.Line).Umaban() > umaban);
        });
    }
    return std::ranges::find_if(rows_, [&](const Row& row) {
        const RaceRecordLine other(row.Line);
        return runner.JyouCode().ToInt() < other.JyouCode().ToInt() ||
               (runner.JyouCode() == other.JyouCode() && runner.RaceNum() < other.RaceNum());
    });
}

Text RaceDayFile::DescribeLine(const Row* row) {
    ReadWhole();
    const auto place = std::ranges::find_if(rows_, [&](const Row& other) { return &other == row; });
    const auto lines = std::ranges::count_if(rows_, &Row::HasLine) + std::ssize(lines_without_cells_);
    return Format("{}/{}", std::distance(rows_.begin(), place) + 1, lines + 1);
}

}  // namespace sorvan
