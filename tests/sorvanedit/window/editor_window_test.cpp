// The editor as its user meets it: an installed layout opened, a new one made with items placed by clicks and
// dragged on the canvas, saved and listed for the race card, and what closing asks, or doesn't when the session ends.

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include "common/racecard/cde_file.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvanedit/model/editor_settings.h"
#include "sorvanedit/model/layout_list.h"
#include "sorvanedit/window/check_form.h"
#include "sorvanedit/window/edit_canvas.h"
#include "sorvanedit/window/list_form.h"
#include "sorvanedit/window/main_form.h"
#include "tests/support/signalled_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/widget_driver.h"

namespace sorvanedit {
namespace {

using namespace sorvan;

class EditorWindow : public ::testing::Test {
protected:
    EditorWindow() { InstallDeployedFiles(folder_.Root()); }

    std::unique_ptr<TMainForm> Open() {
        auto window = std::make_unique<TMainForm>(folder_ / "SorvanEdit");
        window->show();
        return window;
    }

    // Open on a new layout of that name, with a table of its own added and chosen.
    std::unique_ptr<TMainForm> OpenOnANewTable(TextView name) {
        auto window = Open();
        window->NewLayout(name, false);
        Trigger(*window, "SB_TableAdd");
        ClickNode(*window, TableNode(*window, 3));
        return window;
    }

    static void Trigger(TMainForm& window, const char* name) { window.findChild<QAction*>(name)->trigger(); }

    static QTreeWidgetItem* TableNode(TMainForm& window, int table) {
        return window.findChild<QTreeWidget*>("TV_Denma")->topLevelItem(0)->child(table);
    }

    // The layout folder with a copy of a delivered layout in it, listed last.
    Path DataWithACopy() {
        const Path data = folder_ / "SorvanEdit" / "Data";
        EXPECT_EQ(CopyLayout(data, "出馬表（横）"_t, "コピー"_t), ListResult::Done);
        return data;
    }

    // The list's last layout moved to its top: the order that the list now shows, which is not the one stored.
    static Lines MoveTheLastToTheTop(const Path& data, TListForm& list) {
        auto* listed = list.findChild<QListWidget*>("LB_List");
        listed->setCurrentRow(listed->count() - 1);
        QTest::mouseClick(list.findChild<QPushButton*>("SB_ListTop"), Qt::LeftButton);
        Lines ordered;
        for (int row = 0; row < listed->count(); ++row) ordered.push_back(ToText(listed->item(row)->text()));
        EXPECT_NE(ordered, ListLayouts(data));
        return ordered;
    }

    static void ClickNode(TMainForm& window, QTreeWidgetItem* node) {
        auto* tree = window.findChild<QTreeWidget*>("TV_Denma");
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }

    TempFolder folder_;
};

TEST_F(EditorWindow, OpensACopyOfAnInstalledLayoutAndShowsItsTables) {
    {
        // The installed layouts are never offered, so that the editor can't overwrite them.
        const auto window = Open();
        auto* list = window->findChild<QComboBox*>("BX_FileList");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentText(), QString::fromUtf8("データがありません"));
        EXPECT_FALSE(window->findChild<QAction*>("MI_Load")->isEnabled());
    }
    ASSERT_EQ(CopyLayout(folder_ / "SorvanEdit" / "Data", "出馬表（横）"_t, "私の出馬表"_t), ListResult::Done);
    const auto window = Open();
    auto* list = window->findChild<QComboBox*>("BX_FileList");
    ASSERT_EQ(list->count(), 1);
    Trigger(*window, "MI_Load");
    LayoutModel& model = window->Model();
    ASSERT_TRUE(model.IsOpen());
    EXPECT_EQ(TableNode(*window, 0)->text(0), ToQString(model.Table(0).Name));

    ClickNode(*window, TableNode(*window, 2));
    EXPECT_EQ(model.CurrentTable, 2);
    auto* canvas = window->findChild<TEditCanvas*>("I_Edit");
    EXPECT_EQ(canvas->width(), static_cast<int>(model.Table(2).SizeX * model.Zoom));
    EXPECT_FALSE(window->findChild<QAction*>("MI_Save")->isEnabled());

    // A table opened or closed in the tree is kept in the layout, which then has something to save.
    const bool expanded = model.Table(2).Expanded;
    for (const bool now : {!expanded, expanded}) {
        TableNode(*window, 2)->setExpanded(now);
        EXPECT_EQ(model.Table(2).Expanded, now);
    }
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(window->findChild<QAction*>("MI_Save")->isEnabled());

    // A fixed table stays, wherever it stands.
    int kako = 0;
    while (model.Table(kako).Name != "*過去成績"_t) ++kako;
    ClickNode(*window, TableNode(*window, kako));
    const MessageScript boxes;
    ASSERT_TRUE(window->findChild<QAction*>("SB_TableDelete")->isEnabled());
    Trigger(*window, "SB_TableDelete");
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_TRUE(boxes.Messages()[0].StartsWith("このテーブルは削除できません。"_t));
}

// Closing every node closes the tables that have items; one without any has no node to close and keeps what it had,
// in the tree and in the file.
TEST_F(EditorWindow, ClosingAllTheNodesKeepsTheTablesWithoutItemsAsTheyWere) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    LayoutModel made;
    made.NewLayout("木"_t, false);
    made.AddTable();
    made.AddTable();
    made.CurrentTable = 3;
    made.AddItem("1A01"_t, 0, 0, [](CdeFont, int, bool, bool) { return std::pair{6, 12}; });
    made.Save(data);
    const auto window = Open();
    window->OpenLayout("木"_t);
    LayoutModel& model = window->Model();
    ASSERT_EQ(TableNode(*window, 3)->childCount(), 1);

    Trigger(*window, "N8");
    EXPECT_TRUE(model.Modified);
    EXPECT_FALSE(model.Table(3).Expanded);
    for (const int empty : {0, 1, 2, 4}) EXPECT_TRUE(model.Table(empty).Expanded) << empty;
    Trigger(*window, "MI_Save");
    const CdeReading saved = ReadLayoutFile(data / "木.cde");
    for (int t = 0; t < 5; ++t) EXPECT_EQ(saved.Layout.LayoutTables[t].Expanded, t != 3) << t;

    Trigger(*window, "MI_TreeOpen");
    for (int t = 0; t < 5; ++t) EXPECT_TRUE(model.Table(t).Expanded) << t;
    model.Modified = false;
}

// An item picked on the canvas of a closed table opens the table's node to show it, and the layout keeps the node
// open as when the user opens it.
TEST_F(EditorWindow, AnItemPickedInAClosedTableOpensItsNodeInTheLayoutToo) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    LayoutModel made;
    made.NewLayout("木"_t, false);
    made.AddTable();
    made.CurrentTable = 3;
    made.AddItem("1A01"_t, 0, 0, [](CdeFont, int, bool, bool) { return std::pair{6, 12}; });
    made.Table(3).Expanded = false;
    made.Save(data);
    const auto window = Open();
    window->OpenLayout("木"_t);
    LayoutModel& model = window->Model();
    ClickNode(*window, TableNode(*window, 3));
    ASSERT_FALSE(TableNode(*window, 3)->isExpanded());

    QTest::mouseClick(window->findChild<TEditCanvas*>("I_Edit"), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(model.Selected.size(), 1u);
    EXPECT_TRUE(TableNode(*window, 3)->isExpanded());
    EXPECT_TRUE(model.Table(3).Expanded);
    EXPECT_TRUE(model.Modified);
    Trigger(*window, "MI_Save");
    window->OpenLayout("木"_t);
    EXPECT_TRUE(TableNode(*window, 3)->isExpanded());
}

