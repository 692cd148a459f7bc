#include <gmock/gmock.h>

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <set>

#include "common/controls/tab_strip.h"
#include "platform/clock.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/qt_text.h"
#include "sorvan/state/ipat_profiles.h"
#include "sorvan/state/option_file.h"
#include "sorvan/state/product.h"
#include "sorvan/state/users.h"
#include "sorvan/store/jouken.h"
#include "sorvan/windows/small_services.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

void Type(QWidget& dialog, const QString& edit_name, const QString& text) {
    auto& edit = FindIn<QLineEdit>(dialog, edit_name);
    edit.selectAll();
    edit.insert(text);
}

void TypeIntoCell(StringGrid& grid, GridCell cell, const QString& text) {
    grid.Select(cell);
    grid.OpenEditor();
    grid.findChild<QLineEdit*>()->insert(text);
    grid.CloseEditor();
}

void GoToTab(QWidget& dialog, int tab) {
    ClickCell(FindIn<TabStrip>(dialog, "SG_KihonTab"), {tab, 0});
}

class Settings : public testing::Test {
protected:
    Settings() { program_.Start(); }

    // Works the dialog, and leaves it by the button.
    void Edit(const QString& command, const std::function<void(QWidget&)>& work, const QString& button = "GB_Close") {
        InDialog([&] { program_.Command(command); },
                 [&](QWidget& dialog) {
                     work(dialog);
                     ClickButton(dialog, button);
                 });
    }
    // The near-distance table's page, with a row of 800 m that sorts last, as text.
    void EditNearDistances(const std::function<void(QWidget&, StringGrid&)>& work) {
        Current().KinkyoriTable[0] = {800, 800, 1000};
        Edit("MI_KihonSettei", [&](QWidget& dialog) {
            GoToTab(dialog, 7);
            work(dialog, FindIn<StringGrid>(dialog, "SG_Kinkyori"));
        });
    }
    void Restart() {
        program_.Close();
        program_.Start();
    }
    Options& Current() { return program_.State().Settings; }

    RunningProgram program_;
};

TEST_F(Settings, EachBoxEditsAnOptionOfItsOwn) {
    QStringList boxes;
    Edit("MI_KihonSettei", [&](QWidget& dialog) {
        for (auto* box : dialog.findChildren<GlyphCheckBox*>()) {
            // Data sharing is no option, but a choice of folders.
            if (box->isEnabled() && box->objectName() != "BB_Kyouyou") boxes << box->objectName();
        }
    });
    const Options before = Current();
    const std::string before_bytes = EncodeOptions(before);
    std::set<std::ptrdiff_t> changed;
    for (const QString& box : boxes) {
        Current() = before;
        Edit("MI_KihonSettei", [&](QWidget& dialog) { ClickButton(dialog, box); });
        changed.insert(std::ranges::mismatch(before_bytes, EncodeOptions(Current())).in1 - before_bytes.begin());
    }
    EXPECT_EQ(std::ssize(changed), boxes.size());
    EXPECT_FALSE(changed.contains(std::ssize(before_bytes)));
}

TEST_F(Settings, UpdateSurvivesARestartAndCancelChangesNothing) {
    const auto work = [](QWidget& dialog) {
        Type(dialog, "SE_GridSize", "1.25");
        Type(dialog, "SE_Ctrl", "2.5");
        GoToTab(dialog, 3);
        ChooseItem(dialog, "BX_IkouSeiseki", 0);
        GoToTab(dialog, 6);
        ClickButton(dialog, "GB_ColorMinus");
        ChooseItem(dialog, "BX_Color", 4);
        InDialog(
            [&] {
                ClickCell(FindIn<StringGrid>(dialog, "SG_Color"), {1, 16});
            },
            [](QWidget& colors) {
                dynamic_cast<QColorDialog&>(colors).setCurrentColor(Qt::red);
                static_cast<QDialog&>(colors).accept();
            });
        GoToTab(dialog, 8);
        ClickButton(dialog, "BB_VersionCheck");
    };
    Edit("MI_KihonSettei", work, "GB_Cancel");
    EXPECT_EQ(Current(), Options());

    Edit("MI_KihonSettei", work);
    EXPECT_EQ(program_.State().AtStart.GridScale, 1);
    Restart();
    EXPECT_EQ(program_.State().AtStart.GridScale, 1.25);
    EXPECT_EQ(Current().CtrlSizePercent, 100);
    EXPECT_EQ(Current().IkouSeiseki, 1);
    EXPECT_EQ(Current().DenmaCommentColor, Color{0x00EFEF});
    EXPECT_EQ(Current().ColorTable[70], kRed);
    EXPECT_TRUE(Current().NoVersionCheck);
}

