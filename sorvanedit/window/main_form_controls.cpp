// The main window's menus, toolbar, panes and tool windows, and the commands behind them.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

#include <type_traits>

#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvanedit/window/color_form.h"
#include "sorvanedit/window/edit_canvas.h"
#include "sorvanedit/window/ikkatu_form.h"
#include "sorvanedit/window/list_form.h"
#include "sorvanedit/window/main_form.h"
#include "sorvanedit/window/palette_rows.h"
#include "sorvanedit/window/property_form.h"
#include "sorvanedit/window/version_form.h"

namespace sorvanedit {

using namespace sorvan;

template <class Handler>
QAction* TMainForm::Command(const char* name, const char* text, Handler handler, QKeySequence key) {
    auto* item = new QAction(QString::fromUtf8(text), this);
    item->setObjectName(name);
    item->setShortcut(key);
    connect(item, &QAction::triggered, this, [this, handler] {
        if (busy_) return;
        if constexpr (std::is_member_function_pointer_v<decltype(handler)>) {
            (this->*handler)();
        } else {
            handler();
        }
    });
    addAction(item);
    return item;
}

void TMainForm::BuildControls() {
    BuildFileMenu();
    BuildEditMenu();
    BuildViewMenu();
    BuildHelpMenu();
    BuildToolBars();
    BuildPanes();
}

void TMainForm::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu(QString::fromUtf8("ファイル(&F)"));
    file->addAction(Command("MI_New", "新規作成(&N)...", &TMainForm::NewClicked));
    file->addAction(Command("MI_Load", "開く(&O)", [this] {
        if (file_list_->isEnabled()) OpenLayout(ToText(file_list_->currentText()));
    }));
    file->addAction(Command("MI_Save", "保存(&S)", [this] { SaveLayout(); }));
    file->addAction(Command("MI_List", "リスト編集(&L)...", [this] {
        TListForm list(data_folder_, this);
        list.exec();
        FillLayoutList();
        UpdateCommands();
    }));
    file->addSeparator();
    file->addAction(Command("MI_Exit", "終了(&X)", [this] { close(); }));
}

void TMainForm::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu(QString::fromUtf8("編集(&E)"));
    edit->addAction(Command(
        "MI_Cut", "アイテム切り取り(&T)", [this] { ItemCommand(true, true); }, QKeySequence::Cut));
    edit->addAction(Command(
        "MI_Copy", "アイテムコピー(&C)", [this] { ItemCommand(false, true); }, QKeySequence::Copy));
    edit->addAction(Command("MI_Paste", "アイテム貼り付け(&P)", &TMainForm::Paste, QKeySequence::Paste));
    edit->addAction(
        Command("MI_Delete", "テーブル・アイテム削除(&D)", &TMainForm::DeleteClicked, Qt::CTRL | Qt::Key_Delete));
    edit->addAction(
        Command("MI_All", "テーブル内アイテムをすべて選択(&L)", &TMainForm::SelectAll, QKeySequence::SelectAll));
    edit->addSeparator();
    edit->addAction(Command("MI_Ikkatu", "テーブル・アイテム一括設定(&I)...", [this] {
        if (!model_.IsOpen()) return;
        TIkkatuForm form(!model_.Selected.empty(), this);
        if (form.exec() != QDialog::Accepted) return;
        const BulkSettings settings = form.Settings();
        {
            const BusyScope busy(*this);
            ApplyBulkSettings(model_, settings, MeasureSpace);
        }
        // The property page shows the records anew; the canvas keeps its selection.
        options_->Fill(model_.CurrentTable, !model_.Selected.empty());
        if (AppliesAnything(settings)) canvas_->DrawLayout();
        UpdateCaption();
        UpdateCommands();
    }));
    edit->addAction(Command("MI_Front", "選択アイテムを前面に移動(&F)", [this] { Restack(true); }));
    edit->addAction(Command("MI_Back", "選択アイテムを背面に移動(&B)", [this] { Restack(false); }));

    edit->addSeparator();
    edit->addAction(Command("MI_Color", "色設定(&L)...", [this] {
        if (!model_.IsOpen()) return;
        TColorForm colors(model_, this);
        colors.exec();
        UpdateCaption();
        UpdateCommands();
    }));
    edit->addAction(Command("MI_Check", "出馬表 表示チェック(&V)...", &TMainForm::CheckClicked, Qt::Key_F1));
}

