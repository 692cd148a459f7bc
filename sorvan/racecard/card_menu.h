// The race card's popup menu. It keeps the switches that are settings, and reports the commands.
#pragma once

#include <QMenu>

#include "sorvan/racecard/denma_form.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/windows/services.h"

namespace sorvan {

class CardMenu : public QMenu {
    Q_OBJECT

public:
    CardMenu(const Services& services, QWidget* parent);

    enum Opener { OnGrid, OnOverlay };
    // Brings the items up to date with the card, then pops up. `slot` is the runner under the pointer, or -1.
    void Offer(const TDenmaForm& card, int slot, FusenMenuState notes, Opener opener, QPoint global_position);
    // Where the menu was last popped up: a note added from it goes there.
    QPoint PoppedAt() const { return FusenPoint; }

    // While it is on, a click on a past run picks its race instead of following its link.
    bool IsPicking() const { return MI_IrowakeSet->isChecked(); }
    void EndPicking() { MI_IrowakeSet->setChecked(false); }

signals:
    void WatchChosen();
    void ColoringChosen(sorvan::IrowakeMode mode);
    void PicksCleared();
    void CheckColorSwitched();
    void YosouKaimeSwitched();
    void AlbumChosen();
    void KaisaiChosen();
    void AddFusenChosen();
    void DeleteFusenChosen();
    void DeleteImageChosen();
    void SimulationChosen();

private:
    QAction* AddCommand(const char* name, TextView caption, void (CardMenu::*signal)());
    QAction* AddSwitch(QMenu& menu, const char* name, TextView caption, bool& setting);
    void AddColoringItems();
    void AddLinkItems();

    const Services services_;
    QAction* MI_RaceSim;
    QAction* MI_Check;
    QAction* MI_AddFusen;
    QAction* MI_DeleteFusen;
    QAction* MI_DeleteImage;
    QPoint FusenPoint;
    QActionGroup* modes_;
    QAction* MI_IrowakeSet;
    QAction* MI_IrowakeReset;
    QAction* MI_LinkDouga;
    QAction* MI_LinkComment;
    QAction* MI_LinkKaisai;
    QAction* MI_YosouKaime;
    QAction* MI_DenmaAlbum;
    QAction* MI_Kaisai;
};

}  // namespace sorvan
