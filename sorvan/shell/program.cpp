#include "sorvan/shell/program.h"

#include <QApplication>

#include "platform/files.h"
#include "platform/jvlink/jvlink_source.h"
#include "platform/process.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/session_end.h"
#include "sorvan/download/post_steps.h"
#include "sorvan/download/store_lock.h"
#include "sorvan/state/product.h"
#include "sorvan/state/settings_files.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"

namespace sorvan {
namespace {

constexpr int kExitFailed = 1;

// A command that fails says why, and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            // Not from inside the event, which may be a paint event that would come again and again.
            if (!std::exchange(reporting_, true)) {
                const auto report = [this, message = ErrorText(error)] {
                    ShowMessage(message, MessageIcon::Error);
                    reporting_ = false;
                };
                QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
            }
            return true;
        }
    }

private:
    bool reporting_ = false;
};

}  // namespace

Program::Program(const Path& program_folder) : state_(program_folder) {
    state_.Deploy = IniFile::Load(program_folder / "Deploy.ini");
    jvlink_ = CreateJVLink(state_.Deploy, program_folder);
}

// A window that closed when no loop was to run again, as when the main window closes during the first set-up or at
// the session's end outside the loop, would otherwise outlive the application, and the engine would tear down the
// pages of a browser that it holds from under it.
Program::~Program() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<Program> Program::Create(const Path& program_folder) {
    SetMessageCaption(MsgCaption);
    std::unique_ptr<Program> program(new Program(program_folder));
    if (!program->jvlink_) {
        const std::optional<Path> feed = FeedFolder(program->state_.Deploy, program_folder);
        if (GetJVLinkSource(program->state_.Deploy) == JVLinkSource::Unknown) {
            ShowMessage("Deploy.iniのSourceには、comかfolderを指定して下さい。"_t, MessageIcon::Warning);
        } else if (!feed) {
            ShowMessage(Format("{}のご利用には、JV-Linkが必要です。\n"
                               "JRA-VANホームページより、JV-Linkをダウンロード・インストールして下さい。",
                               ProductName),
                        MessageIcon::Warning);
        } else if (feed->empty()) {
            ShowMessage("Deploy.iniのFeedに、レースデータのフォルダを指定して下さい。"_t, MessageIcon::Warning);
        } else {
            ShowMessage("Deploy.iniのFeedに指定されたフォルダがありません。\n\n"_t + FolderText(*feed),
                        MessageIcon::Warning);
        }
        return nullptr;
    }

    AppState& state = program->state_;
    MakeFolders(state.Roots.DataFolder / "Denma");
    MakeFolders(program_folder / "Tmp");
    for (const Text& message : LoadSetting(state, GetWorkArea())) ShowMessage(message);
    for (const Text& message : LoadGroupes(state)) ShowMessage(message);
    ReportFileErrors([&] {
        // One that is writing a shared store this moment finishes its own work.
        if (const StoreLock lock(state.Roots); !lock.IsHeldElsewhere()) SettleInterruptedDownload(state.Roots);
    });
    program->main_form_ = std::make_unique<TMainForm>(state, *program->jvlink_);
    return program;
}

int RunSorvan(int& argc, char** argv, const Path& program_folder, const std::function<void(TMainForm&)>& before_start) {
    const SingleInstance instance(ToUtf8(ProductName));
    if (!instance.IsHeld()) return kExitRefused;

    AllowEmbeddedBrowser();
    Application application(argc, argv);
    PrepareApplication(application);
    QApplication::setApplicationName(ToQString(ProductName));
    QApplication::setWindowIcon(GetIcon("app"));
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        const SingleInstance store(StoreLockName(program_folder));
        if (!store.IsHeld()) {
            ShowMessage("データを更新中のプログラムがあります。\n終了するのを待ってから、もう一度起動して下さい。"_t);
            return kExitRefused;
        }
        // From before the settings are read: an end that comes while they are is kept for the window.
        TMainForm* window = nullptr;
        bool ending = false;
        const SessionEnd session_end([&] {
            ending = true;
            if (window != nullptr) window->EndSession();
        });
        const std::unique_ptr<Program> program = Program::Create(program_folder);
        if (!program) return kExitRefused;
        window = &program->MainForm();

        TMainForm& main_form = program->MainForm();
        // The window can be closed during the first set-up, before the loop runs: a box's own loop would then take
        // the call to end the loop, and the loop after it would run on with no window.
        bool closed = false;
        QObject::connect(&main_form, &TMainForm::Closed, &application, [&closed] { closed = true; });
        QObject::connect(
            &main_form, &TMainForm::Closed, &application, [] { QApplication::exit(0); }, Qt::QueuedConnection);
        if (before_start) before_start(main_form);
        main_form.Start();
        if (ending) main_form.EndSession();
        return closed ? 0 : QApplication::exec();
    } catch (const std::exception& error) {
        ShowException(error);
        return kExitFailed;
    }
}

}  // namespace sorvan
