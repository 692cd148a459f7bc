#include "sorvan/windows/album_entry.h"

#include "common/records/race_line.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/ui/message_box.h"
#include "sorvan/store/album_index.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"

namespace sorvan {

bool AddToAlbum(AppState& state, const StorePaths& paths, TextView race_line, const QImage& picture) {
    const TextView race_key = RaceLine(race_line).RaceKey();
    bool saved = false;
    ReportFileErrors([&] {
        const BusyScope busy(state);
        MakeFolders(*paths.AlbumFolder(race_key));
        const std::optional<int> number = FirstFreeAlbumNumber(paths, race_key);
        if (!number)
            return ShowMessage(
                "このレースの画像は、これ以上、登録できません。\nアルバムウインドウで、不要な画像を削除して下さい。"_t);
        const Text refusal = AddAlbumKey(paths, *number, race_line);
        if (!refusal.IsEmpty()) return ShowMessage(refusal);
        SaveJpegFile(*paths.AlbumPicture(race_key, *number), picture, state.Settings.JpegQuality);
        saved = true;
    });
    if (saved && state.Settings.ShowMessage) ShowMessage("アルバムに画像を登録しました。"_t);
    return saved;
}

}  // namespace sorvan
