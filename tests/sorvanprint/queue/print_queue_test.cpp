// Prints through a printer queue of a print server that the test starts on loopback, whose device is a file.
#include <gmock/gmock.h>
#include <unistd.h>

#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include "platform/ui/qt_text.h"
#include "sorvanprint/page_printer.h"
#include "tests/sorvanprint/pdf_pages.h"
#include "tests/support/temp_folder.h"

namespace sorvanprint {
namespace {

using namespace sorvan;

// Hands the PDF that it is given to the file as it stands.
constexpr char kPdfFilePpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFFILE.PPD"
*Manufacturer: "Sorvan"
*Product: "(PDF File)"
*ModelName: "PDF File"
*ShortNickName: "PDF File"
*NickName: "PDF File"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

int FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// It says whether the server runs, and succeeds either way.
bool ServerRuns(const QString& server) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.start("lpstat", {"-h", server, "-r"});
    return process.waitForFinished(10000) && process.readAllStandardOutput().trimmed() == "scheduler is running";
}

class PrintQueue : public testing::Test {
protected:
    void SetUp() override {
        // The server hands the jobs to its filters as another user, who must reach them from the root of the disk.
        if (getuid() == 0) {
            char name[] = "/tmp/sorvan-print-XXXXXX";
            if (mkdtemp(name) == nullptr) GTEST_SKIP() << "No folder for the print server";
            root_ = name;
        } else {
            root_ = folder_.Root();
        }
        const Path root = root_;
        for (const char* sub : {"spool", "tmp", "cache", "state", "out"}) {
            MakeFolders(root / sub);
            std::filesystem::permissions(root / sub, std::filesystem::perms::all);
        }
        std::filesystem::permissions(root, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
        // The same for every test of the program: the printing system reads the address once.
        static const int port = FreePort();
        server_ = QString("127.0.0.1:%1").arg(port);
        SaveFile(root / "cupsd.conf", fmt::format("Listen {}\nServerName 127.0.0.1\nLogLevel warn\nBrowsing No\n"
                                                  "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                                                  "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                                                  "    Order deny,allow\n  </Limit>\n</Policy>\n",
                                                  server_.toStdString()));
        const std::string r = root.string();
        const bool as_root = getuid() == 0;
        SaveFile(root / "cups-files.conf",
                 fmt::format("ServerRoot {0}\nRequestRoot {0}/spool\nTempDir {0}/tmp\nCacheDir {0}/cache\n"
                             "StateDir {0}/state\nErrorLog {0}/error_log\nAccessLog {0}/access_log\n"
                             "PageLog {0}/page_log\nFileDevice Yes\nServerBin /usr/lib/cups\n"
                             "DataDir /usr/share/cups\nSandboxing Relaxed\n{1}",
                             r, as_root ? "User lp\nGroup lp\n" : ""));
        SaveFile(root / "file.ppd", kPdfFilePpd);

        cupsd_.start("cupsd", {"-f", "-c", ToQString(root / "cupsd.conf"), "-s", ToQString(root / "cups-files.conf")});
        if (!cupsd_.waitForStarted(5000)) GTEST_SKIP() << "The print server cupsd can't be started here.";
        bool up = false;
        for (int i = 0; i < 100 && !up && cupsd_.state() == QProcess::Running; ++i) {
            QThread::msleep(100);
            up = ServerRuns(server_);
        }
        if (!up) {
            GTEST_SKIP() << "The print server cupsd can't run here: "
                         << ReadFile(root / "error_log").value_or(cupsd_.readAllStandardError().toStdString());
        }
        ASSERT_TRUE(RunTool("lpadmin", {"-h", server_, "-p", "Sorvan", "-E", "-v",
                                        ToQString("file://" + (root / "out" / "page.pdf").string()), "-P",
                                        ToQString(root / "file.ppd")}));
        qputenv("CUPS_SERVER", server_.toUtf8());
    }

    void TearDown() override {
        if (cupsd_.state() == QProcess::Running) {
            cupsd_.terminate();
            cupsd_.waitForFinished(5000);
        }
        if (root_ != folder_.Root()) std::filesystem::remove_all(root_);
    }

    TempFolder folder_;
    Path root_;
    QProcess cupsd_;
    QString server_;
};

TEST_F(PrintQueue, TakesAPageAsAJobAndPrintsItOnThePaper) {
    QImage picture(1200, 800, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(1);
    PagePrinter printer({.PrinterName = "Sorvan"}, Paper::A4, Muki::Yoko);
    ASSERT_EQ(ToUtf8(printer.PrintPage(picture, "東京11R ジャパンカップ"_t)), "");

    const Path out = root_ / "out" / "page.pdf";
    for (int i = 0; i < 200 && !(FileExists(out) && ReadPdf(out).Pages > 0); ++i) QThread::msleep(100);
    const PdfFacts facts = ReadPdf(out);
    EXPECT_EQ(facts.Pages, 1);
    EXPECT_NEAR(facts.WidthMm, 297, 1);  // A4 sideways
    EXPECT_NEAR(facts.HeightMm, 210, 1);
    EXPECT_EQ(facts.Title, "東京11R ジャパンカップ");
}

TEST_F(PrintQueue, ReportsAJobThatTheQueueRefuses) {
    QImage picture(600, 400, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(255, 255, 255)});
    picture.fill(0);
    PagePrinter printer({.PrinterName = "Sorvan"}, Paper::A4, Muki::Yoko);
    ASSERT_TRUE(RunTool("cupsreject", {"-h", server_, "Sorvan"}));  // stops taking jobs during the run
    EXPECT_EQ(ToUtf8(printer.PrintPage(picture, "東京11R"_t)), "印刷できませんでした。");
    EXPECT_FALSE(FileExists(root_ / "out" / "page.pdf"));
}

// The queue has A4 alone: a B5 page would come out on A4, and upright whatever was chosen.
TEST_F(PrintQueue, ReportsAPaperThatThePrinterDoesNotHave) {
    QImage picture(600, 400, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(255, 255, 255)});
    picture.fill(0);
    PagePrinter printer({.PrinterName = "Sorvan"}, Paper::B5, Muki::Yoko);
    EXPECT_EQ(ToUtf8(printer.PrintPage(picture, "東京11R"_t)), "プリンタはこの用紙サイズと向きで印刷できません。");
    EXPECT_FALSE(FileExists(root_ / "out" / "page.pdf"));
}

}  // namespace
}  // namespace sorvanprint
