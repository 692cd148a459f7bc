// The narrow list of runners that stands beside the odds, the reference races and the training.
#pragma once

#include <optional>

#include "common/racecard/race_card_model.h"
#include "platform/ui/string_grid.h"
#include "sorvan/windows/services.h"

namespace sorvan {

// What the page beside the list has marked in it.
struct RunnerListMarks {
    bool AxisChosen = false;  // the selected row is highlighted

    // These three are the odds table's. Its axis runner, or every runner of its axis frame, is inverted; 0 for none.
    int AxisUmaban = 0;
    int AxisWakuban = 0;
    // The horse numbers of the chosen combination, which are framed; each in its own colour when their order counts.
    std::array<int, 3> SelectUmaban{-1, -1, -1};
    bool InOrder = false;
};

// Row r shows slot r - 1. It is one grid, which each page moves into a panel of its own when it is entered.
class RunnerList : public StringGrid {
    Q_OBJECT

public:
    enum Column { kWakuban, kUmaban, kBamei, kTansho, kFukusho, kBataijyu, kColumnCount };
    enum class Beside { Odds, Sankou, Hanro };

    RunnerList(const Services& services, const RaceCardModel& model, QWidget* parent);

    // `panel` is the page's P_Odds, P_SankouS or P_HanroS.
    void MoveInto(QWidget& panel, Beside page);
    // Beside the reference races kFukusho holds that page's own texts, and is left alone.
    void SetDenmaS();
    void SetMarks(const RunnerListMarks& marks);

private:
    void DrawDenmaSCell(const CellPaint& cell) const;
    void DrawFrameCell(const CellPaint& cell, int wakuban, Color fill) const;
    void DrawSelectionFrame(const CellPaint& cell) const;
    QPoint TextCorner(const CellPaint& cell, int indent) const;

    const Services services_;
    const RaceCardModel& model_;
    Beside page_ = Beside::Odds;
    RunnerListMarks marks_;
};

}  // namespace sorvan
