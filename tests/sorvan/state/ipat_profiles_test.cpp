#include "sorvan/state/ipat_profiles.h"

#include <gmock/gmock.h>

#include <random>

#include "sorvan/state/settings_files.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

struct Installation {
    Installation() { LoadSetting(State, {}); }
    Path Profile() const { return State.Roots.UserFolder / "User1.dat"; }

    TempFolder Home;
    AppState State{Home.Root()};
};

IPATProfile EveryCharacter() {
    IPATProfile profile{"口座"_t, {"", "12345678", "0001", "9"}};
    for (int code = 1; code <= 127; ++code) profile.Login[0] += static_cast<char>(code);
    return profile;
}

TEST(IPATProfiles, OnlyTheirOwnerCanReadThem) {
    Installation own;
    const Folders& folders = own.State.Roots;
    WriteIPATProfile(folders, own.State.UserId, 0, EveryCharacter());
    EXPECT_THAT(LoadSetting(own.State, {}), testing::IsEmpty());
    EXPECT_EQ(own.State.IPATInfo, EveryCharacter().Login);

    const std::string bytes = ReadFile(own.Profile()).value();
    EXPECT_EQ(bytes.substr(0, 11), std::string("口座      "_t.Bytes()) + '\0');
    EXPECT_EQ(bytes.size(), 11u + 4 * ((4 + 127 + 8 + 4 + 1) * 10 + 5));
    for (const Path& file : {own.Profile(), folders.UsersFolder() / "IPATKey.dat"}) {
        using std::filesystem::perms;
        EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    }
    EXPECT_TRUE(ReadIPATProfile(folders, "ELSE", 0)->Foreign);

    Installation other;
    WriteIPATProfile(other.State.Roots, own.State.UserId, 0, EveryCharacter());
    EXPECT_NE(ReadFile(other.Profile()), bytes);
    EXPECT_THAT(LoadSetting(other.State, {}),
                testing::ElementsAre("IPAT情報が、別ユーザーで設定されています。\n再度、設定を行って下さい。"_t));
    EXPECT_EQ(other.State.IPATInfo, IPATLogin());
}

TEST(IPATProfiles, DamagedFilesAreBorne) {
    const Installation own;
    WriteIPATProfile(own.State.Roots, own.State.UserId, 0, EveryCharacter());
    std::mt19937 random(3);
    for (const Path& file : {own.Profile(), own.State.Roots.UsersFolder() / "IPATKey.dat"}) {
        const std::string whole = ReadFile(file).value();
        for (int round = 0; round < 200; ++round) {
            std::string bytes = whole;
            for (int i = 0; i < 5; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
            if (round % 3 == 0) bytes.resize(random() % bytes.size());
            SaveFile(file, bytes, SaveMode::Deferred);
            EXPECT_NO_THROW(ReadIPATProfile(own.State.Roots, own.State.UserId, 0));
        }
        SaveFile(file, whole, SaveMode::Deferred);
    }
}

}  // namespace
}  // namespace sorvan
