#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>

#include "common/racecard/cde_file.h"
#include "platform/jpeg/jpeg.h"
#include "platform/jpeg/jpeg_image.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/store/store_paths.h"
#include "tests/sorvan/racecard/screen/card_fixture.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Count;
        return false;
    }
};

class FusenTest : public RaceCardTest {
protected:
    std::vector<QWidget*> Shown(const QString& name) {
        std::vector<QWidget*> shown;
        for (QWidget* panel : Main().findChildren<QWidget*>(name)) {
            if (panel->isVisible()) shown.push_back(panel);
        }
        return shown;
    }
    QWidget& OnlyNote() {
        const std::vector<QWidget*> notes = Shown("GP_Fusen");
        if (notes.size() != 1) throw std::runtime_error("not one note");
        return *notes.front();
    }
    // Puts a note on tomorrow's feature, on the horizontal card, and types into it.
    QPlainTextEdit& TypeIntoANewNote(const char* typed) {
        Choose("BX_Denma", kHorizontal);
        ClickRace(kTomorrowsFeature);
        Screen().Notes().AddFusen();
        auto& edit = FindIn<QPlainTextEdit>(OnlyNote(), "E_Fusen");
        QTest::keyClicks(&edit, typed);
        return edit;
    }
    // Drags a panel by its top edge, or by its lower right corner.
    static void Drag(QWidget& panel, QPoint by, bool corner = false) {
        const QPoint from = corner ? QPoint(panel.width() - 3, panel.height() - 3) : QPoint(panel.width() / 2, 3);
        QTest::mousePress(&panel, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(panel.mapToGlobal(from + by)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(&panel, &move);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, from + by);
    }
    Path Day() { return State().Roots.UserFolder / "Fusen/2025/1130"; }
    // A blue picture copied from elsewhere, pasted onto the card.
    void PasteAPicture() {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QApplication::clipboard()->setImage(image);
        Screen().Notes().PasteFromClipboard();
    }
};

TEST_F(FusenTest, NotesAreTypedMovedAndStayOnTheirCellWhileTheCardScrolls) {
    Main().resize(1016, 624);
    const Path day = Day();
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    ChooseFromMenu({3, 5}, "MI_AddFusen");
    QWidget& note = OnlyNote();
    QTest::keyClicks(&FindIn<QPlainTextEdit>(note, "E_Fusen"), "hon mei");
    Drag(note, {40, 30});
    Drag(note, {30, 20}, true);
    const QPoint placed = note.pos();
    const QSize size = note.size();
    EXPECT_EQ(FindIn<QPlainTextEdit>(note, "E_Fusen").geometry(), QRect(2, 9, size.width() - 4, size.height() - 15))
        << "the editor follows its note's new size";

    const QPoint cell = Denma().CellRect(3, 5).topLeft();
    const PaintCounter paintings(note);
    TurnWheel(Denma(), 2);
    QCoreApplication::processEvents();
    EXPECT_LE(paintings.Count, 1) << "scrolling repaints no note twice";
    EXPECT_EQ(note.pos().y(), placed.y() + Denma().CellRect(3, 5).y() - cell.y()) << "moves with its cell";
    EXPECT_EQ(note.pos().x(), placed.x());
    TurnWheel(Denma(), 99);
    EXPECT_TRUE(note.isHidden()) << "its cell has scrolled out of view";
    TurnWheel(Denma(), -99);
    EXPECT_EQ(note.pos(), placed);

    Choose("BX_Denma", kVertical);
    EXPECT_TRUE(Shown("GP_Fusen").empty()) << "each layout has its own notes";
    Choose("BX_Denma", kHorizontal);
    ASSERT_EQ(Shown("GP_Fusen").size(), 1U);
    EXPECT_EQ(OnlyNote().pos(), placed);
    EXPECT_EQ(OnlyNote().size(), size);

    Close();
    EXPECT_EQ(GetFileList(day, "FS*").size(), 1U);
    Start();
    Main().resize(1016, 624);
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    QWidget& again = OnlyNote();
    EXPECT_EQ(again.pos(), placed) << "back after a restart";
    EXPECT_EQ(Screen().Notes().NoteText(0), "hon mei");

    Drag(again, {-999, -999}, true);
    EXPECT_EQ(again.size(), QSize(40, 24)) << "the smallest";
    Drag(again, {9999, 9999});
    EXPECT_EQ(again.pos(), QPoint(again.parentWidget()->width() - 16, again.parentWidget()->height() - 16))
        << "a corner of it stays on the page";
}

// Each bit of the stored setting turns on one style of its own: bold, italic, underline and strike-out, from the
// lowest bit up.
TEST_F(FusenTest, NotesAreWrittenInTheStyleOfTheSettings) {
    ClickRace(kTomorrowsFeature);
    const std::pair<std::uint8_t, std::size_t> bits[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}};
    for (const auto& [bit, style] : bits) {
        State().AtStart.FusenFontStyle = bit;
        Screen().Notes().AddFusen();
        const QFont font = FindIn<QPlainTextEdit>(*Shown("GP_Fusen").back(), "E_Fusen").font();
        std::array<bool, 4> expected{};
        expected.at(style) = true;
        EXPECT_EQ((std::array{font.bold(), font.italic(), font.underline(), font.strikeOut()}), expected) << int{bit};
    }
}

