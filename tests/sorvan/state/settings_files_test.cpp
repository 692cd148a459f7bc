#include "sorvan/state/settings_files.h"

#include <gmock/gmock.h>

#include <random>
#include <vector>

#include "platform/bytes.h"
#include "sorvan/state/option_file.h"
#include "sorvan/state/users.h"
#include "sorvan/state/window_places.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_file.h"

namespace sorvan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Bounds kWorkArea{0, -2, 1024, 738};

template <class T>
T ValueAt(std::string_view bytes, std::size_t offset) {
    return ByteReader(bytes.substr(offset)).Read<T>();
}

class SettingsFiles : public testing::Test {
protected:
    AppState Load() {
        AppState state(home_.Root());
        messages_ = LoadSetting(state, kWorkArea);
        return state;
    }

    TempFolder home_;
    Lines messages_;
};

TEST(OptionFile, ItemsLieWhereOtherVersionsExpectThem) {
    const std::string bytes = EncodeOptions({});
    ASSERT_EQ(bytes.size(), 767u);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 4), 100);
    EXPECT_EQ(bytes.substr(12, 12), std::string("\0\1\0\1\0\0\1\1\0\0\1\1", 12));
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 24), 0xB0FFFF);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 83), -1);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 109), 9);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 133), 5);
    EXPECT_EQ(bytes.substr(159, 41), std::string("ＭＳ ゴシック"_t.Bytes()) + std::string(27, ' ') + '\0');
    EXPECT_EQ(ValueAt<std::int16_t>(bytes, 213), 1000);
    EXPECT_EQ(ValueAt<std::int16_t>(bytes, 213 + 20 * 6), -1);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 393), 0xF0C0A0);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 605), 0x6090F0);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 609), 20);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 633), 2);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 668), 0xFFD0B0);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 728), 0x909090);
    EXPECT_EQ(bytes.substr(736, 16), "出馬表印刷（縦）"_t.Bytes());
}

TEST(OptionFile, OnlyAnItemThatIsCutOrImpossibleIsAFault) {
    Options changed;
    changed.Kingaku = 77;
    changed.JpegQuality = 90;
    const std::string bytes = EncodeOptions(changed);
    const struct {
        std::size_t Size;
        std::optional<int> Broken;
        int Kingaku, JpegQuality;
    } cases[] = {{0, {}, 10, 75}, {98, 39, 10, 75}, {633, {}, 77, 75}, {765, 259, 77, 90}, {767, {}, 77, 90}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.Size);
        Options read;
        EXPECT_EQ(DecodeOptions(bytes.substr(0, expected.Size), read), expected.Broken);
        EXPECT_EQ(read.Kingaku, expected.Kingaku);
        EXPECT_EQ(read.JpegQuality, expected.JpegQuality);
    }

    changed.GridSizePercent = 1'000'000;
    Options read;
    EXPECT_EQ(DecodeOptions(EncodeOptions(changed), read), 1);
    EXPECT_EQ(read, Options());
}

// Of the colouring modes there are 13 and of the IPAT profiles 5, counted from 0; of the groups 10, counted from 1
// after 0 for all of them.
TEST(OptionFile, AModeProfileOrGroupThatIsNotThereIsAFault) {
    const struct {
        int Mode, Profile, Groupe;
        std::optional<int> Broken;
    } cases[] = {{12, 4, 10, {}}, {0, 0, 0, {}},  {13, 0, 0, 45}, {-1, 0, 0, 45},
                 {0, 5, 0, 56},   {0, -1, 0, 56}, {0, 0, 11, 49}, {0, 0, -1, 49}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.Mode << ", " << expected.Profile << ", " << expected.Groupe);
        Options written;
        written.DenmaIro = expected.Mode;
        written.IPATProfile = expected.Profile;
        written.CheckGroupe = expected.Groupe;
        Options read;
        EXPECT_EQ(DecodeOptions(EncodeOptions(written), read), expected.Broken);
        if (!expected.Broken) {
            EXPECT_EQ(read, written);
        }
    }
}

