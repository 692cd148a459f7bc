// Start-up and end of the main program.
#pragma once

#include <functional>
#include <memory>

#include "platform/jvlink/jvlink.h"
#include "sorvan/shell/main_form.h"

namespace sorvan {

// The exit code of a second start, a start without JV-Link, and the forced exit.
inline constexpr int kExitRefused = -1;

// The program over one program folder: its state, JV-Link and the main window.
class Program {
public:
    // Loads the settings and builds the main window. Without JV-Link it says so and returns null.
    static std::unique_ptr<Program> Create(const Path& program_folder);
    // Deletes the windows that closed as the program ended, while the application still lives.
    ~Program();

    AppState& State() { return state_; }
    JVLink& Link() { return *jvlink_; }
    TMainForm& MainForm() { return *main_form_; }

private:
    explicit Program(const Path& program_folder);

    AppState state_;
    std::unique_ptr<JVLink> jvlink_;
    std::unique_ptr<TMainForm> main_form_;
};

// All of main(). `before_start` sees the main window before it is shown.
int RunSorvan(int& argc, char** argv, const Path& program_folder,
              const std::function<void(TMainForm&)>& before_start = {});

}  // namespace sorvan
