// Driving and looking at widgets as a user would.
#pragma once

#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/ui/string_grid.h"

namespace sorvan {

// Returns when the window is on the screen and has the keyboard.
void ShowAndActivate(QWidget& window);

// The cell must be in view.
void ClickCell(StringGrid& grid, GridCell cell, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
void DoubleClickCell(StringGrid& grid, GridCell cell);
void MoveOverCell(StringGrid& grid, GridCell cell, Qt::MouseButtons held = {});
// Positions are in the viewport.
void DragInGrid(StringGrid& grid, QPoint from, QPoint to);
// Notches count downward.
void TurnWheel(StringGrid& grid, int notches);
// Over the middle of any other control.
void TurnWheel(QWidget& control, int notches);

Color PixelAt(QWidget& widget, QPoint position);

// Whether the screen shows of the widget what the widget paints whole, pixel for pixel.
bool ShowsOnScreenWhatItPaints(QWidget& widget);

// How many pixels the widget leaves unpainted, rendered on a ground of a colour it never paints at the given scale.
int UnpaintedPixels(QWidget& widget, qreal ratio, QWidget::RenderFlags flags = {});

// Of a picture drawn at a density of 2, the squares of 2 x 2 pixels within `area` (in the picture's own pixels; all
// of it by default) that aren't of one colour: a picture drawn for a plain screen and stretched has none.
int UnevenSquares(const QImage& picture, QRect area = {});

// The cells of the grid's first `rows` rows, but for its last column, that are too narrow for their text, which is
// drawn 3 pixels into the cell and must end a pixel short of its rule, trailing blanks aside: "column,row text" each.
std::vector<std::string> CellsTooNarrow(const StringGrid& grid, int rows);

// Whether the label shows its text as it is written, rather than reading markup out of it.
bool ShowsTextAsWritten(const QLabel& label);

// The commands of a menu bar as a manual names them, the menu's caption and the item's joined by `joint`, without
// their access keys and ellipses: "「メイン」－「終了」".
std::set<std::string> MenuCommands(const QMenuBar& bar, std::string_view joint);
// The commands that a page names so, in the order in which it names them.
std::vector<std::string> NamedMenuCommands(const std::string& page, std::string_view joint);

// `drive` works the modal dialog that `open` brings up, and must close it.
void InDialog(const std::function<void()>& open, const std::function<void(QWidget&)>& drive);

}  // namespace sorvan
