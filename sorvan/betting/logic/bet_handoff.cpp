#include "sorvan/betting/logic/bet_handoff.h"

#include <algorithm>

#include "sorvan/betting/logic/odds_tables.h"
#include "sorvan/betting/logic/odds_texts.h"
#include "sorvan/betting/logic/reservation_list.h"

namespace sorvan {
namespace {

constexpr std::array<const char*, kBetTypeCount> kWords = {"単勝",   "複勝", "枠連",   "馬連",
                                                           "ワイド", "馬単", "３連複", "３連単"};

Text TwoWide(int number) {
    Text text = IntToText(number);
    return text.Length() < 2 ? " " + text : text;
}

Text Number(int number) {
    return IntToText(number);
}

Text PlaceWord(int place) {
    return IntToText(place + 1) + "着 "_t;
}

Text KumibanPart(const TouhyouRecord& record, BetType type) {
    const bool ordered = IsOrdered(type);
    const int a0 = record.AxisNumber(0), a1 = record.AxisNumber(1), a2 = record.AxisNumber(2);
    Text text;
    switch (BetMethodOf(record.BetMethod).value_or(BetMethod::Single)) {
        case BetMethod::Single:
            text = TwoWide(a0);
            if (LegCount(type) >= 2) text += "-" + TwoWide(a1);
            if (LegCount(type) == 3) text += "-" + TwoWide(a2);
            return text;
        case BetMethod::Box: return "ボックス "_t + LegList(record.Selection, 0);
        case BetMethod::Formation:
            text = "フォーメーション\n"_t;
            for (int leg = 0; leg < LegCount(type); ++leg)
                text += IntToText(leg + 1) + (ordered ? "着 "_t : "頭目 "_t) + LegList(record.Selection, leg) + "\n";
            return text;
        case BetMethod::OneAxis: {
            text = "ながし"_t + (record.Multi ? "(マルチ)"_t : TextView()) + "\n軸 "_t;
            if (ordered) {
                for (int place = 0; place < LegCount(type); ++place) {
                    const int axis = record.AxisNumber(place);
                    if (axis < 1) continue;
                    if (!record.Multi) text += PlaceWord(place);
                    text += Number(axis);
                    break;
                }
            } else {
                text += Number(a0);
            }
            return text + "\n相手 "_t + LegList(record.Selection, 0);
        }
        case BetMethod::TwoAxis: {
            text = "ながし"_t + (record.Multi ? "(マルチ)"_t : TextView()) + "\n軸 "_t;
            const auto pair = [&](int p, int x, int q, int y, int partners) {
                if (record.Multi) {
                    text += Number(x) + "," + Number(y);
                } else {
                    text += PlaceWord(p) + Number(x) + " " + PlaceWord(q) + Number(y);
                }
                text += "\n相手"_t + LegList(record.Selection, partners);
            };
            if (type != BetType::Sanrentan) {
                text += Number(a0) + "," + Number(a1) + "\n相手"_t + LegList(record.Selection, 0);
            } else if (a0 >= 1 && a1 >= 1) {
                pair(0, a0, 1, a1, 2);
            } else if (a0 >= 1) {
                pair(0, a0, 2, a2, 1);
            } else {
                pair(1, a1, 2, a2, 0);
            }
            return text;
        }
    }
    return text;
}

// The combination's numbers: at characters 1-2, 4-5 and 7-8, or one digit a frame around a "-".
Kumiban KumiNumbers(BetType type, TextView kumi) {
    Kumiban numbers = kNoKumiban;
    if (type == BetType::Wakuren && kumi.Length() == 3) {
        numbers[0] = kumi.Number(1, 1);
        numbers[1] = kumi.Number(3, 1);
        return numbers;
    }
    for (int place = 0; place < LegCount(type); ++place) numbers[place] = kumi.Field(place * 3 + 1, 2).Trim().ToInt();
    return numbers;
}

// The axis view marks the better of a pair after its odds: " 23.4   1".
TextView OddsOnly(TextView odds) {
    const bool marked = odds.Length() == kMarkPosition && odds.At(kMarkPosition - 1) == ' ' &&
                        (odds.At(kMarkPosition) == '0' || odds.At(kMarkPosition) == '1');
    return (marked ? odds.Left(kMarkPosition - 1) : odds).Trim();
}

}  // namespace

Path InboxFile(const Path& user_folder) {
    return user_folder / "IPATnew.dat";
}

void AppendToInbox(const Path& user_folder, std::string_view records) {
    SettleMergedInbox(user_folder);
    const Path file = InboxFile(user_folder);
    std::string content = ReadFile(file).value_or(std::string());
    const std::size_t whole = content.size() / TouhyouRecord::kSize * TouhyouRecord::kSize;
    content.erase(whole);
    content.append(records.substr(0, records.size() / TouhyouRecord::kSize * TouhyouRecord::kSize));
    try {
        SaveFile(file, content);
    } catch (const FileError&) {
        // An inbox that took its place, though its sync failed, holds the bets: the user, told of a failure, would
        // hand them over a second time.
        std::optional<std::string> saved;
        try {
            saved = ReadFile(file);
        } catch (const FileError&) {
        }
        if (saved != content) throw;
    }
}

Text BetWord(BetType type, bool blank) {
    Text word = Text::FromUtf8(kWords[static_cast<std::size_t>(ToCode(type))]);
    if (blank) word += ' ';
    return word;
}

Text TouhyouConfirmation(const TouhyouRecord& record, int points) {
    const BetType type = BetTypeOf(record.BetType).value_or(BetType::Tansho);
    Text text = BetWord(type, true) + KumibanPart(record, type);
    const std::int64_t units = record.Units;
    if (units == 0) return text + "\n※IPAT投票ウインドウで資金配分を行い、金額を決定して下さい。"_t;
    if (points == 1) return text + "\n" + IntToText(units * 100) + "円"_t;
    return text + "\n合計 "_t + IntToText(units * points * 100) + "円"_t;
}

std::optional<OddsCellBet> OddsGridBet(const OddsGridChoice& choice, int col, int row,
                                       const std::function<TextView(int col, int row)>& cell) {
    if (col < 0 || row < 1) return std::nullopt;
    const auto two_wide = [](std::vector<int> numbers) {
        Text kumi;
        for (int n : numbers) kumi += (kumi.IsEmpty() ? Text() : Text("-")) + TwoWide(n);
        return kumi;
    };
    const TextView odds = cell(col, row);
    const BetType tab = choice.Tab;
    if (LegCount(tab) == 1) {
        // A scratched runner's place cell is left empty: there is nothing to bet on.
        if (col < 1 || col > 2 || odds.Trim().IsEmpty()) return std::nullopt;
        return OddsCellBet{col == 1 ? BetType::Tansho : BetType::Fukusho, two_wide({row}), Text(odds)};
    }
    if (choice.Jiku > 0 && tab <= BetType::Umatan) {
        // The axis view: a label, and to its right its odds.
        BetType type;
        switch (col) {
            case 1: type = BetType::Wakuren; break;
            case 3: type = BetType::Umaren; break;
            case 5:
            case 7: type = BetType::Umatan; break;
            case 9: type = BetType::Wide; break;
            default: return std::nullopt;
        }
        const Text kumi = cell(col - 1, row);
        if (kumi.View().Trim().IsEmpty()) return std::nullopt;
        return OddsCellBet{type, kumi, Text(odds)};
    }
    if (odds.Trim().IsEmpty()) return std::nullopt;
    const int i = choice.Jiku;
    std::vector<int> numbers;
    switch (tab) {
        case BetType::Umatan: numbers = {col, row}; break;
        case BetType::Sanrenpuku:
            numbers = {i, col, row};
            std::ranges::sort(numbers);
            break;
        case BetType::Sanrentan:
            numbers = choice.JikuType == 1   ? std::vector{col, i, row}
                      : choice.JikuType == 2 ? std::vector{col, row, i}
                                             : std::vector{i, col, row};
            break;
        default: numbers = {std::min(col, row), std::max(col, row)};
    }
    return OddsCellBet{tab, two_wide(numbers), Text(odds)};
}

std::optional<TouhyouRecord> MakeSingleBet(const OddsCellBet& cell, int units) {
    if (cell.Kumi.Trim().IsEmpty()) return std::nullopt;
    const Kumiban numbers = KumiNumbers(cell.Type, cell.Kumi);
    if (std::any_of(numbers.begin(), numbers.begin() + LegCount(cell.Type), [](int n) { return n < 1; }))
        return std::nullopt;
    TouhyouRecord record;
    record.BetType = static_cast<std::uint8_t>(ToCode(cell.Type));
    record.SetJiku(numbers);
    record.Points = 1;
    record.Units = units;
    record.Odds = CellOdds(OddsOnly(cell.Odds));
    record.Status = static_cast<std::uint8_t>(TouhyouStatus::Yoyaku);
    return record;
}

Text SingleBetText(const OddsCellBet& cell, int units) {
    Text kumi = cell.Kumi;
    if (cell.Type == BetType::Wakuren && kumi.Length() == 3) kumi = " "_t + kumi.Left(2) + " " + kumi.Right(1);
    return BetWord(cell.Type, false) + kumi + "  " + OddsOnly(cell.Odds) + "  " + IntToText(std::int64_t{units} * 100) +
           "円"_t;
}

}  // namespace sorvan
