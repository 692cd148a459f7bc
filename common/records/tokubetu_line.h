// The registrations for a coming special race ("TK"), viewed in place.
#pragma once

#include <algorithm>

#include "common/records/race_line.h"

namespace sorvan {

// One registered horse.
class TokubetuEntry : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kLength = 70;
    static constexpr FieldSpan kNum{1, 3};
    static constexpr FieldSpan kUmaKey{4, 10};
    static constexpr FieldSpan kBamei{14, 36};
    static constexpr FieldSpan kUmaKigouCode{50, 2};
    static constexpr FieldSpan kSexCode{52, 1};
    static constexpr FieldSpan kTozaiCode{53, 1};
    static constexpr FieldSpan kChokyosiCode{54, 5};
    static constexpr FieldSpan kChokyosiRyakusyo{59, 8};
    static constexpr FieldSpan kFutan{67, 3};
    static constexpr FieldSpan kKoryuKubun{70, 1};

    int Num() const { return line_.Number(kNum); }
    TextView UmaKey() const { return line_.Field(kUmaKey); }
    TextView Bamei() const { return line_.Field(kBamei); }
    int UmaKigouCode() const { return line_.Number(kUmaKigouCode); }
    int SexCode() const { return line_.Number(kSexCode); }
    int TozaiCode() const { return line_.Number(kTozaiCode); }
    TextView ChokyosiCode() const { return line_.Field(kChokyosiCode); }
    TextView ChokyosiRyakusyo() const { return line_.Field(kChokyosiRyakusyo); }
    int Futan() const { return line_.Number(kFutan); }  // in tenths of a kilogram
    int KoryuKubun() const { return line_.Number(kKoryuKubun); }
};

class TokubetuLine : public NamedRaceLine {
public:
    using NamedRaceLine::NamedRaceLine;

    static constexpr int kLength = 21655;
    static constexpr FieldSpan kJyokenCodes{622, 15};
    static constexpr FieldSpan kSyubetuCode{616, 2};
    static constexpr FieldSpan kKigouCode{618, 3};
    static constexpr FieldSpan kJyuryoCode{621, 1};
    static constexpr FieldSpan kJyokenCode{634, 3};
    static constexpr FieldSpan kKyori{637, 4};
    static constexpr FieldSpan kTrackCode{641, 2};
    static constexpr FieldSpan kCourseKubun{643, 2};
    static constexpr FieldSpan kHandiDate{645, 8};
    static constexpr FieldSpan kTorokuTousu{653, 3};

    int SyubetuCode() const { return line_.Number(kSyubetuCode); }
    TextView KigouCode() const { return line_.Field(kKigouCode); }
    int JyuryoCode() const { return line_.Number(kJyuryoCode); }
    int JyokenCodeOfAge(int index) const { return Repeated({622, 3}, index).ToInt(); }
    int JyokenCode() const { return line_.Number(kJyokenCode); }  // of the youngest age
    int Kyori() const { return line_.Number(kKyori); }
    int TrackCode() const { return line_.Number(kTrackCode); }
    TextView CourseKubun() const { return line_.Field(kCourseKubun); }
    TextView HandiDate() const { return line_.Field(kHandiDate); }
    int TorokuTousu() const { return line_.Number(kTorokuTousu); }

    // The registered horses, as far as the line holds them. The store cuts off its trailing blanks.
    int EntryCount() const {
        const int begun = (line_.From(kFirstEntry.Position).Length() + kFirstEntry.Length - 1) / kFirstEntry.Length;
        return std::clamp(TorokuTousu(), 0, begun);
    }
    TokubetuEntry Entry(int index) const { return TokubetuEntry(Repeated(kFirstEntry, index)); }

private:
    static constexpr FieldSpan kFirstEntry{656, TokubetuEntry::kLength};
};

}  // namespace sorvan
