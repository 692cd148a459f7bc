// The race caller: the choice of each line, its lines in the bend, and the filled line queued to be typed out. Its
// lines in the straight and at the finish are in commentary_straight.cpp and commentary_finish.cpp.

#include "ravelo/model/commentary.h"

#include "ravelo/model/caller.h"
#include "ravelo/model/texts.h"

namespace ravelo {

using namespace sorvan;

Caller::Neighbours Caller::CountNeighbours(int s, bool equal_lanes_count) const {
    Neighbours near;
    for (int other = 0; other < N(); ++other) {
        if (other == s || r_.U(other).Out) continue;
        const double d = Gap(other) - Gap(s);
        if (d < -1.6 || d > 1.0) continue;
        if (Lane(other) > Lane(s)) {
            ++near.Outside;
        } else if (Lane(other) < Lane(s)) {
            ++near.Inside;
        } else if (equal_lanes_count) {
            (LaneOrderIndex(s) < LaneOrderIndex(other) ? near.Inside : near.Outside) += 1;
        }
    }
    return near;
}

void Caller::Choose() {
    c_.RelativeLane = false;
    if (c_.CommentLine == -1) {
        const double lead = Gap(Second()) - Gap(Leader());
        const int line = lead <= 0.8 ? 1 : lead < 8 ? 0 : 2;
        r_.Subject = c_.LeaderHorse = Leader();
        if (Pop(Leader()) == 1) c_.FavouriteDone = true;
        c_.CommentRank = 0;
        return Fill(line, r_.Subject);
    }
    for (int i = 0; i + 1 < N(); ++i) {
        for (int j = i + 1; j < N(); ++j) {
            auto& a = r_.RankOrder[static_cast<std::size_t>(i)];
            auto& b = r_.RankOrder[static_cast<std::size_t>(j)];
            if (Gap(b) < Gap(a)) std::swap(a, b);
        }
    }
    int line = 0;
    if (r_.State > kBend && r_.PauseFrames != 0) {
        if (c_.EntrySaid) return;
        line = 26 + rand_.Mod(2);
        c_.EntrySaid = true;
        ClearMentioned();
        c_.OnceSaid = c_.FavouriteDone = false;
        c_.LaneCount = 0;
        r_.CameraTarget = Leader();
        r_.Subject = -1;
        c_.LaneWord = -1;
        c_.CommentRank = 0;
    } else {
        c_.CommentRank = RankOf(r_.Subject);
        line = r_.State == kBend ? Bend() : Straight();
        if (line < 0) return;
    }
    std::rotate(c_.LastLines.rbegin(), c_.LastLines.rbegin() + 1, c_.LastLines.rend());
    c_.LastLines[0] = line;
    for (int j = 0; j < N(); ++j) r_.U(Order(j)).LastRank = j;
    Fill(line, r_.Subject);
}

int Caller::Bend() {
    const int s = r_.Subject < 0 ? Leader() : r_.Subject;
    r_.Subject = s;
    const int t = c_.PrevHorse < 0 ? Leader() : c_.PrevHorse;
    const int k = c_.CommentRank;
    if (Pop(s) == 1) c_.FavouriteDone = true;
    if (k == 0) {
        const double lead = Gap(Second()) - Gap(Leader());
        int line = 5;
        if (c_.LeaderHorse == Leader()) {
            line = 29;
        } else if (c_.LeaderHorse == -1) {
            line = lead <= 0.8 ? 1 : lead < 8 ? 0 : 2;
        }
        c_.LeaderHorse = Leader();
        return line;
    }
    const double d = Gap(t) - Gap(s);
    c_.TalkGap = static_cast<float>(-d + 0.8);
    const Neighbours near = CountNeighbours(s, true);
    const auto relative = [&] {
        if (Lane(s) == Lane(t)) return -1;
        c_.RelativeLane = true;
        return Lane(s) < Lane(t) ? 1 : 4;
    };
    if (near.Inside + near.Outside == 0) {
        c_.LaneWord = relative();
    } else if (near.Outside >= 3 && Lane(s) == 0) {
        c_.LaneWord = 0;
    } else if (near.Inside >= 3 && near.Outside == 0 && Lane(s) >= 5) {
        c_.LaneWord = 5;
    } else if (near.Outside >= 1 && near.Inside == 0) {
        c_.LaneWord = 1;
    } else if (near.Inside >= 1 && near.Outside == 0) {
        c_.LaneWord = 4;
    } else if (Lane(s) >= 2) {
        c_.LaneWord = 2 + rand_.Mod(2);
    } else {
        c_.LaneWord = relative();
    }

    int line = -1;
    int free_retries = 0;
    for (int attempt = 0; attempt < kTries;) {
        line = BendTry(s, t, k, d, near, attempt);
        const bool unfit = (line == 7 && k < N() / 3) || (HasLane(line) && (c_.LaneWord == -1 || c_.LaneCount != 0));
        if (unfit) {
            if (++free_retries < kFreeRetries) continue;
            line = line == 4 ? 3 : 6;
            break;
        }
        if (!Said(line)) break;
        ++attempt;
    }
    if (line < 0) line = 6 + rand_.Mod(5);
    c_.LaneCount = HasLane(line) ? 1 : 0;
    return line;
}

int Caller::BendTry(int s, int t, int k, double d, Neighbours near, int attempt) {
    const int n = N();
    int line = -1;
    if (Gap(t) <= Gap(s) || r_.CameraHold) {
        if (Pop(s) != 1) {
            // The last of those that run: a scratched runner, counted in the field, is never a subject.
            if (k == r_.Starters() - 1) {
                line = 20;
                c_.TalkGap = static_cast<float>(Behind(s));
            } else if (k < n / 3 || Rate(s) > -0.01) {
                if (k != 0 && Rate(s) >= 0.05) line = 28;
            } else {
                line = rand_.Mod(2) == 0 ? 6 + rand_.Mod(5) : 25;
            }
        } else {
            c_.FavouriteDone = true;
            if ((Gap(s) >= 8 && k >= 10) || (Gap(s) >= 16 && k > n / 2)) {
                line = 22;
            } else if (k >= n / 3 && k <= 2 * (n / 3) && Rate(s) < 0) {
                line = 23;
            } else if ((k < n / 3 && Gap(s) < 10) || Rate(s) - Rate(t) > -0.01) {
                if (k >= n / 2) line = 21;
            } else {
                line = 25;
            }
        }
    } else {
        line = s == Leader() ? 5 : Gap(t) - Gap(s) < 0.5 ? 3 : 4;
    }
    if (line >= 0) return line;
    if (d <= -32) return 105;
    if (d <= -16) return 104;
    if (d <= -6.4) return 15 + rand_.Mod(2);
    if (d <= -2.4) return attempt % 2 == 0 ? 13 + rand_.Mod(3) : 6 + rand_.Mod(5);
    if (rand_.Mod(3) != 0) {
        if (d > -0.4) return 6 + rand_.Mod(7);
        if (d > -0.8) return 6 + rand_.Mod(6);
        return 6 + rand_.Mod(5);
    }
    if (rand_.Mod(2) == 0 && !c_.OnceSaid) {
        c_.OnceSaid = true;
        if (k > 2 * (n / 3) && n > 5) return 19;
        const bool plain = near.Inside + near.Outside < 2 || k < 4 || k > 8;
        if (plain) return k < 3 ? 17 : 6 + rand_.Mod(5);
        return 18;
    }
    return 6 + rand_.Mod(5);
}

void Caller::Fill(int line, int s) {
    c_.CommentLine = line;
    const Text text = FillCommentLine(r_, line, s);
    QueueLine(text, s);
}

void Caller::QueueLine(const Text& text, int s) {
    if (!c_.LineSlot[3].IsEmpty()) {
        for (std::size_t i = 0; i < 3; ++i) {
            c_.LineSlot[i] = c_.LineSlot[i + 1];
            c_.SlotShown[i] = c_.SlotShown[i + 1];
        }
        c_.LineSlot[3] = text;
        c_.SlotShown[3] = 0;
    } else {
        for (std::size_t i = 0; i < 4; ++i) {
            if (!c_.LineSlot[i].IsEmpty()) continue;
            c_.LineSlot[i] = text;
            c_.SlotShown[i] = 0;
            break;
        }
    }
    c_.LinePending = true;
    c_.PrevHorse = s;
}

void ChooseCommentLine(Race& race, Random& random) {
    Caller(race, random).Choose();
}

}  // namespace ravelo
