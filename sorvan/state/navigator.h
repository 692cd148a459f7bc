// How any window opens another, without knowing it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/text.h"
#include "sorvan/state/window_places.h"

namespace sorvan {

struct WindowRequest {
    SubWindowKind Kind;
    // Seiseki, Kaisai: a race key. Uma: a horse id. CKList: "KS" or "CH". CKData: one of those and the person's code.
    // SeisekiList: the day's meetings, 14 characters each. Comment: the race's line. Image: the picture, as
    // UserPictureKey() of the store's paths names it.
    // Odds: the digit of the odds record's kind, and the race key.
    Text Key = {};
    Lines RaceData = {};      // Comment, Odds: the race's record lines
    Text MarkKettoNums = {};  // Seiseki: the ids of the horses to mark, each followed by "*"
};

struct RaceCardRequest {
    Text RaceKey;
    bool ResultsFinal = false;    // the day's news need not be fetched
    bool ClearMarks = true;       // of the bet panel
    bool Special = false;         // known only from the special registrations
    bool MayDownload = true;      // false suppresses the automatic download
    std::uint64_t ClickTime = 0;  // of the click in a list that asked for the card, as mouse events count time
};

struct RaceDayRequest {
    Lines Dates;                // yyyymmdd: for race information, body weights and changes
    Lines RaceKeys;             // for odds
    bool TimeSeries = true;     // also the odds over time, if the user wants them
    bool MayShowBanner = true;  // if the user wants one
};

// A long search on the main window's panel, with a bar and a cancel box. The panel goes when the object does.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    // Keeps the windows alive. False once the user has cancelled.
    virtual bool Step(TextView caption, int position, int maximum) = 0;
};

class Navigator {
public:
    virtual ~Navigator() = default;

    // False for a window that this version doesn't have; its commands are greyed, and asking for it does nothing.
    virtual bool CanOpen(SubWindowKind kind) const = 0;
    // Says so when the store has nothing to show. Callers keep the busy rule.
    virtual void OpenWindow(const WindowRequest& request) = 0;
    virtual void CloseWindows(SubWindowKind kind) = 0;
    // The data of these windows have changed; each reloads when it is next activated.
    virtual void RequestReload(SubWindowKind kind) = 0;
    // The toolbar's IPAT button shows whether reserved or held bets wait.
    virtual void ShowReservationLamp(bool /*pending*/) {}

    // Puts the race on the main window, with the selectors following.
    virtual void OpenRaceCard(const RaceCardRequest& request) = 0;
    virtual void ShowSchedule() = 0;

    // Readies JV-Link for the downloads of a longer run, before it starts. Tells the user when it can't.
    virtual bool JVLinkInit() = 0;
    // Reports its own failures, and leaves the busy flag as it was.
    virtual void FetchRaceDay(const RaceDayRequest& request) = 0;
    // For the builder of a race card, which calls it with each runner's number and their count. Its panel goes away
    // when the function is destroyed.
    virtual std::function<void(int, int)> MakeCardProgress() = 0;
    // Null where there is no panel to show it on.
    virtual std::unique_ptr<SearchProgress> MakeSearchProgress() { return nullptr; }

    // Race videos and replays need a player, which this version doesn't have. Their buttons ask here, like the others.
    virtual bool CanPlayRace() const { return false; }
    virtual void PlayRace(TextView /*race_key*/, TextView /*horse_ids*/ = {}) {}
};

}  // namespace sorvan
