#include <gmock/gmock.h>

#include <QComboBox>
#include <QFileDialog>
#include <QTest>

#include <fstream>

#include "common/controls/tab_strip.h"
#include "platform/ui/qt_text.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/shell/settings/option_form.h"
#include "sorvan/store/check_line_builder.h"
#include "sorvan/store/check_list.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

using testing::ElementsAre;

constexpr int kDataTab = 1;

// A folder laid out as Brantic's: its program, its settings with sharing at line 17, its from-times, a betting book
// and a list of favourites.
class DataSharing : public testing::Test, public RunningProgram {
protected:
    // The own store has a schedule, which the main window shows again when sharing ends.
    DataSharing() {
        UseSampleStore();
        Start();
        MakeBrantic('1');
        SaveLines(State().Roots.DataFolder / "ZebFdate.dat", {"own"});
    }
    void MakeBrantic(char sharing) {
        SaveFile(Brantic / "Brantic.exe", "");
        Lines settings(18, Text("0"));
        settings[17] = Text(1, sharing);
        SaveLines(Brantic / "Data" / "User" / "Option.dat", settings);
        SaveLines(Brantic / "Data" / "Fromdate.dat", {"20251101000000", "20251102000000"});
        SaveLines(Brantic / "Data" / "User" / "Blst2025.dat", {"2025112305050611"
                                                               "00001000"
                                                               "07  "
                                                               "       "
                                                               "0034"});
        Text favourite = "2021100001" + Text(18, ' ');
        favourite += Text(161 - favourite.Length(), ' ') + "0";
        SaveLines(Brantic / "Data" / "User" / "List.dat", {"index", favourite});
    }
    // Ticks or clears the box on the data page, picking Brantic's program when asked to; then stores the choice.
    void ClickSharing(bool picks, const std::function<void(QWidget&)>& after = {}) {
        InDialog([&] { Command("MI_KihonSettei"); },
                 [&](QWidget& dialog) {
                     ClickCell(FindIn<TabStrip>(dialog, "SG_KihonTab"), {kDataTab, 0});
                     if (picks) {
                         InDialog(
                             [&] { ClickButton(dialog, "BB_Kyouyou"); },
                             [&](QWidget& chooser) {
                                 dynamic_cast<QFileDialog&>(chooser).selectFile(ToQString(Brantic / "Brantic.exe"));
                                 QMetaObject::invokeMethod(&chooser, "accept");
                             });
                     } else {
                         ClickButton(dialog, "BB_Kyouyou");
                     }
                     if (after) after(dialog);
                     ClickButton(dialog, "GB_Close");
                 });
    }
    Path Brantic = Home / "Brantic";
    Path FromTimes() { return State().Roots.DataFolder / "ZebFdate.dat"; }
    Path Backup() { return State().Roots.DataFolder / "ZebFdate.bak"; }
};

TEST_F(DataSharing, SwitchesOnConvertingBranticsDataAndOffAgain) {
    Messages.WillAnswer(Answer::Yes);
    ClickSharing(true, [](QWidget& dialog) {
        EXPECT_FALSE(FindIn<QWidget>(dialog, "GB_Cancel").isEnabled());
        EXPECT_FALSE(FindIn<QWidget>(dialog, "BB_Kyouyou").isEnabled());
    });
    const Lines said = Messages.TakeMessages();
    ASSERT_EQ(said.size(), 6U);
    EXPECT_EQ(
        said[1],
        "BranticとQuilletのデータ共用を設定しました。\n今後、通常蓄積データのダウンロードは、Quilletでのみ行うことができます。"_t);
    EXPECT_EQ(said[2], "Branticの馬券帳、お気に入り馬データをQuillet用データにコンバートしますか？"_t);
    EXPECT_EQ(said[4], "1頭のお気に入り馬データをコンバートしました。"_t);
    EXPECT_EQ(said[5], "コンバートが完了しました。"_t);

    EXPECT_TRUE(State().Roots.Kyouyou);
    EXPECT_EQ(State().Roots.DataRoot, Brantic / "Data");
    EXPECT_EQ(ReadLines(FromTimes()), (Lines{"00000000000000", "20251101000000", "20251102000000"}));
    EXPECT_EQ(ReadLines(Backup()), Lines{"own"});
    ASSERT_TRUE(FileExists(BakenTicketFile(State().Roots.UserFolder, "2025112305050611")));
    const Lines watched = ReadLines(Shared().Store.Paths().CheckList());
    ASSERT_FALSE(watched.empty());
    EXPECT_EQ(FindCheckGroupe(watched[0], "2021100001"), 1);

    ClickSharing(false);
    EXPECT_FALSE(State().Roots.Kyouyou);
    EXPECT_EQ(State().Roots.DataRoot, State().Roots.DataFolder);
    EXPECT_FALSE(FileExists(FromTimes()));
    EXPECT_EQ(ReadLines(Backup()).front(), "00000000000000");
}

