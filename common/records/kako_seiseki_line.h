// A horse's past run as the race card holds it: 140 bytes for the ten newest runs, 91 for the older ones.
#pragma once

#include <algorithm>

#include "common/records/race_line.h"
#include "common/records/record_line.h"

namespace sorvan {

// Where a field lies in each of the two forms. The short form lacks some.
struct KakoField {
    FieldSpan Full;
    FieldSpan Mini = {0, 0};
};

namespace kako_field {
inline constexpr KakoField kRaceKey{{1, 16}, {1, 16}};
inline constexpr KakoField kDate{{1, 8}, {1, 8}};
inline constexpr KakoField kDayJyouKey{{1, 10}, {1, 10}};
inline constexpr KakoField kYear{{1, 4}, {1, 4}};
inline constexpr KakoField kMonthDay{{5, 4}, {5, 4}};
inline constexpr KakoField kMonth{{5, 2}, {5, 2}};
inline constexpr KakoField kDay{{7, 2}, {7, 2}};
inline constexpr KakoField kJyouCode{{9, 2}, {9, 2}};
inline constexpr KakoField kKaiji{{11, 2}, {11, 2}};
inline constexpr KakoField kNichiji{{13, 2}, {13, 2}};
inline constexpr KakoField kRaceNum{{15, 2}, {15, 2}};
inline constexpr KakoField kRyakusyo3{{17, 6}, {17, 6}};
inline constexpr KakoField kGradeCode{{23, 1}, {23, 1}};
inline constexpr KakoField kSyubetuCode{{24, 2}};
inline constexpr KakoField kKigouCode{{26, 3}, {24, 3}};
inline constexpr KakoField kJyuryoCode{{29, 1}, {27, 1}};
inline constexpr KakoField kJyokenCode{{30, 3}, {28, 3}};
inline constexpr KakoField kKyori{{33, 4}, {31, 4}};
inline constexpr KakoField kTrackCode{{37, 2}, {35, 2}};
inline constexpr KakoField kCourseKubun{{39, 2}};
inline constexpr KakoField kTorokuTousu{{41, 2}, {37, 2}};
inline constexpr KakoField kTenkoCode{{43, 1}};
inline constexpr KakoField kBabaCode{{44, 1}, {39, 1}};
inline constexpr KakoField kWakuban{{45, 1}, {40, 1}};
inline constexpr KakoField kUmaban{{46, 2}, {41, 2}};
inline constexpr KakoField kFutan{{48, 3}, {43, 3}};
inline constexpr KakoField kBlinker{{51, 1}, {46, 1}};
inline constexpr KakoField kKisyuCode{{52, 5}, {47, 5}};
inline constexpr KakoField kKisyuName{{57, 8}, {52, 8}};
inline constexpr KakoField kMinaraiCode{{65, 1}, {60, 1}};
inline constexpr KakoField kBataijyu{{66, 3}, {61, 3}};
inline constexpr KakoField kZougenFugou{{69, 1}};
inline constexpr KakoField kZougenSa{{70, 3}};
inline constexpr KakoField kIjyouCode{{73, 1}, {64, 1}};
inline constexpr KakoField kNyusenJyuni{{74, 2}, {65, 2}};
inline constexpr KakoField kKakuteiJyuni{{76, 2}, {67, 2}};
inline constexpr KakoField kTime{{78, 4}, {69, 4}};
inline constexpr KakoField kChakusaCode{{82, 3}};
inline constexpr KakoField kCorner[4] = {
    {{85, 2}, {73, 2}}, {{87, 2}, {75, 2}}, {{89, 2}, {77, 2}}, {{91, 2}, {79, 2}}};
inline constexpr KakoField kOdds{{93, 4}, {81, 4}};
inline constexpr KakoField kNinki{{97, 2}, {85, 2}};
inline constexpr KakoField kHaronTimeL3{{99, 3}};
inline constexpr KakoField kRaceHaronTimeS3{{102, 3}};
inline constexpr KakoField kRaceHaronTimeL3{{105, 3}};
inline constexpr KakoField kTimeDiff{{108, 4}, {87, 4}};
inline constexpr KakoField kKyakusituCode{{112, 1}, {91, 1}};
inline constexpr KakoField kAiteUmaKey{{113, 10}};
inline constexpr KakoField kAiteBamei{{123, 18}};
}  // namespace kako_field

// A past run in either form, viewed in place. A field that the form lacks, or any field of a run that isn't
// there, reads as empty or 0.
class KakoLine {
public:
    enum class Form { Full, Mini };

    KakoLine() = default;
    KakoLine(TextView line, Form form) : line_(line), form_(form) {}

    TextView Line() const { return line_; }
    bool IsMini() const { return form_ == Form::Mini; }
    // Any field as it is stored: Field(kako_field::kKyori).
    TextView Field(const KakoField& field) const { return line_.Field(IsMini() ? field.Mini : field.Full); }
    int Number(const KakoField& field) const { return Field(field).ToInt(); }

    bool Exists() const { return Year() != 0; }
    // Scratched or excluded: the horse didn't start.
    bool IsTorikeshi() const { return IsTorikeshiCode(IjyouCode()); }
    // The arrival position, or the official one where that is 0.
    int Chakujun() const { return NyusenJyuni() != 0 ? NyusenJyuni() : KakuteiJyuni(); }

