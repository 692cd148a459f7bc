#include "sorvan/betting/logic/brantic_book.h"

#include <algorithm>

#include "sorvan/betting/logic/book_files.h"

namespace sorvan {
namespace {

constexpr int kKeyLength = 16;
constexpr int kEntryLength = 23;
constexpr int kFirstYear = 1900;

bool IsDigits(TextView text) {
    return !text.IsEmpty() && std::ranges::all_of(text.Bytes(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Blst" + four digits of a year from 1900 on + ".dat".
bool IsBookFile(TextView name) {
    return name.Length() == 12 && IsDigits(name.Field(5, 4)) && name.Field(5, 4).ToInt() >= kFirstYear &&
           name.Left(4).Bytes() == "Blst" && name.Right(4).Bytes() == ".dat";
}

bool IsRaceKey(TextView key) {
    const int month = key.Number(5, 2);
    return key.Length() == kKeyLength && IsDigits(key) && month >= 1 && month <= 12;
}

// '1' to '9' as themselves, 'A' to 'I' for 10 to 18; 0 for anything else.
int HorseCharacter(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'I') return c - 'A' + 10;
    return 0;
}

}  // namespace

std::optional<BakenRecord> ReadBranticEntry(TextView race_key, TextView entry) {
    if (entry.Length() != kEntryLength || !IsDigits(entry.Field(8, 1))) return std::nullopt;
    const int type = entry.Number(8, 1);
    if (type >= kBetTypeCount) return std::nullopt;
    const int legs = LegCount(static_cast<BetType>(type));
    const int most = CountsFrames(static_cast<BetType>(type)) ? kMaxWakuban : kMaxUmaban;
    Kumiban numbers = kNoKumiban;
    for (int leg = 0; leg < legs; ++leg) {
        const int number = legs == 3 ? HorseCharacter(entry.At(9 + leg))
                                     : (IsDigits(entry.Field(9 + 2 * leg, 2)) ? entry.Number(9 + 2 * leg, 2) : 0);
        if (number < 1 || number > most) return std::nullopt;
        numbers[static_cast<std::size_t>(leg)] = number;
    }
    const int stake = entry.Field(1, 7).Trim().ToInt();
    const TextView payout = entry.Field(13, 7).Trim();
    BakenRecord ticket{.RaceKey = race_key,
                       .BetType = static_cast<std::uint8_t>(type),
                       .Points = 1,
                       .Units = stake / 100,
                       .Odds = entry.Field(20, 4).Trim().ToInt()};
    for (std::size_t leg = 0; leg < kMaxLegs; ++leg) {
        ticket.Axis[leg] = numbers[leg] < 0 ? kNoAxis : static_cast<std::uint8_t>(numbers[leg]);
    }
    ticket.Payout = payout.ToInt();
    ticket.Hits = ticket.Payout > 0 ? 1 : 0;
    ticket.Settled = payout.IsEmpty() && stake != 0 ? 0 : 1;
    return ticket;
}

BranticBookImport ImportBranticBook(const Path& brantic_folder, const Path& user_folder) {
    BranticBookImport result;
    const Path folder = brantic_folder / "Data" / "User";
    for (const Text& name : GetFileList(folder, "Blst*.dat")) {
        if (!IsBookFile(name)) continue;
        Lines lines;
        try {
            lines = ReadLines(folder / ToPath(name));
        } catch (const FileError&) {
            result.Failed = true;
            return result;
        }
        std::ranges::sort(lines);
        std::vector<BakenRecord> month;
        Text month_key;
        const auto file_month = [&] {
            if (!FileBakenRecords(user_folder, month, true)) return false;
            result.Tickets += static_cast<int>(month.size());
            month.clear();
            return true;
        };
        for (const Text& line : lines) {
            if (line.Length() <= kKeyLength) continue;
            const TextView key = line.View().Left(kKeyLength);
            if (!IsRaceKey(key)) continue;
            if (key.Left(6) != month_key) {
                if (!file_month()) {
                    result.Failed = true;
                    return result;
                }
                month_key = key.Left(6);
            }
            // Only whole entries: a line cut short drops its last one.
            for (int at = kKeyLength + 1; at + kEntryLength - 1 <= line.Length(); at += kEntryLength) {
                if (auto ticket = ReadBranticEntry(key, line.View().Field(at, kEntryLength))) month.push_back(*ticket);
            }
        }
        if (!file_month()) {
            result.Failed = true;
            return result;
        }
    }
    return result;
}

}  // namespace sorvan
