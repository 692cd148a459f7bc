// The editor of the standard laps: a list of the entries that fit the chosen conditions, and the laps of one.
#pragma once

#include <array>

#include "sorvan/results/data/standard_laps.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;
class QLabel;

namespace sorvan {

class GlyphCheckBox;
class NumericEdit;
class TGradationButton;
class UpDown;

class TLaptimeForm : public ToolWindow {
public:
    explicit TLaptimeForm(const Services& services);

protected:
    void Load(const WindowContent& content) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct LapEditor {
        QLabel* Caption;
        NumericEdit* Edit;
        UpDown* Arrows;
    };

    QWidget* BuildMenu();
    QWidget* BuildLapEditors();
    void SetSizeLimits();

    LapFilter ChosenFilter() const;
    void BX_LapJyouChange();
    void ShowKyoriInUse();
    void GB_LapSetClick();
    // False when edits are left that could not be saved.
    bool GB_LaptimeSaveClick();
    void GB_LaptimeAddClick();
    bool SaveBeforeLeaving(TextView question_after_failure);
    void ShowRows(std::vector<Lines> rows);

    bool SG_LaptimeSelectCell(GridCell cell);
    void LoadLapEditors(int row);
    void StoreTypedLap(int lap);
    void StoreSteppedLap(int lap);
    void StoreLapValue(int lap, int tenths);
    void SG_LaptimeDrawCell(const CellPaint& cell) const;
    void SG_LaptimeMouseDown(const GridMouse& mouse);

    int SortColumn = -1;
    std::array<bool, lap_column::kCount> SortAscending{};
    bool LapChanged = false;
    std::vector<Lines> spare_rows_;  // those of the list before, whose storage the next one reuses

    QWidget* GP_LaptimeMenu;
    TGradationButton* GB_LaptimeSave;
    GlyphCheckBox* BB_LaptimeAutoSave;
    TGradationButton* GB_LapSet;
    TGradationButton* GB_LaptimeAdd;
    QComboBox* BX_LapJyou;
    QComboBox* BX_LapShubetu;
    QComboBox* BX_Track;
    NumericEdit* SE_Kyori;
    UpDown* UD_Kyori;
    GlyphCheckBox* BB_KyoriAll;
    QWidget* P_LapTimeSet;
    QWidget* second_lap_row_;
    std::array<LapEditor, lap_column::kLapCount> laps_{};
    StringGrid* SG_Laptime;
    QLabel* P_Back;
};

}  // namespace sorvan
