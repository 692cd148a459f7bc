// The races of a day that can be printed or written as text, ticked in bulk, and the files that a run leaves.
#pragma once

#include <optional>

#include "sorvan/store/data_store.h"

namespace sorvan {

// A row: the label (bytes 1 to 41), the race key at 43 and the grade code at 59.
inline constexpr int kPrintRowLength = 59;
inline constexpr int kPrintLabelLength = 41;

Text MakePrintRow(TextView race_line);
inline TextView PrintRowLabel(TextView row) {
    return row.Left(kPrintLabelLength);
}
inline TextView PrintRowRaceKey(TextView row) {
    return row.Field(43, 16);
}
inline TextView PrintRowGrade(TextView row) {
    return row.Field(59, 1);
}
// "東京11R" at the row's head.
inline TextView PrintRowCourseAndRace(TextView row) {
    return row.Left(7);
}
inline int PrintRowRaceNumber(TextView row) {
    return row.Number(5, 2);
}

// In the order of the meetings, then of the day files. Leaves out deleted, cancelled and oversized races, and shows
// a course that the race day changed. Throws FileError.
Lines ListPrintRaces(const DataStore& store, const Lines& day_jyou_keys);

enum class BulkTick { None, All, From9R, Only11R, FlatGraded };
// Whether the row is to be ticked; nothing where the choice leaves it as it is.
std::optional<bool> TickOf(BulkTick choice, TextView row);

enum class TextOutput { Kaime, Denma };

struct PrintFiles {
    Path Folder;  // of the page bitmaps and the print list
    Path List;
    Path TextFolder;

    static PrintFiles Of(const Folders& roots);
    // "ME241229.txt": by the date of the first race written.
    Path TextFile(TextOutput output, TextView race_line) const;
};

// A page's line: what MakePrintBitmap returned and the row's label.
inline Text PrintListLine(TextView page, TextView row) {
    return page + PrintRowLabel(row);
}

}  // namespace sorvan
