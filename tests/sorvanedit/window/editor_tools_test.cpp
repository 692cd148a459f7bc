// The editor's windows beside the canvas, driven by clicks and keys: the colour table, the display check of the sample
// race, the switches of an item's code, the version, and the settings that the next run finds.

#include <gmock/gmock.h>

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "common/racecard/cde_file.h"
#include "platform/files.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvanedit/model/editor_settings.h"
#include "sorvanedit/model/layout_list.h"
#include "sorvanedit/window/check_form.h"
#include "sorvanedit/window/edit_canvas.h"
#include "sorvanedit/window/ikkatu_form.h"
#include "sorvanedit/window/main_form.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/widget_driver.h"

namespace sorvanedit {
namespace {

using namespace sorvan;

class EditorTools : public ::testing::Test {
protected:
    EditorTools() {
        InstallDeployedFiles(folder_.Root());
        CopyLayout(Data(), "出馬表（縦）"_t, "縦"_t);
    }

    std::unique_ptr<TMainForm> Open() {
        auto window = std::make_unique<TMainForm>(Program());
        window->show();
        return window;
    }
    // A new layout named so, across, with a table added after the three it starts with, chosen.
    std::unique_ptr<TMainForm> OpenWithATable(TextView name) {
        auto window = Open();
        window->NewLayout(name, false);
        Trigger(*window, "SB_TableAdd");
        ClickNode(*window, 3);
        return window;
    }
    // The display check shown at `width` by `height` over the vertical card: its card, or null when it won't load.
    StringGrid* ShowVerticalCheck(TCheckForm& check, int width, int height) const {
        check.setGeometry(0, 0, width, height);
        check.show();
        if (!check.LoadSampleData(Data(), ReadLayoutFile(Data() / "出馬表（縦）.cde").Layout)) return nullptr;
        return check.findChild<StringGrid*>("SG_Denma");
    }
    Path Program() const { return folder_ / "SorvanEdit"; }
    Path Data() const { return Program() / "Data"; }

    static void Trigger(TMainForm& window, const char* name) { window.findChild<QAction*>(name)->trigger(); }

