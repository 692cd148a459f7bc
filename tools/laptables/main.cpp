// laptables PROGRAM_FOLDER TIME_FOLDER: makes standard lap tables from the results in a program folder's store.
#include <filesystem>
#include <iostream>

#include "tools/laptables/lap_derivation.h"

int main(int argc, char** argv) {
    using namespace sorvan;
    if (argc != 3) {
        std::cerr << "usage: laptables PROGRAM_FOLDER TIME_FOLDER\n";
        return 2;
    }
    try {
        const Folders folders = Folders::ForProgram(argv[1]);
        // A folder without a store would otherwise read as one without races.
        if (!std::filesystem::is_directory(folders.DataRoot / "Race")) {
            std::cerr << "no store of race results in " << argv[1] << " (it has no Data/Race folder)\n";
            return 1;
        }
        const DataStore store(folders);
        const LapTables tables = DeriveLapTables(store);
        for (const Text& code : Lines{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "19"}) {
            const auto table = tables.find(code);
            // The editor can add to a table only when it has an entry.
            if (table == tables.end() || table->second.size() < 2) {
                std::cerr << "no races for the table of course " << code.Bytes() << '\n';
                return 1;
            }
            SaveLines(Path(argv[2]) / ToPath("Lap" + code + ".dat"), table->second, SaveMode::Deferred);
        }
        SyncSavedFiles();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
