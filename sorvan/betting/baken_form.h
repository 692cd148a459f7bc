// The betting book window: the tickets summed up by year, month, day, race, course or bet type, with running totals,
// the tickets of the chosen month, day or race below, and the deletion of a race's tickets or of one ticket.
#pragma once

#include "sorvan/betting/logic/book_summary.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;
class QLabel;

namespace sorvan {

class TGradationButton;
class TGradationPanelN;

class TBakenForm : public ToolWindow {
public:
    explicit TBakenForm(const Services& services);

protected:
    // Builds the year list anew and sums the book up.
    void Load(const WindowContent& content) override;
    // The payback line gives way to the boxes when the window is narrow.
    void resizeEvent(QResizeEvent* event) override;

private:
    BookGrouping Grouping() const;
    void SetSizeLimits(int strip_height);
    void BX_YearChange();
    void SetBakenDetail(int row);
    bool SG_BakenchouSelectCell(GridCell cell);
    void SG_BakenchouDblClick();
    void SG_BakenDblClick();
    void GB_DelRaceClick(bool whole_race);
    void SG_BakenchouDrawCell(const StringGrid& grid, const CellPaint& cell) const;
    void SG_BakenchouMouseDown(StringGrid& grid, const GridMouse& mouse);
    void OpenRace(TextView race_key);
    void ShowTickets(bool shown);
    void EnableDeleteButtons();

    int info_width_ = 0;  // the widest that the summary of the yield is drawn
    Lines years_;         // newest first, as the year box lists them after "すべて"

    TGradationButton* GB_DelRace;
    TGradationButton* GB_DelTen;
    QComboBox* BX_Year;
    QComboBox* BX_Type;
    QComboBox* BX_Jyou;
    QComboBox* BX_Baken;
    TGradationPanelN* GP_Info;
    QLabel* P_Back;
    StringGrid* SG_Bakenchou;
    StringGrid* SG_Baken;
};

}  // namespace sorvan