// At its default place by the screen's right edge, the item list stands wholly on the screen, frame and all.
TEST_F(EditorWindow, TheItemListOpensOnTheScreen) {
    ASSERT_EQ(CopyLayout(folder_ / "SorvanEdit" / "Data", "出馬表（横）"_t, "私の出馬表"_t), ListResult::Done);
    const auto window = Open();
    Trigger(*window, "MI_Load");
    auto* items = window->findChild<QWidget*>("TItemForm");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(items));
    const QRect screen = items->screen()->availableGeometry();
    EXPECT_EQ(items->frameGeometry().right(), screen.right());
    EXPECT_EQ(items->width(), 150);
    EXPECT_EQ(items->height(), 468);
    // The user may make it only shorter.
    EXPECT_EQ(items->minimumSize(), QSize(150, 128));
    EXPECT_EQ(items->maximumSize(), QSize(150, 468));

    // Hidden from the menu and shown again, it comes back where it stood.
    const QRect stood = items->frameGeometry();
    Trigger(*window, "MI_Item");
    EXPECT_FALSE(items->isVisible());
    Trigger(*window, "MI_Item");
    EXPECT_TRUE(items->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(items));
    EXPECT_EQ(items->frameGeometry(), stood);
}

// With the manual gone from beside the program, its command names the file that it lacks.
TEST_F(EditorWindow, TheManualsCommandNamesTheManualItLacks) {
    const Path manual = folder_ / "SorvanEdit" / "Manual" / "Index.html";
    RemoveFile(manual);
    const auto window = Open();
    const MessageScript boxes;
    Trigger(*window, "N9");
    EXPECT_EQ(boxes.Messages(), Lines{"マニュアルファイルがありません。\n\n"_t + ToText(manual)});
}

// The property window remembers its place alone. Left by the right edge of a larger screen, it comes back onto this
// one whole, at its own size.
TEST_F(EditorWindow, ThePropertyWindowPlacedOnALargerScreenOpensOnThisOne) {
    ASSERT_EQ(CopyLayout(folder_ / "SorvanEdit" / "Data", "出馬表（横）"_t, "私の出馬表"_t), ListResult::Done);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const EditorSettings settings{.Main = {0, 0, 800, 600},
                                  .Option = {screen.right() - 100, screen.top() + 20, 396, 402},
                                  .Item = {0, 40, 0, 468},
                                  .Check = {0, 0, 800, 600}};
    SaveSettings(folder_ / "SorvanEdit" / std::string(kSettingsFile), settings);
    const auto window = Open();
    Trigger(*window, "MI_Load");
    auto* options = window->findChild<QWidget*>("W_Option");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    EXPECT_TRUE(screen.contains(options->geometry())) << options->x() << ", " << options->width();
    EXPECT_EQ(options->y(), screen.top() + 20);
}

// Left on a larger screen at a size that this one can't hold, the main window and the display check open on this
// screen, frame and all, as high as it is and at their least width, from its left edge. Closed unmoved, they keep what
// was remembered for the larger screen.
TEST_F(EditorWindow, WindowsLeftLargerThanTheScreenOpenWithinIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const WindowPlace larger{300, 200, screen.width() + 1100, screen.height() + 480};
    const EditorSettings settings{.Main = larger, .Option = {0, 0, 396, 402}, .Item = {0, 40, 0, 468}, .Check = larger};
    SaveSettings(folder_ / "SorvanEdit" / std::string(kSettingsFile), settings);
    const auto window = Open();
    window->CheckWindow().show();
    for (const QWidget* shown : std::initializer_list<const QWidget*>{window.get(), &window->CheckWindow()}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        const auto frame = [shown] { return shown->frameGeometry(); };
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return frame().top() == screen.top() && frame().bottom() == screen.bottom();
        })) << frame().top()
            << ", " << frame().bottom();
        EXPECT_EQ(frame().left(), screen.left());
        EXPECT_EQ(shown->width(), shown->minimumWidth());
    }
    ASSERT_TRUE(window->close());
    const EditorSettings saved = ReadSettings(folder_ / "SorvanEdit" / std::string(kSettingsFile), {});
    EXPECT_EQ(saved.Main, larger);
    EXPECT_EQ(saved.Check, larger);
}

// Closed while maximised, the window keeps the place that it had before, frame and all: at the next start it stands
// there, not lower by its frame each time.
TEST_F(EditorWindow, AWindowClosedMaximisedKeepsItsPlaceBefore) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint before;
    {
        const auto window = Open();
        window->move(screen.topLeft() + QPoint(0, 60));
        window->resize(window->minimumSize());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        before = window->pos();
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized() && window->pos() != before; }));
        ASSERT_TRUE(window->close());
    }
    const auto window = Open();
    EXPECT_EQ(window->pos(), before);
    EXPECT_EQ(window->size(), window->minimumSize());
}

TEST_F(EditorWindow, ANewLayoutTakesItemsByClicksAndIsListedWhenSaved) {
    const auto window = Open();
    window->NewLayout("自作"_t, false);
    Trigger(*window, "SB_TableAdd");
    LayoutModel& model = window->Model();
    ASSERT_EQ(model.TableCount(), 4);
    ClickNode(*window, TableNode(*window, 3));
    ASSERT_EQ(model.CurrentTable, 3);

    auto* palette = window->findChild<QListWidget*>("LB_Item");
    ASSERT_TRUE(palette->isVisible());
    QListWidgetItem* row = palette->item(1);  // 1A01, under its heading
    QTest::qWait(0);
    palette->scrollToItem(row);
    const QPoint at = palette->visualItemRect(row).center();
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(palette->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(model.ItemCount(), 1);
    EXPECT_EQ(model.Item(0).Code, "1A01"_t);
    EXPECT_EQ(TableNode(*window, 3)->childCount(), 1);

    // Drag it 20 pixels right and 10 down at zoom 2.
    auto* canvas = window->findChild<TEditCanvas*>("I_Edit");
    const QPoint start(6, 6);
    QTest::mousePress(canvas, Qt::LeftButton, {}, start);
    QTest::mouseMove(canvas, start + QPoint(20, 10));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, start + QPoint(20, 10));
    EXPECT_EQ(model.Item(0).X, 10);
    EXPECT_EQ(model.Item(0).Y, 4);

    // A click on the empty table clears the selection.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 2, canvas->height() - 2));
    EXPECT_TRUE(model.Selected.empty());

    Trigger(*window, "MI_Save");
    EXPECT_FALSE(model.Modified);
    EXPECT_TRUE(FileExists(folder_ / "SorvanEdit" / "Data" / "自作.cde"));
    const Lines listed = ListLayouts(folder_ / "SorvanEdit" / "Data");
    EXPECT_EQ(listed.back(), "自作"_t);
    EXPECT_EQ(window->findChild<QComboBox*>("BX_FileList")->currentText(), QString::fromUtf8("自作"));

    // A drag, a restack or a table opened or closed can be saved at once.
    auto* save = window->findChild<QAction*>("MI_Save");
    ClickNode(*window, TableNode(*window, 3)->child(0));
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(22, 14));
    QTest::mouseMove(canvas, QPoint(26, 14));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(26, 14));
    EXPECT_TRUE(save->isEnabled());
    for (const char* name : {"MI_Front", "N8"}) {
        Trigger(*window, "MI_Save");
        ASSERT_FALSE(save->isEnabled());
        Trigger(*window, name);
        EXPECT_TRUE(save->isEnabled()) << name;
    }
    // Closing all the tables shows the basic page.
    EXPECT_EQ(window->findChild<QTreeWidget*>("TV_Denma")->currentItem()->parent(), nullptr);
    EXPECT_EQ(window->OptionWindow().size(), QSize(390, 342));
    model.Modified = false;
}

