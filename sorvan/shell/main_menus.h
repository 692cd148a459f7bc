// The main window's menu bar and toolbar. A command is greyed until it is given a handler.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QToolBar>

#include <functional>

namespace sorvan {

// The toolbar buttons that light up when there is something to see.
enum class Lamp { Touhyou, Henkou, Check };

class MainMenus {
public:
    explicit MainMenus(QMainWindow& window);

    QAction& Item(const QString& name) const { return *items_.value(name); }
    QMenu& HistoryMenu() const { return *Item("MI_History").menu(); }
    QToolBar& Toolbar() const { return *PS_Toolbar; }

    // For the menu item and the toolbar button that shares it.
    void Connect(const QString& name, std::function<void()> handler);
    void SetButtonIcon(Lamp lamp, bool on);

private:
    void BuildMenuBar(QMenuBar& bar);
    void BuildToolbar();

    QHash<QString, QAction*> items_;
    QToolBar* PS_Toolbar;
};

}  // namespace sorvan
