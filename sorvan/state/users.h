// The users of this installation, each with a folder of their own. User.dat lists them.
#pragma once

#include <vector>

#include "sorvan/state/folders.h"

namespace sorvan {

inline constexpr std::size_t kMaxUsers = 10;

struct User {
    Text Id;  // four characters, and the name of the folder
    Text Name;
    bool Current = false;
};

Path UserListFile(const Folders& folders);
Path FolderOfUser(const Folders& folders, TextView id);
// "ユーザー01" for 1.
Text DefaultUserName(int number);

// Lines whose id isn't made of letters and digits are left out.
std::vector<User> ReadUsers(const Folders& folders);
void SaveUsers(const Folders& folders, const std::vector<User>& users);
// An id that no folder has, and none of `taken`.
Text NewUserId(const Folders& folders, const std::vector<User>& taken = {});

// Chooses the current user, making the list or a first user where they are missing. Returns the id.
Text SetUserFolder(Folders& folders);

}  // namespace sorvan
