#include "platform/process.h"

#include <cerrno>

#include "platform/os.h"

namespace sorvan {

Path ExecutableFolder() {
    return os::ExecutablePath().parent_path();
}

Path ProgramFile(const Path& folder, const std::string& name) {
    return (folder / name).replace_extension(os::ExecutablePath().extension());
}

void KeepLargeBlocksInHeap() {
    os::KeepLargeBlocksInHeap();
}

SingleInstance::SingleInstance(const std::string& name) : lock_(os::TryLock(name)) {}

SingleInstance::~SingleInstance() {
    if (lock_) os::Unlock(*lock_);
}

FileLock::FileLock(const Path& file) : lock_(os::TryLockFile(file)) {
    held_elsewhere_ = !lock_ && errno == EWOULDBLOCK;
}

FileLock::~FileLock() {
    if (lock_) os::Unlock(*lock_);
}

}  // namespace sorvan
