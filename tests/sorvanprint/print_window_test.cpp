#include <gmock/gmock.h>

#include <QComboBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/string_grid.h"
#include "sorvanprint/main_form.h"
#include "tests/sorvanprint/pdf_pages.h"
#include "tests/support/signalled_program.h"
#include "tests/support/temp_folder.h"

namespace sorvanprint {
namespace {

using namespace sorvan;
using testing::ElementsAre;

class PrintWindow : public testing::Test {
protected:
    Path Folder() const { return PrintFolder(home_.Root()); }

    // A picture of the given size for each stem; "missing" is listed without one.
    void WriteList(const Lines& lines, QSize size = {600, 400}) {
        MakeFolders(Folder());
        for (const Text& line : lines) {
            if (line.StartsWith("missing")) continue;
            QImage picture(size, QImage::Format_Indexed8);
            picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            picture.fill(1);
            picture.save(ToQString(Folder() / ToPath(line.Left(6).TrimRight() + ".bmp")), "BMP");
        }
        SaveLines(Folder() / "Print.dat", lines);
    }
    static Text Line(TextView stem, char digit, TextView label) {
        return stem + Text(1, digit) + "20251123" + label + Text(41 - label.Length(), ' ');
    }

    TMainForm& Window(PrintTarget target = {}) {
        if (target.PrinterName.isEmpty()) target.PdfFolder = pdfs_.Root();
        window_ = std::make_unique<TMainForm>(home_.Root(), target);
        window_->LoadPrintList();
        return *window_;
    }
    template <class Control>
    Control& Find(const char* name) {
        return *window_->findChild<Control*>(name);
    }
    Lines Rows() {
        auto& grid = Find<StringGrid>("SG_Print");
        Lines rows;
        for (int row = 1; row < grid.RowCount(); ++row) rows.push_back(grid.Cell(0, row).TrimRight());
        return rows;
    }

