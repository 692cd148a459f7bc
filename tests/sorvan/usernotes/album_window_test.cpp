#include <gmock/gmock.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "common/records/race_line.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/ui/qt_text.h"
#include "sorvan/store/album_index.h"
#include "sorvan/windows/busy.h"
#include "tests/support/running_program.h"
#include "tests/support/widget_driver.h"

namespace sorvan {
namespace {

constexpr TextView kFeature = "2025112305050611";

QImage Picture(QColor color) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class AlbumWindowTest : public testing::Test, public RunningProgram {
protected:
    AlbumWindowTest() {
        UseSampleStore();
        Start();
        State().Settings.ShowMessage = false;
    }
    const StorePaths& Paths() { return Shared().Store.Paths(); }
    // A picture to link, as the user's own files hold one.
    Path BluePicture() {
        const Path blue = Home / "blue.png";
        Picture(Qt::blue).save(ToQString(blue));
        return blue;
    }
    // A red picture, the race's first unless told otherwise, as the album keeps one.
    void StoreAPicture(TextView race_key, int number = 0) {
        MakeFolders(*Paths().AlbumFolder(race_key));
        if (!AddAlbumKey(Paths(), number, Shared().Store.GetRecord("RA", race_key)).IsEmpty()) {
            throw std::runtime_error("The picture's key could not be added");
        }
        SaveJpegFile(*Paths().AlbumPicture(race_key, number), Picture(Qt::red), 90);
    }

    void LinkFile(const Path& file) {
        State().AlbumRaceKey = kFeature;
        InDialog([&] { ClickButton(Window(SubWindowKind::Album), "GB_Link"); },
                 [&](QWidget& dialog) {
                     auto& chooser = dynamic_cast<QFileDialog&>(dialog);
                     chooser.selectFile(ToQString(file));
                     QMetaObject::invokeMethod(&chooser, "accept");
                 });
    }

    // The album of the feature race, opened with the blue picture linked twice: its list.
    StringGrid& AlbumOfTwoPictures() {
        const Path blue = BluePicture();
        Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
        LinkFile(blue);
        LinkFile(blue);
        return FindIn<StringGrid>(Window(SubWindowKind::Album), "SG_Album");
    }
};

TEST_F(AlbumWindowTest, LinksPicturesToTheRaceAndListsThemWithTheirKeywords) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    const Path blue = BluePicture();
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    LinkFile(blue);
    LinkFile(blue);
    ToolWindow& album = Window(SubWindowKind::Album);
    auto& list = FindIn<StringGrid>(album, "SG_Album");
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Cell(5, 2), "01");
    EXPECT_FALSE(FindIn<QLabel>(album, "I_Preview").pixmap().isNull());
    const JpegPicture saved = ReadJpegFile(*Paths().AlbumPicture(kFeature, 1));
    EXPECT_EQ(saved.Error, JpegError::None);
    EXPECT_EQ(saved.Image.size(), QSize(120, 80));

    DoubleClickCell(list, {3, 1});
    ToolWindow& image = Window(SubWindowKind::Image);
    auto& keywords = FindIn<QListWidget>(image, "LB_Keyword");
    ASSERT_EQ(keywords.count(), 2);
    keywords.item(1)->setCheckState(Qt::Checked);
    FindIn<QLineEdit>(image, "E_Comment").setText("返し馬");
    ClickButton(image, "GB_Save");
    album.activateWindow();
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    EXPECT_EQ(list.Cell(6, 1), "パドック"_t);
    EXPECT_EQ(list.Cell(7, 1), "返し馬");

    ChooseItem(album, "BX_Keyword", 1);
    EXPECT_EQ(list.Cell(0, 1), "") << "no picture has the first keyword";
    ChooseItem(album, "BX_Keyword", 0);
    Messages.WillAnswer(Answer::Yes);
    ClickCell(list, {3, 1});
    ClickButton(album, "GB_Delete");
    EXPECT_FALSE(FileExists(*Paths().AlbumPicture(kFeature, 0)));
    LinkFile(blue);
    EXPECT_TRUE(FileExists(*Paths().AlbumPicture(kFeature, 0))) << "the first free number";
    EXPECT_TRUE(ListAlbumPictures(Paths(), {kFeature}).front().Keywords.empty());
}

