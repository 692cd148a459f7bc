// The list of a horse's slope-training gallops between its races, as the race card and the horse window show it.
#pragma once

#include <array>

#include "platform/ui/string_grid.h"
#include "sorvan/racecard_panels/data/hanro_rows.h"
#include "sorvan/windows/services.h"

class QCheckBox;
class QComboBox;

namespace sorvan {

// The period box, on the user's starting choice, and the check box of the weekly fastest times. Their owner connects
// them to the grid.
QComboBox* MakeHanroKikanBox(const Services& services);
QCheckBox* MakeHanroSaisokuBox();

// A click on a race opens its result, or plays it. A header click sorts by that column, the other way each time.
class HanroGrid : public StringGrid {
    Q_OBJECT

public:
    explicit HanroGrid(const Services& services, QWidget* parent = nullptr);

    // `kikan_item` is an item of the period box. A result opened from here marks `marked_ids`, horse ids each
    // followed by "*". Reads the store: throws FileError.
    void SetDenmaHanro(const HanroHorse& horse, int kikan_item, Text marked_ids);
    // Marks the fastest gallop of each week, and greys the others; that first sorts newest first.
    void SetHanroSaisoku(bool on);
    bool Saisoku() const { return saisoku_; }
    // None before the first fill.
    const Text& UmaKey() const { return uma_key_; }
    // Without the header, as they stand.
    std::vector<Lines> Rows() const;

private:
    void DrawHanroCell(const CellPaint& cell) const;
    void HanroMouseDown(const GridMouse& mouse);
    void SortBy(int col, bool ascending);

    const Services services_;
    Text uma_key_;
    Text marked_ids_;
    bool saisoku_ = false;
    int sort_col_ = -1;
    std::array<bool, hanro_column::kCount> sort_asc_{};
};

}  // namespace sorvan
