// The editing canvas: its labels at every zoom, a band or drag that ends without its release, and a picture kept
// between paints that shows, after any drag, restack or zoom, what a canvas drawing the table afresh shows.

#include "sorvanedit/window/edit_canvas.h"

#include <gmock/gmock.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <functional>

#include "platform/ui/qt_text.h"
#include "sorvanedit/model/item_catalogue.h"
#include "tests/support/widget_driver.h"

namespace sorvanedit {
namespace {

using namespace sorvan;

std::pair<int, int> Space(CdeFont, int points, bool, bool) {
    return {points * 6 / 10, points * 13 / 10};
}

// A new layout whose fourth table is current, `width` by `height` units.
void NewTable(LayoutModel& model, int width, int height) {
    model.NewLayout("試験"_t, false);
    model.AddTable();
    model.Table(3).SizeX = width;
    model.Table(3).SizeY = height;
    model.CurrentTable = 3;
}

// At a density of 2, as on a screen scaled to twice its size, the picture has twice the pixels each way.
QImage Picture(TEditCanvas& canvas, int density = 1) {
    QImage image(canvas.size() * density, QImage::Format_RGB32);
    image.setDevicePixelRatio(density);
    canvas.render(&image);
    return image;
}

// The pixels of one ink, with the soft edges that it leaves on white.
QRect InkBounds(const QImage& image, Color ink) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool blue = pixel.blue() > 200 && pixel.red() < 160 && pixel.green() < 160;
            const bool green = pixel.green() > 100 && pixel.red() < 60 && pixel.blue() < 60;
            if (ink == kBlue ? blue : green) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

TEST(EditCanvas, LabelsKeepTheItemsFontSizeAtEveryZoomAndStayInTheirBoxes) {
    LayoutModel model;
    NewTable(model, 200, 100);
    const CdeTableRecord& table = model.Table(3);
    const int wide = model.AddItem("1A03"_t, 0, 0, Space);  // 馬名
    const int narrow = model.AddItem("2E12"_t, 0, 60, Space);
    for (const int i : {wide, narrow}) {
        model.Item(i).AutoSize = false;
        model.Item(i).Box = false;
    }
    CdeItemRecord& name = model.Item(wide);
    name.Width = 150;
    name.Height = 40;
    name.FontSize = 12;
    name.FontColor = kBlue;
    CdeItemRecord& laps = model.Item(narrow);
    laps.Width = 6;
    laps.Height = 6;
    laps.FontSize = 20;
    laps.FontColor = kGreen;
    model.Selected.clear();

    TEditCanvas canvas(model);
    std::optional<QSize> label;
    for (const double zoom : {1.0, 2.0, 5.0}) {
        for (const CdeMuki muki : {CdeMuki::Horizontal, CdeMuki::Vertical}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << (muki == CdeMuki::Vertical ? ", vertical" : ""));
            laps.Muki = muki;
            model.Zoom = zoom;
            canvas.DrawLayout();
            const QImage image = Picture(canvas);

            const QRect name_ink = InkBounds(image, kBlue);
            ASSERT_FALSE(name_ink.isEmpty());
            const QPoint name_corner((name.X + table.YohakuX) * zoom, (name.Y + table.YohakuY) * zoom);
            EXPECT_LE(name_ink.top() - name_corner.y(), 4);
            if (!label) label = name_ink.size();
            EXPECT_EQ(name_ink.size(), *label);

            // A label longer and taller than its item is cut at the box.
            const QRect laps_box(QPoint((laps.X + table.YohakuX) * zoom, (laps.Y + table.YohakuY) * zoom),
                                 QSize(laps.Width * zoom, laps.Height * zoom));
            const QRect laps_ink = InkBounds(image, kGreen);
            ASSERT_FALSE(laps_ink.isEmpty());
            EXPECT_TRUE(laps_box.contains(laps_ink))
                << laps_ink.x() << "," << laps_ink.y() << " " << laps_ink.width() << "x" << laps_ink.height();
        }
    }
    // 12 points are 16 pixels: the label is one line of that font, however far the table is magnified.
    EXPECT_LE(label->height(), 16);
    EXPECT_LT(label->width(), 150);
}

// At the screen's own pixels the handles of a selected item are the pixels that the pen draws: a white square of 7 by 7
// round black. Drawing them with the pen over the picture changes nothing.
TEST(EditCanvas, HandlesAreThePixelsOfThePen) {
    LayoutModel model;
    NewTable(model, 300, 200);
    const int item = model.AddItem(CatalogueLines(1)[1], 100, 60, Space);
    CdeItemRecord& record = model.Item(item);
    record.AutoSize = false;
    record.Width = 61;
    record.Height = 37;
    record.Box = true;
    model.Selected = {item};
    for (const double zoom : {1.0, 2.5}) {
        model.Zoom = zoom;
        TEditCanvas canvas(model);
        canvas.DrawLayout();
        const QImage picture = Picture(canvas);
        QImage drawn = picture;
        {
            QPainter painter(&drawn);
            painter.setPen(Qt::white);
            painter.setBrush(Qt::black);
            const CdeTableRecord& table = model.Table(3);
            const double x = (record.X + table.YohakuX) * zoom;
            const double y = (record.Y + table.YohakuY) * zoom;
            const double w = record.Width * zoom;
            const double h = record.Height * zoom;
            const int middle_x = static_cast<int>(x + w * 0.5);
            const int middle_y = static_cast<int>(y + h * 0.5);
            for (const QPoint at :
                 {QPoint(static_cast<int>(x - 3), middle_y - 4), QPoint(static_cast<int>(x + w - 4), middle_y - 4),
                  QPoint(middle_x - 4, static_cast<int>(y - 3)), QPoint(middle_x - 4, static_cast<int>(y + h - 4))}) {
                painter.drawRect(at.x(), at.y(), 6, 6);
                EXPECT_EQ(QColor(picture.pixel(at)), QColor(Qt::white)) << zoom;
                EXPECT_EQ(QColor(picture.pixel(at + QPoint(3, 3))), QColor(Qt::black)) << zoom;
            }
        }
        EXPECT_TRUE(drawn == picture) << "zoom " << zoom;
    }
}

// An item that reaches past the table's right and bottom edges has its handles at the middles of the part inside.
TEST(EditCanvas, TheHandlesOfAnItemPastTheTablesEdgesStandOnThePartInside) {
    LayoutModel model;
    NewTable(model, 300, 200);
    model.Table(3).YohakuX = 10;
    model.Table(3).YohakuY = 5;
    const int item = model.AddItem(CatalogueLines(1)[1], 0, 0, Space);
    CdeItemRecord& record = model.Item(item);
    record.AutoSize = false;
    record.X = 200;
    record.Y = 150;
    record.Width = 400;
    record.Height = 100;
    model.Selected = {item};
    model.Zoom = 1.0;
    TEditCanvas canvas(model);
    canvas.DrawLayout();
    const QImage picture = Picture(canvas);
    // The part inside runs from 200 + 10 to 300 - 10 across and from 150 + 5 to 200 - 5 down.
    const int x = 210;
    const int y = 155;
    const int w = 80;
    const int h = 40;
    for (const QPoint at : {QPoint(x - 3, y + h / 2 - 4), QPoint(x + w - 4, y + h / 2 - 4),
                            QPoint(x + w / 2 - 4, y - 3), QPoint(x + w / 2 - 4, y + h - 4)}) {
        EXPECT_EQ(QColor(picture.pixel(at)), QColor(Qt::white)) << at.x() << "," << at.y();
        EXPECT_EQ(QColor(picture.pixel(at + QPoint(3, 3))), QColor(Qt::black)) << at.x() << "," << at.y();
    }
}

// A band whose release went elsewhere, as to a box that opened while the button was down, ends at the next move
// without the button as the release would have ended it: it selects what it touched and follows the pointer no more.
TEST(EditCanvas, ABandWhoseReleaseWentElsewhereEndsAtThePlainMoveAfter) {
    LayoutModel model;
    NewTable(model, 300, 200);
    const int item = model.AddItem(CatalogueLines(1)[1], 0, 0, Space);
    model.Selected.clear();
    TEditCanvas canvas(model);
    canvas.DrawLayout();
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    const auto move = [&](QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, held, {});
        QCoreApplication::sendEvent(&canvas, &event);
    };
    const QPoint empty(canvas.width() - 2, canvas.height() - 2);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, empty);
    move(QPoint(4, 4), Qt::LeftButton);
    auto* band = canvas.findChild<QRubberBand*>();
    ASSERT_TRUE(band->isVisible());
    move(QPoint(2, 2), Qt::NoButton);
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(model.Selected, std::vector<int>{item});
    move(empty - QPoint(10, 10), Qt::NoButton);
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(model.Selected, std::vector<int>{item});
}

