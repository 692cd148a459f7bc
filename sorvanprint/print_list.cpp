#include "sorvanprint/print_list.h"

namespace sorvanprint {

namespace {

// A line of the list: the bitmap's stem in six bytes, "1" for an upright page or "0", the race date in eight, and the
// race's label.
constexpr int kStemLength = 6;
constexpr int kMukiAt = kStemLength + 1;
constexpr int kDateLength = 8;
constexpr int kLabelAt = kMukiAt + 1 + kDateLength;
constexpr int kLabelLength = 41;

}  // namespace

Path PrintFolder(const Path& program_folder) {
    return program_folder / "Data" / "Cache" / "Print";
}

Path PrintListFile(const Path& program_folder) {
    return PrintFolder(program_folder) / "Print.dat";
}

std::vector<PrintPage> LoadPrintList(const Path& program_folder) {
    const Path folder = PrintFolder(program_folder);
    std::vector<PrintPage> pages;
    for (const Text& line : sorvan::ReadLines(PrintListFile(program_folder))) {
        if (line.Length() < kMukiAt) continue;
        // Another program may have written the list: a stem that names a folder as well leads out of this one.
        const Path name = sorvan::ToPath(line.Left(kStemLength).TrimRight() + ".bmp");
        if (name.has_parent_path()) continue;
        const Path bitmap = folder / name;
        const std::optional<sorvan::FileStamp> stamp = sorvan::GetFileStamp(bitmap);
        if (!stamp) continue;
        const Muki orientation = line.Number(kMukiAt, 1) == 1 ? Muki::Tate : Muki::Yoko;
        pages.push_back({bitmap, *stamp, orientation, line.Field(kLabelAt, kLabelLength)});
    }
    return pages;
}

}  // namespace sorvanprint
