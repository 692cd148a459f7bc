// The main window's tree of tables and items, kept in step with the layout and the canvas.
#include <QListWidget>
#include <QTreeWidget>

#include "platform/ui/qt_text.h"
#include "sorvanedit/model/item_catalogue.h"
#include "sorvanedit/window/edit_canvas.h"
#include "sorvanedit/window/main_form.h"
#include "sorvanedit/window/property_form.h"
#include "sorvanedit/window/tree_icons.h"

namespace sorvanedit {

using namespace sorvan;

void TMainForm::AddItemNodes(QTreeWidgetItem& node, int table) const {
    for (const int i : model_.ItemsOf(table)) {
        auto* leaf = new QTreeWidgetItem(&node, {ToQString(ItemLabel(model_.Item(i).Code))});
        leaf->setData(0, kTableRole, table);
        leaf->setIcon(0, NodeIcon(NodeKind::Item));
    }
}

QTreeWidgetItem* TMainForm::MakeTableNode(int table) const {
    auto* node = new QTreeWidgetItem({ToQString(model_.Table(table).Name)});
    node->setData(0, kTableRole, table);
    node->setIcon(0, NodeIcon(NodeKind::Table));
    AddItemNodes(*node, table);
    return node;
}

void TMainForm::BuildTree() {
    tree_events_on_ = false;
    tree_->clear();
    if (model_.IsOpen()) {
        auto* root = new QTreeWidgetItem(tree_, {ToQString(model_.Data.LayoutHeader.Name)});
        root->setData(0, kTableRole, -1);
        root->setIcon(0, NodeIcon(NodeKind::Layout));
        for (int t = 0; t < model_.TableCount(); ++t) {
            root->addChild(MakeTableNode(t));
            root->child(t)->setExpanded(model_.Table(t).Expanded);
        }
        root->setExpanded(true);
        tree_->setCurrentItem(root);
    }
    tree_events_on_ = true;
    TreeChanged();
}

// After a table command: the tables' nodes follow the records from `first` on, without building the others anew.
void TMainForm::RenumberTableNodes(int first) {
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    if (root == nullptr) return;
    for (int t = std::max(first, 0); t < root->childCount(); ++t) {
        QTreeWidgetItem* node = root->child(t);
        node->setData(0, kTableRole, t);
        for (int leaf = 0; leaf < node->childCount(); ++leaf) node->child(leaf)->setData(0, kTableRole, t);
    }
}

void TMainForm::RefreshTableNode(int table) {
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    if (root == nullptr || table < 0 || table >= root->childCount()) return;
    tree_events_on_ = false;
    QTreeWidgetItem* node = root->child(table);
    qDeleteAll(node->takeChildren());
    AddItemNodes(*node, table);
    if (model_.Table(table).Expanded) node->setExpanded(true);
    tree_events_on_ = true;
}

// Selects a node without changing the canvas's selection: the tree follows the first selected item.
void TMainForm::SelectNode(int table, int item) {
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    if (root == nullptr || table < 0 || table >= root->childCount()) return;
    QTreeWidgetItem* node = root->child(table);
    const std::vector<int> items = model_.ItemsOf(table);
    const auto found = std::ranges::find(items, item);
    if (found != items.end() && found - items.begin() < node->childCount()) {
        // The item's node is shown: a closed table opens, and the layout keeps it open as when the user opens it.
        if (!node->isExpanded()) node->setExpanded(true);
        node = node->child(static_cast<int>(found - items.begin()));
    }
    tree_events_on_ = false;
    tree_->setCurrentItem(node);
    tree_events_on_ = true;
    options_->setEnabled(true);
    options_->Fill(table, !model_.Selected.empty());
    canvas_->Refresh();
}

int TMainForm::SelectedTable() const {
    const QTreeWidgetItem* node = tree_->currentItem();
    return node == nullptr ? -1 : node->data(0, kTableRole).toInt();
}

void TMainForm::TreeChanged() {
    if (!tree_events_on_) return;
    QTreeWidgetItem* node = tree_->currentItem();
    const int t = SelectedTable();
    if (node == nullptr || t < 0) {
        model_.CurrentTable = -1;
        model_.Selected.clear();
        options_->setEnabled(model_.IsOpen());
        if (model_.IsOpen()) options_->Fill(-1, false);
        canvas_->setVisible(false);
        palette_->setEnabled(false);
        UpdateCommands();
        return;
    }
    model_.NextItemPos = {};
    model_.CurrentTable = t;
    model_.Selected.clear();
    if (node->parent() != nullptr && node->parent()->parent() != nullptr) {
        const int index = node->parent()->indexOfChild(node);
        const std::vector<int> items = model_.ItemsOf(t);
        if (index >= 0 && index < static_cast<int>(items.size())) {
            model_.Selected = {items[static_cast<std::size_t>(index)]};
            const CdeItemRecord& item = model_.Item(model_.Selected.front());
            model_.LastFontSize = item.FontSize;
            model_.LastBold = item.Bold;
            model_.LastFuchi = item.Fuchi;
            model_.LastFontColor = item.FontColor;
            model_.LastFuchiColor = item.FuchiColor;
        }
    }
    ShowPalette(t);
    options_->setEnabled(true);
    options_->Fill(t, !model_.Selected.empty());
    canvas_->setVisible(true);
    canvas_->DrawLayout();
    UpdateCommands();
}

}  // namespace sorvanedit
