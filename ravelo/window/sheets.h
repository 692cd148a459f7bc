// The pictures that a replay draws with, composed once per race from the installed pictures: the track pieces,
// the course map and one row of sprites per runner, in both directions.
#pragma once

#include <QImage>

#include <vector>

#include "platform/files.h"
#include "ravelo/model/race.h"

namespace ravelo {

using sorvan::Path;

struct Sheets {
    QImage TrackSheet;             // the background columns, opaque: the straight view at x 0, the bend view at x 72
    QImage Rails;                  // 144 x 34, see-through around the rails
    std::vector<QImage> Poles;     // 200, 400 and 600 metres to go, 32 x 90
    QImage Post;                   // 122 x 132, opaque
    QImage Map;                    // 120 x 80
    QImage MapBitmap;              // for the dot's walk
    QImage MarkSheet;              // 54 x 36: the subject's row, then the user's horse's
    std::vector<QImage> UmaSheet;  // 1792 x 72 each, see-through around the runner
};

// One of the installed pictures, opaque. Throws a FileError when it is missing or can't be read.
QImage LoadPicture(const Path& file);

// Throws a FileError when a picture is missing. `fuku` is the silks table, or empty.
Sheets ComposeSheets(const Path& pictures, const Race& race, const Lines& fuku);

// Silks code of each runner, from its line, the silks table or its frame's colours.
Text SilksCode(const Race& race, int slot, const Lines& fuku);

}  // namespace ravelo
