// A race record ("RA"), viewed in place.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

// The weekday, names and grade, which race records and special registrations hold at the same places.
class NamedRaceLine : public RaceRecordLine {
public:
    using RaceRecordLine::RaceRecordLine;

    static constexpr FieldSpan kNamesAndGrade{28, 588};  // all that follows
    static constexpr FieldSpan kYoubiCode{28, 1};
    static constexpr FieldSpan kTokubetuNum{29, 4};
    static constexpr FieldSpan kHondai{33, 60};
    static constexpr FieldSpan kRyakusyo10{573, 20};
    static constexpr FieldSpan kRyakusyo6{593, 12};
    static constexpr FieldSpan kRyakusyo3{605, 6};
    static constexpr FieldSpan kRaceNameKubun{611, 1};
    static constexpr FieldSpan kNkai{612, 3};
    static constexpr FieldSpan kGradeCode{615, 1};

    int YoubiCode() const { return line_.Number(kYoubiCode); }
    int TokubetuNum() const { return line_.Number(kTokubetuNum); }
    TextView Hondai() const { return line_.Field(kHondai); }
    TextView Fukudai() const { return line_.Field(93, 60); }
    TextView Kakko() const { return line_.Field(153, 60); }
    TextView HondaiEng() const { return line_.Field(213, 120); }
    TextView FukudaiEng() const { return line_.Field(333, 120); }
    TextView KakkoEng() const { return line_.Field(453, 120); }
    TextView Ryakusyo10() const { return line_.Field(kRyakusyo10); }
    TextView Ryakusyo6() const { return line_.Field(kRyakusyo6); }
    TextView Ryakusyo3() const { return line_.Field(kRyakusyo3); }
    int RaceNameKubun() const { return line_.Number(kRaceNameKubun); }
    int Nkai() const { return line_.Number(kNkai); }  // the edition
    TextView GradeCode() const { return line_.Field(kGradeCode); }
};

// The order of the field at one corner.
class CornerOrder : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr FieldSpan kCorner{1, 1};
    static constexpr FieldSpan kSyukaisu{2, 1};

    int Corner() const { return line_.Number(kCorner); }
    int Syukaisu() const { return line_.Number(kSyukaisu); }
    TextView Jyuni() const { return line_.Field(3, 70); }
};

class RaceLine : public NamedRaceLine {
public:
    using NamedRaceLine::NamedRaceLine;

    static constexpr int kLength = 1270;
    static constexpr int kLapCount = 25;
    static constexpr int kCornerCount = 4;
    static constexpr FieldSpan kJyokenCodes{623, 15};
    static constexpr FieldSpan kLapTimes{891, 75};
    static constexpr FieldSpan kGradeCodeBefore{616, 1};
    static constexpr FieldSpan kSyubetuCode{617, 2};
    static constexpr FieldSpan kKigouCode{619, 3};
    static constexpr FieldSpan kJyuryoCode{622, 1};
    static constexpr FieldSpan kJyokenCode{635, 3};
    static constexpr FieldSpan kKyori{698, 4};
    static constexpr FieldSpan kKyoriBefore{702, 4};
    static constexpr FieldSpan kTrackCode{706, 2};
    static constexpr FieldSpan kTrackCodeBefore{708, 2};
    static constexpr FieldSpan kCourseKubun{710, 2};
    static constexpr FieldSpan kCourseKubunBefore{712, 2};
    static constexpr FieldSpan kHassoTime{874, 4};
    static constexpr FieldSpan kHassoTimeBefore{878, 4};
    static constexpr FieldSpan kTorokuTousu{882, 2};
    static constexpr FieldSpan kSyussoTousu{884, 2};
    static constexpr FieldSpan kNyusenTousu{886, 2};
    static constexpr FieldSpan kTenkoCode{888, 1};
    static constexpr FieldSpan kSibaBabaCode{889, 1};
    static constexpr FieldSpan kDirtBabaCode{890, 1};
    static constexpr FieldSpan kSyogaiMileTime{966, 4};
    static constexpr FieldSpan kHaronTimeS3{970, 3};
    static constexpr FieldSpan kHaronTimeS4{973, 3};
    static constexpr FieldSpan kHaronTimeL3{976, 3};
    static constexpr FieldSpan kHaronTimeL4{979, 3};
    static constexpr FieldSpan kRecordUpKubun{1270, 1};

