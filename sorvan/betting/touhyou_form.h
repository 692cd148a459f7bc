// The IPAT betting-support window: the list of bet reservations with their statuses, the distribution of a fund over
// them, and the entry of the reserved bets into IPAT's pages.
#pragma once

#include <memory>

#include "common/controls/buttons.h"
#include "common/controls/panels.h"
#include "sorvan/betting/logic/fund_distribution.h"
#include "sorvan/betting/logic/reservation_list.h"
#include "sorvan/windows/tool_window.h"

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace sorvan {

class IpatRun;
enum class IpatMode;
class NumericEdit;
class UpDown;

class TTouhyouForm : public ToolWindow {
    Q_OBJECT

public:
    explicit TTouhyouForm(const Services& services);
    ~TTouhyouForm() override;

    // For the entry into IPAT, which walks the list's rows.
    StringGrid& List() { return *SG_TouhyouList; }
    std::optional<TouhyouRecord> GetTouhyouRecord(int row) const;
    bool PutTouhyouRecord(const TouhyouRecord& record, int row);
    // A row entered into IPAT's vote page is saved as failed until a total page books the run's entries.
    void MarkUnbooked(int row);
    void MarkBooked() { TouhyouStream_.MarkBooked(); }
    // Writes the list as a save keeps it, unless its file couldn't be read. False when the write failed.
    bool SaveList();
    void SetTouhyouTotal();
    const TouhyouTotals& Totals() const { return totals_; }
    void SetVoteEnabled(bool enabled);
    // A run into IPAT stops as its abort would stop it.
    void StopWork() override;

protected:
    void Load(const WindowContent& content) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    QWidget* BuildHaibunPanel();
    QWidget* BuildHaibunControls();
    QHBoxLayout* BuildHaibunMethods();
    void BuildHaibunList();
    void LoadList();
    void MergeInbox();
    void ShowRows();
    void SetTouhyouButtons();
    void FitHeight();
    void GB_YoyakuClick(TextView caption);
    void GB_OddsClick();
    void GB_IPATClick();
    void GB_ZandakaClick();
    void StartRun(IpatMode mode);
    void IpatEnded(bool kept);
    void SG_TouhyouListDrawCell(const StringGrid& grid, const CellPaint& cell) const;
    void SG_TouhyouListMouseDown(const GridMouse& mouse);

    // The distribution panel.
    std::vector<HaibunRow> HaibunGridRows() const;
    void PutHaibunRows(const std::vector<HaibunRow>& rows);
    bool HaibunOpen() const;
    // In units of 100 yen; an emptied edit holds none, whatever the arrows last stood at.
    int Sikin() const;
    void GB_HaibunClick();
    void GB_HaibunCloseClick();
    void GB_HaibunResetClick();
    void GB_HaibunDeleteClick();
    void SetKobetu(long long units);
    void GB_HaibunKintouClick(TextView caption);
    void GB_HaibunSetClick();
    void SG_HaibunMouseDown(const GridMouse& mouse);
    void SetZankin();
    void ShowHaibun(bool shown);

    TouhyouStream TouhyouStream_;
    TouhyouTotals totals_;
    bool list_unreadable_ = false;     // "IPAT.dat" is there but couldn't be read: it is never overwritten
    std::size_t inbox_taken_ = 0;      // bytes of the inbox in the list while it couldn't be dropped
    std::vector<int> haibun_members_;  // offsets of the reservations in the open distribution
    int ListSortCol = -1;
    std::array<bool, touhyou_column::kCount> ListSortAsc{};
    int HaibunSortCol = -1;
    std::array<bool, haibun_column::kCount> HaibunSortAsc{};

    TGradationPanelN* GP_TouhyouMenu;
    TGradationButton* GB_IPAT;
    TGradationButton* GB_Zandaka;
    TGradationButton* GB_Odds;
    TGradationButton* GB_Haibun;
    std::vector<TGradationButton*> status_buttons_;
    TGradationButton* GB_Chuui;
    TGradationPanelN* GP_YoyakuInfo;
    StringGrid* SG_TouhyouList;
    QWidget* P_Haibun;
    StringGrid* SG_Haibun;
    UpDown* UD_Sikin;
    NumericEdit* SE_Sikin;
    UpDown* UD_Kobetu;
    NumericEdit* SE_Kobetu;
    QLabel* L_Zankin;
    QComboBox* BX_Haibun;
    QWidget* P_IPAT;
    std::unique_ptr<IpatRun> run_;
};

}  // namespace sorvan