// A drag whose release went elsewhere, with no move since, ends at the next press, which is then a click of its own:
// on the empty table it clears the selection rather than being taken for the drag still held.
TEST(EditCanvas, APressAfterADragWhoseReleaseWentElsewhereEndsTheDragAndCountsItself) {
    LayoutModel model;
    NewTable(model, 300, 200);
    const int item = model.AddItem(CatalogueLines(1)[1], 0, 0, Space);
    TEditCanvas canvas(model);
    canvas.DrawLayout();
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    int moved = 0;
    QObject::connect(&canvas, &TEditCanvas::ItemsMoved, [&] { ++moved; });
    const QPoint on_item(4, 4);
    ASSERT_EQ(model.HoverItemAt(on_item.x(), on_item.y()), item);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, on_item);
    QMouseEvent move(QEvent::MouseMove, on_item + QPoint(8, 0), canvas.mapToGlobal(on_item + QPoint(8, 0)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&canvas, &move);
    const int dragged_to = model.Item(item).X;
    ASSERT_GT(dragged_to, 0);
    model.Modified = false;

    const QPoint empty(canvas.width() - 2, canvas.height() - 2);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, empty);
    EXPECT_EQ(moved, 1);
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(model.Selected.empty());
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, empty);
    EXPECT_EQ(model.Item(item).X, dragged_to);
    EXPECT_EQ(moved, 1);
}

