// The race caller at the finish: the announcements of the result, from the winner to the naming of the winner.

#include "ravelo/model/caller.h"
#include "ravelo/model/texts.h"

namespace ravelo {

using namespace sorvan;

namespace {

// The announcements of the finish, which the race's comment phase holds the next of. After a winner clear of the
// rest come the second and those behind it; after runners home level, which of them won and who follows; last of all
// the winner is named, unless runners came home level.
enum FinishCall : int {
    kAllSaid = -1,
    kCallWinner = 0,
    kCallSecond = 1,
    kCallThirdAndFourth = 2,
    kCallThird = 3,
    kCallBetweenTwo = 4,
    kCallBetweenMany = 5,
    kCallThirdAfterMany = 6,
    kCallFourthAndFifth = 7,
    kCallSecondAfterMany = 8,
    kNameTheWinner = 99,
};

}  // namespace

// The winner's line, by its margin over the second and whether it led at the last line.
int Caller::WinnerLine(int winner, int second) {
    const double behind = Target(second);
    const bool led = r_.U(winner).LastRank == 0;
    if (behind >= 1.6 && led) {
        if (rand_.Mod(2) == 0) return 82 + rand_.Mod(2);
        c_.TalkGap = static_cast<float>(behind);
        return 84;
    }
    if (led) return 82 + rand_.Mod(2);
    if (behind > 0.8 && behind < 1.6) return 100 + rand_.Mod(2);
    if (behind >= 1.6) return 103;
    return 100;
}

// An announcement of the finish, by its phase, with the runners it names and the phase that follows; none where a
// runner it names is missing. `placed` runners of the result are there, the first `level` of them home together.
Caller::Announcement Caller::Announce(int phase, int placed, int level) {
    Announcement a{.Subject = Result(0)};
    const auto needs = [&](int count) { return placed >= count; };
    switch (phase) {
        case kCallWinner:
            a.Second = Result(1);
            if (!needs(2)) {
                a.Line = 83;
                a.Next = kNameTheWinner;
            } else if (level == 1) {
                a.Line = WinnerLine(a.Subject, a.Second);
                a.Next = kCallSecond;
            } else if (level == 2) {
                a.Line = 85;
                a.Next = kCallBetweenTwo;
                c_.AnnounceWinner = false;
            } else {
                a.Line = 86 + rand_.Mod(2);
                a.Next = kCallBetweenMany;
                c_.AnnounceWinner = false;
            }
            break;
        case kCallSecond:
            if (!needs(2)) break;
            a.Subject = Result(1);
            if (!needs(3)) {
                a.Line = 92;
                a.Next = kNameTheWinner;
                break;
            }
            if (const double m = Target(Result(2)) - Target(Result(1)); m >= 0.6) {
                a.Line = 92;
                a.Next = kCallThirdAndFourth;
            } else if (m > 0.2) {
                a.Line = 93;
                a.Next = kCallThird;
            } else {
                a.Second = Result(2);
                a.Line = 98;
                a.Next = kNameTheWinner;
            }
            break;
        case kCallThirdAndFourth:
        case kCallFourthAndFifth: {
            const int first = phase == kCallThirdAndFourth ? 2 : 3;
            a.Next = kNameTheWinner;
            if (!needs(first + 2)) break;
            a.Subject = Result(first);
            a.Second = Result(first + 1);
            a.Line = 95 + rand_.Mod(2);
            break;
        }
        case kCallThird:
        case kCallThirdAfterMany:
            a.Next = phase == kCallThird ? kNameTheWinner : kCallFourthAndFifth;
            if (!needs(3)) break;
            a.Subject = Result(2);
            a.Line = 94;
            break;
        case kCallBetweenTwo:
        case kCallBetweenMany: {
            a.Second = Result(1);
            const bool photo = Target(Result(1)) < 0.2;
            a.Line = photo ? (phase == kCallBetweenTwo ? 88 : 89) : 97;
            a.Next = phase == kCallBetweenTwo ? (photo ? kCallThirdAndFourth : kCallSecond)
                                              : (photo ? kCallThirdAfterMany : kCallSecondAfterMany);
            break;
        }
        case kCallSecondAfterMany:
            a.Next = kAllSaid;
            if (!needs(3)) break;
            a.Subject = Result(1);
            a.Second = Result(2);
            a.Line = 98;
            break;
        default:
            a.Line = RaceName(r_.RaceLine).Contains("(G") ? 91 : 90;
            a.Next = kAllSaid;
            break;
    }
    return a;
}

int Caller::Finish(int& s) {
    // The runners that an announcement names must be there: one that is missing passes the announcement over.
    int placed = 0;
    while (placed < N() && !r_.U(Result(placed)).Out) ++placed;
    int level = 0;
    while (level < placed && Target(Result(level)) < 0.6) ++level;
    level = std::max(level, 1);
    for (;;) {
        const Announcement a = Announce(r_.CommentPhase, placed, level);
        s = a.Subject;
        int next = a.Next;
        if (next == kNameTheWinner && !c_.AnnounceWinner) next = kAllSaid;
        r_.CommentPhase = next;
        if (a.Line >= 0) {
            c_.SecondHorse = a.Second;
            return a.Line;
        }
        // Nothing is left to announce; after runners that came home level, no winner is named.
        if (next == kAllSaid) return -1;
    }
}

}  // namespace ravelo
