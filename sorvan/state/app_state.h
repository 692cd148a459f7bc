// What all windows and services of the running program share.
#pragma once

#include "platform/ini_file.h"
#include "sorvan/state/folders.h"
#include "sorvan/state/groupe.h"
#include "sorvan/state/ipat_profiles.h"
#include "sorvan/state/options.h"
#include "sorvan/state/window_places.h"

namespace sorvan {

// The settings that take effect at the next start, as they were at this one.
struct StartValues {
    int FontPlus = 0;
    float GridScale = 1;
    float CtrlScale = 1;
    int GridPercent = 100;          // what GridScale was made from
    bool DenmaSizeApplied = false;  // the race card is zoomed too
    int JRVMax = 2;
    // The notes' font. The settings window's font choice counts from the next start, like the sizes.
    Text FusenFontName = "ＭＳ ゴシック"_t;
    int FusenFontSize = 10;
    Color FusenFontColor = kBlack;
    std::uint8_t FusenFontStyle = 0;  // FusenFontBit

    static StartValues From(const Options& options);
};

// A value of Deploy.ini's [Services], which names the outside services: an empty address means that a service isn't
// used.
Text ServiceValue(const IniFile& deploy, std::string_view key);

struct VideoAddresses {
    Text JRVContentsUrl;
    Text JRVStreamUrl;
    Text JRVPatrolSite;  // the racing authority's site, whose index tells which races have patrol videos
};

struct AppState {
    explicit AppState(const Path& program_folder) : Roots(Folders::ForProgram(program_folder)) {}

    // The busy rule: long jobs keep the windows alive, and meanwhile the user's commands do nothing.
    bool IsBusy() const { return Busy || Downloading; }
    bool Busy = false;
    bool Downloading = false;
    bool Printing = false;  // the print selection is drawing race cards

    Folders Roots;
    IniFile Deploy;
    VideoAddresses Video;

    Text UserId;
    Options Settings;
    StartValues AtStart;
    WindowPlaces Places;
    SavedWidths GridWidthTable = DecodeGridWidths("");
    Lines HistoryList;
    Lines CustomColors;  // the colour dialog's, as its file has them
    IPATLogin IPATInfo;  // of the profile in use

    GroupeTable Groupe;
    bool GroupeChanged = false;

    Text SetupDate;          // yyyymmdd of the last set-up download, or empty
    int KakoDataMonths = 0;  // months of results that a set-up fetches; 12 is all there are
    Text SokuhouRaceKeys;    // the races that the last race-day download found cancelled, 16 characters each
    Text DenmaRaceKey;       // the race on the race card, or empty
    Text AlbumRaceKey;       // the race that the album offers to link: that of the result window used last
};

}  // namespace sorvan