QAction* TMainForm::WindowToggle(const char* name, const char* text, QKeySequence key, QWidget** window) {
    QAction* item = Command(
        name, text,
        [this, name, window] {
            const bool shown = findChild<QAction*>(name)->isChecked();
            if (!shown) {
                (*window)->hide();
            } else if (model_.IsOpen()) {
                (*window)->show();
                if (*window == item_window_) KeepItemWindowOnScreen();
            }
        },
        key);
    item->setCheckable(true);
    item->setChecked(true);
    return item;
}

void TMainForm::BuildViewMenu() {
    QMenu* view = menuBar()->addMenu(QString::fromUtf8("表示(&V)"));
    view->addAction(WindowToggle("MI_Option", "基本・アイテム・テーブル設定(&O)", Qt::Key_F2, &option_window_));
    view->addAction(WindowToggle("MI_Item", "アイテム一覧(&E)", Qt::Key_F3, &item_window_));
    view->addSeparator();
    view->addAction(Command("MI_TreeOpen", "すべてのツリーを開く(&R)", [this] { tree_->expandAll(); }));
    view->addAction(Command("N8", "すべてのツリーを閉じる(&L)", [this] {
        tree_->collapseAll();
        // The root is chosen anew, so that the basic page shows.
        if (QTreeWidgetItem* root = tree_->topLevelItem(0)) {
            root->setExpanded(true);
            tree_->setCurrentItem(root);
            TreeChanged();
        }
    }));
}

void TMainForm::BuildHelpMenu() {
    QMenu* help = menuBar()->addMenu(QString::fromUtf8("ヘルプ(&H)"));
    help->addAction(Command("N9", "マニュアル(&M)...", [this] {
        const Path manual = data_folder_.parent_path() / "Manual" / "Index.html";
        if (!FileExists(manual)) {
            ShowMessage("マニュアルファイルがありません。\n\n"_t + ToText(manual));
        } else if (!OpenWithDesktop(manual)) {
            ShowMessage("マニュアルを開けませんでした。\n\n"_t + ToText(manual));
        }
    }));
    help->addAction(Command("V1", "バージョン情報(&V)...", [this] {
        TVersionForm version(MsgCaption(), "1.02"_t, this);
        version.exec();
    }));
}

// The button of a menu's command, with its short caption.
void TMainForm::ShowOnToolBar(QToolBar& bar, const char* command, const char* name, const char* caption) {
    QAction* item = findChild<QAction*>(command);
    item->setIconText(QString::fromUtf8(caption));
    bar.addAction(item);
    bar.widgetForAction(item)->setObjectName(name);
}

void TMainForm::BuildToolBars() {
    QToolBar* bar = addToolBar("SB");
    bar->setMovable(false);
    file_list_ = new QComboBox;
    file_list_->setObjectName("BX_FileList");
    file_list_->setToolTip(QString::fromUtf8("出馬表データ一覧"));
    file_list_->setMinimumContentsLength(20);
    bar->addWidget(file_list_);
    ShowOnToolBar(*bar, "MI_Load", "SB_Load", "開く");
    ShowOnToolBar(*bar, "MI_Save", "SB_Save", "保存");
    ShowOnToolBar(*bar, "MI_New", "SB_New", "新規作成");
    bar->addSeparator();
    zoom_ = new QComboBox;
    zoom_->setObjectName("BX_Bairitu");
    zoom_->setToolTip(QString::fromUtf8("表示サイズ"));
    for (int index = 0; index < kZoomCount; ++index)
        zoom_->addItem(QString::number(ZoomAt(index), 'f', 1) + QString::fromUtf8("倍"));
    zoom_->setCurrentIndex(EditorSettings{}.ZoomIndex);
    connect(zoom_, &QComboBox::activated, this, [this](int index) { SetZoom(ZoomAt(index)); });
    bar->addWidget(zoom_);
    // The table commands, on a row of their own so that nothing is cut off in a small window.
    addToolBarBreak();
    bar = addToolBar("SB_Table");
    bar->setMovable(false);
    bar->addAction(Command("SB_TableAdd", "テーブル追加",
                           [this] { TableCommand(model_.AddTable(), TableEdit::Append, model_.TableCount()); }));
    bar->addAction(Command("SB_TableInsert", "テーブル挿入", [this] {
        const int t = SelectedTable();
        TableCommand(model_.InsertTable(t), TableEdit::Insert, t);
    }));
    bar->addAction(Command("SB_TableDelete", "テーブル削除", [this] {
        const int t = SelectedTable();
        TableCommand(model_.DeleteTable(t), TableEdit::Delete, t);
    }));
    bar->addAction(Command("SB_TableUp", "上のテーブルと入れ替え", [this] {
        const int t = SelectedTable();
        model_.SwapTables(t, t - 1);
        TableCommand(Refusal::None, TableEdit::Swap, t - 1, t - 1);
    }));
    bar->addAction(Command("SB_TableDown", "下のテーブルと入れ替え", [this] {
        const int t = SelectedTable();
        model_.SwapTables(t, t + 1);
        TableCommand(Refusal::None, TableEdit::Swap, t, t + 1);
    }));
    bar->addSeparator();
    ShowOnToolBar(*bar, "MI_Cut", "SB_Cut", "アイテム切り取り");
    ShowOnToolBar(*bar, "MI_Copy", "SB_Copy", "アイテムコピー");
    ShowOnToolBar(*bar, "MI_Paste", "SB_Paste", "アイテム貼り付け");
}

