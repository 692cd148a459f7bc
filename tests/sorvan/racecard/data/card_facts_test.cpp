#include "sorvan/racecard/data/card_facts.h"

#include <gmock/gmock.h>

#include "tests/support/card_lines.h"

namespace sorvan {
namespace {

using namespace card_lines;

TEST(CardFacts, OnlyADeclaredRaceWithoutItsWholeResultCanBeUpdated) {
    const std::pair<Text, bool> cases[] = {{"RA1", false}, {"RA2", true},  {"RA5", true},
                                           {"RA6", false}, {"RA7", false}, {"TK2", false}};
    for (const auto& [head, can] : cases) EXPECT_EQ(CanUpdate({.RaLine = RaceLine::Blank(head)}), can) << head;
}

TEST(CardFacts, OldAndLocalRacesReplayByTheirGrade) {
    struct Case {
        Text Key;
        Text Grade;
        bool Can;
    };
    const Case cases[] = {{"2002010506010101", " ", true},  {"2001122306050809", "B", false},
                          {"2001122306050809", "A", true},  {"2010122944150310", "C", true},
                          {"2010122944150310", " ", false}, {"20101003A8000007", "A", false}};
    for (const auto& [key, grade, can] : cases) {
        EXPECT_EQ(CanReplay({.RaLine = Race(key, {{RaceLine::kGradeCode, grade}})}), can) << key << grade;
    }
}

TEST(CardFacts, OnlyAPredictedRaceOnACentralCourseWithBendsCanBeSimulated) {
    struct Case {
        Text Key;
        Text Track;
        bool Predicted;
        bool Can;
    };
    const Case cases[] = {{"2010122906050809", "17", true, true},  {"2010122906050809", "17", false, false},
                          {"2010080104020101", "10", true, false}, {"2010080104020101", "29", true, false},
                          {"2010122944150310", "24", true, false}, {"20101003A8000007", "12", true, false}};
    for (const auto& [key, track, predicted, can] : cases) {
        const RaceCardModel model{.RaLine = Race(key, {{RaceLine::kTrackCode, track}}), .YosouReady = predicted};
        EXPECT_EQ(CanSimulate(model), can) << key << " " << track;
    }
}

TEST(CardFacts, OnlyARaceWithANumberOrAShortNameHasEarlierRunnings) {
    struct Case {
        Text Number;
        Text ShortName;
        bool Has;
    };
    const Case cases[] = {{"0000", "　　　"_t, false}, {"0123", "　　　"_t, true}, {"0000", "有馬記"_t, true}};
    for (const auto& [number, name, has] : cases) {
        const Text race = Race("2010122906050809", {{RaceLine::kTokubetuNum, number}, {RaceLine::kRyakusyo3, name}});
        EXPECT_EQ(HasKakoKekka(RaceLine(race)), has) << number;
    }
}

}  // namespace
}  // namespace sorvan