TEST(OptionFile, ATextTooLongForItsItemKeepsItsWholeCharacters) {
    const struct {
        Text Written;
        Text Read;
    } cases[] = {
        {Text(39, 'a') + "明朝"_t, Text(39, 'a')},
        {Text(38, 'a') + "明朝"_t, Text(38, 'a') + "明"_t},
        {Text(20, 'a') + "ＭＳ ゴシック"_t, Text(20, 'a') + "ＭＳ ゴシック"_t},
        {"ＭＳ 明朝  "_t, "ＭＳ 明朝"_t},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.Written.Bytes());
        Options written;
        written.FusenFontName = expected.Written;
        written.PrintLayout = Text(19, 'b') + "表"_t;
        const std::string bytes = EncodeOptions(written);
        ASSERT_EQ(bytes.size(), 767u);
        Options read;
        EXPECT_EQ(DecodeOptions(bytes, read), std::nullopt);
        EXPECT_EQ(read.FusenFontName, expected.Read);
        EXPECT_EQ(read.PrintLayout, Text(19, 'b'));
        EXPECT_EQ(EncodeOptions(read), bytes) << "written again, the file is the same";
    }
}

// A bounds file cut short, or longer than this version writes, gives what it holds whole and no more; a video window
// is never smaller than its least size.
TEST(WindowFile, GivesTheRectanglesThatItHoldsWhole) {
    WindowPlaces written;
    written.Maximized = true;
    written.MainRect = {10, 20, 810, 620};
    written.JRVRect[0] = {100, 50, 0, 0};
    written.JRVSize = {600, 200};
    written.Of(SubWindowKind::Odds) = {1, 2, 3, 4};
    const std::string bytes = EncodeWindowPlaces(written);
    ASSERT_EQ(bytes.size(), 305u);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, 17 + 8), 100 + 600);

    const Bounds preset{0, -2, 1024, 738};
    const struct {
        std::string Bytes;
        Bounds Main, Video, Odds;
        int VideoWidth, VideoHeight;
    } cases[] = {
        {"", preset, kBoundsNotStored, kBoundsNotStored, 540, 380},
        {bytes.substr(0, 1), preset, kBoundsNotStored, kBoundsNotStored, 540, 380},
        {bytes.substr(0, 1 + 16 + 8), written.MainRect, kBoundsNotStored, kBoundsNotStored, 540, 380},
        {bytes.substr(0, 304), written.MainRect, {100, 50, 700, 250}, kBoundsNotStored, 600, 380},
        {bytes, written.MainRect, {100, 50, 700, 250}, {1, 2, 3, 4}, 600, 380},
        {bytes + std::string(16, '\x7F'), written.MainRect, {100, 50, 700, 250}, {1, 2, 3, 4}, 600, 380},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.Bytes.size());
        WindowPlaces read;
        read.MainRect = preset;
        DecodeWindowPlaces(expected.Bytes, read);
        EXPECT_EQ(read.Maximized, !expected.Bytes.empty());
        EXPECT_EQ(read.MainRect, expected.Main);
        EXPECT_EQ(read.JRVRect[0], expected.Video);
        EXPECT_EQ(read.Of(SubWindowKind::Odds), expected.Odds);
        EXPECT_EQ(read.JRVSize.Width, expected.VideoWidth);
        EXPECT_EQ(read.JRVSize.Height, expected.VideoHeight);
    }
}

// A slot that the widths file doesn't hold whole holds nothing, so its grid takes its defaults.
TEST(GridWidthFile, ASlotCutShortIsEmpty) {
    SavedWidths written{};
    for (std::size_t entry = 0; entry < written.size(); ++entry) written[entry] = static_cast<std::int16_t>(entry + 1);
    const std::string bytes = EncodeGridWidths(written);
    ASSERT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(DecodeGridWidths(bytes), written);

    const SavedWidths read = DecodeGridWidths(bytes.substr(0, 10 + 9));
    EXPECT_EQ(std::vector(read.begin(), read.begin() + 6), (std::vector<std::int16_t>{1, 2, 3, 4, 5, -1}));
    for (std::size_t slot = 1; slot < read.size() / kWidthsPerSlot; ++slot) {
        EXPECT_EQ(read[slot * kWidthsPerSlot], -1) << slot;
    }
}

