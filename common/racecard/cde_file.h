// The .cde file: a header, the table records, the item records and 256 colours.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/racecard/cde_layout.h"
#include "platform/files.h"

namespace sorvan {

enum class CdeSection { Header, Table, Item, Color };

// The first record that is cut short or out of range.
struct CdeFault {
    CdeSection Section = CdeSection::Header;
    int Index = 0;

    bool operator==(const CdeFault&) const = default;
};

struct CdeReading {
    CdeLayout Layout;  // empty after a fault
    std::optional<CdeFault> Fault;
};

CdeReading DecodeLayout(std::string_view bytes);
std::string EncodeLayout(const CdeLayout& layout);

// Both throw FileError; a missing file can't be read.
CdeReading ReadLayoutFile(const Path& file);
void SaveLayoutFile(const Path& file, const CdeLayout& layout);

// What the race card tells the user about a damaged layout.
Text GetLayoutFaultMessage(const CdeFault& fault, const Path& file);

// A layout for a card to show or print. Empty, with what to tell the user in `message`, when the file can't be read or
// is damaged.
std::optional<CdeLayout> ReadCardLayout(const Path& file, Text& message);

}  // namespace sorvan
