#include "sorvan/state/history.h"

#include <gtest/gtest.h>

#include "common/records/race_line.h"

namespace sorvan {
namespace {

Text Race(int number) {
    Text line = Format("RA7200701062007010606010{}{:02}", 1, number);
    line.Overwrite(RaceLine::kHondai.Position, "初夢ステークス"_t);
    return line;
}

TEST(History, KeepsTheNewestTwentyOnceEach) {
    AppState state("");
    for (int number = 1; number <= 21; ++number) AddHistory(state, HistoryKind::RaceCard, Race(number));
    AddHistory(state, HistoryKind::RaceCard, Race(5));
    AddHistory(state, HistoryKind::Result, Race(5));
    ASSERT_EQ(state.HistoryList.size(), 20u);
    EXPECT_EQ(state.HistoryList[0], "12007010606010105初夢Ｓ");
    EXPECT_EQ(HistoryEntry(state.HistoryList[1]).Caption(), "出馬表 2007/01/06 中山 5R 初夢Ｓ");
    EXPECT_EQ(HistoryEntry(state.HistoryList[19]).Key(), "2007010606010103");
    // Each kind of window names itself before the race.
    EXPECT_EQ(HistoryEntry(state.HistoryList[0]).Caption(), "成績　　2007/01/06 中山 5R 初夢Ｓ");
    AddHistory(state, HistoryKind::Video, Race(7));
    EXPECT_EQ(HistoryEntry(state.HistoryList[0]).Caption(), "動画　　2007/01/06 中山 7R 初夢Ｓ");
}

TEST(History, DropsTheKindsThatAreOffOrUnknown) {
    AppState state("");
    state.HistoryList = {"22004100001ウマ", "02007010606010101", "9damaged"};
    state.Settings.HistoryKind[0] = false;
    AddHistory(state, HistoryKind::RaceCard, Race(2));
    PruneHistory(state);
    ASSERT_EQ(state.HistoryList.size(), 1u);
    EXPECT_EQ(HistoryEntry(state.HistoryList[0]).Caption(), "競走馬 ウマ");
}

}  // namespace
}  // namespace sorvan
