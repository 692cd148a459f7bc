// edit-drag: one mouse move of an item dragged at zoom 5 in a table of 100 items, with the window's paint of what
// the move changed, against drawing the texts of the items in view once.
// edit-check: the display check of the installed 18-runner sample in a copy of an installed layout, read, shaped and
// painted at 1016 x 624, against drawing the texts of the cells in view once.

#include <fmt/core.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include "bench/window_harness.h"
#include "common/racecard/card_formatter.h"
#include "common/racecard/cde_file.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "sorvanedit/model/item_catalogue.h"
#include "sorvanedit/window/check_form.h"
#include "sorvanedit/window/edit_canvas.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"

namespace sorvanedit {
namespace {

using namespace sorvan;

constexpr int kRounds = 301;

std::pair<int, int> Space(CdeFont, int points, bool, bool) {
    return {points * 6 / 10, points * 13 / 10};
}

void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(&widget, &event);
}

// Counts the paints of a widget and the pixels that they cover.
class PaintCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) Pixels += part.width() * part.height();
        }
        return false;
    }
    int Paints = 0;
    long Pixels = 0;
};

// What a user's move costs: the canvas sits in a scroll box that shows 1016 x 624 pixels of it, as the editor's
// window does, takes the mouse move and marks the item's old and new places for painting; the window then paints
// what was marked, as it does on the screen, and nothing else. Each round starts from the same place, with the item
// pressed where it started and the window painted, so that every move shifts it by the same 10 pixels.
Comparison MeasureDrag() {
    LayoutModel model;
    model.NewLayout("計測"_t, false);
    model.AddTable();
    model.Table(3).SizeX = 1024;
    model.Table(3).SizeY = 1024;
    model.Zoom = 5.0;
    model.CurrentTable = 3;
    const std::span<const Text> lines = CatalogueLines(1);
    for (int i = 0, n = 0; n < 100; ++i) {
        const Text& line = lines[static_cast<std::size_t>(i) % lines.size()];
        if (IsGroupHeading(line) || line.StartsWith("1D03")) continue;
        model.AddItem(line, (n % 10) * 100, (n / 10) * 100, Space);
        ++n;
    }
    const QSize visible(1016, 624);
    QScrollArea box;
    box.setFrameShape(QFrame::NoFrame);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* canvas = new TEditCanvas(model);
    box.setWidget(canvas);
    canvas->DrawLayout();
    box.resize(visible);
    box.show();
    QCoreApplication::processEvents();
    box.resize(box.size() + visible - box.viewport()->size());
    QCoreApplication::processEvents();
    if (box.viewport()->size() != visible) throw std::runtime_error("the scroll box doesn't show 1016 x 624 pixels");
    PaintCount painted;
    canvas->installEventFilter(&painted);

    QImage image(visible, QImage::Format_RGB32);
    const CdeItemRecord start = model.Item(0);
    const QPoint grip(10, 10);
    int x = 0;
    long pixels = 0;
    // A round that painted nothing, or more than the item's two places, measures something else than a move.
    const auto check_round = [&] {
        if (x == 0) return;
        if (painted.Paints != 1 || painted.Pixels == 0 || painted.Pixels > visible.width() * visible.height() / 8) {
            throw std::runtime_error("a move didn't paint the item's places alone");
        }
        pixels = painted.Pixels;
    };

    const Job drag{[&] {
                       x += 10;
                       Send(*canvas, QEvent::MouseMove, grip + QPoint(x, 0), Qt::LeftButton);
                       QCoreApplication::processEvents();
                   },
                   [&] {
                       check_round();
                       Send(*canvas, QEvent::MouseButtonRelease, grip + QPoint(x, 0), {});
                       model.Item(0) = start;
                       x = 0;
                       Send(*canvas, QEvent::MouseMove, grip, {});
                       Send(*canvas, QEvent::MouseButtonPress, grip, Qt::LeftButton);
                       QCoreApplication::processEvents();
                       painted.Paints = 0;
                       painted.Pixels = 0;
                   }};

    const QRect view(QPoint(0, 0), visible);
    const Job texts{[&] {
        QPainter painter(&image);
        for (const int i : model.ItemsOf(3)) {
            const CdeItemRecord& item = model.Item(i);
            const QPoint at(static_cast<int>(item.X * model.Zoom), static_cast<int>(item.Y * model.Zoom));
            if (!view.contains(at)) continue;
            // In the size that the canvas shows them, which is the item's own at every zoom.
            const Font& font = GetFont({.Points = item.FontSize});
            font.Draw(painter, at, ItemLabel(item.Code));
        }
    }};
    const Comparison result = Compare(drag, texts, kRounds);
    check_round();
    fmt::print(stderr, "A move painted {} pixels.\n", pixels);
    return result;
}