    static void ClickRow(QListWidget& list, int row) {
        list.scrollToItem(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }

    static void ClickNode(TMainForm& window, int table, int item = -1) {
        auto* tree = window.findChild<QTreeWidget*>("TV_Denma");
        QTreeWidgetItem* node = tree->topLevelItem(0)->child(table);
        if (item >= 0) node = node->child(item);
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }

    // Shows the display check of both sample layouts at each size, at the start and scrolled to the end, and hands
    // `look` each of its visible grids with what it is showing.
    template <typename Look>
    void LookAtTheChecksGrids(std::initializer_list<QSize> sizes, const Look& look) {
        TCheckForm check;
        check.setGeometry(0, 0, 1016, 624);
        check.show();
        for (const TextView name : {"出馬表（縦）.cde"_t, "出馬表（横）.cde"_t}) {
            ASSERT_TRUE(check.LoadSampleData(Data(), ReadLayoutFile(Data() / ToPath(name)).Layout));
            for (const QSize size : sizes) {
                check.resize(size);
                for (const bool scrolled : {false, true}) {
                    auto* denma = check.findChild<StringGrid*>("SG_Denma");
                    if (scrolled) {
                        denma->SetTopRow(denma->RowCount() - 1);
                        denma->SetLeftCol(denma->ColCount() - 1);
                    }
                    for (const char* grid_name : {"SG_Info", "SG_Fixed", "SG_Denma"}) {
                        auto* grid = check.findChild<StringGrid*>(grid_name);
                        if (!grid->isVisible()) continue;
                        look(*grid, ToUtf8(name) + " " + grid_name + " " + std::to_string(size.width()) +
                                        (scrolled ? " scrolled" : ""));
                    }
                }
            }
        }
    }

    TempFolder folder_;
};

TEST_F(EditorTools, TheColourTableChangesTheClickedRowOnlyWhenThePickIsAccepted) {
    const auto window = Open();
    Trigger(*window, "MI_Load");
    LayoutModel& model = window->Model();
    const Color before = model.Data.LayoutColors[73];
    InDialog([&] { Trigger(*window, "MI_Color"); },
             [&](QWidget& dialog) {
                 auto* categories = dialog.findChild<QComboBox*>("BX_ColorList");
                 categories->setFocus();
                 for (int step = 0; step < 12; ++step) QTest::keyClick(categories, Qt::Key_Down);
                 ASSERT_EQ(categories->currentText(), QString::fromUtf8("ライン 一定以上間隔"));
                 auto* rows = dialog.findChild<QListWidget*>("LB_Color");
                 ASSERT_EQ(rows->count(), 3);
                 InDialog([&] { ClickRow(*rows, 1); }, [](QWidget& picker) { static_cast<QDialog&>(picker).reject(); });
                 EXPECT_EQ(model.Data.LayoutColors[73], before);
                 EXPECT_FALSE(model.Modified);
                 InDialog([&] { ClickRow(*rows, 1); },
                          [](QWidget& picker) {
                              dynamic_cast<QColorDialog&>(picker).setCurrentColor(QColor(0x12, 0x34, 0x56));
                              static_cast<QDialog&>(picker).accept();
                          });
                 QTest::mouseClick(dialog.findChild<QPushButton*>("B_Close"), Qt::LeftButton);
             });
    EXPECT_EQ(model.Data.LayoutColors[73], Color{0x563412});
    EXPECT_EQ(model.Data.LayoutColors[72], before);
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(window->findChild<QAction*>("MI_Save")->isEnabled());
    model.Modified = false;
}

TEST_F(EditorTools, F1ShowsTheSampleRaceWithThePastRunUnderThePointerAndTheLinkOfAClick) {
    const auto window = Open();
    Trigger(*window, "MI_Load");
    ShowAndActivate(*window);
    TCheckForm& check = window->CheckWindow();
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_TRUE(check.isVisible());
    ASSERT_NE(check.Model(), nullptr);
    EXPECT_EQ(check.Model()->RunnerCount(), 18);
    // Without a store the pace and time figures are left empty.
    EXPECT_FALSE(check.Model()->FiguresWorkedOut);
    EXPECT_FALSE(window->ItemWindow().isVisible());
    EXPECT_FALSE(window->OptionWindow().isVisible());

    // Over the first past run of the runner shown first, the enlarged run opens beside the cell.
    const CardGeometry& geometry = check.Geometry();
    ASSERT_GE(geometry.KakoLine, geometry.FixedLines);
    auto* denma = check.findChild<StringGrid*>("SG_Denma");
    auto* popup = check.findChild<StringGrid*>("SG_Kako");
    check.resize(1016, 624);
    QTest::qWait(0);
    // Eighteen runners are wider than the window: the card scrolls.
    EXPECT_TRUE(denma->horizontalScrollBar()->isVisible());
    EXPECT_LE(denma->geometry().bottom(), check.height() - 1);
    const int line = geometry.KakoLine - geometry.FixedLines;
    const GridCell cell = geometry.Tate ? GridCell{denma->LeftCol(), line} : GridCell{line, denma->TopRow()};
    denma->SetTopRow(geometry.Tate ? line : denma->TopRow());
    MoveOverCell(*denma, cell);
    EXPECT_TRUE(popup->isVisible());
    ClickCell(*denma, cell);
    EXPECT_THAT(check.windowTitle().toStdString(), ::testing::StartsWith("出馬表 表示チェック　（リンク->"));
    EXPECT_THAT(check.windowTitle().toStdString(), ::testing::EndsWith("）"));
    // The horse's name stands without the padding of its field.
    EXPECT_THAT(check.windowTitle().toStdString(), ::testing::Not(::testing::HasSubstr(" ）")));
    // The enlarged run names only the link to the race's result.
    MoveOverCell(*denma, cell);
    ClickCell(*popup, {0, 0});
    EXPECT_THAT(check.windowTitle().toStdString(),
                ::testing::AnyOf("出馬表 表示チェック", "出馬表 表示チェック　（リンク->レース成績）"));

    // F1 again closes it; without the sample files it refuses to open.
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_FALSE(check.isVisible());
    RemoveFile(Data() / "DEsample.dat");
    ShowAndActivate(*window);
    const MessageScript boxes;
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_FALSE(check.isVisible());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0], "チェック用データファイルが見つかりません。"_t);
}

// A vertical card opens at its right end, where the runners begin, and stays there as the window is resized; once the
// user has scrolled to other runners, a resize leaves them in view, as the race card does.
TEST_F(EditorTools, TheCheckKeepsTheRunnersScrolledToWhenTheWindowIsResized) {
    TCheckForm check;
    StringGrid* const denma = ShowVerticalCheck(check, 1016, 624);
    ASSERT_NE(denma, nullptr);
    const auto at_right_end = [denma] { return denma->LeftCol() + denma->VisibleColCount() == denma->ColCount(); };
    ASSERT_TRUE(at_right_end());
    check.resize(900, 624);
    EXPECT_TRUE(at_right_end());

    denma->horizontalScrollBar()->setValue(0);  // the last runners, at the left
    ASSERT_EQ(denma->LeftCol(), 0);
    check.resize(1016, 600);
    EXPECT_EQ(denma->LeftCol(), 0);
    check.resize(800, 600);
    EXPECT_EQ(denma->LeftCol(), 0);

    // Scrolled back to the first runners, it follows the window again.
    denma->horizontalScrollBar()->setValue(denma->horizontalScrollBar()->maximum());
    check.resize(1016, 600);
    EXPECT_TRUE(at_right_end());
}

// A middle-button press starts a drag: the card's top-left cell is the one at the press plus a cell for every 20
// pixels that the pointer has moved since, either way and each way on its own; the next press ends it.
TEST_F(EditorTools, TheChecksMiddleButtonDragMovesTheCardWithThePointer) {
    TCheckForm check;
    StringGrid* const denma = ShowVerticalCheck(check, 800, 600);
    ASSERT_NE(denma, nullptr);
    ASSERT_GE(denma->ColCount() - denma->VisibleColCount(), 4);
    ASSERT_GE(denma->RowCount() - denma->VisibleRowCount(), 4);
    denma->SetLeftCol(2);
    denma->SetTopRow(2);
    const QPoint press(100, 100);
    QTest::mousePress(denma->viewport(), Qt::MiddleButton, {}, press);
    QTest::mouseRelease(denma->viewport(), Qt::MiddleButton, {}, press);
    const struct {
        QPoint Moved;
        int LeftCol, TopRow;
    } moves[] = {
        {{19, 0}, 2, 2}, {{40, 0}, 4, 2}, {{0, 45}, 2, 4}, {{-40, -20}, 0, 1}, {{25, 20}, 3, 3},
    };
    for (const auto& m : moves) {
        QTest::mouseMove(denma->viewport(), press + m.Moved);
        EXPECT_EQ(denma->LeftCol(), m.LeftCol) << m.Moved.x() << "," << m.Moved.y();
        EXPECT_EQ(denma->TopRow(), m.TopRow) << m.Moved.x() << "," << m.Moved.y();
    }
    QTest::mousePress(denma->viewport(), Qt::MiddleButton, {}, press + QPoint(25, 20));
    QTest::mouseMove(denma->viewport(), press + QPoint(85, 20));
    EXPECT_EQ(denma->LeftCol(), 3);
    // Let go, or the tests that follow in this process would find the button still held.
    QTest::mouseRelease(denma->viewport(), Qt::MiddleButton, {}, press + QPoint(85, 20));
}

// The card's grids fill only the ground beyond their cells, so each cell paints itself whole: in a vertical and a
// horizontal layout, at the start and scrolled to the end, and on a scaled screen, no pixel is left unpainted.
TEST_F(EditorTools, TheCheckPaintsEveryPixelOfItsGrids) {
    LookAtTheChecksGrids({QSize(1016, 624)}, [](StringGrid& grid, const std::string& shown) {
        for (const qreal ratio : {1.0, 1.25})
            EXPECT_EQ(UnpaintedPixels(*grid.viewport(), ratio), 0) << shown << " " << ratio;
    });
}

// Filling the ground only beyond the cells shows the grids as filling it under the whole view did, in both layouts,
// scrolled, and after the check is made larger.
TEST_F(EditorTools, TheChecksGridsLookAsWhenTheirGroundWasFilledWhole) {
    const auto picture = [](StringGrid& grid, bool opaque) {
        grid.SetCellsOpaque(opaque);
        QImage image(grid.viewport()->size() * 1.25, QImage::Format_RGB32);
        image.setDevicePixelRatio(1.25);
        image.fill(Qt::magenta);
        grid.viewport()->render(&image, {}, {}, QWidget::RenderFlags());
        return image;
    };
    LookAtTheChecksGrids({QSize(1016, 624), QSize(1600, 1000)}, [&](StringGrid& grid, const std::string& shown) {
        EXPECT_EQ(picture(grid, true), picture(grid, false)) << shown;
        grid.SetCellsOpaque(true);
    });
}

TEST_F(EditorTools, ASampleFileThatCantBeReadIsNamedRatherThanCalledWrong) {
    const auto window = Open();
    Trigger(*window, "MI_Load");
    ShowAndActivate(*window);
    const Path sample = Data() / "DEsample.dat";
    {
        const FileWatch locked([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == sample) throw FileError(file, "locked");
        });
        const MessageScript boxes;
        QTest::keyClick(window.get(), Qt::Key_F1);
        EXPECT_FALSE(window->CheckWindow().isVisible());
        EXPECT_THAT(boxes.Messages(), ::testing::ElementsAre(ToText(sample) + ": locked"));
    }
    // One that reads but doesn't hold a race card is called wrong.
    SaveFile(Data() / "SEsample.dat", "not a race\r\n");
    const MessageScript boxes;
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_FALSE(window->CheckWindow().isVisible());
    EXPECT_THAT(boxes.Messages(), ::testing::ElementsAre("チェック用データの内容が正しくありません。"_t));
}

