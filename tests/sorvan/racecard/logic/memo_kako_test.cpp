#include "sorvan/racecard/logic/memo_kako.h"

#include <gmock/gmock.h>

#include "sorvan/store/note_files.h"
#include "tests/sorvan/racecard/logic/made_card.h"
#include "tests/support/card_store.h"

namespace sorvan {
namespace {

using namespace card_lines;

constexpr TextView kHorse = "2020000000";

class MemoKakoTest : public testing::Test, public CardStore {
protected:
    MemoKakoTest() { State.Roots.UserFolder = Folder / "Me"; }

    // Ten full runs and two short ones, with the labels that the edge cases need.
    RaceCardModel Card() {
        RaceCardModel model = CardWithRuns({{}});
        model.RaLine = With(model.RaLine, {{RaceLine::kTorokuTousu, "01"}});
        CardRunner& runner = model.Runners.front();
        runner.UmLine = Horse(kHorse);
        const auto full = [](TextView key, TextView name, TextView grade, TextView kigou, TextView jyoken) {
            return With(ZeroLine(key, KakoSeisekiLine::kLength),
                        {{{17, 6}, name}, {{23, 1}, grade}, {{26, 3}, kigou}, {{30, 3}, jyoken}});
        };
        runner.KakoSeiseki = full("2006070505030411", "　　　"_t, " ", "020", "005") +
                             full("2006101005030411", "　　　"_t, " ", "000", "005") +
                             full("2006061105030411", "　　　"_t, " ", "000", "703") +
                             full("2006060405030411", "安田記"_t, "A", "000", "999");
        for (int i = 4; i < 10; ++i) runner.KakoSeiseki += full(PastKey(100 + i), "ダービ"_t, " ", "000", "999");
        const Text mini = With(ZeroLine("2005050108020411", KakoSeisekiMiniLine::kLength),
                               {{{17, 6}, "　　　"_t}, {{24, 3}, "020"}, {{28, 3}, "010"}});
        runner.KakoSeisekiMini = mini + With(ZeroLine("0000000000000000", KakoSeisekiMiniLine::kLength), {});
        runner.UmaHeader.KakoCount = 12;
        return model;
    }
};

TEST_F(MemoKakoTest, ListsEveryPastRaceWithItsNote) {
    SaveNote(Store.Paths(), NoteKind::Memo, NoteKey("2006101005030411", kHorse), "折り合い"_t);
    SaveNote(Store.Paths(), NoteKind::Comment, NoteKey("2006070505030411", kHorse), "出遅れ"_t);
    const MemoKakoList memos = SetMemoKako(Store, Card(), 0, NoteKind::Memo);
    ASSERT_EQ(memos.Result, 13);
    ASSERT_EQ(memos.Rows.size(), 12U);
    EXPECT_EQ(memos.Rows[0], (Lines{"2006/ 7/ 52006070505030411", "東京"_t, " 500牝"_t, ""}));
    EXPECT_EQ(memos.Rows[1], (Lines{"2006/10/102006101005030411", "東京"_t, " 500万"_t, "折り合い"_t}));
    EXPECT_EQ(memos.Rows[2].at(2), "未勝利"_t);
    EXPECT_EQ(memos.Rows[3].at(2), "安田記"_t);
    EXPECT_EQ(memos.Rows[10].at(2), "1000牝"_t) << "a short run has its symbol elsewhere";
    EXPECT_EQ(memos.Rows[11], Lines{}) << "no race";
    EXPECT_EQ(MemoKakoRaceKey(memos.Rows[1]), "2006101005030411");

    const MemoKakoList comments = SetMemoKako(Store, Card(), 0, NoteKind::Comment);
    EXPECT_EQ(comments.Rows[0].at(3), "出遅れ"_t);
    EXPECT_EQ(comments.Rows[1].at(3), "");
}

TEST_F(MemoKakoTest, TellsOfRunnersThatAreNotThereOrHaveNotRun) {
    EXPECT_EQ(SetMemoKako(Store, Card(), 1, NoteKind::Memo).Result, -1);
    EXPECT_EQ(SetMemoKako(Store, Card(), -1, NoteKind::Memo).Result, -1);
    RaceCardModel fresh = Card();
    fresh.Runners.front().UmaHeader.KakoCount = 0;
    const MemoKakoList none = SetMemoKako(Store, fresh, 0, NoteKind::Memo);
    EXPECT_EQ(none.Result, 0);
    EXPECT_TRUE(none.Rows.empty());
}

}  // namespace
}  // namespace sorvan