// The tree of tables and items beside the canvas, the item palette and the property pages.
void TMainForm::BuildPanes() {
    tree_ = new QTreeWidget;
    tree_->setObjectName("TV_Denma");
    tree_->setHeaderHidden(true);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { TreeChanged(); });
    // A table's node opened or closed by the user is kept in the layout. One without items has nothing to open or
    // close, though opening or closing every node reaches it too: its table keeps what it had.
    const auto keep_expanded = [this](bool expanded) {
        return [this, expanded](QTreeWidgetItem* node) {
            if (!tree_events_on_ || !node->parent() || node->childCount() == 0) return;
            model_.Table(node->data(0, kTableRole).toInt()).Expanded = expanded;
            model_.Modified = true;
            UpdateCaption();
            UpdateCommands();
        };
    };
    connect(tree_, &QTreeWidget::itemExpanded, this, keep_expanded(true));
    connect(tree_, &QTreeWidget::itemCollapsed, this, keep_expanded(false));

    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { ShowPopupMenu(*tree_->viewport(), at); });
    canvas_ = new TEditCanvas(model_);
    canvas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas_, &QWidget::customContextMenuRequested, this, [this](QPoint at) { ShowPopupMenu(*canvas_, at); });
    scroll_ = new QScrollArea;
    scroll_->setObjectName("P_EditMake");
    scroll_->setWidget(canvas_);
    scroll_->setBackgroundRole(QPalette::Dark);
    connect(canvas_, &TEditCanvas::ItemPicked, this, [this](int item) {
        SelectNode(model_.CurrentTable, item);
        UpdateCommands();
    });
    connect(canvas_, &TEditCanvas::ItemsMoved, this, [this] {
        options_->Fill(model_.CurrentTable, !model_.Selected.empty());
        UpdateCaption();
        UpdateCommands();
    });
    connect(canvas_, &TEditCanvas::DoubleClicked, this, [this](QPoint) {
        if (model_.Selected.empty()) PlaceItem(palette_selection_, true);
    });

    palette_ = new QListWidget;
    palette_->setObjectName("LB_Item");
    PaintPaletteRows(*palette_);
    connect(palette_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* line) { palette_selection_ = ToText(line->data(Qt::UserRole).toString()); });
    connect(palette_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* line) {
        palette_selection_ = ToText(line->data(Qt::UserRole).toString());
        PlaceItem(palette_selection_, false);
    });

    options_ = new TOptionForm(model_, MeasureSpace);
    connect(options_, &TOptionForm::Changed, this, [this] {
        canvas_->DrawLayout();
        UpdateCaption();
        UpdateCommands();
    });
    connect(options_, &TOptionForm::TableRenamed, this, [this](int table) {
        if (QTreeWidgetItem* root = tree_->topLevelItem(0); root && table < root->childCount()) {
            root->child(table)->setText(0, ToQString(model_.Table(table).Name));
        }
    });
    options_->setEnabled(false);

    auto* splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(scroll_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 800});
    setCentralWidget(splitter);
}

}  // namespace sorvanedit
