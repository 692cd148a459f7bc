// The roots below which all files lie.
#pragma once

#include "platform/files.h"

namespace sorvan {

struct Folders {
    Path ProgramFolder;
    Path DataFolder;       // the program's own store
    Path DataRoot;         // the store in use: DataFolder, or Brantic's while data sharing is on
    Path EditorFolder;     // the layout editor, with the layouts in its Data folder
    Path UserFolder;       // the current user's; empty until a user is chosen
    Path BranticFolder;    // empty unless data sharing is set up
    bool Kyouyou = false;  // data sharing is on

    static Folders ForProgram(const Path& program_folder) {
        return {.ProgramFolder = program_folder,
                .DataFolder = program_folder / "Data",
                .DataRoot = program_folder / "Data",
                .EditorFolder = program_folder / "SorvanEdit"};
    }

    // Holds the users' folders and the files that all users share.
    Path UsersFolder() const { return ProgramFolder / "User"; }
    Path LayoutFolder() const { return EditorFolder / "Data"; }
    // The store that the sharing setting chooses.
    Path StoreInUse() const { return Kyouyou ? BranticStore(BranticFolder) : DataFolder; }

    static Path BranticStore(const Path& brantic_folder) { return brantic_folder / "Data"; }
};

// The single-instance name that any writer of this program folder's store holds: two writers would share the
// siblings of the files they save and the staging folder.
std::string StoreLockName(const Path& program_folder);

}  // namespace sorvan
