// The result window: one race, with pickers for its neighbours and the later races of its runners.
#pragma once

#include "sorvan/results/data/result_choices.h"
#include "sorvan/windows/tool_window.h"

class QToolButton;

namespace sorvan {

class LaterRacesGrid;
class ResultView;
class SteppedBox;

class TSeisekiForm : public ToolWindow {
public:
    explicit TSeisekiForm(const Services& services);

    Text ShownKey() const override { return result_.Race().RaceKey(); }

protected:
    void Load(const WindowContent& content) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildToolbar();
    QToolButton* AddButton(const QString& name, TextView caption, const QString& icon, void (TSeisekiForm::*command)());
    void EnableButtons();
    void FitToContent();

    void SetKaisaiList();
    void FillRacePicker(TextView day_key);
    void BX_SeisekiKaisaiChange();
    void BX_SeisekiRaceChange();

    void SB_RaveloClick();
    void SB_CommentClick();
    void SB_DenmaClick();
    void SB_KaisaiClick();
    void SB_AlbumClick();
    void SB_IkouSeisekiClick();

    RaceResult result_;
    Choices days_;
    Choices races_;
    bool IkouReady = false;  // the later races are those of the race shown

    QWidget* GP_SeisekiMenu;
    SteppedBox* BX_SeisekiKaisai;
    SteppedBox* BX_SeisekiRace;
    QToolButton* SB_Ravelo = nullptr;
    QToolButton* SB_Comment = nullptr;
    QToolButton* SB_Denma = nullptr;
    QToolButton* SB_Kaisai = nullptr;
    QToolButton* SB_Album = nullptr;
    QToolButton* SB_IkouSeiseki = nullptr;
    ResultView* view_;
    LaterRacesGrid* SG_IkouSeiseki;
};

}  // namespace sorvan
