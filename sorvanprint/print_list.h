// The pages that the main program has rendered for printing, as its print list names them.
#pragma once

#include <vector>

#include "platform/files.h"

namespace sorvanprint {

using sorvan::Path;
using sorvan::Text;

enum class Muki { Yoko, Tate };  // landscape, portrait

struct PrintPage {
    Path Bitmap;
    sorvan::FileStamp Stamp;  // of the bitmap when the list was read
    Muki Orientation = Muki::Yoko;
    Text Label;  // the race, and the title of its print job
};

// Below the program folder.
Path PrintFolder(const Path& program_folder);
// "Print.dat" in the print folder, which the main program writes anew with each run.
Path PrintListFile(const Path& program_folder);

// The lines whose bitmaps exist in the print folder, in order. No list gives none. Throws FileError for a list that
// can't be read.
std::vector<PrintPage> LoadPrintList(const Path& program_folder);

}  // namespace sorvanprint