// Overlapping items, filled and framed in turns, on a gradient, so that a pixel left from an earlier picture shows.
class KeptPicture : public ::testing::Test {
protected:
    KeptPicture() {
        NewTable(model_, 300, 200);
        model_.Table(3).Gradation = CdeGradation::Vertical;
        model_.Table(3).BackColor1 = Rgb(255, 255, 224);
        model_.Table(3).BackColor2 = Rgb(160, 200, 255);
        const std::span<const Text> lines = CatalogueLines(1);
        for (std::size_t i = 1, n = 0; n < 24; ++i) {
            if (IsGroupHeading(lines[i]) || lines[i].StartsWith("1D03")) continue;
            const int item =
                model_.AddItem(lines[i], static_cast<int>(n % 6) * 44, static_cast<int>(n / 6) * 40, Space);
            CdeItemRecord& record = model_.Item(item);
            record.AutoSize = false;
            record.Width = 60;
            record.Height = 50;
            record.Touka = n % 3 == 0;
            record.BackColor = Rgb(40 * static_cast<int>(n % 6), 220, 120);
            record.Box = n % 2 == 0;
            record.Muki = n % 5 == 0 ? CdeMuki::Vertical : CdeMuki::Horizontal;
            record.FontSize = kFontSizes[n % 8];
            ++n;
        }
        model_.Selected.clear();
        model_.Zoom = 5.0;
    }

    // The picture of a canvas that has shown nothing before.
    QImage Fresh() {
        TEditCanvas canvas(model_);
        canvas.DrawLayout();
        return Picture(canvas);
    }