// Where each text of the cells in view stands on the window, with its font.
struct PlacedText {
    QPoint At;
    int Points = 0;
    Text Shown;
};

std::vector<PlacedText> TextsInView(const TCheckForm& check, const CardFormatter& formatter) {
    std::vector<PlacedText> texts;
    const CardGeometry& geometry = check.Geometry();
    for (const CardGrid which : {CardGrid::Info, CardGrid::Fixed, CardGrid::Denma}) {
        const char* names[] = {"SG_Info", "SG_Kako", "SG_Fixed", "SG_Denma"};
        const auto* grid = check.findChild<StringGrid*>(names[static_cast<int>(which)]);
        if (grid == nullptr || grid->isHidden()) continue;
        const QRect view = grid->viewport()->rect();
        for (int col = 0; col < grid->ColCount(); ++col) {
            for (int row = 0; row < grid->RowCount(); ++row) {
                const QRect cell = grid->CellRect(col, row);
                if (!cell.intersects(view)) continue;
                const std::optional<CardCell> shown =
                    which == CardGrid::Info ? CardCell::RaceInfo() : geometry.CellAt(which, {col, row});
                if (!shown) continue;
                const CdeTableRecord& table = check.Layout().Table(shown->Table);
                for (const CellItem& item : formatter.ItemsOf(*shown)) {
                    const QPoint at = grid->mapTo(&check, cell.topLeft()) +
                                      QPoint(table.YohakuX + item.Record->X, table.YohakuY + item.Record->Y);
                    texts.push_back({at, item.Record->FontSize, item.Shown});
                }
            }
        }
    }
    return texts;
}

Comparison MeasureCheck() {
    const TempFolder folder;
    InstallDeployedFiles(folder.Root());
    const Path data = folder / "SorvanEdit" / "Data";
    const CdeLayout layout = ReadLayoutFile(data / "出馬表（縦）.cde").Layout;
    TCheckForm check;
    check.setGeometry(0, 0, 1016, 624);
    check.show();
    QImage image(check.size(), QImage::Format_RGB32);
    if (!check.LoadSampleData(data, layout) || check.Model()->RunnerCount() != 18) {
        throw std::runtime_error("the sample race isn't the one of 18 runners");
    }

    const Job load{[&] {
        check.LoadSampleData(data, layout);
        check.render(&image);
    }};
    const CardFormatter formatter(check.Layout(), *check.Model());
    const std::vector<PlacedText> texts = TextsInView(check, formatter);
    const Job draw{[&] {
        QPainter painter(&image);
        for (const PlacedText& text : texts) GetFont({.Points = text.Points}).Draw(painter, text.At, text.Shown);
    }};
    return Compare(load, draw, kRounds);
}

}  // namespace
}  // namespace sorvanedit

int main(int argc, char** argv) {
    return sorvan::RunWindowBenchmarks(
        argc, argv, {{"edit-drag", 2, sorvanedit::MeasureDrag}, {"edit-check", 3, sorvanedit::MeasureCheck}});
}
