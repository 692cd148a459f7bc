#include "sorvan/racecard_panels/hanro_page.h"

#include <QCheckBox>
#include <QComboBox>

#include "sorvan/racecard/logic/card_links.h"
#include "sorvan/racecard_panels/hanro_grid.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {

HanroPage::HanroPage(const Services& services, RunnerList& runners)
    : services_(services),
      SG_DenmaS(runners),
      P_HanroS(new QWidget),
      SG_Hanro(new HanroGrid(services)),
      menu_controls_(new QWidget),
      BX_HanroKikan(MakeHanroKikanBox(services)),
      BB_HanroSaisoku(MakeHanroSaisokuBox()) {
    setObjectName("P_Hanro");
    P_HanroS->setObjectName("P_HanroS");
    MakeTightLayout(*P_HanroS, QBoxLayout::TopToBottom);
    QBoxLayout* row = MakeTightLayout(*this, QBoxLayout::LeftToRight);
    row->addWidget(P_HanroS);
    row->addWidget(SG_Hanro, 1);

    QBoxLayout* controls = MakeTightLayout(*menu_controls_, QBoxLayout::LeftToRight);
    controls->setSpacing(6);
    controls->addWidget(BX_HanroKikan);
    controls->addWidget(BB_HanroSaisoku);

    connect(&SG_DenmaS, &StringGrid::Clicked, this, [this] {
        if (IsShown() && !services_.State.IsBusy()) ShowRunner();
    });
    ConnectChoice(*BX_HanroKikan, services_.State, [this] { ShowRunner(); });
    ConnectTick(*BB_HanroSaisoku, services_.State, [this](bool on) {
        const BusyScope busy(services_.State);
        SG_Hanro->SetHanroSaisoku(on);
    });
    ApplyZoom(*this, services.Enlargement(), {.FontPrefixes = "SG_", .SizePrefixes = {}});
    ApplyZoom(*menu_controls_, services.Enlargement());
}

bool HanroPage::IsShown() const {
    return SG_DenmaS.parentWidget() == P_HanroS;
}

void HanroPage::RaceLoaded(const RaceCardModel& model, BetMarks /*marks*/) {
    model_ = &model;
    SG_Hanro->SetDenmaHanro({}, 0, {});
}

bool HanroPage::Enter(const RaceCardModel& model) {
    model_ = &model;
    SG_DenmaS.MoveInto(*P_HanroS, RunnerList::Beside::Hanro);
    P_HanroS->layout()->addWidget(&SG_DenmaS);
    if (SG_DenmaS.Row() < 1 || SG_DenmaS.Row() > model.RunnerCount()) SG_DenmaS.SetRow(1);
    ShowRunner();
    return true;
}

void HanroPage::ShowRunner() {
    if (model_ == nullptr) return;
    const int row = SG_DenmaS.Row();
    if (row < 1 || row > model_->RunnerCount()) return;
    if (SG_DenmaS.Cell(RunnerList::kTansho, row).Contains("取消"_t)) return;
    ReportFileErrors([&] {
        SG_Hanro->SetDenmaHanro(MakeHanroHorse(*model_, row - 1), BX_HanroKikan->currentIndex(),
                                JoinCardHorseIds(*model_));
    });
}

}  // namespace sorvan
