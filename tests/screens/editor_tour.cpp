#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include "sorvanedit/window/main_form.h"
#include "tests/screens/screens.h"
#include "tests/support/build_folders.h"

namespace sorvan {

// The layout editor over an installed layout: a runner table with an item chosen, and the past-run table.
void TourEditor(RunningProgram& program, const Camera& camera) {
    const Path& folder = program.Home.Root();
    InstallDeployedFiles(folder);
    sorvanedit::TMainForm window(folder / "SorvanEdit");
    window.show();
    window.findChild<QAction*>("MI_Load")->trigger();
    camera.Shoot(window, "editor-layout");
    auto* tree = window.findChild<QTreeWidget*>("TV_Denma");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int t = 0; t < root->childCount(); ++t) {
        if (window.Model().Table(t).Kind == CdeTableKind::Ordinary && root->child(t)->childCount() > 1) {
            tree->setCurrentItem(root->child(t)->child(1));
            break;
        }
    }
    camera.Shoot(window, "editor-item");
    tree->setCurrentItem(root->child(1));
    window.SetZoom(1.5);
    camera.Shoot(window, "editor-table");
    window.Model().Modified = false;
    window.hide();
}

}  // namespace sorvan
