#include "sorvan/state/groupe.h"

#include "platform/bytes.h"

namespace sorvan {
namespace {

constexpr int kNameWidth = kGroupeNameBytes + 1;  // with its closing zero

}  // namespace

GroupeTable DefaultGroupes() {
    return {{
        {"お気に入り馬"_t, 1, true, false, false, 0, Color{0xFFF8D8}},
        {"注目馬"_t, 2, true, false, false, 0, Color{0xD8FFD8}},
        {"次走狙い馬"_t, 3, true, false, true, 5, Color{0x90FFFF}},
        {"次走危険馬"_t, 4, true, false, true, 6, Color{0xB8B8FF}},
        {"狙い馬"_t, 5, true, false, false, 0, Color{0xB0FFFF}},
        {"危険馬"_t, 6, true, false, false, 0, Color{0xD8D8FF}},
        {"新規グループ01"_t, 7, false, false, false, 0, kWhite},
        {"新規グループ02"_t, 8, false, false, false, 0, kWhite},
        {"新規グループ03"_t, 9, false, false, false, 0, kWhite},
        {"新規グループ04"_t, 10, false, false, false, 0, kWhite},
    }};
}

Path GroupeFile(const Folders& folders) {
    return folders.UsersFolder() / "Check" / "Groupe.dat";
}

std::string EncodeGroupes(const GroupeTable& groupes) {
    ByteWriter out;
    for (const GroupeRecord& groupe : groupes) {
        out.WriteText(groupe.Name.Left(kGroupeNameBytes), kNameWidth);
        out.Write<std::uint8_t>(groupe.Number);
        out.Write<bool>(groupe.RecordResults);
        out.Write<bool>(groupe.RemoveAfterRace);
        out.Write<bool>(groupe.MoveAfterRace);
        out.Write<std::uint8_t>(groupe.MoveTarget);
        out.Write<Color>(groupe.GroupeColor);
    }
    return out.Bytes();
}

bool DecodeGroupes(std::string_view bytes, GroupeTable& groupes) {
    groupes = {};
    ByteReader in(bytes);
    for (GroupeRecord& groupe : groupes) {
        const GroupeRecord read{.Name = in.ReadText(kNameWidth).Left(kGroupeNameBytes),
                                .Number = in.Read<std::uint8_t>(),
                                .RecordResults = in.Read<bool>(),
                                .RemoveAfterRace = in.Read<bool>(),
                                .MoveAfterRace = in.Read<bool>(),
                                .MoveTarget = in.Read<std::uint8_t>(),
                                .GroupeColor = in.Read<Color>()};
        if (in.Failed()) return false;
        groupe = read;
    }
    return true;
}

}  // namespace sorvan
