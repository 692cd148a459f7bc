// Takes the betting book of the sibling program Brantic into this program's book, a month at a time.
#pragma once

#include <optional>

#include "platform/files.h"
#include "sorvan/betting/logic/bet_records.h"

namespace sorvan {

// One bet of a Brantic book line, 23 characters: stake, type, numbers, payout and odds. nullopt for one whose type or
// numbers lie outside their codes.
std::optional<BakenRecord> ReadBranticEntry(TextView race_key, TextView entry);

struct BranticBookImport {
    int Tickets = 0;
    bool Failed = false;  // a month of the book couldn't be read or saved; the months before it are saved
};
// Reads "Data/User/Blst<yyyy>.dat" in Brantic's folder. A bet that is already in the book is overwritten.
BranticBookImport ImportBranticBook(const Path& brantic_folder, const Path& user_folder);

}  // namespace sorvan
