// The race caller in the straight: a subject chosen afresh for each line, walking down the field from the front,
// with the favourite and the placed runners taken in near the post.

#include <cmath>

#include "ravelo/model/caller.h"
#include "ravelo/model/texts.h"

namespace ravelo {

using namespace sorvan;

// The runners that the walk down the field passes over: those beaten off or well behind, the more so as the post
// nears. The first three are never passed over in the last 100 metres, nor before the last 300 those that run in the
// first three or finish in the first five.
bool Caller::PassedOver(int x, int j, float sl) const {
    const int f = Fin(x);
    const double b = Behind(x);
    const double tg = r_.U(x).TargetGap;
    if ((sl < 100 && j < 3) || (sl >= 300 && (f < 6 || j < 3))) return false;
    return (Rate(x) > 0 && f > 4 && sl < 200 && b >= 3) || (j >= 3 && f > 3 && b >= 5 && tg >= 4.8) ||
           (sl < 200 && f >= 4 && tg >= 4.8 && Pop(x) >= 10) || (b >= 8 && j >= 6) ||
           (sl < 100 && f >= 6 && j >= 3 && b > 3.2) || (sl < 200 && f >= 8 && j >= 2 && b >= 3.2) ||
           (sl < 50 &&
            ((j > 1 && f > 2 && Gap(x) - Gap(Second()) > 4) || (j >= 3 && f > 3 && Gap(x) - Gap(Second()) > 3.2)));
}

// The next runner down the field not yet talked about, with its place in `k`; -1 when none is left. A runner well
// beaten at the post, once talked about, isn't taken again.
int Caller::NextInStraight(float sl, int& k) {
    for (int j = 0; j < N(); ++j) {
        const int x = Order(j);
        UmaState& uma = r_.U(x);
        if (uma.Out) continue;
        if (PassedOver(x, j, sl)) {
            uma.Mentioned = true;
            continue;
        }
        if (uma.Mentioned || uma.WrittenOff) continue;
        if (j > 1 && Fin(x) > 5 && uma.TargetGap >= 16) uma.WrittenOff = true;
        uma.Mentioned = true;
        k = j;
        return x;
    }
    return -1;
}

// Whether the caller goes back to the front: after the bend's lines and after two called level, when the walk down
// the field has run out, or when a new leader comes in the last 200 metres who wins. Or, when the last line was about
// another runner than the leader and less than 300 metres are left: when any new leader comes in the last 200, or
// when the walk has got down to runners too far behind to matter. `t` is the runner of the last line.
bool Caller::BackToTheFront(int s, int k, int t, float sl) const {
    if (c_.CommentLine == 76 || s == -1 || c_.CommentLine < 30 ||
        (Leader() != c_.LeaderHorse && sl < 200 && Fin(Leader()) == 1))
        return true;
    if (t == Leader() || sl >= 300) return false;
    const double b = Behind(s);
    return (Leader() != c_.LeaderHorse && sl < 200) ||
           (k > 2 && (Fin(s) > 3 || k > 4) &&
            ((b >= 6 && k > 3 && Fin(s) > 5) || (b >= 8 && Rate(s) < 0) || (b >= 6 && Target(s) >= 6) ||
             (sl < 100 && b >= 3 && Target(s) >= 3)));
}

// The walk starts again from the front, with the leader, or the second when it is closing on the leader.
int Caller::FrontRunner() {
    ClearMentioned();
    c_.LaneCount = 0;
    const double catching = Rate(Leader()) - Rate(Second());
    const double apart = Gap(Second()) - Gap(Leader());
    const bool second =
        (catching >= 0.06 && apart < 1.6) || (catching >= 0.04 && apart < 0.9) || (catching >= 0.03 && apart < 0.6);
    const int s = second && N() > 1 ? Second() : Leader();
    r_.U(s).Mentioned = true;
    c_.LaneWord = -1;
    return s;
}

// In the last 100 metres the favourite is talked about, wherever it is, if it hasn't been: its line, chosen by how it
// runs, or -1 where none fits and its line is chosen as any runner's.
int Caller::FavouriteLine(int& s, int& k) {
    if (s >= 0) r_.U(s).Mentioned = false;
    s = r_.FavouriteHorse;
    r_.U(s).Mentioned = true;
    k = RankOf(s);
    const int f = Fin(s);
    const double b = Behind(s);
    if (b > 8 && Rate(s) > 0 && f >= 8) return 56;
    if (b > 8 && Rate(s) > 0 && f >= 5) return 57;
    if ((b > 8 && Rate(s) < 0 && f >= 5 && Rate(Leader()) > Rate(s)) || (b >= 3.6 && Target(s) >= 2.4 && f >= 4))
        return 60;
    if (b <= 3.6 || Rate(s) >= 0 || Rate(Leader()) <= Rate(s)) {
        if (b > 8) return f >= 8 ? 56 : 61;
        return -1;
    }
    if (f == 1) return 43 + rand_.Mod(2);
    if (Target(s) >= 3.2) return k < 4 ? 58 : 60;
    return 59;
}

// In the last 100 metres, the first runner down the field not yet described that ends in the first three, close to
// the winner.
void Caller::PlacedNearThePost(int& s, int& k) {
    for (int j = 0; j < N(); ++j) {
        const int x = Order(j);
        if (r_.U(x).Out || Fin(x) > 3 || Target(x) > 4.8 || r_.U(x).Described) continue;
        if (s >= 0) r_.U(s).Mentioned = false;
        s = x;
        r_.U(s).Mentioned = true;
        k = j;
        return;
    }
}

// Where the subject runs, as a word of the line: by the runners close beside it, or else beside the runner `t` of
// the last line.
int Caller::StraightLaneWord(int s, int t) {
    const Neighbours near = CountNeighbours(s, false);
    const int lt = t < 0 ? Lane(s) : Lane(t);
    const auto by_side = [&] { return Lane(s) == lt ? -1 : Lane(s) < lt ? 1 : 4; };
    int word = -1;
    if (Lane(s) >= 10 && near.Outside == 0) {
        word = 5;
    } else if (near.Inside + near.Outside == 0) {
        word = Lane(s) == lt && s != t ? -1 : Lane(s) < lt ? 1 : 4;
    } else if (near.Outside >= 3 && Lane(s) == 0) {
        word = 0;
    } else if (near.Inside >= 3 && near.Outside == 0 && Lane(s) >= 11) {
        word = 5;
    } else if (near.Inside >= 2 && near.Outside >= 2) {
        word = 3;
    } else if ((near.Outside >= 1 && near.Inside == 0) || Lane(s) <= 2) {
        if (lt < Lane(s)) {
            word = 4;
            c_.RelativeLane = true;
        } else {
            word = 1;
        }
    } else if (near.Inside >= 1 && near.Outside == 0 && Lane(s) >= 5) {
        word = 4;
    } else if (near.Inside >= 1 && near.Outside >= 1 && Lane(s) >= 3) {
        word = 2;
    } else {
        word = by_side();
    }
    if (word == 5) {
        for (const UmaState& uma : r_.Uma) {
            if (!uma.Line.IsEmpty() && !uma.Out && uma.Lane > Lane(s)) word = 4;
        }
    }
    if (word == -1 && Behind(s) >= 4.8) {
        const int lane = Lane(s);
        word = lane < 3 ? 0 : lane < 6 ? 1 : lane < 9 ? 2 : lane < 12 ? 4 : lane < 15 ? 5 : -1;
    }
    return word;
}

// A subject about to pass those just ahead, who fall back on it, is called at the place it is taking.
int Caller::PlaceTaking(int s, int k) const {
    while (k > 0) {
        const int a = Order(k - 1);
        const double faster = Rate(a) - Rate(s);
        const double apart = Gap(s) - Gap(a);
        if (!((faster >= 0.04 && apart < 0.9) || (faster >= 0.03 && apart < 0.6))) break;
        --k;
    }
    return k;
}

// The runners level with the subject and keeping its pace, the subject among them.
int Caller::LevelWith(int s) const {
    int level = 0;
    for (int x = 0; x < N(); ++x) {
        if (r_.U(x).Out) continue;
        const double d = Gap(x) - Gap(s);
        if (d >= -0.8 && d <= 0.4 && std::abs(Rate(s) - Rate(x)) <= 0.04) ++level;
    }
    return level;
}

int Caller::Straight() {
    const float sl = r_.Course.StraightLeft;
    const int t = r_.Subject;
    int k = c_.CommentRank;
    int s = NextInStraight(sl, k);
    const bool sweep = BackToTheFront(s, k, t, sl);
    if (sweep) {
        s = FrontRunner();
        k = 0;
    }

    int fixed = -1;
    if (sl <= 100 && !c_.FavouriteDone && r_.FavouriteHorse >= 0 && r_.Racing(r_.FavouriteHorse) &&
        !(sweep && Fin(Leader()) == 1)) {
        fixed = FavouriteLine(s, k);
    } else if (sl < 100) {
        PlacedNearThePost(s, k);
    }

    r_.U(s).Described = true;
    c_.PrevLane = c_.LaneWord;
    c_.LaneWord = StraightLaneWord(s, t);

    if (s == r_.FavouriteHorse) c_.FavouriteDone = true;
    c_.TalkGap =
        static_cast<float>(1.6 + (k == 0 ? Gap(Second()) - Gap(Leader()) : Gap(s) - (t < 0 ? Gap(s) : Gap(t))));
    k = PlaceTaking(s, k);
    c_.LevelCount = LevelWith(s);

    r_.Subject = s;
    c_.CommentRank = k;
    c_.SecondHorse = -1;
    int line = fixed;
    if (r_.CommentPhase >= 0 && sl < 30) {
        line = Finish(s);
        r_.Subject = s;
        if (line < 0) return line;
    } else if (fixed < 0) {
        line = k == 0 ? LeaderTry(s, Fin(s)) : BehindTry(s, t, k, Fin(s), Behind(s));
        r_.Subject = s;
    }
    AfterStraight(line, r_.Subject, t, c_.CommentRank, Fin(r_.Subject));
    return line;
}

int Caller::LeaderTry(int& s, int f) {
    int line = 32;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const double lead = Gap(Second()) - Gap(Leader());
        c_.TalkGap = static_cast<float>(lead);
        const double c = Rate(Second()) - Rate(s);
        const int last = c_.CommentLine;
        const float sl = r_.Course.StraightLeft;
        if (last < 30 || last > 35) {
            if (c_.LeaderHorse == s) {
                if (lead < 3.2) {
                    line = lead >= 2.0 || c >= 0.02 ? 32 + rand_.Mod(2) : 30;
                } else if (lead >= 4.8 && f == 1 && Target(Result(1)) >= lead) {
                    line = Rate(Second()) > Rate(Leader()) ? 65 + rand_.Mod(2) : 66;
                } else {
                    line = 31;
                }
            } else {
                line = 34 + rand_.Mod(2);
            }
        } else {
            line = lead > 0.8 || c < -0.02 || c > 0.02 ? 39 + rand_.Mod(2) : 37 + rand_.Mod(4);
        }
        if (sl <= 200) {
            if (lead >= 8 && f == 1) {
                if (sl >= 100 && Target(Result(1)) >= 1.6) {
                    line = 70;
                } else {
                    line = Rate(Second()) <= Rate(Leader()) ? 66 + rand_.Mod(2) : 65 + rand_.Mod(3);
                }
            } else if (lead >= 3.2) {
                line = 68 + rand_.Mod(2);
            } else if (lead < 0.4 && c_.LevelCount > 1) {
                if (c_.LevelCount == 2) {
                    line = 71 + rand_.Mod(3);
                    if (line == 73) {
                        c_.SecondHorse = s == Leader() ? Second() : Leader();
                        r_.U(c_.SecondHorse).Mentioned = true;
                    }
                } else {
                    line = 71 + rand_.Mod(2);
                }
            }
        }
        if (c_.LevelCount == 2 && lead <= 0.4 && !Said(76) && Fin(Leader()) < 3 && Fin(Second()) < 3) {
            line = 76;
            if (f == 1) {
                s = Leader();
                c_.SecondHorse = Second();
            } else {
                s = Second();
                c_.SecondHorse = Leader();
            }
        }
        if (line != 73 && line != 76) c_.SecondHorse = -1;
        if (!Said(line)) break;
    }
    return line;
}

