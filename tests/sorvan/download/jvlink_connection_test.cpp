#include "sorvan/download/jvlink_connection.h"

#include "sorvan/download/version_check.h"
#include "tests/sorvan/download/download_fixture.h"
#include "tests/support/scripted_link.h"

namespace sorvan {
namespace {

TEST(JVLinkConnection, ExplainsACodeByTheCallThatGaveIt) {
    EXPECT_EQ(GetJVErrorMessage(JVPhase::Open, -302),
              "エラーコード：-302\nJVOpenエラーが発生しました。\nサービスキーの有効期限が切れています。");
    EXPECT_TRUE(GetJVErrorMessage(JVPhase::Open, -401).Contains("内部エラー"_t));
    EXPECT_TRUE(GetJVErrorMessage(JVPhase::Read, -401).Contains("ファイルに異常"_t));
    EXPECT_EQ(GetJVErrorMessage(JVPhase::Close, -201), "エラーコード：-201\nJVCloseエラーが発生しました。");
    EXPECT_EQ(GetJVErrorMessage(JVPhase::Status, -1), "エラーコード：-1\nJVStatusエラーが発生しました。");
    EXPECT_EQ(GetJVErrorMessage(JVPhase::Open, -2), "");
}

TEST(JVLinkConnection, IntroducesTheProgramAndReportsFailures) {
    ScriptedLink link("feed");
    NotingPanel panel;
    JVLinkConnection connection(link, IniFile("[JVLink]\nSoftwareCode2=OTHER123"), panel);
    link.WillReturn(JVCall::Init, -103);
    link.WillReturn(JVCall::Close, -100);
    EXPECT_FALSE(connection.JVLinkInit());
    EXPECT_EQ(link.SoftwareId, "SQ731946/OTHER123/Quillet/Ver1.08");
    connection.JVLinkClose();
    EXPECT_EQ(panel.Messages, (Lines{GetJVErrorMessage(JVPhase::Init, -103), GetJVErrorMessage(JVPhase::Close, -100)}));
    EXPECT_EQ(panel.Labels, Lines{"終了処理エラー:-100"});

    link.VersionDigits = "0190";
    connection.SetParentWindow();
    EXPECT_FALSE(link.ParentWindow);
    link.VersionDigits = "0200";
    connection.SetParentWindow();
    EXPECT_TRUE(link.ParentWindow);
}

TEST(JVLinkConnection, NeedsTheFreeSpaceToTheByte) {
    EXPECT_TRUE(HasFreeSpace(102'400'000, 100));
    EXPECT_FALSE(HasFreeSpace(102'399'999, 100));
    EXPECT_FALSE(HasFreeSpace(std::nullopt, 100));

    // Short of room, the download is refused with the room that it needs.
    const TempFolder folder;
    const Folders roots = Folders::ForProgram(folder.Root());
    NotingPanel panel;
    EXPECT_TRUE(CheckDiskFree(roots, 1, panel));
    EXPECT_TRUE(panel.Messages.empty());
    EXPECT_FALSE(CheckDiskFree(roots, 1 << 30, panel));  // a petabyte
    EXPECT_EQ(panel.Messages, Lines{"HDD空き容量が不足しています。\n1073741824MB以上の空き容量を確保してください。"_t});
}

TEST(CheckVersion, OffersOnlyAHigherNumberAtTheVeryStart) {
    struct Agreeing : DownloadProgress {
        bool Ask(TextView) override { return true; }
        void OpenPage(TextView address) override { Page = address; }
        Text Page;
    };
    const IniFile deploy("[Services]\nVersionCheck=http://maker/v\nDownloadPage=http://maker/get");
    const std::pair<std::optional<std::string>, bool> answers[] = {{"Version=1081\r\n", true},
                                                                   {"Version=1080", false},
                                                                   {"Version=1.09", false},
                                                                   {"12345678Version=2000", false},
                                                                   {std::nullopt, false}};
    for (const auto& [answer, is_offered] : answers) {
        Agreeing user;
        CheckVersion(deploy, user, [&answer = answer](const HttpRequest&) { return answer; });
        EXPECT_EQ(user.Page, is_offered ? Text("http://maker/get") : Text());
    }
}

}  // namespace
}  // namespace sorvan
