// The first screen: a year's meeting days, and below them the races of the chosen day.
#pragma once

#include <array>

#include "common/controls/panels.h"
#include "sorvan/shell/schedule/race_list.h"
#include "sorvan/windows/services.h"

class QComboBox;
class QScrollBar;
class QToolButton;

namespace sorvan {

class UpDown;

class ScheduleScreen : public TGradationPanelN {
    Q_OBJECT

public:
    explicit ScheduleScreen(const Services& services);

    // Lists the chosen day's races anew. After ClearYears it first goes to the newest year and today.
    void Refresh();
    void ClearYears();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int kNitteiColumns = 1 + kMeetingsOfDay * kColumnsOfMeeting;

    void BuildMenu();
    void BuildGrids();
    int PlaceSideScroller(int grid_width);
    void SetNitteiLayout();

    const MeetingDay* DayOfRow(int row) const;
    const ListedRace* RaceAt(GridCell cell) const;
    void BX_YearChange();
    void FillMeetingDays();
    void SortMeetingDays(int col);
    void SetRaceList();

    // In schedule_commands.cpp.
    void SG_NitteiMouseDown(const GridMouse& mouse);
    void SG_NitteiDblClick(const GridMouse& mouse);
    void OpenResultsOfRow(int row);
    bool SG_NitteiKeyDown(const QKeyEvent& key);
    void SG_RaceMouseMove(const GridMouse& mouse);
    void SG_RaceMouseDown(const GridMouse& mouse);
    bool SG_RaceKeyDown(const QKeyEvent& key);
    void OpenRace(ListedRace race, Qt::KeyboardModifiers modifiers, std::uint64_t click_time);
    void SB_PrintClick(bool printing);
    void GridHeaderMenu(StringGrid& grid, const GridMouse& mouse);

    const Services services_;
    CourseView view_;
    int year_shown_ = -1;  // in the year box
    std::vector<MeetingDay> days_;
    RaceList races_;
    int NitteiSortCol = -1;
    std::array<bool, kNitteiColumns> NitteiSortAsc{};  // the direction of each column's next sort

    TGradationPanelN* GP_NitteiMenu;
    QComboBox* BX_Year;
    UpDown* UD_Year;
    QComboBox* BX_Jyou;
    QToolButton* SB_NitteiDenma;
    QToolButton* SB_NitteiSeiseki;
    QToolButton* SB_NitteiRavelo;
    QToolButton* SB_Print;
    QToolButton* SB_Text;
    StringGrid* SG_Nittei;
    StringGrid* SG_Race;
    std::array<TRoundPanel*, kMeetingsOfDay> RP_Baba;
    QScrollBar* side_scroller_;
};

}  // namespace sorvan
