#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTreeWidget>

#include "sorvanedit/model/layout_list.h"
#include "sorvanedit/window/check_form.h"
#include "sorvanedit/window/main_form.h"
#include "tests/screens/screens.h"
#include "tests/support/build_folders.h"

namespace sorvan {

// The layout editor over a copy of an installed layout: a runner table with an item chosen, the past-run table, the
// tool windows, the colour table, the bulk settings, the list of layouts, the display check of the sample race and the
// version.
void TourEditor(RunningProgram& program, const Camera& camera) {
    const Path& folder = program.Home.Root();
    InstallDeployedFiles(folder);
    sorvanedit::CopyLayout(folder / "SorvanEdit" / "Data", "出馬表（縦）"_t, "私の出馬表"_t);
    sorvanedit::TMainForm window(folder / "SorvanEdit");
    window.setGeometry(0, 0, 1016, 624);
    window.show();
    window.findChild<QAction*>("MI_Load")->trigger();
    camera.Shoot(window, "editor-layout");
    camera.Shoot(window.OptionWindow(), "editor-basic-page");
    auto* tree = window.findChild<QTreeWidget*>("TV_Denma");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int t = 0; t < root->childCount(); ++t) {
        if (window.Model().Table(t).Kind == CdeTableKind::Ordinary && root->child(t)->childCount() > 1) {
            tree->setCurrentItem(root->child(t)->child(1));
            break;
        }
    }
    camera.Shoot(window, "editor-item");
    camera.Shoot(window.OptionWindow(), "editor-item-page");
    camera.Shoot(window.ItemWindow(), "editor-catalogue");
    tree->setCurrentItem(root->child(1));
    window.SetZoom(1.5);
    camera.Shoot(window, "editor-table");
    camera.Shoot(window.OptionWindow(), "editor-table-page");

    InDialog([&] { window.findChild<QAction*>("MI_Color")->trigger(); },
             [&](QWidget& dialog) {
                 auto* categories = dialog.findChild<QComboBox*>("BX_ColorList");
                 categories->setCurrentIndex(4);
                 QMetaObject::invokeMethod(categories, "activated", Q_ARG(int, 4));
                 camera.Shoot(dialog, "editor-colors");
                 static_cast<QDialog&>(dialog).accept();
             });
    InDialog([&] { window.findChild<QAction*>("MI_Ikkatu")->trigger(); },
             [&](QWidget& dialog) {
                 camera.Shoot(dialog, "editor-bulk");
                 static_cast<QDialog&>(dialog).reject();
             });
    InDialog([&] { window.findChild<QAction*>("MI_List")->trigger(); },
             [&](QWidget& dialog) {
                 camera.Shoot(dialog, "editor-list");
                 static_cast<QDialog&>(dialog).reject();
             });
    InDialog([&] { window.findChild<QAction*>("V1")->trigger(); },
             [&](QWidget& dialog) {
                 camera.Shoot(dialog, "editor-version");
                 static_cast<QDialog&>(dialog).accept();
             });

    sorvanedit::TCheckForm& check = window.CheckWindow();
    window.findChild<QAction*>("MI_Check")->trigger();
    check.setGeometry(0, 0, 1016, 624);
    camera.Shoot(check, "editor-check");
    check.showMaximized();
    QTest::qWait(50);
    camera.Shoot(check, "editor-check-maximised");
    check.close();
    window.Model().Modified = false;
    window.hide();
}

}  // namespace sorvan
