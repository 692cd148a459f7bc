#include "sorvan/results/result_page.h"

#include <QScrollArea>

#include "sorvan/results/result_view.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {

ResultPage::ResultPage(const Services& services) : view_(new ResultView(services)) {
    setObjectName("P_Seiseki");
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setBackgroundRole(QPalette::Base);
    scroller->setWidget(view_);
    MakeTightLayout(*this, QBoxLayout::TopToBottom)->addWidget(scroller);
    ApplyZoom(*this, services.Enlargement(), {.FontPrefixes = "SG_", .SizePrefixes = {}});
}

bool ResultPage::Enter(const RaceCardModel& model) {
    RaceResult result{model.RaLine, {}};
    for (int slot = 0; slot < std::min(model.RunnerCount(), kMaxResultRunners); ++slot) {
        result.ResultUma.push_back(model.Runner(slot).SeLine);
    }
    return ReportFileErrors([&] { view_->DrawRaceResult(result); });
}

}  // namespace sorvan
