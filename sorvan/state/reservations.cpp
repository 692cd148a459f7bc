#include "sorvan/state/reservations.h"

#include "platform/bytes.h"

namespace sorvan {
namespace {

constexpr std::size_t kTouhyouRecordSize = 160;
constexpr std::size_t kStatusOffset = 158;
constexpr char kReserved = 1;

}  // namespace

Reservations CheckReservations(const Folders& folders) {
    if (FileExists(folders.UserFolder / "IPATnew.dat")) return Reservations::Pending;
    const std::string bytes = ReadFile(folders.UserFolder / "IPAT.dat").value_or("");
    for (ByteReader in(bytes); !in.AtEnd();) {
        const std::string_view record = in.ReadBytes(kTouhyouRecordSize);
        if (in.Failed()) return Reservations::Damaged;
        if (record[kStatusOffset] == kReserved) return Reservations::Pending;
    }
    return Reservations::None;
}

}  // namespace sorvan
