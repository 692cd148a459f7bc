#include "tests/support/widget_driver.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>

#include <stdexcept>

#include "platform/ui/qt_text.h"

namespace sorvan {
namespace {

QPoint MiddleOf(const StringGrid& grid, GridCell cell) {
    const QRect rect = grid.CellRect(cell.Col, cell.Row) & grid.viewport()->rect();
    if (rect.isEmpty()) throw std::runtime_error(fmt::format("The cell ({}, {}) is out of view", cell.Col, cell.Row));
    return rect.center();
}

void MoveTo(StringGrid& grid, QPoint position, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, position, grid.viewport()->mapToGlobal(position), Qt::NoButton, held, {});
    QCoreApplication::sendEvent(grid.viewport(), &move);
}

}  // namespace

void ShowAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 20'000)) throw std::runtime_error("The window does not become active");
}

void ClickCell(StringGrid& grid, GridCell cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(grid.viewport(), button, modifiers, MiddleOf(grid, cell));
}

void DoubleClickCell(StringGrid& grid, GridCell cell) {
    const QPoint position = MiddleOf(grid, cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, position);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, position);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, position);
}

void MoveOverCell(StringGrid& grid, GridCell cell, Qt::MouseButtons held) {
    MoveTo(grid, MiddleOf(grid, cell), held);
}

void DragInGrid(StringGrid& grid, QPoint from, QPoint to) {
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    MoveTo(grid, to, Qt::LeftButton);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
}

void TurnWheel(StringGrid& grid, int notches) {
    const QPoint middle = grid.viewport()->rect().center();
    QWheelEvent wheel(middle, grid.viewport()->mapToGlobal(middle), {},
                      {0, -notches * QWheelEvent::DefaultDeltasPerStep}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
}

void TurnWheel(QWidget& control, int notches) {
    const QPoint middle = control.rect().center();
    QWheelEvent wheel(middle, control.mapToGlobal(middle), {}, {0, -notches * QWheelEvent::DefaultDeltasPerStep}, {},
                      {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&control, &wheel);
}

Color PixelAt(QWidget& widget, QPoint position) {
    const QImage image = widget.grab().toImage();
    return ToColor(image.pixelColor(position * image.devicePixelRatio()));
}

std::vector<std::string> CellsTooNarrow(const StringGrid& grid, int rows) {
    std::vector<std::string> narrow;
    for (int row = 0; row < std::min(rows, grid.RowCount()); ++row) {
        for (int col = 0; col + 1 < grid.ColCount(); ++col) {
            const TextView text = grid.Cell(col, row).View().TrimRight();
            if (3 + grid.CellFont().Width(text) > grid.ColWidth(col) - 1) {
                narrow.push_back(std::to_string(col) + "," + std::to_string(row) + " " + ToUtf8(text));
            }
        }
    }
    return narrow;
}

bool ShowsTextAsWritten(const QLabel& label) {
    return label.textFormat() == Qt::PlainText ||
           (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}

namespace {

// "終了(&X)" and "基本設定(&O)..." as "終了" and "基本設定".
std::string Caption(const QAction& item) {
    QString text = item.text();
    if (const qsizetype key = text.indexOf("(&"); key >= 0) text.truncate(key);
    if (text.endsWith("...")) text.chop(3);
    return text.toStdString();
}

}  // namespace

std::set<std::string> MenuCommands(const QMenuBar& bar, std::string_view joint) {
    std::set<std::string> commands;
    for (const QAction* menu : bar.actions()) {
        if (menu->menu() == nullptr) continue;
        for (const QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) continue;
            commands.insert("「" + Caption(*menu) + "」" + std::string(joint) + "「" + Caption(*item) + "」");
        }
    }
    return commands;
}

std::vector<std::string> NamedMenuCommands(const std::string& page, std::string_view joint) {
    const std::string open = "「";
    const std::string close = "」";
    const std::string between = close + std::string(joint) + open;
    std::vector<std::string> named;
    for (std::size_t at = page.find(between); at != std::string::npos; at = page.find(between, at + 1)) {
        const std::size_t first = page.rfind(open, at);
        const std::size_t last = page.find(close, at + between.size());
        if (first == std::string::npos || last == std::string::npos) continue;
        named.push_back(page.substr(first, last + close.size() - first));
    }
    return named;
}

void InDialog(const std::function<void()>& open, const std::function<void(QWidget&)>& drive) {
    std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("No dialog has opened"));
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        watch.stop();
        try {
            drive(*dialog);
            if (dialog && dialog->isVisible()) throw std::runtime_error("The dialog is still open");
            failure = nullptr;
        } catch (const std::exception&) {
            failure = std::current_exception();
            if (dialog) dialog->done(QDialog::Rejected);
        }
    });
    watch.start(0);
    open();
    if (failure) std::rethrow_exception(failure);
}

int UnevenSquares(const QImage& picture, QRect area) {
    if (area.isNull()) area = picture.rect();
    int uneven = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb corner = picture.pixel(x, y);
            uneven += picture.pixel(x + 1, y) != corner || picture.pixel(x, y + 1) != corner ||
                      picture.pixel(x + 1, y + 1) != corner;
        }
    }
    return uneven;
}

int UnpaintedPixels(QWidget& widget, qreal ratio, QWidget::RenderFlags flags) {
    constexpr QRgb kUnpainted = qRgb(255, 0, 255);
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kUnpainted);
    widget.render(&image, {}, {}, flags);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == kUnpainted;
    }
    return count;
}

bool ShowsOnScreenWhatItPaints(QWidget& widget) {
    // Compared as plain pixels, as the screen's own picture carries a colour space that the widget's lacks.
    const auto pixels = [](const QImage& image) {
        const QImage plain = image.convertToFormat(QImage::Format_RGB32);
        return std::vector<uchar>(plain.constBits(), plain.constBits() + plain.sizeInBytes());
    };
    const QPoint at = widget.mapTo(widget.window(), QPoint());
    const QImage shown = widget.screen()
                             ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
                             .toImage();
    return pixels(shown) == pixels(widget.grab().toImage());
}

}  // namespace sorvan
