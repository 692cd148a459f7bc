// The five sets of IPAT login data of a user. Their files are scrambled against a casual look, not encrypted.
#pragma once

#include <array>
#include <optional>

#include "sorvan/state/folders.h"

namespace sorvan {

inline constexpr int kIPATProfileCount = 5;
inline constexpr int kIPATNameLength = 10;

// INET-ID, subscriber number, P-ARS number and PIN, in ASCII.
using IPATLogin = std::array<Text, 4>;

struct IPATProfile {
    Text Name;
    IPATLogin Login = {};

    static IPATProfile Default(int index) { return {Format("IPAT情報{}", index + 1)}; }
};

struct StoredIPATProfile {
    IPATProfile Profile;
    bool Foreign = false;  // written by another user or installation; the login data are then withheld
};

// Empty when the profile has no file.
std::optional<StoredIPATProfile> ReadIPATProfile(const Folders& folders, TextView user_id, int index);
// A profile without login data loses its file.
void WriteIPATProfile(const Folders& folders, TextView user_id, int index, const IPATProfile& profile);

}  // namespace sorvan
