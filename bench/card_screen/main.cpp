// Opening an 18-runner race card at 1920x1080, first and once built, moving over it, and predicting its race.
#include <QPainter>

#include "bench/window_harness.h"
#include "common/racecard/cde_file.h"
#include "common/racecard/paint/item_placement.h"
#include "common/text/race_facts.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/yosou/card_prediction.h"
#include "tests/support/running_program.h"
#include "tests/support/sample_store.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr QSize kScreen{1920, 1080};
constexpr int kRounds = 41;
// Each of these starts the program.
constexpr int kFirstRounds = 11;

struct PlainText {
    QPoint At;
    QString Characters;
    QFont Font;
    QColor Ink;
};

class OpenCard {
public:
    OpenCard() {
        FillSampleStore(program_.Home.Root(), FullSeason(1));
        program_.Start();
        program_.State().Settings.AutoDownload = false;
        program_.Main().resize(kScreen);
        race_key_ = FindFullField();
        program_.ClickRace(race_key_);
        if (!Card().Model.YosouReady) throw std::runtime_error("The card didn't open with a prediction");
    }

    const TDenmaForm& Card() { return program_.Find<RaceCardScreen>("P_DenmaBack").Card(); }

    Job Opening() {
        return {[this] { program_.ClickRace(race_key_); }, [this] { program_.Command("MI_Nittei"); }};
    }

    // As a user meets it: the program has just started, so its caches are empty, while the disk's pages are warm.
    // Without its card file, the card is built from the store first.
    Job FirstOpening(bool card_built) {
        return {[this] { program_.ClickRace(race_key_); },
                [this, card_built] {
                    program_.Start();
                    program_.State().Settings.AutoDownload = false;
                    program_.Main().resize(kScreen);
                    if (!card_built) RemoveFile(*StorePaths(program_.State().Roots).Denma(race_key_));
                }};
    }

    // From past run to past run, so that each move also repaints the enlarged run and what it uncovers.
    Job Hovering() {
        auto& grid = program_.Find<StringGrid>("SG_Denma");
        const int first_run = Card().Geometry.KakoLine - Card().Geometry.FixedLines;
        return {[&grid, first_run, move = 0]() mutable {
            ++move;
            MoveOverCell(grid, {move % 18, first_run + move / 18 % 3});
            QCoreApplication::processEvents();
        }};
    }

    // The texts come formatted, converted and placed, and the vertical ones in one piece too.
    Job DrawingTexts() {
        std::vector<PlainText> texts;
        AddTexts(texts, "SG_Info", CardGrid::Info);
        AddTexts(texts, "SG_Fixed", CardGrid::Fixed);
        AddTexts(texts, "SG_Denma", CardGrid::Denma);
        return {[texts, image = QImage(kScreen, QImage::Format_RGB32)]() mutable {
            QPainter painter(&image);
            for (const PlainText& text : texts) {
                if (painter.font() != text.Font) painter.setFont(text.Font);
                if (painter.pen().color() != text.Ink) painter.setPen(text.Ink);
                painter.drawText(text.At, text.Characters);
            }
        }};
    }

    void DropPredictionFromLayout() {
        const Folders& roots = program_.State().Roots;
        const Path file = LayoutFile(roots, ListLayouts(roots).front());
        CdeLayout layout = ReadLayoutFile(file).Layout;
        std::erase_if(layout.LayoutItems, [](const CdeItemRecord& item) { return item.Code.At(2) == 'Y'; });
        SaveLayoutFile(file, layout);
    }

private:
    // The last of the day's, as the late races have the seasoned horses.
    Text FindFullField() {
        const DataStore& store = program_.Shared().Store;
        Text found;
        for (const SelectorItem& meeting : ListMeetings(store, kSampleToday, RaceSource::RaceDay).Items) {
            for (const SelectorItem& race : ListRaces(store, meeting.Key, RaceSource::RaceDay).Items) {
                const bool is_later = RaceKeyView(race.Key).RaceNum() > RaceKeyView(found).RaceNum();
                if (is_later && GetTousu(store.GetRecord("RA", race.Key)) == 18) found = race.Key;
            }
        }
        return found;
    }

    void AddTexts(std::vector<PlainText>& texts, const char* name, CardGrid which) {
        const auto& grid = program_.Find<StringGrid>(name);
        const CardFormatter formatter(Card().Layout, Card().Model);
        for (int index = 0; index < grid.ColCount() * grid.RowCount(); ++index) {
            const GridPlace place{index % grid.ColCount(), index / grid.ColCount()};
            const QRect rect = grid.CellRect(place.Col, place.Row).translated(grid.pos());
            if (rect.isEmpty()) continue;
            const CardCell cell =
                which == CardGrid::Info ? CardCell::RaceInfo() : *Card().Geometry.CellAt(which, place);
            const CellPlacement placement(Card().Layout, cell, GetInnerRect(cell, rect.size()));
            for (const CellItem& item : formatter.ItemsOf(cell)) {
                const QFont font = ToQFont(placement.FontOf(item.Record->FontSize, item.Record->Bold));
                for (const PlacedText& text : placement.TextsOf(item)) {
                    if (text.Shown.Trim().IsEmpty()) continue;
                    texts.push_back({rect.topLeft() + text.Box.bottomLeft(), ToQString(text.Shown), font,
                                     ToQColor(item.Colors.TextColor)});
                }
            }
        }
    }

    RunningProgram program_;
    Text race_key_;
};

Comparison AgainstDrawingTexts(Job (OpenCard::*subject)()) {
    OpenCard card;
    return Compare((card.*subject)(), card.DrawingTexts(), kRounds);
}

Comparison MeasureFirstCard() {
    OpenCard card;
    Comparison result = Compare(card.FirstOpening(false), card.FirstOpening(true), kFirstRounds);
    result.ByteLimits.push_back({"read", static_cast<double>(result.SubjectBytes.Read), 6 << 20});
    return result;
}

Comparison MeasurePrediction() {
    OpenCard card;
    RaceCardModel model = card.Card().Model;
    card.DropPredictionFromLayout();
    return Compare({[&model] { SetYosouKaime(model); }}, card.Opening(), kRounds);
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    return RunWindowBenchmarks(argc, argv,
                               {{"card-first", 2, MeasureFirstCard},
                                {"card-open", 3,
                                 [] {
                                     OpenCard card;
                                     return Compare(card.FirstOpening(true), card.DrawingTexts(), kFirstRounds);
                                 }},
                                {"card-hover", 0.25, [] { return AgainstDrawingTexts(&OpenCard::Hovering); }},
                                {"yosou", 0.1, MeasurePrediction}});
}
