#include "sorvan/betting/logic/ipat_steps.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "tests/sorvan/betting/logic/ticked_page.h"

namespace sorvan {
namespace {

using ::testing::ElementsAre;
using enum TouhyouStatus;

constexpr TextView kToday = "20251129";

TEST(PageTitle, TakesSixtyFourBytesFromTheTag) {
    EXPECT_EQ(PageTitle("<html><head><title>IPAT投票入力</title></head>"_t), "<title>IPAT投票入力</title></head>"_t);
    EXPECT_EQ(PageTitle("<Title>x</Title>"), "<Title>x</Title>");
    EXPECT_EQ(PageTitle("<title lang=\"ja\">x</title>"), "");
    const Text long_title = "<TITLE>" + Text(80, 'a');
    EXPECT_EQ(PageTitle(long_title).Length(), 64);
}

TEST(ChoosePage, FollowsTheRunsState) {
    const Text login = "<title>IPAT投票　ログイン</title>"_t;
    const IpatRunState sent{.InetIdSent = true, .LoginLocked = true};
    IpatRunState member_done = sent, inquiry_done = sent;
    member_done.MemberLoginDone = true;
    inquiry_done.InquiryLoginDone = true;
    EXPECT_EQ(ChoosePage("<title>障害</title>"_t, {.LoginCheck = true}), IpatPage::NotLogin);
    EXPECT_EQ(ChoosePage(login, {.LoginCheck = true}), IpatPage::InetId);
    EXPECT_EQ(ChoosePage(login, sent), IpatPage::MemberLogin);
    // A rejected login comes back with the same title: the data are not typed again.
    EXPECT_EQ(ChoosePage(login, member_done), IpatPage::Unknown);
    EXPECT_EQ(ChoosePage("<title>IPATお知らせ</title>"_t, sent), IpatPage::Menu);
    EXPECT_EQ(ChoosePage("<title>IPAT照会ログイン</title>"_t, inquiry_done), IpatPage::Unknown);
    EXPECT_EQ(ChoosePage("<title>IPAT合計金額入力</title>"_t, sent), IpatPage::Total);
    EXPECT_EQ(ChoosePage("<title>IPAT投票入力</title>"_t, sent), IpatPage::VoteInput);
    EXPECT_EQ(ChoosePage("<title>IPAT照会メニュー</title>"_t, sent), IpatPage::InquiryMenu);
    EXPECT_EQ(ChoosePage("<title>障害</title>"_t, sent), IpatPage::Unknown);
    EXPECT_EQ(ChoosePage("", sent), IpatPage::Wait);
    EXPECT_EQ(ChoosePage("<title>障害</title>"_t, {}), IpatPage::Wait);
}

TEST(MayTypeInto, OnlyTheDeploymentsHostsOverHttps) {
    const Lines hosts = IpatHosts("", "https://www.ipat.example/pw_010_i.cgi");
    EXPECT_EQ(hosts, (Lines{"www.ipat.example"}));
    EXPECT_TRUE(MayTypeInto({"https", "WWW.ipat.example"}, hosts));
    EXPECT_FALSE(MayTypeInto({"http", "www.ipat.example"}, hosts));
    EXPECT_FALSE(MayTypeInto({"https", "ipat.example.evil"}, hosts));
    EXPECT_FALSE(MayTypeInto({"https", ""}, hosts));
    const Lines stand_in = IpatHosts("http://127.0.0.1, www.ipat.example", "http://127.0.0.1:8080/");
    EXPECT_EQ(stand_in, (Lines{"http://127.0.0.1", "www.ipat.example"}));
    EXPECT_TRUE(MayTypeInto({"http", "127.0.0.1"}, stand_in));
    // The loopback takes plain http only where the setting names it so.
    EXPECT_FALSE(MayTypeInto({"http", "127.0.0.1"}, Lines{"www.ipat.example", "127.0.0.1"}));
    EXPECT_EQ(IpatHosts("", "https://www.ipat.example"), (Lines{"www.ipat.example"}));
    EXPECT_TRUE(IpatHosts("", "www.ipat.example/pw_010_i.cgi").empty());
    EXPECT_FALSE(MayTypeInto({"http", "www.ipat.example"}, IpatHosts("http://www.ipat.example", "")));
}

TouhyouRecord Bet(int type, int method, Kumiban axis, std::vector<std::vector<int>> legs = {}, int units = 1,
                  TextView key = "2025112905050711") {
    TouhyouRecord record;
    record.RaceKey = key;
    record.BetType = static_cast<std::uint8_t>(type);
    record.BetMethod = static_cast<std::uint8_t>(method);
    record.SetJiku(axis);
    for (std::size_t leg = 0; leg < legs.size(); ++leg)
        for (int n : legs[leg]) record.Selection[leg][static_cast<std::size_t>(n - 1)] = 1;
    record.Points = 1;
    record.Units = units;
    record.Status = static_cast<std::uint8_t>(Yoyaku);
    return record;
}

// The numbers of each mask.
std::vector<std::vector<int>> Numbers(const VoteMasks& masks) {
    std::vector<std::vector<int>> numbers(kMaxLegs);
    for (int k = 0; k < kMaxLegs; ++k)
        for (int n = 1; n <= kMaxUmaban; ++n)
            if (masks[static_cast<std::size_t>(k)][static_cast<std::size_t>(n - 1)])
                numbers[static_cast<std::size_t>(k)].push_back(n);
    return numbers;
}

TEST(MakeMasks, GivesEachMethodItsTextAndColumns) {
    const TouhyouRecord two_axes = Bet(7, 4, {2, -1, 8}, {{}, {1, 4}});
    EXPECT_EQ(MethodText(two_axes), "１，３着ながし"_t);
    EXPECT_EQ(Numbers(MakeMasks(two_axes)), (std::vector<std::vector<int>>{{2}, {8}, {1, 4}}));
    EXPECT_EQ(MethodText(Bet(5, 3, {-1, 6, -1}, {{1}})), "２着ながし"_t);
    EXPECT_EQ(Numbers(MakeMasks(Bet(5, 3, {-1, 6, -1}, {{1, 2}}))), (std::vector<std::vector<int>>{{6}, {1, 2}, {}}));
    EXPECT_EQ(MethodText(Bet(6, 3, {5, -1, -1}, {{1}})), "軸１頭ながし"_t);
    EXPECT_EQ(Numbers(MakeMasks(Bet(3, 0, {9, 4, -1}))), (std::vector<std::vector<int>>{{4, 9}, {}, {}}));
    // A record from elsewhere may hold 0 for no number.
    TouhyouRecord zero_axis = Bet(5, 0, {4, 9, -1});
    zero_axis.Axis[2] = 0;
    EXPECT_EQ(Numbers(MakeMasks(zero_axis)), (std::vector<std::vector<int>>{{4}, {9}, {}}));
    TouhyouRecord zero_first = Bet(5, 3, {-1, 6, -1}, {{1, 2}});
    zero_first.Axis[0] = 0;
    EXPECT_EQ(MethodText(zero_first), "２着ながし"_t);
    EXPECT_EQ(Numbers(MakeMasks(zero_first)), (std::vector<std::vector<int>>{{6}, {1, 2}, {}}));
    EXPECT_EQ(MethodText(Bet(5, 3, kNoKumiban, {{1}})), "");
    EXPECT_FALSE(IsComplete(Bet(7, 2, kNoKumiban, {{1}, {2}}), MakeMasks(Bet(7, 2, kNoKumiban, {{1}, {2}}))));
    EXPECT_TRUE(IsComplete(Bet(3, 1, kNoKumiban, {{1, 2}}), MakeMasks(Bet(3, 1, kNoKumiban, {{1, 2}}))));
}

TEST(BetTypeText, NamesEachTypeAsTheVotePagesListDoesAndNoOtherCode) {
    EXPECT_EQ(BetTypeText(-1), "");
    const Lines texts{"単勝"_t, "複勝"_t, "枠連"_t, "馬連"_t, "ワイド"_t, "馬単"_t, "３連複"_t, "３連単"_t};
    for (int type = 0; type < 8; ++type) EXPECT_EQ(BetTypeText(type), texts[static_cast<std::size_t>(type)]);
    EXPECT_EQ(BetTypeText(8), "");
}

TEST(FindRaceOption, ReadsTheRaceFromTheFirstTwoBytes) {
    const Lines races{"選択", "7 R 15:40", "7A", "11R", "1 R"};
    EXPECT_EQ(FindRaceOption(races, 7), 1);
    EXPECT_EQ(FindRaceOption(races, 11), 3);
    EXPECT_EQ(FindRaceOption({"7A"}, 7), -1);
    EXPECT_EQ(FindOption(races, "R 15"), 1);
    EXPECT_EQ(FindOption(races, "9R"), -1);
}

// The vote page's forms, kept as lists, with what was done to them.
class FakePage : public test::TickedPage {
public:
    FakePage() {
        options_["JYO"] = {"選択"_t, "東京(土)"_t, "京都(土)"_t};
        options_["Race"] = {"選択"_t};
        for (int race = 1; race <= 12; ++race)
            options_["Race"].push_back(race < 10 ? IntToText(race) + " R" : IntToText(race) + "R");
        options_["Siki"] = {"選択"_t,   "単勝"_t, "複勝"_t,   "枠連"_t,  "馬連"_t,
                            "ワイド"_t, "馬単"_t, "３連複"_t, "３連単"_t};
        options_["Kumi"] = {"通常"_t, "ボックス"_t, "フォーメーション"_t, "ながし"_t, "１着ながし"_t, "２着ながし"_t};
        for (int column = 0; column < 3; ++column)
            for (int n = 1; n <= 18; ++n) boxes_.push_back(IntToText(n));
        boxes_.push_back("on");
        boxes_.push_back("99");
        boxes_.push_back("20");
        boxes_.push_back("セット"_t);
    }

