// The odds comparison window: the picked combinations of the race on the card beside the related odds of other bet
// types, and the split of a fund over the ordered combinations behind the chosen one, which it can reserve.
#pragma once

#include <map>

#include "sorvan/betting/logic/odds_comparison.h"
#include "sorvan/betting/logic/touhyou_panel.h"
#include "sorvan/store/data_store.h"
#include "sorvan/windows/tool_window.h"

class QLabel;

namespace sorvan {

class NumericEdit;
class TGradationButton;
class UpDown;

class TOddsForm : public ToolWindow {
public:
    explicit TOddsForm(const Services& services);

protected:
    void Load(const WindowContent& content) override;

private:
    // The race's odds lines are read once for each comparison that the window is asked for; the orders' line is looked
    // up again for each split.
    const Text& OddsLine(int kind);
    void TakeRace(TextView race_key);
    void LayOut(const HikakuTable& table);
    bool SG_HikakuSelectCell(GridCell cell);
    // With `same_rows` the grid already lists the orders, which keep their places.
    void SetHaibun(bool same_rows);
    void ShowHaibun(bool same_rows);
    void SG_HaibunMouseDown(const GridMouse& mouse);
    void SG_HaibunMouseMove(const GridMouse& mouse);
    void SG_HaibunMouseUp();
    void FlipRow(int row);
    // A new fund: the split is built again, every order selected.
    void UD_SikinMouseUp();
    void SE_SikinChange();
    void GB_YoyakuClick();
    bool IsHatsubai() const;
    void SG_HikakuDrawCell(const CellPaint& cell) const;
    void SG_HaibunDrawCell(const CellPaint& cell) const;

    Text race_key_;
    TouhyouRace race_;
    Text post_time_;  // yyyymmddhhnn
    std::map<int, Text> odds_lines_;
    OrderSplits haibun_;
    Text split_source_;                 // the comparison cell that the split belongs to
    DataStore::HeldRecord split_odds_;  // the odds line of its orders, in the file that it was found in
    int DragRow = 0;

    TGradationButton* GB_Yoyaku;
    UpDown* UD_Sikin;
    NumericEdit* SE_Sikin;
    QLabel* P_Back;
    StringGrid* SG_Hikaku;
    StringGrid* SG_Haibun;
};

}  // namespace sorvan