// Tab walks each page as it reads: down the left column, then down the right one.
TEST_F(Settings, TabWalksEachPageDownItsLeftColumnThenItsRightOne) {
    Edit(
        "MI_KihonSettei",
        [&](QWidget& dialog) {
            auto& tabs = FindIn<TabStrip>(dialog, "SG_KihonTab");
            for (int tab = 0; tab < tabs.ColCount(); ++tab) {
                GoToTab(dialog, tab);
                const QWidget* page = dialog.findChild<QStackedWidget*>()->currentWidget();
                std::vector<std::tuple<bool, int, int, QString>> walked;
                for (QWidget* w = tabs.nextInFocusChain(); w != &tabs; w = w->nextInFocusChain()) {
                    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&dialog) || !page->isAncestorOf(w))
                        continue;
                    const QPoint at = w->mapTo(&dialog, QPoint(0, 0));
                    walked.emplace_back(at.x() >= dialog.width() / 2, at.y(), at.x(), w->objectName());
                }
                SCOPED_TRACE(tabs.TabCaption(tab).Bytes());
                for (std::size_t k = 1; k < walked.size(); ++k) {
                    EXPECT_LT(walked[k - 1], walked[k])
                        << std::get<3>(walked[k - 1]).toStdString() << " then " << std::get<3>(walked[k]).toStdString();
                }
            }
        },
        "GB_Cancel");
}

TEST_F(Settings, TheBetPanelStepsByTheNewUnitAtOnce) {
    Edit("MI_KihonSettei", [](QWidget& dialog) {
        GoToTab(dialog, 4);
        Type(dialog, "SE_Tani", "5");
    });
    QTest::mouseClick(&program_.Find("UD_Kingaku"), Qt::LeftButton, {}, {5, 2});
    EXPECT_EQ(program_.Find<NumericEdit>("SE_Kingaku").Value(), 15);
}

TEST_F(Settings, AnEmptiedOrReversedNearDistanceHarmsNoOtherRow) {
    EditNearDistances([](QWidget& dialog, StringGrid& grid) {
        TypeIntoCell(grid, {0, 1}, "");      // 1150
        TypeIntoCell(grid, {1, 2}, "9000");  // 1200
        ClickCell(grid, {2, 3});             // 1300
        QTest::mouseClick(&FindIn<QWidget>(dialog, "UD_Kinkyori"), Qt::LeftButton, {}, {5, 2});
    });
    const auto& table = Current().KinkyoriTable;
    EXPECT_EQ(GetKinkyori(table, 1150), std::nullopt);
    EXPECT_EQ(GetKinkyori(table, 1200), (KinkyoriEntry{1200, 1000, 1500}));
    EXPECT_EQ(GetKinkyori(table, 1300), (KinkyoriEntry{1300, 1150, 1700}));
    EXPECT_EQ(GetKinkyori(table, 800), (KinkyoriEntry{800, 800, 1000}));
}

