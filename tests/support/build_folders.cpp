#include "tests/support/build_folders.h"

#include "platform/process.h"

namespace sorvan {

Path BuiltProgram(const std::string& name) {
    return ProgramFile(SORVAN_BIN_DIR, name);
}

void InstallDeployedFiles(const Path& program_folder) {
    using enum std::filesystem::copy_options;
    MakeFolders(program_folder);
    if (FolderExists(SORVAN_DEPLOY_DIR))
        std::filesystem::copy(SORVAN_DEPLOY_DIR, program_folder, recursive | skip_existing);
}

}  // namespace sorvan