// A box or menu that opens while the button is down takes its release, which the canvas never sees: the drag ends
// there as the release would have ended it, and neither a plain move nor the next click goes on with it.
TEST_F(EditorWindow, ADragEndsWhereItWasWhenABoxTakesTheRelease) {
    const struct {
        const char* Path;
        std::function<void(TMainForm&, QWindow&, QPoint)> OpenWhileHeld;
        bool EndsAsItOpens;  // a box takes the window's activation; a menu doesn't, and the next move ends the drag
    } paths[] = {
        {"a paste that the table refuses",
         [](TMainForm& window, QWindow&, QPoint) { QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier); }, true},
        {"the display check without its sample",
         [](TMainForm& window, QWindow&, QPoint) { QTest::keyClick(&window, Qt::Key_F1); }, true},
        {"the menu of the right button",
         [](TMainForm&, QWindow& screen, QPoint at) { QTest::mousePress(&screen, Qt::RightButton, {}, at); }, false},
    };
    RemoveFile(folder_ / "SorvanEdit" / "Data" / "DEsample.dat");
    for (const auto& path : paths) {
        SCOPED_TRACE(path.Path);
        const auto window = OpenOnANewTable("箱"_t);
        LayoutModel& model = window->Model();
        // Items of another table on the clipboard, which this one refuses.
        ClickNode(*window, TableNode(*window, 2));
        window->PlaceItem("2A01開催年"_t, false);
        Trigger(*window, "MI_Copy");
        ClickNode(*window, TableNode(*window, 3));
        window->PlaceItem("1A01枠番"_t, false);
        ASSERT_EQ(model.Selected.size(), 1u);
        const int item = model.Selected.front();
        ShowAndActivate(*window);
        model.Modified = false;

        // Through the window, as the system hands the mouse over, so that a modal box blocks what comes meanwhile.
        auto* canvas = window->findChild<TEditCanvas*>("I_Edit");
        QWindow& screen = *window->windowHandle();
        const auto at = [&](QPoint on_canvas) { return canvas->mapTo(window.get(), on_canvas); };
        const QPoint start(14, 12);
        QTest::mousePress(&screen, Qt::LeftButton, {}, at(start));
        QTest::mouseMove(&screen, at(start + QPoint(8, 0)));
        ASSERT_EQ(model.Item(item).X, 4);
        bool opened = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) box = QApplication::activePopupWidget();
            if (box == nullptr) return;
            watch.stop();
            opened = true;
            if (path.EndsAsItOpens) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }));
            }
            EXPECT_EQ(model.Modified, path.EndsAsItOpens);
            QTest::mouseRelease(&screen, Qt::LeftButton, {}, at(start + QPoint(8, 0)));
            QTest::mouseRelease(&screen, Qt::RightButton, {}, at(start + QPoint(8, 0)));
            box->close();
        });
        watch.start(0);
        path.OpenWhileHeld(*window, screen, at(start + QPoint(8, 0)));
        ASSERT_TRUE(opened);

        QTest::mouseMove(&screen, at(start + QPoint(40, 20)));
        EXPECT_EQ(model.Item(item).X, 4);
        EXPECT_EQ(model.Item(item).Y, 0);
        EXPECT_TRUE(model.Modified);
        EXPECT_EQ(window->findChild<QLineEdit*>("E_ItemX")->text(), "4");
        // The next click is a click of its own: on the empty table it clears the selection.
        QTest::mouseClick(&screen, Qt::LeftButton, {}, at(QPoint(canvas->width() - 2, canvas->height() - 2)));
        EXPECT_TRUE(model.Selected.empty());
        EXPECT_EQ(model.Item(item).X, 4);
        model.Modified = false;
    }
}

// A window that goes while the button is still down ends the drag while its layout is still there: the release that
// never came is not ended on a model already gone.
TEST_F(EditorWindow, AWindowThatGoesInTheMiddleOfADragEndsItWhileItsLayoutIsThere) {
    auto window = OpenOnANewTable("途中"_t);
    window->PlaceItem("1A01枠番"_t, false);
    ShowAndActivate(*window);
    auto* canvas = window->findChild<TEditCanvas*>("I_Edit");
    QWindow& screen = *window->windowHandle();
    const auto at = [&](QPoint on_canvas) { return canvas->mapTo(window.get(), on_canvas); };
    QTest::mousePress(&screen, Qt::LeftButton, {}, at(QPoint(14, 12)));
    QTest::mouseMove(&screen, at(QPoint(22, 12)));
    ASSERT_EQ(window->Model().Item(window->Model().Selected.front()).X, 4);
    int ends = 0;
    bool whole = false;
    QObject::connect(canvas, &TEditCanvas::ItemsMoved, [&] {
        ++ends;
        whole = qobject_cast<TMainForm*>(canvas->window()) != nullptr;
    });
    window.reset();
    QWidget elsewhere;  // where the release goes, as the system hands it on
    elsewhere.show();
    QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(whole);
}

