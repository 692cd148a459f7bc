// The printing program's window: the pages handed over, the paper, and the command that prints them all.
#pragma once

#include <QWidget>

#include <optional>

#include "sorvanprint/page_printer.h"

class QComboBox;
class QToolButton;

namespace sorvan {
class StringGrid;
class TGradationPanelN;
struct CellPaint;
}  // namespace sorvan

namespace sorvanprint {

// The window's title, which the program's boxes and its name also carry.
sorvan::TextView PrintProgramTitle();

class TMainForm : public QWidget {
    Q_OBJECT

public:
    TMainForm(const Path& program_folder, PrintTarget target, QWidget* parent = nullptr);

    // Reads the list anew, unless a run is under way.
    void LoadPrintList();
    // Prints every listed page, then closes; after a printer's error it stays, ready for another try, and so it does
    // when a new list came during the run, showing that list.
    void SB_PrintClick();
    // The session ends, or the system asks the program to end: the window closes without a box, and a run under way
    // begins no further page. The list stays for the next start.
    void EndSession();

    bool IsPrinting() const { return Printing; }

signals:
    void Closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SG_PrintDrawCell(const sorvan::CellPaint& cell) const;
    void SetControls(bool enabled);

    const Path ProgramFolder;
    const PrintTarget target_;
    std::vector<PrintPage> PrintList;
    std::optional<sorvan::FileStamp> ListStamp;      // of the list that PrintList was read from
    Text ToldFault;                                  // why the list could not be read, as last told
    bool Oriented = false;                           // BX_Muki has taken the orientation of a list read
    std::optional<sorvan::FileStamp> OrientedStamp;  // of that list
    bool Printing = false;
    bool Ending = false;

    sorvan::TGradationPanelN* GP_Menu;
    QToolButton* SB_Print;
    QComboBox* BX_PaperSize;
    QComboBox* BX_Muki;
    sorvan::StringGrid* SG_Print;
};

}  // namespace sorvanprint
