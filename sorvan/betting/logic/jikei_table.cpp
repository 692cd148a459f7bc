#include "sorvan/betting/logic/jikei_table.h"

#include <algorithm>

#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/odds_entries.h"
#include "sorvan/betting/logic/odds_texts.h"

namespace sorvan {
namespace {

struct Slot {
    long long Lowest = 9'999'999;
    long long Highest = 0;
    long long Sum = 0;
    long long Count = 0;
};

// The entries of one announcement, with the column headers.
struct Column {
    TextView Entry;
    Text Header;
};

std::vector<Column> ColumnsOf(TextView line, const JikeiChoice& choice) {
    std::vector<Column> columns;
    const auto two = [](int number) { return PadSpace(Pad::Left, 2, IntToText(number)); };
    switch (choice.Type) {
        case BetType::Tansho:
        case BetType::Fukusho:
            for (int horse = 1; horse <= std::min(choice.Tousu, kMaxUmaban); ++horse) {
                const TextView entry =
                    choice.Type == BetType::Tansho ? GetTanshoEntry(line, horse) : GetFukushoEntry(line, horse);
                columns.push_back({entry, two(horse)});
            }
            break;
        case BetType::Wakuren: {
            const int frame = std::max(choice.Jiku, 1);
            for (int f = 1; f <= std::min(kMaxWakuban, choice.Tousu); ++f) {
                const TextView entry = GetOdds(line, std::min(f, frame), std::max(f, frame));
                if (!entry.IsEmpty()) columns.push_back({entry, KumiText(BetType::Wakuren, entry)});
            }
            break;
        }
        default: {
            const int horse = std::max(choice.Jiku, 1);
            for (int h = 1; h <= std::min(choice.Tousu, kMaxUmaban); ++h) {
                if (h == horse) continue;
                const TextView entry = GetOdds(line, std::min(h, horse), std::max(h, horse));
                const int low = std::min(h, horse);
                const int high = std::max(h, horse);
                columns.push_back({entry, two(low) + "-" + two(high)});
            }
        }
    }
    return columns;
}

long long Digits(TextView field) {
    long long value = 0;
    for (char c : field.Bytes()) {
        if (!IsDigit(c)) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

Text Pointed(long long value, int digits) {
    Text text = PadSpace(Pad::Left, digits, IntToText(value));
    text.Insert(text.Length(), ".");
    return text;
}

}  // namespace

BetType JikeiType(BetType shown) {
    return shown > BetType::Umaren ? BetType::Tansho : shown;
}

TextView JikeiKind(BetType shown) {
    if (JikeiType(shown) == BetType::Umaren) return "O2";
    return "O1";
}

Text GetJikeiCaption(BetType type) {
    return "▲時系列オッズ（"_t + LongLabel(JikeiType(type)) + "）"_t;
}

TableText MakeJikeiTable(std::span<const TextView> lines, TextView race_key, const JikeiChoice& choice) {
    const BetType type = choice.Type;
    TableText table(2, kJikeiFirstRow, 1);
    table.Put(1, 0, "票数(百)"_t);
    std::array<Slot, kMaxUmaban> slots{};
    std::optional<long long> reference;
    int row = kJikeiFirstRow;
    std::size_t columns = 0;
    const FieldSpan votes = EntryLayout(type).Hyosu;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const TextView record = *line;
        if (record.Field(12, 16) != race_key) continue;
        table.Put(0, row, Text(record.Field(32, 2)) + ":" + record.Field(34, 2));
        long long v = Digits(record.Field(votes));
        if (v > 0) v /= 100;
        table.Put(1, row, PadSpace(Pad::Left, 9, IntToText(v)));
        if (!reference) reference = v;
        const bool counted = *reference != 0 && v >= *reference / 20;

        const std::vector<Column> entries = ColumnsOf(record, choice);
        for (std::size_t k = 0; k < entries.size() && k < slots.size(); ++k) {
            const int col = static_cast<int>(k) + 2;
            if (row == kJikeiFirstRow) table.Put(col, 0, entries[k].Header);
            table.Put(col, row, OddsText(type, entries[k].Entry));
            const long long odds = EntryOdds(type, entries[k].Entry);
            if (odds == 0 || !counted) continue;
            Slot& slot = slots[k];
            slot.Lowest = std::min(slot.Lowest, odds);
            slot.Highest = std::max(slot.Highest, odds);
            slot.Sum += odds;
            ++slot.Count;
        }
        columns = std::min(entries.size(), slots.size());
        ++row;
    }
    if (row == kJikeiFirstRow) return {};

    table.RowCount = row;
    table.ColCount = 2 + static_cast<int>(columns);
    const int data_width = type == BetType::Tansho    ? 38
                           : type == BetType::Fukusho ? 80
                           : type == BetType::Wakuren ? 44
                                                      : 50;
    table.Widths.assign(static_cast<std::size_t>(table.ColCount), data_width);
    table.Widths[0] = 40;
    table.Widths[1] = 60;
    table.Put(0, 1, "最小"_t);
    table.Put(0, 2, "最大"_t);
    table.Put(0, 3, "平均"_t);
    const int digits = type == BetType::Wakuren ? 5 : type == BetType::Umaren ? 6 : 4;
    for (std::size_t k = 0; k < columns; ++k) {
        const Slot& slot = slots[k];
        const int col = static_cast<int>(k) + 2;
        if (slot.Lowest != 9'999'999) table.Put(col, 1, Pointed(slot.Lowest, digits));
        if (slot.Highest != 0) table.Put(col, 2, Pointed(slot.Highest, digits));
        if (slot.Count != 0 && slot.Sum != 0) table.Put(col, 3, Pointed(slot.Sum / slot.Count, digits));
    }
    return table;
}

}  // namespace sorvan
