#include "sorvan/state/users.h"

#include <optional>
#include <random>

#include "sorvan/state/option_file.h"

namespace sorvan {
namespace {

constexpr int kIdLength = 4;
constexpr TextView kIdCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A line of the list: this mark for the current user or else a blank, the id, and the name.
constexpr TextView kCurrentMark = "*";
constexpr TextView kOtherMark = " ";
constexpr int kIdPosition = 1 + kCurrentMark.Length();

bool IsUserId(TextView id) {
    return id.Length() == kIdLength && std::ranges::all_of(id.Bytes(), IsAsciiLetterOrDigit);
}

// The marked user, or else the first one, of those who still have a folder.
std::optional<Text> ChooseListedUser(const Folders& folders) {
    std::optional<Text> first;
    for (const User& user : ReadUsers(folders)) {
        if (!FolderExists(FolderOfUser(folders, user.Id))) continue;
        if (user.Current) return user.Id;
        if (!first) first = user.Id;
    }
    return first;
}

std::optional<Text> RebuildUserList(const Folders& folders) {
    std::vector<User> users;
    for (const Text& name : GetFileList(folders.UsersFolder())) {
        if (users.size() == kMaxUsers) break;
        if (!IsUserId(name) || !FileExists(FolderOfUser(folders, name) / kOptionFile)) continue;
        users.push_back({name, DefaultUserName(static_cast<int>(users.size()) + 1), users.empty()});
    }
    if (users.empty()) return std::nullopt;
    SaveUsers(folders, users);
    return users.front().Id;
}

Text MakeFirstUser(const Folders& folders) {
    const Text id = NewUserId(folders);
    MakeFolders(FolderOfUser(folders, id));
    SaveUsers(folders, {{id, DefaultUserName(1), true}});
    return id;
}

}  // namespace

Path UserListFile(const Folders& folders) {
    return folders.UsersFolder() / "User.dat";
}

Path FolderOfUser(const Folders& folders, TextView id) {
    return folders.UsersFolder() / ToPath(id);
}

Text DefaultUserName(int number) {
    return Format("ユーザー{:02}", number);
}

std::vector<User> ReadUsers(const Folders& folders) {
    std::vector<User> users;
    for (const Text& line : ReadEditedLines(UserListFile(folders))) {
        User user{line.Field(kIdPosition, kIdLength), line.From(kIdPosition + kIdLength),
                  line.StartsWith(kCurrentMark)};
        if (IsUserId(user.Id)) users.push_back(std::move(user));
    }
    return users;
}

void SaveUsers(const Folders& folders, const std::vector<User>& users) {
    Lines lines;
    for (const User& user : users) {
        lines.push_back(Format("{}{}{}", user.Current ? kCurrentMark : kOtherMark, user.Id, user.Name));
    }
    SaveLines(UserListFile(folders), lines);
}

Text NewUserId(const Folders& folders, const std::vector<User>& taken) {
    std::random_device random;
    std::uniform_int_distribution<int> position(1, kIdCharacters.Length());
    while (true) {
        Text id;
        while (id.Length() < kIdLength) id += kIdCharacters.At(position(random));
        const bool listed = std::ranges::any_of(taken, [&id](const User& user) { return user.Id == id; });
        if (!listed && !FolderExists(FolderOfUser(folders, id))) return id;
    }
}

Text SetUserFolder(Folders& folders) {
    std::optional<Text> id = ChooseListedUser(folders);
    // A damaged list, like a missing one, must not cut the users off from their folders: nor must one whose every id
    // was spoilt into another that names no folder.
    if (!id) id = RebuildUserList(folders);
    if (!id) id = MakeFirstUser(folders);
    folders.UserFolder = FolderOfUser(folders, *id);
    return *id;
}

}  // namespace sorvan
