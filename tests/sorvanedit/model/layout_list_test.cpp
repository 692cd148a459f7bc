// The list of layouts: what is listed, copies, and what can't be deleted or named.

#include "sorvanedit/model/layout_list.h"

#include <gmock/gmock.h>

#include "sorvanedit/model/layout_model.h"
#include "tests/support/temp_folder.h"

namespace sorvanedit {
namespace {

using namespace sorvan;
using ::testing::ElementsAre;

TEST(LayoutListTest, CopiesAreUnlistedUntilRegisteredAndInstalledOnesStay) {
    TempFolder folder;
    LayoutModel model;
    model.NewLayout("出馬表（縦）"_t, true);
    model.Save(folder.Root());
    SaveLines(folder / "CDEList.dat", {"出馬表（縦）.cde"_t, "消えた.cde"_t});
    EXPECT_THAT(ListLayouts(folder.Root()), ElementsAre("出馬表（縦）"_t));

    EXPECT_EQ(CopyLayout(folder.Root(), "出馬表（縦）"_t, "私の"_t), ListResult::Done);
    EXPECT_EQ(CopyLayout(folder.Root(), "出馬表（縦）"_t, "私の"_t), ListResult::Failed);
    EXPECT_EQ(*ReadFile(folder / "私の.cde"), *ReadFile(folder / "出馬表（縦）.cde"));
    EXPECT_THAT(UnlistedLayouts(folder.Root()), ElementsAre("私の"_t));

    RegisterLayout(folder.Root(), "私の"_t);
    RegisterLayout(folder.Root(), "私の"_t);
    EXPECT_THAT(ListLayouts(folder.Root()), ElementsAre("出馬表（縦）"_t, "私の"_t));

    EXPECT_EQ(DeleteLayout(folder.Root(), "出馬表（縦）"_t), ListResult::Refused);
    EXPECT_TRUE(FileExists(folder / "出馬表（縦）.cde"));
    EXPECT_EQ(DeleteLayout(folder.Root(), "私の"_t), ListResult::Done);
    SaveLayoutList(folder.Root(), {"私の"_t, "出馬表（縦）"_t});
    EXPECT_THAT(ReadLines(folder / "CDEList.dat"), ElementsAre("出馬表（縦）.cde"_t));
}

// Copied from Windows, a layout's name or its entry in the list may spell the extension in capitals.
TEST(LayoutListTest, ALayoutSpeltInCapitalsIsListedOpenedAndSavedUnderItsName) {
    TempFolder folder;
    if (!NamesKeepCase(folder.Root())) GTEST_SKIP() << "names here ignore case";
    LayoutModel model;
    model.NewLayout("馬柱"_t, true);
    model.Save(folder.Root());
    RenameFile(folder / "馬柱.cde", folder / "馬柱.CDE");
    SaveFile(folder / "写し.Cde", *ReadFile(folder / "馬柱.CDE"));
    SaveLines(folder / "CDEList.dat", {"馬柱.cde"_t, "写し.CDE"_t});
    EXPECT_THAT(ListLayouts(folder.Root()), ElementsAre("馬柱"_t, "写し"_t));
    EXPECT_THAT(EditableLayouts(folder.Root()), ElementsAre("写し"_t, "馬柱"_t));
    EXPECT_THAT(UnlistedLayouts(folder.Root()), ElementsAre());
    EXPECT_FALSE(NameFault(folder.Root(), "馬柱"_t).IsEmpty());

    LayoutModel opened;
    ASSERT_TRUE(opened.Open(folder.Root(), "馬柱"_t).empty());
    opened.Modified = true;
    opened.Save(folder.Root());
    EXPECT_FALSE(FileExists(folder / "馬柱.cde")) << "no second spelling";
    RegisterLayout(folder.Root(), "写し"_t);
    SaveLayoutList(folder.Root(), ListLayouts(folder.Root()));
    EXPECT_THAT(ReadLines(folder / "CDEList.dat"), ElementsAre("馬柱.CDE"_t, "写し.Cde"_t));

    EXPECT_EQ(CopyLayout(folder.Root(), "写し"_t, "馬柱"_t), ListResult::Failed);
    EXPECT_EQ(CopyLayout(folder.Root(), "写し"_t, "私の"_t), ListResult::Done);
    EXPECT_EQ(DeleteLayout(folder.Root(), "写し"_t), ListResult::Done);
    EXPECT_THAT(GetFileList(folder.Root(), "*.cde"), ElementsAre("私の.cde"_t, "馬柱.CDE"_t));
}

TEST(LayoutListTest, NamesNameOneFileOfTheFolder) {
    for (const TextView name : {"../x"_t, "a/b"_t, ".."_t, ""_t, "c:x"_t, "a\\b"_t}) {
        EXPECT_FALSE(IsLayoutName(name)) << name;
    }
    for (const TextView name : {"表"_t, "マ"_t, "出馬表（横）"_t, "My card"_t}) EXPECT_TRUE(IsLayoutName(name)) << name;
    TempFolder folder;
    EXPECT_EQ(CopyLayout(folder.Root(), "x"_t, "../y"_t), ListResult::Refused);
}

TEST(LayoutListTest, ATypedNameIsToldWhyItWontDo) {
    TempFolder folder;
    SaveFile(folder / "出馬表（横）.cde", "");
    EXPECT_EQ(NameFault(folder.Root(), "  "_t), "名前を入力して下さい。"_t);
    EXPECT_EQ(NameFault(folder.Root(), "a/b"_t), "名前には、以下の文字は使用できません。\n\n \\ / : * ? \" < > |"_t);
    EXPECT_EQ(NameFault(folder.Root(), "x.cdey"_t), "ファイル拡張子(.cde)を含む名前は、使用できません。"_t);
    EXPECT_EQ(NameFault(folder.Root(), " 出馬表（横） "_t), "同じ名前のデータがあります。\n名前を変更して下さい。"_t);
    EXPECT_TRUE(NameFault(folder.Root(), "表"_t).IsEmpty());  // its trail byte is a backslash's
}

}  // namespace
}  // namespace sorvanedit