    TempFolder home_;
    TempFolder pdfs_;
    MessageScript messages_;
    std::unique_ptr<TMainForm> window_;
};

TEST_F(PrintWindow, CarriesTheProgramsTitle) {
    EXPECT_EQ(ToText(Window().windowTitle()), "Quillet 印刷"_t);
    EXPECT_EQ(PrintProgramTitle(), "Quillet 印刷"_t);
}

TEST_F(PrintWindow, ListsThePagesWhosePicturesExist) {
    Window();
    EXPECT_EQ(Find<StringGrid>("SG_Print").RowCount(), 5);
    EXPECT_THAT(Rows(), ElementsAre("印刷データがありません。"_t, Text(), Text(), Text()));
    EXPECT_FALSE(Find<QToolButton>("SB_Print").isEnabled());

    WriteList(
        {Line("東京01"_t, '1', "東京 1R 一"_t), Line("missing", '1', "none"), Line("東京03"_t, '0', "東京 3R 三"_t)});
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(window_.get(), &activation);
    EXPECT_THAT(Rows(), ElementsAre("東京 1R 一"_t, "東京 3R 三"_t));
    EXPECT_TRUE(Find<QToolButton>("SB_Print").isEnabled());
    EXPECT_EQ(Find<QComboBox>("BX_Muki").currentIndex(), 0);  // as the last listed page
}

// Another program may have written the list: a page is only ever a picture of the print folder, whatever its stem
// says, even where a picture lies at the place that the stem leads to.
TEST_F(PrintWindow, APageOutsideThePrintFolderIsNotListed) {
    WriteList({Line("../a  ", '1', "above"), Line("../../", '1', "further"), Line("東京01"_t, '1', "東京 1R 一"_t)});
    ASSERT_TRUE(FileExists(Folder().parent_path() / "a.bmp"));
    ASSERT_TRUE(FileExists(Folder().parent_path().parent_path() / ".bmp"));
    Window();
    EXPECT_THAT(Rows(), ElementsAre("東京 1R 一"_t));
}

// However wide the menu makes the window, the list's one column reaches the scroll bar and no further.
TEST_F(PrintWindow, TheListsColumnFillsTheList) {
    WriteList({Line("東京02"_t, '0', "東京 2R 二"_t)});
    TMainForm& window = Window();
    window.show();
    const auto& grid = Find<StringGrid>("SG_Print");
    EXPECT_EQ(grid.ColWidth(0), grid.viewport()->width());
}

// A line too short to say which way its page is turned names no page; the digit after the stem turns it.
TEST_F(PrintWindow, ALineNamesItsPageOnlyWithItsOrientation) {
    WriteList({"東京01"_t, Line("東京02"_t, '0', "東京 2R 二"_t), Line("東京03"_t, '1', "東京 3R 三"_t)});
    ASSERT_TRUE(FileExists(Folder() / ToPath("東京01.bmp"_t)));
    const std::vector<PrintPage> pages = LoadPrintList(home_.Root());
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[0].Bitmap, Folder() / ToPath("東京02.bmp"_t));
    EXPECT_EQ(pages[0].Orientation, Muki::Yoko);
    EXPECT_EQ(pages[0].Label.TrimRight(), "東京 2R 二"_t);
    EXPECT_EQ(pages[1].Orientation, Muki::Tate);
    EXPECT_EQ(pages[1].Label.TrimRight(), "東京 3R 三"_t);
}

// The message box takes the activation and gives it back, and each time the list is read again: the same fault is
// told once, or the box would come back for ever.
TEST_F(PrintWindow, AListThatCannotBeReadIsToldOnce) {
    MakeFolders(Folder() / "Print.dat");
    Window();
    QEvent activation(QEvent::ActivationChange);
    for (int change = 0; change < 2; ++change) QCoreApplication::sendEvent(window_.get(), &activation);
    ASSERT_EQ(messages_.Messages().size(), 1U);
    EXPECT_EQ(Rows().front(), "印刷データがありません。"_t);
    EXPECT_FALSE(Find<QToolButton>("SB_Print").isEnabled());

    RemoveEmptyFolder(Folder() / "Print.dat");
    WriteList({Line("東京01"_t, '1', "東京 1R 一"_t)});
    QCoreApplication::sendEvent(window_.get(), &activation);
    EXPECT_THAT(Rows(), ElementsAre("東京 1R 一"_t));
    // Mended and broken again: told again.
    RemoveFile(Folder() / "Print.dat");
    MakeFolders(Folder() / "Print.dat");
    QCoreApplication::sendEvent(window_.get(), &activation);
    EXPECT_EQ(messages_.Messages().size(), 2U);
}

// Leaving the window for another and coming back reads the list again: the orientation chosen for it stays, and only
// a list handed over anew brings its own.
TEST_F(PrintWindow, TheOrientationChosenStaysUntilAnotherListIsHandedOver) {
    WriteList({Line("東京01"_t, '1', "東京 1R 一"_t)});
    TMainForm& window = Window();
    auto& muki = Find<QComboBox>("BX_Muki");
    ASSERT_EQ(muki.currentIndex(), 1);
    muki.setCurrentIndex(0);
    QEvent activation(QEvent::ActivationChange);
    for (int change = 0; change < 2; ++change) QCoreApplication::sendEvent(&window, &activation);
    EXPECT_EQ(muki.currentIndex(), 0);
    window.SB_PrintClick();
    const PdfFacts facts = ReadPdf(pdfs_ / "1.pdf");
    EXPECT_GT(facts.WidthMm, facts.HeightMm) << "printed across, as chosen";

    Window();
    Find<QComboBox>("BX_Muki").setCurrentIndex(0);
    WriteList({Line("東京02"_t, '1', "東京 2R 二"_t)});
    QCoreApplication::sendEvent(window_.get(), &activation);
    EXPECT_EQ(Find<QComboBox>("BX_Muki").currentIndex(), 1);
}

// A list that could not be read for a moment, as while another program held it, brings its orientation when it is
// read at the next activation, unchanged on the disk.
TEST_F(PrintWindow, AListReadOnlyAtTheSecondTryBringsItsOrientation) {
    WriteList({Line("東京01"_t, '1', "東京 1R 一"_t)});
    {
        const FileWatch locked([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file.filename() == "Print.dat") throw FileError(file, "locked");
        });
        Window();
    }
    ASSERT_EQ(messages_.Messages().size(), 1U);
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(window_.get(), &activation);
    EXPECT_THAT(Rows(), ElementsAre("東京 1R 一"_t));
    EXPECT_EQ(Find<QComboBox>("BX_Muki").currentIndex(), 1);
    window_->SB_PrintClick();
    const PdfFacts facts = ReadPdf(pdfs_ / "1.pdf");
    EXPECT_LT(facts.WidthMm, facts.HeightMm) << "printed upright, as the list asks";
}

