#include "sorvan/state/ipat_profiles.h"

#include <gmock/gmock.h>

#include <random>

#include "platform/bytes.h"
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

// A profile saved before reads the same: the owner's id takes the key's first pair and each login field the next
// in turn. "A" by (2000, 2001) is 65 * 2000 = "000130000", whose digits go by 2001 and 2000 in turn; "B" by (5000,
// 5001) is "000330000", its digits by 5001 and 5000.
TEST(IPATProfiles, EachLoginFieldIsScrambledByItsOwnPairOfTheKey) {
    Installation own;
    ByteWriter key;
    for (const std::int32_t odd : {1000, 2000, 3000, 4000, 5000}) {
        key.Write<std::int32_t>(odd);
        key.Write<std::int32_t>(odd + 1);
    }
    SaveFile(own.State.Roots.UsersFolder() / "IPATKey.dat", key.Bytes(), SaveMode::Deferred);
    const IPATProfile profile{"口座"_t, {"A", "", "", "B"}};
    WriteIPATProfile(own.State.Roots, own.State.UserId, 0, profile);

    ByteWriter tail;
    for (const std::int32_t value :
         {96048, 96000,  96048,  98000,  102051, 96000,  96048,  96000,  96048,  -1,     -999, -999,
          -999,  240048, 240000, 240048, 255000, 255051, 240000, 240048, 240000, 240048, -1,   -999})
        tail.Write<std::int32_t>(value);
    const std::string bytes = ReadFile(own.Profile()).value();
    ASSERT_GT(bytes.size(), tail.Bytes().size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.Bytes().size()), tail.Bytes());
    EXPECT_EQ(ReadIPATProfile(own.State.Roots, own.State.UserId, 0)->Profile.Login, profile.Login);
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
