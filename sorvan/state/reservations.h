// Whether bets are waiting to be placed, as the toolbar shows it.
#pragma once

#include "sorvan/state/folders.h"

namespace sorvan {

enum class Reservations { None, Pending, Damaged };

Reservations CheckReservations(const Folders& folders);

}  // namespace sorvan