TEST_F(AlbumWindowTest, AnEmptyAlbumSaysSoAndItsFirstPictureIsListedUnderItsYearAndCourse) {
    const Path blue = BluePicture();
    Main().OpenWindow({SubWindowKind::Album});
    ToolWindow& album = Window(SubWindowKind::Album);
    auto& year = FindIn<QComboBox>(album, "BX_Year");
    ASSERT_EQ(year.count(), 0);
    auto& list = FindIn<StringGrid>(album, "SG_Album");
    auto& remove = FindIn<QToolButton>(album, "GB_Delete");
    EXPECT_EQ(list.Cell(6, 1), "画像はありません"_t);
    EXPECT_LE(3 + list.CellFont().Width(list.Cell(6, 1)), list.ColWidth(6) - 1) << "drawn whole";
    EXPECT_FALSE(remove.isEnabled()) << "nothing to delete";
    LinkFile(blue);
    EXPECT_TRUE(remove.isEnabled());
    EXPECT_TRUE(year.isEnabled());
    EXPECT_EQ(year.currentText(), "2025");
    EXPECT_EQ(FindIn<QComboBox>(album, "BX_Jyou").currentIndex(), 4) << "東京";
    EXPECT_EQ(list.Cell(1, 1), "東京"_t);
    EXPECT_EQ(list.Cell(5, 1), "00");
}

// The album asked for a race's pictures shows them under its year and course, a place beyond the ten as その他, also
// when the album has no picture of that year.
TEST_F(AlbumWindowTest, PicturesOfARaceAreShownUnderItsYearAndCourse) {
    StoreAPicture(kFeature);
    for (const auto& [race_key, course] : {std::pair{kFeature, 4}, std::pair{TextView("2024060145050611"), 10}}) {
        Main().OpenWindow({SubWindowKind::Album, {}, {Text(race_key)}});
        ToolWindow& album = Window(SubWindowKind::Album);
        auto& courses = FindIn<QComboBox>(album, "BX_Jyou");
        EXPECT_EQ(courses.currentIndex(), course) << race_key;
        EXPECT_FALSE(courses.isEnabled()) << "the races asked for are shown";
        EXPECT_EQ(FindIn<QComboBox>(album, "BX_Year").currentText(), ToQString(race_key.Left(4))) << race_key;
        album.close();
    }
}

// Enlarged fonts take wider columns, which are measured by the font that the list shows.
TEST_F(AlbumWindowTest, TheListsTextsFitItsColumnsAtEnlargedSizes) {
    RestartEnlarged();
    StoreAPicture(kFeature);
    Main().OpenWindow({SubWindowKind::Album});
    const auto& list = FindIn<StringGrid>(Window(SubWindowKind::Album), "SG_Album");
    ASSERT_EQ(list.Cell(1, 1), "東京"_t);
    EXPECT_THAT(CellsTooNarrow(list, 2), testing::IsEmpty());
}

// Pictures from a camera are JPEG files, which are read by the album's own reader.
TEST_F(AlbumWindowTest, LinksAJpegPicture) {
    const Path green = Home / "green.JPG";
    SaveJpegFile(green, Picture(Qt::green), 90);
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    LinkFile(green);
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    const JpegPicture saved = ReadJpegFile(*Paths().AlbumPicture(kFeature, 0));
    EXPECT_EQ(saved.Error, JpegError::None);
    EXPECT_EQ(saved.Image.size(), QSize(120, 80));
    EXPECT_EQ(QColor(saved.Image.pixel(60, 40)).green(), 255);
}

// A picture that is there but can't be read, as on a drive that went away, is named and links nothing.
TEST_F(AlbumWindowTest, APictureThatCantBeReadIsSaidAndLinksNothing) {
    const Path locked = Home / "locked.jpg";
    SaveJpegFile(locked, Picture(Qt::green), 90);
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    {
        const FileWatch unreadable([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == locked) throw FileError(file, "locked");
        });
        LinkFile(locked);
    }
    const Lines said = Messages.TakeMessages();
    ASSERT_EQ(said.size(), 1U);
    EXPECT_TRUE(said[0].Contains("locked.jpg"_t)) << said[0];
    EXPECT_FALSE(FileExists(*Paths().AlbumPicture(kFeature, 0)));
}

TEST_F(AlbumWindowTest, ACourseWhosePicturesCantBeReadListsNoneOfTheCourseBefore) {
    constexpr TextView kKyotoRace = "2025112908050711";
    StoreAPicture(kFeature);
    StoreAPicture(kKyotoRace);
    Main().OpenWindow({SubWindowKind::Album});
    ToolWindow& album = Window(SubWindowKind::Album);
    auto& list = FindIn<StringGrid>(album, "SG_Album");
    ASSERT_EQ(list.Cell(1, 1), "東京"_t);
    const Path kyoto = *Paths().AlbumFolder(kKyotoRace);
    {
        const FileWatch unreadable([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file.parent_path() == kyoto && ToText(file.filename()).StartsWith("AK"))
                throw FileError(file, "locked");
        });
        ChooseItem(album, "BX_Jyou", 7);
    }
    EXPECT_EQ(Messages.TakeMessages().size(), 1U);
    EXPECT_EQ(list.Cell(1, 1), "") << "a picture of Tokyo under Kyoto";
    EXPECT_FALSE(FindIn<QToolButton>(album, "GB_Delete").isEnabled());
}

