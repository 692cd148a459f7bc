// The record of one runner in one race ("SE"), viewed in place.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

class RunnerLine : public RaceRecordLine {
public:
    using RaceRecordLine::RaceRecordLine;

    static constexpr int kLength = 553;
    static constexpr FieldSpan kBanusiBlock{99, 190};  // the owner and the silks
    static constexpr FieldSpan kCornerJyuni[] = {{352, 2}, {354, 2}, {356, 2}, {358, 2}};
    static constexpr FieldSpan kAiteUmaKey{394, 10};
    static constexpr FieldSpan kAiteBamei{404, 36};
    static constexpr FieldSpan kWakuban{28, 1};
    static constexpr FieldSpan kUmaban{29, 2};
    static constexpr FieldSpan kUmaKey{31, 10};
    static constexpr FieldSpan kBamei{41, 36};
    static constexpr FieldSpan kUmaKigouCode{77, 2};
    static constexpr FieldSpan kSexCode{79, 1};
    static constexpr FieldSpan kHinsyuCode{80, 1};
    static constexpr FieldSpan kKeiroCode{81, 2};
    static constexpr FieldSpan kBarei{83, 2};
    static constexpr FieldSpan kTozaiCode{85, 1};
    static constexpr FieldSpan kChokyosiCode{86, 5};
    static constexpr FieldSpan kChokyosiRyakusyo{91, 8};
    static constexpr FieldSpan kBanusiCode{99, 6};
    static constexpr FieldSpan kBanusiName{105, 64};
    static constexpr FieldSpan kFukushoku{169, 60};
    static constexpr FieldSpan kFutan{289, 3};
    static constexpr FieldSpan kFutanBefore{292, 3};
    static constexpr FieldSpan kBlinker{295, 1};
    static constexpr FieldSpan kKisyuCode{297, 5};
    static constexpr FieldSpan kKisyuCodeBefore{302, 5};
    static constexpr FieldSpan kKisyuRyakusyo{307, 8};
    static constexpr FieldSpan kKisyuRyakusyoBefore{315, 8};
    static constexpr FieldSpan kMinaraiCode{323, 1};
    static constexpr FieldSpan kMinaraiCodeBefore{324, 1};
    static constexpr FieldSpan kBataijyu{325, 3};
    static constexpr FieldSpan kZougenFugou{328, 1};
    static constexpr FieldSpan kZougenSa{329, 3};
    static constexpr FieldSpan kIjyouCode{332, 1};
    static constexpr FieldSpan kNyusenJyuni{333, 2};
    static constexpr FieldSpan kKakuteiJyuni{335, 2};
    static constexpr FieldSpan kDochakuKubun{337, 1};
    static constexpr FieldSpan kDochakuTousu{338, 1};
    static constexpr FieldSpan kTime{339, 4};
    static constexpr FieldSpan kChakusaCode{343, 3};
    static constexpr FieldSpan kChakusaCodeP{346, 3};
    static constexpr FieldSpan kChakusaCodePP{349, 3};
    static constexpr FieldSpan kOdds{360, 4};
    static constexpr FieldSpan kNinki{364, 2};
    static constexpr FieldSpan kHonsyoukin{366, 8};
    static constexpr FieldSpan kFukasyoukin{374, 8};
    static constexpr FieldSpan kHaronTimeL4{388, 3};
    static constexpr FieldSpan kHaronTimeL3{391, 3};
    static constexpr FieldSpan kTimeDiff{532, 4};
    static constexpr FieldSpan kRecordUpKubun{536, 1};
    static constexpr FieldSpan kMiningKubun{537, 1};
    static constexpr FieldSpan kMiningTime{538, 5};
    static constexpr FieldSpan kMiningGosaP{543, 4};
    static constexpr FieldSpan kMiningGosaM{547, 4};
    static constexpr FieldSpan kMiningJyuni{551, 2};
    static constexpr FieldSpan kKyakusituKubun{553, 1};

    // A line that has only its first bytes, `head`: zeros for the numbers and blanks for the texts.
    static Text Blank(TextView head);

