// The race card's tab of reference races: the filters, the side list with each runner's record, and the grid.
#pragma once

#include <array>

#include "sorvan/racecard/card_page.h"
#include "sorvan/racecard/runner_list.h"
#include "sorvan/racecard_panels/data/sankou.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace sorvan {

class SankouGrid;

class SankouPage : public CardPage {
public:
    SankouPage(const Services& services, RunnerList& runners);

    void RaceLoaded(const RaceCardModel& model, BetMarks marks) override;
    bool Enter(const RaceCardModel& model) override;

    // The filters as the controls stand, and the controls set from filters; neither runs the search.
    SankouFilter ReadFilter() const;
    void ShowFilter(const SankouFilter& filter);

private:
    QWidget* BuildFilters();
    void ConnectFilters();
    void ConnectRunnerList();
    void ConnectTemplates();
    bool IsShown() const;
    void ChooseSwitch(QToolButton* down);

    void SetSankou();
    // With "同" ticked, the surface ticks are those of the race on the card, and can't be changed.
    void HoldSurfacesToTheRace(const RaceCardModel& model);
    // After a search that failed.
    void ClearResults();
    // Each runner's record in the listed races, in the side list.
    void SetSankouSeiseki(const std::vector<SankouCount>& counts);
    // In sankou_templates_page.cpp.
    void SetSankouList(TextView name);
    void BX_SankouListChange();
    // Sets the filters from the chosen saved set; false when none was read.
    bool LoadSankouTemplate();
    void GB_SankouSaveClick();
    void GB_SankouDeleteClick();

    const Services services_;
    RunnerList& SG_DenmaS;
    const RaceCardModel* model_ = nullptr;
    SankouMemo memo_;  // for one visit of the tab

    QWidget* P_SankouS;
    QLabel* L_SankouNone;
    SankouGrid* SG_Sankou;
    QComboBox* BX_SankouJiku;
    QCheckBox* BB_SankouSelect;
    QToolButton* GS_Zenkyori;
    QToolButton* GS_Doukyori;
    QToolButton* GS_Kinkyori;
    QComboBox* BX_SankouKyori;
    QCheckBox* BB_SankouDou;
    QCheckBox* BB_SankouSiba;
    QCheckBox* BB_SankouDirt;
    QCheckBox* BB_SankouShougai;
    std::array<QCheckBox*, 4> BB_SankouBaba;  // 良 稍 重 不
    QComboBox* BX_SankouJyou;
    QComboBox* BX_SankouClass;
    QComboBox* BX_SankouKako;
    QComboBox* BX_SankouChaku;
    QComboBox* BX_SankouNinki;
    QComboBox* BX_SankouSa;
    QComboBox* BX_SankouList;
    QPushButton* GB_SankouSave;
    QPushButton* GB_SankouDelete;
};

}  // namespace sorvan