TEST_F(AlbumWindowTest, ADamagedPictureSaysSo) {
    MakeFolders(*Paths().AlbumFolder(kFeature));
    SaveFile(*Paths().AlbumPicture(kFeature, 0), "\xFF\xD8\xFF\xE0 broken");
    Main().OpenWindow({SubWindowKind::Image, ToText(*Paths().AlbumPicture(kFeature, 0))});
    EXPECT_EQ(FindIn<QLabel>(Window(SubWindowKind::Image), "I_Image").text(),
              ToQString("画像ファイルが壊れているため、表示できません。"_t));

    // One whose frame claims a picture of 40000 pixels a side is not decoded, and says why.
    const Path huge = *Paths().AlbumPicture(kFeature, 1);
    SaveJpegFile(huge, Picture(Qt::red), 90);
    std::string bytes = ReadFile(huge).value();
    const std::size_t frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    bytes.replace(frame + 5, 4, "\x9C\x40\x9C\x40");
    SaveFile(huge, bytes);
    Main().OpenWindow({SubWindowKind::Image, ToText(huge)});
    EXPECT_EQ(FindIn<QLabel>(Window(SubWindowKind::Image), "I_Image").text(),
              ToQString("画像が大きすぎるため、表示できません。"_t));

    // One deleted since it was listed is missing, not damaged.
    Main().OpenWindow({SubWindowKind::Image, ToText(*Paths().AlbumPicture(kFeature, 2))});
    EXPECT_EQ(FindIn<QLabel>(Window(SubWindowKind::Image), "I_Image").text(),
              ToQString("画像ファイルが見つかりません。"_t));

    for (int number = 0; number < 100; ++number) SaveFile(*Paths().AlbumPicture(kFeature, number), "x");
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    const Path blue = BluePicture();
    LinkFile(blue);
    EXPECT_EQ(Messages.TakeMessages().back(),
              "このレースの画像は、これ以上、登録できません。\nアルバムウインドウで、不要な画像を削除して下さい。"_t);
}

// The race's name that the album's index keeps, for a race that the store no longer holds, is shown as written.
TEST_F(AlbumWindowTest, ARaceNameWithMarkupInItIsShownAsWritten) {
    constexpr TextView kGone = "2025112405050611";
    ASSERT_TRUE(Shared().Store.GetRecord("RA", kGone).IsEmpty());
    Text race = Shared().Store.GetRecord("RA", kFeature);
    race.Overwrite(RaceLine::kRaceKey.Position, kGone);
    race.Overwrite(RaceLine::kRyakusyo3.Position, "<br>Ｘ"_t);
    MakeFolders(*Paths().AlbumFolder(kGone));
    ASSERT_TRUE(AddAlbumKey(Paths(), 0, race).IsEmpty());
    SaveJpegFile(*Paths().AlbumPicture(kGone, 0), Picture(Qt::red), 90);
    Main().OpenWindow({SubWindowKind::Image, ToText(*Paths().AlbumPicture(kGone, 0))});
    const auto& label = FindIn<QLabel>(Window(SubWindowKind::Image), "L_Race");
    EXPECT_THAT(ToText(label.text()).Bytes(), testing::HasSubstr(Text("<br>Ｘ"_t).Bytes()));
    EXPECT_TRUE(ShowsTextAsWritten(label));
}

TEST_F(AlbumWindowTest, APictureOpensTheResultAndTheCardOfItsRace) {
    StoreAPicture(kFeature);
    Main().OpenWindow({SubWindowKind::Image, ToText(*Paths().AlbumPicture(kFeature, 0))});
    ToolWindow& image = Window(SubWindowKind::Image);
    ClickButton(image, "SB_Seiseki");
    EXPECT_EQ(Window(SubWindowKind::Seiseki).ShownKey(), kFeature);
    image.activateWindow();
    ClickButton(image, "SB_Denma");
    EXPECT_EQ(State().DenmaRaceKey, kFeature);
}

