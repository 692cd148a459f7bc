#include "common/silks/silks_names.h"

namespace sorvan {
namespace {

struct Named {
    int Number;
    Lines Names;
    Color Value{};  // of a colour
};
using NameTable = std::vector<Named>;

const NameTable& Colors() {
    static const NameTable table = {
        {0, {"白"}, Rgb(255, 255, 255)},
        {1, {"黒", "漆黒"}, Rgb(16, 16, 16)},
        {2, {"赤茶", "赤"}, Rgb(255, 0, 0)},
        {3, {"青"}, Rgb(0, 0, 255)},
        {4, {"黄"}, Rgb(255, 255, 0)},
        {5, {"緑"}, Rgb(0, 159, 79)},
        {6, {"橙"}, Rgb(255, 176, 0)},
        {7, {"桃"}, Rgb(255, 143, 223)},
        {8, {"水色"}, Rgb(80, 213, 255)},
        {9, {"紫", "バイオレット"}, Rgb(127, 95, 175)},
        {10, {"薄紫"}, Rgb(192, 160, 255)},
        {11, {"鼠"}, Rgb(192, 192, 192)},
        {12, {"茶"}, Rgb(165, 42, 42)},
        {13, {"海老"}, Rgb(143, 32, 95)},
        {14, {"金色", "金"}, Rgb(191, 191, 47)},
        {15, {"濃紺"}, Rgb(0, 0, 95)},
        {16, {"深緑"}, Rgb(0, 79, 0)},
        {17, {"スカイブルー"}, Rgb(111, 239, 255)},
        {18, {"黄緑"}, Rgb(127, 255, 31)},
        {19, {"クリーム色"}, Rgb(223, 255, 127)},
        {20, {"こげ茶"}, Rgb(79, 0, 0)},
        {21, {"紅"}, Rgb(255, 79, 15)},
        {22, {"群青"}, Rgb(31, 0, 111)},
        {23, {"紺"}, Rgb(0, 0, 111)},
        {24, {"薄緑"}, Rgb(95, 239, 0)},
        {25, {"赤紫"}, Rgb(111, 0, 79)},
        {26, {"エメラルド"}, Rgb(31, 255, 127)},
        {27, {"チェリー", "薔薇色"}, Rgb(191, 31, 127)},
        {28, {"ロイヤルブルー", "ブライトスカイブルー"}, Rgb(0, 31, 255)},
        {29, {"薄青"}, Rgb(175, 239, 255)},
        {30, {"深紅"}, Rgb(223, 0, 0)},
        {31, {"薄黄"}, Rgb(255, 255, 127)},
        {32, {"瑠璃色"}, Rgb(95, 0, 255)},
        {33, {"黄褐色"}, Rgb(175, 175, 0)},
        {34, {"朱色"}, Rgb(255, 79, 47)},
        {35, {"銀色", "銀"}, Rgb(175, 175, 175)},
        {36, {"ベージュ"}, Rgb(255, 224, 176)},
    };
    return table;
}

const NameTable& BodyPatterns() {
    static const NameTable table = {
        {1, {"一本輪", "一文字"}},
        {2, {"二本輪"}},
        {3, {"三本輪"}},
        {4, {"山形一本輪", "山形一文字"}},
        {5, {"山形二本輪"}},
        {6, {"山形三本輪"}},
        {7, {"襷"}},
        {8, {"十字襷"}},
        {9, {"縦縞"}},
        {10, {"玉霰"}},
        {11, {"星散"}},
        {12, {"銭形散", "紋章散"}},
        {13, {"蛇目散"}},
        {14, {"井桁絣"}},
        {15, {"鋸歯形"}},
        {16, {"菱山形"}},
        {17, {"元禄"}},
        {18, {"格子"}},
        {19, {"ダイヤモンド"}},
        {20, {"うろこ"}},
        {21, {"四ツ割"}},
        {22, {"斜縞"}},
        {23, {"肩章"}},
        {24, {"下"}},
        {25, {"ヨーク"}},
        {26, {"スポット"}},
        {27, {"ディスク", "丸"}},
        {28, {"ブロック"}},
        {29, {"星"}},
        {30, {"ブロックフレーム"}},
        {31, {"センターストライプ"}},
        {32, {"ダイヤモンドフレーム"}},
        {33, {"Ｖ", "シェブロン一本輪"}},
        {34, {"ロレーヌ十字"}},
        {35, {"シェブロン三本輪"}},
        {36, {"右", "左"}},
        {37, {"シーム"}},
        {38, {"玉襷"}},
        {39, {"星並"}},
        {40, {"四ツ割菱"}},
        {41, {"輪鼓"}},
        {42, {"Ｗ"}},
        {43, {"ダイヤ"}},
    };
    return table;
}

const NameTable& SleevePatterns() {
    static const NameTable table = {
        {1, {"一本輪", "一文字"}},
        {2, {"二本輪"}},
        {3, {"三本輪"}},
        {4, {"山形一本輪", "山形一文字", "シェブロン一本輪"}},
        {5, {"山形二本輪", "シェブロン二本輪"}},
        {6, {"山形三本輪", "シェブロン三本輪"}},
        {7, {"縦縞", "ストライプ"}},
        {8, {"玉霰", "ディスク"}},
        {9, {"星散"}},
        {10, {"銭形散", "銭型散", "紋章散"}},
        {11, {"蛇目散"}},
        {12, {"井桁絣"}},
        {13, {"菱山形"}},
        {14, {"元禄"}},
        {15, {"格子"}},
        {16, {"ダイヤモンド", "ダイヤ"}},
        {17, {"うろこ"}},
    };
    return table;
}

Text CutLongestName(TextView& text, const NameTable& table) {
    int number = 0;
    int length = 0;
    for (const Named& row : table) {
        for (const Text& name : row.Names) {
            if (name.Length() <= length || !text.StartsWith(name)) continue;
            number = row.Number;
            length = name.Length();
        }
    }
    text = text.From(length + 1);
    return Format("{:02}", number);
}

}  // namespace

Text GetFukuColor(TextView& text) {
    return CutLongestName(text, Colors());
}

Text GetFukuPattern(TextView& text, Garment garment) {
    return CutLongestName(text, garment == Garment::Body ? BodyPatterns() : SleevePatterns());
}

Color FukuColorValue(int number) {
    const auto found = std::ranges::find(Colors(), number, &Named::Number);
    return found != Colors().end() ? found->Value : kWhite;
}

}  // namespace sorvan