int Caller::BehindTry(int s, int t, int k, int f, double b) {
    const float sl = r_.Course.StraightLeft;
    const int n = N();
    int line = 41;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const double c = Rate(Leader()) - Rate(s);
        const double talk = c_.TalkGap;
        bool late_calls = true;
        if (Rate(s) >= 0.02 && sl >= 100 && b > 3 && !c_.OnceSaid && f > n / 2 && Rate(Leader()) < Rate(s)) {
            line = 36;
            c_.OnceSaid = true;
            late_calls = false;
        } else if (k > r_.U(s).LastRank && Rate(s) > 0 && k < 4 && rand_.Mod(2) == 1) {
            line = 64;
        } else if (k < r_.U(Order(k - 1)).LastRank && k < 4 && rand_.Mod(2) == 1) {
            line = Order(k - 1) == t ? 99 : 62 + rand_.Mod(2);
        } else if (f == 1) {
            if (b <= 2.8 && c >= 0.02 && k >= 2 && k <= 4) {
                line = 55;
            } else if (b > 1.6 || c < 0.02) {
                line = 51 + rand_.Mod(4);
            } else {
                line = 44 + rand_.Mod(4);
            }
        } else if (k == 1 || k == 2) {
            if (k == 1 && sl < 100 && b <= 1.6 && c > 0 && c <= 0.02) {
                line = rand_.Mod(2) == 1 ? 81 : 50 + 2 * rand_.Mod(2);
                c_.RelativeLane = true;
            } else if (sl >= 200 && Rate(s) > -0.1 && f >= 8 && Target(s) >= 16) {
                line = 36;
                r_.U(s).WrittenOff = true;
                c_.OnceSaid = true;
            } else if (talk >= 8 && c < 0) {
                line = rand_.Mod(2) == 0 ? 74 : 41 + rand_.Mod(2);
            } else if (b <= 4.8 && c >= 0.05) {
                line = 43 + 2 * rand_.Mod(2);
            } else if (b >= 3.2 && c < 0.02) {
                line = 41 + rand_.Mod(2);
            } else if (talk <= 2.4 && c >= 0.02) {
                line = rand_.Mod(3) == 0 ? 46 : 49 + rand_.Mod(2);
            } else if (talk <= 2.4 && c >= -0.03 && c <= 0.03) {
                line = 37 + rand_.Mod(2);
            } else if (c >= 0.05 && f <= 5 && b <= 10 * c + 1.6) {
                line = 43 + rand_.Mod(4);
            } else {
                line = 41 + rand_.Mod(2);
            }
            if (sl < 100 && r_.U(s).LastRank != k && b <= 8 && talk >= 6.4 && Target(s) >= 4.8 && f != 1) {
                if (k == 2 && c >= -0.03 && c <= 0.03) {
                    line = 77;
                } else {
                    line = Rate(s) > -0.05 ? 79 + rand_.Mod(2) : 78;
                }
            }
        } else if (c < 0.02) {
            line = talk > 2.4 || c < -0.03 || c > 0.03 ? 39 + rand_.Mod(2) : 37 + rand_.Mod(4);
        } else if (c >= 0.1) {
            line = 48 + rand_.Mod(3);
        } else if (c >= 0.05) {
            line = 49 + rand_.Mod(2);
        } else {
            line = rand_.Mod(2) == 0 ? 39 + rand_.Mod(2) : 51 + rand_.Mod(4);
        }
        if (late_calls && sl < 100) {
            if (f == 1 && Rate(s) < -0.1) {
                line = 45 + rand_.Mod(4);
            } else if (Rate(s) <= -0.1 && f <= 3 && !Said(75)) {
                line = 75;
            }
        }
        if (!Said(line)) break;
    }
    return line;
}