TEST_F(AlbumWindowTest, AsksBeforeChosenKeywordsAndCommentGoUnsaved) {
    State().Settings.AutoSave = false;
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    StoreAPicture(kFeature);
    Main().OpenWindow({SubWindowKind::Image, ToText(*Paths().AlbumPicture(kFeature, 0))});
    ToolWindow& image = Window(SubWindowKind::Image);
    FindIn<QListWidget>(image, "LB_Keyword").item(1)->setCheckState(Qt::Checked);
    QTest::keyClicks(&FindIn<QLineEdit>(image, "E_Comment"), "4F");
    Messages.WillAnswer(Answer::Yes);
    image.close();
    EXPECT_EQ(Messages.TakeMessages(), Lines{"キーワードとコメントを保存しますか？"_t});
    const AlbumPicture saved = ListAlbumPictures(Paths(), {kFeature}).front();
    EXPECT_EQ(saved.Keywords, std::vector<int>{2});
    EXPECT_EQ(saved.Comment, "4F");
}

TEST_F(AlbumWindowTest, KeywordsAndACommentGivenBackAreNotAskedFor) {
    State().Settings.AutoSave = false;
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    StoreAPicture(kFeature);
    AlbumPicture picture = ListAlbumPictures(Paths(), {kFeature}).front();
    picture.Keywords = {2};
    picture.Comment = "4F";
    ASSERT_TRUE(SetAlbumKeywords(Paths(), picture).IsEmpty());
    Main().OpenWindow({SubWindowKind::Image, ToText(*Paths().AlbumPicture(kFeature, 0))});
    ToolWindow& image = Window(SubWindowKind::Image);
    auto& offered = FindIn<QListWidget>(image, "LB_Keyword");
    offered.item(0)->setCheckState(Qt::Checked);
    offered.item(0)->setCheckState(Qt::Unchecked);
    auto& comment = FindIn<QLineEdit>(image, "E_Comment");
    comment.setFocus();
    comment.end(false);
    QTest::keyClicks(&comment, "5");
    QTest::keyClick(&comment, Qt::Key_Backspace);
    image.close();
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
}

TEST_F(AlbumWindowTest, AKeywordThatGoesLeavesTheOthersTheirNumbers) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t, "返し馬"_t});
    StoreAPicture(kFeature);
    AlbumPicture picture = ListAlbumPictures(Paths(), {kFeature}).front();
    picture.Keywords = {3, 5};
    ASSERT_TRUE(SetAlbumKeywords(Paths(), picture).IsEmpty());
    Main().OpenWindow({SubWindowKind::Album});
    ToolWindow& album = Window(SubWindowKind::Album);
    EXPECT_EQ(FindIn<StringGrid>(album, "SG_Album").Cell(5, 1), "00") << "browsing begins where the pictures are";
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    InDialog([&] { ClickButton(album, "GB_Keyword"); },
             [](QWidget& dialog) {
                 FindIn<QTableWidget>(dialog, "SG_Keywords").item(0, 0)->setText({});
                 QMetaObject::invokeMethod(&dialog, "accept");
             });
    EXPECT_EQ(ReadAlbumKeywords(Paths()), (Lines{"", "パドック"_t, "返し馬"_t}));
    auto& list = FindIn<StringGrid>(album, "SG_Album");
    EXPECT_EQ(list.Cell(6, 1), "返し馬"_t);
    ChooseItem(album, "BX_Keyword", 2);
    EXPECT_EQ(list.Cell(5, 1), "00") << "the list offers only the keywords that are left";

    DoubleClickCell(list, {3, 1});
    auto& offered = FindIn<QListWidget>(Window(SubWindowKind::Image), "LB_Keyword");
    ASSERT_EQ(offered.count(), 3) << "and the number that the picture holds without its keyword";
    EXPECT_EQ(offered.item(2)->checkState(), Qt::Checked);
    offered.item(0)->setCheckState(Qt::Checked);
    ClickButton(Window(SubWindowKind::Image), "GB_Save");
    EXPECT_EQ(ListAlbumPictures(Paths(), {kFeature}).front().Keywords, (std::vector<int>{2, 3, 5}));
}

TEST_F(AlbumWindowTest, KeywordsThatCouldNotBeReadAreNotWrittenOverWithBlanks) {
    const Lines keywords{"ゴール前"_t, "パドック"_t};
    SaveAlbumKeywords(Paths(), keywords);
    {
        const Path file = *Paths().AlbumKeywords();
        const FileWatch unreadable([file](FileAccess access, const Path& path) {
            if (access == FileAccess::Read && path == file) throw FileError(path, "locked");
        });
        Main().OpenWindow({SubWindowKind::Album});
        EXPECT_EQ(Messages.TakeMessages().size(), 1U);
    }
    InDialog([&] { ClickButton(Window(SubWindowKind::Album), "GB_Keyword"); },
             [](QWidget& dialog) {
                 EXPECT_EQ(FindIn<QTableWidget>(dialog, "SG_Keywords").item(1, 0)->text(), "パドック");
                 QMetaObject::invokeMethod(&dialog, "accept");
             });
    EXPECT_EQ(ReadAlbumKeywords(Paths()), keywords);
}

