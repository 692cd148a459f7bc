// The picture of one race's result, which the result window and the race card's tab both show.
#pragma once

#include "sorvan/results/result_grids.h"
#include "sorvan/results/result_pictures.h"

namespace sorvan {

// Its size is fixed by what it shows. It takes the user's zoom by itself, but for the font of its grids.
class ResultView : public QWidget {
    Q_OBJECT

public:
    explicit ResultView(const Services& services);

    // `marked_ids` are horse ids, each followed by "*".
    void DrawRaceResult(const RaceResult& result, Text marked_ids = {});
    const ResultGrid& Grid() const { return *SG_Seiseki; }

    // A grid that can take the place of the result's. The view owns it; each new race brings the result back.
    void AddSecondGrid(StringGrid* grid);
    void ShowSecondGrid(bool shown);

signals:
    void Resized();

private:
    void ShowLaps(RaceLine race);
    void Arrange();

    const Services services_;
    QWidget* P_SeisekiMain;
    BannerPicture* I_Info;
    ResultGrid* SG_Seiseki;
    StringGrid* second_grid_ = nullptr;
    LapPicture* I_LapTime;
    PayoutPicture* I_Haitou;
};

}  // namespace sorvan