    int Wakuban() const { return line_.Number(kWakuban); }
    int Umaban() const { return line_.Number(kUmaban); }
    TextView UmaKey() const { return line_.Field(kUmaKey); }
    TextView Bamei() const { return line_.Field(kBamei); }
    int UmaKigouCode() const { return line_.Number(kUmaKigouCode); }
    int SexCode() const { return line_.Number(kSexCode); }
    int HinsyuCode() const { return line_.Number(kHinsyuCode); }
    int KeiroCode() const { return line_.Number(kKeiroCode); }
    int Barei() const { return line_.Number(kBarei); }
    int TozaiCode() const { return line_.Number(kTozaiCode); }
    TextView ChokyosiCode() const { return line_.Field(kChokyosiCode); }
    TextView ChokyosiRyakusyo() const { return line_.Field(kChokyosiRyakusyo); }
    TextView BanusiCode() const { return line_.Field(kBanusiCode); }
    TextView BanusiName() const { return line_.Field(kBanusiName); }
    TextView Fukushoku() const { return line_.Field(kFukushoku); }

    int Futan() const { return line_.Number(kFutan); }  // in tenths of a kilogram
    int FutanBefore() const { return line_.Number(kFutanBefore); }
    int Blinker() const { return line_.Number(kBlinker); }
    TextView KisyuCode() const { return line_.Field(kKisyuCode); }
    TextView KisyuCodeBefore() const { return line_.Field(kKisyuCodeBefore); }
    TextView KisyuRyakusyo() const { return line_.Field(kKisyuRyakusyo); }
    TextView KisyuRyakusyoBefore() const { return line_.Field(kKisyuRyakusyoBefore); }
    int MinaraiCode() const { return line_.Number(kMinaraiCode); }
    int MinaraiCodeBefore() const { return line_.Number(kMinaraiCodeBefore); }
    // The body weight in kg, or kNotWeighed for a horse that couldn't be weighed; 0 while it isn't announced.
    static constexpr int kNotWeighed = 999;
    int Bataijyu() const { return line_.Number(kBataijyu); }
    TextView ZougenFugou() const { return line_.Field(kZougenFugou); }
    int ZougenSa() const { return line_.Number(kZougenSa); }

    int IjyouCode() const { return line_.Number(kIjyouCode); }
    // Scratched or excluded: the horse didn't start.
    bool IsTorikeshi() const { return IsTorikeshiCode(IjyouCode()); }
    int NyusenJyuni() const { return line_.Number(kNyusenJyuni); }
    int KakuteiJyuni() const { return line_.Number(kKakuteiJyuni); }
    int DochakuKubun() const { return line_.Number(kDochakuKubun); }
    int DochakuTousu() const { return line_.Number(kDochakuTousu); }
    TextView Time() const { return line_.Field(kTime); }  // msst
    int TimeInTenths() const { return TimeToTenths(Time()); }
    TextView ChakusaCode() const { return line_.Field(kChakusaCode); }
    TextView ChakusaCodeP() const { return line_.Field(kChakusaCodeP); }
    TextView ChakusaCodePP() const { return line_.Field(kChakusaCodePP); }
    int CornerJyuni(int index) const { return Repeated(kCornerJyuni[0], index).ToInt(); }
    int Odds() const { return line_.Number(kOdds); }  // in tenths
    int Ninki() const { return line_.Number(kNinki); }
    int Honsyoukin() const { return line_.Number(kHonsyoukin); }  // in hundreds of yen
    int Fukasyoukin() const { return line_.Number(kFukasyoukin); }
    int HaronTimeL4() const { return line_.Number(kHaronTimeL4); }
    int HaronTimeL3() const { return line_.Number(kHaronTimeL3); }

    // The winner or, for the winner, the second; up to three after a dead heat.
    TextView AiteUmaKey(int index = 0) const { return Aite(index).Left(10); }
    TextView AiteBamei(int index = 0) const { return Aite(index).From(11); }
    TextView TimeDiff() const { return line_.Field(kTimeDiff); }  // a sign and tenths, or kNoTimeDiff
    static constexpr TextView kNoTimeDiff = "9999";
    int RecordUpKubun() const { return line_.Number(kRecordUpKubun); }

    int MiningKubun() const { return line_.Number(kMiningKubun); }
    TextView MiningTime() const { return line_.Field(kMiningTime); }  // msshh
    TextView MiningGosaP() const { return line_.Field(kMiningGosaP); }
    TextView MiningGosaM() const { return line_.Field(kMiningGosaM); }
    int MiningJyuni() const { return line_.Number(kMiningJyuni); }
    int KyakusituKubun() const { return line_.Number(kKyakusituKubun); }

private:
    TextView Aite(int index) const { return Repeated({394, 46}, index); }
};

}  // namespace sorvan
