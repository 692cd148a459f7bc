#include "sorvan/shell/settings/data_sharing.h"

#include "platform/ui/message_box.h"
#include "sorvan/betting/logic/brantic_book.h"
#include "sorvan/store/brantic_favourites.h"
#include "sorvan/windows/file_errors.h"

namespace sorvan {
namespace {

constexpr std::size_t kSharingLine = 17;
constexpr TextView kNeverFetched = "00000000000000";

Path BranticFromTimes(const Path& brantic_folder) {
    return Folders::BranticStore(brantic_folder) / "Fromdate.dat";
}

}  // namespace

BranticData JudgeBranticFolder(const Path& brantic_folder) {
    const Path settings = Folders::BranticStore(brantic_folder) / "User" / "Option.dat";
    if (!FileExists(settings) || !FileExists(BranticFromTimes(brantic_folder))) return BranticData::NoData;
    const Lines lines = ReadLines(settings);
    if (lines.size() <= kSharingLine) return BranticData::NoData;
    const char first = lines[kSharingLine].IsEmpty() ? ' ' : lines[kSharingLine].View().At(1);
    return first >= '1' && first <= '9' ? BranticData::Usable : BranticData::NotEnabled;
}

void ConvertBranticData(const Services& services, const Path& brantic_folder) {
    const BranticBookImport book = ImportBranticBook(brantic_folder, services.State.Roots.UserFolder);
    services.Windows.RequestReload(SubWindowKind::Baken);
    if (book.Failed) ShowMessage("馬券帳データのコンバートに、失敗しました。"_t);
    FavouritesImport favourites;
    const bool saved = ReportFileErrors([&] { favourites = ImportBranticFavourites(services.Store, brantic_folder); });
    if (favourites.BadData) {
        ShowMessage("データ内容が、正しくありません。\n\n"_t + ToText(services.Store.Paths().CheckList()));
    } else if (favourites.Converted > 0 || favourites.LimitReached) {
        Text said = IntToText(favourites.Converted) + "頭のお気に入り馬データをコンバートしました。"_t;
        if (favourites.LimitReached)
            said += "\n最大登録数（500）を超えたため、すべてのデータをコンバートできませんでした。"_t;
        ShowMessage(said);
        services.Windows.RequestReload(SubWindowKind::Check);
    }
    // Refused data is not followed by word of completion.
    if (!book.Failed && saved && !favourites.BadData) ShowMessage("コンバートが完了しました。"_t);
}

bool ApplySharingSwitch(const Folders& folders, const Path& brantic_folder, bool on) {
    const Path own = folders.DataFolder / "ZebFdate.dat";
    const Path backup = folders.DataFolder / "ZebFdate.bak";
    if (!on) {
        if (FileExists(own)) {
            CopyFileTo(own, backup);
            // Left behind, they would pass for the own store's.
            if (!RemoveFile(own)) throw FileError(own, "削除できません。");
        }
        return true;
    }
    const Path shared = BranticFromTimes(brantic_folder);
    if (!FileExists(shared)) {
        ShowMessage("ファイルがありません。\nデータ共用設定を解除しました。"_t + ToText(shared));
        return false;
    }
    Lines lines = ReadLines(shared);
    lines.insert(lines.begin(), Text(kNeverFetched));
    if (FileExists(own)) CopyFileTo(own, backup);
    SaveLines(own, lines);
    return true;
}

}  // namespace sorvan
