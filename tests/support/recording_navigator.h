// A navigator that has every window, and only writes down what it is asked for.
#pragma once

#include <utility>

#include "sorvan/state/navigator.h"

namespace sorvan {

class RecordingNavigator : public Navigator {
public:
    bool CanOpen(SubWindowKind) const override { return true; }
    void OpenWindow(const WindowRequest& request) override {
        LastWindow = request;
        calls_.push_back(WindowCall(request.Kind, request.Key));
    }
    void CloseWindows(SubWindowKind) override {}
    void RequestReload(SubWindowKind) override {}
    void OpenRaceCard(const RaceCardRequest& request) override {
        calls_.push_back(Format("card {}{}", request.RaceKey, request.MayDownload ? "" : " offline"));
    }
    void ShowSchedule() override { calls_.emplace_back("schedule"); }
    bool JVLinkInit() override {
        calls_.emplace_back("link");
        return LinkStarts;
    }
    void FetchRaceDay(const RaceDayRequest& request) override {
        for (const Text& date : request.Dates) calls_.push_back("news " + date);
        for (const Text& race_key : request.RaceKeys) calls_.push_back("odds " + race_key);
    }
    std::function<void(int, int)> MakeCardProgress() override { return {}; }
    bool CanPlayRace() const override { return VideoPlays; }
    void PlayRace(TextView race_key, TextView horse_ids) override {
        PlayedHorseIds = horse_ids;
        calls_.push_back("play " + race_key);
    }

    static Text WindowCall(SubWindowKind kind, TextView key) {
        return Format("window {} {}", static_cast<int>(kind), key);
    }
    Lines TakeCalls() { return std::exchange(calls_, {}); }

    WindowRequest LastWindow{};
    Text PlayedHorseIds;
    bool VideoPlays = true;
    bool LinkStarts = true;

private:
    Lines calls_;
};

}  // namespace sorvan
