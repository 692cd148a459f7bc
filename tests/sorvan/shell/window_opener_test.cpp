#include "sorvan/shell/window_opener.h"

#include <gmock/gmock.h>

#include "common/records/runner_line.h"
#include "tests/support/running_program.h"

namespace sorvan {
namespace {

template <SubWindowKind kKind>
struct Recorder : ToolWindow {
    explicit Recorder(const Services& services) : ToolWindow(services, kKind) {}
    void Load(const WindowContent& content) override { Loaded.push_back(content); }
    Text ShownKey() const override { return Loaded.back().LinkData.Field(12, kUmaKeyLength); }

    std::vector<WindowContent> Loaded;
};

class Opener : public testing::Test {
protected:
    Opener() {
        program_.UseSampleStore();
        program_.Start();
        opener_.emplace(program_.Shared(), [](const ToolWindow&) { return QPoint(30, 40); });
    }

    template <SubWindowKind kKind>
    Recorder<kKind>* Open(TextView key, Lines race_data = {}) {
        opener_->Register<Recorder<kKind>>(kKind);
        opener_->OpenWindow({kKind, key, std::move(race_data)});
        return static_cast<Recorder<kKind>*>(opener_->Newest(kKind));
    }

    RunningProgram program_;
    std::optional<WindowOpener> opener_;
};

TEST_F(Opener, AFourthHorseTakesTheNewestWindowThatIsLeft) {
    const Lines race = program_.Shared().Store.GetRaceData("2025112305050611");
    const auto open = [&](int runner) { return Open<SubWindowKind::Uma>(RunnerLine(race.at(runner)).UmaKey()); };
    auto* first = open(1);
    auto* second = open(2);
    auto* third = open(3);
    EXPECT_EQ(first->pos(), QPoint(30, 40));
    EXPECT_EQ(first->Loaded[0].RaceData.back(), race[1]);

    EXPECT_EQ(open(1), third);
    EXPECT_EQ(first->Loaded.size(), 2u);
    EXPECT_EQ(open(4), third);
    third->close();
    program_.State().Settings.UmaMulti = false;
    EXPECT_EQ(open(5), second);
    EXPECT_EQ(second->Loaded.back().RaceData.back(), race[5]);
}

// A race of the coming year has no results yet on New Year's Eve, so the list ends with the current year; with the
// clock set back, a race after it is not listed either.
TEST_F(Opener, AHorseHasItsRacesUpToTheEndOfTheCurrentYear) {
    const Lines race = program_.Shared().Store.GetRaceData("2025112305050611");
    const TextView uma_key = RunnerLine(race.at(1)).UmaKey();
    for (const auto& [clock, year] : {std::pair{"202412311200"_t, "2024"_t}, std::pair{"202512311200"_t, "2025"_t}}) {
        SCOPED_TRACE(clock);
        program_.Clock.Set(clock);
        Lines wanted;
        for (const UmaRun& run : program_.Shared().Store.GetUmaRuns({.UmaKey = Text(uma_key), .Date = year + "9999"})) {
            wanted.insert(wanted.end(), {run.Race, run.Runner});
        }
        auto* horse = Open<SubWindowKind::Uma>(uma_key);
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ(horse->Loaded.back().RaceData, wanted);
        EXPECT_EQ(testing::Value(horse->Loaded.back().RaceData, testing::Contains(race[1])), year == "2025");
    }
}

TEST_F(Opener, WhatIsMissingIsSaidAndOpensNothing) {
    EXPECT_EQ(Open<SubWindowKind::Seiseki>("1999010106010101"), nullptr);
    EXPECT_EQ(Open<SubWindowKind::Uma>("1999100001"), nullptr);
    EXPECT_EQ(Open<SubWindowKind::CKData>("KS99999"), nullptr);
    EXPECT_THAT(
        program_.Messages.Messages(),
        testing::ElementsAre("レースデータがありません。"_t, "競走馬データがありません。"_t, "データがありません。"_t));
    EXPECT_FALSE(program_.State().IsBusy());
}

TEST_F(Opener, SomeRequestsOnlyRaiseOrClose) {
    Open<SubWindowKind::Kaisai>("2025112305050611");
    EXPECT_EQ(Open<SubWindowKind::Kaisai>("")->Loaded.size(), 1u);
    EXPECT_NE(Open<SubWindowKind::Odds>("0102", {"RA"}), nullptr);
    EXPECT_EQ(Open<SubWindowKind::Odds>("0102"), nullptr);
}

}  // namespace
}  // namespace sorvan
