// The window with the results and payouts of all races of one meeting day.
#pragma once

#include "sorvan/results/data/day_results.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;

namespace sorvan {

class TSeisekiListForm : public ToolWindow {
public:
    explicit TSeisekiListForm(const Services& services);

protected:
    void Load(const WindowContent& content) override;

private:
    void FitToColumns();
    void BX_KaisaiChange();
    void SG_SeisekiListDrawCell(const CellPaint& cell) const;
    void DrawRaceCell(const CellPaint& cell) const;
    void DrawFinisherCell(const CellPaint& cell) const;
    void SG_SeisekiListMouseDown(const GridMouse& mouse);
    void OpenCell(GridCell cell, Qt::KeyboardModifiers modifiers);
    const DayResultRow& RowAt(int grid_row) const { return rows_.at(static_cast<std::size_t>(grid_row - 1)); }

    Choices KaisaiKeys;
    std::vector<DayResultRow> rows_;
    int listed_ = -1;  // the meeting in the box whose results are listed

    QComboBox* BX_Kaisai;
    StringGrid* SG_SeisekiList;
};

}  // namespace sorvan