// The settings window marks the notes' font as taking effect at the next start: until then every note, old or new,
// keeps the font of this one.
TEST_F(FusenTest, ANewFontForTheNotesWaitsForTheNextStart) {
    ClickRace(kTomorrowsFeature);
    const auto newest_font = [this] {
        Screen().Notes().AddFusen();
        return FindIn<QPlainTextEdit>(*Shown("GP_Fusen").back(), "E_Fusen").font();
    };
    const QFont before = newest_font();
    Options& settings = State().Settings;
    settings.FusenFontSize = 18;
    settings.FusenFontStyle = kFusenItalic;
    settings.FusenFontColor = kRed;
    const QFont unchanged = newest_font();
    EXPECT_EQ(unchanged, before);
    EXPECT_NE(Shown("GP_Fusen").back()->findChild<QPlainTextEdit*>("E_Fusen")->palette().color(QPalette::Text),
              QColor(Qt::red));

    State().AtStart = StartValues::From(settings);  // as the next start takes them
    const QFont chosen = newest_font();
    EXPECT_TRUE(chosen.italic());
    EXPECT_GT(chosen.pixelSize(), before.pixelSize());
}

TEST_F(FusenTest, ALayoutWhoseNameCannotNameTheNotesFileTakesNone) {
    const Path folder = State().Roots.LayoutFolder();
    const Text horizontal = ListLayouts(State().Roots).at(kHorizontal);
    CopyFileTo(LayoutFile(State().Roots, horizontal), folder / ToPath("私の..cde"_t));
    Lines listed = ReadLines(folder / "CDEList.dat");
    listed.push_back("私の..cde"_t);
    SaveLines(folder / "CDEList.dat", listed);
    Close();
    Start();
    Choose("BX_Denma", static_cast<int>(listed.size()) - 1);
    ClickRace(kTomorrowsFeature);
    ASSERT_EQ(Screen().Notes().LayoutName(), "私の."_t);
    ChooseFromMenu({3, 5}, "MI_AddFusen");
    EXPECT_TRUE(Shown("GP_Fusen").empty());
    EXPECT_EQ(Messages.TakeMessages(), Lines{"このレイアウトの名前では、付箋メモを保存できません。\n私の."_t});
}