// Favourites beyond the most that can be watched are said to be left out; a watched list that isn't whole is left as it
// is, and said, and no word of completion follows.
TEST_F(DataSharing, AConversionSaysWhatItCouldNotConvert) {
    Lines list = ReadLines(Shared().Store.Paths().CheckList());
    for (int n = 0; n < kMaxCheckHorses - 1; ++n) {
        const auto added =
            AddCheckLine(list, CheckLine(MakeCheckHorseLine(Shared().Store, {2, Format("20201{:05}", n), {}})));
        ASSERT_EQ(added, AddResult::Added);
    }
    SaveLines(Shared().Store.Paths().CheckList(), list);
    Text another = "2021100002" + Text(18, ' ');
    another += Text(161 - another.Length(), ' ') + "0";
    const Path favourites = Brantic / "Data" / "User" / "List.dat";
    SaveLines(favourites, {ReadLines(favourites)[0], ReadLines(favourites)[1], another});
    Messages.WillAnswer(Answer::Yes);
    ClickSharing(true);
    Lines said = Messages.TakeMessages();
    ASSERT_EQ(said.size(), 6U);
    EXPECT_EQ(said[4],
              "1頭のお気に入り馬データをコンバートしました。\n"
              "最大登録数（500）を超えたため、すべてのデータをコンバートできませんでした。"_t);
    EXPECT_EQ(said[5], "コンバートが完了しました。"_t);

    ClickSharing(false);
    Messages.TakeMessages();
    list = ReadLines(Shared().Store.Paths().CheckList());
    list.pop_back();
    SaveLines(Shared().Store.Paths().CheckList(), list);
    Messages.WillAnswer(Answer::Yes);
    ClickSharing(true);
    said = Messages.TakeMessages();
    EXPECT_EQ(said.back(), "データ内容が、正しくありません。\n\n"_t + ToText(Shared().Store.Paths().CheckList()));
    EXPECT_EQ(ReadLines(Shared().Store.Paths().CheckList()), list);
}

// The own from-times, which came from Brantic, must go with the sharing: left behind, the next download would take
// them for the own store's and never fetch what it lacks.
TEST_F(DataSharing, SharingStaysOnWhileItsFromTimesCantBeRemoved) {
    Messages.WillAnswer(Answer::No);
    ClickSharing(true);
    ASSERT_TRUE(State().Roots.Kyouyou);
    Messages.TakeMessages();
    const Path from_times = FromTimes();
    {
        // Held open by another program.
        const FileWatch held([&](FileAccess access, const Path& path) {
            if (access != FileAccess::Remove || path != from_times) return;
            std::filesystem::remove(path);
            std::filesystem::create_directories(path / "held");
        });
        InDialog([&] { Command("MI_KihonSettei"); },
                 [&](QWidget& dialog) {
                     ClickCell(FindIn<TabStrip>(dialog, "SG_KihonTab"), {kDataTab, 0});
                     ClickButton(dialog, "BB_Kyouyou");
                     ClickButton(dialog, "GB_Close");
                     EXPECT_TRUE(dialog.isVisible()) << "the choice isn't stored";
                     static_cast<QDialog&>(dialog).reject();
                 });
    }
    EXPECT_TRUE(State().Roots.Kyouyou);
    const Lines said = Messages.TakeMessages();
    EXPECT_TRUE(said.size() == 1 && said[0].Contains(ToText(from_times))) << testing::PrintToString(said);
}

// While Brantic's data is converted the program works in Brantic's store. The session's end that comes meanwhile closes
// the first set-up once the conversion is over, so that its choice is stored on the own store given back, not on the
// way and then undone.
TEST_F(DataSharing, TheSessionsEndDuringAConversionStoresTheSetUpAfterIt) {
    Messages.WillAnswer(Answer::Yes);
    bool ended = false;
    const FileWatch in_conversion([&](FileAccess access, const Path&) {
        if (access != FileAccess::Write || ended || State().Roots.DataRoot != Brantic / "Data") return;
        ended = true;
        Main().EndSession();
    });
    TOptionForm set_up(Shared(), SettingsMode::SetUp, {}, &Main());
    InDialog([&] { set_up.exec(); },
             [&](QWidget& dialog) {
                 InDialog([&] { ClickButton(dialog, "BB_Kyouyou"); },
                          [&](QWidget& chooser) {
                              dynamic_cast<QFileDialog&>(chooser).selectFile(ToQString(Brantic / "Brantic.exe"));
                              QMetaObject::invokeMethod(&chooser, "accept");
                          });
                 EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
             });
    ASSERT_TRUE(ended);
    EXPECT_TRUE(State().Roots.Kyouyou);
    EXPECT_EQ(State().Roots.DataRoot, Brantic / "Data");
    EXPECT_EQ(ReadLines(FromTimes()).front(), "00000000000000");
}