    TextView RaceKey() const { return Field(kako_field::kRaceKey); }
    TextView DayJyouKey() const { return Field(kako_field::kDayJyouKey); }
    TextView Date() const { return Field(kako_field::kDate); }
    int Year() const { return Number(kako_field::kYear); }
    int MonthDay() const { return Number(kako_field::kMonthDay); }
    int Month() const { return Number(kako_field::kMonth); }
    int Day() const { return Number(kako_field::kDay); }
    TextView JyouCode() const { return Field(kako_field::kJyouCode); }
    int Kaiji() const { return Number(kako_field::kKaiji); }
    int Nichiji() const { return Number(kako_field::kNichiji); }
    int RaceNum() const { return Number(kako_field::kRaceNum); }
    TextView Ryakusyo3() const { return Field(kako_field::kRyakusyo3); }
    TextView GradeCode() const { return Field(kako_field::kGradeCode); }
    int SyubetuCode() const { return Number(kako_field::kSyubetuCode); }
    TextView KigouCode() const { return Field(kako_field::kKigouCode); }
    bool IsHinbaOnly() const { return RaceLine::IsHinbaKigou(KigouCode()); }
    int JyuryoCode() const { return Number(kako_field::kJyuryoCode); }
    int JyokenCode() const { return Number(kako_field::kJyokenCode); }  // of the youngest age group
    int Kyori() const { return Number(kako_field::kKyori); }
    int TrackCode() const { return Number(kako_field::kTrackCode); }
    TextView CourseKubun() const { return Field(kako_field::kCourseKubun); }
    int TorokuTousu() const { return Number(kako_field::kTorokuTousu); }
    int TenkoCode() const { return Number(kako_field::kTenkoCode); }
    int BabaCode() const { return Number(kako_field::kBabaCode); }

    int Wakuban() const { return Number(kako_field::kWakuban); }
    int Umaban() const { return Number(kako_field::kUmaban); }
    int Futan() const { return Number(kako_field::kFutan); }  // tenths of a kilogram
    int Blinker() const { return Number(kako_field::kBlinker); }
    TextView KisyuCode() const { return Field(kako_field::kKisyuCode); }
    TextView KisyuName() const { return Field(kako_field::kKisyuName); }
    int MinaraiCode() const { return Number(kako_field::kMinaraiCode); }
    int Bataijyu() const { return Number(kako_field::kBataijyu); }
    TextView ZougenFugou() const { return Field(kako_field::kZougenFugou); }
    int ZougenSa() const { return Number(kako_field::kZougenSa); }

    int IjyouCode() const { return Number(kako_field::kIjyouCode); }
    int NyusenJyuni() const { return Number(kako_field::kNyusenJyuni); }
    int KakuteiJyuni() const { return Number(kako_field::kKakuteiJyuni); }
    TextView Time() const { return Field(kako_field::kTime); }  // msst
    TextView ChakusaCode() const { return Field(kako_field::kChakusaCode); }
    // The position at corner 1 to 4.
    int Corner(int corner) const { return Number(kako_field::kCorner[std::clamp(corner, 1, 4) - 1]); }
    int Odds() const { return Number(kako_field::kOdds); }  // tenths
    int Ninki() const { return Number(kako_field::kNinki); }
    // Three furlongs in tenths of a second: the horse's last, the race's first and the race's last.
    int HaronTimeL3() const { return Number(kako_field::kHaronTimeL3); }
    int RaceHaronTimeS3() const { return Number(kako_field::kRaceHaronTimeS3); }
    int RaceHaronTimeL3() const { return Number(kako_field::kRaceHaronTimeL3); }
    // A sign and three digits of tenths; then the digits alone.
    TextView TimeDiff() const { return Field(kako_field::kTimeDiff); }
    int TimeDiffTenths() const { return TimeDiff().Number(2, 3); }
    int KyakusituCode() const { return Number(kako_field::kKyakusituCode); }
    // The winner, or the runner-up when this horse won.
    TextView AiteUmaKey() const { return Field(kako_field::kAiteUmaKey); }
    TextView AiteBamei() const { return Field(kako_field::kAiteBamei); }

private:
    TextView line_;
    Form form_ = Form::Full;
};

class KakoSeisekiLine : public KakoLine {
public:
    static constexpr int kLength = 140;

    explicit KakoSeisekiLine(TextView line = {}) : KakoLine(line, Form::Full) {}
    // The n-th (from 0) of consecutive lines.
    static KakoSeisekiLine Nth(TextView lines, int n) {
        return KakoSeisekiLine(n < 0 ? TextView() : lines.Field(n * kLength + 1, kLength));
    }
};

class KakoSeisekiMiniLine : public KakoLine {
public:
    static constexpr int kLength = 91;

    explicit KakoSeisekiMiniLine(TextView line = {}) : KakoLine(line, Form::Mini) {}
    static KakoSeisekiMiniLine Nth(TextView lines, int n) {
        return KakoSeisekiMiniLine(n < 0 ? TextView() : lines.Field(n * kLength + 1, kLength));
    }
};

// The finishing position in the n-th (from 0) of consecutive lines.
inline int GetBlock140Number(TextView past_races, int n) {
    return KakoSeisekiLine::Nth(past_races, n).Chakujun();
}
inline int GetBlock91Number(TextView older_races, int n) {
    return KakoSeisekiMiniLine::Nth(older_races, n).Chakujun();
}

}  // namespace sorvan