TEST_F(EditorTools, TheItemPageOffersTheSwitchesOfTheCodeAndKeepsAByteItDoesNotChange) {
    const auto window = Open();
    window->NewLayout("服"_t, true);
    // Each page gives the window a client area of its own size; an item's page grows with its code's switches.
    EXPECT_EQ(window->OptionWindow().size(), QSize(390, 342));
    Trigger(*window, "SB_TableAdd");
    ClickNode(*window, 3);
    EXPECT_EQ(window->OptionWindow().size(), QSize(408, 272));
    window->PlaceItem("1D03勝負服画像"_t, false);
    window->PlaceItem("1A01枠番"_t, false);
    LayoutModel& model = window->Model();
    ClickNode(*window, 3, 0);
    ASSERT_EQ(model.Item(model.Selected.front()).Code, "1D03"_t);
    EXPECT_EQ(window->OptionWindow().size(), QSize(396, 327));
    auto* sizes = window->findChild<QComboBox*>("BX_Option1");
    ASSERT_TRUE(sizes->isVisible());
    EXPECT_EQ(sizes->count(), 3);
    EXPECT_FALSE(window->findChild<QCheckBox*>("CB_Flag1")->isVisible());
    sizes->setFocus();
    QTest::keyClick(sizes, Qt::Key_End);
    EXPECT_EQ(model.Item(model.Selected.front()).Option1, 2);
    EXPECT_EQ(model.Item(model.Selected.front()).Width, 32);

    // A switch that a file set to 2 stays 2 while another is edited, and a click makes it a plain 1 or 0.
    const int frame = 1;
    model.Item(frame).Flag[1] = 2;
    model.Item(frame).Option1 = 3;  // a choice that its code doesn't offer
    ClickNode(*window, 3, frame);
    auto* first = window->findChild<QCheckBox*>("CB_Flag1");
    auto* second = window->findChild<QCheckBox*>("CB_Flag2");
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(window->OptionWindow().size(), QSize(396, 339));
    EXPECT_EQ(second->text(), QString::fromUtf8("背景色を枠番で変更"));
    EXPECT_FALSE(window->findChild<QComboBox*>("BX_Option1")->isVisible());
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(4, first->height() / 2));
    EXPECT_EQ(model.Item(frame).Flag[1], 2);
    EXPECT_EQ(model.Item(frame).Flag[0], 0);
    EXPECT_EQ(model.Item(frame).Option1, 3);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(4, second->height() / 2));
    EXPECT_EQ(model.Item(frame).Flag[1], 0);
    model.Modified = false;
}

