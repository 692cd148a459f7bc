#include "common/silks/silks_code.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

TEST(ParseFukushoku, ReadsEachFormOfDescription) {
    const std::pair<Text, Text> cases[] = {
        {"青，白一本輪，袖白", "030001030000"},
        {"黒、赤袖", "010000020000"},
        {"黄，黒縦縞，赤袖青二本輪", "040109020302"},
        {"緑，白二本輪", "050002050002"},        // the sleeves repeat the body
        {"桃，白袖，緑一本輪", "070501000501"},  // one pattern for both
        {"桃，袖黒一本輪，青鋸歯形", "070315070101"},
        {"赤，白銭形散，袖青銭形散", "020012020310"},
        {"赤，下黒", "020124000000"},
        {"白，星並", "000039000000"},  // the longest name holds
        {"黄緑，赤紫四ツ割菱", "182540182500"},
        {"青地，赤襷，白襟，袖黄縦縞", "030207030407"},
        {"３枠赤，白袖，黒袖口", "020000000000"},
        {"赤・白・青，袖赤", "020000020200三色020003"},
        {"赤・白・青", "020000020000"},
        {"白襟", ""},
    };
    for (const auto& [description, code] : cases) EXPECT_EQ(ParseFukushoku(description), code) << description;
}

TEST(SilksAssigner, AlternatesTheLentSilksWithinAFrame) {
    struct Runner {
        char Frame;
        Text Symbol;
        Text Description;
        Text Code;
    };
    const Runner runners[] = {
        {' ', "00", "", "000000000000"}, {'1', "00", "", "000822000822"},       {'1', "21", "", "000821000801"},
        {'1', "00", "", "001022001022"}, {'2', "00", "", "000122000122"},       {'2', "00", "　　", "100122100122"},
        {'3', "25", "", "000221000201"}, {'3', "00", "青　　", "030000030000"}, {'3', "25", "", "100221100201"},
        {'3', "26", "", "000222000222"}, {'3', "00", "", "010222010222"},
    };
    SilksAssigner assigner;
    for (const Runner& runner : runners) {
        Text line(553, ' ');
        line.Overwrite(28, Text(1, runner.Frame));
        line.Overwrite(77, runner.Symbol);
        line.Overwrite(169, runner.Description);
        EXPECT_EQ(assigner.Next(RunnerLine(line)), runner.Code);
    }
}

}  // namespace
}  // namespace sorvan
