// What every screen and window is given to work with.
#pragma once

#include "common/controls/grid_cells.h"
#include "common/controls/grid_layout.h"
#include "common/controls/zoom.h"
#include "sorvan/state/app_state.h"
#include "sorvan/state/navigator.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

struct Services {
    AppState& State;
    DataStore& Store;
    Navigator& Windows;

    GridLook Look() const { return {State.AtStart.GridScale, State.Settings.CheckColor[0]}; }
    GridLayoutSettings Layout() const {
        return {State.GridWidthTable, State.Settings.GridWidth, State.AtStart.GridScale, State.Settings.IkouSeiseki};
    }
    Zoom Enlargement() const { return {State.AtStart.FontPlus, State.AtStart.GridScale, State.AtStart.CtrlScale}; }
};

// Records the column widths of all grids in `window`, if the user wants them remembered.
void SaveGridWidths(const QWidget& window, AppState& state);

}  // namespace sorvan
