#include "sorvan/betting/logic/book_tickets.h"

#include "common/text/text_helpers.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/book_texts.h"

namespace sorvan {
namespace {

constexpr int kLabelBytes = 20;

int Signed(std::uint8_t axis) {
    return static_cast<std::int8_t>(axis);
}

Text Two(int number) {
    return PadSpace(Pad::Left, 2, IntToText(number));
}

Text OneAxisText(const BakenRecord& t, const std::array<int, 3>& a, bool multi) {
    if (!IsOrdered(static_cast<BetType>(t.BetType % kBetTypeCount))) return IntToText(a[0]);
    constexpr std::array<const char*, 3> kPlaces{"1着", "2着", "3着"};
    for (std::size_t leg = 0; leg < 3; ++leg) {
        if (a[leg] < 1) continue;
        return (multi ? Text() : Text::FromUtf8(kPlaces[leg])) + IntToText(a[leg]);
    }
    return {};
}

Text TwoAxisTrifectaText(const BakenRecord& t, const std::array<int, 3>& a, bool multi) {
    std::size_t first = 1, second = 2, partners = 0;
    if (a[0] > 0 && a[1] > 0) {
        first = 0, second = 1, partners = 2;
    } else if (a[0] > 0) {
        first = 0, second = 2, partners = 1;
    }
    constexpr std::array<const char*, 3> kPlaces{"1着", "2着", "3着"};
    const Text axes = multi ? IntToText(a[first]) + "," + IntToText(a[second])
                            : Text::FromUtf8(kPlaces[first]) + IntToText(a[first]) + "," +
                                  Text::FromUtf8(kPlaces[second]) + IntToText(a[second]);
    return axes + " 相手"_t + LegList(t.Selection, static_cast<int>(partners));
}

}  // namespace

Text GetBakenKey(const BakenRecord& t) {
    Text key = PadSpace(Pad::Left, 16, t.RaceKey) + IntToText(t.BetType) + IntToText(t.BetMethod) + IntToText(t.Multi);
    for (std::size_t leg = 0; leg < kMaxLegs; ++leg) {
        key += PadZero(Pad::Left, 2, Signed(t.Axis[leg]));
        for (std::uint8_t flag : t.Selection[leg]) key += PadZero(Pad::Left, 2, flag);
    }
    key += PadZero(Pad::Left, 4, t.Points) + PadZero(Pad::Left, 4, t.Hits) + PadZero(Pad::Left, 10, t.Units) +
           PadZero(Pad::Left, 7, t.Odds) + IntToText(t.Settled) + PadZero(Pad::Left, 10, t.Payout);
    return key;
}

Text TicketKumiText(const BakenRecord& t) {
    const std::array<int, 3> a{Signed(t.Axis[0]), Signed(t.Axis[1]), Signed(t.Axis[2])};
    const int type = t.BetType;
    const bool multi = t.Multi != 0;
    const Text multi_word = multi ? Text("(ﾏﾙﾁ)"_t) : Text();
    switch (t.BetMethod) {
        case 0:
            if (type <= 1) return Two(a[0]);
            if (type <= 5) return multi_word + Two(a[0]) + "-" + Two(a[1]);
            return multi_word + Two(a[0]) + "-" + Two(a[1]) + "-" + Two(a[2]);
        case 1: return "ﾎﾞｯｸｽ:"_t + LegList(t.Selection, 0);
        case 2: {
            Text text = "ﾌｫｰﾒｰｼｮﾝ:"_t;
            const int legs = type >= 6 ? 3 : 2;
            const Text word = type == 5 || type == 7 ? "着 "_t : "頭目 "_t;
            for (int leg = 0; leg < legs; ++leg) text += IntToText(leg + 1) + word + LegList(t.Selection, leg) + " ";
            return text;
        }
        case 3:
            return "ながし"_t + multi_word + ": 軸"_t + OneAxisText(t, a, multi) + " 相手"_t + LegList(t.Selection, 0);
        case 4:
            if (type == 7) return "ながし"_t + multi_word + ": 軸"_t + TwoAxisTrifectaText(t, a, multi);
            return "ながし"_t + multi_word + ": 軸"_t + IntToText(a[0]) + "," + IntToText(a[1]) + " 相手"_t +
                   LegList(t.Selection, 0);
        default: return {};
    }
}

Lines TicketRow(const BakenRecord& t) {
    using namespace ticket_column;
    Lines row(kCount);
    const std::int64_t stake = t.Stake();
    row[kRace] =
        PadSpace(Pad::Right, kLabelBytes, RaceLabel(t.RaceKey)) + PadSpace(Pad::Left, 16, t.RaceKey) + GetBakenKey(t);
    row[kType] = BakenTypeLabel(t.BetType);
    row[kKumi] = TicketKumiText(t);
    row[kPoints] = Figure(t.Points, 4);
    row[kStake] = Figure(stake, 9);
    if (t.Odds > 0) row[kOdds] = TenthsText(t.Odds);
    if (t.Settled != 0) {
        row[kPayout] = Figure(t.Payout, 9);
        row[kBalance] = Balance(t.Payout, stake, false);
    } else {
        row[kBalance] = "確定前"_t;
    }
    return row;
}

TicketList ListTickets(const Path& user_folder, BookGrouping grouping, TextView group_key) {
    RecoverBook(user_folder);
    TicketList list;
    const std::optional<std::string> tickets = ReadFile(BakenTicketFile(user_folder, group_key));
    if (!tickets) {
        list.Failed = true;
        return list;
    }
    const std::string_view bytes = *tickets;
    for (std::size_t at = 0; at + BakenRecord::kSize <= bytes.size(); at += BakenRecord::kSize) {
        const BakenRecord ticket = *DecodeBaken(bytes.substr(at, BakenRecord::kSize));
        const TextView k = ticket.RaceKey;
        bool belongs = false;
        switch (grouping) {
            case BookGrouping::Month: belongs = k.Left(6) == group_key.Left(6); break;
            case BookGrouping::Day: belongs = k.Left(8) == group_key.Left(8); break;
            case BookGrouping::Race:
                belongs = k.Left(10) == group_key.Left(10) && k.Field(15, 2) == group_key.Field(15, 2);
                break;
            default: break;
        }
        if (belongs) list.Rows.push_back(TicketRow(ticket));
    }
    return list;
}

namespace {

template <class Drops>
Deletion Delete(const Path& user_folder, TextView target, Drops drops) {
    Deletion deletion{.TicketFile = BakenTicketFile(user_folder, target),
                      .IndexFile = BakenIndexFile(user_folder, target.Left(4))};
    try {
        RecoverBook(user_folder);
        if (!FileExists(deletion.TicketFile) || !FileExists(deletion.IndexFile)) {
            deletion.Result = Deleted::Missing;
            return deletion;
        }
        const std::string tickets = ReadFile(deletion.TicketFile).value_or(std::string());
        BookIndex index = ReadBookIndex(deletion.IndexFile);
        // The month's line can't be put back in its place, so neither file is touched.
        if (index.Broken) {
            deletion.Result = Deleted::Broken;
            return deletion;
        }
        std::string kept;
        Text line;
        bool read = false;
        for (std::size_t at = 0; at + BakenRecord::kSize <= tickets.size(); at += BakenRecord::kSize) {
            read = true;
            const std::string_view bytes = std::string_view(tickets).substr(at, BakenRecord::kSize);
            const BakenRecord ticket = *DecodeBaken(bytes);
            if (drops(ticket)) continue;
            kept += bytes;
            line += BakenCell(ticket);
        }
        if (!read) return deletion;
        const int month = target.Number(5, 2);
        if (month < 1 || month > kIndexLines) {
            deletion.Result = Deleted::Broken;
            return deletion;
        }
        index.Months[static_cast<std::size_t>(month - 1)] = std::move(line);
        BookChanges changes(user_folder);
        changes.Put(deletion.TicketFile, std::move(kept));
        changes.Put(deletion.IndexFile, JoinLines(index.Months));
        changes.Commit();
        deletion.Result = Deleted::Done;
    } catch (const FileError&) {
        deletion.Result = Deleted::NotSaved;
    }
    return deletion;
}

}  // namespace

Deletion DeleteRace(const Path& user_folder, TextView race_key) {
    return Delete(user_folder, race_key, [&](const BakenRecord& ticket) { return ticket.RaceKey == race_key; });
}

Deletion DeleteTicket(const Path& user_folder, TextView baken_key) {
    return Delete(user_folder, baken_key.Trim(),
                  [&](const BakenRecord& ticket) { return GetBakenKey(ticket) == baken_key; });
}

}  // namespace sorvan
