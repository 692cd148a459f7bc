// The announcements of a race day, viewed in place.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

// "WE": weather and going at a course.
class WeatherLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr FieldSpan kKaisaiKey{12, 14};
    static constexpr FieldSpan kTenkoCode{35, 1};
    static constexpr FieldSpan kSibaBabaCode{36, 1};
    static constexpr FieldSpan kDirtBabaCode{37, 1};

    TextView KaisaiKey() const { return line_.Field(kKaisaiKey); }
    RaceKeyView Key() const { return RaceKeyView(KaisaiKey()); }
    TextView HappyoTime() const { return line_.Field(26, 8); }  // mmddhhmm
    int HenkouCode() const { return line_.Number(34, 1); }      // 1 at the start of the day, 2 new weather, 3 new going
    int TenkoCode() const { return line_.Number(kTenkoCode); }
    int SibaBabaCode() const { return line_.Number(kSibaBabaCode); }
    int DirtBabaCode() const { return line_.Number(kDirtBabaCode); }
    int TenkoCodeBefore() const { return line_.Number(38, 1); }
    int SibaBabaCodeBefore() const { return line_.Number(39, 1); }
    int DirtBabaCodeBefore() const { return line_.Number(40, 1); }
};

// An announcement for one race.
class FlashLine : public RaceRecordLine {
public:
    using RaceRecordLine::RaceRecordLine;

    TextView HappyoTime() const { return line_.Field(28, 8); }  // mmddhhmm
};

// An announcement for one runner.
class RunnerFlashLine : public FlashLine {
public:
    using FlashLine::FlashLine;

    static constexpr FieldSpan kUmaban{36, 2};

    int Umaban() const { return line_.Number(kUmaban); }
    TextView Bamei() const { return line_.Field(38, 36); }
};

class WeightEntry : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr FieldSpan kUmaban{1, 2};
    static constexpr FieldSpan kBataijyu{39, 3};
    static constexpr FieldSpan kZougenSa{43, 3};

    int Umaban() const { return line_.Number(kUmaban); }
    TextView Bamei() const { return line_.Field(3, 36); }
    int Bataijyu() const { return line_.Number(kBataijyu); }
    TextView ZougenFugou() const { return line_.Field(42, 1); }
    int ZougenSa() const { return line_.Number(kZougenSa); }
};

// "WH": body weights.
class WeightLine : public FlashLine {
public:
    using FlashLine::FlashLine;

    static constexpr int kEntryCount = 18;
    WeightEntry Entry(int index) const { return WeightEntry(Repeated({36, 45}, index)); }
};

// "AV": a runner was scratched (data kind 1) or excluded (2).
class ScratchLine : public RunnerFlashLine {
public:
    using RunnerFlashLine::RunnerFlashLine;

    int JiyuKubun() const { return line_.Number(74, 3); }
};

// "JC": another jockey or weight.
class JockeyChangeLine : public RunnerFlashLine {
public:
    using RunnerFlashLine::RunnerFlashLine;

    static constexpr FieldSpan kFutan{74, 3};
    static constexpr FieldSpan kMinaraiCode{116, 1};
    static constexpr FieldSpan kFutanBefore{117, 3};
    static constexpr FieldSpan kMinaraiCodeBefore{159, 1};

    int Futan() const { return line_.Number(kFutan); }
    TextView KisyuCode() const { return line_.Field(77, 5); }
    TextView KisyuName() const { return line_.Field(82, 34); }
    int MinaraiCode() const { return line_.Number(kMinaraiCode); }
    int FutanBefore() const { return line_.Number(kFutanBefore); }
    TextView KisyuCodeBefore() const { return line_.Field(120, 5); }
    TextView KisyuNameBefore() const { return line_.Field(125, 34); }
    int MinaraiCodeBefore() const { return line_.Number(kMinaraiCodeBefore); }
};

// "TC": another post time.
class TimeChangeLine : public FlashLine {
public:
    using FlashLine::FlashLine;

    TextView HassoTime() const { return line_.Field(36, 4); }  // hhmm
    TextView HassoTimeBefore() const { return line_.Field(40, 4); }
};

// "CC": another distance or track.
class CourseChangeLine : public FlashLine {
public:
    using FlashLine::FlashLine;

    static constexpr FieldSpan kKyori{36, 4};
    static constexpr FieldSpan kTrackCode{40, 2};
    static constexpr FieldSpan kKyoriBefore{42, 4};
    static constexpr FieldSpan kTrackCodeBefore{46, 2};

    int Kyori() const { return line_.Number(kKyori); }
    int TrackCode() const { return line_.Number(kTrackCode); }
    int KyoriBefore() const { return line_.Number(kKyoriBefore); }
    int TrackCodeBefore() const { return line_.Number(kTrackCodeBefore); }
    int JiyuKubun() const { return line_.Number(48, 1); }
};

}  // namespace sorvan
