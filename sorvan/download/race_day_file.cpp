#include "sorvan/download/race_day_file.h"

#include "common/text/text_helpers.h"
#include "platform/files.h"
#include "sorvan/download/cell_lists.h"

namespace sorvan {
namespace {

constexpr int kCounterWidth = 3;
constexpr int kCounterLimit = 999;
constexpr int kCellWidth = 11;
constexpr TextView kRaceCellEnd = "   *";
constexpr FieldSpan kRegisteredInCell{6, 2};

Text RaceCell(RaceKeyView key, TextView registered_runners) {
    return Format("R{}{}{}{}", key.JyouCode(), key.RaceNum(),
                  PadSpace(Pad::Right, kRegisteredInCell.Length, registered_runners), kRaceCellEnd);
}

Text RunnerCell(RunnerLine runner) {
    if (runner.UmaKey() != kNoUmaKey) return runner.UmaKey() + '*';
    return PadSpace(Pad::Right, kCellWidth - 1,
                    runner.JyouCode() + runner.Field(RunnerLine::kUmaban) + runner.Bamei()) +
           '*';
}

// A race is found whatever number of runners its cell gives.
TextView SearchKey(TextView cell) {
    return cell.StartsWith("R") && cell.EndsWith(kRaceCellEnd) ? cell.Left(kRegisteredInCell.Position - 1) : cell;
}

bool IsRunner(const RaceDayFile::Row& row) {
    return row.Line.StartsWith("SE");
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

RaceDayFile::RaceDayFile(std::string_view content) : HeldFile(content), counter_(kCounterWidth, '0') {
    std::vector<TextView> lines = SplitLines(content);
    if (lines.empty()) return;
    counter_.Overwrite(1, lines[0].Left(kCounterWidth));
    const std::vector<TextView> cells = SplitCells(lines[0].From(kCounterWidth + 1), kCellWidth);
    while (lines.size() > cells.size() + 1 && lines.back().IsEmpty()) lines.pop_back();
    is_in_step_ = lines.size() == cells.size() + 1;

    std::size_t line = 1;
    for (const TextView cell : cells) {
        const bool has_line = line < lines.size();
        const Place place = rows_.insert(rows_.end(), {cell, has_line ? lines[line++] : TextView(), has_line});
        places_.emplace(SearchKey(cell), place);
    }
    lines_without_cells_.assign(lines.begin() + static_cast<std::ptrdiff_t>(line), lines.end());
}

std::string RaceDayFile::Content() const {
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
    const auto found = places_.find(SearchKey(cell));
    return found == places_.end() ? nullptr : &*found->second;
}

const RaceDayFile::Row* RaceDayFile::FindRace(RaceKeyView key) const {
    return Find(RaceCell(key, ""));
}

const RaceDayFile::Row* RaceDayFile::FindRunner(RunnerLine runner) const {
    return Find(RunnerCell(runner));
}

RaceDayFile::Place RaceDayFile::PlaceOf(const Row& row) const {
    return places_.find(SearchKey(row.Cell))->second;
}

void RaceDayFile::SetLine(const Row& row, TextView line) {
    if (row.Line == line) return;
    PlaceOf(row)->Line = line;
    MarkChanged();
}

void RaceDayFile::SetRegisteredRunners(const Row& race, TextView two_digits) {
    if (two_digits.Length() != kRegisteredInCell.Length || race.Cell.Field(kRegisteredInCell) == two_digits) return;
    PlaceOf(race)->Cell.Overwrite(kRegisteredInCell.Position, two_digits);
    MarkChanged();
}

RaceDayFile::Place RaceDayFile::Erase(Place place) {
    const auto found = places_.find(SearchKey(place->Cell));
    if (found != places_.end() && found->second == place) places_.erase(found);
    MarkChanged();
    return rows_.erase(place);
}

void RaceDayFile::Remove(const Row& row) {
    Erase(PlaceOf(row));
}

void RaceDayFile::RemoveNominations(TextView race_key) {
    for (Place place = rows_.begin(); place != rows_.end();) {
        place = place->Line.StartsWith("SE1") && BelongsTo(*place, race_key) ? Erase(place) : std::next(place);
    }
}

void RaceDayFile::Insert(Place place, Text cell, TextView line) {
    const Place inserted = rows_.insert(place, {std::move(cell), line});
    places_.emplace(SearchKey(inserted->Cell), inserted);
    MarkGrown(line);
}

void RaceDayFile::InsertRace(Place place, Text cell, TextView line) {
    Insert(place, std::move(cell), line);
    counter_ = PadZero(Pad::Left, kCounterWidth, std::clamp(counter_.ToInt() + 1, 1, kCounterLimit));
}

void RaceDayFile::AddRace(RaceLine race) {
    const TextView key = race.RaceKey();
    const auto order = RunningOrder(race.Line());
    Place place = std::ranges::find_if(rows_, [&](const Row& row) { return IsRunner(row) && BelongsTo(row, key); });
    if (place == rows_.end()) {
        place = std::ranges::find_if(rows_, [&](const Row& row) { return RunningOrder(row.Line) > order; });
    }
    InsertRace(place, RaceCell(race.Key(), race.Field(RaceLine::kTorokuTousu)), RaceLineKeepingPayouts(race, ""));
}

void RaceDayFile::AddPlaceholder(PayoutLine payout) {
    const auto order = RunningOrder(payout.Line());
    const Place place = std::ranges::find_if(rows_, [&](const Row& row) {
        const auto row_order = RunningOrder(row.Line);
        return row_order > order || (row_order == order && IsRunner(row));
    });
    InsertRace(place, RaceCell(payout.Key(), payout.Field(PayoutLine::kTorokuTousu)),
               PayoutLine(WholePayoutRecord(payout)).Placeholder());
}

void RaceDayFile::AddRunner(RunnerLine runner) {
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

Text RaceDayFile::DescribeLine(const Row* row) const {
    const auto place = std::ranges::find_if(rows_, [&](const Row& other) { return &other == row; });
    const auto lines = std::ranges::count_if(rows_, &Row::HasLine) + std::ssize(lines_without_cells_);
    return Format("{}/{}", std::distance(rows_.begin(), place) + 1, lines + 1);
}

}  // namespace sorvan
