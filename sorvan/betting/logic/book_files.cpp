#include "sorvan/betting/logic/book_files.h"

#include <algorithm>

namespace sorvan {
namespace {

constexpr std::string_view kPendingSuffix = ".new";

Path BookFolder(const Path& user_folder) {
    return user_folder / "Baken";
}

Path CommitList(const Path& user_folder) {
    return BookFolder(user_folder) / "BLcommit.lst";
}

Path Pending(const Path& file) {
    Path pending = file;
    pending += kPendingSuffix;
    return pending;
}

// Whether `list` holds `names`, whole: one that can't be read doesn't.
bool IsListed(const Path& list, const Lines& names) {
    try {
        return !names.empty() && ReadLines(list) == names;
    } catch (const FileError&) {
        return false;
    }
}

// The month's ticket file and its line of the year's index, as this batch leaves them.
struct MonthBook {
    Path File;
    std::string Tickets;
    bool Changed = false;
};

struct YearBook {
    Path File;
    Lines Months;
    bool Changed = false;
};

class BookUpdate {
public:
    BookUpdate(const Path& user_folder, bool overwrite) : user_folder_(user_folder), overwrite_(overwrite) {}

    // False when the book can't take the ticket as it stands.
    bool File(const BakenRecord& made) {
        BakenRecord ticket = made;
        const TextView key = ticket.RaceKey;
        // The key names the files, so it must be the 16 digits of a race.
        if (key.Length() != 16 || !std::ranges::all_of(key.Bytes(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        YearBook* year = Year(key.Left(4));
        if (year == nullptr) return false;
        const int month = key.Number(5, 2);
        if (month < 1 || month > kIndexLines) return false;
        MonthBook* book = Month(*year, key, month);
        if (book == nullptr) return false;
        Text& line = year->Months[static_cast<std::size_t>(month - 1)];
        const Text cell = BakenCell(ticket);
        for (int k = 0; k * kBakenCellWidth < line.Length(); ++k) {
            if (line.View().Field(k * kBakenCellWidth + 1, kBakenCellWidth) != cell) continue;
            const auto offset = static_cast<std::size_t>(k) * BakenRecord::kSize;
            const auto stored = DecodeBaken(std::string_view(book->Tickets).substr(offset, BakenRecord::kSize));
            if (!stored) return false;
            if (MergeBakenRecord(ticket, *stored, overwrite_)) {
                book->Tickets.replace(offset, BakenRecord::kSize, EncodeBaken(ticket));
                book->Changed = true;
                return true;
            }
        }
        book->Tickets += EncodeBaken(ticket);
        line += cell;
        book->Changed = year->Changed = true;
        return true;
    }

    void Save() {
        BookChanges changes(user_folder_);
        for (auto& [path, book] : months_) {
            if (book.Changed) changes.Put(path, std::move(book.Tickets));
        }
        for (auto& [path, year] : years_) {
            if (year.Changed) changes.Put(path, JoinLines(year.Months));
        }
        changes.Commit();
    }

private:
    YearBook* Year(TextView year_text) {
        const Path file = BakenIndexFile(user_folder_, year_text);
        if (auto found = years_.find(file); found != years_.end()) return &found->second;
        BookIndex index = ReadBookIndex(file);
        if (index.Broken) return nullptr;
        return &years_.emplace(file, YearBook{file, std::move(index.Months)}).first->second;
    }

    // Loads the month once, and rebuilds an index line that names fewer tickets than its file holds.
    MonthBook* Month(YearBook& year, TextView key, int month) {
        const Path file = BakenTicketFile(user_folder_, key);
        if (auto found = months_.find(file); found != months_.end()) return &found->second;
        MonthBook book{file, ReadFile(file).value_or(std::string())};
        if (book.Tickets.size() % BakenRecord::kSize != 0) return nullptr;
        Text& line = year.Months[static_cast<std::size_t>(month - 1)];
        const auto tickets = static_cast<int>(book.Tickets.size() / BakenRecord::kSize);
        const int cells = line.Length() / kBakenCellWidth;
        if (line.Length() % kBakenCellWidth != 0 || cells > tickets) return nullptr;
        if (cells < tickets) {
            Text rebuilt;
            for (int k = 0; k < tickets; ++k) {
                const auto ticket =
                    DecodeBaken(std::string_view(book.Tickets)
                                    .substr(static_cast<std::size_t>(k) * BakenRecord::kSize, BakenRecord::kSize));
                rebuilt += BakenCell(*ticket);
            }
            line = std::move(rebuilt);
            year.Changed = true;
        }
        return &months_.emplace(file, std::move(book)).first->second;
    }

    Path user_folder_;
    bool overwrite_;
    std::map<Path, YearBook> years_;
    std::map<Path, MonthBook> months_;
};

}  // namespace

Path BakenYearFolder(const Path& user_folder, TextView year) {
    return BookFolder(user_folder) / ToPath(year);
}

Path BakenTicketFile(const Path& user_folder, TextView race_key) {
    return BakenYearFolder(user_folder, race_key.Left(4)) / ToPath("BL" + Text(race_key.Left(6)) + ".dat");
}

Path BakenIndexFile(const Path& user_folder, TextView year) {
    return BakenYearFolder(user_folder, year) / ToPath("BL" + Text(year) + ".idx");
}

BakenRecord MakeBakenRecord(const TouhyouRecord& reservation) {
    BakenRecord ticket;
    ticket.RaceKey = reservation.RaceKey.View().Left(16);
    ticket.BetType = reservation.BetType;
    ticket.BetMethod = reservation.BetMethod;
    ticket.Multi = reservation.Multi;
    ticket.Axis = reservation.Axis;
    ticket.Selection = reservation.Selection;
    ticket.Points = reservation.Points;
    ticket.Units = reservation.Units;
    ticket.Odds = reservation.Odds;
    return ticket;
}

bool MergeBakenRecord(BakenRecord& fresh, const BakenRecord& stored, bool overwrite) {
    const bool same = fresh.RaceKey == stored.RaceKey && fresh.BetType == stored.BetType &&
                      fresh.BetMethod == stored.BetMethod && fresh.Multi == stored.Multi && fresh.Axis == stored.Axis &&
                      fresh.Selection == stored.Selection;
    if (!same) return false;
    // The same numbers can count other points once a frame has lost its pair with itself: units of 100 yen a point
    // summed over both would misstate what was staked, so each ticket keeps its own.
    if (!overwrite && fresh.Points != stored.Points) return false;
    if (!overwrite) {
        const std::int64_t units = std::int64_t{fresh.Units} + stored.Units;
        fresh.Units = static_cast<std::int32_t>(std::clamp<std::int64_t>(units, 0, INT32_MAX));
        // A payout that either ticket holds is for its own stake only: the sum is settled anew.
        fresh.Hits = 0;
        fresh.Payout = 0;
        fresh.Settled = 0;
    }
    return true;
}

Text BakenCell(const BakenRecord& ticket) {
    const TextView key = ticket.RaceKey;
    Text cell = Text(key.Field(7, 2)) + "*" + key.Field(9, 2) + "_" + key.Field(15, 2) + "," +
                IntToText(ticket.BetType % 10) + ".";
    return cell;
}

BookIndex ReadBookIndex(const Path& file) {
    const std::optional<std::string> content = ReadFile(file);
    BookIndex index;
    if (!content) {
        index.Months.resize(kIndexLines);
        return index;
    }
    for (TextView line : SplitLines(*content)) index.Months.emplace_back(line);
    index.Broken = index.Months.size() != kIndexLines;
    return index;
}

BookChanges::BookChanges(Path user_folder) : user_folder_(std::move(user_folder)) {}

void BookChanges::Put(const Path& file, std::string content) {
    files_[file] = std::move(content);
}

void BookChanges::Commit() {
    if (files_.empty()) return;
    const Path folder = BookFolder(user_folder_);
    Lines names;
    try {
        for (const auto& [file, content] : files_) {
            SaveFile(Pending(file), content);
            names.push_back(ToText(file.lexically_relative(folder)));
        }
        SaveLines(CommitList(user_folder_), names);
    } catch (const FileError&) {
        // With every file written, a list that took its place, though its sync failed, commits the batch all the
        // same: a recovery would put the files in place once the files it leaves can't be removed, and the user,
        // told of a failure, would file the bets a second time.
        if (names.size() != files_.size() || !IsListed(CommitList(user_folder_), names)) {
            for (const auto& entry : files_) RemoveFile(Pending(entry.first));
            throw;
        }
    }
    // From here the new files are the book, and the batch has succeeded: what can't be put in place now, the next
    // recovery puts there. Reporting a failure would have the user file the bet a second time.
    try {
        RecoverBook(user_folder_);
    } catch (const FileError&) {
    }
}

void RecoverBook(const Path& user_folder) {
    const Path folder = BookFolder(user_folder);
    const Path list = CommitList(user_folder);
    if (FileExists(list)) {
        for (const Text& name : ReadLines(list)) {
            // Only a file within the book is put in place: a name that leads out of it, also into a folder whose name
            // merely begins as the book's does, or that names the book itself, is passed over.
            const Path target = (folder / ToPath(name)).lexically_normal();
            const Path within = target.lexically_relative(folder.lexically_normal());
            if (within.empty() || within == "." || *within.begin() == "..") continue;
            if (FileExists(Pending(target))) RenameFile(Pending(target), target);
        }
        // The files are on the disk in their places before the list that puts them there goes.
        SyncSavedFiles();
        RemoveFile(list);
        return;
    }
    if (!FolderExists(folder)) return;
    for (const Text& year : GetFileList(folder, "????")) {
        const Path year_folder = folder / ToPath(year);
        for (const Text& stray : GetFileList(year_folder, "BL*.new")) RemoveFile(year_folder / ToPath(stray));
    }
}

bool UpdateBakenchou(const Path& user_folder, std::string_view stream, bool overwrite) {
    if (stream.empty()) return true;
    try {
        RecoverBook(user_folder);
        if (stream.size() % TouhyouRecord::kSize != 0) return false;
        BookUpdate update(user_folder, overwrite);
        for (std::size_t at = 0; at < stream.size(); at += TouhyouRecord::kSize) {
            const auto reservation = DecodeTouhyou(stream.substr(at, TouhyouRecord::kSize));
            if (!reservation || !update.File(MakeBakenRecord(*reservation))) return false;
        }
        update.Save();
        return true;
    } catch (const FileError&) {
        return false;
    }
}

bool FileBakenRecords(const Path& user_folder, const std::vector<BakenRecord>& tickets, bool overwrite) {
    if (tickets.empty()) return true;
    try {
        RecoverBook(user_folder);
        BookUpdate update(user_folder, overwrite);
        for (const BakenRecord& ticket : tickets) {
            if (!update.File(ticket)) return false;
        }
        update.Save();
        return true;
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace sorvan
