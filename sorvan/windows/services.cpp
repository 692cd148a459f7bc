#include "sorvan/windows/services.h"

namespace sorvan {

void SaveGridWidths(const QWidget& window, AppState& state) {
    if (!state.Settings.GridWidth) return;
    for (const StringGrid* grid : window.findChildren<StringGrid*>()) SaveGridWidth(*grid, state.GridWidthTable);
}

}  // namespace sorvan