TEST_F(Settings, ANearDistanceCellThatIsNotANumberKeepsItsValue) {
    EditNearDistances([](QWidget&, StringGrid& grid) {
        TypeIntoCell(grid, {0, 1}, "abc");    // 1150
        TypeIntoCell(grid, {1, 2}, "1l00");   // 1200
        TypeIntoCell(grid, {2, 3}, "99999");  // 1300
    });
    Restart();
    const auto& table = Current().KinkyoriTable;
    EXPECT_EQ(GetKinkyori(table, 1150), (KinkyoriEntry{1150, 1000, 1400}));
    EXPECT_EQ(GetKinkyori(table, 1200), (KinkyoriEntry{1200, 1000, 1500}));
    EXPECT_EQ(GetKinkyori(table, 1300), (KinkyoriEntry{1300, 1150, 1600}));
}

// An input method gives full-width digits; they are the number they show.
TEST_F(Settings, ANearDistanceTypedInFullWidthDigitsIsThatNumber) {
    EditNearDistances([](QWidget& dialog, StringGrid& grid) {
        TypeIntoCell(grid, {1, 2}, "１１００");  // 1200
        TypeIntoCell(grid, {2, 3}, "１８００");  // 1300
        QTest::mouseClick(&FindIn<QWidget>(dialog, "UD_Kinkyori"), Qt::LeftButton, {}, {5, 2});
    });
    const auto& table = Current().KinkyoriTable;
    EXPECT_EQ(GetKinkyori(table, 1200), (KinkyoriEntry{1200, 1100, 1500}));
    EXPECT_EQ(GetKinkyori(table, 1300), (KinkyoriEntry{1300, 1150, 1900}));
}

TEST_F(Settings, AnEmptyNearDistanceRowSaysSoAndTakesANewEntry) {
    EditNearDistances([](QWidget&, StringGrid& grid) {
        int row = 1;
        while (row < grid.RowCount() && grid.Cell(0, row) != "未設定"_t) ++row;
        ASSERT_LT(row, grid.RowCount());
        EXPECT_EQ(grid.Cell(1, row), "");
        TypeIntoCell(grid, {0, row}, "3900");
        TypeIntoCell(grid, {1, row}, "3000");
        TypeIntoCell(grid, {2, row}, "4000");
    });
    const auto& table = Current().KinkyoriTable;
    EXPECT_EQ(GetKinkyori(table, 3900), (KinkyoriEntry{3900, 3000, 4000}));
    EXPECT_EQ(std::ranges::count(table, -1, &KinkyoriEntry::Kyori), 9);
}

TEST_F(Settings, TheChosenUserTakesOverAtTheNextStart) {
    const Text first = program_.State().UserId;
    Edit("MI_User", [](QWidget& dialog) {
        for (int i = 0; i < 10; ++i) ClickButton(dialog, "GB_AddUser");
        Type(dialog, "E_UserName", " 太郎");
        ClickButton(dialog, "GB_RenameUser");
    });
    EXPECT_THAT(program_.Messages.Messages(), ElementsAre("これ以上、追加できません。"_t,
                                                          "ユーザーを切り替えた場合は、Quilletを再起動して下さい。"_t));
    EXPECT_EQ(program_.State().UserId, first);
    Restart();
    const Lines list = ReadLines(UserListFile(program_.State().Roots));
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[9], "*" + program_.State().UserId + " 太郎"_t);
}

TEST_F(Settings, AnEmptyUserListIsSaidAndTheUserPageTakesNoChange) {
    SaveLines(UserListFile(program_.State().Roots), {});
    Edit("MI_User", [&](QWidget& dialog) {
        EXPECT_THAT(program_.Messages.TakeMessages(),
                    ElementsAre("ユーザー設定データがありません。\nQuilletを再起動して下さい。"_t));
        for (const char* control : {"BX_User", "E_UserName", "GB_AddUser", "GB_RenameUser"})
            EXPECT_FALSE(FindIn<QWidget>(dialog, control).isEnabled()) << control;
    });
    EXPECT_THAT(ReadLines(UserListFile(program_.State().Roots)), testing::IsEmpty());
}

