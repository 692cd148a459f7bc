// edit-drag: one mouse move of an item dragged at zoom 5 in a table of 100 items, painted where the window shows
// it, against drawing the texts of the items in view once.
// edit-check: the display check of the installed 18-runner sample in a copy of an installed layout, read, shaped and
// painted at 1016 x 624, against drawing the texts of the cells in view once.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "bench/harness.h"
#include "common/racecard/card_formatter.h"
#include "common/racecard/cde_file.h"
#include "platform/ui/application.h"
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
    TEditCanvas canvas(model);
    canvas.DrawLayout();
    const QRect visible(0, 0, 1016, 624);
    QImage image(visible.size(), QImage::Format_RGB32);
    const CdeItemRecord start = model.Item(0);
    const QPoint grip(10, 10);
    int x = 0;

    const Job drag{[&] {
                       x += 10;
                       Send(canvas, QEvent::MouseMove, grip + QPoint(x, 0), Qt::LeftButton);
                       canvas.render(&image, {}, QRegion(visible));
                   },
                   [&] {
                       Send(canvas, QEvent::MouseButtonRelease, grip + QPoint(x, 0), {});
                       model.Item(0) = start;
                       x = 0;
                       Send(canvas, QEvent::MouseMove, grip, {});
                       Send(canvas, QEvent::MouseButtonPress, grip, Qt::LeftButton);
                       // The window shows the table as it stands before the move.
                       canvas.render(&image, {}, QRegion(visible));
                   }};

    const Job texts{[&] {
        QPainter painter(&image);
        for (const int i : model.ItemsOf(3)) {
            const CdeItemRecord& item = model.Item(i);
            const QPoint at(static_cast<int>(item.X * model.Zoom), static_cast<int>(item.Y * model.Zoom));
            if (!visible.contains(at)) continue;
            // In the size that the canvas shows them, which is the item's own at every zoom.
            const Font& font = GetFont({.Points = item.FontSize});
            font.Draw(painter, at, ItemLabel(item.Code));
        }
    }};
    return Compare(drag, texts, kRounds);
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
    QApplication application(argc, argv);
    sorvan::PrepareApplication(application);
    return sorvan::RunBenchmarks(
        argc, argv, {{"edit-drag", 2, sorvanedit::MeasureDrag}, {"edit-check", 3, sorvanedit::MeasureCheck}});
}