void Caller::AfterStraight(int& line, int s, int t, int k, int f) {
    if (line == 41 || line == 42) {
        if (k == c_.RepeatRank) line = 99 + 3 * rand_.Mod(2);
        c_.RepeatRank = k;
    } else {
        c_.RepeatRank = -1;
    }
    if (line == 44) c_.LeaderHorse = s;
    if (c_.TalkGap < 3.2f || c_.LaneWord == -1) {
        if (HasLane(line)) ++c_.LaneCount;
        if (c_.LaneCount > 1 || c_.RelativeLane || c_.LaneWord == -1) {
            const int w = c_.LaneWord;
            if (c_.RelativeLane || w == -1 || w == c_.PrevLane || (w >= 1 && w <= 4)) {
                c_.RelativeLane = true;
                c_.LaneCount = 0;
                const int lt = t < 0 ? Lane(s) : Lane(t);
                c_.LaneWord = Lane(s) < lt ? 1 : Lane(s) > lt ? 4 : 2;
            } else {
                c_.LaneCount = 0;
            }
        }
    }
    if (k == 0) c_.LeaderHorse = Leader();
    if (HasMargin(line) && c_.TalkGap > 16) {
        const float sl = r_.Course.StraightLeft;
        if (k == 0 && f == 1) {
            if (sl >= 100 && sl < 200 && Target(Result(1)) >= 8 && rand_.Mod(2) == 1) {
                line = 70;
            } else {
                line = Rate(Leader()) >= Rate(Second()) ? 106 + rand_.Mod(2) : 65 + rand_.Mod(2);
            }
        } else {
            line = 66;
        }
    }
}

}  // namespace ravelo
