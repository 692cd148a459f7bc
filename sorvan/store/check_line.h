// A watched horse's line, viewed in place. It holds all that the lists show, so they need look nothing up.
#pragma once

#include "common/records/horse_line.h"

namespace sorvan {

// How far a watched horse's latest race has got. The values are stored.
enum class RunStatus { Deleted = 0, Nominated = 1, Declared = 2, Final = 3, Cancelled = 9 };

// A special race that the horse is registered for.
class CheckRegistration : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kLength = 22;
    TextView RaceKey() const { return line_.Left(kRaceKeyLength); }
    RaceKeyView Key() const { return RaceKeyView(RaceKey()); }
    TextView Ryakusyo3() const { return line_.From(kRaceKeyLength + 1); }
};

class CheckLine : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kLength = 200;  // without registrations
    static constexpr FieldSpan kGroupe{1, 2};
    static constexpr FieldSpan kUmaKey{3, 10};
    static constexpr FieldSpan kBamei{13, 18};
    static constexpr FieldSpan kHorseBlock{31, 123};
    static constexpr FieldSpan kLatestRunBlock{154, 47};

    int Groupe() const { return line_.Number(kGroupe); }
    TextView UmaKey() const { return line_.Field(kUmaKey); }
    TextView Bamei() const { return line_.Field(kBamei); }

    int SexCode() const { return line_.Number(31, 1); }
    int DelKubun() const { return line_.Number(32, 1); }
    TextView Syozoku() const { return line_.Field(33, 2); }
    TextView ChokyosiRyakusyo() const { return line_.Field(35, 8); }
    TextView SireName() const { return line_.Field(43, 18); }
    TextView DamName() const { return line_.Field(61, 18); }
    TextView BanusiName() const { return line_.Field(79, 18); }
    TextView BreederName() const { return line_.Field(97, 18); }
    ChakuKaisu ChakuSogo() const { return ChakuKaisu(line_.Field(115, 18)); }
    // In 10,000 yen, aligned right. "*" for a horse known only from a race.
    TextView Honsyoukin() const { return line_.Field(133, 6); }
    TextView Syutoku() const { return line_.Field(139, 6); }
    TextView MakeDate() const { return line_.Field(145, 8); }
    // 0 without a horse record, 1 for a registered horse, 2 for a deregistered one.
    int HorseStatus() const { return line_.Number(153, 1); }

    // Of the latest race. Zeros for a horse that has none.
    TextView RaceKey() const { return line_.Field(154, kRaceKeyLength); }
    RaceKeyView Key() const { return RaceKeyView(RaceKey()); }
    TextView RaceName() const { return line_.Field(170, 6); }
    int TrackCode() const { return line_.Number(176, 2); }
    int Kyori() const { return line_.Number(178, 4); }
    int Ninki() const { return line_.Number(182, 2); }
    int IjyouCode() const { return line_.Number(184, 1); }
    int NyusenJyuni() const { return line_.Number(185, 2); }
    int KakuteiJyuni() const { return line_.Number(187, 2); }
    TextView KisyuRyakusyo() const { return line_.Field(189, 8); }
    int Futan() const { return line_.Number(197, 3); }
    RunStatus Status() const { return static_cast<RunStatus>(line_.Number(200, 1)); }

    int RegistrationCount() const { return line_.From(kLength + 1).Length() / CheckRegistration::kLength; }
    CheckRegistration Registration(int index) const {
        return CheckRegistration(Repeated({kLength + 1, CheckRegistration::kLength}, index));
    }
};

}  // namespace sorvan
