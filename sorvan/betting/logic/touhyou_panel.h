// The bet panel without its widgets: the marks of each leg, the legs and captions of each kind and method, and the
// check that turns the marks into a bet.
#pragma once

#include <variant>

#include "sorvan/betting/logic/bet_expansion.h"

namespace sorvan {

// What the panel needs of the race on the card.
struct TouhyouRace {
    Text RaLine;
    Lines SeLines;  // by horse number from 1
    std::array<bool, kMaxUmaban + 1> Torikeshi{};
    int Tousu = 0;

    int Wakuban(int umaban) const;
};
TouhyouRace MakeTouhyouRace(TextView ra_line, const Lines& se_lines, const std::vector<bool>& torikeshi);
// Per frame: whether it holds two or more runners that start, so that a bracket quinella may pair it with itself.
std::array<std::uint8_t, kMaxWakuban> FrameZorome(const TouhyouRace& race);

// Why the marks make no bet. The texts are the messages.
enum class TouhyouFault { NoSale, NoUma, NoKumi, SameNumber, TooFew, EachLeg, OneAxis, TwoAxes, NoOdds };
Text TouhyouMessage(TouhyouFault fault, BetType type);

class TouhyouPanel {
public:
    static constexpr int kCellWidth = 14;

    // Lays the panel out; a method the type doesn't offer becomes its last one. Marks beyond a leg's new limit go.
    void SetTouhyou(const TouhyouRace& race, BetType type, BetMethod method, bool clear);
    void ClearTouhyou() { marks_ = {}; }

    BetType Type() const { return type_; }
    BetMethod Method() const { return method_; }
    int TouhyouCount() const { return count_; }
    int TouhyouMax(int leg) const { return max_[static_cast<std::size_t>(leg)]; }
    bool LegShown(int leg) const { return max_[static_cast<std::size_t>(leg)] != 0 && leg < shown_legs_; }
    int ShownLegs() const { return shown_legs_; }
    const Text& Caption(int leg) const { return captions_[static_cast<std::size_t>(leg)]; }
    Text Title() const;
    bool MultiShown() const { return TakesMulti(type_, method_); }
    bool ZoromeNoteShown() const { return type_ == BetType::Wakuren && method_ == BetMethod::Box; }

    bool IsMarked(int index, int leg) const;
    int MarkCount(int leg) const;
    // Whether the cell of the index shows a number.
    bool ShowsNumber(const TouhyouRace& race, int index) const;
    // False when refused.
    bool ToggleTouhyouMark(const TouhyouRace& race, int index, int leg);
    bool ToggleTouhyouLeg(const TouhyouRace& race, int leg);

    // The bet the marks make, or why they make none. The sale and the odds are not looked at here.
    std::variant<BetSelection, TouhyouFault> Validate(const TouhyouRace& race, bool multi) const;

private:
    // With live_only, a scratched horse's marks are passed over.
    std::variant<BetSelection, TouhyouFault> ValidateMarks(const TouhyouRace& race, bool multi, bool live_only) const;
    void SetTouhyouLabel(int leg);
    bool LabelsFollowMarks() const;

    BetType type_ = BetType::Tansho;
    BetMethod method_ = BetMethod::Single;
    int count_ = 0;
    int shown_legs_ = 1;
    std::array<int, kMaxLegs> max_{};
    std::array<Text, kMaxLegs> captions_;
    std::array<std::array<std::uint8_t, kMaxLegs>, kMaxUmaban> marks_{};  // [number - 1][leg]
};

// The sale flag of the type's record; with none the bet is refused.
bool IsOnSale(BetType type, TextView odds_line);

// The reservation of a bet that has odds, as the panel keeps it: the race, the bet, its points and its stake.
TouhyouRecord MakeTouhyouRecord(const TouhyouRace& race, const BetSelection& bet, const SelectedOdds& odds, int units);
void SetBakenRace(const TouhyouRace& race, TouhyouRecord& record);
void SetBakenUma(const TouhyouRace& race, TouhyouRecord& record);

}  // namespace sorvan
