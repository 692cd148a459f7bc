// The race caller's own parts, shared by its files: the choice of a line, and its lines in the bend, in the
// straight and at the finish. Only the commentary's files include this.
#pragma once

#include <algorithm>

#include "ravelo/model/commentary.h"

namespace ravelo {

inline constexpr int kTries = 10;
// How often a choice may be made again for a reason that doesn't count as a try.
inline constexpr int kFreeRetries = 20;

// Chooses each line of the commentary from the race as it stands. In the bend it walks down the field from the
// front; in the straight it picks a subject afresh for each line from position, gap, speed and the known result; near
// the post it announces the finish.
class Caller {
public:
    Caller(Race& race, Random& random) : r_(race), c_(race.Comment), rand_(random) {}

    void Choose();

private:
    int N() const { return r_.RunnerCount; }
    int Order(int j) const { return r_.RankOrder[static_cast<std::size_t>(std::clamp(j, 0, N() - 1))]; }
    int Leader() const { return Order(0); }
    int Second() const { return Order(1); }
    double Gap(int slot) const { return slot < 0 ? 0 : r_.U(slot).Gap; }
    double Rate(int slot) const { return slot < 0 ? 0 : r_.U(slot).Rate; }
    double Target(int slot) const { return slot < 0 ? 0 : r_.U(slot).TargetGap; }
    int Lane(int slot) const { return slot < 0 ? 0 : r_.U(slot).Lane; }
    int Fin(int slot) const { return slot < 0 ? 0 : r_.U(slot).Line.Number(55, 2); }
    int Pop(int slot) const { return slot < 0 ? 0 : r_.U(slot).Line.Number(59, 2); }
    double Behind(int slot) const { return Gap(slot) - Gap(Leader()); }
    int Result(int i) const { return i < N() ? r_.ResultOrder[static_cast<std::size_t>(i)] : -1; }
    bool Said(int line) const { return std::ranges::find(c_.LastLines, line) != c_.LastLines.end(); }
    int RankOf(int slot) const {
        for (int j = 0; j < N(); ++j) {
            if (Order(j) == slot) return j;
        }
        return c_.CommentRank;
    }
    static bool HasLane(int line) { return MessageList()[static_cast<std::size_t>(line)].Contains("/p"); }
    static bool HasMargin(int line) { return MessageList()[static_cast<std::size_t>(line)].Contains("/s"); }
    void ClearMentioned() {
        for (UmaState& uma : r_.Uma) uma.Mentioned = false;
    }
    struct Neighbours {
        int Inside = 0;
        int Outside = 0;
    };
    Neighbours CountNeighbours(int s, bool equal_lanes_count) const;
    int LaneOrderIndex(int slot) const {
        for (int i = 0; i < N(); ++i) {
            if (r_.LaneOrder[static_cast<std::size_t>(i)] == slot) return i;
        }
        return N();
    }

    int Bend();
    int BendTry(int s, int t, int k, double d, Neighbours near, int attempt);
    int Straight();
    bool PassedOver(int x, int j, float sl) const;
    int NextInStraight(float sl, int& k);
    bool BackToTheFront(int s, int k, int t, float sl) const;
    int FrontRunner();
    int FavouriteLine(int& s, int& k);
    void PlacedNearThePost(int& s, int& k);
    int StraightLaneWord(int s, int t);
    int PlaceTaking(int s, int k) const;
    int LevelWith(int s) const;
    struct Announcement {
        int Line = -1;
        int Next = -1;
        int Subject = -1;
        int Second = -1;
    };
    int WinnerLine(int winner, int second);
    Announcement Announce(int phase, int placed, int level);
    int Finish(int& s);
    int LeaderTry(int& s, int f);
    int BehindTry(int s, int t, int k, int f, double b);
    void AfterStraight(int& line, int s, int t, int k, int f);
    void Fill(int line, int s);
    void QueueLine(const Text& text, int s);

    Race& r_;
    CommentState& c_;
    Random& rand_;
};

}  // namespace ravelo