    Lines OptionTexts(TextView select) override { return options_[Text(select)]; }
    void Choose(TextView select, int index) override {
        log_.push_back(Text(select) + "=" + options_[Text(select)].at(static_cast<std::size_t>(index)));
    }
    void SetAmount(TextView units) override { log_.push_back("maisuu=" + units); }
    Text BoxValue(int index) override { return boxes_.at(static_cast<std::size_t>(index)); }
    void ClickBox(int index) override {
        if (boxes_.at(static_cast<std::size_t>(index)) == "セット"_t) {
            std::vector<int> set(ticked.begin(), ticked.end());
            sets_.push_back(set);
            ticked.clear();
        } else if (!ticked.erase(index)) {
            ticked.insert(index);
        }
    }
    Text FinishValue() override { return finish_; }
    void ClickFinish() override { finished_ = true; }

    std::map<Text, Lines> options_;
    Lines boxes_;
    Text finish_ = "入力終了"_t;
    Lines log_;
    std::vector<std::vector<int>> sets_;
    bool finished_ = false;
};

class FakeList : public VoteList {
public:
    explicit FakeList(std::vector<TouhyouRecord> records) : records_(std::move(records)) {}
    int RowCount() const override { return static_cast<int>(records_.size()) + 1; }
    std::optional<TouhyouRecord> Get(int row) override {
        if (row == unreadable_) return std::nullopt;
        return records_.at(static_cast<std::size_t>(row - 1));
    }
    void Put(int row, const TouhyouRecord& record) override {
        records_.at(static_cast<std::size_t>(row - 1)) = record;
        stopped_ = row == stop_at_put_;
    }
    void MarkFailed(int row) override { marked_failed_.push_back(row); }
    bool Aborted(int row, bool) override { return row == abort_at_ || stopped_; }
    bool Stopped() const override { return stopped_; }
    void Wait() override {}