TEST_F(AlbumWindowTest, KeywordsThatCantBeSavedStayInTheDialogAsTyped) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t});
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    InDialog([&] { ClickButton(Window(SubWindowKind::Album), "GB_Keyword"); },
             [&](QWidget& dialog) {
                 auto& table = FindIn<QTableWidget>(dialog, "SG_Keywords");
                 table.item(1, 0)->setText("返し馬");
                 {
                     const FileWatch full([](FileAccess access, const Path& path) {
                         if (access == FileAccess::Write) throw FileError(path, "disk full");
                     });
                     QMetaObject::invokeMethod(&dialog, "accept");
                 }
                 EXPECT_EQ(Messages.TakeMessages().size(), 1U);
                 ASSERT_TRUE(dialog.isVisible());
                 EXPECT_EQ(table.item(1, 0)->text(), "返し馬");
                 QMetaObject::invokeMethod(&dialog, "accept");
             });
    EXPECT_EQ(ReadAlbumKeywords(Paths()), (Lines{"ゴール前"_t, "返し馬"_t}));
}

// A picture's keywords or comment saved in its window are shown by the album, which stays where it was browsing.
TEST_F(AlbumWindowTest, APictureSavedInItsWindowIsShownWhereTheAlbumWasBrowsing) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    for (const TextView race_key : {kFeature, TextView("2025112908050711")}) {
        StoreAPicture(race_key);
    }
    Main().OpenWindow({SubWindowKind::Album});
    ToolWindow& album = Window(SubWindowKind::Album);
    auto& course = FindIn<QComboBox>(album, "BX_Jyou");
    ASSERT_EQ(course.currentIndex(), 4) << "東京, the first course with pictures";
    ChooseItem(album, "BX_Jyou", 7);
    auto& list = FindIn<StringGrid>(album, "SG_Album");
    ASSERT_EQ(list.Cell(1, 1), "京都"_t);

    DoubleClickCell(list, {3, 1});
    ToolWindow& image = Window(SubWindowKind::Image);
    FindIn<QListWidget>(image, "LB_Keyword").item(1)->setCheckState(Qt::Checked);
    QTest::keyClicks(&FindIn<QLineEdit>(image, "E_Comment"), "4F");
    ClickButton(image, "GB_Save");
    album.ReloadIfStale();  // as the album is activated again
    EXPECT_EQ(course.currentIndex(), 7);
    EXPECT_EQ(list.Cell(1, 1), "京都"_t);
    EXPECT_EQ(list.Cell(6, 1), "パドック"_t);
    EXPECT_EQ(list.Cell(7, 1), "4F");
}

// The list is filled again when a picture's window has saved, when the keywords are edited and when another keyword
// is chosen: the picture that the user had chosen stays chosen, where it was in view, while the list shows it.
TEST_F(AlbumWindowTest, TheChosenPictureStaysChosenWhenTheListIsFilledAgain) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    constexpr int kPictures = 40;
    for (int number = 0; number < kPictures; ++number) StoreAPicture(kFeature, number);
    Main().OpenWindow({SubWindowKind::Album});
    ToolWindow& album = Window(SubWindowKind::Album);
    auto& list = FindIn<StringGrid>(album, "SG_Album");
    ASSERT_EQ(list.RowCount(), kPictures + 1);
    list.ScrollRows(29);  // as far down as the wheel goes
    ClickCell(list, {3, 35});
    const int top = list.TopRow();
    ASSERT_EQ(list.Cell(5, 35), "34");
    ASSERT_GT(top, 1) << "the list is scrolled";

    DoubleClickCell(list, {3, 35});
    ToolWindow& image = Window(SubWindowKind::Image);
    FindIn<QListWidget>(image, "LB_Keyword").item(1)->setCheckState(Qt::Checked);
    ClickButton(image, "GB_Save");
    album.ReloadIfStale();  // as the album is activated again
    EXPECT_EQ(list.Cell(6, 35), "パドック"_t);
    EXPECT_EQ(list.Row(), 35);
    EXPECT_EQ(list.TopRow(), top);

    InDialog([&] { ClickButton(album, "GB_Keyword"); },
             [](QWidget& dialog) {
                 FindIn<QTableWidget>(dialog, "SG_Keywords").item(2, 0)->setText("返し馬");
                 QMetaObject::invokeMethod(&dialog, "accept");
             });
    EXPECT_EQ(list.Row(), 35);
    EXPECT_EQ(list.TopRow(), top);

    ChooseItem(album, "BX_Keyword", 2);
    ASSERT_EQ(list.RowCount(), 2) << "the one picture with パドック";
    EXPECT_EQ(list.Row(), 1);
    ChooseItem(album, "BX_Keyword", 0);
    EXPECT_EQ(list.Row(), 35);
    EXPECT_EQ(list.Cell(5, list.Row()), "34");
    ChooseItem(album, "BX_Jyou", 0);
    EXPECT_EQ(list.Row(), 1) << "another course's pictures begin at the top";
}

