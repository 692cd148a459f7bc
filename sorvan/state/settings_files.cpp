#include "sorvan/state/settings_files.h"

#include "sorvan/state/history.h"
#include "sorvan/state/option_file.h"
#include "sorvan/state/users.h"

namespace sorvan {
namespace {

constexpr char kWindowFile[] = "NWindow.dat";
constexpr char kGridFile[] = "Grid.dat";
constexpr char kHistoryFile[] = "History.dat";
constexpr char kSharingFile[] = "Vek2path.dat";
constexpr char kCustomColorsFile[] = "CustomColors.dat";

std::string BytesOf(const Path& file) {
    return ReadFile(file).value_or("");
}

Text FirstLine(const Path& file) {
    const Lines lines = ReadLines(file);
    return lines.empty() ? Text() : lines.front();
}

void LoadSharing(Folders& folders) {
    const Lines lines = ReadEditedLines(folders.UsersFolder() / kSharingFile);
    folders.Kyouyou =
        lines.size() == 2 && lines[0] == "1" && !lines[1].IsEmpty() && FileExists(ToPath(lines[1]) / "Brantic.exe");
    folders.BranticFolder = folders.Kyouyou ? ToPath(lines[1]) : Path();
    folders.DataRoot = folders.StoreInUse();
}

bool IsWebAddress(TextView text) {
    return (text.StartsWith("http://") || text.StartsWith("https://")) &&
           std::ranges::all_of(text.Bytes(), [](char c) { return c > ' ' && c <= '~'; });
}

VideoAddresses LoadVideoAddresses(const AppState& state) {
    const auto address = [&state](TextView scheme, std::string_view host_key, TextView path) {
        const Text host = ServiceValue(state.Deploy, host_key);
        return host.IsEmpty() ? Text() : scheme + host + path;
    };
    // A file that the user writes, perhaps with an editor that puts a byte order mark in front.
    const Lines viewer = ReadEditedLines(state.Roots.ProgramFolder / "RacingViewer.dat");
    const Text chosen = viewer.empty() ? Text() : viewer.front().Trim();
    const Text index = ServiceValue(state.Deploy, "VideoIndexSite").Trim();
    return {.JRVContentsUrl =
                IsWebAddress(chosen) ? chosen : address("http://", "VideoContentsHost", "/jraracingviewer/contents/"),
            .JRVStreamUrl = address("mms://", "VideoStreamHost", "/vod07/jrv/"),
            .JRVPatrolSite = IsWebAddress(index) ? index : Text()};
}

Text LoadSetupDate(const Folders& folders) {
    if (folders.Kyouyou) return {};
    const Text date = FirstLine(folders.DataRoot / "Setup.dat");
    return date.Length() == 8 && date.ToInt() >= 20060101 ? date : Text();
}

// Over the defaults. A number that the settings window can't give is held to what it can.
Options LoadOptions(const Path& user, Lines& messages) {
    Options options;
    if (const std::optional<int> item = DecodeOptions(BytesOf(user / kOptionFile), options)) {
        messages.push_back(Format("設定({})の読込に失敗しました。", *item));
    }
    options.JRVMaxSetting = std::clamp(options.JRVMaxSetting, 1, 2);
    // The vote input sleeps this long between its steps, with the windows frozen.
    options.IPATWait = std::clamp(options.IPATWait, 0, kLongestIPATWait);
    return options;
}

// The main window fills the work area unless its place is remembered.
WindowPlaces LoadPlaces(const Path& user, const Options& options, const Bounds& work_area) {
    WindowPlaces places;
    places.MainRect = work_area;
    if (options.WindowSize) DecodeWindowPlaces(BytesOf(user / kWindowFile), places);
    return places;
}

// Of the profile in use: empty where it has no file, or where another user wrote it.
IPATLogin LoadIPATLogin(const AppState& state, Lines& messages) {
    const auto stored = ReadIPATProfile(state.Roots, state.UserId, state.Settings.IPATProfile);
    if (!stored) return {};
    if (stored->Foreign) messages.push_back("IPAT情報が、別ユーザーで設定されています。\n再度、設定を行って下さい。"_t);
    return stored->Profile.Login;
}

bool IsGridSizeChanged(const AppState& state) {
    return StartValues::From(state.Settings).GridPercent != state.AtStart.GridPercent;
}

}  // namespace

Lines LoadSetting(AppState& state, const Bounds& work_area) {
    Lines messages;
    state.UserId = SetUserFolder(state.Roots);
    const Path& user = state.Roots.UserFolder;
    LoadSharing(state.Roots);
    state.Video = LoadVideoAddresses(state);

    state.Settings = LoadOptions(user, messages);
    const Options& options = state.Settings;
    state.AtStart = StartValues::From(options);
    state.Places = LoadPlaces(user, options, work_area);
    state.GridWidthTable = DecodeGridWidths(options.GridWidth ? BytesOf(user / kGridFile) : "");
    state.IPATInfo = LoadIPATLogin(state, messages);
    state.HistoryList = ReadEditedLines(user / kHistoryFile);
    state.HistoryList.resize(std::min(state.HistoryList.size(), kMaxHistoryEntries));
    state.CustomColors = ReadEditedLines(state.Roots.UsersFolder() / kCustomColorsFile);
    state.SetupDate = LoadSetupDate(state.Roots);
    return messages;
}

// The files lie in two folders: one that can't be written keeps nothing from the others.
void SaveSetting(const AppState& state) {
    const Folders& folders = state.Roots;
    std::optional<FileError> failure;
    const auto save = [&failure](const Path& file, std::string_view content) {
        try {
            SaveFile(file, content);
        } catch (const FileError& error) {
            if (!failure) failure = error;
        }
    };
    // The widths were measured at the grid size that the program started with, and don't fit another: they go before
    // the option file that holds the new size, so that a program stopped in between finds the old size with its
    // widths, or no widths.
    DropGridWidthsIfSizeChanged(state);
    save(folders.UsersFolder() / kSharingFile,
         JoinLines({ByteToStr(folders.Kyouyou), FolderText(folders.BranticFolder)}));
    save(folders.UserFolder / kOptionFile, EncodeOptions(state.Settings));
    save(folders.UserFolder / kWindowFile, EncodeWindowPlaces(state.Places));
    if (state.Settings.GridWidth && !IsGridSizeChanged(state)) {
        save(folders.UserFolder / kGridFile, EncodeGridWidths(state.GridWidthTable));
    }
    save(folders.UserFolder / kHistoryFile, JoinLines(state.HistoryList));
    save(folders.UsersFolder() / kCustomColorsFile, JoinLines(state.CustomColors));
    if (failure) throw *failure;
}

void DropGridWidthsIfSizeChanged(const AppState& state) {
    if (IsGridSizeChanged(state)) RemoveFile(state.Roots.UserFolder / kGridFile);
}

void DropWhatIsNoLongerRemembered(const AppState& state) {
    if (!state.Settings.WindowSize) RemoveFile(state.Roots.UserFolder / kWindowFile);
    if (!state.Settings.GridWidth) RemoveFile(state.Roots.UserFolder / kGridFile);
}

Lines LoadGroupes(AppState& state) {
    state.GroupeChanged = false;
    const std::optional<std::string> bytes = ReadFile(GroupeFile(state.Roots));
    if (!bytes) {
        state.Groupe = DefaultGroupes();
        SaveFile(GroupeFile(state.Roots), EncodeGroupes(state.Groupe));
    } else if (!DecodeGroupes(*bytes, state.Groupe)) {
        return {"注目馬グループの取得に、失敗しました。"_t};
    }
    return {};
}

void SaveGroupesIfChanged(const AppState& state) {
    if (state.GroupeChanged) SaveFile(GroupeFile(state.Roots), EncodeGroupes(state.Groupe));
}

Text ByteToStr(int value) {
    return IntToText(value & 0xFF);
}

}  // namespace sorvan