    // A line that has only its first bytes, `head`: zeros for the numbers and blanks for the texts.
    static Text Blank(TextView head);

    TextView GradeCodeBefore() const { return line_.Field(kGradeCodeBefore); }
    int SyubetuCode() const { return line_.Number(kSyubetuCode); }
    TextView KigouCode() const { return line_.Field(kKigouCode); }
    int JyuryoCode() const { return line_.Number(kJyuryoCode); }
    // For two-, three-, four-year-olds and older horses.
    int JyokenCodeOfAge(int index) const { return Repeated({623, 3}, index).ToInt(); }
    int JyokenCode() const { return line_.Number(kJyokenCode); }  // of the youngest age
    TextView JyokenName() const { return line_.Field(638, 60); }
    int Kyori() const { return line_.Number(kKyori); }
    int KyoriBefore() const { return line_.Number(kKyoriBefore); }
    int TrackCode() const { return line_.Number(kTrackCode); }
    int TrackCodeBefore() const { return line_.Number(kTrackCodeBefore); }
    TextView CourseKubun() const { return line_.Field(kCourseKubun); }
    TextView CourseKubunBefore() const { return line_.Field(kCourseKubunBefore); }

    // Prizes by place, in hundreds of yen.
    int Honsyoukin(int index) const { return Repeated({714, 8}, index).ToInt(); }
    int HonsyoukinBefore(int index) const { return Repeated({770, 8}, index).ToInt(); }
    int Fukasyoukin(int index) const { return Repeated({810, 8}, index).ToInt(); }
    int FukasyoukinBefore(int index) const { return Repeated({850, 8}, index).ToInt(); }

    TextView HassoTime() const { return line_.Field(kHassoTime); }  // hhmm
    TextView HassoTimeBefore() const { return line_.Field(kHassoTimeBefore); }
    int TorokuTousu() const { return line_.Number(kTorokuTousu); }
    int SyussoTousu() const { return line_.Number(kSyussoTousu); }
    int NyusenTousu() const { return line_.Number(kNyusenTousu); }
    int TenkoCode() const { return line_.Number(kTenkoCode); }
    int SibaBabaCode() const { return line_.Number(kSibaBabaCode); }
    int DirtBabaCode() const { return line_.Number(kDirtBabaCode); }

    // In tenths of a second.
    int LapTime(int index) const { return Repeated({891, 3}, index).ToInt(); }
    TextView SyogaiMileTime() const { return line_.Field(kSyogaiMileTime); }  // msst
    int HaronTimeS3() const { return line_.Number(kHaronTimeS3); }
    int HaronTimeS4() const { return line_.Number(kHaronTimeS4); }
    int HaronTimeL3() const { return line_.Number(kHaronTimeL3); }
    int HaronTimeL4() const { return line_.Number(kHaronTimeL4); }
    CornerOrder Corner(int index) const { return CornerOrder(Repeated({982, 72}, index)); }
    int RecordUpKubun() const { return line_.Number(kRecordUpKubun); }

    // The track codes of turf come first, then those of dirt, then those of jumps.
    static constexpr int kLastTurfTrack = 22;
    static constexpr int kFirstJumpTrack = 51;
    static constexpr bool IsJumpTrack(int track_code) { return track_code >= kFirstJumpTrack; }
    // The straight courses, of turf and of dirt, which are run without a turn.
    static constexpr int kTurfStraightTrack = 10;
    static constexpr int kDirtStraightTrack = 29;
    static constexpr bool IsStraightTrack(int track_code) {
        return track_code == kTurfStraightTrack || track_code == kDirtStraightTrack;
    }

    bool IsJump() const { return IsJumpTrack(TrackCode()); }
    // Whether a race of this kigou code is for fillies and mares only.
    static bool IsHinbaKigou(TextView kigou_code) { return kigou_code.At(2) == '2'; }
    bool IsHinbaOnly() const { return IsHinbaKigou(KigouCode()); }
    // Whether the going of turf is that of a race on this track: jump races count as turf.
    static constexpr bool TakesSibaBaba(int track_code) {
        return track_code <= kLastTurfTrack || IsJumpTrack(track_code);
    }
    // The going of the surface that the race is run on.
    int BabaCode() const { return line_.Number(BabaSpan()); }
    FieldSpan BabaSpan() const { return TakesSibaBaba(TrackCode()) ? kSibaBabaCode : kDirtBabaCode; }
};

}  // namespace sorvan
