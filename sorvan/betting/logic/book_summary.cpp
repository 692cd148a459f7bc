#include "sorvan/betting/logic/book_summary.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/book_texts.h"
#include "sorvan/betting/logic/settlement.h"

namespace sorvan {
namespace {

Text Spaced(TextView two_digits) {
    return ReplaceSpaceZero(Leading::ZerosToSpaces, two_digits);
}

BookGroup GroupOf(BookGrouping grouping, const BakenRecord& ticket) {
    const TextView k = ticket.RaceKey;
    switch (grouping) {
        case BookGrouping::Year: return {.Lookup = k.Left(4), .Label = Text(k.Left(4)) + "年"_t};
        case BookGrouping::Month:
            return {.Lookup = k.Left(6),
                    .Label = Text(k.Left(4)) + "年"_t + Spaced(k.Field(5, 2)) + "月"_t,
                    .Key = k.Left(6)};
        case BookGrouping::Day: return {.Lookup = k.Left(8), .Label = DayLabel(k), .Key = k.Left(8)};
        case BookGrouping::Race:
            return {.Lookup = Text(k.Left(10)) + k.Field(15, 2), .Label = RaceLabel(k), .Key = k.Left(16)};
        case BookGrouping::Course:
            return {.Lookup = k.Field(9, 2), .Label = Text(k.Field(9, 2)) + GetJyouName(k.Field(9, 2))};
        case BookGrouping::BetType:
            return {.Lookup = IntToText(ticket.BetType % 10), .Label = BakenTypeLabel(ticket.BetType)};
    }
    return {};
}

// The rate's whole percent (decimals 0) or its tenths (1), cut rather than rounded, so that a payback just short
// of 100% never reads as 100: right-aligned in 3 or 5, held at 999 or 999.9 as the rate's own figure is.
Text CutRate(std::int64_t part, std::int64_t whole, int decimals) {
    const int width = decimals == 0 ? 3 : 5;
    if (part <= 0 || whole <= 0) return FormatRate(part, whole).View().Left(width);
    const std::int64_t scale = decimals == 0 ? 1 : 10;
    const std::int64_t largest = 1000 * scale - 1;
    const std::int64_t units = part >= whole * 10 ? largest : std::min(part * 100 * scale / whole, largest);
    const Text digits = IntToText(units / scale) + (decimals == 0 ? Text() : "." + IntToText(units % scale));
    return PadSpace(Pad::Left, width, digits);
}

// The label in 20 bytes, then the key that the ticket list and the deletions read. The rows are ordered by it.
Text FirstColumn(const BookGroup& g) {
    return PadSpace(Pad::Right, 20, LeftWholeCharacters(g.Label, 20)) + g.Key;
}

Lines RowTexts(const BookGroup& g, bool running, std::int64_t races, std::int64_t hit_races, std::int64_t stake,
               std::int64_t payout) {
    Lines row(10);
    row[0] = FirstColumn(g);
    row[1] = Figure(g.HitRaces, 4) + "/" + Figure(g.Races, 4);
    row[2] = Figure(g.Hits, 5) + "/" + Figure(g.Points, 5);
    row[3] = Figure(g.Stake, 8);
    row[4] = Figure(g.Payout, 8);
    row[5] = Balance(g.Payout, g.Stake, false);
    if (g.Payout != 0) row[6] = CutRate(g.Payout, g.Stake, 0) + "%";
    if (running) {
        row[7] = Balance(payout, stake, true);
        row[8] = (payout == 0 ? Text("    0% "_t) : CutRate(payout, stake, 1) + "% ") + Figure(payout, 9) + "/" +
                 Figure(stake, 9);
        row[9] = (hit_races == 0 ? Text("    0%"_t) : CutRate(hit_races, races, 1) + "%") + Figure(hit_races, 4) + "/" +
                 Figure(races, 4);
    }
    return row;
}

// The groups as their tickets are summed, each found by its lookup; a race counts once in each group that holds a
// ticket of it.
class GroupTally {
public:
    explicit GroupTally(BookGrouping grouping) : grouping_(grouping) {}

