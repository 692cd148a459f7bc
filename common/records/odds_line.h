// Odds records ("O1" to "O6"), viewed in place. Odds are in tenths; dashes or stars in their place mark a scratch.
#pragma once

#include "common/records/record_line.h"

namespace sorvan {

// What the six kinds begin with.
class OddsLine : public RaceRecordLine {
public:
    using RaceRecordLine::RaceRecordLine;

    static constexpr FieldSpan kHappyoTime{28, 8};
    static constexpr FieldSpan kTorokuTousu{36, 2};
    static constexpr FieldSpan kSyussoTousu{38, 2};

    TextView HappyoTime() const { return line_.Field(kHappyoTime); }  // mmddhhmm
    int TorokuTousu() const { return line_.Number(kTorokuTousu); }
    int SyussoTousu() const { return line_.Number(kSyussoTousu); }
    // 0 when the bet type isn't sold; in "O1" this is the win bet.
    int HatsubaiFlag() const { return line_.Number(40, 1); }
};

class TanshoOddsEntry : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr FieldSpan kUmaban{1, 2};
    static constexpr FieldSpan kOdds{3, 4};
    static constexpr FieldSpan kNinki{7, 2};

    int Umaban() const { return line_.Number(kUmaban); }
    int Odds() const { return line_.Number(kOdds); }
    int Ninki() const { return line_.Number(kNinki); }
};

class FukushoOddsEntry : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr FieldSpan kUmaban{1, 2};
    static constexpr FieldSpan kOddsLow{3, 4};
    static constexpr FieldSpan kOddsHigh{7, 4};
    static constexpr FieldSpan kNinki{11, 2};

    int Umaban() const { return line_.Number(kUmaban); }
    int OddsLow() const { return line_.Number(kOddsLow); }
    int OddsHigh() const { return line_.Number(kOddsHigh); }
    int Ninki() const { return line_.Number(kNinki); }
};

class WakurenOddsEntry : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr FieldSpan kOdds{3, 5};
    static constexpr FieldSpan kNinki{8, 2};

    TextView Kumi() const { return line_.Field(1, 2); }
    int Odds() const { return line_.Number(kOdds); }
    int Ninki() const { return line_.Number(kNinki); }
};

// "O1": win, place and bracket quinella.
class WinOddsLine : public OddsLine {
public:
    using OddsLine::OddsLine;

    static constexpr int kLength = 960;
    static constexpr int kUmaCount = 28;
    static constexpr int kWakurenCount = 36;

    int TanshoFlag() const { return line_.Number(40, 1); }
    int FukushoFlag() const { return line_.Number(41, 1); }
    int WakurenFlag() const { return line_.Number(42, 1); }
    int FukuChakuBaraiKey() const { return line_.Number(43, 1); }
    TanshoOddsEntry Tansho(int index) const { return TanshoOddsEntry(Repeated({44, 8}, index)); }
    FukushoOddsEntry Fukusho(int index) const { return FukushoOddsEntry(Repeated({268, 12}, index)); }
    WakurenOddsEntry Wakuren(int index) const { return WakurenOddsEntry(Repeated({604, 9}, index)); }
    TextView TanshoHyosu() const { return line_.Field(928, 11); }
    TextView FukushoHyosu() const { return line_.Field(939, 11); }
    TextView WakurenHyosu() const { return line_.Field(950, 11); }
};

}  // namespace sorvan