TEST_F(DataSharing, ABranticThatDoesntShareOrHasNoDataOrACancelledChoiceLeavesSharingOff) {
    MakeBrantic('0');
    ClickSharing(true);
    EXPECT_THAT(Messages.TakeMessages().back(),
                "Brantic（Ver2.14以降）の設定ウインドウで、Quilletとのデータ共用をチェックして下さい。"_t);
    EXPECT_FALSE(State().Roots.Kyouyou);
    EXPECT_EQ(ReadLines(FromTimes()), Lines{"own"});

    MakeBrantic('1');
    RemoveFile(Brantic / "Data" / "Fromdate.dat");
    ClickSharing(true);
    EXPECT_THAT(Messages.TakeMessages().back(),
                "Branticのデータがないため、データ共用を設定できません。\n"
                "Branticのデータベースモードで、データのセットアップを行って下さい。"_t);
    EXPECT_FALSE(State().Roots.Kyouyou);

    InDialog([&] { Command("MI_KihonSettei"); },
             [&](QWidget& dialog) {
                 ClickCell(FindIn<TabStrip>(dialog, "SG_KihonTab"), {kDataTab, 0});
                 InDialog([&] { ClickButton(dialog, "BB_Kyouyou"); },
                          [](QWidget& chooser) { static_cast<QDialog&>(chooser).reject(); });
                 EXPECT_FALSE(FindIn<QAbstractButton>(dialog, "BB_Kyouyou").isChecked());
                 ClickButton(dialog, "GB_Close");
             });
    EXPECT_FALSE(State().Roots.Kyouyou);
}

// The folder is kept in CP932: one that it can't spell would be lost at the next start, with sharing set up.
TEST_F(DataSharing, ABranticFolderThatCP932CannotSpellIsRefused) {
    Brantic = Home / ToPath(QString::fromUtf8("Brantic José"));
    MakeBrantic('1');
    ClickSharing(true);
    EXPECT_THAT(
        Messages.TakeMessages(),
        ElementsAre(testing::_,
                    Format("Branticをインストールしたフォルダの名前に、Quilletで扱えない文字が含まれているため、"
                           "データ共用を設定できません。\n\n{}",
                           FolderText(Brantic))));
    EXPECT_FALSE(State().Roots.Kyouyou);
    EXPECT_EQ(ReadLines(FromTimes()), Lines{"own"});
}

TEST_F(DataSharing, BranticsFromTimesGoneByTheUpdateLeaveSharingOff) {
    Messages.WillAnswer(Answer::No);
    ClickSharing(true, [&](QWidget&) { RemoveFile(Brantic / "Data" / "Fromdate.dat"); });
    EXPECT_EQ(Messages.TakeMessages().back(),
              "ファイルがありません。\nデータ共用設定を解除しました。"_t + ToText(Brantic / "Data" / "Fromdate.dat"));
    EXPECT_FALSE(State().Roots.Kyouyou);
    EXPECT_EQ(ReadLines(FromTimes()), Lines{"own"});
}

TEST_F(DataSharing, TheScheduleShowsTheDaysOfTheStoreInUse) {
    State().Settings.AutoDownload = false;  // which would list the years anew by itself
    Messages.WillAnswer(Answer::No);
    SaveLines(Brantic / "Data" / "Nittei" / "N2024a.dat", {"010506*", "0105060101" + Text(40, ' ') + "C999"});
    const auto& years = Find<QComboBox>("BX_Year");
    ClickSharing(true);
    Command("MI_Nittei");
    EXPECT_EQ(years.currentText(), "2024年");
    ClickSharing(false);
    EXPECT_EQ(years.currentText(), "2025年");
    EXPECT_EQ(Find<StringGrid>("SG_Nittei").Cell(0, 1), "12月 7日");
}

// Brantic may change its store while sharing is off: taking it up again shows what is there now.
TEST_F(DataSharing, BranticsStoreTakenUpAgainIsReadAnew) {
    State().Settings.AutoDownload = false;  // the schedule's race-day download would look at the disk anyway
    Messages.WillAnswer(Answer::No);
    const Path schedule = Brantic / "Data" / "YS" / "YS2025.dat";
    SaveLines(schedule, {"before"});
    const DataStore& store = Shared().Store;
    ClickSharing(true);
    ASSERT_EQ(store.File(store.Paths().YearSchedule("2025"))->Line(0), "before");

    ClickSharing(false);
    std::ofstream(schedule, std::ios::binary) << "after\r\n";
    ClickSharing(true);
    ASSERT_TRUE(State().Roots.Kyouyou);
    EXPECT_EQ(store.File(store.Paths().YearSchedule("2025"))->Line(0), "after");
}

}  // namespace
}  // namespace sorvan