// The manual sends the user to 「編集」→「色設定」 and the like, which must be where it says.
TEST_F(EditorWindow, EveryMenuCommandThatTheManualNamesIsInThatMenu) {
    const auto window = Open();
    const std::vector<std::string> named = NamedMenuCommands(*ReadFile(folder_ / "SorvanEdit/Manual/Index.html"), "→");
    ASSERT_GE(named.size(), 3U);
    const std::set<std::string> commands = MenuCommands(*window->menuBar(), "→");
    std::vector<std::string> missing;
    std::ranges::copy_if(named, std::back_inserter(missing),
                         [&](const std::string& c) { return !commands.contains(c); });
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

// The keys that the manual gives for the item commands.
TEST_F(EditorWindow, TheItemCommandsAnswerTheirKeys) {
    const auto window = OpenOnANewTable("自作"_t);
    LayoutModel& model = window->Model();
    window->PlaceItem("1A01枠番"_t, false);
    ASSERT_EQ(model.ItemCount(), 1);
    ClickNode(*window, TableNode(*window, 3)->child(0));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    const struct {
        Qt::Key Key;
        int Items;
        std::size_t Selected;
    } steps[] = {{Qt::Key_C, 1, 1}, {Qt::Key_V, 2, 1}, {Qt::Key_A, 2, 2},
                 {Qt::Key_X, 0, 0}, {Qt::Key_V, 2, 2}, {Qt::Key_Delete, 0, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(window.get(), step.Key, Qt::ControlModifier);
        EXPECT_EQ(model.ItemCount(), step.Items) << QKeySequence(step.Key).toString().toStdString();
        EXPECT_EQ(model.Selected.size(), step.Selected) << QKeySequence(step.Key).toString().toStdString();
    }
    model.Modified = false;
}

// The table page offers what each kind of table takes: the links its records open, a name only for an ordinary
// table, and for the past runs' and ordinary tables, the card's lines, a choice, a name shown and only the size
// across the runners.
TEST_F(EditorWindow, TheTablePageOffersWhatTheKindOfTableTakes) {
    const auto window = Open();
    const struct {
        int Table;
        int Links;
        bool Named, Line;
    } tables[] = {{0, 2, false, false}, {1, 5, false, false}, {2, 5, false, true}, {3, 3, true, true}};
    for (const bool tate : {false, true}) {
        window->NewLayout(tate ? "縦"_t : "横"_t, tate);
        Trigger(*window, "SB_TableAdd");
        for (const auto& t : tables) {
            ClickNode(*window, TableNode(*window, t.Table));
            const std::string at = "table " + std::to_string(t.Table) + (tate ? " across" : " along");
            EXPECT_EQ(window->findChild<QComboBox*>("BX_TableLink")->count(), t.Links) << at;
            EXPECT_EQ(window->findChild<QLineEdit*>("E_TableName")->isEnabled(), t.Named) << at;
            EXPECT_EQ(window->findChild<QCheckBox*>("CB_TableSelect")->isEnabled(), t.Line) << at;
            EXPECT_EQ(!window->findChild<QCheckBox*>("CB_TableName")->isHidden(), t.Line) << at;
            EXPECT_EQ(window->findChild<QLineEdit*>("E_TableSizeX")->isEnabled(), !(tate && t.Line)) << at;
            EXPECT_EQ(window->findChild<QLineEdit*>("E_TableSizeY")->isEnabled(), tate || !t.Line) << at;
        }
        window->Model().Modified = false;
    }
    // A kind past the ordinary table's, as a damaged file may hold, is offered what the past runs' table is.
    window->Model().Table(3).Kind = static_cast<CdeTableKind>(4);
    ClickNode(*window, TableNode(*window, 0));
    ClickNode(*window, TableNode(*window, 3));
    EXPECT_EQ(window->findChild<QComboBox*>("BX_TableLink")->count(), 5);
    EXPECT_TRUE(window->findChild<QCheckBox*>("CB_TableSelect")->isEnabled());
    EXPECT_FALSE(window->findChild<QLineEdit*>("E_TableSizeX")->isEnabled());
    window->Model().Modified = false;
}

TEST_F(EditorWindow, PropertyPagesClampWhatIsTypedAndFollowTheFirstSelectedItem) {
    const auto window = OpenOnANewTable("設定"_t);
    LayoutModel& model = window->Model();

    auto* width = window->findChild<QLineEdit*>("E_TableSizeX");
    ASSERT_TRUE(width->isVisible());
    // Full-width digits as an input method gives them.
    const std::pair<const char*, int> typed[] = {{"abc", 16}, {"2000", 1024}, {"3", 8}, {"200", 200}, {"１２０", 120}};
    for (const auto& [text, stored] : typed) {
        width->selectAll();
        width->insert(QString::fromUtf8(text));
        EXPECT_EQ(model.Table(3).SizeX, stored) << text;
    }
    const struct {
        const char* Field;
        const char* Typed;
        int CdeTableRecord::*Member;
        int Stored;
    } table_fields[] = {
        {"E_TableSizeY", "2000", &CdeTableRecord::SizeY, 1024},
        {"E_TableYohakuX", "99", &CdeTableRecord::YohakuX, 32},
        {"E_TableYohakuY", "7", &CdeTableRecord::YohakuY, 7},
        {"E_TableYohakuY", "-5", &CdeTableRecord::YohakuY, 0},
    };
    for (const auto& field : table_fields) {
        auto* edit = window->findChild<QLineEdit*>(field.Field);
        edit->selectAll();
        edit->insert(QString::fromUtf8(field.Typed));
        EXPECT_EQ(model.Table(3).*field.Member, field.Stored) << field.Field;
    }
    for (auto* margin : {"E_TableYohakuX", "E_TableYohakuY"}) {
        auto* edit = window->findChild<QLineEdit*>(margin);
        edit->selectAll();
        edit->insert("0");
    }
    auto* name = window->findChild<QLineEdit*>("E_TableName");
    name->selectAll();
    QTest::keyClicks(name, "**x");
    EXPECT_EQ(model.Table(3).Name, "x"_t);
    EXPECT_EQ(TableNode(*window, 3)->text(0), "x");

    window->PlaceItem("1A01枠番"_t, false);
    window->PlaceItem("1A02馬番"_t, false);
    Trigger(*window, "MI_All");
    Trigger(*window, "MI_Copy");
    Trigger(*window, "MI_Paste");
    ASSERT_EQ(model.Selected.size(), 2u);
    // The page shows the first pasted item, and an edit goes to it alone.
    auto* x = window->findChild<QLineEdit*>("E_ItemX");
    ASSERT_TRUE(x->isVisible());
    x->selectAll();
    QTest::keyClicks(x, "40");
    EXPECT_EQ(model.Item(model.Selected[0]).X, 40);
    EXPECT_NE(model.Item(model.Selected[1]).X, 40);
    EXPECT_NE(model.Item(0).X, 40);
    x->selectAll();
    x->insert("5000");
    EXPECT_EQ(model.Item(model.Selected[0]).X, 1024);
}

// An item's edge can take it wider than the item page's arrows go: an edit of another field of the page keeps the
// width that the page shows, as does a size fitted to a long text once it is no longer fitted; a width typed, or
// stepped by the arrows, is held to the page's range.
TEST_F(EditorWindow, AnItemSizedBeyondThePagesRangeKeepsItsSizeThroughAnEditOfThePage) {
    const auto window = OpenOnANewTable("幅"_t);
    LayoutModel& model = window->Model();
    auto* table_width = window->findChild<QLineEdit*>("E_TableSizeX");
    table_width->selectAll();
    QTest::keyClicks(table_width, "600");
    window->PlaceItem("1A03馬名"_t, false);
    const int item = model.Selected.front();
    const CdeItemRecord& record = model.Item(item);
    const int fitted = record.Width;
    ASSERT_GT(fitted, 200);
    ASSERT_LT(fitted, 256);

    auto* canvas = window->findChild<TEditCanvas*>("I_Edit");
    const QPoint edge(static_cast<int>(record.Width * model.Zoom) - 1,
                      static_cast<int>(record.Height * model.Zoom / 2));
    QTest::mouseMove(canvas, edge);
    QTest::mousePress(canvas, Qt::LeftButton, {}, edge);
    QTest::mouseMove(canvas, edge + QPoint(80, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, edge + QPoint(80, 0));
    ASSERT_EQ(record.Width, fitted + 40);
    auto* width = window->findChild<QLineEdit*>("E_ItemWidth");
    ASSERT_EQ(width->text(), QString::number(fitted + 40));

    QTest::mouseClick(window->findChild<QCheckBox*>("CB_ItemBold"), Qt::LeftButton);
    ASSERT_TRUE(record.Bold);
    EXPECT_EQ(record.Width, fitted + 40);
    // Its arrows take it no wider, and back into their range.
    auto* arrows = window->findChild<UpDown*>("UD_ItemWidth");
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 2));
    EXPECT_EQ(record.Width, fitted + 40);
    EXPECT_EQ(width->text(), QString::number(fitted + 40));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() - 2));
    EXPECT_EQ(record.Width, 256);
    EXPECT_EQ(width->text(), "256");
    width->selectAll();
    QTest::keyClicks(width, "300");
    EXPECT_EQ(record.Width, 256);

    // A long text fitted: unticking the fitting leaves the item as large as the page shows it.
    window->PlaceItem("1A03馬名"_t, false);
    const int fit = model.Selected.front();
    auto* font = window->findChild<QComboBox*>("BX_ItemFontSize");
    font->setCurrentIndex(5);  // 14 points
    emit font->activated(5);
    const int long_width = model.Item(fit).Width;
    ASSERT_GT(long_width, 256);
    ASSERT_EQ(width->text(), QString::number(long_width));
    auto* fitting = window->findChild<QCheckBox*>("CB_Size");
    QTest::mouseClick(fitting, Qt::LeftButton, {}, QPoint(6, fitting->height() / 2));
    ASSERT_FALSE(model.Item(fit).AutoSize);
    EXPECT_EQ(model.Item(fit).Width, long_width);
}