// A layout made elsewhere may hold a value that a page's box doesn't offer: the box shows none, and an edit of
// another field of the page keeps the value.
TEST_F(EditorTools, APageKeepsAValueThatItsBoxDoesNotOffer) {
    const auto window = OpenWithATable("外"_t);
    window->PlaceItem("1A01枠番"_t, false);
    LayoutModel& model = window->Model();
    CdeHeader& header = model.Data.LayoutHeader;
    header.FontName = static_cast<CdeFont>(2);
    header.TitleMode = static_cast<CdeTitleMode>(3);
    header.Narabi = static_cast<OrderMode>(3);
    header.Gradation = header.SelectGradation = static_cast<CdeGradation>(3);
    CdeTableRecord& table = model.Table(3);
    table.Muki = static_cast<CdeMuki>(2);
    table.Link = CdeLink::KakoCard;  // past the links of an ordinary table
    table.Gradation = static_cast<CdeGradation>(3);
    CdeItemRecord& item = model.Item(0);
    item.FontSize = 13;
    item.Muki = static_cast<CdeMuki>(2);
    item.Position = static_cast<CdePosition>(3);
    item.Link = CdeLink::KakoCard;
    item.AutoSize = false;  // its size would follow the font
    const CdeLayout before = model.Data;

    auto* tree = window->findChild<QTreeWidget*>("TV_Denma");
    tree->setCurrentItem(tree->topLevelItem(0));
    ClickNode(*window, 3);
    ClickNode(*window, 3, 0);
    EXPECT_EQ(window->findChild<QComboBox*>("BX_ItemFontSize")->currentText(), QString());
    for (const char* check : {"CB_ItemBold", "CB_TableName", "CB_SelectTouka"}) {
        if (std::string_view(check) == "CB_TableName") ClickNode(*window, 3);
        if (std::string_view(check) == "CB_SelectTouka") tree->setCurrentItem(tree->topLevelItem(0));
        auto* box = window->findChild<QCheckBox*>(check);
        ASSERT_TRUE(box->isVisible()) << check;
        box->click();
        box->click();
    }
    EXPECT_EQ(model.Data.LayoutHeader, before.LayoutHeader);
    EXPECT_EQ(model.Table(3), before.LayoutTables[3]);
    EXPECT_EQ(model.Item(0), before.LayoutItems[0]);
    model.Modified = false;
}

TEST_F(EditorTools, TheZoomListGoesFromOnceToFiveTimesByHalves) {
    const auto window = Open();
    auto* zoom = window->findChild<QComboBox*>("BX_Bairitu");
    ASSERT_EQ(zoom->count(), 9);
    EXPECT_EQ(zoom->itemText(0), QString::fromUtf8("1.0倍"));
    EXPECT_EQ(zoom->itemText(3), QString::fromUtf8("2.5倍"));
    EXPECT_EQ(zoom->itemText(8), QString::fromUtf8("5.0倍"));
    EXPECT_EQ(window->Model().Zoom, 2.0);
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Down);
    EXPECT_EQ(window->Model().Zoom, 2.5);
}

TEST_F(EditorTools, TheNextRunFindsTheWindowsZoomAndCustomColoursOfTheLast) {
    QRect left;
    {
        const auto window = Open();
        EXPECT_EQ(window->findChild<QComboBox*>("BX_Bairitu")->currentIndex(), 2);
        // As wide as the tests' screen, which is only as wide as the window may be narrow, and a little past its
        // right edge, where the user may leave it.
        window->move(40, 50);
        window->resize(800, 650);
        left = window->geometry();
        auto* zoom = window->findChild<QComboBox*>("BX_Bairitu");
        zoom->setFocus();
        QTest::keyClick(zoom, Qt::Key_End);
        Trigger(*window, "MI_Item");
        QColorDialog::setCustomColor(3, QColor(0x11, 0x22, 0x33));
        InDialog([&] { Trigger(*window, "V1"); },
                 [](QWidget& dialog) {
                     EXPECT_EQ(dialog.findChild<QLabel*>("L_Version")->text(), "Version 1.02");
                     QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
                 });
        ASSERT_TRUE(window->close());
    }
    ASSERT_EQ(ReadFile(Program() / "Option.dat")->size(), 58u);
    QColorDialog::setCustomColor(3, Qt::white);

    const auto window = Open();
    EXPECT_EQ(window->geometry(), left);
    EXPECT_EQ(left.size(), QSize(800, 650));
    EXPECT_EQ(window->findChild<QComboBox*>("BX_Bairitu")->currentIndex(), 8);
    EXPECT_EQ(window->Model().Zoom, 5.0);
    EXPECT_FALSE(window->findChild<QAction*>("MI_Item")->isChecked());
    EXPECT_TRUE(window->findChild<QAction*>("MI_Option")->isChecked());
    EXPECT_EQ(QColorDialog::customColor(3), QColor(0x11, 0x22, 0x33));
}

TEST_F(EditorTools, ASettingsFileThatCantBeWrittenIsNamedAndTheCustomColoursAreSavedAll) {
    {
        const MessageScript boxes;
        const auto window = Open();
        MakeFolders(Program() / "Option.dat" / "in the way");
        QColorDialog::setCustomColor(3, QColor(0x11, 0x22, 0x33));
        ASSERT_TRUE(window->close());
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_TRUE(boxes.Messages()[0].Contains("Option.dat"));
    }
    QColorDialog::setCustomColor(3, Qt::white);
    std::filesystem::remove_all(Program() / "Option.dat");
    const auto window = Open();
    EXPECT_EQ(QColorDialog::customColor(3), QColor(0x11, 0x22, 0x33));
    QColorDialog::setCustomColor(3, Qt::white);
}