TEST_F(SettingsFiles, WhatIsSavedComesBack) {
    AppState first = Load();
    EXPECT_THAT(ReadLines(home_ / "User/User.dat"), ElementsAre("*" + first.UserId + "ユーザー01"_t));
    EXPECT_EQ(first.Places.MainRect, kWorkArea);

    first.Settings.GridWidth = true;
    first.Settings.GridSizePercent = 150;
    first.Settings.FusenFontName = "ＭＳ 明朝"_t;
    first.Settings.ColorTable[70] = kRed;
    first.Places.Maximized = true;
    first.Places.Of(SubWindowKind::Odds) = {1, 2, 3, 4};
    first.GridWidthTable[495] = 42;
    first.HistoryList = {"22020100001ウマ"_t};
    SaveSetting(first);
    const std::string places = ReadFile(first.Roots.UserFolder / "NWindow.dat").value();
    EXPECT_EQ(places.size(), 305u);
    EXPECT_EQ(ValueAt<std::int32_t>(places, 49 + 16 * 15), 1);
    // The widths were measured at the grid size that the program started with.
    EXPECT_FALSE(FileExists(first.Roots.UserFolder / "Grid.dat"));
    EXPECT_EQ(ReadFile(home_ / "User/Vek2path.dat"), "0\r\n\r\n");

    AppState second = Load();
    EXPECT_THAT(messages_, IsEmpty());
    EXPECT_EQ(second.UserId, first.UserId);
    EXPECT_EQ(second.Settings, first.Settings);
    EXPECT_EQ(second.AtStart.GridScale, 1.5f);
    EXPECT_TRUE(second.Places.Maximized);
    EXPECT_EQ(second.Places.WindowRect, first.Places.WindowRect);
    EXPECT_EQ(second.GridWidthTable, DecodeGridWidths(""));
    EXPECT_EQ(second.HistoryList, first.HistoryList);

    second.GridWidthTable[495] = 42;
    SaveSetting(second);
    EXPECT_EQ(ReadFile(first.Roots.UserFolder / "Grid.dat")->size(), 1000u);
    EXPECT_EQ(Load().GridWidthTable, second.GridWidthTable);

    DropGridWidthsIfSizeChanged(second);
    EXPECT_TRUE(FileExists(first.Roots.UserFolder / "Grid.dat"));
    DropGridWidthsIfSizeChanged(first);
    EXPECT_FALSE(FileExists(first.Roots.UserFolder / "Grid.dat"));
}

// The files lie in the user's folder and in the folder that all users share: one that can't be written, say another's
// file in the shared folder, keeps nothing from the others, and is still told.
TEST_F(SettingsFiles, AFileThatCantBeSavedKeepsNothingFromTheOthers) {
    for (const std::string failing : {"Vek2path.dat", "Option.dat", "CustomColors.dat"}) {
        SCOPED_TRACE(failing);
        AppState state = Load();
        state.Settings.Kingaku = static_cast<int>(failing.size());
        state.HistoryList = {Text::FromUtf8(failing)};
        state.CustomColors = {Text::FromUtf8(failing)};
        {
            const FileWatch refused([&](FileAccess access, const Path& file) {
                if (access == FileAccess::Write && file.filename() == failing) throw FileError(file, "refused");
            });
            try {
                SaveSetting(state);
                ADD_FAILURE() << "the save went through";
            } catch (const FileError& error) {
                EXPECT_EQ(error.File().filename(), failing);
            }
        }
        const AppState saved = Load();
        if (failing != "Option.dat") {
            EXPECT_EQ(saved.Settings.Kingaku, state.Settings.Kingaku);
        }
        EXPECT_EQ(saved.HistoryList, state.HistoryList);
        if (failing != "CustomColors.dat") {
            EXPECT_EQ(saved.CustomColors, state.CustomColors);
        }
    }
}

// The option file may already hold a new grid size when a file in the shared folder fails: widths measured at the
// size the program started with must not be read with it at the next start.
TEST_F(SettingsFiles, AFailedSaveLeavesNoGridWidthsOfAnotherSize) {
    AppState state = Load();
    state.Settings.GridWidth = true;
    state.Settings.GridSizePercent = 150;
    state.GridWidthTable[495] = 42;
    {
        const FileWatch refused([&](FileAccess access, const Path& file) {
            if (access == FileAccess::Write && file.filename() == "Vek2path.dat") throw FileError(file, "refused");
        });
        EXPECT_THROW(SaveSetting(state), FileError);
    }
    const AppState saved = Load();
    EXPECT_EQ(saved.Settings.GridSizePercent, 150);
    EXPECT_FALSE(FileExists(state.Roots.UserFolder / "Grid.dat"));
}

TEST_F(SettingsFiles, TheCurrentUserIsOneWhoHasAFolder) {
    SaveFile(home_ / "User/AAAA/Option.dat", "");
    SaveFile(home_ / "User/BBBB/Option.dat", "");
    const struct {
        Lines List;
        Text Chosen;
    } cases[] = {{{" AAAAa", "*BBBBb"}, "BBBB"},
                 {{"*GONEx", " BBBBb", " AAAAa"}, "BBBB"},
                 {{"*AXAAa"}, "AAAA"},
                 {{"*GONEx", " AAA-a"}, "AAAA"},
                 {{"*../.x", "?"}, "AAAA"}};
    for (const auto& [list, chosen] : cases) {
        SaveLines(home_ / "User/User.dat", list);
        EXPECT_EQ(Load().UserId, chosen);
    }
    EXPECT_THAT(ReadLines(home_ / "User/User.dat"), ElementsAre("*AAAAユーザー01"_t, " BBBBユーザー02"_t));
}