TEST_F(PrintWindow, PrintsEachPageAsAJobOfItsOwnAndCloses) {
    WriteList(
        {Line("東京01"_t, '1', "東京 1R 一"_t), Line("missing", '1', "none"), Line("東京03"_t, '1', "東京 3R 三"_t)});
    TMainForm& window = Window();
    EXPECT_EQ(Find<QComboBox>("BX_Muki").currentIndex(), 1);
    Find<QComboBox>("BX_PaperSize").setCurrentIndex(3);  // B5
    window.show();
    bool closed = false;
    QObject::connect(&window, &TMainForm::Closed, [&] { closed = true; });
    window.SB_PrintClick();
    EXPECT_TRUE(closed);
    const Path first = pdfs_ / "1.pdf";
    ASSERT_TRUE(FileExists(first));
    const PdfFacts facts = ReadPdf(first);
    EXPECT_EQ(facts.Pages, 1);
    EXPECT_EQ(facts.Title, "東京 1R 一");
    EXPECT_NEAR(facts.WidthMm, 182, 1);  // JIS B5, upright
    EXPECT_NEAR(facts.HeightMm, 257, 1);
    EXPECT_EQ(ReadPdf(pdfs_ / "2.pdf").Title, "東京 3R 三");
    EXPECT_FALSE(FileExists(pdfs_ / "3.pdf"));
    EXPECT_TRUE(FileExists(Folder() / "Print.dat"));
}

// The print button prints on the paper and the way round chosen; "横" lays the paper on its side.
TEST_F(PrintWindow, ThePrintButtonPrintsOnThePaperAndTheWayRoundChosen) {
    const struct {
        int Paper, Muki;
        double WidthMm, HeightMm;
    } cases[] = {
        {0, 0, 297, 210},  // A4 on its side
        {1, 1, 148, 210},  // A5 upright
        {2, 0, 364, 257},  // JIS B4 on its side
        {2, 1, 257, 364},
    };
    for (const auto& c : cases) {
        WriteList({Line("東京01"_t, '1', "東京 1R 一"_t)});
        TMainForm& window = Window();
        Find<QComboBox>("BX_PaperSize").setCurrentIndex(c.Paper);
        Find<QComboBox>("BX_Muki").setCurrentIndex(c.Muki);
        window.show();
        QTest::mouseClick(&Find<QToolButton>("SB_Print"), Qt::LeftButton);
        const PdfFacts facts = ReadPdf(pdfs_ / "1.pdf");
        EXPECT_NEAR(facts.WidthMm, c.WidthMm, 1) << c.Paper << " " << c.Muki;
        EXPECT_NEAR(facts.HeightMm, c.HeightMm, 1) << c.Paper << " " << c.Muki;
        RemoveFile(pdfs_ / "1.pdf");
    }
}

TEST_F(PrintWindow, APrinterErrorIsToldAndTheWindowStaysReady) {
    WriteList({Line("東京01"_t, '0', "東京 1R 一"_t)});
    TMainForm& window = Window({.PrinterName = "no-such-queue"});
    window.show();
    window.SB_PrintClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.IsPrinting());
    EXPECT_TRUE(Find<QToolButton>("SB_Print").isEnabled());
    ASSERT_EQ(messages_.Messages().size(), 1U);
    EXPECT_TRUE(messages_.Messages()[0].Contains("東京 1R 一"_t));
}

TEST_F(PrintWindow, ADamagedPageIsToldAndNotPassedOver) {
    WriteList({Line("東京01"_t, '0', "東京 1R 一"_t), Line("東京02"_t, '0', "東京 2R 二"_t)});
    SaveFile(Folder() / ToPath("東京02.bmp"_t), "BM");  // cut off after its first bytes
    TMainForm& window = Window();
    window.show();
    window.SB_PrintClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(FileExists(pdfs_ / "1.pdf"));
    ASSERT_EQ(messages_.Messages().size(), 1U);
    EXPECT_TRUE(messages_.Messages()[0].Contains("東京 2R 二"_t));
}

// A page that can't be read at its turn, as while another program holds it, is told as a damaged one is.
TEST_F(PrintWindow, APageThatCannotBeReadIsToldAndNotPassedOver) {
    WriteList({Line("東京01"_t, '0', "東京 1R 一"_t), Line("東京02"_t, '0', "東京 2R 二"_t)});
    TMainForm& window = Window();
    window.show();
    {
        const FileWatch locked([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Read && file.filename() == ToPath("東京02.bmp"_t))
                throw FileError(file, "locked");
        });
        window.SB_PrintClick();
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(FileExists(pdfs_ / "1.pdf"));
    EXPECT_FALSE(FileExists(pdfs_ / "2.pdf"));
    EXPECT_THAT(messages_.Messages(), ElementsAre("印刷データを読み込めません。\n\n東京 2R 二"_t));
}