// A layout made elsewhere may hold an item larger than the page's range: an edit of another field keeps its size, and
// an undo in a size's field brings back the size that the field showed, as a redo brings back what was typed.
TEST_F(EditorWindow, AnUndoInASizeFieldBringsBackASizeBeyondThePagesRange) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    {
        LayoutModel made;
        made.NewLayout("外"_t, false);
        ASSERT_EQ(made.AddTable(), Refusal::None);
        made.CurrentTable = 3;
        const int item = made.AddItem("1A03馬名"_t, 0, 0,
                                      [](CdeFont, int points, bool, bool) { return std::pair(points / 2, points); });
        made.Item(item).AutoSize = false;
        made.Item(item).Width = 300;
        made.Item(item).Height = 400;
        made.Save(data);
    }
    const auto window = Open();
    window->OpenLayout("外"_t);
    ClickNode(*window, TableNode(*window, 3)->child(0));
    const CdeItemRecord& record = window->Model().Item(window->Model().Selected.at(0));
    auto* width = window->findChild<QLineEdit*>("E_ItemWidth");
    auto* height = window->findChild<QLineEdit*>("E_ItemHeight");
    ASSERT_EQ(width->text(), "300");
    QTest::mouseClick(window->findChild<QCheckBox*>("CB_ItemBold"), Qt::LeftButton);
    ASSERT_TRUE(record.Bold);
    EXPECT_EQ(std::pair(record.Width, record.Height), std::pair(300, 400));

    for (QLineEdit* field : {width, height}) {
        const QString shown = field->text();
        field->selectAll();
        QTest::keyClicks(field, "5");
        QTest::keySequence(field, QKeySequence::Undo);
        EXPECT_EQ(field->text(), shown);
        EXPECT_EQ(std::pair(record.Width, record.Height), std::pair(300, 400)) << shown.toStdString();
        QTest::keySequence(field, QKeySequence::Redo);
        EXPECT_EQ(field == width ? record.Width : record.Height, 5);
        QTest::keySequence(field, QKeySequence::Undo);
    }
    Trigger(*window, "MI_Save");
    const CdeItemRecord saved = ReadLayoutFile(data / ToPath("外.cde"_t)).Layout.LayoutItems.at(0);
    EXPECT_EQ(std::pair(saved.Width, saved.Height), std::pair(300, 400));
}

// What was typed on a page can be undone and redone after a save, and the saves then hold what they held before.
TEST_F(EditorWindow, TypingOnAPageIsUndoneAndRedoneAcrossASave) {
    const auto window = OpenOnANewTable("戻す"_t);
    LayoutModel& model = window->Model();
    window->PlaceItem("1A01枠番"_t, false);
    const auto saved = [&] {
        Trigger(*window, "MI_Save");
        EXPECT_FALSE(model.Modified);
        return ReadFile(folder_ / "SorvanEdit" / "Data" / "戻す.cde").value_or("");
    };
    const std::string placed = saved();
    auto* x = window->findChild<QLineEdit*>("E_ItemX");
    ASSERT_TRUE(x->isVisible());
    x->selectAll();
    QTest::keyClicks(x, "40");
    const std::string moved = saved();
    ASSERT_NE(moved, placed);

    QTest::keySequence(x, QKeySequence::Undo);
    EXPECT_EQ(model.Item(0).X, 0);
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(window->windowTitle().endsWith(" *"));
    EXPECT_TRUE(saved() == placed);
    QTest::keySequence(x, QKeySequence::Redo);
    EXPECT_EQ(model.Item(0).X, 40);
    EXPECT_TRUE(saved() == moved);
}

// Items picked with Shift in another order than the list's: across a save the page still shows the item it was filled
// from, and what is typed on it goes to that item alone.
TEST_F(EditorWindow, ASaveKeepsThePageOnTheItemPickedFirst) {
    const auto window = OpenOnANewTable("順"_t);
    LayoutModel& model = window->Model();
    window->PlaceItem("1A01枠番"_t, false);
    window->PlaceItem("1A02馬番"_t, false);
    ASSERT_EQ(model.ItemCount(), 2);
    auto* canvas = window->findChild<TEditCanvas*>("I_Edit");
    const auto centre = [&](int item) {
        const CdeItemRecord& i = model.Item(item);
        return QPoint(static_cast<int>((i.X + i.Width / 2) * model.Zoom),
                      static_cast<int>((i.Y + i.Height / 2) * model.Zoom));
    };
    QTest::mouseClick(canvas, Qt::LeftButton, {}, centre(1));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, centre(0));
    ASSERT_EQ(model.Selected, (std::vector<int>{1, 0}));
    const int x0 = model.Item(0).X;
    const int x1 = model.Item(1).X;
    auto* x = window->findChild<QLineEdit*>("E_ItemX");
    ASSERT_TRUE(x->isVisible());
    ASSERT_EQ(x->text(), QString::number(x1));

    Trigger(*window, "MI_Save");
    ASSERT_FALSE(model.Modified);
    EXPECT_EQ(x->text(), QString::number(x1));
    x->selectAll();
    QTest::keyClicks(x, "90");
    EXPECT_EQ(model.Item(1).X, 90);
    EXPECT_EQ(model.Item(0).X, x0);
    EXPECT_EQ(model.Item(0).Code, "1A01"_t);
}

