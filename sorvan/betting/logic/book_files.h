// The betting book on disk: a ticket file per month and an index per year, always saved as a pair.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

inline constexpr int kBakenCellWidth = 11;
inline constexpr int kIndexLines = 12;

// User folder / "Baken" / yyyy.
Path BakenYearFolder(const Path& user_folder, TextView year);
// "BL" + yyyymm + ".dat" and "BL" + yyyy + ".idx" in the year's folder.
Path BakenTicketFile(const Path& user_folder, TextView race_key);
Path BakenIndexFile(const Path& user_folder, TextView year);

BakenRecord MakeBakenRecord(const TouhyouRecord& reservation);
// True when both hold the same bet; then, unless `overwrite`, `fresh` takes the stored stake on top of its own and
// is left unsettled, to be settled for the sum. A stake is added only over as many points: the same bet of other
// points is filed as a ticket of its own.
bool MergeBakenRecord(BakenRecord& fresh, const BakenRecord& stored, bool overwrite);
// dd*cc_rr,t. : day, course, race and bet type of the ticket, found in the year's index.
Text BakenCell(const BakenRecord& ticket);

// The year's index as stored: 12 lines, or a failure.
struct BookIndex {
    Lines Months;  // line m - 1 for month m
    bool Broken = false;
};
BookIndex ReadBookIndex(const Path& file);

// A batch of files replaced together. Nothing reaches disk before Commit; after a kill at any moment the next
// RecoverBook leaves either all the old files or all the new ones.
class BookChanges {
public:
    explicit BookChanges(Path user_folder);
    void Put(const Path& file, std::string content);
    bool IsEmpty() const { return files_.empty(); }
    // Throws FileError when the new files could not be written; the old ones are then left as they were. Once it
    // returns, the new files are the book, even where a reader's RecoverBook has still to put them in place.
    void Commit();

private:
    Path user_folder_;
    std::map<Path, std::string> files_;
};

// Finishes a batch that had been committed but not yet put in place, and drops one that had not been committed.
// Every reader and writer of the book calls it first.
void RecoverBook(const Path& user_folder);

// Files the reservations of `stream` (160 bytes each). False when the batch failed: then nothing was saved.
bool UpdateBakenchou(const Path& user_folder, std::string_view stream, bool overwrite);
// The same for tickets as they stand, settled or not.
bool FileBakenRecords(const Path& user_folder, const std::vector<BakenRecord>& tickets, bool overwrite);

}  // namespace sorvan
