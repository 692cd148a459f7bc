// A payout record ("HR"), and the part of it that the store keeps behind a race line.
#pragma once

#include <array>

#include "common/records/race_line.h"

namespace sorvan {

// In the order of the bet type codes.
enum class PayoutKind { Tansho, Fukusho, Wakuren, Umaren, Wide, Umatan, Sanrenpuku, Sanrentan };
inline constexpr int kPayoutKindCount = 8;

// One winning combination.
class PayoutEntry : public FieldView {
public:
    PayoutEntry(TextView entry, int kumi_length) : FieldView(entry), kumi_length_(kumi_length) {}

    // Two digits a horse, one a bracket.
    TextView Kumi() const { return line_.Left(kumi_length_); }
    TextView PayDigits() const { return line_.Field(kumi_length_ + 1, 9); }
    TextView NinkiDigits() const { return line_.From(kumi_length_ + 10); }
    int Pay() const { return PayDigits().ToInt(); }  // yen for 100
    int Ninki() const { return NinkiDigits().ToInt(); }
    bool IsUsed() const { return Kumi().ToInt() > 0; }

private:
    int kumi_length_;
};

// The payouts as they are stored.
class PayoutTail : public FieldView {
public:
    using FieldView::FieldView;

    static constexpr int kLength = 567;
    static constexpr FieldSpan kInRaceLine{RaceLine::kLength + 1, kLength};
    // A placeholder stands for a race whose payouts came before its race record.
    static constexpr FieldSpan kInPlaceholder{28, kLength};

    // Of a stored race line or placeholder; empty while the race has no payouts.
    static PayoutTail Of(TextView stored_line) {
        return PayoutTail(stored_line.Field(stored_line.StartsWith("HR") ? kInPlaceholder : kInRaceLine));
    }

    bool IsEmpty() const { return line_.IsEmpty(); }
    static constexpr int EntryCount(PayoutKind kind) { return BlockOf(kind).Count; }
    PayoutEntry Entry(PayoutKind kind, int index) const {
        const Block block = BlockOf(kind);
        return {Repeated(block.First, index), block.KumiLength};
    }
    // What the first entry of `kind` for this horse (or bracket) paid for 100 yen; 0 when none paid it.
    int PaidTo(PayoutKind kind, int number) const {
        for (int index = 0; index < EntryCount(kind); ++index) {
            const PayoutEntry entry = Entry(kind, index);
            if (entry.Kumi().ToInt() == number) return entry.Pay();
        }
        return 0;
    }

private:
    struct Block {
        FieldSpan First;
        int Count;
        int KumiLength;
    };
    static constexpr std::array<Block, kPayoutKindCount> kBlocks{{
        {{1, 13}, 3, 2},
        {{40, 13}, 5, 2},
        {{105, 13}, 3, 2},
        {{144, 16}, 3, 4},
        {{192, 16}, 7, 4},
        {{304, 16}, 6, 4},
        {{400, 18}, 3, 6},
        {{454, 19}, 6, 6},
    }};
    static constexpr Block BlockOf(PayoutKind kind) { return kBlocks[static_cast<std::size_t>(kind)]; }
};

class PayoutLine : public RaceRecordLine {
public:
    using RaceRecordLine::RaceRecordLine;

    static constexpr int kLength = 717;
    static constexpr FieldSpan kTorokuTousu{28, 2};
    static constexpr FieldSpan kSyussoTousu{30, 2};

    int TorokuTousu() const { return line_.Number(kTorokuTousu); }
    int SyussoTousu() const { return line_.Number(kSyussoTousu); }
    TextView FuseirituFlags() const { return line_.Field(32, 9); }
    TextView TokubaraiFlags() const { return line_.Field(41, 9); }
    TextView HenkanFlags() const { return line_.Field(50, 9); }
    TextView HenkanUmaban() const { return line_.Field(59, 28); }
    TextView HenkanWakuban() const { return line_.Field(87, 8); }
    TextView HenkanDowaku() const { return line_.Field(95, 8); }

    // What a PayoutTail views.
    Text Tail() const { return line_.Field(103, 303) + line_.Field(454, 264); }
    Text Placeholder() const { return line_.Left(PayoutTail::kInPlaceholder.Position - 1) + Tail(); }
};

}  // namespace sorvan
