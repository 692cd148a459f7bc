// How the item catalogue paints its rows: group headings on grey, the chosen item on blue.
#pragma once

class QListWidget;

namespace sorvanedit {

// The rows carry their whole line, code and label, as their user data.
void PaintPaletteRows(QListWidget& list);

}  // namespace sorvanedit