TEST_F(EditorWindow, TheListRegistersACopyAndKeepsTheInstalledLayouts) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    ASSERT_EQ(CopyLayout(data, "出馬表（横）"_t, "コピー"_t), ListResult::Done);
    TListForm list(data);
    auto* all = list.findChild<QListWidget*>("LB_All");
    ASSERT_EQ(all->count(), 1);
    EXPECT_EQ(all->item(0)->text(), QString::fromUtf8("コピー"));
    QTest::mouseClick(list.findChild<QPushButton*>("SB_ListAdd"), Qt::LeftButton);
    auto* listed = list.findChild<QListWidget*>("LB_List");
    listed->setCurrentRow(0);
    const QString first = listed->item(0)->text();
    QTest::mouseClick(list.findChild<QPushButton*>("SB_ListDelete"), Qt::LeftButton);
    {
        const MessageScript boxes;
        all->setCurrentRow(all->count() - 1);
        ASSERT_EQ(all->currentItem()->text(), first);
        QTest::mouseClick(list.findChild<QPushButton*>("B_Delete"), Qt::LeftButton);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages()[0], "この出馬表設定は、削除できません。"_t);
    }
    QTest::mouseClick(list.findChild<QPushButton*>("B_Close"), Qt::LeftButton);
    const Lines names = ListLayouts(data);
    EXPECT_EQ(names.back(), "コピー"_t);
    EXPECT_EQ(std::ranges::count(names, ToText(first)), 0);
    EXPECT_TRUE(FileExists(data / ToPath(ToText(first) + ".cde"_t)));
}

// Enter in a list means the dialog's own button, 閉じる, never a move of a layout from the other list; a button that
// has the focus is pressed by it.
TEST_F(EditorWindow, EnterInTheListClosesItAndMovesNothing) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    ASSERT_EQ(CopyLayout(data, "出馬表（横）"_t, "コピー"_t), ListResult::Done);
    const Lines registered = ListLayouts(data);
    TListForm list(data);
    ShowAndActivate(list);
    auto* all = list.findChild<QListWidget*>("LB_All");
    auto* listed = list.findChild<QListWidget*>("LB_List");
    listed->setFocus();
    listed->setCurrentRow(1);
    QTest::keyClick(listed, Qt::Key_Return);
    EXPECT_FALSE(list.isVisible());
    ASSERT_EQ(all->count(), 1);
    EXPECT_EQ(ListLayouts(data), registered);

    TListForm again(data);
    ShowAndActivate(again);
    auto* add = again.findChild<QPushButton*>("SB_ListAdd");
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(again.findChild<QListWidget*>("LB_All")->count(), 0);
}

TEST_F(EditorWindow, ADeletionInTheListKeepsTheOrderMadeBeforeIt) {
    const Path data = DataWithACopy();
    TListForm list(data);
    auto* listed = list.findChild<QListWidget*>("LB_List");
    const Lines ordered = MoveTheLastToTheTop(data, list);
    {
        const MessageScript boxes{Answer::Yes};
        QTest::mouseClick(list.findChild<QPushButton*>("B_Delete"), Qt::LeftButton);
    }
    EXPECT_FALSE(FileExists(data / "コピー.cde"));
    EXPECT_EQ(ListLayouts(data), ordered);
    ASSERT_EQ(listed->count(), std::ssize(ordered));
    EXPECT_EQ(listed->item(0)->text(), ToQString(ordered.front()));
}

// A copy made in the list comes in unregistered beside its source, byte for byte, and keeps the order made before it;
// a name already taken is refused before anything is copied.
TEST_F(EditorWindow, ACopyInTheListKeepsTheOrderMadeBeforeIt) {
    const Path data = DataWithACopy();
    TListForm list(data);
    auto* listed = list.findChild<QListWidget*>("LB_List");
    const Lines ordered = MoveTheLastToTheTop(data, list);
    const auto copy_as = [&](const char* name) {
        InDialog([&] { QTest::mouseClick(list.findChild<QPushButton*>("B_Copy"), Qt::LeftButton); },
                 [&](QWidget& dialog) {
                     dialog.findChild<QLineEdit*>("E_Name")->setText(QString::fromUtf8(name));
                     QTest::mouseClick(dialog.findChild<QPushButton*>("B_OK"), Qt::LeftButton);
                     if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
                 });
    };
    {
        const MessageScript boxes;
        copy_as("出馬表（縦）");
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_TRUE(boxes.Messages()[0].StartsWith("同じ名前のデータがあります。"_t));
    }
    {
        const FileWatch full([](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file.filename() == ToPath("失敗.cde"_t))
                throw FileError(file, "disk full");
        });
        const MessageScript boxes;
        copy_as("失敗");
        EXPECT_EQ(boxes.Messages(), Lines{"ファイルコピーに失敗しました。"_t});
        EXPECT_FALSE(FileExists(data / "失敗.cde"));
    }
    copy_as("写し");
    EXPECT_EQ(ReadFile(data / "写し.cde"), ReadFile(data / "コピー.cde"));
    EXPECT_EQ(ListLayouts(data), ordered);
    auto* all = list.findChild<QListWidget*>("LB_All");
    ASSERT_EQ(all->count(), 2);
    EXPECT_EQ(all->item(1)->text(), QString::fromUtf8("写し"));
    EXPECT_EQ(listed->item(0)->text(), ToQString(ordered.front()));
}

// Each button moves the chosen layout of the list to its place, which stays chosen; the list is written when closed.
TEST_F(EditorWindow, TheListsButtonsMoveTheChosenLayoutToItsPlace) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    SaveLines(data / "CDEList.dat", {"出馬表（横）.cde"_t, "出馬表（縦）.cde"_t});
    ASSERT_EQ(CopyLayout(data, "出馬表（横）"_t, "写し"_t), ListResult::Done);
    const Text a = "出馬表（横）"_t, b = "出馬表（縦）"_t, c = "写し"_t;
    const struct {
        int Row;
        const char* Button;
        Lines Order;
        int Chosen;
    } cases[] = {
        {0, "SB_ListBottom", {b, c, a}, 2}, {0, "SB_ListDown", {b, a, c}, 1}, {1, "SB_ListDown", {a, c, b}, 2},
        {2, "SB_ListUp", {a, c, b}, 1},     {2, "SB_ListTop", {c, a, b}, 0},  {1, "SB_ListTop", {b, a, c}, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.Button) + " " + std::to_string(each.Row));
        SaveLines(data / "CDEList.dat", {a + ".cde"_t, b + ".cde"_t, c + ".cde"_t});
        TListForm list(data);
        auto* listed = list.findChild<QListWidget*>("LB_List");
        listed->setCurrentRow(each.Row);
        QTest::mouseClick(list.findChild<QPushButton*>(each.Button), Qt::LeftButton);
        Lines order;
        for (int row = 0; row < listed->count(); ++row) order.push_back(ToText(listed->item(row)->text()));
        EXPECT_EQ(order, each.Order);
        EXPECT_EQ(listed->currentRow(), each.Chosen);
        QTest::mouseClick(list.findChild<QPushButton*>("B_Close"), Qt::LeftButton);
        EXPECT_EQ(ListLayouts(data), each.Order);
    }
}

