#include "sorvan/betting/logic/reservation_list.h"

#include <gmock/gmock.h>

#include "sorvan/betting/logic/bet_handoff.h"
#include "tests/sorvan/betting/logic/made_odds.h"
#include "tests/support/card_lines.h"
#include "tests/support/stopped_program.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

using ::testing::ElementsAre;
using enum TouhyouStatus;

TouhyouRecord Single(TextView key, int type, Kumiban numbers, int units, TouhyouStatus status = Yoyaku) {
    TouhyouRecord record;
    record.RaceKey = key;
    record.RaceName = "ﾃｽﾄ杯";
    record.PostTime = "1540";
    record.BetType = static_cast<std::uint8_t>(type);
    record.SetJiku(numbers);
    record.Points = 1;
    record.Units = units;
    record.Odds = 123;
    record.Status = static_cast<std::uint8_t>(status);
    return record;
}

std::uint8_t Code(TouhyouStatus status) {
    return static_cast<std::uint8_t>(status);
}

TEST(TouhyouRowCells, ShowDateCourseRaceStakeAndOdds) {
    TouhyouRecord record = Single("2024052605020311", 3, {4, 9, -1}, 12);
    record.HorseName = "ﾌｧｰｽﾄ"_t + Text(13, ' ') + "ｾｶﾝﾄﾞ"_t;
    const Lines cells = TouhyouRowCells(record, 480);
    EXPECT_EQ(cells, (Lines{"2024/05/26(日)東京0000000480"_t, "11R ﾃｽﾄ杯"_t, "2024052615401105315:40", "馬連"_t,
                            " 4ﾌｧｰｽﾄ"_t + Text(11, ' ') + "- 9ｾｶﾝﾄﾞ"_t, "   1200", "    12.3", " 予約 "_t}));
    EXPECT_EQ(RowOffset(cells[0]), 480);
    EXPECT_EQ(RowOffset("2024/05/26(日)東京"_t), -1);
    EXPECT_EQ(RowOffset("2024/05/26(日)東京----------"_t), -1) << "nor a row whose offset isn't a number";
    // The rows of one day and course sort by their offsets as numbers, in the order of the stream.
    EXPECT_TRUE(CompareIgnoringCase(TouhyouRowCells(record, 160)[0], TouhyouRowCells(record, 1120)[0]) < 0);
    EXPECT_EQ(RowOffset(TouhyouRowCells(record, 1120)[0]), 1120);

    record.RaceKey = "2024052605020309";
    record.Points = 10;
    record.Units = 3;
    record.Odds = 5;
    EXPECT_EQ(TouhyouRowCells(record, 0)[1], "９R ﾃｽﾄ杯"_t);
    EXPECT_EQ(TouhyouRowCells(record, 0)[5], "   3000");
    EXPECT_EQ(TouhyouRowCells(record, 0)[6], "(  10点)"_t);
    EXPECT_EQ(OddsCellText(5), "      .5");
    EXPECT_EQ(OddsOfCell("    12.3"), 123);

    // The stake is written whole: ten million yen must not read as a tenth of it.
    record.Units = 1000;
    record.Points = 100;
    EXPECT_EQ(TouhyouRowCells(record, 0)[5], "10000000");
    record.Units = 0;
    EXPECT_EQ(TouhyouRowCells(record, 0)[5], "      0");

    // A damaged date still gives a row of 18 bytes before the offset.
    record.RaceKey = "2024133105020311";
    EXPECT_EQ(TouhyouRowCells(record, 160)[0], "2024/13/31(　)東京0000000160"_t);
    // So does a race key that a damaged record cuts short: its row stands for its own record, not one at another
    // offset.
    for (const std::string key : {"", "20", "2024", "20240526"}) {
        record.RaceKey = Text::FromBytes(key);
        for (const int offset : {0, 160, 12'800, 1'000'000}) {
            const Text cell = TouhyouRowCells(record, offset)[0];
            EXPECT_EQ(cell.Length(), touhyou_column::kShownDate + touhyou_column::kOffsetDigits)
                << "key \"" << key << "\"";
            EXPECT_EQ(RowOffset(cell), offset) << "key \"" << key << "\"";
        }
    }
}

TEST(RaceWeekday, CountsFromSundayAcrossTheYearsEnd) {
    const std::pair<Text, std::optional<int>> cases[] = {{"20261231", 4},
                                                         {"20270101", 5},
                                                         {"20270105", 2},
                                                         {"20280228", 1},
                                                         {"20280229", 2},
                                                         {"20280301", 3},
                                                         {"20270229", std::nullopt},
                                                         {"20261232", std::nullopt},
                                                         {"20000229", 2},
                                                         {"21000229", std::nullopt},
                                                         {"20250601", 0},
                                                         {"20250907", 0},
                                                         {"20251012", 0},
                                                         {"20250332", std::nullopt},
                                                         {"20250431", std::nullopt},
                                                         {"20250631", std::nullopt},
                                                         {"20250931", std::nullopt},
                                                         {"20251131", std::nullopt}};
    for (const auto& [date, weekday] : cases) EXPECT_EQ(RaceWeekday(date), weekday) << date;
}

TEST(WeekdayName, NamesTheDaysFromSunday) {
    Lines names;
    for (int weekday = 0; weekday < 7; ++weekday) names.push_back(WeekdayName(weekday));
    EXPECT_EQ(names, (Lines{"日"_t, "月"_t, "火"_t, "水"_t, "木"_t, "金"_t, "土"_t}));
}

TEST(TouhyouRowCells, WriteEachMethodsCombination) {
    const auto kumi = [](int type, int method, Kumiban axis, std::vector<std::vector<int>> legs, bool multi = false) {
        TouhyouRecord record = Single("2024052605020311", type, axis, 1);
        record.BetMethod = static_cast<std::uint8_t>(method);
        record.Multi = multi ? 1 : 0;
        for (std::size_t leg = 0; leg < legs.size(); ++leg)
            for (int n : legs[leg]) record.Selection[leg][static_cast<std::size_t>(n - 1)] = 1;
        return TouhyouRowCells(record, 0)[4];
    };
    EXPECT_EQ(kumi(2, 0, {3, 3, -1}, {}), " 3- 3");
    EXPECT_EQ(kumi(3, 1, kNoKumiban, {{1, 3, 5}}), "ﾎﾞｯｸｽ:1,3,5"_t);
    EXPECT_EQ(kumi(7, 2, kNoKumiban, {{1}, {2, 3}, {4}}), "ﾌｫｰﾒｰｼｮﾝ:1着 1 2着 2,3 3着 4 "_t);
    EXPECT_EQ(kumi(5, 3, {-1, 6, -1}, {{1, 2}}), "ながし: 軸2着6 相手1,2"_t);
    EXPECT_EQ(kumi(5, 3, {-1, 6, -1}, {{1, 2}}, true), "ながし(ﾏﾙﾁ): 軸6 相手1,2"_t);
    EXPECT_EQ(kumi(7, 4, {2, -1, 8}, {{}, {1, 4}}), "ながし: 軸1着2,3着8 相手1,4"_t);
    EXPECT_EQ(kumi(6, 4, {2, 8, -1}, {{1, 4}}), "ながし: 軸2,8 相手1,4"_t);
}

TEST(TouhyouRowCells, WriteTheOtherKindsOfEachMethod) {
    const auto kumi = [](int type, int method, Kumiban axis, std::vector<std::vector<int>> legs, bool multi = false) {
        TouhyouRecord record = Single("2024052605020311", type, axis, 1);
        record.BetMethod = static_cast<std::uint8_t>(method);
        record.Multi = multi ? 1 : 0;
        record.HorseName = "ｱ"_t + Text(17, ' ') + "ｲ"_t + Text(17, ' ') + "ｳ"_t + Text(17, ' ');
        for (std::size_t leg = 0; leg < legs.size(); ++leg)
            for (int n : legs[leg]) record.Selection[leg][static_cast<std::size_t>(n - 1)] = 1;
        return TouhyouRowCells(record, 0)[4];
    };
    const std::pair<Text, Text> cases[] = {
        {kumi(0, 0, {7, -1, -1}, {}), " 7ｱ"_t + Text(17, ' ')},
        {kumi(1, 0, {12, -1, -1}, {}), "12ｱ"_t + Text(17, ' ')},
        {kumi(2, 0, {1, 8, -1}, {}, true), "(ﾏﾙﾁ) 1- 8"_t},
        {kumi(4, 0, {3, 5, -1}, {}), " 3ｱ"_t + Text(15, ' ') + "- 5ｲ"_t + Text(15, ' ')},
        {kumi(6, 0, {1, 2, 3}, {}), " 1ｱ"_t + Text(15, ' ') + "- 2ｲ"_t + Text(15, ' ') + "- 3ｳ"_t + Text(15, ' ')},
        {kumi(3, 2, kNoKumiban, {{1, 2}, {3}}), "ﾌｫｰﾒｰｼｮﾝ:1頭目 1,2 2頭目 3 "_t},
        {kumi(6, 2, kNoKumiban, {{1}, {2}, {3, 4}}), "ﾌｫｰﾒｰｼｮﾝ:1頭目 1 2頭目 2 3頭目 3,4 "_t},
        {kumi(5, 2, kNoKumiban, {{1}, {2}}), "ﾌｫｰﾒｰｼｮﾝ:1着 1 2着 2 "_t},
        {kumi(3, 3, {4, -1, -1}, {{1, 2}}), "ながし: 軸4 相手1,2"_t},
        {kumi(7, 3, {9, -1, -1}, {{1, 2}}), "ながし: 軸1着9 相手1,2"_t},
        {kumi(7, 4, {-1, 2, 8}, {{1, 4}}), "ながし: 軸2着2,3着8 相手1,4"_t},
        {kumi(7, 4, {2, 8, -1}, {{}, {}, {1, 4}}, true), "ながし(ﾏﾙﾁ): 軸2,8 相手1,4"_t},
        {kumi(7, 9, {2, 8, -1}, {}, true), "ながし(ﾏﾙﾁ): 軸"_t},
    };
    for (const auto& [cell, expected] : cases) EXPECT_EQ(cell, expected);
}

TEST(StatusAfter, FollowsTheButtons) {
    struct Case {
        StatusAction Action;
        TouhyouStatus From;
        std::optional<TouhyouStatus> To;
    };
    const Case cases[] = {
        {StatusAction::Yoyaku, Touhyou, Yoyaku}, {StatusAction::Yoyaku, Horyu, Yoyaku},
        {StatusAction::Yoyaku, Yoyaku, {}},      {StatusAction::Yoyaku, Shimekiri, {}},
        {StatusAction::Keep, Shippai, Horyu},    {StatusAction::Keep, Touhyou, {}},
        {StatusAction::Keep, Sakujo, Horyu},     {StatusAction::Keep, Yoyaku, Horyu},
        {StatusAction::Delete, Shimekiri, {}},   {StatusAction::Delete, Torikeshi, {}},
        {StatusAction::Delete, Touhyou, Sakujo}, {StatusAction::Delete, Haibun, {}},
        {StatusAction::Yoyaku, Haibun, {}},
    };
    for (const Case& c : cases) {
        const auto to = StatusAfter(c.Action, Code(c.From));
        EXPECT_EQ(to, c.To ? std::optional(Code(*c.To)) : std::nullopt) << static_cast<int>(c.From);
    }
}

TEST(CountTotals, CountsTheReservedRowsFromTheirTexts) {
    std::vector<Lines> rows;
    TouhyouRecord record = Single("2024052605020311", 0, {3, -1, -1}, 12);
    rows.push_back(TouhyouRowCells(record, 0));
    record.Units = 3;
    record.Points = 10;
    rows.push_back(TouhyouRowCells(record, 160));
    record.Status = Code(Horyu);
    rows.push_back(TouhyouRowCells(record, 320));
    const TouhyouTotals totals = CountTotals(rows);
    EXPECT_EQ(TotalsCaption(totals), " 合計投票予約件数  2件(  11ベット)　合計金額    4200円"_t);
    EXPECT_TRUE(totals.Pending);
    EXPECT_TRUE(totals.CanVote());

    // A stake of ten million yen counts in full, and so does the caption, which a purchase limit of a million refuses.
    record.Status = Code(Yoyaku);
    record.Units = 1000;
    record.Points = 100;
    EXPECT_EQ(CountTotals({TouhyouRowCells(record, 0)}).Amount, 10'000'000);
    record.Units = 32767;
    record.Points = 4896;
    EXPECT_EQ(TotalsCaption(CountTotals({TouhyouRowCells(record, 0), TouhyouRowCells(record, 160)})),
              " 合計投票予約件数  2件(9792ベット)　合計金額32085446400円"_t);
    EXPECT_FALSE(CountTotals({TouhyouRowCells(Single("2024052605020311", 0, {3, -1, -1}, 1, Sakujo), 0)}).Pending);
    EXPECT_TRUE(CountTotals({TouhyouRowCells(Single("2024052605020311", 0, {3, -1, -1}, 1, Horyu), 0)}).Pending);

    // A hundred reservations of a hundred points: the count and the points stop at what the caption holds.
    record.Units = 1;
    record.Points = 100;
    const std::vector<Lines> hundred(100, TouhyouRowCells(record, 0));
    EXPECT_EQ(TotalsCaption(CountTotals(hundred)), " 合計投票予約件数 99件(9999ベット)　合計金額 1000000円"_t);
}

TEST(RefreshedOdds, FindsTheOneCombinationOfTheReservation) {
    const auto odds_of = [](const TouhyouRecord& record, TextView line, const TouhyouRace& race) {
        return RefreshedOdds(record, line, race).View().Trim().ToInt(0);
    };
    const Text quinella = test::MakeOddsLine(2, {.Odds = [](int a, int b, int) { return a * 100 + b; }});
    TouhyouRecord box = Single("2024052605020311", ToCode(BetType::Umaren), kNoKumiban, 1);
    box.BetMethod = ToCode(BetMethod::Box);
    box.Selection[0][2] = box.Selection[0][6] = 1;
    EXPECT_EQ(odds_of(Single("2024052605020311", ToCode(BetType::Umaren), {3, 7, -1}, 1), quinella, {}), 307);
    EXPECT_EQ(odds_of(box, quinella, {}), 307);
    EXPECT_EQ(RefreshedOdds(box, "", {}), "");
    // A box of three with one of them scratched: the one combination left with odds.
    box.Selection[0][0] = 1;
    EXPECT_EQ(
        odds_of(box, test::MakeOddsLine(2, {.Scratched = {1}, .Odds = [](int a, int b, int) { return a * 100 + b; }}),
                {}),
        307);

    // A frame with itself, from a formation of frame 3 in both legs: frame 3 holds horses 5 and 6.
    TouhyouRecord frames = Single("2024052605020311", ToCode(BetType::Wakuren), kNoKumiban, 1);
    frames.BetMethod = ToCode(BetMethod::Formation);
    frames.Selection[0][2] = frames.Selection[1][2] = 1;
    Lines runners;
    for (int horse = 1; horse <= 8; ++horse)
        runners.push_back(card_lines::Runner(frames.RaceKey, Format("20210{:05}", horse),
                                             {{RunnerLine::kWakuban, IntToText((horse + 1) / 2)}}));
    const TouhyouRace race = MakeTouhyouRace(card_lines::Race(frames.RaceKey), runners, {});
    const Text bracket = test::MakeOddsLine(1, {.Odds = [](int a, int b, int) { return a * 100 + b; }});
    EXPECT_EQ(odds_of(frames, bracket, race), 303);
    EXPECT_EQ(RefreshedOdds(frames, bracket, {}), "");
}

TEST(LoadTouhyouBytes, ClosesPassedRacesAndSkipsVoidRecords) {
    const std::string file = EncodeTouhyou(Single("2024052605020311", 0, {1, -1, -1}, 1)) +
                             EncodeTouhyou(Single("2024052605020311", 0, {2, -1, -1}, 1, Replaced)) +
                             EncodeTouhyou(Single("2024052605020311", 0, {3, -1, -1}, 1, Void)) +
                             EncodeTouhyou(Single("2024052605020312", 0, {4, -1, -1}, 1, Horyu)) + "tail";
    TouhyouStream stream;
    const auto loaded = LoadTouhyouBytes(
        stream, file, [](TextView time) { return time.Left(8) == "20240526" && time.From(9) >= "1540"; });
    EXPECT_TRUE(loaded.Broken);
    EXPECT_THAT(loaded.Offsets, ElementsAre(0, 160));
    EXPECT_EQ(stream.Get(0)->Status, Code(Yoyaku));
    EXPECT_EQ(stream.Get(160)->Jiku()[0], 4);

    const auto closed = LoadTouhyouBytes(stream, file.substr(0, 160), [](TextView) { return false; });
    EXPECT_FALSE(closed.Broken) << "a file of whole records";
    EXPECT_EQ(stream.Get(closed.Offsets[0])->Status, Code(Shimekiri));
    EXPECT_FALSE(stream.Get(480));
}

TEST(TouhyouStream, KeepsWhatASaveKeeps) {
    TouhyouStream stream;
    for (TouhyouStatus status : {Yoyaku, Horyu, Sakujo, Touhyou, Torikeshi, Shimekiri, Shippai, Haibun, Replaced})
        stream.Append(Single("2024052605020311", 0, {static_cast<int>(status), -1, -1}, 1, status));
    std::vector<int> kept;
    const std::string bytes = stream.Kept();
    for (std::size_t at = 0; at < bytes.size(); at += 160) {
        const auto record = DecodeTouhyou(std::string_view(bytes).substr(at, 160));
        kept.push_back(record->Jiku()[0] * 10 + record->Status);
    }
    EXPECT_THAT(kept, ElementsAre(11, 22, 77, 81));
}

// Only an offset from which a whole record lies in the stream reaches one: a row without an offset, an offset before
// the stream, or one whose record would run past its end reaches none, and a Put there changes nothing.
TEST(TouhyouStream, PutsAndGetsOnlyAWholeRecord) {
    TouhyouStream stream;
    for (const int horse : {1, 2}) stream.Append(Single("2024052605020311", 0, {horse, -1, -1}, 1));
    for (const int offset : {0, 160}) {
        stream.Put(offset, Single("2024052605020311", 0, {offset / 160 + 5, -1, -1}, 1, Horyu));
    }
    const std::string both = stream.Kept();
    for (const int outside : {-1, -160, 161, 320}) {
        stream.Put(outside, Single("2024052605020311", 0, {9, -1, -1}, 1));
        EXPECT_FALSE(stream.Get(outside)) << outside;
    }
    EXPECT_EQ(stream.Kept(), both);
    EXPECT_EQ(stream.Size(), 320);
    EXPECT_EQ(stream.Get(0)->Jiku()[0], 5);
    EXPECT_EQ(stream.Get(160)->Jiku()[0], 6);
    EXPECT_EQ(stream.Get(160)->Status, Code(Horyu));
}

// A vote typed into IPAT's page is on IPAT only once its total page has booked it: until then a crash must leave it in
// the list, where the user can reserve it again, and not drop it as voted.
TEST(TouhyouStream, KeepsAnUnbookedVoteAsFailedUntilItIsBooked) {
    TouhyouStream stream;
    const int booked_before = stream.Append(Single("2024052605020311", 0, {1, -1, -1}, 1, Touhyou));
    const int entered = stream.Append(Single("2024052605020311", 0, {2, -1, -1}, 1, Touhyou));
    stream.Append(Single("2024052605020311", 0, {3, -1, -1}, 1, Yoyaku));
    stream.MarkUnbooked(entered);
    ASSERT_NE(booked_before, entered);
    const auto kept = [&stream] {
        std::vector<int> numbers_and_status;
        const std::string bytes = stream.Kept();
        for (std::size_t at = 0; at < bytes.size(); at += 160) {
            const auto record = DecodeTouhyou(std::string_view(bytes).substr(at, 160));
            numbers_and_status.push_back(record->Jiku()[0] * 10 + record->Status);
        }
        return numbers_and_status;
    };
    EXPECT_THAT(kept(), ElementsAre(20 + Code(Shippai), 31));
    EXPECT_EQ(stream.Get(entered)->Status, Code(Touhyou)) << "the list on screen shows it as voted";
    stream.MarkBooked();
    EXPECT_THAT(kept(), ElementsAre(31));
}

// The lamp lights for any bet in the inbox, or for a reserved one in the list ahead of any damage.
TEST(CheckReservations, ArePendingFromTheFirstReservedRecordOn) {
    const TempFolder user;
    EXPECT_EQ(CheckReservations(user.Root()), Reservations::None);
    std::string records(2 * 160 + 1, '\4');
    SaveFile(user.Root() / "IPAT.dat", records);
    EXPECT_EQ(CheckReservations(user.Root()), Reservations::Damaged);
    records[160 + 158] = 1;
    SaveFile(user.Root() / "IPAT.dat", records);
    EXPECT_EQ(CheckReservations(user.Root()), Reservations::Pending);
    SaveFile(user.Root() / "IPAT.dat", records.substr(0, 160));
    EXPECT_EQ(CheckReservations(user.Root()), Reservations::None);
    SaveFile(user.Root() / "IPATnew.dat", "");
    EXPECT_EQ(CheckReservations(user.Root()), Reservations::Pending);
}

// The list is on disk before the inbox goes: a kill at any moment of the merge, or of the recovery after it, loses
// no reservation and takes none in twice.
TEST(SaveReservations, AKillAtAnyWriteLeavesTheInboxOrTheMergedList) {
    const std::string old_list = EncodeTouhyou(Single("2024052605020311", 0, {1, -1, -1}, 1));
    const std::string inbox = EncodeTouhyou(Single("2024052605020311", 0, {2, -1, -1}, 1));
    const std::string later = EncodeTouhyou(Single("2024052605020311", 0, {3, -1, -1}, 1));
    bool killed = true;
    for (int n = 1; killed; ++n) {
        ASSERT_LT(n, 20);
        const TempFolder user;
        SaveFile(ReservationFile(user.Root()), old_list);
        SaveFile(InboxFile(user.Root()), inbox);
        killed = false;
        {
            int writes = 0;
            const FileWatch kill([&](FileAccess access, const Path& file) {
                if (access == FileAccess::Read || ++writes < n) return;
                killed = true;
                throw FileError(file, "killed");
            });
            try {
                SaveReservations(user.Root(), old_list + inbox, inbox.size());
            } catch (const FileError&) {
            }
        }
        // The bet panel hands over another bet before the window opens again.
        AppendToInbox(user.Root(), later);
        RecoverReservations(user.Root());
        const std::string list = *ReadFile(ReservationFile(user.Root()));
        const std::string waiting = ReadFile(InboxFile(user.Root())).value_or("");
        if (list == old_list + inbox) {
            EXPECT_EQ(waiting, later) << "killed at write " << n;
        } else {
            EXPECT_EQ(list, old_list) << "killed at write " << n;
            EXPECT_EQ(waiting, inbox + later) << "killed at write " << n;
        }
        EXPECT_FALSE(FileExists(user.Root() / "IPAT.dat.new"));
    }
}

// A user folder whose list and inbox are each a bet, and the words that have a child program merge the inbox in.
struct MergeInChild {
    std::string OldList = EncodeTouhyou(Single("2024052605020311", 0, {1, -1, -1}, 1));
    std::string Inbox = EncodeTouhyou(Single("2024052605020311", 0, {2, -1, -1}, 1));
    std::string Later = EncodeTouhyou(Single("2024052605020311", 0, {3, -1, -1}, 1));
    TempFolder Folder;
    Path User = Folder / "user";
    std::vector<std::string> Words{"reservations", User.string(), (Folder / "list").string(),
                                   std::to_string(Inbox.size())};

    MergeInChild() { SaveFile(Folder / "list", OldList + Inbox); }

    // Puts the old list and the inbox back in a user folder made anew.
    void SaveOld() const {
        std::filesystem::remove_all(User);
        SaveFile(ReservationFile(User), OldList);
        SaveFile(InboxFile(User), Inbox);
    }
};

// The merge run whole by a child program, where a program can be preloaded to stop it or make its calls fail.
class ReservationMergeInChild : public testing::Test {
protected:
    void SetUp() override {
        if (!kCanPreload) GTEST_SKIP() << "no library can be preloaded before the address checker's";
        merge_.SaveOld();
        calls_ = CallsOfAWholeRun(SORVAN_STOPPED_SAVES, merge_.Words, merge_.Folder / "calls");
        ASSERT_GT(calls_, 4);
    }

    const MergeInChild merge_;
    long calls_ = 0;
};

// The same for a program stopped dead at any call that changes a file, within a save as well as between two.
TEST_F(ReservationMergeInChild, AProgramStoppedAtAnyCallLeavesTheInboxOrTheMergedList) {
    const MergeInChild& merge = merge_;
    const auto& [old_list, inbox, later, folder, user, words] = merge;
    const long calls = calls_;
    ASSERT_EQ(ReadFile(ReservationFile(user)), old_list + inbox);
    for (long call = 1; call <= calls; ++call) {
        merge.SaveOld();
        ASSERT_EQ(RunStopped(SORVAN_STOPPED_SAVES, words, call), kStoppedCode);
        // The bet panel hands over another bet before the window opens again.
        AppendToInbox(user, later);
        RecoverReservations(user);
        const std::string list = *ReadFile(ReservationFile(user));
        const std::string waiting = ReadFile(InboxFile(user)).value_or("");
        if (list == old_list + inbox) {
            EXPECT_EQ(waiting, later) << "stopped at call " << call << " of " << calls;
        } else {
            EXPECT_EQ(list, old_list) << "stopped at call " << call << " of " << calls;
            EXPECT_EQ(waiting, inbox + later) << "stopped at call " << call << " of " << calls;
        }
    }
}

// Made to fail at any call of the same save, by a full disk, a failing one or a folder made read-only, the save says
// so unless the merged list stands; and once another bet has been handed over, the next look at the list finds the
// old one beside the inbox or the merged one without it: no bet twice, none lost.
TEST_F(ReservationMergeInChild, ASaveThatFailsAtAnyCallSaysSoAndKeepsEachBetOnce) {
    const MergeInChild& merge = merge_;
    const auto& [old_list, inbox, later, folder, user, words] = merge;
    const long calls = calls_;
    for (const Fault& fault : FaultsAtEveryCall(calls)) {
        SCOPED_TRACE(Describe(fault, calls));
        merge.SaveOld();
        const int code = RunFailing(SORVAN_STOPPED_SAVES, words, fault);
        ASSERT_TRUE(code == 0 || code == 1) << code;
        if (code == 0) {
            EXPECT_EQ(ReadFile(ReservationFile(user)), old_list + inbox) << "said to have been saved";
        }
        AppendToInbox(user, later);
        RecoverReservations(user);
        const std::string list = *ReadFile(ReservationFile(user));
        const std::string waiting = ReadFile(InboxFile(user)).value_or("");
        EXPECT_TRUE((list == old_list + inbox && waiting == later) || (list == old_list && waiting == inbox + later))
            << "a list of " << list.size() / inbox.size() << " bets, an inbox of " << waiting.size() / inbox.size();
    }
}

// A bet handed over to the inbox by a program one of whose calls fails, or every call from it on, is there once the
// hand-over has said so and missing otherwise, so that handing it over again once the fault has cleared puts it there
// once: told of a failure, the user hands it over again.
TEST(AppendToInbox, AHandOverThatFailsAtAnyCallSaysSoUnlessTheBetIsInTheInbox) {
    if (!kCanPreload) GTEST_SKIP() << "no library can be preloaded before the address checker's";
    const std::string waiting = EncodeTouhyou(Single("2024052605020311", 0, {1, -1, -1}, 1));
    const std::string bet = EncodeTouhyou(Single("2024052605020311", 0, {2, -1, -1}, 1));
    const TempFolder folder;
    const Path user = folder / "user";
    SaveFile(folder / "bet", bet);
    const std::vector<std::string> words{"inbox", user.string(), (folder / "bet").string()};
    const auto save_old = [&] {
        std::filesystem::remove_all(user);
        SaveFile(InboxFile(user), waiting);
    };
    save_old();
    const long calls = CallsOfAWholeRun(SORVAN_STOPPED_SAVES, words, folder / "calls");
    ASSERT_GT(calls, 2);
    ASSERT_EQ(ReadFile(InboxFile(user)), waiting + bet);
    for (const Fault& fault : FaultsAtEveryCall(calls)) {
        SCOPED_TRACE(Describe(fault, calls));
        save_old();
        const int code = RunFailing(SORVAN_STOPPED_SAVES, words, fault);
        ASSERT_TRUE(code == 0 || code == 1) << code;
        const std::string inbox = ReadFile(InboxFile(user)).value_or("");
        EXPECT_TRUE(inbox == (code == 0 ? waiting + bet : waiting))
            << "handed over: " << (code == 0) << ", bets in the inbox: " << inbox.size() / bet.size();
    }
}

// Saved without a kill, the list is in place at once, and the inbox keeps only what was handed over behind the bytes
// merged; a list saved without a merge leaves the inbox alone.
TEST(SaveReservations, PutsTheListInPlaceAtOnce) {
    const std::string old_list = EncodeTouhyou(Single("2024052605020311", 0, {1, -1, -1}, 1));
    const std::string inbox = EncodeTouhyou(Single("2024052605020311", 0, {2, -1, -1}, 1));
    const std::string later = EncodeTouhyou(Single("2024052605020311", 0, {3, -1, -1}, 1));
    for (const std::size_t merged : {std::size_t{0}, inbox.size()}) {
        const TempFolder user;
        SaveFile(ReservationFile(user.Root()), old_list);
        SaveFile(InboxFile(user.Root()), inbox + later);
        SaveReservations(user.Root(), old_list + inbox.substr(0, merged), merged);
        EXPECT_EQ(ReadFile(ReservationFile(user.Root())), old_list + inbox.substr(0, merged)) << merged;
        EXPECT_EQ(ReadFile(InboxFile(user.Root())), (merged == 0 ? inbox : "") + later) << merged;
        EXPECT_EQ(InboxBytesInList(user.Root()), 0U) << merged;
        EXPECT_THAT(GetFileList(user.Root()), ElementsAre("IPAT.dat"_t, "IPATnew.dat"_t)) << merged;
    }
}

// What a kill left of a save tells how far it came: the new list beside the old one or in its place, the mark that
// the list holds the first bytes of the inbox, with the inbox's size when it was written (missing from the mark of an
// earlier version), and the inbox. The recovery takes no merged reservation in twice and loses none handed over since.
TEST(RecoverReservations, FinishesASaveFromWhatAKillLeft) {
    const std::string old_list = EncodeTouhyou(Single("2024052605020311", 0, {1, -1, -1}, 1));
    const std::string inbox = EncodeTouhyou(Single("2024052605020311", 0, {2, -1, -1}, 1));
    const std::string later = EncodeTouhyou(Single("2024052605020311", 0, {3, -1, -1}, 1));
    const struct {
        const char* Name;
        std::optional<std::string> NewList;
        std::string List;
        std::optional<std::string> Mark;
        std::string Inbox;
        std::size_t InList;  // the inbox's bytes that the list holds, before the recovery
        std::string ListAfter;
        std::optional<std::string> InboxAfter;
    } cases[] = {
        {"not committed", old_list + inbox, old_list, {}, inbox, 0, old_list, inbox},
        {"committed", old_list + inbox, old_list, "160 160", inbox + later, 160, old_list + inbox, later},
        {"put in place", {}, old_list + inbox, "160 160", inbox, 160, old_list + inbox, {}},
        {"merged bytes dropped", {}, old_list + inbox, "160 320", later, 0, old_list + inbox, later},
        {"mark of an earlier version", {}, old_list + inbox, "160", inbox + later, 160, old_list + inbox, later},
    };
    for (const auto& each : cases) {
        const TempFolder user;
        if (each.NewList) SaveFile(user / "IPAT.dat.new", *each.NewList);
        SaveFile(ReservationFile(user.Root()), each.List);
        if (each.Mark) SaveFile(user / "IPATmerge.lst", *each.Mark);
        SaveFile(InboxFile(user.Root()), each.Inbox);
        EXPECT_EQ(InboxBytesInList(user.Root()), each.InList) << each.Name;
        RecoverReservations(user.Root());
        EXPECT_EQ(ReadFile(ReservationFile(user.Root())), each.ListAfter) << each.Name;
        EXPECT_EQ(ReadFile(InboxFile(user.Root())), each.InboxAfter) << each.Name;
        EXPECT_FALSE(FileExists(user / "IPAT.dat.new")) << each.Name;
        EXPECT_FALSE(FileExists(user / "IPATmerge.lst")) << each.Name;
        EXPECT_EQ(InboxBytesInList(user.Root()), 0U) << each.Name;
    }
}

}  // namespace
}  // namespace sorvan
