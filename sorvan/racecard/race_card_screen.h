// The race-card screen of the main window: the menu strip, the tabs and their pages.
#pragma once

#include <array>

#include "common/controls/panels.h"
#include "sorvan/racecard/card_page.h"
#include "sorvan/racecard/denma_form.h"
#include "sorvan/windows/services.h"

class QHBoxLayout;
class QStackedWidget;
class QToolButton;

namespace sorvan {

class CardMenu;
class CardView;
class FusenBoard;
class LayoutControls;
class RaceSelectors;
class RunnerList;
class TabStrip;
class WatchMenu;

class RaceCardScreen : public Panel {
    Q_OBJECT

public:
    explicit RaceCardScreen(const Services& services);
    ~RaceCardScreen() override;

    // Takes the page over, and lets the user choose its tab for the races that allow it.
    void AddPage(CardTab tab, CardPage* page);
    RunnerList& SideList() const { return *SG_DenmaS; }
    const TDenmaForm& Card() const { return card_; }

    // With the selectors following. Callers keep the busy rule.
    void OpenRace(const RaceCardRequest& request);
    // Saves what the user has done on the card. Throws FileError.
    void SaveFusen();
    // Before the card shows another race or goes: when the save fails, the user chooses whether what wasn't saved
    // goes too. False when it stays.
    bool SaveBeforeLeaving();
    // The sticky notes and pictures of the race on the card.
    FusenBoard& Notes() const { return *notes_; }
    CardTab CurrentTab() const;
    // The schedule has taken the screen's place.
    void Leave();
    // After a change of the watch list, its groups or the colour settings.
    void RefreshColors();
    void ShowMenuStrip(bool shown) { GP_DenmaMenu->setVisible(shown); }

signals:
    // The screen wants to be shown, under this caption.
    void RaceOpened(const sorvan::Text& caption);
    void TabShown();

private:
    enum class Refresh { IfAutomatic, Always };
    // A refusal leaves the last race on the card; a failure leads back to the schedule.
    enum class Opening { Done, Refused, Failed };

    QWidget* BuildMenuStrip();
    QWidget* BuildTabRow();
    bool SwitchTab(CardTab tab);
    void ShowPage(CardTab tab);
    void EnableTabs();

    // In race_card_opening.cpp.
    Opening OpenDenma(const RaceCardRequest& request, Refresh refresh = Refresh::IfAutomatic);
    RaceLoad FetchAndLoad(const RaceCardRequest& request, Refresh refresh);
    Opening PutOnCard(RaceLoad load);
    // After a failed save: the user chooses whether the notes that weren't saved go. False when they stay.
    bool LetUnsavedNotesGo();
    // The same, for what is named, which may be the colouring.
    bool LetUnsavedGo(TextView unsaved);
    bool ApplyLayout(const LayoutChoice& choice);
    void ChooseLayout(const LayoutChoice& choice);
    void SetUpForRace(const RaceCardRequest& request);

    // In race_card_commands.cpp.
    void ConnectCard();
    void ConnectMenu();
    void ClickCell(const CardCell& cell, QPoint point, Qt::KeyboardModifiers modifiers);
    void OfferMenu(CardGrid grid, QPoint global_position);
    void OfferWatchGroups();
    void ConnectNotes();

    const Services services_;
    TDenmaForm card_;
    RaceSource source_ = RaceSource::RaceDay;  // of the race on the card

    TGradationPanelN* GP_DenmaMenu;
    QToolButton* SB_DenmaDownload;
    QToolButton* SB_Ravelo;
    RaceSelectors* selectors_;
    LayoutControls* layout_controls_;
    QHBoxLayout* page_controls_row_;
    TabStrip* SG_DenmaTab;
    QStackedWidget* P_Denma;
    CardView* P_Denmahyou;
    RunnerList* SG_DenmaS;
    CardMenu* PM_Denma;
    WatchMenu* PM_Check;
    FusenBoard* notes_;
    LayoutChoice applied_;  // the layout on the card, and its fixed lines

    struct TabPage {
        CardPage* Page = nullptr;  // the card's own tab has P_Denmahyou instead
        QWidget* MenuControls = nullptr;
    };
    std::array<TabPage, kCardTabCount> pages_{};
};

}  // namespace sorvan
