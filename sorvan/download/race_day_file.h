// The races of one day and course, each followed by its runners, while a download changes them.
#pragma once

#include <list>

#include "common/records/payout_line.h"
#include "common/records/runner_line.h"
#include "sorvan/download/held_file.h"
#include "sorvan/download/key_table.h"
#include "sorvan/store/file_cache.h"

namespace sorvan {

// The line that a race record becomes in place of a stored race line or placeholder: it keeps their payouts.
Text RaceLineKeepingPayouts(RaceLine race, TextView stored_line);
// The stored race line or placeholder with these payouts in place of its own.
Text RaceLineWithPayouts(TextView stored_line, PayoutLine payout);

// A file that is only looked into reads its index line and the lines that are asked for. It reads the rest only when
// it is about to change, and fails with a FileError should another program have changed it meanwhile.
class RaceDayFile : public HeldFile {
public:
    // A line as the file was read, viewed in its content until it changes: a download changes few of those it reads.
    class Line : public TextQueries<Line> {
    public:
        Line() = default;
        // These copy, as of a record that was merged.
        Line(TextView line) : changed_(line) {}
        Line(Text line) : changed_(std::move(line)) {}
        static Line Viewing(TextView read) {
            Line line;
            line.read_ = read;
            return line;
        }

        // Whether it still views the content that was read, which keeps its bytes even once it is replaced.
        bool IsAsRead() const { return !changed_; }
        std::string_view Bytes() const { return changed_ ? changed_->Bytes() : read_.Bytes(); }
        TextView View() const { return TextView::FromBytes(Bytes()); }
        operator TextView() const { return View(); }

    private:
        TextView read_;
        std::optional<Text> changed_;
    };

    // A cell of the index line with its line. It stays where it is until it is removed.
    struct Row {
        Text Cell;
        class Line Line;
        bool HasLine = true;  // false when the file ends before the cell's line
    };

    explicit RaceDayFile(std::string_view content);
    explicit RaceDayFile(SharedContent content);
    explicit RaceDayFile(std::shared_ptr<const FileLines> unread);

    std::string Content() const override;
    bool HasLinePlaces() const override { return true; }
    bool IsReadByPlaces() const override { return unread_ != nullptr; }
    void LetGoOfLinesAskedFor() override;

    bool IsEmpty() const { return unread_ ? cell_count_ == 0 : rows_.empty(); }
    // Whether the row's line is the record that its cell names. In a file whose lines have moved against its cells, as
    // when one is lost or doubled, a cell stands over another's line, which a record for the cell must not replace.
    static bool HoldsOwnLine(const Row& row);

    // Null when the file has no such cell. A race's line may be a payout placeholder.
    const Row* FindRace(RaceKeyView key) const;
    const Row* FindRunner(RunnerLine runner) const;

    void SetLine(const Row& row, TextView line);
    // The race record in place of the row's race line, which keeps its payouts. Most records that a week's download
    // brings for past races leave the line as it is, which is told without making the line anew.
    void SetRace(const Row& row, RaceLine race);
    void SetRegisteredRunners(const Row& race, TextView two_digits);
    void Remove(const Row& row);
    // Removes the runners of a race that are still mere nominations.
    void RemoveNominations(TextView race_key);
    // Whether a runner of the race is more than a nomination: its field is known.
    bool HasField(TextView race_key);

    // False when cells and lines differ in number, so that a new line would stand under another's cell.
    bool CanAdd() {
        ReadWhole();
        return is_in_step_;
    }
    void AddRace(RaceLine race);
    void AddPlaceholder(PayoutLine payout);
    void AddRunner(RunnerLine runner);

    // For the error log: the line number of the row (null: of the next cell) and the count of lines, as "5/4".
    Text DescribeLine(const Row* row);

private:
    using Place = std::list<Row>::iterator;

    void Parse(std::string_view content);
    void ReadWhole();
    const Row* Find(TextView cell) const;
    const Row* Probe(TextView search_key) const;
    // The first cell of the unread file with this key.
    std::optional<int> CellOf(TextView search_key) const;
    // In places_, of the first row with the search key: a table of keys allocates nothing for each of them.
    std::optional<std::size_t> PlaceNumber(TextView search_key) const;
    // Unless a row comes first with that key.
    void NotePlace(TextView search_key, Place place);
    Place PlaceOf(const Row& row) const;
    Place PlaceForRunner(RunnerLine runner);
    void Insert(Place place, Text cell, TextView line);
    void InsertRace(Place place, Text cell, TextView line);
    Place Erase(Place place);

    Text counter_;
    SharedContent content_;  // as it was read, which the lines view
    std::list<Row> rows_;
    KeyTable place_numbers_;
    std::vector<Place> places_;
    std::vector<int> rows_with_key_;  // beside places_: how many rows have the key
    Lines lines_without_cells_;
    bool is_in_step_ = true;

    // While the file is unread: where its cells are, and the rows that were looked at, by cell.
    std::shared_ptr<const FileLines> unread_;
    static constexpr int kSearchesBeforeTable = 32;
    mutable int searches_ = 0;
    mutable std::optional<KeyTable> cells_;
    std::size_t cell_count_ = 0;
    mutable std::list<Row> probed_rows_;
    mutable std::vector<std::pair<int, Place>> probed_;  // the rows looked at and their cells, in turn
    // By cell, one more than its place in probed_, or 0; made on the first probe, for all cells at once.
    mutable std::vector<int> probed_number_;
};

}  // namespace sorvan
