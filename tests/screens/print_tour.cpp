#include <QComboBox>
#include <QProcess>

#include <iostream>

#include "platform/ui/qt_text.h"
#include "sorvan/media/print_form.h"
#include "sorvanprint/main_form.h"
#include "tests/screens/screens.h"
#include "tests/support/temp_folder.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kDay = "20251123";

// Ticks in bulk, takes the picture, and runs the selection.
void ShootSelection(RunningProgram& program, const Camera& camera, const QString& button, const std::string& name,
                    int bulk, TextView layout = {}) {
    InDialog([&] { program.Click(button); },
             [&](QWidget& dialog) {
                 if (!layout.IsEmpty()) {
                     auto& layouts = FindIn<QComboBox>(dialog, "BX_Denma");
                     ChooseItem(dialog, "BX_Denma", layouts.findText(ToQString(layout)));
                 }
                 ChooseItem(dialog, "BX_Select", bulk);
                 camera.Shoot(dialog, name);
                 ClickButton(dialog, "GB_OK");
                 if (dialog.isVisible()) ClickButton(dialog, "GB_Cancel");
             });
}

// The printing program with the pages handed over, and the first page as the paper shows it.
void ShootPrinted(const Path& home, const Camera& camera, const std::string& name) {
    const TempFolder pdfs;
    sorvanprint::TMainForm window(home, {.PdfFolder = pdfs.Root()});
    window.LoadPrintList();
    window.show();
    camera.Shoot(window, name + "-program");
    window.SB_PrintClick();
    QProcess convert;
    convert.start("pdftoppm",
                  {"-png", "-r", "60", "-singlefile", ToQString(pdfs / "1.pdf"), ToQString(camera.Folder() / name)});
    if (!convert.waitForFinished() || convert.exitCode() != 0) throw FileError(pdfs / "1.pdf", "can't be shown");
    std::cout << (camera.Folder() / (name + ".png")).string() << '\n';
}

}  // namespace

void TourPrint(RunningProgram& program, const Camera& camera) {
    program.State().Settings.AutoDownload = false;
    program.State().SetupDate.Clear();
    program.ClickDay(kDay);
    ShootSelection(program, camera, "SB_Print", "print-selection", 3, "出馬表印刷（縦）"_t);
    ShootPrinted(program.Home.Root(), camera, "printed-vertical");
    ShootSelection(program, camera, "SB_Print", "print-selection-horizontal", 3, "出馬表印刷（横）"_t);
    ShootPrinted(program.Home.Root(), camera, "printed-horizontal");
    ShootSelection(program, camera, "SB_Text", "text-selection", 0);
}

}  // namespace sorvan
