#include "sorvan/results/result_view.h"

#include "platform/ui/message_box.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

constexpr int kNarrowestPanel = 600;

}  // namespace

ResultView::ResultView(const Services& services)
    : services_(services),
      P_SeisekiMain(new QWidget(this)),
      I_Info(new BannerPicture(services.Enlargement())),
      SG_Seiseki(new ResultGrid(services)),
      I_LapTime(new LapPicture),
      I_Haitou(new PayoutPicture(services.Enlargement())) {
    P_SeisekiMain->setObjectName("P_SeisekiMain");
    I_Info->setParent(P_SeisekiMain);
    SG_Seiseki->setParent(P_SeisekiMain);
    I_LapTime->setParent(P_SeisekiMain);
    I_Haitou->setParent(this);
    connect(SG_Seiseki, &ResultGrid::WidthsChanged, this, &ResultView::Arrange);
}

void ResultView::DrawRaceResult(const RaceResult& result, Text marked_ids) {
    const RaceLine race = result.Race();
    SG_Seiseki->SetResult(result, std::move(marked_ids));
    I_Info->SetBanner(MakeRaceBanner(race));
    I_Haitou->SetBlocks(MakePayoutBlocks(race));
    I_Haitou->setVisible(race.Key().IsChuo() && !I_Haitou->Blocks().empty());
    ShowLaps(race);
    ShowSecondGrid(false);
}

void ResultView::ShowLaps(RaceLine race) {
    const KijunLap standard = HasLapChart(race) ? GetKijunLap(services_.Store, race) : KijunLap();
    I_LapTime->SetRace(race.Line(), standard.Found ? standard.Laps : Text());
    I_LapTime->setVisible(HasLapChart(race));
    if (!standard.Message.IsEmpty()) ShowMessage(standard.Message);
}

void ResultView::AddSecondGrid(StringGrid* grid) {
    second_grid_ = grid;
    second_grid_->setParent(P_SeisekiMain);
}

void ResultView::ShowSecondGrid(bool shown) {
    if (second_grid_ != nullptr) second_grid_->setVisible(shown);
    SG_Seiseki->setVisible(!shown);
    Arrange();
}

void ResultView::Arrange() {
    const int scroll_bar = GetScrollBarExtent(*this);
    const QSize cells = SG_Seiseki->ContentSize() + QSize(2, 2) * SG_Seiseki->frameWidth();
    const int width = std::max(cells.width() + scroll_bar, kNarrowestPanel);
    int bottom = 0;
    const auto stack = [&](QWidget* part, int height) {
        if (part == nullptr || part->isHidden()) return;
        part->setGeometry(0, bottom, width, height);
        bottom += height;
    };
    stack(I_Info, I_Info->height());
    stack(SG_Seiseki, cells.height());
    stack(second_grid_, cells.height() + scroll_bar);
    stack(I_LapTime, I_LapTime->height());
    P_SeisekiMain->setGeometry(0, 0, width, bottom);

    const QSize payouts = I_Haitou->isHidden() ? QSize(0, 0) : I_Haitou->size();
    I_Haitou->move(width, 0);
    setFixedSize(width + payouts.width(), std::max(bottom, payouts.height()));
    emit Resized();
}

}  // namespace sorvan
