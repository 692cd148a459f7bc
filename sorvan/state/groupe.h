// The ten groups of watched horses, which all users share.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/text.h"
#include "sorvan/state/folders.h"

namespace sorvan {

inline constexpr int kGroupeNameBytes = 14;

struct GroupeRecord {
    Text Name;       // at most kGroupeNameBytes
    int Number = 0;  // 1-10
    bool RecordResults = false;
    bool RemoveAfterRace = false;
    bool MoveAfterRace = false;
    int MoveTarget = 0;  // a group's number
    Color GroupeColor{};

    bool operator==(const GroupeRecord&) const = default;
};

using GroupeTable = std::array<GroupeRecord, 10>;

GroupeTable DefaultGroupes();
Path GroupeFile(const Folders& folders);
std::string EncodeGroupes(const GroupeTable& groupes);
// False when the bytes end early; the groups that are missing are then zero.
bool DecodeGroupes(std::string_view bytes, GroupeTable& groupes);

}  // namespace sorvan