// As an editor may save it: with or without the last line end, with LF alone, or in UTF-8 or UTF-16 with its mark in
// front.
TEST_F(SettingsFiles, AUserListEditedByHandKeepsItsUsersAndTheirNames) {
    SaveFile(home_ / "User/AAAA/Option.dat", "");
    SaveFile(home_ / "User/BBBB/Option.dat", "");
    const std::string cp932("*AAAA太郎\r\n BBBB花子"_t.Bytes());
    const std::string utf8 = "*AAAA太郎\r\n BBBB花子";
    const auto utf16 = [](bool little) { return InUtf16(u"*AAAA太郎\r\n BBBB花子\r\n", little); };
    for (const std::string& content : {cp932, cp932 + "\r\n", cp932 + "\n\n", "\xEF\xBB\xBF" + utf8 + "\r\n",
                                       "\xEF\xBB\xBF" + utf8, utf16(true), utf16(false)}) {
        SaveFile(home_ / "User/User.dat", content);
        const AppState state = Load();
        EXPECT_EQ(state.UserId, "AAAA") << content;
        const std::vector<User> users = ReadUsers(state.Roots);
        ASSERT_EQ(users.size(), 2u) << content;
        EXPECT_EQ(users[0].Name, "太郎"_t);
        EXPECT_EQ(users[1].Name, "花子"_t);
    }
}

TEST_F(SettingsFiles, SharingNeedsTheOtherProgramToBeThere) {
    SaveLines(home_ / "Data/Setup.dat", {"20240106"});
    SaveLines(home_ / "User/Vek2path.dat", {"1", FolderText(home_ / "Other")});
    EXPECT_EQ(Load().Roots.DataRoot, home_ / "Data");
    EXPECT_EQ(Load().SetupDate, "20240106");
    SaveFile(home_ / "Other/Brantic.exe", "");
    EXPECT_EQ(Load().Roots.DataRoot, home_ / "Other/Data");
    EXPECT_EQ(Load().SetupDate, "");
}

TEST_F(SettingsFiles, OnlyAWebAddressReplacesTheVideoSite) {
    SaveLines(home_ / "RacingViewer.dat", {"calc.exe http://example.org/"});
    EXPECT_EQ(Load().Video.JRVContentsUrl, "");
    SaveLines(home_ / "RacingViewer.dat", {"https://example.org/"});
    EXPECT_EQ(Load().Video.JRVContentsUrl, "https://example.org/");
}

TEST_F(SettingsFiles, TheVideoSiteIsReadAsAnEditorSavedIt) {
    const auto utf16 = [](bool little) { return InUtf16(u"https://example.org/\r\n", little); };
    for (const std::string& content :
         {std::string("https://example.org/"), std::string("https://example.org/\n"),
          std::string(" https://example.org/ \r\n\r\n"), std::string("\xEF\xBB\xBFhttps://example.org/\r\n"),
          utf16(true), utf16(false)}) {
        SaveFile(home_ / "RacingViewer.dat", content);
        EXPECT_EQ(Load().Video.JRVContentsUrl, "https://example.org/") << testing::PrintToString(content);
    }
}

// The index is asked about every race shown, so only a web address is taken.
TEST_F(SettingsFiles, ThePatrolIndexIsAWebSiteOrNothing) {
    const struct {
        std::string_view Setting;
        TextView Site;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"  https://example.org  ", "https://example.org"},
        {"file:///etc/passwd", ""},
        {"ftp://example.org", ""},
        {"example.org", ""},
        {"https://example.org/a b", ""},
        {"", ""},
    };
    for (const auto& [setting, site] : cases) {
        AppState state(home_.Root());
        state.Deploy = IniFile("[Services]\nVideoIndexSite=" + std::string(setting) + "\n");
        LoadSetting(state, kWorkArea);
        EXPECT_EQ(state.Video.JRVPatrolSite, site) << setting;
    }
}

// A group's name takes 14 bytes of its record and a closing zero; a longer one, written or read, keeps its first 14.
TEST(GroupeFile, ANameKeepsFourteenBytesAndItsClosingZero) {
    GroupeTable groupes = DefaultGroupes();
    groupes[0].Name = "ABCDEFGHIJKLMNOP"_t;
    std::string bytes = EncodeGroupes(groupes);
    EXPECT_EQ(bytes.substr(0, 15), std::string("ABCDEFGHIJKLMN\0", 15));
    bytes[14] = 'O';
    GroupeTable read;
    ASSERT_TRUE(DecodeGroupes(bytes, read));
    EXPECT_EQ(read[0].Name, "ABCDEFGHIJKLMN"_t);
    EXPECT_EQ(read[1], groupes[1]);
}