TEST_F(PrintWindow, AListHandedOverDuringARunIsShownRatherThanDropped) {
    WriteList({Line("東京01"_t, '0', "東京 1R 一"_t), Line("東京02"_t, '0', "東京 2R 二"_t)});
    TMainForm& window = Window();
    window.show();
    bool closed = false;
    QObject::connect(&window, &TMainForm::Closed, [&] { closed = true; });
    // The main program writes the next list while the first page prints.
    QTimer::singleShot(0, [&] { WriteList({Line("京都05"_t, '1', "京都 5R 五"_t)}); });
    window.SB_PrintClick();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(FileExists(pdfs_ / "2.pdf"));  // the run itself went on to its end
    EXPECT_GT(ReadPdf(pdfs_ / "2.pdf").WidthMm, ReadPdf(pdfs_ / "2.pdf").HeightMm) << "across, as its own list asked";
    EXPECT_THAT(Rows(), ElementsAre("京都 5R 五"_t));
    EXPECT_EQ(Find<QComboBox>("BX_Muki").currentIndex(), 1) << "as the list now shown asks";
    EXPECT_TRUE(Find<QToolButton>("SB_Print").isEnabled());
}

// The main program prints the next day, at the same course, while the first page prints: its second page has the same
// file as this list's second page.
TEST_F(PrintWindow, APageRenderedAnewDuringARunIsNotPrintedUnderTheOldTitle) {
    WriteList({Line("東京01"_t, '0', "東京 1R 一"_t), Line("東京02"_t, '0', "東京 2R 二"_t)});
    TMainForm& window = Window();
    window.show();
    QTimer::singleShot(0, [&] { WriteList({Line("東京02"_t, '0', "東京 2R 翌日"_t)}, {500, 300}); });
    window.SB_PrintClick();
    EXPECT_EQ(ReadPdf(pdfs_ / "1.pdf").Title, "東京 1R 一");
    EXPECT_FALSE(FileExists(pdfs_ / "2.pdf"));
    EXPECT_THAT(Rows(), ElementsAre("東京 2R 翌日"_t));
    EXPECT_THAT(messages_.Messages(), testing::IsEmpty());
}

// The session's end comes while the first page prints: no further page is begun, and the window closes.
TEST_F(PrintWindow, TheSessionsEndStopsARunAfterThePageInHandAndCloses) {
    WriteList({Line("東京01"_t, '0', "東京 1R 一"_t), Line("東京02"_t, '0', "東京 2R 二"_t),
               Line("東京03"_t, '0', "東京 3R 三"_t)});
    TMainForm& window = Window();
    window.show();
    bool closed = false;
    QObject::connect(&window, &TMainForm::Closed, [&] { closed = true; });
    QTimer end;
    QObject::connect(&end, &QTimer::timeout, [&] {
        if (FileExists(pdfs_ / "1.pdf")) window.EndSession();
    });
    end.start(0);
    window.SB_PrintClick();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(FileExists(pdfs_ / "1.pdf"));
    EXPECT_FALSE(FileExists(pdfs_ / "2.pdf"));
    EXPECT_TRUE(FileExists(Folder() / "Print.dat"));
    EXPECT_THAT(messages_.Messages(), testing::IsEmpty());
}

// The system's request to end (SIGTERM, SIGHUP) or the terminal's (SIGINT) ends the program in order: it leaves no
// channel behind in its private folder.
TEST_F(PrintWindow, AnEndingSignalEndsTheProgramAndFreesItsChannel) {
    const Path lock_folder = home_ / "lock";
    const SignalledProgram program("SorvanPrint", home_ / "SorvanPrint", lock_folder);
    const auto channel_open = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(lock_folder)) {
            if (entry.is_socket()) return true;
        }
        return false;
    };
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess printer;
        program.Start(printer);
        // It listens once the signals are taken over.
        while (!channel_open() && printer.state() != QProcess::NotRunning) printer.waitForFinished(20);
        ASSERT_TRUE(channel_open());
        ASSERT_TRUE(SignalledProgram::EndsOn(printer, signal));
        EXPECT_FALSE(channel_open());
    }
}

TEST(FitPage, FillsTheAreaOneWayAndKeepsTheProportions) {
    EXPECT_EQ(FitPage({100, 50}, {1000, 1000}), QRect(0, 0, 1000, 500));
    EXPECT_EQ(FitPage({2000, 1000}, {1000, 1000}), QRect(0, 0, 1000, 500));
    EXPECT_EQ(FitPage({2000, 1000}, {1000, 1000}), QRect(0, 0, 1000, 500));
    EXPECT_EQ(FitPage({2000, 1000}, {1000, 1000}).size(), QSize(1000, 500));
    // Twice as wide and as high as the area: half its size.
    EXPECT_EQ(FitPage({2000, 1000}, {1000, 1000}).height(), 500);
    EXPECT_EQ(FitPage({300, 900}, {600, 600}), QRect(0, 0, 200, 600));
    EXPECT_TRUE(FitPage({}, {600, 600}).isEmpty());
}

}  // namespace
}  // namespace sorvanprint
