// The odds tab of an 18-runner race at 1920x1080: opening the trifecta, and choosing its axis runner.
#include <QPainter>

#include "bench/window_harness.h"
#include "platform/ui/qt_text.h"
#include "sorvan/betting/logic/bet_codes.h"
#include "tests/support/running_program.h"
#include "tests/support/sample_store.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr QSize kScreen{1920, 1080};
constexpr int kRounds = 41;
constexpr int kOddsTab = 1;

struct PlainText {
    QPoint At;
    QString Characters;
    QFont Font;
};

class OddsTab {
public:
    OddsTab() {
        FillSampleStore(program_.Home.Root(), FullSeason(1));
        program_.Start();
        program_.Main().resize(kScreen);
        // The first opening fetches the race day's odds; the rounds then work on what is stored.
        program_.ClickRace(FindTodaysFullField(program_.Shared().Store));
        program_.State().Settings.AutoDownload = false;
        ClickCell(program_.Find<StringGrid>("SG_DenmaTab"), {kOddsTab, 0});
        ClickType(BetType::Sanrentan);
        if (Grid("SG_OddsNinki").RowCount() != 4897) {
            throw std::runtime_error("The trifecta list didn't open whole");
        }
    }

    Job Opening() {
        return {[this] {
                    ClickType(BetType::Sanrentan);
                    Paint();
                },
                [this] { ClickType(BetType::Tansho); }};
    }

    // The axis moves down the runners, as a user looks at each in turn.
    Job ChoosingAxis() {
        StringGrid& runners = Grid("SG_DenmaS");
        return {[this, &runners, runner = 0]() mutable {
            ClickCell(runners, {2, 1 + runner++ % 18});
            Paint();
        }};
    }

    // What the grids show, drawn once as plain texts.
    Job DrawingTexts() {
        std::vector<PlainText> texts;
        for (const char* name : {"SG_Odds", "SG_OddsNinki", "SG_DenmaS"}) AddTexts(texts, name);
        return {[texts, image = QImage(kScreen, QImage::Format_RGB32)]() mutable {
            QPainter painter(&image);
            for (const PlainText& text : texts) {
                if (painter.font() != text.Font) painter.setFont(text.Font);
                painter.drawText(text.At, text.Characters);
            }
        }};
    }

private:
    // The controls are looked up once, as a user's eye finds them once.
    StringGrid& Grid(const char* name) {
        auto [place, added] = grids_.try_emplace(name, nullptr);
        if (added) place->second = &program_.Find<StringGrid>(name);
        return *place->second;
    }

    void ClickType(BetType type) { ClickCell(Grid("SG_OddsTab"), {ToCode(type), 0}); }

    // The window's paint of what changed, with the three grids whole, each once: a repaint paints everything else
    // that waits to be painted with it, so the grids are marked first and the window then painted in one go, rather
    // than a grid that the first repaint painted being painted again by its own.
    void Paint() {
        for (const char* name : {"SG_Odds", "SG_OddsNinki", "SG_DenmaS"}) Grid(name).viewport()->update();
        Grid("SG_Odds").viewport()->repaint();
    }

    void AddTexts(std::vector<PlainText>& texts, const char* name) {
        const auto& grid = program_.Find<StringGrid>(name);
        const QFont font = grid.CellFont().ForWidgets();
        for (int row = 0; row < grid.RowCount(); ++row) {
            for (int col = 0; col < grid.ColCount(); ++col) {
                const QRect rect = grid.CellRect(col, row);
                if (rect.isEmpty() || grid.Cell(col, row).IsEmpty()) continue;
                texts.push_back({rect.bottomLeft() + QPoint(4, -4), ToQString(grid.Cell(col, row)), font});
            }
        }
    }

    RunningProgram program_;
    std::map<std::string_view, StringGrid*> grids_;
};

Comparison AgainstDrawingTexts(Job (OddsTab::*subject)()) {
    OddsTab tab;
    return Compare((tab.*subject)(), tab.DrawingTexts(), kRounds);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    return RunWindowBenchmarks(argc, argv,
                               {{"odds-open", 3, [] { return AgainstDrawingTexts(&OddsTab::Opening); }},
                                {"odds-axis", 3, [] { return AgainstDrawingTexts(&OddsTab::ChoosingAxis); }}});
}