// Edited by hand and saved in UTF-8 with its mark, the colour file still gives the editor its first colour, which the
// close would otherwise save over with the dialog's white.
TEST_F(EditorTools, ACustomColourFileSavedWithAByteOrderMarkKeepsItsFirstColour) {
    SaveFile(Data() / "Color.dat",
             "\xEF\xBB\xBF"
             "ColorA=332211\r\nColorD=665544\r\n");
    QColorDialog::setCustomColor(0, Qt::white);
    QColorDialog::setCustomColor(3, Qt::white);
    const auto window = Open();
    EXPECT_EQ(QColorDialog::customColor(0), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(QColorDialog::customColor(3), QColor(0x44, 0x55, 0x66));
    QColorDialog::setCustomColor(0, Qt::white);
    QColorDialog::setCustomColor(3, Qt::white);
}

// A setting's value can be changed only while its own tick is set, and the selected items are offered only where there
// are any.
TEST(BulkSettingsDialog, EachValueIsEnabledByItsOwnTickOnly) {
    const std::map<std::string, std::vector<const char*>> values = {
        {"CB_TableSize", {"E_TableSize"}},
        {"CB_YohakuX", {"E_YohakuX"}},
        {"CB_YohakuY", {"E_YohakuY"}},
        {"CB_TableBackColor", {"P_TableBackColor1", "P_TableBackColor2", "BX_TableGradation"}},
        {"CB_TableName", {"CB_TableNameSet"}},
        {"CB_ItemSize", {"E_ItemSize"}},
        {"CB_FontKotei", {"BX_FontKotei"}},
        {"CB_FontZougen", {"E_FontZougen"}},
        {"CB_FontColor", {"P_FontColor"}},
        {"CB_Bold", {"CB_BoldSet"}},
        {"CB_Fuchi", {"CB_FuchiSet", "P_FuchiColor"}},
        {"CB_Box", {"CB_BoxSet", "P_BoxColor"}},
        {"CB_Auto", {"CB_AutoSet"}},
        {"CB_ItemBackColor", {"P_ItemBackColor", "CB_ItemTouka"}},
    };
    for (const bool items_selected : {true, false}) {
        TIkkatuForm form(items_selected);
        auto* selected = form.findChild<QRadioButton*>("RB_SelectItem");
        EXPECT_EQ(selected->isEnabled(), items_selected);
        EXPECT_EQ(selected->isChecked(), items_selected);
        EXPECT_EQ(form.findChild<QRadioButton*>("RB_AllItem")->isChecked(), !items_selected);
        for (const auto& [tick, _] : values) {
            form.findChild<QCheckBox*>(QString::fromStdString(tick))->setChecked(true);
            for (const auto& [other, names] : values) {
                for (const char* name : names) {
                    auto* value = form.findChild<QWidget*>(name);
                    ASSERT_NE(value, nullptr) << name;
                    EXPECT_EQ(value->isEnabled(), other == tick) << tick << " ticked, " << name;
                }
            }
            form.findChild<QCheckBox*>(QString::fromStdString(tick))->setChecked(false);
        }
    }
}

// The bulk settings take the number that their edit shows, as typed: full-width digits and minus as half-width, a
// number out of range as the nearest that the edit takes, and an edit emptied of its number as nothing to set, never
// the number that it held before.
TEST(BulkSettingsDialog, TakesTheNumberItsEditShows) {
    const struct {
        const char* Edit;
        const char* Typed;  // "\b" deletes the last character
        std::optional<int> Taken;
        const char* Shown;
    } cases[] = {
        {"E_TableSize", "１２０", 120, "120"},
        {"E_TableSize", "150\b", 50, "50"},
        {"E_TableSize", "7", 50, "50"},
        {"E_TableSize", "", std::nullopt, ""},
        {"E_FontZougen", "－３", -3, "-3"},
        {"E_FontZougen", "-", std::nullopt, "-"},
        {"E_YohakuX", "30\b\b", std::nullopt, ""},
    };
    const std::map<std::string_view, std::pair<const char*, std::optional<int> BulkSettings::*>> fields = {
        {"E_TableSize", {"CB_TableSize", &BulkSettings::TablePercent}},
        {"E_FontZougen", {"CB_FontZougen", &BulkSettings::FontSteps}},
        {"E_YohakuX", {"CB_YohakuX", &BulkSettings::YohakuX}},
    };
    for (const auto& [name, typed, taken, shown] : cases) {
        TIkkatuForm form(true);
        const auto& [tick, field] = fields.at(name);
        form.findChild<QCheckBox*>(tick)->setChecked(true);
        auto* edit = form.findChild<QSpinBox*>(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : QString::fromUtf8(typed)) {
            if (c == u'\b') {
                QTest::keyClick(edit, Qt::Key_Backspace);
                continue;
            }
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
        EXPECT_EQ(form.Settings().*field, taken) << name << " " << typed;
        EXPECT_EQ(edit->text(), QString::fromUtf8(shown)) << name << " " << typed;
    }
}

TEST_F(EditorTools, TheNameDialogStaysOpenUntilTheNameWillDo) {
    const auto window = Open();
    const MessageScript boxes;
    InDialog([&] { Trigger(*window, "MI_New"); },
             [&](QWidget& dialog) {
                 auto* name = dialog.findChild<QLineEdit*>("E_Name");
                 auto* ok = dialog.findChild<QPushButton*>("B_OK");
                 name->insert(QString::fromUtf8("縦"));  // as an input method gives it; a copy made above
                 QTest::mouseClick(ok, Qt::LeftButton);
                 ASSERT_TRUE(dialog.isVisible());
                 name->clear();
                 name->insert(QString::fromUtf8(" 新作 "));
                 QTest::mouseClick(dialog.findChild<QRadioButton*>("RB_Tate"), Qt::LeftButton);
                 QTest::mouseClick(ok, Qt::LeftButton);
             });
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0], "同じ名前のデータがあります。\n名前を変更して下さい。"_t);
    EXPECT_EQ(window->Model().FileName, "新作.cde"_t);
    EXPECT_TRUE(window->Model().Data.LayoutHeader.Tate);
    window->Model().Modified = false;
}

