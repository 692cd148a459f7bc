// The meeting analysis: the race days of a course and year, the analysis of one day, and the user's track
// corrections for it.
#pragma once

#include "sorvan/results/data/race_analysis.h"
#include "sorvan/results/data/track_corrections.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;
class QLabel;

namespace sorvan {

class GlyphCheckBox;
class NumericEdit;
class SteppedBox;
class TGradationButton;
class UpDown;

class TKaisaiForm : public ToolWindow {
public:
    explicit TKaisaiForm(const Services& services);

    // A fill stops after the day at hand, as its cancel button would stop it.
    void StopWork() override;

protected:
    void Load(const WindowContent& content) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The year and course for which the day list was built: stores and analyses keep to them.
    struct Built {
        Text Year;
        Text Jyou;  // the course's two digits
        Text DayKey(TextView mmdd) const { return Year + mmdd + Jyou; }
    };

    // The busy rule, and while a fill runs, whoever else ended the busy state: the list and the corrections are the
    // fill's until it ends.
    bool Refuses() const;

    QWidget* BuildMenu();
    QWidget* BuildCorrectionPanel();
    void FitToGrids();

    void BX_YearChange();
    void ShowNoDays();
    void ShowDayHosei();
    void SelectDay();
    // False when no day is chosen, or when the day can't be read or isn't there: then the grid is emptied and hidden
    // and the suggestions cleared, as they belong to another day. The messages about the day's lap tables are left
    // out when the day has shown them already.
    bool SetBunseki(bool messages_shown = false);
    void ShowAnalysis(DayAnalysis analysis);
    void BB_HoseiClick();

    Text SelectedMonthDay() const;
    void SE_SibaHoseiChange(CorrectionSender sender);
    // False when the write failed, which it has reported.
    bool StoreCorrection(TextView mmdd, int grid_row, CorrectionSender sender);
    void UD_SibaHoseiClick(NumericEdit& edit, UpDown& arrows, bool up);
    void L_SibaAutoClick();
    void GB_AutoHoseiClick();
    void GB_AllHoseiClick();
    // The days lacking a correction, or all of them from empty corrections.
    enum class FillScope { DaysLacking, AllDays };
    void FillCorrections(FillScope scope);
    // A day of the list that a fill treats.
    struct FillDay {
        int Row;
        Text MonthDay;
    };
    std::vector<FillDay> DaysToFill(FillScope scope) const;
    // The progress, a cancel, and the fill's buttons waiting.
    void ShowFillProgress(int done, int total);
    // The day's stored corrections with the suggestions the analysis gives; nothing without a suggestion or a value
    // that will do.
    std::optional<Text> SuggestedEntry(FillScope scope, const FillDay& day, const DayAnalysis& analysis);
    void ShowFilledDays(FillScope scope, const std::vector<FillDay>& days);
    // With its analysis, made now where the fill has none of it.
    void ChooseFilledDay(const FillDay& day, std::optional<DayAnalysis> analysis);
    void EndFill();
    // Sets a cell of the day list, which is painted again only when its text changes.
    void ShowCorrectionCell(int col, int row, Text cell);
    // A row's two correction cells, as a day's stored corrections show them, or emptied.
    void ShowStoredCorrections(int row, TextView day_parts);
    void EmptyCorrectionCells(int row);

    void SG_KaisaiDrawCell(const CellPaint& cell) const;
    void SG_BunsekiDrawCell(const CellPaint& cell) const;
    void SG_BunsekiMouseDown(const GridMouse& mouse);
    void OpenCell(int col, Qt::KeyboardModifiers modifiers);

    Text LinkRaceKey;
    Lines years_;
    Built built_;
    TrackCorrections corrections_;
    bool filling_ = false;
    bool cancelled_ = false;

    QWidget* GP_KaisaiMenu;
    SteppedBox* BX_Year;
    QComboBox* BX_Jyou;
    TGradationButton* GB_AutoHosei;
    TGradationButton* GB_AllHosei;
    QComboBox* BX_Jouken;
    QLabel* L_Progress;
    TGradationButton* GB_Cancel;
    StringGrid* SG_Kaisai;
    StringGrid* SG_Bunseki;
    GlyphCheckBox* BB_Hosei;
    NumericEdit* SE_SibaHosei;
    UpDown* UD_SibaHosei;
    QLabel* L_SibaAuto;
    NumericEdit* SE_DirtHosei;
    UpDown* UD_DirtHosei;
    QLabel* L_DirtAuto;
};

}  // namespace sorvan
