// Draws the replay program's pictures, Img\01.bmp to Img\29.bmp, into a folder.
#pragma once

#include <string>

#include "common/text/text_helpers.h"
#include "tools/ravelo_pictures/canvas.h"

namespace ravelo::pictures {

void DrawTrackPictures(const std::string& folder);
void DrawRunnerPictures(const std::string& folder);

}  // namespace ravelo::pictures
