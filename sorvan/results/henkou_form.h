// The window with the changes of the recent race days: scratches, jockeys, weather, going, post times and courses.
#pragma once

#include <array>

#include "sorvan/results/data/change_list.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;
class QLabel;

namespace sorvan {

class TabStrip;

class THenkouForm : public ToolWindow {
public:
    explicit THenkouForm(const Services& services);

protected:
    void Load(const WindowContent& content) override;

private:
    void SetSizeLimits(int strip_height);
    Text ChosenDate() const;
    void BX_HenkouChange();
    void SetHenkou(int tab);
    void ShowRows(std::vector<Lines> rows);
    void SG_HenkouDrawCell(const CellPaint& cell) const;
    void SG_HenkouMouseDown(const GridMouse& mouse);
    void OpenRaceCard(int row);
    void SortBy(int column);

    Choices dates_;  // after the item for all of them
    int SortColumn = change_column::kRace;
    std::array<bool, change_column::kCount> SortAscending{};  // for the next click on each heading

    QComboBox* BX_Henkou;
    TabStrip* SG_HenkouTab;
    StringGrid* SG_Henkou;
    QLabel* P_Back;  // shown in place of an empty list
};

}  // namespace sorvan
