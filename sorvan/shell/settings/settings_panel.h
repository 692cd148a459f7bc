// What the settings window shows in one of its modes, and the controls that these panels share.
#pragma once

#include <QLabel>

#include "common/controls/buttons.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/services.h"

namespace sorvan {

// A panel works on copies until it is told to store them.
class SettingsPanel : public QWidget {
public:
    // False when it has refused the input and said why. Throws FileError.
    virtual bool Store() { return true; }
};

QLabel* MakeLabel(TextView text, const QString& name = {});
TGradationButton* MakeSettingsButton(const QString& name, TextView caption);
// With a header row, and just as wide as its columns.
StringGrid* MakeSettingsGrid(const QString& name, const Lines& headers, std::initializer_list<int> widths);
void DrawSettingsCell(const StringGrid& grid, const CellPaint& cell, const GridLook& look, const CellStyle& style = {});

}  // namespace sorvan
