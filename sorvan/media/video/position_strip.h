// The black strip above the video on which the runners' horse numbers run, front runner first. The numbers are
// drawn once for each of their looks and then only copied, so a tick costs little more than a fill.
#pragma once

#include <QImage>

#include <map>
#include <memory>
#include <string>

#include "sorvan/media/logic/running_positions.h"
#include "sorvan/state/options.h"

namespace sorvan {

struct StripTick {
    std::string Position;  // the player's "mm:ss"
    bool Scanning = false;
    bool Patrol = false;
    int Highlighted = -1;  // the slot picked in the list
};

class PositionStrip {
public:
    static constexpr int kHeight = 36;

    // Null when the user doesn't want the strip or the race can't be shown on it.
    static std::unique_ptr<PositionStrip> Prepare(const VideoRace& race, const Options& options);
    PositionStrip(const VideoRace& race, PositionPlan plan, const Options& options);

    int IntervalMs() const { return 1000 / per_second_; }
    // The strip goes black at the next tick.
    void Clear() { clear_ = true; }
    bool TakeClear() { return std::exchange(clear_, false); }

    // The screen's device pixels to each of the strip's: the pictures are drawn with as many, so that the numbers
    // stay sharp on a dense screen.
    void SetDensity(qreal density);
    // Draws the moment; false when there is nothing to draw.
    bool Tick(const StripTick& tick);
    // The strip in the middle of a black picture `width` wide. The race time stands beside the strip where the
    // picture has room for it, so that it doesn't cover the runners at the back; otherwise within it.
    QImage Picture(int width) const;
    static QImage Blank(int width, qreal density = 1);

private:
    enum class Look { Unmarked, Marked, Picked };
    const QImage& Glyph(int slot, Look look);
    void Draw(const StripMoment& moment, int highlighted);

    std::vector<VideoRunner> runners_;
    PositionPlan plan_;
    StripState state_;
    int per_second_;
    bool change_at_corners_;
    bool show_time_;
    bool clear_ = true;
    qreal density_ = 1;
    QImage strip_;
    Text time_text_;
    bool mirrored_ = false;
    std::map<std::pair<int, Look>, QImage> glyphs_;
};

}  // namespace sorvan