// A keyword that leaves fewer pictures than fill the list shows them all, with the chosen one still chosen, though
// the whole album had been scrolled down to it.
TEST_F(AlbumWindowTest, AShorterListKeepsTheChosenPictureAndShowsAllTheOthers) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    for (int number = 0; number < 40; ++number) StoreAPicture(kFeature, number);
    for (AlbumPicture picture : ListAlbumPictures(Paths(), {kFeature})) {
        if (picture.Number < 30 || picture.Number > 35) continue;
        picture.Keywords = {2};
        ASSERT_TRUE(SetAlbumKeywords(Paths(), picture).IsEmpty());
    }
    Main().OpenWindow({SubWindowKind::Album});
    ToolWindow& album = Window(SubWindowKind::Album);
    auto& list = FindIn<StringGrid>(album, "SG_Album");
    list.ScrollRows(29);  // as far down as the wheel goes
    ClickCell(list, {3, 35});
    ASSERT_GT(list.VisibleRowCount(), 6);

    ChooseItem(album, "BX_Keyword", 2);
    ASSERT_EQ(list.RowCount(), 7);
    EXPECT_EQ(list.Cell(5, list.Row()), "34");
    EXPECT_EQ(list.TopRow(), 1) << "the pictures before it are in view";
}

// The picture's window offers the keywords as the album last saved them, so that a name chosen there means what it
// says.
TEST_F(AlbumWindowTest, KeywordsEditedInTheAlbumAreOfferedByAnOpenPicturesWindow) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    StoreAPicture(kFeature);
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    ToolWindow& album = Window(SubWindowKind::Album);
    DoubleClickCell(FindIn<StringGrid>(album, "SG_Album"), {3, 1});
    ToolWindow& image = Window(SubWindowKind::Image);
    auto& offered = FindIn<QListWidget>(image, "LB_Keyword");
    ASSERT_EQ(offered.count(), 2);
    State().Settings.AutoSave = false;
    offered.item(0)->setCheckState(Qt::Checked);  // and not yet saved

    InDialog([&] { ClickButton(album, "GB_Keyword"); },
             [](QWidget& dialog) {
                 auto& table = FindIn<QTableWidget>(dialog, "SG_Keywords");
                 table.item(1, 0)->setText("返し馬");
                 table.item(2, 0)->setText("4角");
                 QMetaObject::invokeMethod(&dialog, "accept");
             });
    image.ReloadIfStale();  // as the picture's window is activated again
    ASSERT_EQ(offered.count(), 3);
    EXPECT_EQ(offered.item(1)->text(), "返し馬");
    EXPECT_EQ(offered.item(2)->text(), "4角");
    EXPECT_EQ(offered.item(0)->checkState(), Qt::Checked) << "what was chosen stays, unasked";
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    offered.item(2)->setCheckState(Qt::Checked);
    ClickButton(image, "GB_Save");
    EXPECT_EQ(ListAlbumPictures(Paths(), {kFeature}).front().Keywords, (std::vector<int>{1, 3}));
}

TEST_F(AlbumWindowTest, EnterOpensTheChosenPicture) {
    auto& list = AlbumOfTwoPictures();
    list.setFocus();
    list.SetCurrent({3, 1});
    QTest::keyClick(&list, Qt::Key_Down);
    {
        const BusyScope busy(State());
        QTest::keyClick(&list, Qt::Key_Return);
        EXPECT_EQ(Main().Opener().Newest(SubWindowKind::Image), nullptr);
    }
    QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
    const Path second = *Paths().AlbumPicture(kFeature, 1);
    EXPECT_TRUE(Window(SubWindowKind::Image).windowTitle().endsWith(ToQString(ToText(second.filename()))));
}

