#include "sorvan/download/store_lock.h"

namespace sorvan {
namespace {

Path LockFile(const Folders& roots) {
    try {
        MakeFolders(roots.DataRoot);
    } catch (const FileError&) {
        // The download's own writes fail and say so.
    }
    return roots.DataRoot / "Download.lock";
}

}  // namespace

StoreLock::StoreLock(const Folders& roots) : lock_(LockFile(roots)) {}

TextView StoreInUseMessage() {
    return "他のパソコン、または他のユーザーがデータを更新中です。\n終了するのを待ってから、もう一度ダウンロードして下さい。"_t;
}

}  // namespace sorvan