    void Add(const BakenRecord& ticket) {
        BookGroup made = GroupOf(grouping_, ticket);
        auto [found, added] = index_of_.try_emplace(made.Lookup, groups_.size());
        if (added) groups_.push_back(std::move(made));
        BookGroup& group = groups_[found->second];
        const TextView key = ticket.RaceKey;
        const Text race = Text(key.Left(10)) + key.Field(15, 2);
        if (races_.emplace(found->second, race).second) ++group.Races;
        if (ticket.Hits > 0 && hit_races_.emplace(found->second, race).second) ++group.HitRaces;
        group.Points += ticket.Points;
        group.Hits += ticket.Hits;
        group.Stake += ticket.Stake();
        group.Payout += ticket.Payout;
    }
    std::vector<BookGroup> Take() { return std::move(groups_); }

private:
    BookGrouping grouping_;
    std::vector<BookGroup> groups_;
    std::unordered_map<Text, std::size_t, TextHash, std::equal_to<>> index_of_;
    std::set<std::pair<std::size_t, Text>> races_, hit_races_;
};

// An index cell is "dd*cc_rr,t.": the course stands at 4, the bet type at 10.
bool PassesFilter(TextView cell, const BookFilter& filter) {
    if (filter.Course > 0 && cell.Number(4, 2) != filter.Course) return false;
    return filter.BetType < 0 || cell.Number(10, 1) == filter.BetType;
}

// Sums the month's tickets that the filter passes, and writes back those that could be settled now. False when the
// ticket file is shorter than its index line.
bool SumMonth(const Path& file, TextView index_line, const BookFilter& filter, const RaceLineOf& race_line,
              GroupTally& tally) {
    std::optional<std::string> tickets;
    bool changed = false;
    bool whole = true;
    for (int k = 0; (k + 1) * kBakenCellWidth <= index_line.Length(); ++k) {
        if (!PassesFilter(index_line.Field(k * kBakenCellWidth + 1, kBakenCellWidth), filter)) continue;
        if (!tickets) {
            tickets = ReadFile(file);
            if (!tickets) break;
        }
        const std::size_t offset = static_cast<std::size_t>(k) * BakenRecord::kSize;
        if (offset + BakenRecord::kSize > tickets->size()) {
            whole = false;
            break;
        }
        BakenRecord ticket = *DecodeBaken(std::string_view(*tickets).substr(offset, BakenRecord::kSize));
        if (ticket.Settled == 0) {
            const RaceOutcome race = race_line(ticket.RaceKey);
            SetBakenKekka(ticket, race.Line, race.Runners);
            if (ticket.Settled == 1) {
                tickets->replace(offset, BakenRecord::kSize, EncodeBaken(ticket));
                changed = true;
            }
        }
        tally.Add(ticket);
    }
    if (changed) SaveFile(file, *tickets);
    return whole;
}

// Newest first by time; courses and bet types by the code their labels begin with. Within a day the races go by
// their course's name, as the ticket list orders them.
void SortGroups(std::vector<BookGroup>& groups, bool by_time) {
    std::vector<std::pair<Text, std::size_t>> order;
    order.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) order.emplace_back(FirstColumn(groups[i]), i);
    std::ranges::stable_sort(
        order, [&](const auto& a, const auto& b) { return by_time ? a.first > b.first : a.first < b.first; });
    std::vector<BookGroup> sorted;
    sorted.reserve(groups.size());
    for (const auto& entry : order) sorted.push_back(std::move(groups[entry.second]));
    groups = std::move(sorted);
}

}  // namespace

Lines BookYears(const Path& user_folder) {
    Lines years;
    for (const Text& name : GetFileList(user_folder / "Baken", "????")) {
        if (std::ranges::all_of(name.Bytes(), [](char c) { return c >= '0' && c <= '9'; }) &&
            FolderExists(user_folder / "Baken" / ToPath(name)))
            years.push_back(name);
    }
    std::ranges::reverse(years);
    return years;
}

BookSummary SummariseBook(const Path& user_folder, const Lines& years, const BookFilter& filter,
                          const RaceLineOf& race_line) {
    RecoverBook(user_folder);
    BookSummary summary;
    GroupTally tally(filter.Grouping);
    for (const Text& year : years) {
        if (summary.Failed) break;
        if (!filter.Year.IsEmpty() && filter.Year != year) continue;
        const BookIndex index = ReadBookIndex(BakenIndexFile(user_folder, year));
        if (index.Broken || !FileExists(BakenIndexFile(user_folder, year))) continue;
        for (int month = 1; month <= 12 && !summary.Failed; ++month) {
            const Text& line = index.Months[static_cast<std::size_t>(month - 1)];
            if (line.IsEmpty()) continue;
            const Path file = BakenTicketFile(user_folder, year + IntToText(100 + month).View().Right(2));
            if (!SumMonth(file, line, filter, race_line, tally)) summary.Failed = true;
        }
    }
    std::vector<BookGroup> groups = tally.Take();
    const bool by_time = filter.Grouping <= BookGrouping::Race;
    SortGroups(groups, by_time);
    // The running totals sum from the oldest row up.
    std::int64_t r = 0, h = 0, s = 0, p = 0;
    summary.Rows.resize(groups.size());
    for (std::size_t i = groups.size(); i-- > 0;) {
        const BookGroup& g = groups[i];
        r += g.Races;
        h += g.HitRaces;
        s += g.Stake;
        p += g.Payout;
        summary.Rows[i] = RowTexts(g, by_time, r, h, s, p);
    }
    summary.Info = "回収率 "_t + FormatRate(p, s) + "% (" + Figure(p, 9) + "/" + Figure(s, 9) + ")";
    summary.Groups = std::move(groups);
    return summary;
}

}  // namespace sorvan
