// The print selection: the races of a day, ticked and rendered into pages for the printing program, or written as
// text of their picks or their cards.
#pragma once

#include <QDialog>

#include "sorvan/media/print_races.h"
#include "sorvan/windows/services.h"

class QComboBox;

namespace sorvan {

class GlyphCheckBox;
class StringGrid;
class TGradationButton;
class TGradationPanelN;
class TGradationProgressBar;
class TRoundPanel;
struct GridMouse;

enum class PrintMode { Print, Text };

// The printing program's name, for its single-instance lock and the call that brings it forward.
inline constexpr char kPrintProgramChannel[] = "Quillet_Print";

class TPrintForm : public QDialog {
    Q_OBJECT

public:
    // `day_jyou_keys`: the meetings of one day, in the schedule's order.
    TPrintForm(const Services& services, PrintMode mode, Lines day_jyou_keys, QWidget* parent = nullptr);

    void GB_OKClick();
    // The session ends: a run stops after the race at hand, as its stop box would stop it.
    void StopWork();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct RunResult;

    void BuildControls();
    void BuildMenu();
    void BuildRaceList();
    void BuildRunPanel();
    void FitToList();
    void FillRaces();
    void FillLayouts();
    void BX_SelectChange();
    void SG_PrintMouseDown(const GridMouse& mouse);
    void SG_PrintMouseMove(const GridMouse& mouse);
    void SG_PrintMouseUp();
    void SG_PrintDrawCell(const struct CellPaint& cell) const;

    bool IsTicked(int row) const;
    void Tick(int row, bool ticked);
    int TickedCount() const;
    void SetRunning(bool running);
    RunResult Run();
    void PrintRace(TextView row, const struct CardLayout& layout, RunResult& result);
    void AddRaceText(const struct RaceCardModel& model, RunResult& result) const;
    void FinishPrint(RunResult& result);
    void FinishText(RunResult& result);
    void HandOver();

    const Services services_;
    const PrintMode mode_;
    const Lines day_keys_;
    const PrintFiles files_;
    int LastRow = -1;  // of the last tick by the mouse

    TGradationPanelN* GP_PrintMenu;
    TGradationButton* GB_OK;
    TGradationButton* GB_Cancel;
    QComboBox* BX_Select;
    QComboBox* BX_Denma;
    QComboBox* BX_Text;
    StringGrid* SG_Print;
    TRoundPanel* RP_Download;
    TRoundPanel* RP_Label1;
    TGradationProgressBar* GP_Progress;
    GlyphCheckBox* BB_Chushi;
};

// The print command of the schedule. `day_jyou_keys` are the meetings of the day in the schedule's current row.
void OpenPrintForm(const Services& services, PrintMode mode, const Lines& day_jyou_keys, QWidget* parent);

}  // namespace sorvan