// The limit is in bytes, as the layout keeps the name: an eleventh full-width character isn't taken, rather than
// cut from what is saved.
TEST_F(EditorTools, TheNameDialogTakesNoMoreThanTheLayoutKeeps) {
    const auto window = Open();
    const MessageScript boxes;
    const QString typed = QString::fromUtf8("阪神ジュベナイルＦ出走");
    InDialog([&] { Trigger(*window, "MI_New"); },
             [&](QWidget& dialog) {
                 auto* name = dialog.findChild<QLineEdit*>("E_Name");
                 for (const QChar character : typed) name->insert(character);
                 EXPECT_EQ(name->text(), typed.left(10));
                 QTest::mouseClick(dialog.findChild<QPushButton*>("B_OK"), Qt::LeftButton);
             });
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(window->Model().FileName, "阪神ジュベナイルＦ出.cde"_t);
    window->Model().Modified = false;
}

TEST_F(EditorTools, TheArrowsBesideANumberStepItWithinItsRange) {
    const auto window = OpenWithATable("矢印"_t);
    LayoutModel& model = window->Model();
    auto* width = window->findChild<UpDown*>("UD_TableSizeX");
    ASSERT_TRUE(width->isVisible());
    const int before = model.Table(3).SizeX;
    QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(width->width() / 2, 2));
    EXPECT_EQ(model.Table(3).SizeX, before + 4);
    QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(width->width() / 2, width->height() - 2));
    EXPECT_EQ(model.Table(3).SizeX, before);

    // An item that sizes itself has no arrows for its size.
    window->PlaceItem("1A03馬名"_t, false);
    EXPECT_FALSE(window->findChild<UpDown*>("UD_ItemWidth")->isEnabled());
    auto* length = window->findChild<UpDown*>("UD_ItemLength");
    EXPECT_EQ(length->Max(), 36);
    QTest::mouseClick(length, Qt::LeftButton, {}, QPoint(length->width() / 2, 2));
    EXPECT_EQ(model.Item(model.Selected.front()).Length, 36);
    model.Modified = false;
}

// The basic page writes into the layout's header as it is typed in and chosen, within the bounds of each field; the
// columns that stay put can be as many as the tables and past runs allow, also by the arrows.
TEST_F(EditorTools, TheBasicPageWritesEachEditIntoTheLayout) {
    const auto window = Open();
    Trigger(*window, "MI_Load");
    LayoutModel& model = window->Model();
    ASSERT_TRUE(model.IsOpen());
    ASSERT_TRUE(model.Data.LayoutHeader.Tate);
    auto* tree = window->findChild<QTreeWidget*>("TV_Denma");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    const auto type = [&](const char* name, const char* text) {
        auto* edit = window->findChild<QLineEdit*>(name);
        edit->selectAll();
        edit->insert(QString::fromUtf8(text));
    };
    ASSERT_TRUE(window->findChild<QLineEdit*>("LE_KihonKakoSeiseki")->isVisible());
    const CdeHeader& header = model.Data.LayoutHeader;

    const std::pair<const char*, int> runs[] = {{"abc", 10}, {"200", 127}, {"5", 5}};
    for (const auto& [text, stored] : runs) {
        type("LE_KihonKakoSeiseki", text);
        EXPECT_EQ(header.KakoCount, stored) << text;
    }
    const int most = model.TableCount() + 5 - 3;
    type("LE_Scroll", "99");
    EXPECT_EQ(header.FixedCount, most);
    auto* arrows = window->findChild<UpDown*>("UD_Scroll");
    EXPECT_EQ(arrows->Max(), most);
    type("LE_Scroll", "0");
    type("LE_KihonKakoSeiseki", "8");
    EXPECT_EQ(arrows->Max(), most + 3);
    for (int step = 0; step < most + 5; ++step)
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 2));
    EXPECT_EQ(header.FixedCount, most + 3);
    EXPECT_EQ(window->findChild<QLineEdit*>("LE_Scroll")->text(), QString::number(most + 3));

    type("LE_KihonSize", "80");
    EXPECT_EQ(header.TableSize, 80);
    for (int t = 2; t < model.TableCount(); ++t) EXPECT_EQ(model.Table(t).SizeX, 80) << t;
    type("LE_KihonSize", "999");
    EXPECT_EQ(header.TableSize, 256);
    type("LE_KihonSize", "4");
    EXPECT_EQ(header.TableSize, 16);
    type("LE_KihonSize", "80");
    type("LE_KihonWakuSize", "9");
    EXPECT_EQ(header.WakuSize, 4);

    auto* order = window->findChild<QComboBox*>("BX_KihonKakoSeiseki");
    order->setFocus();
    QTest::keyClick(order, Qt::Key_Up);
    EXPECT_EQ(header.KakoOrder, CdeKakoOrder::NewestFirst);
    QTest::keyClick(order, Qt::Key_Down);
    EXPECT_EQ(header.KakoOrder, CdeKakoOrder::OldestFirst);
    EXPECT_TRUE(model.Modified);
    model.Modified = false;
}