// The box takes none of them, and what it held before stays, shown as CP932 keeps it.
TEST_F(Settings, AUserNameThatCP932CannotHoldIsRefused) {
    Edit("MI_User", [](QWidget& dialog) {
        for (const char* name : {"〜太郎?", "José", "花子♥", "😀"}) {
            Type(dialog, "E_UserName", QString::fromUtf8(name));
            EXPECT_EQ(FindIn<QLineEdit>(dialog, "E_UserName").text(), QString::fromUtf8("～太郎?")) << name;
            ClickButton(dialog, "GB_RenameUser");
        }
    });
    EXPECT_THAT(program_.Messages.Messages(), ElementsAre("ユーザーを切り替えた場合は、Quilletを再起動して下さい。"_t));
    EXPECT_THAT(ReadLines(UserListFile(program_.State().Roots)),
                ElementsAre("*" + program_.State().UserId + "～太郎?"_t));
}

TEST_F(Settings, TemplatesAreStoredAsTypedWithoutBlankOnes) {
    const Path file = program_.State().Roots.UserFolder / "Template.dat";
    Edit("MI_Template", [](QWidget& dialog) {
        auto& grid = FindIn<StringGrid>(dialog, "SG_Template");
        for (const char* text : {" 出遅れ ", "  ", "不\r\n利"}) {
            ClickButton(dialog, "GB_TamplateAdd");
            TypeIntoCell(grid, grid.Current(), text);
        }
    });
    EXPECT_THAT(ReadLines(file), ElementsAre(" 出遅れ "_t, "不利"_t));
    Edit("MI_Template", [](QWidget& dialog) { ClickButton(dialog, "GB_TemplateDelete"); });
    EXPECT_THAT(ReadLines(file), ElementsAre("不利"_t));
    Edit("MI_Template", [](QWidget& dialog) { ClickButton(dialog, "GB_TemplateDelete"); });
    EXPECT_EQ(ReadFile(file), "");
}

TEST_F(Settings, AllIPATProfilesAreCheckedAndTheChosenOneComesBack) {
    Edit("MI_IPATSettei", [&](QWidget& dialog) {
        for (const char* login : {"E_IPAT1", "E_IPAT2", "E_IPAT3", "E_IPAT4"})
            EXPECT_EQ(FindIn<QLineEdit>(dialog, login).echoMode(), QLineEdit::Password) << login;
        Type(dialog, "E_IPAT1", "ｱ");
        ChooseItem(dialog, "BX_IPATUserNo", 2);
        Type(dialog, "E_IPATName", "いつもの口座です");
        Type(dialog, "E_IPAT4", "1234\n");  // as pasted
        ClickButton(dialog, "GB_Close");
        EXPECT_THAT(program_.Messages.TakeMessages(), ElementsAre("IPAT情報は、半角文字で入力して下さい。"_t));
        ChooseItem(dialog, "BX_IPATUserNo", 0);
        Type(dialog, "E_IPAT1", "");
        ChooseItem(dialog, "BX_IPATUserNo", 2);
    });
    Restart();
    EXPECT_THAT(program_.State().IPATInfo, ElementsAre(""_t, ""_t, ""_t, "1234"_t));
    EXPECT_THAT(GetFileList(program_.State().Roots.UserFolder, "User?.dat"), ElementsAre("User3.dat"_t));
    Edit("MI_IPATSettei",
         [](QWidget& dialog) { EXPECT_EQ(FindIn<QComboBox>(dialog, "BX_IPATUserNo").currentText(), "いつもの口"); });
}

