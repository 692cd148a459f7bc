#include "sorvan/windows/ravelo_start.h"

#include "platform/process.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/small_services.h"
#include "sorvan/yosou/replay_lines.h"

namespace sorvan {

Path RaveloProgram(const Path& program_folder) {
    return ProgramFile(program_folder, "Ravelo");
}

bool RaveloInstalled(const Path& program_folder) {
    if (FileExists(RaveloProgram(program_folder))) return true;
    ShowMessage("Ravelo.exeがありません。\nQuilletを再インストールして下さい。"_t);
    return false;
}

void StartRavelo(const Path& program_folder, const Lines& replay_file) {
    if (!RaveloInstalled(program_folder)) return;
    const WaitCursor busy;
    // The save renames a whole file into place: the replay program never finds it half-written, nor waits for it.
    const bool saved = ReportFileErrors([&] { SaveLines(program_folder / ToPath(kReplayFileName), replay_file); });
    if (saved) StartOrSay(RaveloProgram(program_folder));
}

}  // namespace sorvan