TEST_F(EditorTools, TheBulkSettingsChangeWhatIsTickedOfTheSelectedItemsOnly) {
    const auto window = OpenWithATable("一括"_t);
    window->PlaceItem("1A01枠番"_t, false);
    window->PlaceItem("1A02馬番"_t, false);
    LayoutModel& model = window->Model();
    const int chosen = model.Selected.front();
    const int other = chosen == 0 ? 1 : 0;
    model.Modified = false;

    const auto tick = [](QWidget& dialog, const char* name) {
        auto* box = dialog.findChild<QCheckBox*>(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    };
    InDialog([&] { Trigger(*window, "MI_Ikkatu"); },
             [&](QWidget& dialog) {
                 tick(dialog, "CB_Box");
                 QTest::mouseClick(dialog.findChild<QPushButton*>("B_Cancel"), Qt::LeftButton);
             });
    EXPECT_FALSE(model.Modified);
    EXPECT_FALSE(model.Item(chosen).Box);

    InDialog([&] { Trigger(*window, "MI_Ikkatu"); },
             [&](QWidget& dialog) {
                 EXPECT_TRUE(dialog.findChild<QRadioButton*>("RB_SelectItem")->isChecked());
                 tick(dialog, "CB_FontColor");
                 InDialog([&] { QTest::mouseClick(dialog.findChild<QPushButton*>("P_FontColor"), Qt::LeftButton); },
                          [](QWidget& picker) {
                              dynamic_cast<QColorDialog&>(picker).setCurrentColor(Qt::red);
                              static_cast<QDialog&>(picker).accept();
                          });
                 tick(dialog, "CB_Box");
                 tick(dialog, "CB_BoxSet");
                 QTest::mouseClick(dialog.findChild<QPushButton*>("B_OK"), Qt::LeftButton);
             });
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(model.Item(chosen).FontColor, kRed);
    EXPECT_TRUE(model.Item(chosen).Box);
    EXPECT_EQ(model.Item(other).FontColor, kBlack);
    EXPECT_FALSE(model.Item(other).Box);
    model.Modified = false;
}

TEST_F(EditorTools, ABandDrawnOverTheCanvasSelectsTheItemsItTouches) {
    const auto window = OpenWithATable("帯"_t);
    window->PlaceItem("1A01枠番"_t, false);
    window->PlaceItem("1A02馬番"_t, false);
    LayoutModel& model = window->Model();
    auto* canvas = window->findChild<TEditCanvas*>("I_Edit");
    const QPoint corner(canvas->width() - 2, canvas->height() - 2);
    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    QTest::mouseMove(canvas, QPoint(1, 1));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(model.Selected.size(), 2u);
    // The tree follows the first of them.
    auto* tree = window->findChild<QTreeWidget*>("TV_Denma");
    EXPECT_EQ(tree->currentItem()->parent(), tree->topLevelItem(0)->child(3));
    model.Modified = false;
}

// What a table can't take is told and not placed; a heading of the palette, or an item of another kind of table, is
// passed over without a word.
TEST_F(EditorTools, AnItemTheTableCantTakeIsToldOrPassedOver) {
    const auto window = OpenWithATable("満"_t);
    LayoutModel& model = window->Model();
    window->PlaceItem("1D03勝負服画像"_t, false);
    ASSERT_EQ(model.ItemCount(), 1);
    const struct {
        TextView Line;
        const char* Told;  // none: passed over
    } cases[] = {
        {"1D03勝負服画像"_t, "勝負服画像は、すでに配置されています。"},
        {"1A00---出走馬情報---"_t, nullptr},
        {"0A01開催年"_t, nullptr},
    };
    for (const auto& c : cases) {
        const MessageScript boxes;
        window->PlaceItem(c.Line, false);
        EXPECT_EQ(boxes.Messages(), c.Told ? Lines{Text::FromUtf8(c.Told)} : Lines{}) << c.Line;
        EXPECT_EQ(model.ItemCount(), 1) << c.Line;
    }
    for (int i = 1; i < 100; ++i) window->PlaceItem("1A01枠番"_t, false);
    ASSERT_EQ(model.ItemCount(), 100);
    const MessageScript boxes;
    window->PlaceItem("1A02馬番"_t, false);
    EXPECT_EQ(boxes.Messages(), Lines{"このテーブルには、これ以上、アイテムは追加できません。"_t});
    EXPECT_EQ(model.ItemCount(), 100);
    model.Modified = false;
}

// A double-click on an empty place of the canvas places the palette's chosen line there; one on an item, which its
// press selects, places nothing.
TEST_F(EditorTools, ADoubleClickOnTheCanvasPlacesTheChosenLineWhereItIs) {
    const auto window = OpenWithATable("点"_t);
    LayoutModel& model = window->Model();
    auto* palette = window->findChild<QListWidget*>("LB_Item");
    ClickRow(*palette, 1);  // 1A01, under its heading
    auto* canvas = window->findChild<TEditCanvas*>("I_Edit");
    ASSERT_EQ(model.Zoom, 2.0);
    const QPoint at(12, 6);
    QCursor::setPos(canvas->mapToGlobal(at));
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
    ASSERT_EQ(model.ItemCount(), 1);
    EXPECT_EQ(model.Item(0).Code, "1A01"_t);
    EXPECT_EQ(std::tie(model.Item(0).X, model.Item(0).Y), std::tuple(6, 3));
    QCursor::setPos(canvas->mapToGlobal(at + QPoint(2, 2)));
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, at + QPoint(2, 2));
    EXPECT_EQ(model.ItemCount(), 1);
    EXPECT_EQ(model.Selected, std::vector<int>{0});
    model.Modified = false;
}

