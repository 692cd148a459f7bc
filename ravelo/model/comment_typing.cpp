// The typewriter of the commentary box: three characters a frame, a pause at the end of each line, and in the bend
// the choice of who is introduced next.

#include "ravelo/model/commentary.h"

namespace ravelo {

using namespace sorvan;

namespace {

constexpr int kBoxWidth = 399;

// At the end of a line in the bend: who is introduced next.
void NextInBend(Race& race) {
    CommentState& c = race.Comment;
    const int n = race.RunnerCount;
    const int k = c.CommentRank;
    if (race.Subject >= 0) {
        race.U(race.Subject).Mentioned = true;
        race.CameraTarget = -1;
    }
    if (race.Course.BendLeft < 50 && !c.FavouriteDone && race.FavouriteHorse >= 0 && k > n / 3 &&
        race.Racing(race.FavouriteHorse)) {
        race.CameraTarget = race.FavouriteHorse;
    } else if (race.Course.BendLeft < 100 && k > n / 2 && c.FavouriteDone) {
        race.CameraTarget = -1;
    } else {
        race.CameraTarget = -1;
        for (int j = 0; j < n; ++j) {
            const int slot = race.RankOrder[static_cast<std::size_t>(j)];
            if (!race.U(slot).Out && !race.U(slot).Mentioned) {
                race.CameraTarget = slot;
                break;
            }
        }
    }
    if (race.CameraTarget == -1) {
        for (UmaState& uma : race.Uma) uma.Mentioned = false;
        c.OnceSaid = c.FavouriteDone = false;
        c.LaneCount = 0;
        race.CameraTarget = race.Leader();
        c.CommentRank = 0;
    }
    race.CameraHold = c.PrevHorse >= 0 && race.U(race.CameraTarget).Gap < race.U(c.PrevHorse).Gap;
}

}  // namespace

int CommentWidth(TextView row) {
    // The box's font is 16 points, 21⅓ pixels high and twice as high as a byte is wide.
    return row.Length() * 32 / 3;
}

void MakeCommentary(Race& race, Random& random, Frame& frame) {
    CommentState& c = race.Comment;
    frame.Commentary = true;
    std::vector<Text> rows(1);
    bool waited = false;
    for (std::size_t i = 0; i < 4; ++i) {
        Text& slot = c.LineSlot[i];
        if (slot.IsEmpty()) break;
        int step = 6;
        for (int at = 1; at <= slot.Length() && at < c.SlotShown[i] + 6; at += 2) {
            const Text unit = slot.Field(at, 2);
            if (unit == "/w") {
                if (c.WaitFrames == 0) {
                    slot.Erase(at, 2);
                    c.WaitFrames = std::max(12 - slot.Length() / 16, 10);
                    c.WaitSlot = static_cast<int>(i);
                    c.LinePending = false;
                    race.CameraGlide = 10;
                    if (race.State == kBend) NextInBend(race);
                }
                break;
            }
            if (unit == "/n") {
                rows.emplace_back();
                step -= 2;
                continue;
            }
            rows.back() += unit;
            const Text next = slot.Field(at + 2, 2);
            if (next == "。"_t || next == "、"_t || next == "！"_t) {
                rows.back() += next;
                at += 2;
            }
            const int rest = slot.Length() - (slot.EndsWith("/w") ? 2 : 0);
            if (CommentWidth(rows.back()) > kBoxWidth && slot.Contains(rows.back()) && rows.back().Length() != rest)
                rows.emplace_back();
        }
        if (c.WaitFrames != 0 && static_cast<int>(i) == c.WaitSlot) {
            --c.WaitFrames;
            waited = true;
            if (c.WaitFrames == 1 && race.State == kBend) race.Subject = race.CameraTarget;
            if (c.WaitFrames > 0) break;
        }
        if (c.SlotShown[i] < slot.Length()) {
            c.SlotShown[i] += step;
            break;
        }
        if (i != 3) rows.emplace_back();
    }
    if (c.WaitFrames != 0 && !waited) --c.WaitFrames;
    while (!rows.empty() && rows.back().IsEmpty()) rows.pop_back();
    const std::size_t first = rows.size() > 4 ? rows.size() - 4 : 0;
    frame.CommentRows.assign(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());

    if (race.PauseFrames == 1) {
        for (std::size_t i = 0; i < 4; ++i) {
            c.LineSlot[i].Clear();
            c.SlotShown[i] = 0;
        }
    }
    if (c.LineSlot[0].IsEmpty()) {
        c.WaitFrames = 0;
        c.LinePending = false;
    }
    if (c.WaitFrames == 0 && !c.LinePending && race.CommentPhase != -1) ChooseCommentLine(race, random);
    if (race.PauseFrames == 1) c.LinePending = false;
}

}  // namespace ravelo
