#include "sorvanprint/print_list.h"

namespace sorvanprint {

Path PrintFolder(const Path& program_folder) {
    return program_folder / "Data" / "Cache" / "Print";
}

std::vector<PrintPage> LoadPrintList(const Path& program_folder) {
    const Path folder = PrintFolder(program_folder);
    std::vector<PrintPage> pages;
    for (const Text& line : sorvan::ReadLines(folder / "Print.dat")) {
        // Another program may have written the list: a stem that names a folder as well leads out of this one.
        const Path name = sorvan::ToPath(line.Left(6).TrimRight() + ".bmp");
        if (line.Length() < 7 || name.has_parent_path()) continue;
        const Path bitmap = folder / name;
        const std::optional<sorvan::FileStamp> stamp = sorvan::GetFileStamp(bitmap);
        if (!stamp) continue;
        const Muki orientation = line.Number(7, 1) == 1 ? Muki::Tate : Muki::Yoko;
        pages.push_back({bitmap, *stamp, orientation, line.Field(16, 41)});
    }
    return pages;
}

}  // namespace sorvanprint
