// A horse record ("UM") in the edition that the store keeps, viewed in place.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

// The three generations of a pedigree, in the record's order.
enum class Ancestor {
    Sire,
    Dam,
    SireSire,
    SireDam,
    DamSire,
    DamDam,
    SireSireSire,
    SireSireDam,
    SireDamSire,
    SireDamDam,
    DamSireSire,
    DamSireDam,
    DamDamSire,
    DamDamDam,
};
inline constexpr int kAncestorCount = 14;

// How often a horse came first to fifth, and behind.
class ChakuKaisu : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kPlaceCount = 6;
    int Count(int place_index) const { return Repeated({1, 3}, place_index).ToInt(); }
};

class HorseLine : public RecordLine {
public:
    using RecordLine::RecordLine;

    static constexpr int kLength = 1575;
    static constexpr int kRuikeiCount = 6;
    static constexpr FieldSpan kUmaKey{12, 10};
    static constexpr FieldSpan kDelKubun{22, 1};
    static constexpr FieldSpan kRegDate{23, 8};
    static constexpr FieldSpan kDelDate{31, 8};
    static constexpr FieldSpan kBirthDate{39, 8};
    static constexpr FieldSpan kBamei{47, 36};
    static constexpr FieldSpan kBameiKana{83, 36};
    static constexpr FieldSpan kBameiEng{119, 60};
    static constexpr FieldSpan kZaikyuFlag{179, 1};
    static constexpr FieldSpan kUmaKigouCode{199, 2};
    static constexpr FieldSpan kSexCode{201, 1};
    static constexpr FieldSpan kHinsyuCode{202, 1};
    static constexpr FieldSpan kKeiroCode{203, 2};
    static constexpr FieldSpan kTozaiCode{821, 1};
    static constexpr FieldSpan kChokyosiCode{822, 5};
    static constexpr FieldSpan kChokyosiRyakusyo{827, 8};
    static constexpr FieldSpan kSyoutai{835, 20};
    static constexpr FieldSpan kBreederCode{855, 6};
    static constexpr FieldSpan kBreederName{861, 70};
    static constexpr FieldSpan kSanchiName{931, 20};
    static constexpr FieldSpan kBanusiCode{951, 6};
    static constexpr FieldSpan kBanusiName{957, 64};
    static constexpr FieldSpan kRaceCount{1573, 3};

    TextView UmaKey() const { return line_.Field(kUmaKey); }
    int DelKubun() const { return line_.Number(kDelKubun); }
    TextView RegDate() const { return line_.Field(kRegDate); }
    TextView DelDate() const { return line_.Field(kDelDate); }
    TextView BirthDate() const { return line_.Field(kBirthDate); }
    TextView Bamei() const { return line_.Field(kBamei); }
    TextView BameiKana() const { return line_.Field(kBameiKana); }
    TextView BameiEng() const { return line_.Field(kBameiEng); }
    int ZaikyuFlag() const { return line_.Number(kZaikyuFlag); }
    int UmaKigouCode() const { return line_.Number(kUmaKigouCode); }
    int SexCode() const { return line_.Number(kSexCode); }
    int HinsyuCode() const { return line_.Number(kHinsyuCode); }
    int KeiroCode() const { return line_.Number(kKeiroCode); }

    TextView HansyokuNum(Ancestor ancestor) const { return Ketto(ancestor).Left(8); }
    TextView AncestorName(Ancestor ancestor) const { return Ketto(ancestor).From(9); }

    int TozaiCode() const { return line_.Number(kTozaiCode); }
    TextView ChokyosiCode() const { return line_.Field(kChokyosiCode); }
    TextView ChokyosiRyakusyo() const { return line_.Field(kChokyosiRyakusyo); }
    TextView Syoutai() const { return line_.Field(kSyoutai); }
    TextView BreederCode() const { return line_.Field(kBreederCode); }
    TextView BreederName() const { return line_.Field(kBreederName); }
    TextView SanchiName() const { return line_.Field(kSanchiName); }
    TextView BanusiCode() const { return line_.Field(kBanusiCode); }
    TextView BanusiName() const { return line_.Field(kBanusiName); }

    // Prize totals in hundreds of yen: Honsyoukin, Fukasyoukin and Syutoku, each on the flat and then over jumps.
    TextView RuikeiSyoukin(int index) const { return Repeated({1021, 9}, index); }

    // The 27 rows that follow, counted through.
    ChakuKaisu ChakuRow(int index) const { return ChakuKaisu(Repeated({1075, 18}, index)); }
    ChakuKaisu ChakuSogo() const { return ChakuKaisu(line_.Field(1075, 18)); }
    ChakuKaisu ChakuChuo() const { return ChakuKaisu(line_.Field(1093, 18)); }
    // Turf straight, right, left; the same on dirt; jumps.
    ChakuKaisu ChakuByCourse(int index) const { return ChakuKaisu(Repeated({1111, 18}, index)); }
    // The four goings on turf, on dirt and over jumps.
    ChakuKaisu ChakuByBaba(int index) const { return ChakuKaisu(Repeated({1237, 18}, index)); }
    // Up to 1600 m, up to 2200 m and beyond, on turf and then on dirt.
    ChakuKaisu ChakuByKyori(int index) const { return ChakuKaisu(Repeated({1453, 18}, index)); }
    // Runs in front, near the lead, from midfield and from the rear.
    int KyakusituCount(int index) const { return Repeated({1561, 3}, index).ToInt(); }
    int RaceCount() const { return line_.Number(kRaceCount); }

private:
    TextView Ketto(Ancestor ancestor) const { return Repeated({205, 44}, static_cast<int>(ancestor)); }
};

}  // namespace sorvan
