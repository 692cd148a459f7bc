// A user's settings, with their defaults. Option.dat keeps them.
#pragma once

#include <array>
#include <cstdint>

#include "common/racecard/irowake.h"
#include "platform/bounds.h"
#include "platform/color.h"
#include "platform/text.h"

namespace sorvan {

// The distances that count as near to `Kyori`. A `Kyori` of -1 ends the table.
struct KinkyoriEntry {
    std::int16_t Kyori = -1;
    std::int16_t Lower = 0;
    std::int16_t Upper = 0;
    bool operator==(const KinkyoriEntry&) const = default;
};

// A rate below Low is red, below High green, else blue.
struct RateLevel {
    int Low = 0;
    int High = 0;
    bool operator==(const RateLevel&) const = default;
};

struct PanelPosition {
    int Left = -1;  // (-1, -1): not placed yet
    int Top = -1;
    bool operator==(const PanelPosition&) const = default;
};

// The settings window's longest wait between the steps of the vote input, in milliseconds.
inline constexpr int kLongestIPATWait = 60;

std::array<KinkyoriEntry, 30> DefaultKinkyoriTable();
IrowakeColors DefaultColorTable();

// The bits of Options::FusenFontStyle.
enum FusenFontBit : std::uint8_t { kFusenBold = 1, kFusenItalic = 2, kFusenUnderline = 4, kFusenStrikeOut = 8 };

struct Options {
    // Size and look. The first four take effect at the next start.
    int FontPlusSetting = 0;
    int GridSizePercent = 100;
    int CtrlSizePercent = 100;
    bool DenmaSizeSetting = false;
    bool WindowSize = true;  // remember the windows' bounds
    bool GridWidth = false;  // remember the grids' column widths
    bool ToolbarView = true;
    bool DenmaMenuView = true;
    bool ShowMessage = true;  // say when a job is complete
    bool NitteiReset = true;  // open the schedule on the latest meeting day
    std::array<bool, 4> HistoryKind{true, true, true, true};
    // The selection, then the first three finishers.
    std::array<Color, 4> CheckColor{Color{0xB0FFFF}, Color{0xFFF8D8}, Color{0xD8D8FF}, Color{0xD8FFD8}};
    std::array<RateLevel, 3> RateColorLevel{{{20, 40}, {30, 50}, {40, 60}}};

    // Downloads.
    bool AutoDownload = true;
    bool SokuhouInfo = false;  // show a banner during the automatic download
    bool HanroDownload = false;
    bool OddsDownload = true;
    bool JikeiDownload = true;
    bool JikeiDelete = false;
    bool NoVersionCheck = false;

    // The race card.
    bool LinkSeiseki = true;  // these four: what a click on a past run opens
    bool LinkDouga = false;
    bool LinkComment = false;
    bool LinkKaisai = false;
    bool YosouKaime = true;      // show the prediction's picks
    bool CheckColorView = true;  // colour the watched horses
    int DenmaIro = 0;            // the colouring mode to begin with
    IrowakeColors ColorTable = DefaultColorTable();
    std::array<KinkyoriEntry, 30> KinkyoriTable = DefaultKinkyoriTable();
    std::array<bool, 4> DenmaPanel{false, true, true, false};  // memo, bets, odds by popularity, odds over time
    bool DenmaComment = true;
    bool DenmaCommentView = true;
    int DenmaCommentCount = 10;
    Color DenmaCommentColor{0x00FFFF};
    bool KakoZensou = true;
    int HanroKikan = 9;
    int JoukenIndex = 0;
    bool JoukenChihou = false;
    Text FusenFontName = "ＭＳ ゴシック"_t;
    int FusenFontSize = 10;
    Color FusenFontColor = kBlack;
    std::uint8_t FusenFontStyle = 0;  // FusenFontBit

    // Odds and bets. Amounts are in 100 yen.
    int OddsKind = 3;
    bool OddsHikaku = true;
    PanelPosition TouhyouPos;
    bool ViewTouhyouYoyaku = false;
    int Kingaku = 10;
    int Haibun = 10;
    int Tani = 1;
    int HaibunType = 0;
    bool BakenchouUpdate = false;  // an identical bet is overwritten, not added to
    int IPATProfile = 0;           // from 0
    bool IPATYoyaku = true;
    int IPATWait = 0;  // milliseconds, at most kLongestIPATWait

    // The other windows.
    bool SeisekiMovie = false;
    bool SeisekiComment = false;
    bool SeisekiMulti = true;
    int IkouSeiseki = 5;
    bool UmaMulti = true;
    bool SaveUmaTab = true;
    std::int16_t UmaTab = 0;
    bool SerchKinsin = true;
    int CheckGroupe = 0;  // the watch list's first group: 0 for all, else a group's number
    int KaisaiJouken = 0;
    int KaisaiJyou = 5;
    bool AutoSave = true;
    bool LaptimeAutoSave = true;
    std::int16_t JpegQuality = 75;

    // Race videos.
    bool JRV = true;
    bool JRVExternal = false;
    bool JRVCtrlClick = false;
    bool JRVDouitu = true;
    bool JRVHigh = true;
    bool JRVPatroll = true;
    int JRVMaxSetting = 2;
    bool JRVPosition = true;
    bool JRVPositionVector = true;
    bool JRVPositionTime = true;
    int JRVPositionInterval = 5;
    std::array<Bounds, 2> CaptureRect{{{0, 0, 0, 0}, {0, 0, 128, 128}}};

    // Printing.
    bool PrintHigh = true;
    bool PrintKakudai = false;
    Text PrintLayout = "出馬表印刷（縦）"_t;

    bool operator==(const Options&) const = default;
};

}  // namespace sorvan
