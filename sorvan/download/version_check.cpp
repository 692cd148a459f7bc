#include "sorvan/download/version_check.h"

#include "sorvan/state/app_state.h"
#include "sorvan/state/product.h"

namespace sorvan {

void CheckVersion(const IniFile& deploy, DownloadProgress& progress, const HttpGetter& get) {
    const std::string address = deploy.Value("Services", "VersionCheck");
    if (address.empty() || !get) return;
    progress.SetCaption("最新バージョンチェック中..."_t);
    progress.ProcessMessages();

    const Text answer =
        Text::TakeBytes(get({.Address = address, .Agent = ToUtf8(ProductName), .MaxBytes = 1000}).value_or(""));
    if (!answer.StartsWith("Version=") || answer.Number(9, 4) <= VersionNo) return;
    if (progress.Ask(
            Format("{}最新版へのバージョンアップが可能です。\nダウンロードページを表示しますか？", ProductName))) {
        progress.OpenPage(ServiceValue(deploy, "DownloadPage"));
    }
}

}  // namespace sorvan