// The fixed lines scroll with the rest once they are switched off: a note over the scrolling lines stays over its cell.
TEST_F(FusenTest, ANoteStaysOverItsCellAsTheFixedLinesAreSwitched) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    ASSERT_GT(Card().Geometry.FixedLines, 0);
    QWidget& page = Find<QWidget>("P_Denmahyou");
    Screen().Notes().AddFusen(Denma().viewport()->mapTo(&page, Denma().CellRect(3, 5).center()));
    const QPoint placed = OnlyNote().pos();

    Click("GS_Kotei");
    ASSERT_EQ(Card().Geometry.FixedLines, 0);
    ASSERT_EQ(Shown("GP_Fusen").size(), 1U);
    EXPECT_EQ(OnlyNote().pos(), placed);
    Click("GS_Kotei");
    ASSERT_EQ(Shown("GP_Fusen").size(), 1U);
    EXPECT_EQ(OnlyNote().pos(), placed);
}

// A layout of the user's that fixes no lines, chosen after one that fixes some: switching its fixed lines off and on
// leaves its notes where they are, on the card and in the file.
TEST_F(FusenTest, ALayoutWithoutFixedLinesKeepsItsNotesInPlaceAsTheSwitchIsTurned) {
    const Path folder = State().Roots.LayoutFolder();
    CdeLayout layout = ReadLayoutFile(LayoutFile(State().Roots, ListLayouts(State().Roots).at(kHorizontal))).Layout;
    layout.LayoutHeader.FixedCount = 0;
    SaveLayoutFile(folder / ToPath("固定なし.cde"_t), layout);
    Lines listed = ReadLines(folder / "CDEList.dat");
    listed.push_back("固定なし.cde"_t);
    SaveLines(folder / "CDEList.dat", listed);
    Close();
    Start();
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    Choose("BX_Denma", static_cast<int>(listed.size()) - 1);
    ASSERT_EQ(Screen().Notes().LayoutName(), "固定なし"_t);

    Click("GS_Kotei");
    Screen().Notes().AddFusen();
    const QPoint placed = OnlyNote().pos();
    Click("GS_Kotei");
    ASSERT_EQ(Shown("GP_Fusen").size(), 1U) << "still on the card";
    EXPECT_EQ(OnlyNote().pos(), placed);
    Click("GS_Kotei");
    EXPECT_EQ(OnlyNote().pos(), placed);
    Drag(OnlyNote(), {-placed.x() - 50, 0});
    const QPoint at_edge = OnlyNote().pos();
    ASSERT_EQ(at_edge.x(), 0) << "where the card begins";
    Click("GS_Kotei");
    ASSERT_EQ(Shown("GP_Fusen").size(), 1U);
    EXPECT_EQ(OnlyNote().pos(), at_edge);
    ClickRace(kFinishedFeature);
    ClickRace(kTomorrowsFeature);
    ASSERT_EQ(Shown("GP_Fusen").size(), 1U) << "saved where it was";
    EXPECT_EQ(OnlyNote().pos(), at_edge);
}

TEST_F(FusenTest, MenuDeletesTheNoteOrPictureThatWasClicked) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    auto& menu = Find<QMenu>("PM_Denma");
    ChooseFromMenu({3, 5}, "MI_AddFusen");
    ClickCell(Denma(), {3, 5}, Qt::RightButton);
    EXPECT_FALSE(FindIn<QAction>(menu, "MI_DeleteFusen").isEnabled()) << "no note is current over the card";
    EXPECT_FALSE(FindIn<QAction>(menu, "MI_DeleteImage").isEnabled());
    menu.close();

    PasteAPicture();
    ASSERT_EQ(Shown("I_AlbumImage").size(), 1U);
    QTest::mouseClick(Shown("I_AlbumImage").front(), Qt::RightButton);
    EXPECT_FALSE(FindIn<QAction>(menu, "MI_DeleteFusen").isEnabled());
    ClickItem(menu, "MI_DeleteImage");
    EXPECT_TRUE(Shown("I_AlbumImage").empty());

    QTest::mouseClick(&OnlyNote(), Qt::RightButton, {}, {5, 3});
    EXPECT_TRUE(FindIn<QAction>(menu, "MI_DeleteFusen").isEnabled());
    ClickItem(menu, "MI_DeleteFusen");
    EXPECT_TRUE(Shown("GP_Fusen").empty());

    for (int i = 0; i < 21; ++i) Screen().Notes().AddFusen();
    EXPECT_EQ(Screen().Notes().UsedNotes(), 20);
    EXPECT_EQ(Messages.TakeMessages(), Lines{"付箋メモは、これ以上貼ることができません。"_t});
    ClickRace(kFinishedFeature);
    EXPECT_TRUE(Shown("GP_Fusen").empty());
    EXPECT_EQ(GetFileList(Day(), "FS*").size(), 1U) << "saved when the card changed";
}

