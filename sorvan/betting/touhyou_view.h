// The bet panel on the odds tab: the method tabs, a number grid per leg and the stake. It floats over the odds, can be
// moved by its title, and folds into a small tab.
#pragma once

#include "common/controls/buttons.h"
#include "common/controls/panels.h"
#include "common/controls/tab_strip.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/up_down.h"
#include "sorvan/betting/logic/touhyou_panel.h"
#include "sorvan/windows/services.h"

class QLabel;

namespace sorvan {

class TouhyouView : public Panel {
    Q_OBJECT

public:
    TouhyouView(const Services& services, QWidget* page);

    TouhyouPanel& Model() { return panel_; }
    const TouhyouRace& Race() const { return race_; }
    void SetRace(TouhyouRace race) { race_ = std::move(race); }
    // Lays the panel out for the kind of bet, with the method on its tab unless another is given. The folded panel only
    // notes the kind, and is laid out for it, with its marks, when it unfolds.
    void SetTouhyou(BetType type, bool clear, std::optional<BetMethod> method = {});
    void ClearTouhyou();
    bool Multi() const { return BB_Multi->isChecked(); }
    // An emptied edit holds no stake, whatever the arrows last stood at.
    int Kingaku() const { return SE_Kingaku->Value() ? UD_Kingaku->Position() : 0; }

    bool IsFolded() const { return folded_; }
    // Into the small tab, or back over the page where it last stood.
    void Fold(bool folded);
    // The small tab that stands for the folded panel.
    QWidget* FoldTab() const { return fold_tab_; }
    // Where the user last left it, or as near as the page allows.
    void PlaceOnPage();

signals:
    // The number under the pointer, from 0; -1 for none.
    void Pointed(int index);
    // "オッズ" and "軸ｵｯｽﾞ".
    void OddsAsked(bool with_axis);
    void BetAsked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildLeg(int leg);
    bool SG_TouhyouTabSelectCell(int method);
    // One handler serves the three legs.
    bool SG_Touhyou1SelectCell(int leg, GridCell cell);
    void SG_Touhyou1MouseMove(const GridMouse& mouse);
    void GP_TouhyouBackMouseMove();
    void GP_Touhyou1Click(int leg);
    void GB_TouhyouClearClick();
    // Folds the open panel, or unfolds the folded one.
    void GP_TouhyouDblClick();
    QWidget* BuildControls();
    void DrawTouhyouCell(int leg, const CellPaint& cell) const;
    void Repaint();
    void GP_TouhyouMouseDown(QMouseEvent* event);
    void Move(QMouseEvent* event);
    void EndMove();
    void FitHeight();

    const Services services_;
    QWidget& page_;
    TouhyouPanel panel_;
    TouhyouRace race_;
    BetType shown_type_ = BetType::Tansho;  // the odds tab's
    bool folded_ = false;
    std::optional<QPoint> drag_offset_;
    bool moved_ = false;  // by the drag that is ending

    TGradationPanelN* GP_Touhyou;
    TabStrip* SG_TouhyouTab;
    TGradationPanelN* GP_TouhyouBack;
    std::array<Panel*, kMaxLegs> RP_Touhyou{};
    std::array<TGradationPanelN*, kMaxLegs> GP_TouhyouLeg{};
    std::array<StringGrid*, kMaxLegs> SG_Touhyou{};
    GlyphCheckBox* BB_Multi;
    QLabel* L_TouhyouInfo;
    NumericEdit* SE_Kingaku;
    UpDown* UD_Kingaku;
    TGradationButton* GB_Touhyou;
    TGradationButton* GB_TouhyouOdds;
    TGradationButton* GB_TouhyouJikuOdds;
    TGradationButton* GB_TouhyouClear;
    TGradationPanelN* fold_tab_;
};

}  // namespace sorvan