    // The centre of an item on the canvas.
    QPoint Middle(int item) const {
        const CdeItemRecord& record = model_.Item(item);
        const CdeTableRecord& table = model_.Table(3);
        return QPoint(static_cast<int>((record.X + table.YohakuX + record.Width / 2) * model_.Zoom),
                      static_cast<int>((record.Y + table.YohakuY + record.Height / 2) * model_.Zoom));
    }

    // A canvas in a scroll box of the given size, drawn and shown; the caller waits for it to be exposed.
    TEditCanvas* ShowIn(QScrollArea& box, QSize size) {
        box.resize(size);
        auto* canvas = new TEditCanvas(model_);
        box.setWidget(canvas);
        canvas->DrawLayout();
        box.show();
        return canvas;
    }

    // An item's box with its handles round it.
    QRect Reach(int item) const {
        const CdeItemRecord& record = model_.Item(item);
        const CdeTableRecord& table = model_.Table(3);
        const QPoint corner(static_cast<int>((record.X + table.YohakuX) * model_.Zoom),
                            static_cast<int>((record.Y + table.YohakuY) * model_.Zoom));
        const QSize size(static_cast<int>(record.Width * model_.Zoom), static_cast<int>(record.Height * model_.Zoom));
        return QRect(corner, size).adjusted(-4, -4, 5, 5);
    }

    LayoutModel model_;
};

// Paints as a scroll box on the screen asks, collecting the areas that the canvas asked to be painted.
class PaintLog : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (Recording && event->type() == QEvent::Paint) Painted |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion Painted;
    bool Recording = true;
};

// On a scaled screen the kept picture is drawn at the screen's own pixels: stretched from one of half the size, each
// square of 2 x 2 pixels would be of one colour, and labels and dotted frames blurred.
TEST_F(KeptPicture, IsAsSharpAsTheScreenAtTwiceTheDensity) {
    TEditCanvas canvas(model_);
    canvas.DrawLayout();
    const QImage sharp = Picture(canvas, 2);
    ASSERT_EQ(sharp.size(), canvas.size() * 2);
    EXPECT_GT(UnevenSquares(sharp), 100);
    // Back at the first density, it is what it was.
    EXPECT_TRUE(Picture(canvas) == Fresh());
}

TEST_F(KeptPicture, ShowsAfterEveryEditWhatAFreshDrawingShows) {
    QScrollArea box;
    TEditCanvas* canvas = ShowIn(box, {420, 320});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    PaintLog log;
    canvas->installEventFilter(&log);

    // A step of the drag: the window paints what the canvas asked for, and the whole picture is then compared.
    int step = 0;
    const auto check = [&](const char* what) {
        SCOPED_TRACE(testing::Message() << what << ", step " << ++step);
        QCoreApplication::processEvents();
        log.Recording = false;
        const QImage kept = Picture(*canvas);
        log.Recording = true;
        const QImage fresh = Fresh();
        ASSERT_EQ(kept.size(), fresh.size());
        EXPECT_TRUE(kept == fresh);
    };
    check("opened");

    // The item under the pointer is dragged in steps across its neighbours, in front of some and behind others.
    const int first = model_.ItemsOf(3)[1];
    QPoint at = Middle(first);
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    check("pressed");
    for (const QPoint by : {QPoint(10, 0), QPoint(23, 7), QPoint(0, 40), QPoint(-60, -15), QPoint(150, 90)}) {
        log.Painted = {};
        QRegion places(Reach(first));
        at += by;
        QTest::mouseMove(canvas, at);
        places += Reach(first);
        check("moved");
        // Only the item's old and new places, with its handles, are painted, not the window.
        EXPECT_FALSE(log.Painted.isEmpty());
        EXPECT_TRUE((log.Painted - places).isEmpty());
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    check("released");

    // Another item added to the selection by a shift-click; both dragged together.
    const int second = model_.ItemsOf(3)[7];
    at = Middle(second);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mouseMove(canvas, at + QPoint(-37, 21));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + QPoint(-37, 21));
    check("both dragged");
    // A shift-click on a selected item takes it out of the selection, and the other stays.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, Middle(second));
    EXPECT_EQ(model_.Selected, std::vector<int>{first});
    check("one taken out");

    // Put behind the rest, sized from the properties, then the table seen at another zoom.
    model_.MoveItemDepth(false, second);
    canvas->DrawLayout();
    check("sent back");
    model_.Item(first).Width = 20;
    model_.Item(first).FontColor = kRed;
    canvas->DrawLayout();
    check("resized");
    model_.Zoom = 1.5;
    canvas->DrawLayout();
    check("zoomed out");
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 2, canvas->height() - 2));
    check("deselected");

    // A click that changes nothing, then a selection made elsewhere that the canvas hears nothing of: the window's
    // next paint shows it.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 2, canvas->height() - 2));
    model_.Selected = {first, second};
    canvas->update();
    check("selected elsewhere");
}