// Over the card, with no picture chosen, the menu deletes every picture, but only when the user agrees; a picture
// wider than a picture file can hold is refused.
TEST_F(FusenTest, EveryPictureIsDeletedOnlyWhenTheUserAgrees) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    PasteAPicture();
    PasteAPicture();
    ASSERT_EQ(Shown("I_AlbumImage").size(), 2U);
    QImage wide(kJpegMaxSide + 1, 2, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QApplication::clipboard()->setImage(wide);
    Screen().Notes().PasteFromClipboard();
    EXPECT_EQ(Messages.TakeMessages(), Lines{"画像が大きすぎるため、貼ることができません。"_t});
    EXPECT_EQ(Shown("I_AlbumImage").size(), 2U);

    Messages.WillAnswer(Answer::No);
    ChooseFromMenu({3, 5}, "MI_DeleteImage");
    EXPECT_EQ(Messages.TakeMessages(), Lines{"貼り付けた画像を、すべて削除しますか？"_t});
    EXPECT_EQ(Shown("I_AlbumImage").size(), 2U);
    ClickRace(kFinishedFeature);
    ClickRace(kTomorrowsFeature);
    ASSERT_EQ(Shown("I_AlbumImage").size(), 2U) << "kept, and saved with the card";

    Messages.WillAnswer(Answer::Yes);
    ChooseFromMenu({3, 5}, "MI_DeleteImage");
    EXPECT_EQ(Messages.TakeMessages().size(), 1U);
    EXPECT_TRUE(Shown("I_AlbumImage").empty());
    ClickRace(kFinishedFeature);
    ClickRace(kTomorrowsFeature);
    EXPECT_TRUE(Shown("I_AlbumImage").empty()) << "and the card keeps none";
}

// Both pools filled to their last place refuse one more, and come back whole with the race: a file of as many as the
// card holds is none too many.
TEST_F(FusenTest, FullPoolsRefuseOneMoreAndComeBackWhole) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    for (int i = 0; i <= kFusenCount; ++i) Screen().Notes().AddFusen();
    for (int i = 0; i <= kAlbumCount; ++i) PasteAPicture();
    EXPECT_EQ(Messages.TakeMessages(),
              (Lines{"付箋メモは、これ以上貼ることができません。"_t, "画像は、これ以上貼ることができません。"_t}));
    ClickRace(kFinishedFeature);
    EXPECT_EQ(GetFileList(Day(), "FP*").size(), static_cast<std::size_t>(kAlbumCount));
    ClickRace(kTomorrowsFeature);
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty()) << "nothing is said to be out of order";
    EXPECT_EQ(Shown("GP_Fusen").size(), static_cast<std::size_t>(kFusenCount));
    EXPECT_EQ(Shown("I_AlbumImage").size(), static_cast<std::size_t>(kAlbumCount));
    Screen().Notes().AddFusen();
    EXPECT_EQ(Messages.TakeMessages(), Lines{"付箋メモは、これ以上貼ることができません。"_t});
}