// A picture that can't be read, shown where another was, leaves nothing of the other: the window is named after the
// new one.
TEST_F(AlbumWindowTest, APictureThatCantBeReadLeavesNoOtherPictureInItsWindow) {
    auto& list = AlbumOfTwoPictures();
    DoubleClickCell(list, {3, 1});
    auto& shown = FindIn<QLabel>(Window(SubWindowKind::Image), "I_Image");
    ASSERT_FALSE(shown.pixmap().isNull());
    const Path second = *Paths().AlbumPicture(kFeature, 1);
    {
        const FileWatch unreadable([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file == second) throw FileError(file, "locked");
        });
        DoubleClickCell(list, {3, 2});
    }
    EXPECT_EQ(Messages.TakeMessages().size(), 1U);
    EXPECT_TRUE(Window(SubWindowKind::Image).windowTitle().endsWith(ToQString(ToText(second.filename()))));
    EXPECT_TRUE(shown.pixmap().isNull());
    EXPECT_FALSE(FindIn<QToolButton>(Window(SubWindowKind::Image), "SB_Seiseki").isEnabled());

    // The picture is readable again, and shown whole with its race.
    DoubleClickCell(list, {3, 2});
    EXPECT_FALSE(shown.pixmap().isNull());
    EXPECT_TRUE(shown.text().isEmpty());
    EXPECT_TRUE(FindIn<QToolButton>(Window(SubWindowKind::Image), "SB_Seiseki").isEnabled());
}

// A picture deleted from the album leaves its window nothing to save, so that nothing of it goes to the next under its
// number.
TEST_F(AlbumWindowTest, APictureDeletedInTheAlbumLeavesItsWindowNothingToSave) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    const Path blue = BluePicture();
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    LinkFile(blue);
    ToolWindow& album = Window(SubWindowKind::Album);
    auto& list = FindIn<StringGrid>(album, "SG_Album");
    DoubleClickCell(list, {3, 1});
    ToolWindow& image = Window(SubWindowKind::Image);
    FindIn<QListWidget>(image, "LB_Keyword").item(1)->setCheckState(Qt::Checked);
    QTest::keyClicks(&FindIn<QLineEdit>(image, "E_Comment"), "old");
    ClickButton(image, "GB_Save");

    Messages.WillAnswer(Answer::Yes);
    ClickButton(album, "GB_Delete");
    Messages.TakeMessages();
    LinkFile(blue);
    ASSERT_TRUE(FileExists(*Paths().AlbumPicture(kFeature, 0))) << "the number is free again";
    State().Settings.AutoSave = false;
    ClickButton(image, "GB_Save");
    EXPECT_EQ(Messages.TakeMessages(),
              Lines{"画像が削除されたか、差し替えられたため、キーワードとコメントを保存できません。"_t});
    image.close();
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty()) << "nothing is asked for a picture that has gone";
    const AlbumPicture linked = ListAlbumPictures(Paths(), {kFeature}).front();
    EXPECT_TRUE(linked.Keywords.empty());
    EXPECT_EQ(linked.Comment, "");
}

// The album asks before it deletes, and deletes the chosen picture alone: the race's other picture and its record stay.
TEST_F(AlbumWindowTest, DeletesOnlyTheChosenPictureAndOnlyWhenTheUserSaysSo) {
    StoreAPicture(kFeature, 0);
    StoreAPicture(kFeature, 1);
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    ToolWindow& album = Window(SubWindowKind::Album);
    ClickCell(FindIn<StringGrid>(album, "SG_Album"), {3, 2});
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        Messages.WillAnswer(answer);
        ClickButton(album, "GB_Delete");
        EXPECT_EQ(Messages.TakeMessages(), Lines{"選択した画像を削除しますか？"_t});
        EXPECT_EQ(FileExists(*Paths().AlbumPicture(kFeature, 1)), answer == Answer::No);
        EXPECT_TRUE(FileExists(*Paths().AlbumPicture(kFeature, 0)));
    }
    const std::vector<AlbumPicture> left = ListAlbumPictures(Paths(), {kFeature});
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left.front().Number, 0);
    EXPECT_FALSE(left.front().RaceLabel.IsEmpty()) << "its record stays";
}

