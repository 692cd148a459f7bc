#include "platform/text.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "platform/ini_file.h"
#include "tests/support/utf16_file.h"

namespace sorvan {
namespace {

TEST(Text, ConvertsTheCharactersThatOtherCodecsLose) {
    EXPECT_EQ("表本"_t.Bytes(), "\x95\x5C\x96\x7B");
    EXPECT_EQ(ToUtf8("～－①Ⅲ㈱髙ｱa\\"_t), "～－①Ⅲ㈱髙ｱa\\");
    EXPECT_EQ(Text::FromUtf8("〜−"), "～－"_t);
    EXPECT_EQ(Text::FromUtf16(u"a🐎한"), "a??");
    EXPECT_EQ(Text::FromUtf8("a\xE3\x81"), "a?");
}

TEST(Text, ACharacterCutInHalfDoesNotSwallowItsNeighbour) {
    EXPECT_EQ(ToUtf8("競馬"_t.Left(3) + " 1"), "競  1");
    EXPECT_EQ(ToUtf8("競馬"_t.Left(3)), "競 ");
    EXPECT_EQ(LeftWholeCharacters("競馬"_t, 3), "競"_t);
}

TEST(Text, FieldsBeyondTheEndHoldWhatIsThere) {
    const TextView line = "RA712";
    EXPECT_EQ(line.Field(3, 2), "71");
    EXPECT_EQ(line.Field(4, 9), "12");
    EXPECT_EQ(line.Field(6, 1), "");
    EXPECT_EQ(line.Right(9), line);
    EXPECT_EQ(line.At(6), '\0');

    Text text = line;
    text.Overwrite(8, "x");
    text.Overwrite(1, "SE");
    EXPECT_EQ(text, "SE712  x");
    text.Overwrite(8, "yz");
    EXPECT_EQ(text, "SE712  yz");
    text.Overwrite(2, text.View().Field(4, 3));
    EXPECT_EQ(text, "S12 2  yz");
}

TEST(Text, OnlyAWholeNumberIsANumber) {
    const std::pair<Text, int> cases[] = {{"012", 12}, {"  7", 7}, {"-08", -8}, {"+4", 4},          {"", 99},
                                          {"   ", 99}, {"1 ", 99}, {"1A", 99},  {"9999999999", 99}, {"-", 99}};
    for (const auto& [text, number] : cases) EXPECT_EQ(text.ToInt(99), number) << text;

    // Digits alone take a shorter way than the rest, which must read as before.
    const std::pair<Text, int> more[] = {{"0", 0},
                                         {"000000000", 0},
                                         {"123456789", 123456789},
                                         {" 12345678", 12345678},
                                         {"12345678x", 99},
                                         {"1234567890", 1234567890},
                                         {"2147483647", 2147483647},
                                         {"0002147483647", 2147483647},
                                         {"2147483648", 99},
                                         {"-2147483647", -2147483647},
                                         {"-2147483648", 99},
                                         {" -0", 0},
                                         {"  +12", 12},
                                         {"1-", 99},
                                         {"- 1", 99},
                                         {"+-1", 99},
                                         {"\t1", 99},
                                         {"1.5", 99},
                                         {"12 3", 99},
                                         {"１２"_t, 99},
                                         {"1２"_t, 99},
                                         {Text::TakeBytes(std::string("12\0", 3)), 99},
                                         {Text::TakeBytes("\x83\x31"), 99},
                                         {Text::TakeBytes("7\xff"), 99}};
    for (const auto& [text, number] : more) EXPECT_EQ(text.ToInt(99), number) << text;
    EXPECT_EQ(TextView("RA0123x").Number(3, 4), 123);
    EXPECT_EQ(TextView("RA0123x").NumberOr(4, 4, -1), -1);
}

TEST(Text, TrailBytesAreNotTakenForAscii) {
    EXPECT_EQ("出馬表\\"_t.Find("\\"), 7);
    EXPECT_EQ(Format("本{}マ{:02}", "表"_t, 3), "本表マ03"_t);
    EXPECT_TRUE(CompareIgnoringCase("abc", "ABC") == 0);
    EXPECT_TRUE(CompareIgnoringCase("ア"_t, "ヂ"_t) < 0);  // 83 41 and 83 61
    EXPECT_TRUE(CompareIgnoringCase(" 9", "10") < 0);
}

TEST(Text, HalfWidthForms) {
    EXPECT_EQ(ToHalfWidth("Ｍ．デムーロ　Ｏ’パ馬"_t), "M.ﾃﾞﾑｰﾛ O'ﾊﾟ馬"_t);
}

TEST(Bytes, AShortReadFailsForGood) {
    ByteWriter writer;
    writer.Write<std::int16_t>(-2);
    writer.WriteText("abc", 5);
    ByteReader reader(writer.Bytes());
    EXPECT_EQ(reader.Read<std::int16_t>(), -2);
    EXPECT_EQ(reader.ReadText(4), "abc");
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Read<std::int32_t>(), 0);
    EXPECT_TRUE(reader.Failed());
}

TEST(IniFile, AnEmptyValueIsNotAMissingOne) {
    const IniFile ini("\xEF\xBB\xBF[Services]\r\n; Old=1\r\n Address = a=b \nEmpty=\n");
    EXPECT_EQ(ini.Value("services", "ADDRESS"), "a=b");
    EXPECT_EQ(ini.Value("Services", "Empty", "x"), "");
    EXPECT_EQ(ini.Value("Services", "Old", "x"), "x");
}

// A half of a pair that has no other half reads as the replacement character.
TEST(IniFile, AFileSavedInUtf16ReadsAsInUtf8) {
    std::u16string text =
        u"; 設定\r\n[Services]\r\nIPATStartPage=https://ipat.example/\r\nFeed=C:\\データ\\𠮷\\Café\r\nHalves=";
    text += {char16_t{0xD800}, u'x', char16_t{0xDC00}, u'\n'};
    for (const bool little_endian : {true, false}) {
        SCOPED_TRACE(little_endian);
        const IniFile ini(InUtf16(text, little_endian));
        EXPECT_EQ(ini.Value("Services", "IPATStartPage"), "https://ipat.example/");
        EXPECT_EQ(ini.Value("Services", "Feed"), "C:\\データ\\𠮷\\Café");
        EXPECT_EQ(ini.Value("Services", "Halves"), "\uFFFDx\uFFFD");
    }
}

}  // namespace
}  // namespace sorvan