// Files dragged onto the card from a file manager: a picture is pasted where it is dropped; anything else is said
// and leaves the card as it was.
TEST_F(FusenTest, ADroppedPictureIsPastedAndAnythingElseIsSaid) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    const TempFolder files;
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(ToQString(files / "blue.png")));
    SaveFile(files / "notes.txt", "hon mei\r\n");
    SaveFile(files / "text.jpg", "not a picture");
    MakeFolders(files / "folder.jpg");
    QWidget& page = Find("P_Denmahyou");
    const auto drop = [&](const Path& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(ToQString(file))});
        const QPoint at(200, 150);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&page, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&page, &dropped);
        return true;
    };
    const struct {
        const char* File;
        bool Pasted;
    } cases[] = {{"notes.txt", false}, {"text.jpg", false}, {"folder.jpg", false}, {"blue.png", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const std::size_t before = Shown("I_AlbumImage").size();
        ASSERT_TRUE(drop(files / c.File));
        EXPECT_EQ(Shown("I_AlbumImage").size(), before + (c.Pasted ? 1 : 0));
        const Lines said = Messages.TakeMessages();
        ASSERT_EQ(said.size(), c.Pasted ? 0U : 1U);
        // What can't be read at all is named.
        if (!c.Pasted) {
            EXPECT_TRUE(said[0] == "画像ファイルを読み込めません。"_t || said[0].Contains(Text::FromUtf8(c.File)))
                << said[0];
        }
    }
}

TEST_F(FusenTest, PicturesComeBackWithTheRaceAndShowAChangedFileAnew) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    const Text layout = Screen().Notes().LayoutName();
    const auto colour_shown = [&] {
        const std::vector<QWidget*> shown = Shown("I_AlbumImage");
        if (shown.size() != 1) throw std::runtime_error("not one picture");
        const QImage drawn = shown.front()->grab().toImage();
        return drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
    };
    const auto board_of = [&](Qt::GlobalColor colour) {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(colour);
        FusenSet set;
        set.Pictures.push_back({{{OverlayArea::Denma, 20, 20}, 120, 80}, EncodeJpeg(ToRgbImage(image), 90).Bytes});
        return set;
    };

    SaveFusenFiles(State().Roots, kTomorrowsFeature, layout, board_of(Qt::blue));
    ClickRace(kFinishedFeature);
    ClickRace(kTomorrowsFeature);
    EXPECT_GT(colour_shown().blue(), 200);
    ClickRace(kFinishedFeature);
    ClickRace(kTomorrowsFeature);
    EXPECT_GT(colour_shown().blue(), 200) << "shown again when the race comes back";

    ClickRace(kFinishedFeature);
    SaveFusenFiles(State().Roots, kTomorrowsFeature, layout, board_of(Qt::red));
    ClickRace(kTomorrowsFeature);
    EXPECT_GT(colour_shown().red(), 200) << "a picture whose file changed is the new one";
    EXPECT_LT(colour_shown().blue(), 60);
}

TEST_F(FusenTest, AStoredFileThatIsNotWholeIsSaidAndNeverSavedOver) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    const Text layout = Screen().Notes().LayoutName();
    const Path notes = *StorePaths(State().Roots).FusenNotes(kTomorrowsFeature, layout);
    const std::string written = "FUSEN 2\r\nN 2 10 10 100 60 blue\r\n>from a later version\r\n";
    SaveFile(notes, written);
    ClickRace(kFinishedFeature);
    ClickRace(kTomorrowsFeature);
    EXPECT_EQ(Messages.TakeMessages(), Lines{"付箋データの内容が正しくありません。\n"_t + ToText(notes)});
    EXPECT_TRUE(Shown("GP_Fusen").empty());
    Screen().Notes().AddFusen();
    EXPECT_EQ(Screen().Notes().UsedNotes(), 0);
    EXPECT_EQ(Messages.TakeMessages().size(), 1U) << "the note is refused, and says why";
    ClickRace(kFinishedFeature);
    EXPECT_EQ(ReadFile(notes), written);

    // A picture that can't be shown is kept as it is while the others change.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::green);
    FusenSet set;
    set.Pictures.push_back({{{OverlayArea::Denma, 20, 20}, 60, 40}, "\xFF\xD8\xFF\xE0 cut off"});
    set.Pictures.push_back({{{OverlayArea::Denma, 90, 20}, 60, 40}, EncodeJpeg(ToRgbImage(image), 90).Bytes});
    SaveFusenFiles(State().Roots, kTomorrowsFeature, layout, set);
    ClickRace(kTomorrowsFeature);
    EXPECT_EQ(Shown("I_AlbumImage").size(), 2U);
    Screen().Notes().AddFusen();
    ClickRace(kFinishedFeature);
    const FusenSet kept = LoadFusenFiles(State().Roots, kTomorrowsFeature, layout);
    EXPECT_EQ(kept.Notes.size(), 1U);
    EXPECT_EQ(kept.Pictures, set.Pictures);
}