// With every layout registered there is nothing to copy, delete or register; the ends of the list can't move further.
TEST_F(EditorWindow, TheListGreysTheButtonsThatHaveNoLayoutToWorkOn) {
    TListForm list(folder_ / "SorvanEdit" / "Data");
    auto* listed = list.findChild<QListWidget*>("LB_List");
    ASSERT_EQ(list.findChild<QListWidget*>("LB_All")->count(), 0);
    ASSERT_GT(listed->count(), 2);
    const auto enabled = [&list](const char* name) { return list.findChild<QPushButton*>(name)->isEnabled(); };
    for (const char* name : {"B_Copy", "B_Delete", "SB_ListAdd"}) EXPECT_FALSE(enabled(name)) << name;

    struct Case {
        int Row;
        bool Up, Down;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{listed->count() - 1, true, false}}) {
        SCOPED_TRACE(c.Row);
        listed->setCurrentRow(c.Row);
        EXPECT_TRUE(enabled("SB_ListDelete"));
        EXPECT_EQ(enabled("SB_ListTop"), c.Up);
        EXPECT_EQ(enabled("SB_ListUp"), c.Up);
        EXPECT_EQ(enabled("SB_ListDown"), c.Down);
        EXPECT_EQ(enabled("SB_ListBottom"), c.Down);
    }
    // Unregistered, the last layout can be copied, and the one now last can't move down.
    QTest::mouseClick(list.findChild<QPushButton*>("SB_ListDelete"), Qt::LeftButton);
    for (const char* name : {"B_Copy", "B_Delete", "SB_ListAdd"}) EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("SB_ListDelete"));
    listed->setCurrentRow(listed->count() - 1);
    EXPECT_FALSE(enabled("SB_ListDown"));
}

TEST_F(EditorWindow, AListedLayoutWhoseFileHasGoneIsToldOnceAndDropped) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    SaveLines(data / "CDEList.dat", {"消えた.cde"_t, "出馬表（横）.cde"_t});
    {
        const MessageScript boxes;
        TListForm list(data);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages()[0],
                  "ファイルが見つかりません。\nリストから除外します。\n\n"_t + ToText(data / "消えた.cde"));
        EXPECT_EQ(list.findChild<QListWidget*>("LB_List")->count(), 1);
        QTest::mouseClick(list.findChild<QPushButton*>("B_Close"), Qt::LeftButton);
        EXPECT_EQ(boxes.Messages().size(), 1u);
    }
    EXPECT_EQ(ReadLines(data / "CDEList.dat"), Lines{"出馬表（横）.cde"_t});
}

// A registered layout whose file goes while the list is open is told when the list is written, and left out of it; a
// list that can't be written is told with the reason.
TEST_F(EditorWindow, ALayoutGoneWhileTheListIsOpenIsToldAndDroppedWhenTheListIsWritten) {
    const Path data = DataWithACopy();
    const Lines registered = ListLayouts(data);
    {
        TListForm list(data);
        auto* all = list.findChild<QListWidget*>("LB_All");
        all->setCurrentRow(0);
        QTest::mouseClick(list.findChild<QPushButton*>("SB_ListAdd"), Qt::LeftButton);
        RemoveFile(data / "コピー.cde");
        const MessageScript boxes;
        QTest::mouseClick(list.findChild<QPushButton*>("B_Close"), Qt::LeftButton);
        EXPECT_EQ(boxes.Messages(),
                  Lines{"ファイルが見つかりません。\nリストから除外します。\n\n"_t + ToText(data / "コピー.cde")});
    }
    EXPECT_EQ(ListLayouts(data), registered);

    TListForm list(data);
    auto* listed = list.findChild<QListWidget*>("LB_List");
    listed->setCurrentRow(0);
    QTest::mouseClick(list.findChild<QPushButton*>("SB_ListDelete"), Qt::LeftButton);
    const FileWatch locked([](FileAccess access, const Path& file) {
        if (access == FileAccess::Write && file.filename() == "CDEList.dat") throw FileError(file, "locked");
    });
    const MessageScript boxes;
    QTest::mouseClick(list.findChild<QPushButton*>("B_Close"), Qt::LeftButton);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_TRUE(boxes.Messages()[0].Contains("locked"));
    EXPECT_EQ(ListLayouts(data), registered);
}

TEST_F(EditorWindow, ALayoutThatCannotBeReadIsToldAndLeavesNothingOpen) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    ASSERT_EQ(CopyLayout(data, "出馬表（横）"_t, "読めない"_t), ListResult::Done);
    const auto window = Open();
    const FileWatch unreadable([](FileAccess access, const Path& file) {
        if (access == FileAccess::Read && file.extension() == ".cde") throw FileError(file, "locked");
    });
    const MessageScript boxes;
    Trigger(*window, "MI_Load");
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_TRUE(boxes.Messages()[0].Contains("locked"));
    EXPECT_FALSE(window->Model().IsOpen());
    EXPECT_FALSE(window->findChild<QAction*>("MI_Save")->isEnabled());
}

// A layout cut short tells each part that it lacks, with its code and the file's name, and leaves nothing open; one
// whose file went after the chooser was filled is told with its path, and the chooser no longer offers it.
TEST_F(EditorWindow, ALayoutCutShortOrGoneIsToldAndLeavesNothingOpen) {
    const Path data = DataWithACopy();
    const std::string whole = *ReadFile(data / "コピー.cde");
    SaveFile(data / "短い.cde", whole.substr(0, 72 + 52));
    ASSERT_EQ(CopyLayout(data, "コピー"_t, "消える"_t), ListResult::Done);
    const auto window = Open();
    RemoveFile(data / "消える.cde");
    {
        const MessageScript boxes;
        window->OpenLayout("短い"_t);
        EXPECT_EQ(boxes.Messages(), (Lines{"-101\nテーブルデータの取得に失敗しました。\n\n短い.cde"_t,
                                           "-201\nアイテムデータの取得に失敗しました。\n\n短い.cde"_t,
                                           "-2\n基本設定データの取得に失敗しました。\n\n短い.cde"_t}));
        EXPECT_FALSE(window->Model().IsOpen());
        EXPECT_FALSE(window->findChild<QAction*>("MI_Save")->isEnabled());
    }
    auto* chooser = window->findChild<QComboBox*>("BX_FileList");
    ASSERT_NE(chooser->findText(QString::fromUtf8("消える")), -1);
    const MessageScript boxes;
    window->OpenLayout("消える"_t);
    EXPECT_EQ(boxes.Messages(), Lines{"ファイルが見つかりません。\n\n"_t + ToText(data / "消える.cde")});
    EXPECT_FALSE(window->Model().IsOpen());
    EXPECT_EQ(chooser->findText(QString::fromUtf8("消える")), -1);
}

