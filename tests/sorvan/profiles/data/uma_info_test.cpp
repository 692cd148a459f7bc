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

// The header cuts the profile at fixed bytes: a bold lead of sex, age and coat, the rest of 30, then the status, of
// the record's day while the horse runs and of the day it was struck off after.
TEST(UmaInfo, PutsTheStatusAfterAProfileOfThirtyBytes) {
    struct Case {
        TextView DelKubun, Status;
    };
    for (const Case c : {Case{"0", "2025/11/29更新(現役)"_t}, Case{"1", "2025/ 3/ 2　　(抹消)"_t}}) {
        Text line = Horse("ニデバパロン"_t, "Mereya Breeze");
        line.Overwrite(4, "20251129");
        line.Overwrite(12, "2022100001");
        line.Overwrite(22, c.DelKubun);
        line.Overwrite(31, "20250302");
        line.Overwrite(201, "1");
        line.Overwrite(203, "01");
        line.Overwrite(821, "1");
        line.Overwrite(827, "田中一郎"_t);
        const Text profile = MakeUmaInfo(HorseLine(line), "20251130").Profile;
        EXPECT_EQ(profile.Left(8), "牡３栗毛"_t);
        EXPECT_EQ(profile.Field(9, 22).TrimRight(), "美浦・田中一郎厩舎"_t);
        EXPECT_EQ(profile.From(31), c.Status);
    }
}

}  // namespace
}  // namespace sorvan