TEST_F(FusenTest, AStoredFileThatCannotBeReadIsSaidAndNeverSavedOver) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    const Text layout = Screen().Notes().LayoutName();
    const Path notes = *StorePaths(State().Roots).FusenNotes(kTomorrowsFeature, layout);
    SaveFusenFiles(State().Roots, kTomorrowsFeature, layout,
                   {.Notes = {{{{OverlayArea::Denma, 10, 10}, 100, 60}, "ok"}}});
    const std::optional<std::string> written = ReadFile(notes);
    ASSERT_TRUE(written);
    ClickRace(kFinishedFeature);
    {
        const FileWatch failing([&](FileAccess access, const Path& path) {
            if (access == FileAccess::Read && path == notes) throw FileError(path, "locked");
        });
        ClickRace(kTomorrowsFeature);
        EXPECT_EQ(Messages.TakeMessages().size(), 1U);
        EXPECT_TRUE(Shown("GP_Fusen").empty());
    }
    Screen().Notes().AddFusen();
    EXPECT_EQ(Screen().Notes().UsedNotes(), 0);
    EXPECT_EQ(
        Messages.TakeMessages(),
        Lines{"付箋データを読み込めなかったため、このレースには付箋メモや画像を貼れません。\n"_t + ToText(notes)});
    ClickRace(kFinishedFeature);
    EXPECT_EQ(ReadFile(notes), written);
}

TEST_F(FusenTest, NotesThatCannotBeSavedAreNotDroppedUnasked) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    Screen().Notes().AddFusen();
    {
        const FileWatch failing([](FileAccess access, const Path& path) {
            if (access == FileAccess::Write && ToText(path.filename()).StartsWith("FS")) throw FileError(path, "full");
        });
        Messages.WillAnswer(Answer::No);
        Command("MI_Nittei");
        EXPECT_EQ(Messages.TakeMessages().back(),
                  "付箋メモを保存できませんでした。\n保存せずに、出馬表を閉じますか？"_t);
        EXPECT_TRUE(Screen().isVisible()) << "the card and its note stay";
        EXPECT_EQ(Screen().Notes().UsedNotes(), 1);
    }
    ClickRace(kFinishedFeature);
    EXPECT_EQ(State().DenmaRaceKey, kFinishedFeature);
    EXPECT_EQ(LoadFusenFiles(State().Roots, kTomorrowsFeature, Screen().Notes().LayoutName()).Notes.size(), 1U);
}

// Escape hands the keys back to the card: the typing ends, and what was typed stays on the note.
TEST_F(FusenTest, EscapeEndsTheTypingAndKeepsWhatWasTyped) {
    QPlainTextEdit& edit = TypeIntoANewNote("slow pace");
    ASSERT_TRUE(edit.isVisible());
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(Screen().Notes().NoteText(0), "slow pace");
}

// Nobody is there to answer at the session's end: the note typed is saved, as what was typed in the windows is.
TEST_F(FusenTest, ANoteTypedIsSavedAtTheSessionsEnd) {
    TypeIntoANewNote("slow pace");
    const Text layout = Screen().Notes().LayoutName();
    Main().EndSession();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Main().isVisible(); }));
    EXPECT_THAT(Messages.TakeMessages(), testing::IsEmpty());
    const FusenSet saved = LoadFusenFiles(State().Roots, kTomorrowsFeature, layout);
    ASSERT_EQ(saved.Notes.size(), 1U);
    EXPECT_EQ(saved.Notes.front().Note, "slow pace");
}

