// Pictures of racing silks, drawn at whatever size they are needed.
#pragma once

#include <QImage>

#include "platform/text.h"

class QPainter;

namespace sorvan {

// A square of `pixels`, transparent around the silks. Recent pictures are kept.
QImage GetSilksImage(TextView code, int pixels);

// Fills `square` with a picture made for the device's own pixels, so it is sharp on a scaled page too.
void DrawFuku(QPainter& painter, const QRect& square, TextView code);

}  // namespace sorvan
