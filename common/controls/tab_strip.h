// A row of painted tabs.
#pragma once

#include <functional>
#include <optional>

#include "common/controls/palette.h"
#include "platform/ui/string_grid.h"

namespace sorvan {

// The cell's text is a mark and the caption: "1出馬表" has the dark face, "0出馬表" the grey one. An empty cell has no
// tab. Without a `background` the grid's colour is used.
void DrawTabCell(const StringGrid& grid, const CellPaint& cell, int tab_width, std::optional<Gradient> background = {});

// A grid of one row, 20 pixels high, whose columns are the tabs. The user can't choose a grey or empty one.
class TabStrip : public StringGrid {
    Q_OBJECT

public:
    explicit TabStrip(int tab_width = 80, QWidget* parent = nullptr);

    // Captions without marks; every tab is enabled.
    void SetTabs(const Lines& captions);
    Text TabCaption(int tab) const { return Cell(tab, 0).From(2); }
    bool IsTabEnabled(int tab) const { return Cell(tab, 0).Number(1, 1) != 0; }
    void SetTabEnabled(int tab, bool enabled);
    void SetBackground(Gradient colors);

    int CurrentTab() const { return Col(); }
    void SetCurrentTab(int tab) { SetCol(tab); }
    // As if the user had chosen it.
    bool SelectTab(int tab) { return Select({tab, 0}); }
    // Runs when the user chooses an enabled tab, before it becomes current; false refuses it.
    void SetTabHook(std::function<bool(int tab)> hook) { tab_hook_ = std::move(hook); }

private:
    bool StepByKey(int key);

    std::optional<Gradient> background_;
    std::function<bool(int)> tab_hook_;
};

}  // namespace sorvan
