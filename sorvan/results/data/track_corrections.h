// The user's track corrections of one year (TimeB/BByyyy.dat): a turf and a dirt percentage per race day and course.
#pragma once

#include <optional>

#include "sorvan/store/data_store.h"

namespace sorvan {

// The forms of one value: the edit's "99.50", the stored part " 9950" (hundredths, five bytes) and the list's
// " 99.50%". A part that reads as 0 or no number means no correction.
namespace correction {
inline constexpr int kLowest = 8000;
inline constexpr int kHighest = 12000;
inline constexpr int kNeutral = 10000;

Text PartOfEdit(TextView edit_text);
Text EditOfPart(TextView part);
// " " for no correction.
Text CellOfPart(TextView part);
bool IsInRange(TextView part);
// The percentage that a stored part applies to the figures, as the list shows it; 0 for none.
double PercentOfPart(TextView part);
// The turf and the dirt part of a day's ten bytes as Get gives them: blanks where it has none.
Text TurfPart(TextView day_parts);
Text DirtPart(TextView day_parts);
}  // namespace correction

// Which of the two values the user has just set. Only that one must lie in the range; for both, either may.
enum class CorrectionSender { Turf, Dirt, Both };

// Read for the year, and at each store read again and written whole.
class TrackCorrections {
public:
    TrackCorrections() = default;
    // Throws FileError when the file is there and can't be read.
    TrackCorrections(const DataStore& store, TextView year);

    const Text& Year() const { return year_; }
    // Reads the file again when it has changed since it was read or written, as when the user has put one back.
    // Throws FileError like the constructor, and then keeps what it holds.
    void Refresh();
    // Ten bytes, turf then dirt; empty when the day has none.
    Text Get(TextView mmdd, TextView jyou_code) const;

    // The parts that a store of these edits writes, or nothing when it stores nothing. A part that is out of the
    // range keeps what is stored; one that reads as 0 is written as it is.
    std::optional<Text> MakeEntry(TextView mmdd, TextView jyou_code, TextView turf_edit, TextView dirt_edit,
                                  CorrectionSender sender) const;
    // Replaces the day's entry by one at the end. Throws FileError and keeps the old entry when it can't read or write.
    void Store(TextView mmdd, TextView jyou_code, TextView parts);

    struct DayParts {
        Text MonthDay;
        Text Parts;
    };
    // Many days of one course in one write, as if stored one after the other.
    void StoreAll(TextView jyou_code, const std::vector<DayParts>& days);

private:
    void Read();

    Path file_;
    Text year_;
    Lines lines_{Text()};
    std::optional<FileStamp> stamp_;  // of the file as it was read or written last; none while it is missing
};

}  // namespace sorvan
