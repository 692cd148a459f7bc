#include "sorvanprint/print_list.h"

namespace sorvanprint {

Path PrintFolder(const Path& program_folder) {
    return program_folder / "Data" / "Cache" / "Print";
}

std::vector<PrintPage> LoadPrintList(const Path& program_folder) {
    const Path folder = PrintFolder(program_folder);
    std::vector<PrintPage> pages;
    for (const Text& line : sorvan::ReadLines(folder / "Print.dat")) {
        const Path bitmap = folder / sorvan::ToPath(line.Left(6).TrimRight() + ".bmp");
        const std::optional<sorvan::FileStamp> stamp = sorvan::GetFileStamp(bitmap);
        if (line.Length() < 7 || !stamp) continue;
        const Muki orientation = line.Number(7, 1) == 1 ? Muki::Tate : Muki::Yoko;
        pages.push_back({bitmap, *stamp, orientation, line.Field(16, 41)});
    }
    return pages;
}

}  // namespace sorvanprint