// What the window does to the layout while an item is held, each followed by more moves of the pointer.
TEST_F(KeptPicture, ShowsWhatAFreshDrawingShowsAfterAnEditInTheMiddleOfADrag) {
    const LayoutModel original = model_;
    struct Case {
        const char* What;
        std::function<void(LayoutModel&, TEditCanvas&)> Edit;
        QPoint Grip;  // where the item is held, from its centre
    };
    const Case cases[] = {
        // Held two pixels inside its top edge, and sized by it, with nothing else done.
        {"sized", [](LayoutModel&, TEditCanvas&) {}, QPoint(0, -123)},
        {"another item's properties",
         [](LayoutModel& model, TEditCanvas& canvas) {
             CdeItemRecord& other = model.Item(model.ItemsOf(3)[2]);
             other.Width = 90;
             other.BackColor = kRed;
             other.Touka = false;
             canvas.DrawLayout();
         }},
        {"zoom",
         [](LayoutModel& model, TEditCanvas& canvas) {
             model.Zoom = 3.0;
             canvas.DrawLayout();
         }},
        {"sent back",
         [](LayoutModel& model, TEditCanvas& canvas) {
             for (const int item : model.Selected) model.MoveItemDepth(false, item);
             canvas.DrawLayout();
         }},
        {"cut, then all selected",
         [](LayoutModel& model, TEditCanvas& canvas) {
             model.CopyOrRemoveItems(true, true);
             canvas.DrawLayout();
             model.SelectAll(3);
             canvas.Refresh();
         }},
        {"copied and pasted",
         [](LayoutModel& model, TEditCanvas& canvas) {
             model.CopyOrRemoveItems(false, true);
             model.PasteItems(3);
             canvas.DrawLayout();
         }},
        // A change made elsewhere that the canvas hears of only by a paint, as after the selection was changed.
        {"selected elsewhere",
         [](LayoutModel& model, TEditCanvas& canvas) {
             model.Selected = {model.ItemsOf(3)[4]};
             model.Item(model.ItemsOf(3)[2]).BackColor = kRed;
             canvas.update();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        model_ = original;
        QScrollArea box;
        TEditCanvas* canvas = ShowIn(box, {1600, 1100});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // The last item of the table, held and moved, so that a cut leaves its index past the end.
        const int held = model_.ItemsOf(3).back();
        QPoint at = Middle(held) + c.Grip;
        QTest::mousePress(canvas, Qt::LeftButton, {}, at);
        QTest::mouseMove(canvas, at += QPoint(12, 6));
        QCoreApplication::processEvents();
        c.Edit(model_, *canvas);
        // The moves come straight after the edit, before the window has painted anything.
        for (const QPoint by : {QPoint(-20, 10), QPoint(30, -25)}) {
            at += by;
            QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(canvas, &move);
        }
        QCoreApplication::processEvents();
        // What the window shows of the canvas, not a picture that the canvas would draw on being asked again.
        const QRect seen = canvas->visibleRegion().boundingRect();
        const QPoint origin = canvas->mapTo(&box, seen.topLeft());
        const QImage shown = box.screen()
                                 ->grabWindow(box.winId(), origin.x(), origin.y(), seen.width(), seen.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == Fresh().copy(seen));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    }
}

}  // namespace
}  // namespace sorvanedit
