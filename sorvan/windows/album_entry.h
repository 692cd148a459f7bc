// Puts a picture into the user's album as the next picture of a race, telling the user what became of it.
#pragma once

#include <QImage>

#include "sorvan/state/app_state.h"
#include "sorvan/store/store_paths.h"

namespace sorvan {

// Busy meanwhile. False when nothing was saved: the race has all its pictures, the index is out of step, or a file
// couldn't be written; each is said.
bool AddToAlbum(AppState& state, const StorePaths& paths, TextView race_line, const QImage& picture);

}  // namespace sorvan
