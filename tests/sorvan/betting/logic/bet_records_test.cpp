#include "sorvan/betting/logic/bet_records.h"

#include <gmock/gmock.h>

namespace sorvan {
namespace {

TouhyouRecord MadeReservation() {
    TouhyouRecord record{.RaceKey = "2025112905040811",
                         .RaceName = "ジャパ"_t,
                         .PostTime = "1540",
                         .BetType = 7,
                         .BetMethod = 3,
                         .Multi = 1,
                         .Axis = {kNoAxis, 4, kNoAxis},
                         .HorseName = Text(54, ' '),
                         .Points = 42,
                         .Units = 10,
                         .Odds = 1234,
                         .Ninki = 17,
                         .Status = 8};
    record.Selection[0][2] = record.Selection[0][17] = 1;
    return record;
}

TEST(TouhyouRecord, KeepsEachFieldAtItsOffset) {
    const std::string bytes = EncodeTouhyou(MadeReservation());
    ASSERT_EQ(bytes.size(), 160U);
    EXPECT_EQ(bytes.substr(0, 17), std::string("2025112905040811\0", 17));
    EXPECT_EQ(bytes.substr(24, 5), std::string("1540\0", 5));
    EXPECT_EQ(bytes[29], 7);
    EXPECT_EQ(bytes[30], 3);
    EXPECT_EQ(bytes[31], 1);
    EXPECT_EQ(static_cast<unsigned char>(bytes[32]), 255);
    EXPECT_EQ(bytes[33], 4);
    EXPECT_EQ(bytes[35 + 2], 1);
    EXPECT_EQ(bytes[35 + 17], 1);
    EXPECT_EQ(bytes[35 + 18 + 2], 0);
    EXPECT_EQ(bytes.substr(89, 54), std::string(54, ' '));
    EXPECT_EQ(bytes[143], 0);
    EXPECT_EQ(bytes.substr(144, 4), std::string("\x2A\0\0\0", 4));
    EXPECT_EQ(bytes.substr(152, 4), std::string("\xD2\x04\0\0", 4));
    EXPECT_EQ(bytes.substr(156, 2), std::string("\x11\0", 2));
    EXPECT_EQ(bytes[158], 8);
    EXPECT_EQ(bytes[159], 0);

    EXPECT_EQ(DecodeTouhyou(bytes), MadeReservation());
    EXPECT_FALSE(DecodeTouhyou(bytes.substr(1)).has_value());
}

TEST(TouhyouRecord, ReadsAnAxisBelowOneAsNone) {
    TouhyouRecord record;
    record.Axis = {0, 255, 200};
    EXPECT_EQ(record.Jiku(), kNoKumiban);
    record.SetJiku({5, -1, 0});
    EXPECT_THAT(record.Axis, ::testing::ElementsAre(5, 255, 255));
    EXPECT_EQ(StatusText(1), " 予約 "_t);
    EXPECT_EQ(StatusText(0), " 不明 "_t);
    EXPECT_TRUE(StatusText(9).IsEmpty());
    EXPECT_TRUE(StatusText(255).IsEmpty());
}

TEST(BakenRecord, KeepsEachFieldAtItsOffset) {
    BakenRecord ticket{.RaceKey = "2025112905040811", .BetType = 6, .BetMethod = 1, .Axis = {255, 255, 255}};
    ticket.Selection[2][0] = 1;
    ticket.Points = 4;
    ticket.Hits = 1;
    ticket.Units = 3;
    ticket.Odds = 0;
    ticket.Settled = 1;
    ticket.Payout = 123450;
    const std::string bytes = EncodeBaken(ticket);
    ASSERT_EQ(bytes.size(), 104U);
    EXPECT_EQ(bytes[17], 6);
    EXPECT_EQ(bytes[18], 1);
    EXPECT_EQ(bytes[23 + 36], 1);
    EXPECT_EQ(bytes.substr(77, 3), std::string(3, '\0'));
    EXPECT_EQ(bytes[80], 4);
    EXPECT_EQ(bytes[84], 1);
    EXPECT_EQ(bytes[88], 3);
    EXPECT_EQ(bytes[96], 1);
    EXPECT_EQ(bytes.substr(100, 4), std::string("\x3A\xE2\x01\0", 4));
    EXPECT_EQ(DecodeBaken(bytes), ticket);
    EXPECT_FALSE(DecodeBaken(bytes + "x").has_value());
}

TEST(SortKumiban, PutsUnorderedNumbersIntoTheirOrder) {
    struct Case {
        BetType Type;
        Kumiban In;
        Kumiban Out;
    };
    const Case cases[] = {
        {BetType::Umaren, {5, 2, -1}, {2, 5, -1}},     {BetType::Umatan, {5, 2, -1}, {5, 2, -1}},
        {BetType::Wakuren, {3, 3, -1}, {3, 3, -1}},    {BetType::Wakuren, {6, 2, -1}, {2, 6, -1}},
        {BetType::Sanrenpuku, {9, 1, 4}, {1, 4, 9}},   {BetType::Sanrenpuku, {9, 9, 4}, {9, 9, 4}},
        {BetType::Sanrentan, {9, 1, 4}, {9, 1, 4}},    {BetType::Tansho, {7, -1, -1}, {7, -1, -1}},
        {BetType::Sanrenpuku, {-1, 8, 3}, {-1, 3, 8}}, {BetType::Sanrenpuku, {9, 4, 9}, {9, 4, 9}},
        {BetType::Sanrenpuku, {9, 4, 4}, {9, 4, 4}},
    };
    for (const Case& c : cases) {
        Kumiban numbers = c.In;
        SortKumiban(c.Type, numbers);
        EXPECT_EQ(numbers, c.Out) << ToCode(c.Type) << ' ' << c.In[0] << c.In[1] << c.In[2];
    }
    EXPECT_EQ(KumibanText({1, 12, 18}), "011218");
    EXPECT_EQ(KumibanText({3, 7, -1}), "0307");
    EXPECT_EQ(KumibanText({5, -1, -1}), "05");
}

TEST(BetCodes, NameEachTypeAndMethodOfItsCodeAndNoOther) {
    const struct {
        TextView Long, Short;
        int Legs, Methods;
    } types[] = {{"単勝"_t, "単勝"_t, 1, 1},   {"複勝"_t, "複勝"_t, 1, 1},   {"枠連"_t, "枠連"_t, 2, 4},
                 {"馬連"_t, "馬連"_t, 2, 4},   {"ワイド"_t, "ﾜｲﾄﾞ"_t, 2, 4}, {"馬単"_t, "馬単"_t, 2, 4},
                 {"３連複"_t, "３複"_t, 3, 5}, {"３連単"_t, "３単"_t, 3, 5}};
    for (int code = 0; code < 8; ++code) {
        const std::optional<BetType> type = BetTypeOf(code);
        ASSERT_TRUE(type) << code;
        const auto& expected = types[code];
        EXPECT_EQ(LongLabel(*type), expected.Long) << code;
        EXPECT_EQ(ShortLabel(*type), expected.Short) << code;
        EXPECT_EQ(LegCount(*type), expected.Legs) << code;
        EXPECT_EQ(MethodCount(*type), expected.Methods) << code;
    }
    const TextView methods[] = {"個別"_t, "ボックス"_t, "ﾌｫｰﾒｰｼｮﾝ"_t, "軸1頭ながし"_t, "軸2頭ながし"_t};
    for (int code = 0; code < 5; ++code) {
        const std::optional<BetMethod> method = BetMethodOf(code);
        ASSERT_TRUE(method) << code;
        EXPECT_EQ(MethodLabel(*method), methods[code]) << code;
    }
    for (int code : {-1, 8, 255}) EXPECT_FALSE(BetTypeOf(code)) << code;
    for (int code : {-1, 5, 255}) EXPECT_FALSE(BetMethodOf(code)) << code;
}

}  // namespace
}  // namespace sorvan
