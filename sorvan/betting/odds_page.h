// The race card's odds tab: the odds of one kind of bet as a list, a matrix or an axis view, the popularity list, the
// odds over the morning and the bet panel.
#pragma once

#include <limits>
#include <optional>

#include "common/controls/panels.h"
#include "common/controls/tab_strip.h"
#include "sorvan/betting/logic/bet_records.h"
#include "sorvan/betting/logic/odds_tables.h"
#include "sorvan/betting/odds_painter.h"
#include "sorvan/racecard/card_page.h"
#include "sorvan/racecard/runner_list.h"

class QComboBox;
class QLabel;

namespace sorvan {

class TGradationButton;
class TouhyouView;

class OddsPage : public CardPage {
    Q_OBJECT

public:
    OddsPage(const Services& services, RunnerList& runners);

    void RaceLoaded(const RaceCardModel& model, BetMarks marks) override;
    bool Enter(const RaceCardModel& model) override;
    QWidget* MenuControls() override { return menu_controls_; }

    // Fills the tab for the kind of bet; false, with nothing changed, when the race has no sale of it.
    bool SetOdds(BetType type, bool refresh_list);
    BetType CurrentType() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildInfoBar();
    QWidget* BuildNinkiPanel();
    QWidget* BuildJikeiPanel();
    QWidget* BuildMenuControls();
    void ConnectGrids();
    void ConnectRunnerList();
    void PutFoldTabs();

    bool IsShown() const;
    RaceOdds MakeRaceOdds() const;
    OddsPaintState PaintState(OddsGrid grid) const;
    void ShowTables(const OddsTables& tables, BetType type);
    // `intact_from`: the first row from which the grid holds these very rows already, as they were written; rows
    // before it are compared and written where they differ.
    void ShowNinki(const std::vector<NinkiRow>& rows, const std::array<Text, 3>& header,
                   const std::array<int, 3>& widths, int intact_from);
    static constexpr int kNoRowIntact = std::numeric_limits<int>::max();
    // The user has reordered or marked the popularity list's rows: no list lies in the grid as it was written.
    void NinkiEdited() { ninki_intact_from_ = {}; }
    void SizeNinkiPanel();
    void SetOddsJikei(TextView race_key);
    void ShowRunnerMarks();
    // The pointer has left the bet panel's numbers for the rest of the page.
    void LetRunnerGo();
    void SetTouhyouHover(int index);

    // The handlers of the user's choices.
    bool SG_OddsTabSelectCell(int type);
    void FollowType(BetType from, BetType to);
    // The boxes that only some kinds of bet have.
    void ShowTypeBoxes(BetType type);
    bool SG_OddsSelectCell(GridCell cell);
    bool SG_OddsNinkiSelectCell(GridCell cell);
    void SG_OddsNinkiMouseDown(const GridMouse& mouse);
    void SortOddsNinki(const GridMouse& mouse);
    void SG_OddsNinkiMouseMove(const GridMouse& mouse);
    void SG_OddsDrawCell(OddsGrid which, const CellPaint& cell) const;
    void SG_DenmaSClick(GridCell cell);
    void BX_OddsJikuChange();
    void BX_OddsMask1Change();
    bool SG_OddsJikeiSelectCell();
    void SG_OddsNinkiMouseUp();
    // The headers of the two panels fold them, and the tabs that stand for them unfold them.
    void GP_OddsNinkiClick();
    void GP_OddsJikeiClick();
    void FoldNinki(bool folded);
    void FoldJikei(bool folded);
    void GB_TouhyouOddsClick(bool with_axis);
    // The ways a bet leaves the card: into the reservation inbox, or into the betting book.
    void GB_TouhyouClick();
    void SG_OddsNinkiDblClick(const StringGrid& sender, GridCell clicked);
    void GB_NinkiTouhyouClick();
    bool IsHatsubai() const;
    // False when the betting book could not take the bet, which was then said.
    bool HandOver(const TouhyouRecord& record, bool reserve);
    void HandOverToComparison(int type, TextView kumiban);

    const Services services_;
    RunnerList& SG_DenmaS;
    const RaceCardModel* model_ = nullptr;

    QWidget* P_OddsMain;
    QWidget* P_OddsS;
    TGradationPanelN* GP_OddsInfo;
    TabStrip* SG_OddsTab;
    QLabel* L_OddsInfo;
    TRoundPanel* RP_SelectOdds;
    QLabel* L_SelectOdds;
    StringGrid* SG_Odds;
    QWidget* P_OddsNinki;
    TGradationPanelN* GP_OddsNinki;
    TGradationButton* GB_NinkiTouhyou;
    StringGrid* SG_OddsNinki;
    QWidget* P_OddsJikei;
    TGradationPanelN* GP_OddsJikei;
    StringGrid* SG_OddsJikei;
    TouhyouView* P_Touhyou;
    TGradationPanelN* ninki_tab_;
    TGradationPanelN* jikei_tab_;

    QWidget* menu_controls_;
    QComboBox* BX_OddsJiku;
    QComboBox* BX_OddsJikuType;
    QLabel* L_Odds3;
    QComboBox* BX_OddsNinki;
    QComboBox* BX_OddsMask1;
    QComboBox* BX_OddsMask2;

    bool odds_updating_ = false;
    bool ninki_folded_ = false;
    bool jikei_folded_ = true;
    bool jikei_offered_ = false;
    // The race whose odds over time the grid holds.
    Text jikei_race_key_;
    bool fold_tabs_placed_ = false;
    int ninki_sort_col_ = 0;
    int ninki_width_ = 0;
    int ninki_drag_row_ = -1;
    int ninki_anchor_row_ = 1;
    int odds_col_ = -1;
    std::array<int, 3> select_umaban_{-1, -1, -1};
    std::optional<RunnerListMarks> marks_shown_;

    // A popularity list as made for a kind of bet, with what it was made of: the same odds give the same list, so
    // that choosing another axis, or coming back to the kind, doesn't sort and write thousands of rows again.
    struct NinkiList {
        OddsChoice Choice;  // its axis and kind of axis count only where the list follows them
        int Tousu = 0;
        Text Line;
        std::vector<NinkiRow> Rows;
        std::array<Text, 3> Header;
        bool IsFor(const OddsChoice& choice, int tousu, TextView line) const;
    };
    std::array<std::optional<NinkiList>, kBetTypeCount> ninki_lists_;
    // By kind, the first row from which the grid still holds its kept list as it was written: 1 for the list on show,
    // later for one that a shorter list has since covered at the top, and none where the rows were changed or the
    // list made anew. Coming back to a long list then compares only the rows that the shorter one wrote.
    std::array<std::optional<int>, kBetTypeCount> ninki_intact_from_;
    std::array<int, kMaxUmaban + 1> wakuban_{};
};

}  // namespace sorvan