TEST_F(EditorWindow, ASaveThatFailsIsToldInJapaneseWithTheFilesName) {
    const Path file = folder_ / "SorvanEdit" / "Data" / ToPath("自作.cde"_t);
    SaveFile(Path(file).concat(".saving") / "in the way", "");
    const Lines listed = ReadLines(file.parent_path() / "CDEList.dat");
    const auto window = Open();
    window->NewLayout("自作"_t, false);
    const MessageScript boxes;
    Trigger(*window, "MI_Save");
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0],
              ToText(file) + ": 書き込めません（"_t + Text::FromUtf8(std::strerror(EISDIR)) + "）"_t);
    EXPECT_TRUE(window->Model().Modified);
    EXPECT_FALSE(FileExists(file));
    // The race card's list names no layout whose file isn't there.
    EXPECT_EQ(ReadLines(file.parent_path() / "CDEList.dat"), listed);
    window->Model().Modified = false;
}

// The layout is written, but the list that the race card offers can't take it: the list's failure is told, and the
// window shows the layout as saved, so that closing it neither asks again nor stays open.
TEST_F(EditorWindow, ALayoutSavedThoughTheListCannotTakeItShowsAsSaved) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    const auto window = Open();
    window->NewLayout("自作"_t, false);
    const FileWatch locked([](FileAccess access, const Path& file) {
        if (access == FileAccess::Write && file.filename() == "CDEList.dat") throw FileError(file, "locked");
    });
    {
        const MessageScript boxes;
        Trigger(*window, "MI_Save");
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_TRUE(
            boxes.Messages()[0].StartsWith("自作.cde を保存しましたが、出馬表設定のリストに登録できませんでした。"_t));
        EXPECT_TRUE(boxes.Messages()[0].Contains("CDEList.dat"));
        EXPECT_TRUE(boxes.Messages()[0].Contains("locked"));
    }
    EXPECT_TRUE(FileExists(data / ToPath("自作.cde"_t)));
    EXPECT_FALSE(window->Model().Modified);
    EXPECT_FALSE(window->windowTitle().endsWith(" *"));
    EXPECT_FALSE(window->findChild<QAction*>("MI_Save")->isEnabled());
    EXPECT_EQ(window->findChild<QComboBox*>("BX_FileList")->currentText(), QString::fromUtf8("自作"));

    Trigger(*window, "SB_TableAdd");
    const MessageScript boxes({Answer::Yes});
    EXPECT_TRUE(window->close());
    ASSERT_EQ(boxes.Messages().size(), 2u);
    EXPECT_TRUE(boxes.Messages()[1].Contains("locked"));
    EXPECT_EQ(ReadLayoutFile(data / ToPath("自作.cde"_t)).Layout.TableCount(), 4);
}

TEST_F(EditorWindow, AListThatCannotBeReadIsToldAndNotWrittenOver) {
    const Path data = folder_ / "SorvanEdit" / "Data";
    const Lines stored{"出馬表（横）.cde"_t, "出馬表（縦）.cde"_t};
    SaveLines(data / "CDEList.dat", stored);
    {
        const FileWatch unreadable([](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file.filename() == "CDEList.dat") throw FileError(file, "locked");
        });
        const MessageScript boxes;
        TListForm list(data);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_TRUE(boxes.Messages()[0].Contains("locked"));
        QTest::mouseClick(list.findChild<QPushButton*>("B_Close"), Qt::LeftButton);
    }
    EXPECT_EQ(ReadLines(data / "CDEList.dat"), stored);
}

TEST_F(EditorWindow, UnsavedChangesAskBeforeClosing) {
    const auto window = Open();
    window->NewLayout("未保存"_t, true);
    {
        const MessageScript boxes({Answer::Cancel});
        EXPECT_FALSE(window->close());
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages()[0], "未保存.cde を保存しますか？"_t);
    }
    {
        // A save that fails keeps the window, and the layout in it, as they were.
        const FileWatch full([](FileAccess access, const Path& file) {
            if (access == FileAccess::Write) throw FileError(file, "disk full");
        });
        const MessageScript boxes({Answer::Yes});
        EXPECT_FALSE(window->close());
        ASSERT_EQ(boxes.Messages().size(), 2u);
        EXPECT_TRUE(boxes.Messages()[1].Contains("disk full"));
        EXPECT_TRUE(window->Model().IsOpen());
        EXPECT_TRUE(window->Model().Modified);
    }
    const MessageScript boxes({Answer::No});
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(FileExists(folder_ / "SorvanEdit" / "Data" / "未保存.cde"));
}

// A close that comes while a command runs (here while a save writes) asks whether to end the command; ended so, the
// layout is not offered for saving, since the command held it half done.
TEST_F(EditorWindow, ClosingWhileACommandRunsAsksWhetherToEndIt) {
    const auto window = Open();
    window->NewLayout("途中"_t, false);
    const Path settings = folder_ / "SorvanEdit" / "Option.dat";
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        window->Model().Modified = true;
        const MessageScript boxes({answer});
        bool closed = false;
        {
            const FileWatch closing([&](FileAccess access, const Path&) {
                if (access == FileAccess::Write && window->IsBusy() && boxes.Messages().empty()) {
                    closed = window->close();
                }
            });
            window->SaveLayout();
        }
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_TRUE(boxes.Messages()[0].StartsWith("データ処理が終了していません。"_t));
        EXPECT_EQ(closed, answer == Answer::Yes);
        EXPECT_EQ(window->isVisible(), !closed);
        EXPECT_EQ(FileExists(settings), closed);
    }
}

// The session's end closes the editor at once: its open dialog goes, nothing is asked, the settings are kept and
// the layout stays as it was last saved.
TEST_F(EditorWindow, TheSessionsEndClosesWithoutAskingAndKeepsTheSettings) {
    const auto window = Open();
    window->NewLayout("未保存"_t, true);
    const MessageScript boxes;
    InDialog([&] { Trigger(*window, "MI_List"); }, [&](QWidget&) { window->EndSession(); });
    QTest::qWait(1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(boxes.Messages(), testing::IsEmpty());
    EXPECT_EQ(ReadFile(folder_ / "SorvanEdit" / "Option.dat")->size(), 58u);
    EXPECT_FALSE(FileExists(folder_ / "SorvanEdit" / "Data" / "未保存.cde"));
}

// The system's request to end (SIGTERM, SIGHUP) reaches the program as the session's end.
TEST_F(EditorWindow, AnEndingSignalEndsTheProgramWithItsSettingsSaved) {
    const SignalledProgram program("SorvanEdit", folder_ / "SorvanEdit" / "SorvanEdit", folder_ / "lock");
    const Path settings = folder_ / "SorvanEdit" / "Option.dat";
    const Path data = folder_ / "SorvanEdit" / "Data";
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        RemoveFile(settings);
        std::filesystem::remove_all(data);
        QProcess editor;
        program.Start(editor);
        // The window makes its data folder, once the signals are taken over.
        while (!FolderExists(data) && editor.state() != QProcess::NotRunning) editor.waitForFinished(20);
        ASSERT_TRUE(FolderExists(data));
        ASSERT_TRUE(SignalledProgram::EndsOn(editor, signal));
        EXPECT_TRUE(FileExists(settings));
    }
}

}  // namespace
}  // namespace sorvanedit