// Keywords and a comment that can't be saved stay in the picture's window, which stays open to try again.
TEST_F(AlbumWindowTest, KeywordsAndACommentThatCantBeSavedStayInThePicturesWindow) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    StoreAPicture(kFeature);
    const Path index = *Paths().AlbumIndex(kFeature);
    const Lines stored = ReadLines(index);
    Main().OpenWindow({SubWindowKind::Image, ToText(*Paths().AlbumPicture(kFeature, 0))});
    ToolWindow& image = Window(SubWindowKind::Image);
    FindIn<QListWidget>(image, "LB_Keyword").item(1)->setCheckState(Qt::Checked);
    QTest::keyClicks(&FindIn<QLineEdit>(image, "E_Comment"), "4F");
    {
        const FileWatch full([&](FileAccess access, const Path& path) {
            if (access == FileAccess::Write && path == index) throw FileError(path, "disk full");
        });
        Messages.WillAnswer(Answer::Yes);
        image.close();
        const Lines said = Messages.TakeMessages();
        ASSERT_EQ(said.size(), 3U) << "the failure is said, the question asked, and the second failure said";
        EXPECT_EQ(said[1], "キーワードとコメントを保存しますか？"_t);
        EXPECT_TRUE(said[2].EndsWith("disk full"));
    }
    EXPECT_TRUE(image.isVisible());
    EXPECT_EQ(ReadLines(index), stored);
    EXPECT_EQ(FindIn<QLineEdit>(image, "E_Comment").text(), "4F");
    image.close();
    const AlbumPicture saved = ListAlbumPictures(Paths(), {kFeature}).front();
    EXPECT_EQ(saved.Keywords, std::vector<int>{2});
    EXPECT_EQ(saved.Comment, "4F");
}

// An index out of step refuses the keywords every time, and keeps nobody in the picture's window: closing, the user
// is asked as without saving by itself, and no closes the window, leaving the index as it was.
TEST_F(AlbumWindowTest, KeywordsThatAreRefusedByThemselvesAreLeftWhenTheUserSaysSo) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    StoreAPicture(kFeature);
    const Path index = *Paths().AlbumIndex(kFeature);
    const Lines out_of_step{ReadLines(index).front(), "x"_t};
    SaveLines(index, out_of_step);
    Main().OpenWindow({SubWindowKind::Image, ToText(*Paths().AlbumPicture(kFeature, 0))});
    ToolWindow& image = Window(SubWindowKind::Image);
    FindIn<QListWidget>(image, "LB_Keyword").item(1)->setCheckState(Qt::Checked);
    Messages.WillAnswer(Answer::No);
    image.close();
    const Lines said = Messages.TakeMessages();
    ASSERT_EQ(said.size(), 2U) << "the refusal is said, then the question asked";
    EXPECT_EQ(said[1], "キーワードとコメントを保存しますか？"_t);
    EXPECT_FALSE(image.isVisible());
    EXPECT_EQ(ReadLines(index), out_of_step);
}

// A picture copied from Windows with its extension in capitals opens with its keywords, which are saved.
TEST_F(AlbumWindowTest, APictureSpeltInCapitalsOpensWithItsKeywords) {
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    StoreAPicture(kFeature);
    const Path picture = *Paths().AlbumPicture(kFeature, 0);
    RenameFile(picture, picture.parent_path() / ToPath(ToText(picture.stem()) + ".JPG"));
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    DoubleClickCell(FindIn<StringGrid>(Window(SubWindowKind::Album), "SG_Album"), {3, 1});
    ToolWindow& image = Window(SubWindowKind::Image);
    auto& keywords = FindIn<QListWidget>(image, "LB_Keyword");
    ASSERT_EQ(keywords.count(), 2);
    EXPECT_TRUE(FindIn<QToolButton>(image, "SB_Seiseki").isEnabled());
    keywords.item(1)->setCheckState(Qt::Checked);
    ClickButton(image, "GB_Save");
    EXPECT_EQ(ListAlbumPictures(Paths(), {kFeature}).front().Keywords, std::vector<int>{2});
}

class AlbumInForeignFolderTest : private ForeignTemporaryFolder, public AlbumWindowTest {};

// Only the folders above the user's hold what CP932 can't spell.
TEST_F(AlbumInForeignFolderTest, ThePictureOpensWithItsKeywords) {
    ASSERT_NE(ToPath(ToText(Home.Root())), Home.Root());
    SaveAlbumKeywords(Paths(), {"ゴール前"_t, "パドック"_t});
    const Path blue = BluePicture();
    Main().OpenWindow({SubWindowKind::Album, {}, {kFeature}});
    LinkFile(blue);
    auto& list = FindIn<StringGrid>(Window(SubWindowKind::Album), "SG_Album");
    ASSERT_EQ(list.RowCount(), 2);

    DoubleClickCell(list, {3, 1});
    ToolWindow& image = Window(SubWindowKind::Image);
    EXPECT_FALSE(FindIn<QLabel>(image, "I_Image").pixmap().isNull());
    auto& keywords = FindIn<QListWidget>(image, "LB_Keyword");
    ASSERT_EQ(keywords.count(), 2);
    keywords.item(1)->setCheckState(Qt::Checked);
    ClickButton(image, "GB_Save");
    EXPECT_EQ(ListAlbumPictures(Paths(), {kFeature}).front().Keywords, std::vector<int>{2});
}

}  // namespace
}  // namespace sorvan