TEST_F(SettingsFiles, GroupsAreMadeOnceAndADamagedFileKeepsItsWholeRecords) {
    AppState state = Load();
    EXPECT_THAT(LoadGroupes(state), IsEmpty());
    const std::string bytes = ReadFile(GroupeFile(state.Roots)).value();
    ASSERT_EQ(bytes.size(), 240u);
    EXPECT_EQ(bytes.substr(48, 24),
              std::string("次走狙い馬"_t.Bytes()) + std::string("\0\0\0\0\0\3\1\0\1\5\xFF\xFF\x90\0", 14));

    SaveFile(GroupeFile(state.Roots), bytes.substr(0, 30));
    EXPECT_THAT(LoadGroupes(state), ElementsAre("注目馬グループの取得に、失敗しました。"_t));
    EXPECT_EQ(state.Groupe[0], DefaultGroupes()[0]);
    EXPECT_EQ(state.Groupe[1], GroupeRecord());
}

TEST_F(SettingsFiles, AVoteInputWaitIsHeldToWhatTheSettingsWindowOffers) {
    const Path user = Load().Roots.UserFolder;
    const struct {
        int Stored, Used;
    } cases[] = {{0, 0}, {30, 30}, {kLongestIPATWait, kLongestIPATWait}, {2'000'000'000, kLongestIPATWait}, {-5, 0}};
    for (const auto& wait : cases) {
        SCOPED_TRACE(wait.Stored);
        Options stored;
        stored.IPATWait = wait.Stored;
        stored.Kingaku = 77;
        SaveFile(user / "Option.dat", EncodeOptions(stored), SaveMode::Deferred);
        const AppState state = Load();
        EXPECT_THAT(messages_, IsEmpty());
        EXPECT_EQ(state.Settings.IPATWait, wait.Used);
        EXPECT_EQ(state.Settings.Kingaku, 77);
    }
}

TEST(StartValues, ASizeBelowAHundredPercentIsAHundred) {
    const struct {
        int Grid, Ctrl;
        float GridScale, CtrlScale;
        int GridPercent;
    } cases[] = {{100, 100, 1, 1, 100}, {50, 0, 1, 1, 100}, {150, 200, 1.5f, 2, 150}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.Grid << ", " << expected.Ctrl);
        Options options;
        options.GridSizePercent = expected.Grid;
        options.CtrlSizePercent = expected.Ctrl;
        const StartValues values = StartValues::From(options);
        EXPECT_EQ(values.GridScale, expected.GridScale);
        EXPECT_EQ(values.CtrlScale, expected.CtrlScale);
        EXPECT_EQ(values.GridPercent, expected.GridPercent);
    }
}

TEST_F(SettingsFiles, TheNumberOfVideoWindowsIsOneOrTwo) {
    const Path user = Load().Roots.UserFolder;
    const struct { int Stored, Used; } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {-1, 1}};
    for (const auto& count : cases) {
        SCOPED_TRACE(count.Stored);
        Options stored;
        stored.JRVMaxSetting = count.Stored;
        SaveFile(user / "Option.dat", EncodeOptions(stored), SaveMode::Deferred);
        const AppState state = Load();
        EXPECT_THAT(messages_, IsEmpty());
        EXPECT_EQ(state.Settings.JRVMaxSetting, count.Used);
        EXPECT_EQ(state.AtStart.JRVMax, count.Used);
    }
}

TEST_F(SettingsFiles, GarbageIsReportedAndLeavesUsableSettings) {
    const Path user = Load().Roots.UserFolder;
    std::mt19937 random(1);
    for (int round = 0; round < 30; ++round) {
        for (const char* name : {"Option.dat", "NWindow.dat", "Grid.dat", "History.dat", "../Vek2path.dat"}) {
            std::string garbage(1 + random() % 1200, '\0');
            std::ranges::generate(garbage, [&] { return static_cast<char>(random()); });
            SaveFile(user / name, garbage, SaveMode::Deferred);
        }
        const AppState state = Load();
        EXPECT_THAT(messages_, ElementsAre("設定(0)の読込に失敗しました。"_t));
        EXPECT_EQ(state.Settings, Options());
        EXPECT_EQ(state.Places.MainRect, kWorkArea);
    }
}

}  // namespace
}  // namespace sorvan