// A profile that another user of the computer set is said by its name, and nothing of its login is shown.
TEST_F(Settings, AnotherUsersIPATProfileIsSaidAndNotShown) {
    WriteIPATProfile(program_.State().Roots, "ELSE", 1, {"他人口座"_t, {"ABCDEFGH", "12345678", "0001", "9"}});
    Edit("MI_IPATSettei", [&](QWidget& dialog) {
        EXPECT_THAT(
            program_.Messages.TakeMessages(),
            ElementsAre("IPAT情報「他人口座」は、別ユーザーで設定されています。\n再度、設定を行って下さい。"_t));
        ChooseItem(dialog, "BX_IPATUserNo", 1);
        EXPECT_EQ(FindIn<QComboBox>(dialog, "BX_IPATUserNo").currentText(), "IPAT情報2");
        for (const char* login : {"E_IPAT1", "E_IPAT2", "E_IPAT3", "E_IPAT4"})
            EXPECT_EQ(FindIn<QLineEdit>(dialog, login).text(), "") << login;
    });
}

// Space on a colour's row chooses it as a click does.
TEST_F(Settings, SpaceChoosesTheColourOfTheCurrentRow) {
    Edit("MI_KihonSettei", [](QWidget& dialog) {
        GoToTab(dialog, 6);
        ChooseItem(dialog, "BX_Color", 4);
        auto& colors = FindIn<StringGrid>(dialog, "SG_Color");
        colors.SetRow(16);
        InDialog([&] { QTest::keyClick(&colors, Qt::Key_Space); },
                 [](QWidget& chooser) {
                     dynamic_cast<QColorDialog&>(chooser).setCurrentColor(Qt::blue);
                     static_cast<QDialog&>(chooser).accept();
                 });
    });
    EXPECT_EQ(Current().ColorTable[70], kBlue);
}

// The version box names the program's and JV-Link's versions, and Enter presses its only button.
TEST_F(Settings, TheVersionBoxNamesBothVersionsAndClosesOnEnter) {
    InDialog([&] { program_.Command("MI_Version"); },
             [](QWidget& dialog) {
                 EXPECT_EQ(FindIn<QLabel>(dialog, "L_Version").text(), ToQString("Version " + Text(VersionText)));
                 EXPECT_EQ(FindIn<QLabel>(dialog, "L_JVLinkVersion").text(), "JV-Link Version 4.9.0");
                 QTest::keyClick(&dialog, Qt::Key_Return);
             });
}

TEST_F(Settings, AFailedSaveKeepsTheWindowAndWhatWasTyped) {
    Edit("MI_Template", [&](QWidget& dialog) {
        const FileWatch full_disk([](FileAccess, const Path& file) { throw FileError(file, "disk full"); });
        ClickButton(dialog, "GB_Close");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(program_.Messages.TakeMessages().at(0).EndsWith("disk full"));
    });
}

TEST_F(Settings, OnlyAHarmlessNameMayNameAFile) {
    for (const Text& name : Lines{" ", "a.dat", "x/y", "123456789"}) EXPECT_FALSE(CheckSaveName(name, 8)) << name;
    for (const Text& name : Lines{"A.DAT", "出馬表能"}) EXPECT_TRUE(CheckSaveName(name, 8)) << name;
    EXPECT_EQ(program_.Messages.Messages().size(), 4u);
}

// The close of betting at the turn of the day and of the year: the minute of the post time still counts as open, and
// a race of the day before is closed however late that day's post time was.
TEST(BettingClose, IsJudgedByDateAndMinuteAcrossMidnightAndTheYearsEnd) {
    struct Case {
        TextView Now;
        TextView PostTime;
        bool Open;
    };
    const Case cases[] = {
        {"20261231235900", "202612312359", true},  {"20261231235900", "202612312358", false},
        {"20261231235900", "202701010000", true},  {"20261231235900", "202612301200", false},
        {"20270101000100", "202612312359", false}, {"20270101000100", "202701010001", true},
        {"20270101000100", "202701010000", false}, {"20270101000100", "202701011005", true},
    };
    for (const Case& c : cases) {
        const FixedClock clock(c.Now);
        EXPECT_EQ(IsFutureTime(c.PostTime), c.Open) << c.Now.Bytes() << " " << c.PostTime.Bytes();
    }
}

}  // namespace
}  // namespace sorvan
