#include "sorvan/shell/first_run.h"

#include "sorvan/download/prelude.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {

void FinishInstallation(const Folders& roots) {
    const Path marker = roots.DataRoot / "About.dat";
    if (!FileExists(marker)) return;
    ReportFileErrors([&] { InstallDefaultTables(roots); });
    OpenOrSay(roots.ProgramFolder / "Manual" / "index2.html");
    RemoveFile(marker);
}

}  // namespace sorvan