// The text and outline colours picked for an item are those of the next item placed, as its size is; a pick cancelled
// keeps the colour and still counts as an edit.
TEST_F(EditorTools, TheColoursPickedForAnItemAreThoseOfTheNextOne) {
    const auto window = OpenWithATable("色"_t);
    LayoutModel& model = window->Model();
    window->PlaceItem("1A01枠番"_t, false);
    ASSERT_EQ(model.Selected, std::vector<int>{0});
    const auto pick = [&](const char* button, std::optional<QColor> chosen) {
        InDialog([&] { QTest::mouseClick(window->OptionWindow().findChild<QPushButton*>(button), Qt::LeftButton); },
                 [&](QWidget& picker) {
                     if (!chosen) return static_cast<QDialog&>(picker).reject();
                     dynamic_cast<QColorDialog&>(picker).setCurrentColor(*chosen);
                     static_cast<QDialog&>(picker).accept();
                 });
    };
    pick("P_ItemFontColor", QColor(0x12, 0x34, 0x56));
    pick("P_ItemFuchiColor", QColor(0x65, 0x43, 0x21));
    EXPECT_EQ(model.Item(0).FontColor, Color{0x563412});
    EXPECT_EQ(model.Item(0).FuchiColor, Color{0x214365});
    model.Modified = false;
    pick("P_ItemFontColor", std::nullopt);
    EXPECT_EQ(model.Item(0).FontColor, Color{0x563412});
    EXPECT_TRUE(model.Modified);

    window->PlaceItem("1A02馬番"_t, false);
    ASSERT_EQ(model.ItemCount(), 2);
    const CdeItemRecord& next = model.Item(model.Selected.front());
    EXPECT_EQ(next.Code, "1A02"_t);
    EXPECT_EQ(next.FontColor, Color{0x563412});
    EXPECT_EQ(next.FuchiColor, Color{0x214365});
    model.Modified = false;
}

// A table past the 99 that a layout offers is told and not added, by the toolbar and by the menu's insert alike.
TEST_F(EditorTools, ATablePastTheLimitIsToldAndNotAdded) {
    const auto window = Open();
    window->NewLayout("多"_t, false);
    LayoutModel& model = window->Model();
    while (model.TableCount() < kTableLimit) Trigger(*window, "SB_TableAdd");
    ClickNode(*window, 3);
    for (const char* command : {"SB_TableAdd", "SB_TableInsert"}) {
        const MessageScript boxes;
        Trigger(*window, command);
        EXPECT_EQ(boxes.Messages(), Lines{"これ以上、テーブルは追加できません。"_t}) << command;
        EXPECT_EQ(model.TableCount(), kTableLimit) << command;
    }
    model.Modified = false;
}

TEST_F(EditorTools, TableCommandsKeepTheTreeInStepWithTheTablesAndTheirItems) {
    const auto window = OpenWithATable("木"_t);
    window->PlaceItem("1A01枠番"_t, false);
    Trigger(*window, "SB_TableAdd");
    LayoutModel& model = window->Model();
    auto* tree = window->findChild<QTreeWidget*>("TV_Denma");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    const auto expect_in_step = [&] {
        ASSERT_EQ(root->childCount(), model.TableCount());
        for (int t = 0; t < model.TableCount(); ++t) {
            EXPECT_EQ(root->child(t)->text(0), ToQString(model.Table(t).Name)) << t;
            EXPECT_EQ(root->child(t)->childCount(), static_cast<int>(model.ItemsOf(t).size())) << t;
        }
    };
    expect_in_step();
    EXPECT_EQ(tree->currentItem(), root->child(4));  // the new table is chosen

    ClickNode(*window, 3);
    Trigger(*window, "SB_TableDown");
    expect_in_step();
    EXPECT_EQ(root->child(4)->childCount(), 1);
    EXPECT_EQ(tree->currentItem(), root->child(4));
    Trigger(*window, "SB_TableUp");
    expect_in_step();
    EXPECT_EQ(root->child(3)->childCount(), 1);
    EXPECT_EQ(tree->currentItem(), root->child(3));
    Trigger(*window, "SB_TableDown");

    ClickNode(*window, 2);
    Trigger(*window, "SB_TableInsert");
    expect_in_step();
    EXPECT_EQ(model.CurrentTable, 2);
    Trigger(*window, "SB_TableDelete");
    expect_in_step();
    EXPECT_EQ(root->child(2)->text(0), QString::fromUtf8("*過去成績"));

    // The menu's delete takes the table chosen in the tree, with its items.
    ClickNode(*window, 4);
    Trigger(*window, "MI_Delete");
    expect_in_step();
    EXPECT_EQ(model.TableCount(), 4);
    EXPECT_EQ(model.ItemCount(), 0);
    model.Modified = false;
}

}  // namespace
}  // namespace sorvanedit
