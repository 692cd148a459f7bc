#include "sorvan/profiles/data/uma_info.h"

#include <gtest/gtest.h>

#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

Text Horse(TextView dam, TextView dam_sire) {
    Text line("UM" + Text(HorseLine::kLength - 2, ' '));
    line.Overwrite(213, PadSpace(Pad::Right, 36, "ポゼチャーム"_t));
    line.Overwrite(257, PadSpace(Pad::Right, 36, dam));
    line.Overwrite(389, PadSpace(Pad::Right, 36, dam_sire));
    return line;
}

// The header names the dam and her sire whole, however long the two are together.
TEST(UmaInfo, NamesTheDamAndHerSireWhole) {
    struct Case {
        TextView Dam, DamSire;
    };
    for (const Case c : {Case{"ニデバパロン"_t, "Mereya Breeze"}, Case{"ヤスパストーム"_t, "Mereya Breeze"},
                         Case{"ニーグドウェーブ"_t, "タドレジェンド"_t},
                         Case{"アイウエオカキクケ"_t, "Abcdefghijklmnopqrstuvwxyz0123456789"}}) {
        const Text line = Horse(c.Dam, c.DamSire);
        const Text parents = MakeUmaInfo(HorseLine(line), "20251130").Parents;
        EXPECT_EQ(parents.Left(33), "父 ポゼチャーム"_t + Text(18, ' ')) << c.Dam;
        EXPECT_EQ(parents.From(34).TrimRight(), "母 "_t + c.Dam + "（"_t + c.DamSire + "）"_t) << c.Dam;
    }
}

}  // namespace
}  // namespace sorvan
