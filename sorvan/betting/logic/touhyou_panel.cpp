#include "sorvan/betting/logic/touhyou_panel.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/odds_entries.h"

namespace sorvan {
namespace {

struct Layout {
    int Legs;
    int Max[kMaxLegs];
};

bool HasAxisCaption(const Text& caption) {
    return caption.View().Contains("軸"_t);
}

// Lowest first.
std::vector<int> Marked(const std::array<std::array<std::uint8_t, kMaxLegs>, kMaxUmaban>& marks, int leg, int count) {
    std::vector<int> numbers;
    for (int n = 1; n <= count; ++n) {
        if (marks[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(leg)]) numbers.push_back(n);
    }
    return numbers;
}

}  // namespace

int TouhyouRace::Wakuban(int umaban) const {
    if (umaban < 1 || umaban > std::ssize(SeLines)) return 0;
    return RunnerLine(SeLines[static_cast<std::size_t>(umaban - 1)]).Wakuban();
}

TouhyouRace MakeTouhyouRace(TextView ra_line, const Lines& se_lines, const std::vector<bool>& torikeshi) {
    TouhyouRace race{.RaLine = ra_line, .SeLines = se_lines, .Tousu = GetTousu(ra_line)};
    for (std::size_t i = 0; i < torikeshi.size() && i < kMaxUmaban; ++i) race.Torikeshi[i + 1] = torikeshi[i];
    return race;
}

std::array<std::uint8_t, kMaxWakuban> FrameZorome(const TouhyouRace& race) {
    std::array<int, kMaxWakuban> starters{};
    for (int horse = 1; horse <= std::ssize(race.SeLines); ++horse) {
        const bool scratched = (horse <= kMaxUmaban && race.Torikeshi[static_cast<std::size_t>(horse)]) ||
                               RunnerLine(race.SeLines[static_cast<std::size_t>(horse - 1)]).IsTorikeshi();
        const int frame = race.Wakuban(horse);
        if (!scratched && frame >= 1 && frame <= kMaxWakuban) ++starters[static_cast<std::size_t>(frame - 1)];
    }
    std::array<std::uint8_t, kMaxWakuban> zorome{};
    for (std::size_t f = 0; f < zorome.size(); ++f) zorome[f] = starters[f] >= 2 ? 1 : 0;
    return zorome;
}

Text TouhyouMessage(TouhyouFault fault, BetType type) {
    switch (fault) {
        case TouhyouFault::NoSale: return "オッズデータがありません。";
        case TouhyouFault::NoUma: return "馬番を選択して下さい。";
        case TouhyouFault::NoKumi: return "組合せを選択して下さい。";
        case TouhyouFault::SameNumber: return "無効な同一番号の組合せが、選択されています。";
        case TouhyouFault::TooFew: return ZenkakuNumber(LegCount(type)) + "頭以上、選択して下さい。"_t;
        case TouhyouFault::EachLeg: return "各１頭以上、選択して下さい。";
        case TouhyouFault::OneAxis: return "軸を１頭、相手を２頭以上選択して下さい。";
        case TouhyouFault::TwoAxes: return "軸を２頭、相手を１頭以上選択して下さい。";
        case TouhyouFault::NoOdds: return "有効な組合せがありません。";
    }
    return {};
}

Text TouhyouPanel::Title() const {
    return "▲投票（"_t + LongLabel(type_) + "）"_t;
}

// The bets on axes in the order of the finish, the same that take the multi, caption each leg by its marks.
bool TouhyouPanel::LabelsFollowMarks() const {
    return TakesMulti(type_, method_);
}

void TouhyouPanel::SetTouhyou(const TouhyouRace& race, BetType type, BetMethod method, bool clear) {
    type_ = type;
    count_ = type == BetType::Wakuren ? std::min(race.Tousu, kMaxWakuban) : race.Tousu;
    count_ = std::clamp(count_, 0, kMaxUmaban);
    if (clear) ClearTouhyou();
    if (ToCode(method) >= MethodCount(type)) method = static_cast<BetMethod>(MethodCount(type) - 1);
    method_ = method;

    const bool ordered = IsOrdered(type);
    const int legs = LegCount(type);
    const auto numbered = [&](int leg) { return ZenkakuNumber(leg + 1) + (ordered ? "着"_t : "頭目"_t); };
    max_ = {};
    captions_ = {};
    shown_legs_ = legs;
    switch (method) {
        case BetMethod::Single:
        case BetMethod::Formation:
            for (int leg = 0; leg < legs; ++leg) {
                max_[static_cast<std::size_t>(leg)] = method == BetMethod::Single ? 1 : kMaxUmaban;
                captions_[static_cast<std::size_t>(leg)] = legs == 1 ? Text(LongLabel(type)) : numbered(leg);
            }
            break;
        case BetMethod::Box:
            shown_legs_ = 1;
            max_[0] = kMaxUmaban;
            captions_[0] = "ボックス";
            break;
        case BetMethod::OneAxis:
        case BetMethod::TwoAxis:
            if (ordered) {
                max_ = {kMaxUmaban, kMaxUmaban, kMaxUmaban};
                for (int leg = 0; leg < legs; ++leg) captions_[static_cast<std::size_t>(leg)] = numbered(leg);
            } else {
                shown_legs_ = 2;
                max_[0] = method == BetMethod::OneAxis ? 1 : 2;
                max_[1] = kMaxUmaban;
                captions_[0] = "軸";
                captions_[1] = "相手";
            }
            break;
    }
    if (clear) return;
    for (int leg = 0; leg < kMaxLegs; ++leg) {
        if (MarkCount(leg) > max_[static_cast<std::size_t>(leg)]) {
            for (auto& number : marks_) number[static_cast<std::size_t>(leg)] = 0;
        }
        if (MarkCount(leg) > 0 && LabelsFollowMarks()) SetTouhyouLabel(leg);
    }
}

bool TouhyouPanel::IsMarked(int index, int leg) const {
    if (index < 0 || index >= kMaxUmaban || leg < 0 || leg >= kMaxLegs) return false;
    return marks_[static_cast<std::size_t>(index)][static_cast<std::size_t>(leg)] != 0;
}

int TouhyouPanel::MarkCount(int leg) const {
    int count = 0;
    for (int index = 0; index < kMaxUmaban; ++index) count += IsMarked(index, leg);
    return count;
}

bool TouhyouPanel::ShowsNumber(const TouhyouRace& race, int index) const {
    if (index < 0 || index >= count_) return false;
    return type_ == BetType::Wakuren || !race.Torikeshi[static_cast<std::size_t>(index + 1)];
}

bool TouhyouPanel::ToggleTouhyouMark(const TouhyouRace& race, int index, int leg) {
    if (leg < 0 || leg >= kMaxLegs || index < 0 || index >= count_) return false;
    // Frames can be marked whatever the horse of the same number does.
    if (type_ != BetType::Wakuren && race.Torikeshi[static_cast<std::size_t>(index + 1)]) return false;
    const auto at = [&](int i) -> std::uint8_t& {
        return marks_[static_cast<std::size_t>(i)][static_cast<std::size_t>(leg)];
    };
    const int limit = max_[static_cast<std::size_t>(leg)];
    if (!at(index) && limit < count_) {
        int kept = 0;
        for (int other = 0; other < kMaxUmaban; ++other) {
            if (other == index || !at(other)) continue;
            if (kept < limit - 1) {
                ++kept;
            } else {
                at(other) = 0;
            }
        }
    }
    at(index) = at(index) ? 0 : 1;
    if (LabelsFollowMarks()) SetTouhyouLabel(leg);
    return true;
}

bool TouhyouPanel::ToggleTouhyouLeg(const TouhyouRace& race, int leg) {
    if (leg < 0 || leg >= kMaxLegs || max_[static_cast<std::size_t>(leg)] < count_) return false;
    for (int index = 0; index < count_; ++index) {
        // Scratched horses are passed over; frames are not.
        if (type_ != BetType::Wakuren && race.Torikeshi[static_cast<std::size_t>(index + 1)]) continue;
        auto& mark = marks_[static_cast<std::size_t>(index)][static_cast<std::size_t>(leg)];
        mark = mark ? 0 : 1;
    }
    if (LabelsFollowMarks()) SetTouhyouLabel(leg);
    return true;
}

void TouhyouPanel::SetTouhyouLabel(int leg) {
    const int marks = MarkCount(leg);
    const bool trifecta_one_axis = type_ == BetType::Sanrentan && method_ == BetMethod::OneAxis;
    Text caption = ZenkakuNumber(leg + 1) + "着"_t;
    if (marks == 1) caption += "(軸)"_t;
    if (marks > 1) caption = trifecta_one_axis ? Text("(相手)") : caption + "(相手)"_t;
    captions_[static_cast<std::size_t>(leg)] = caption;
    if (!trifecta_one_axis) return;
    for (Text& other : captions_) {
        if (!other.IsEmpty() && !HasAxisCaption(other)) other = "(相手)";
    }
}

std::variant<BetSelection, TouhyouFault> TouhyouPanel::Validate(const TouhyouRace& race, bool multi) const {
    // The marks are checked as they stand, a scratched horse's among them; a bet that they make only with it has no
    // combination left to buy once it is left out.
    if (auto marked = ValidateMarks(race, multi, false); std::holds_alternative<TouhyouFault>(marked)) return marked;
    auto live = ValidateMarks(race, multi, true);
    if (std::holds_alternative<TouhyouFault>(live)) return TouhyouFault::NoOdds;
    return live;
}

namespace {

// A leg's marked numbers, lowest first, as the bet takes them.
using MarkedLeg = std::function<std::vector<int>(int leg)>;
using Captions = std::array<Text, kMaxLegs>;

void Select(BetSelection& bet, int leg, const std::vector<int>& numbers) {
    for (int n : numbers) bet.Select[static_cast<std::size_t>(leg)][static_cast<std::size_t>(n - 1)] = 1;
}

bool PairsItself(const BetSelection& bet, int frame) {
    return bet.Type == BetType::Wakuren && bet.Zorome[static_cast<std::size_t>(frame - 1)];
}

// One number a leg, none of them twice but a frame that may pair with itself.
std::optional<TouhyouFault> MakeSingle(BetSelection& bet, const MarkedLeg& marked) {
    const int legs = LegCount(bet.Type);
    for (int leg = 0; leg < legs; ++leg) {
        const std::vector<int> numbers = marked(leg);
        if (numbers.empty()) return legs == 1 ? TouhyouFault::NoUma : TouhyouFault::NoKumi;
        bet.Jiku[static_cast<std::size_t>(leg)] = numbers.front();
    }
    const Kumiban& j = bet.Jiku;
    if (legs == 2 && j[0] == j[1] && !PairsItself(bet, j[0])) return TouhyouFault::SameNumber;
    if (legs == 3 && (j[0] == j[1] || j[0] == j[2] || j[1] == j[2])) return TouhyouFault::SameNumber;
    return std::nullopt;
}

std::optional<TouhyouFault> MakeBox(BetSelection& bet, const MarkedLeg& marked) {
    const std::vector<int> numbers = marked(0);
    if (std::ssize(numbers) < LegCount(bet.Type)) return TouhyouFault::TooFew;
    Select(bet, 0, numbers);
    return std::nullopt;
}

std::optional<TouhyouFault> MakeFormation(BetSelection& bet, const MarkedLeg& marked) {
    for (int leg = 0; leg < LegCount(bet.Type); ++leg) {
        const std::vector<int> numbers = marked(leg);
        if (numbers.empty()) return TouhyouFault::EachLeg;
        Select(bet, leg, numbers);
    }
    return std::nullopt;
}

// Exacta and trifecta: the axis stands in the one leg whose caption names it, the partners in the others.
std::optional<TouhyouFault> MakeOrderedOneAxis(BetSelection& bet, const MarkedLeg& marked, const Captions& captions) {
    const int legs = LegCount(bet.Type);
    int axis_leg = -1;
    for (int leg = 0; leg < legs; ++leg) {
        if (!HasAxisCaption(captions[static_cast<std::size_t>(leg)])) continue;
        if (axis_leg != -1) return TouhyouFault::OneAxis;
        axis_leg = leg;
    }
    if (axis_leg == -1 || marked(axis_leg).empty()) return TouhyouFault::OneAxis;
    const int axis = marked(axis_leg).front();
    bet.Jiku[static_cast<std::size_t>(axis_leg)] = axis;
    std::vector<int> partners;
    // Only the legs on show: a hidden third leg may hold marks from a trifecta.
    for (int leg = 0; leg < legs; ++leg) {
        if (leg == axis_leg) continue;
        for (int n : marked(leg)) {
            if (n != axis && std::ranges::find(partners, n) == partners.end()) partners.push_back(n);
        }
    }
    if (std::ssize(partners) < legs - 1) return TouhyouFault::OneAxis;
    Select(bet, 0, partners);
    return std::nullopt;
}

// The unordered types: the axis in the first leg, the partners in the second.
std::optional<TouhyouFault> MakeOneAxis(BetSelection& bet, const MarkedLeg& marked) {
    const std::vector<int> axes = marked(0);
    if (axes.empty()) return TouhyouFault::OneAxis;
    const int axis = axes.front();
    bet.Jiku[0] = axis;
    std::vector<int> partners;
    for (int n : marked(1)) {
        if (n != axis || PairsItself(bet, n)) partners.push_back(n);
    }
    if (std::ssize(partners) < LegCount(bet.Type) - 1) return TouhyouFault::OneAxis;
    Select(bet, 0, partners);
    return std::nullopt;
}

// Trio: both axes in the first leg, the partners in the second.
std::optional<TouhyouFault> MakeTrioTwoAxes(BetSelection& bet, const MarkedLeg& marked) {
    const std::vector<int> axes = marked(0);
    if (axes.size() < 2) return TouhyouFault::TwoAxes;
    bet.Jiku[0] = axes[0];
    bet.Jiku[1] = axes[1];
    std::vector<int> partners = marked(1);
    std::erase_if(partners, [&](int n) { return n == axes[0] || n == axes[1]; });
    if (partners.empty()) return TouhyouFault::TwoAxes;
    Select(bet, 0, partners);
    return std::nullopt;
}

// Trifecta: the axes stand in the two legs whose captions name them, the partners in the third.
std::optional<TouhyouFault> MakeTrifectaTwoAxes(BetSelection& bet, const MarkedLeg& marked, const Captions& captions) {
    const auto axis_at = [&](int leg) { return HasAxisCaption(captions[static_cast<std::size_t>(leg)]); };
    int partner_leg = -1;
    if (axis_at(0) && axis_at(1)) {
        partner_leg = 2;
    } else if (axis_at(0) && axis_at(2)) {
        partner_leg = 1;
    } else if (axis_at(1) && axis_at(2)) {
        partner_leg = 0;
    }
    if (partner_leg == -1) return TouhyouFault::TwoAxes;
    for (int leg = 0; leg < 3; ++leg) {
        if (leg == partner_leg) continue;
        const std::vector<int> numbers = marked(leg);
        if (numbers.empty()) return TouhyouFault::TwoAxes;
        bet.Jiku[static_cast<std::size_t>(leg)] = numbers.front();
    }
    std::vector<int> partners = marked(partner_leg);
    std::erase_if(partners, [&](int n) { return std::ranges::find(bet.Jiku, n) != bet.Jiku.end(); });
    const auto fixed = bet.Jiku;
    const bool same =
        (fixed[0] != -1 && (fixed[0] == fixed[1] || fixed[0] == fixed[2])) || (fixed[1] != -1 && fixed[1] == fixed[2]);
    if (same || partners.empty()) return TouhyouFault::TwoAxes;
    Select(bet, partner_leg, partners);
    return std::nullopt;
}

}  // namespace

std::variant<BetSelection, TouhyouFault> TouhyouPanel::ValidateMarks(const TouhyouRace& race, bool multi,
                                                                     bool live_only) const {
    BetSelection bet{.Type = type_, .Method = method_, .Multi = multi && MultiShown(), .Count = count_};
    if (type_ == BetType::Wakuren) bet.Zorome = FrameZorome(race);
    // A scratched horse that stays marked from before its scratch is no part of the bet, as an axis no more than
    // as a partner: its cell shows no mark.
    const MarkedLeg marked = [&](int leg) {
        std::vector<int> numbers = Marked(marks_, leg, count_);
        if (!live_only || type_ == BetType::Wakuren) return numbers;
        std::erase_if(numbers, [&](int n) { return race.Torikeshi[static_cast<std::size_t>(n)]; });
        return numbers;
    };
    std::optional<TouhyouFault> fault;
    switch (method_) {
        case BetMethod::Single: fault = MakeSingle(bet, marked); break;
        case BetMethod::Box: fault = MakeBox(bet, marked); break;
        case BetMethod::Formation: fault = MakeFormation(bet, marked); break;
        case BetMethod::OneAxis:
            fault = IsOrdered(type_) ? MakeOrderedOneAxis(bet, marked, captions_) : MakeOneAxis(bet, marked);
            break;
        case BetMethod::TwoAxis:
            fault = type_ == BetType::Sanrenpuku ? MakeTrioTwoAxes(bet, marked)
                                                 : MakeTrifectaTwoAxes(bet, marked, captions_);
            break;
    }
    if (fault) return *fault;
    return bet;
}

bool IsOnSale(BetType type, TextView odds_line) {
    return GetSaleFlag(type, odds_line) != 0;
}

void SetBakenRace(const TouhyouRace& race, TouhyouRecord& record) {
    const RaceLine line(race.RaLine);
    record.RaceKey = line.RaceKey();
    const TextView short_name = line.Ryakusyo3();
    const Text hondai = ZenkakuTrim(line.Hondai());
    if (short_name != "　　　"_t && !short_name.IsEmpty()) {
        record.RaceName = short_name;
    } else if (!hondai.IsEmpty()) {
        record.RaceName = line.Hondai().Left(6);
    } else {
        const int condition = line.JyokenCode();
        record.RaceName = IsPrizeClass(condition)
                              ? GetPrizeClassLabel(condition, line.IsHinbaOnly(), line.Date())
                              : PadSpace(Pad::Right, 6, GetGradeName(condition, line.GradeCode(), CharWidth::Half));
    }
    record.RaceName = record.RaceName.View().Left(6);
    record.PostTime = line.Field(RaceLine::kHassoTime);
}

void SetBakenUma(const TouhyouRace& race, TouhyouRecord& record) {
    if (record.BetType == ToCode(BetType::Wakuren) || record.Points != 1) return;
    constexpr int kWidth = TouhyouRecord::kNameWidth;
    Text names;
    for (int leg = 0; leg < kMaxLegs; ++leg) {
        const int horse = record.AxisNumber(leg);
        if (horse < 1 || horse > std::ssize(race.SeLines)) {
            names += Text(kWidth, ' ');
            continue;
        }
        const Text name = ZenkakuSpaceTrim(RunnerLine(race.SeLines[static_cast<std::size_t>(horse - 1)]).Bamei());
        names += PadSpace(Pad::Right, kWidth, name.View().TrimRight());
    }
    record.HorseName = names.View().Left(kMaxLegs * kWidth);
}

TouhyouRecord MakeTouhyouRecord(const TouhyouRace& race, const BetSelection& bet, const SelectedOdds& odds, int units) {
    TouhyouRecord record;
    SetBakenRace(race, record);
    record.BetType = static_cast<std::uint8_t>(ToCode(bet.Type));
    record.BetMethod = static_cast<std::uint8_t>(ToCode(bet.Method));
    record.Multi = bet.Multi && TakesMulti(bet.Type, bet.Method) ? 1 : 0;
    Kumiban jiku = bet.Jiku;
    if (!IsOrdered(bet.Type)) SortKumiban(bet.Type, jiku);
    record.SetJiku(jiku);
    for (int leg = 0; leg < kMaxLegs; ++leg) {
        for (int n = 1; n <= bet.Count && n <= kMaxUmaban; ++n) {
            record.Selection[static_cast<std::size_t>(leg)][static_cast<std::size_t>(n - 1)] =
                bet.Select[static_cast<std::size_t>(leg)][static_cast<std::size_t>(n - 1)];
        }
    }
    record.Points = odds.Points;
    record.Units = std::clamp(units, 0, kMaxUnits);
    // A bet left with one combination to buy carries its odds, wherever it stands in the expansion: the lines before
    // it may be combinations with a runner scratched since.
    const auto with_odds = std::ranges::find_if(odds.Entries, [](const Text& entry) { return !entry.IsEmpty(); });
    if (odds.Points == 1 && with_odds != odds.Entries.end()) {
        const TextView entry = *with_odds;
        record.Odds = entry.Number(EntryLayout(bet.Type).Odds);
        record.Ninki = static_cast<std::int16_t>(EntryNinki(bet.Type, entry));
    }
    record.Status = record.Units != 0 ? static_cast<std::uint8_t>(TouhyouStatus::Yoyaku)
                                      : static_cast<std::uint8_t>(TouhyouStatus::Haibun);
    SetBakenUma(race, record);
    return record;
}

}  // namespace sorvan
