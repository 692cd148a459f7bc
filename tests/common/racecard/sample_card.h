// A finished race for the tests of the formatter and the painter. Its texts are as long as real ones get.
#pragma once

#include "common/racecard/card_layout.h"
#include "common/racecard/layout_colors.h"
#include "tests/support/card_lines.h"

namespace sorvan::sample_card {

using card_lines::With;

inline Text Blanks(TextView head, int length) {
    return head + Text(length - head.Length(), ' ');
}

inline Text RaLine() {
    return With(Blanks("RA7200412272004122606050809", RaceLine::kLength),
                {{{28, 5}, "20143"},
                 {{33, 60}, "サンプル記念ステークス　　"},
                 {{93, 60}, "創立記念　"},
                 {{153, 60}, "グランプリ　"},
                 {{573, 42}, "サンプル記念ステークサンプル記念サンプ3049"},
                 {{615, 23}, "AB13N412000016005010999"},
                 {{698, 16}, "250020001924A B "},
                 {{714, 40}, "0180000000720000004500000027000000180000"},
                 {{810, 24}, "000333900000954000004770"},
                 {{874, 17}, "15251520181817423"},
                 {{891, 15}, "070116118121124"},
                 {{966, 16}, "1472345467352471"}});
}

inline Text SeLine(int number) {
    const int frame = std::min((number + 1) / 2, 8);
    return With(Blanks(Format("SE7200412272004122606050809{}{:02}20001000{:02}", frame, number, number), 553),
                {{{41, 36}, "サンプルホースワン　"},
                 {{77, 28}, "12210412201075山田太郎123456"},
                 {{105, 64}, "サンプルレーシングクラブ株式会社　"},
                 {{169, 60}, "赤，白星散，袖青一本輪"},
                 {{289, 35}, "575   1 01088     佐藤次郎        3"},
                 {{332, 11}, "01213002301"},
                 {{352, 8}, "10111213"},
                 {{388, 6}, "482339"},
                 {{532, 22}, "+012  2301200450120073"}});
}

inline Text UmLine() {
    Text line = With(Blanks("UM1", HorseLine::kLength), {{{39, 8}, "20000327"},
                                                         {{835, 20}, "アイルランド　"},
                                                         {{855, 76}, "654321サンプル牧場　"},
                                                         {{931, 20}, "新冠町　"}});
    for (int i = 0; i < kAncestorCount; ++i) line.Overwrite(213 + 44 * i, Format("センゾノウマノナマエ{:02}", i));
    return line;
}

inline Text FullRun() {
    return "2004103105040811天皇賞A13A213999200012C 1741713565101088佐藤次郎1496-012011121589   "
           "10111213123414344351346+01232000100001アイテノウマノナマ";
}

inline Text MiniRun() {
    return "2003030709010305　　　 0204010180024162305550000999鈴木　　048000303152300000403004902-0031";
}

inline CardRunner Runner(int number) {
    CardRunner runner{.SeLine = SeLine(number), .UmLine = UmLine()};
    for (int run = 0; run < kFullPastRuns; ++run) runner.KakoSeiseki += FullRun();
    runner.KakoSeisekiMini = MiniRun();
    runner.UmaHeader.KakoCount = kFullPastRuns + 1;
    runner.UmaHeader.Syoukin = {1234560, 2000, 45670, 300, 987650, 4000};
    for (std::uint8_t row = 0; Placings & placings : runner.UmaHeader.Chakukaisu) placings = {row++, 1, 1, 0, 2, 9};
    runner.UmaHeader.Kyakusitu = {1, 12, 3, 0};
    runner.TanshoOdds = "1234";
    runner.UmaNinki = 14;
    runner.Bataijyu = 502;
    runner.BataijyuZougen = "+012";
    runner.RaceKankaku = "３ヶ月半"_t;
    runner.KankakuMonths = 3;
    runner.Norikae = true;
    runner.Kako.fill({.KankakuDays = 28, .TimeFigure = 105, .AgariBonus = 2, .PaceGrade = 4});
    runner.FukuCode = "030112040101";
    runner.YosouStyle = 2;
    runner.YosouMark = {"◎", "△"};
    runner.YosouShare = {123, 5};
    runner.YosouRank = {1, 0};
    return runner;
}

inline RaceCardModel Model(int runner_count = 1) {
    RaceCardModel model{.RaLine = RaLine(), .MaxTimeFigure = 105, .YosouReady = true, .YosouPace = 7};
    model.CourseRecordLine = With(Blanks("RC12003122812003010806050809", 499), {{{33, 60}, "記録賞　"},
                                                                                {{93, 17}, "B1325001822305412"},
                                                                                {{120, 36}, "レコードホルダーズ　"},
                                                                                {{158, 40}, "1     記録　一郎　"},
                                                                                {{198, 42}, "550     速水　二郎　"}});
    model.G1RecordLine = With(model.CourseRecordLine, {{{12, 1}, "2"}, {{198, 3}, "555"}});
    for (int slot = 0; slot < runner_count; ++slot) {
        model.Runners.push_back(Runner(slot + 1));
        model.DispOrder.push_back(slot);
    }
    return model;
}

// The two leading tables, then a line of 40 pixels for each of the given kinds.
inline CdeLayout Layout(std::initializer_list<CdeTableKind> line_kinds) {
    CdeLayout layout;
    SetDefaultColors(layout.LayoutColors);
    const auto add = [&layout](CdeTableKind kind) {
        layout.LayoutTables.push_back({.Number = layout.TableCount(), .Kind = kind, .SizeX = 40, .SizeY = 40});
    };
    add(CdeTableKind::RaceInfo);
    add(CdeTableKind::EnlargedKako);
    for (CdeTableKind kind : line_kinds) add(kind);
    return layout;
}

}  // namespace sorvan::sample_card