// The card refreshed while a note is open: what the user types into it while the race day's news come in is kept.
TEST_F(FusenTest, WhatIsTypedIntoANoteWhileTheCardRefreshesIsKept) {
    auto& edit = TypeIntoANewNote("hon");
    std::filesystem::rename(Home / "Later", Feed);
    // Typed on, as the download lets the keys in.
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_M, {}, "m"));
    Click("SB_DenmaDownload");
    ASSERT_GT(Model().Runner(0).TanshoOdds.ToInt(), 0) << "the news came in";
    EXPECT_EQ(Screen().Notes().NoteText(0), "honm");
    const FusenSet saved = LoadFusenFiles(State().Roots, kTomorrowsFeature, Screen().Notes().LayoutName());
    ASSERT_EQ(saved.Notes.size(), 1U);
    EXPECT_EQ(saved.Notes.front().Note, "honm");
}

// What is typed while the card refreshes, when the notes can no longer be saved: the user is asked before it goes,
// and the card stays with it.
TEST_F(FusenTest, WhatIsTypedWhileTheCardRefreshesIsNotDroppedUnasked) {
    auto& edit = TypeIntoANewNote("hon");
    ASSERT_EQ(Model().Runner(0).TanshoOdds.ToInt(), 0);
    std::filesystem::rename(Home / "Later", Feed);
    bool full = false;
    const FileWatch failing([&full](FileAccess access, const Path& path) {
        if (full && access == FileAccess::Write && ToText(path.filename()).StartsWith("FS"))
            throw FileError(path, "full");
    });
    // Typed on as the download lets the keys in, once the disk has filled up.
    QMetaObject::invokeMethod(
        &edit,
        [&] {
            full = true;
            QTest::keyClick(&edit, 'm');
        },
        Qt::QueuedConnection);
    Messages.WillAnswer(Answer::No);
    Click("SB_DenmaDownload");
    ASSERT_TRUE(full);
    EXPECT_EQ(Messages.TakeMessages().back(), "付箋メモを保存できませんでした。\n保存せずに、出馬表を閉じますか？"_t);
    EXPECT_EQ(Screen().Notes().UsedNotes(), 1);
    EXPECT_EQ(Screen().Notes().NoteText(0), "honm");
    EXPECT_EQ(Model().Runner(0).TanshoOdds.ToInt(), 0) << "the card is the one the note was typed on";
}

TEST_F(FusenTest, NotesAreSavedThoughTheColouringCannotBe) {
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    ChooseFromMenu({3, 5}, "MI_IroTrack");
    Screen().Notes().AddFusen();
    {
        const FileWatch failing([](FileAccess access, const Path& path) {
            if (access == FileAccess::Write && ToText(path.filename()).StartsWith("DC")) throw FileError(path, "full");
        });
        Messages.WillAnswer(Answer::Yes);
        ClickRace(kFinishedFeature);
        // The notes were saved: only the colouring is said to be lost.
        EXPECT_EQ(Messages.TakeMessages().back(), "色分けを保存できませんでした。\n保存せずに、出馬表を閉じますか？"_t);
    }
    EXPECT_EQ(LoadFusenFiles(State().Roots, kTomorrowsFeature, Screen().Notes().LayoutName()).Notes.size(), 1U);
}

class FusenInForeignFolderTest : private ForeignTemporaryFolder, public FusenTest {};

TEST_F(FusenInForeignFolderTest, APastedPictureOpensInItsWindow) {
    ASSERT_NE(ToPath(ToText(Home.Root())), Home.Root()) << "CP932 can't spell the program's folder";
    Choose("BX_Denma", kHorizontal);
    ClickRace(kTomorrowsFeature);
    PasteAPicture();
    ASSERT_EQ(Shown("I_AlbumImage").size(), 1U);
    QTest::mouseDClick(Shown("I_AlbumImage").front(), Qt::LeftButton);
    EXPECT_FALSE(FindIn<QLabel>(Window(SubWindowKind::Image), "I_Image").pixmap().isNull());
}

}  // namespace
}  // namespace sorvan