    Lines Statuses() const {
        Lines statuses;
        for (const TouhyouRecord& record : records_) statuses.push_back(StatusText(record.Status));
        return statuses;
    }

    std::vector<TouhyouRecord> records_;
    int abort_at_ = -1;
    // The abort clicked, or the run closed, while this row was typed in.
    int stop_at_put_ = -1;
    bool stopped_ = false;
    int unreadable_ = -1;
    std::vector<int> marked_failed_;
};

TEST(VoteInput, SetsEachListOnlyWhenItChanges) {
    FakePage page;
    FakeList list({Bet(0, 0, {3, -1, -1}, {}, 12), Bet(0, 0, {4, -1, -1}, {}, 12), Bet(5, 0, {4, 9, -1}, {}, 2),
                   Bet(0, 0, {1, -1, -1}, {}, 2, "2025112908050707")});
    VoteInput input(page, list, kToday);
    const VoteResult result = input.Run();
    EXPECT_EQ(result.End, VoteEnd::Finished);
    EXPECT_TRUE(page.finished_);
    EXPECT_THAT(result.EnteredRows, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(page.log_, (Lines{"JYO=東京(土)"_t, "Race=11R", "Siki=単勝"_t, "Kumi=通常"_t, "maisuu=12", "Kumi=通常"_t,
                                "Siki=馬単"_t, "Kumi=通常"_t, "maisuu=2", "JYO=京都(土)"_t, "Race=7 R", "Siki=単勝"_t,
                                "Kumi=通常"_t}));
    // An exacta keeps its places: the first box of 4, the second of 9.
    EXPECT_EQ(page.sets_[2], (std::vector<int>{3, 18 + 8}));
    EXPECT_EQ(input.StepNumber(), 20);

    // Another course, or another race, takes its race and type afresh.
    FakePage again;
    FakeList same_type({Bet(0, 0, {3, -1, -1}), Bet(0, 0, {3, -1, -1}, {}, 1, "2025112908050711"),
                        Bet(0, 0, {3, -1, -1}, {}, 1, "2025112908050710")});
    VoteInput(again, same_type, kToday).Run();
    EXPECT_EQ(again.log_,
              (Lines{"JYO=東京(土)"_t, "Race=11R", "Siki=単勝"_t, "Kumi=通常"_t, "maisuu=1", "JYO=京都(土)"_t,
                     "Race=11R", "Siki=単勝"_t, "Kumi=通常"_t, "Race=10R", "Siki=単勝"_t, "Kumi=通常"_t}));
}

// The page's boxes: a column of 18 numbers for each place, then the same-frame box at 55.
TEST(VoteInput, TicksEachNumberInItsColumn) {
    const struct {
        const char* Name;
        TouhyouRecord Record;
        std::vector<int> Ticked;  // empty: not entered
    } cases[] = {
        {"win on 18", Bet(0, 0, {18, -1, -1}), {17}},
        {"bracket 3-3", Bet(2, 0, {3, 3, -1}), {2, 55}},
        {"bracket 2-5", Bet(2, 0, {2, 5, -1}), {1, 4}},
        {"win without a number", Bet(0, 0, kNoKumiban), {}},
        {"bracket formation without a second leg", Bet(2, 2, kNoKumiban, {{1, 2}}), {}},
        {"bracket formation", Bet(2, 2, kNoKumiban, {{1, 2}, {2, 3}}), {0, 1, 19, 20}},
        {"trio formation", Bet(6, 2, kNoKumiban, {{1}, {2}, {3, 18}}), {0, 19, 38, 53}},
        {"quinella formation without a second leg", Bet(3, 2, kNoKumiban, {{1, 2}}), {}},
        {"quinella axis without partners", Bet(3, 3, {5, -1, -1}), {}},
        // A record from elsewhere may hold a leg the type hasn't: only the type's own columns are ticked.
        {"win formation with a second leg", Bet(0, 2, kNoKumiban, {{18}, {1}}), {17}},
        {"exacta formation with a third leg", Bet(5, 2, kNoKumiban, {{10}, {11}, {1}}), {9, 18 + 10}},
    };
    for (const auto& c : cases) {
        FakePage page;
        FakeList list({c.Record});
        VoteInput(page, list, kToday).Run();
        EXPECT_EQ(list.Statuses()[0], c.Ticked.empty() ? " 失敗 "_t : " 投票 "_t) << c.Name;
        EXPECT_EQ(page.sets_,
                  c.Ticked.empty() ? std::vector<std::vector<int>>{} : std::vector<std::vector<int>>{c.Ticked})
            << c.Name;
    }

    // A page can give the same-frame box the value 100, and a number's box blanks around its number.
    FakePage page;
    page.boxes_[55] = "100";
    page.boxes_[20] = " 3 ";
    FakeList list({Bet(2, 0, {3, 3, -1}), Bet(2, 2, kNoKumiban, {{1, 2}, {2, 3}})});
    VoteInput(page, list, kToday).Run();
    EXPECT_EQ(page.sets_, (std::vector<std::vector<int>>{{2, 55}, {0, 1, 19, 20}}));

    // An element whose value is no number is no box.
    FakePage unnamed;
    unnamed.boxes_.insert(unnamed.boxes_.begin(), "");
    FakeList win({Bet(0, 0, {1, -1, -1})});
    VoteInput(unnamed, win, kToday).Run();
    EXPECT_EQ(unnamed.sets_, (std::vector<std::vector<int>>{{1}}));
}

// Bets as a user makes them, on fields of up to 18 runners, against a page whose method list holds every method. The
// boxes, the stake and the method chosen are what the page takes; worked out by hand from the page's columns.
TEST(VoteInput, EntersEachTypeAndMethodAsReserved) {
    const auto multi = [](TouhyouRecord record) {
        record.Multi = 1;
        return record;
    };
    // A record from elsewhere may hold 0 for an axis that is none.
    const auto none_as_zero = [](TouhyouRecord record, std::size_t k) {
        record.Axis[k] = 0;
        return record;
    };
    constexpr int kMulti = 56;
    const struct {
        const char* Name;
        TouhyouRecord Record;
        const char* Method;
        std::vector<int> Ticked;
    } cases[] = {
        {"place on 10", Bet(1, 0, {10, -1, -1}, {}, 32767), "通常", {9}},
        {"bracket 8-8", Bet(2, 0, {8, 8, -1}), "通常", {7, 55}},
        {"bracket box", Bet(2, 1, kNoKumiban, {{1, 8}}), "ボックス", {0, 7}},
        {"quinella wheel", Bet(3, 3, {12, -1, -1}, {{10, 18}}), "ながし", {11, 18 + 9, 18 + 17}},
        {"quinella place box", Bet(4, 1, kNoKumiban, {{10, 11, 12}}), "ボックス", {9, 10, 11}},
        {"exacta 18-10", Bet(5, 0, {18, 10, -1}), "通常", {17, 18 + 9}},
        {"exacta formation", Bet(5, 2, kNoKumiban, {{10}, {11, 12}}), "フォーメーション", {9, 18 + 10, 18 + 11}},
        {"exacta wheel multi", multi(Bet(5, 3, {12, -1, -1}, {{1, 2}})), "１着ながし", {11, 18, 19, kMulti}},
        {"trio box", Bet(6, 1, kNoKumiban, {{16, 17, 18}}), "ボックス", {15, 16, 17}},
        {"trio one axis", Bet(6, 3, {13, -1, -1}, {{14, 15}}), "軸１頭ながし", {12, 18 + 13, 18 + 14}},
        {"trio two axes", Bet(6, 4, {13, 14, -1}, {{15, 18}}), "軸２頭ながし", {12, 13, 18 + 14, 18 + 17}},
        {"trifecta 18-10-1", Bet(7, 0, {18, 10, 1}), "通常", {17, 18 + 9, 36}},
        {"trifecta box", Bet(7, 1, kNoKumiban, {{1, 10, 18}}), "ボックス", {0, 9, 17}},
        {"trifecta formation",
         Bet(7, 2, kNoKumiban, {{1}, {2, 10}, {3, 18}}),
         "フォーメーション",
         {0, 18 + 1, 18 + 9, 36 + 2, 36 + 17}},
        {"trifecta first wheel multi",
         multi(Bet(7, 3, {10, -1, -1}, {{11, 12}})),
         "１着ながし",
         {9, 18 + 10, 18 + 11, kMulti}},
        {"trifecta third wheel", Bet(7, 3, {-1, -1, 18}, {{1, 2}}), "３着ながし", {17, 18, 19}},
        {"trifecta 2nd and 3rd", Bet(7, 4, {-1, 12, 13}, {{1, 14}}), "２，３着ながし", {11, 18 + 12, 36, 36 + 13}},
        {"trifecta 2nd and 3rd on 1", Bet(7, 4, {-1, 1, 13}, {{4, 5}}), "２，３着ながし", {0, 18 + 12, 36 + 3, 36 + 4}},
        {"trifecta 1st and 3rd on 1",
         Bet(7, 4, {1, -1, 13}, {{}, {4, 5}}),
         "１，３着ながし",
         {0, 18 + 12, 36 + 3, 36 + 4}},
        {"trifecta 1st and 2nd on 1",
         Bet(7, 4, {1, 2, -1}, {{}, {}, {5, 6}}),
         "１，２着ながし",
         {0, 18 + 1, 36 + 4, 36 + 5}},
        {"trifecta 2nd and 3rd, 1 third", Bet(7, 4, {-1, 12, 1}, {{4, 5}}), "２，３着ながし", {11, 18, 36 + 3, 36 + 4}},
        {"trifecta 1st and 3rd, 1 third",
         Bet(7, 4, {12, -1, 1}, {{}, {4, 5}}),
         "１，３着ながし",
         {11, 18, 36 + 3, 36 + 4}},
        {"trifecta 1st and 2nd, 1 second",
         Bet(7, 4, {2, 1, -1}, {{}, {}, {5, 6}}),
         "１，２着ながし",
         {1, 18, 36 + 4, 36 + 5}},
        {"trifecta 2nd and 3rd, none as 0",
         none_as_zero(Bet(7, 4, {-1, 12, 13}, {{1, 14}}), 0),
         "２，３着ながし",
         {11, 18 + 12, 36, 36 + 13}},
        {"trifecta 1st and 3rd, none as 0",
         none_as_zero(Bet(7, 4, {12, -1, 13}, {{}, {1, 14}}), 1),
         "１，３着ながし",
         {11, 18 + 12, 36, 36 + 13}},
        {"trifecta 1st and 2nd, none as 0",
         none_as_zero(Bet(7, 4, {12, 13, -1}, {{}, {}, {1, 14}}), 2),
         "１，２着ながし",
         {11, 18 + 12, 36, 36 + 13}},
        {"trifecta 1st and 2nd multi",
         multi(Bet(7, 4, {10, 11, -1}, {{}, {}, {12, 18}})),
         "１，２着ながし",
         {9, 18 + 10, 36 + 11, 36 + 17, kMulti}},
    };
    for (const auto& c : cases) {
        FakePage page;
        page.options_["Kumi"] = {"通常"_t,         "ボックス"_t,       "フォーメーション"_t, "ながし"_t,
                                 "軸１頭ながし"_t, "軸２頭ながし"_t,   "１着ながし"_t,       "２着ながし"_t,
                                 "３着ながし"_t,   "２，３着ながし"_t, "１，３着ながし"_t,   "１，２着ながし"_t};
        FakeList list({c.Record});
        VoteInput(page, list, kToday).Run();
        EXPECT_EQ(list.Statuses()[0], " 投票 "_t) << c.Name;
        EXPECT_EQ(page.sets_, std::vector<std::vector<int>>{c.Ticked}) << c.Name;
        EXPECT_EQ(page.log_, (Lines{"JYO=東京(土)"_t, "Race=11R", "Siki="_t + BetTypeText(c.Record.BetType),
                                    "Kumi="_t + Text::FromUtf8(c.Method), "maisuu=" + IntToText(c.Record.Units)}))
            << c.Name;
    }
}

TEST(VoteInput, ClosesFailsOrCancelsWhatThePageCantTake) {
    FakePage page;
    page.options_["Race"].resize(11);  // races 1 to 10
    page.boxes_.erase(page.boxes_.begin() + 3 * 18 + 1,
                      page.boxes_.begin() + 3 * 18 + 3);  // no same-frame or multi box
    TouhyouRecord multi = Bet(5, 3, {4, -1, -1}, {{1, 2}}, 1, "2025112905050701");
    multi.Multi = 1;
    FakeList list({Bet(0, 0, {3, -1, -1}), Bet(0, 0, {3, -1, -1}, {}, 1, "2025120605050711"),
                   Bet(0, 0, {3, -1, -1}, {}, 1, "2025112205050701"), Bet(0, 0, {3, -1, -1}, {}, 0, "2025112905050701"),
                   multi, Bet(2, 0, {3, 3, -1}, {}, 1, "2025112905050701"),
                   Bet(0, 0, {5, -1, -1}, {}, 1, "2025112905050701")});
    VoteInput input(page, list, kToday);
    const VoteResult result = input.Run();
    // Race 11 isn't offered today: closed; on a later day: failed. An earlier day, or no stake, never reach the page.
    EXPECT_EQ(list.Statuses(),
              (Lines{" 締切 "_t, " 失敗 "_t, " 締切 "_t, " 失敗 "_t, " 取消 "_t, " 取消 "_t, " 投票 "_t}));
    EXPECT_THAT(result.EnteredRows, ElementsAre(7));
    // What the cancelled ones ticked is unticked again, and only the last bet was set.
    EXPECT_EQ(page.sets_, (std::vector<std::vector<int>>{{4}}));

    // A course, type or method that the page doesn't offer fails; a number whose box it lacks is cancelled.
    FakePage partial;
    partial.options_["Siki"].pop_back();                                   // no trifecta
    partial.options_["Kumi"].erase(partial.options_["Kumi"].begin() + 1);  // no box
    partial.boxes_[17] = "on";                                             // 18 has boxes in two columns only
    FakeList lacking({Bet(0, 0, {3, -1, -1}, {}, 1, "2025112906050711"), Bet(7, 0, {1, 2, 3}),
                      Bet(3, 1, kNoKumiban, {{1, 2}}), Bet(7, 1, kNoKumiban, {{1, 2, 3}}), Bet(5, 0, {1, 18, -1}),
                      Bet(6, 2, kNoKumiban, {{1}, {2}, {18}})});
    VoteInput(partial, lacking, kToday).Run();
    EXPECT_EQ(lacking.Statuses(), (Lines{" 失敗 "_t, " 失敗 "_t, " 失敗 "_t, " 失敗 "_t, " 投票 "_t, " 取消 "_t}));

    // A damaged record whose race date is no date fails alone; the bets behind it are still entered.
    FakePage other_page;
    FakeList damaged({Bet(0, 0, {3, -1, -1}, {}, 1, "2025113905050711"), Bet(0, 0, {4, -1, -1})});
    const VoteResult after = VoteInput(other_page, damaged, kToday).Run();
    EXPECT_EQ(damaged.Statuses(), (Lines{" 失敗 "_t, " 投票 "_t}));
    EXPECT_THAT(after.EnteredRows, ElementsAre(2));
    EXPECT_EQ(after.End, VoteEnd::Finished);
}

TEST(VoteInput, StopsAtTheAbortAtFiftyBetsAndAtAPageWithoutItsBoxes) {
    {
        FakePage page;
        FakeList list({Bet(0, 0, {3, -1, -1}), Bet(0, 0, {4, -1, -1})});
        list.abort_at_ = 2;
        const VoteResult result = VoteInput(page, list, kToday).Run();
        EXPECT_EQ(result.End, VoteEnd::Aborted);
        EXPECT_THAT(result.EnteredRows, ElementsAre(1));
        EXPECT_FALSE(page.finished_);
    }
    {
        // Stopped during the last bet: the loop has no row left to look at the abort, the finish must.
        FakePage page;
        FakeList list({Bet(0, 0, {3, -1, -1}), Bet(0, 0, {4, -1, -1})});
        list.stop_at_put_ = 2;
        const VoteResult result = VoteInput(page, list, kToday).Run();
        EXPECT_EQ(result.End, VoteEnd::Aborted);
        EXPECT_THAT(result.EnteredRows, ElementsAre(1, 2));
        EXPECT_FALSE(page.finished_);
    }
    {
        FakePage page;
        FakeList list(std::vector<TouhyouRecord>(51, Bet(0, 0, {3, -1, -1})));
        EXPECT_EQ(VoteInput(page, list, kToday).Run().EnteredRows.size(), 50U);
        EXPECT_EQ(list.Statuses().back(), " 予約 "_t);
    }
    {
        // A row that can't be read is marked failed and ends the input; what was entered before it is finished, what
        // follows stays reserved.
        FakePage page;
        FakeList list({Bet(0, 0, {3, -1, -1}), Bet(0, 0, {4, -1, -1}), Bet(0, 0, {5, -1, -1})});
        list.unreadable_ = 2;
        const VoteResult result = VoteInput(page, list, kToday).Run();
        EXPECT_EQ(result.End, VoteEnd::Finished);
        EXPECT_THAT(result.EnteredRows, ElementsAre(1));
        EXPECT_THAT(list.marked_failed_, ElementsAre(2));
        EXPECT_EQ(list.Statuses(), (Lines{" 投票 "_t, " 予約 "_t, " 予約 "_t}));
        EXPECT_TRUE(page.finished_);
    }
    {
        // The scan reads the first 100 elements: a set button among them takes the bet, one past them is none, and
        // the bet is cancelled.
        FakePage page;
        page.boxes_.insert(page.boxes_.end() - 1, 100 - page.boxes_.size(), "on");
        ASSERT_EQ(page.boxes_[99], "セット"_t);
        FakeList list({Bet(0, 0, {3, -1, -1})});
        VoteInput(page, list, kToday).Run();
        EXPECT_EQ(page.sets_, (std::vector<std::vector<int>>{{2}}));
        page.boxes_.insert(page.boxes_.end() - 1, "on");
        TouhyouRecord multi = Bet(5, 3, {12, -1, -1}, {{1, 2}});
        multi.Multi = 1;
        FakeList past({multi});
        VoteInput(page, past, kToday).Run();
        EXPECT_EQ(past.Statuses(), (Lines{" 取消 "_t}));
        EXPECT_EQ(page.sets_.size(), 1U);
        EXPECT_TRUE(page.ticked.empty());
    }
    {
        FakePage page;
        page.boxes_.pop_back();  // the set button is gone: the scan runs past the end
        FakeList list({Bet(0, 0, {3, -1, -1})});
        VoteInput input(page, list, kToday);
        EXPECT_THROW(input.Run(), std::out_of_range);
        EXPECT_EQ(input.StepNumber(), 7);
    }
    {
        FakePage page;
        page.finish_ = "次へ"_t;
        FakeList list({Bet(0, 0, {3, -1, -1}), Bet(0, 0, {3, -1, -1}, {}, 1, "2025112205050701")});
        EXPECT_EQ(VoteInput(page, list, kToday).Run().End, VoteEnd::NoFinish);
        FakeList closed({Bet(0, 0, {3, -1, -1}, {}, 1, "2025112205050701")});
        EXPECT_EQ(VoteInput(page, closed, kToday).Run().End, VoteEnd::NothingEntered);
    }
}

}  // namespace
}  // namespace sorvan
