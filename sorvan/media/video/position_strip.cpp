#include "sorvan/media/video/position_strip.h"

#include <QPainter>

#include <cmath>

#include "common/controls/cell_text.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "platform/ui/canvas.h"

namespace sorvan {
namespace {

constexpr int kLaneStep = 10;
constexpr int kOutline = 1;

Color StripFrameColor(int wakuban) {
    switch (wakuban) {
        case 2: return Rgb(192, 192, 192);
        case 3: return Rgb(255, 32, 32);
        case 4: return Rgb(96, 192, 255);
        case 5: return Rgb(255, 255, 0);
        case 6: return Rgb(80, 255, 144);
        case 7: return Rgb(255, 128, 64);
        case 8: return Rgb(255, 102, 204);
        default: return kWhite;
    }
}

// A picture `width` by `height` with `density` pixels to each of those.
QImage Sized(int width, int height, qreal density, QImage::Format format) {
    QImage picture(static_cast<int>(std::ceil(width * density)), static_cast<int>(std::ceil(height * density)), format);
    picture.setDevicePixelRatio(density);
    return picture;
}

const Font& NumberFont() {
    return GetFont({.Points = 12});
}

const Font& TimeFont() {
    return GetFont({.Points = 10});
}

}  // namespace

std::unique_ptr<PositionStrip> PositionStrip::Prepare(const VideoRace& race, const Options& options) {
    if (!options.JRVPosition) return nullptr;
    std::optional<PositionPlan> plan = PreparePositions(race);
    if (!plan) return nullptr;
    return std::make_unique<PositionStrip>(race, std::move(*plan), options);
}

PositionStrip::PositionStrip(const VideoRace& race, PositionPlan plan, const Options& options)
    : runners_(race.Slots),
      plan_(std::move(plan)),
      per_second_(PositionsPerSecond(options.JRVPositionInterval)),
      change_at_corners_(options.JRVPositionVector),
      show_time_(options.JRVPositionTime),
      strip_(kStripWidth, kHeight, QImage::Format_RGB32) {
    state_.Lane.fill(2);
    strip_.fill(Qt::black);
}

void PositionStrip::SetDensity(qreal density) {
    if (density == density_) return;
    density_ = density;
    glyphs_.clear();
    strip_ = Sized(kStripWidth, kHeight, density, QImage::Format_RGB32);
    strip_.fill(Qt::black);
}

const QImage& PositionStrip::Glyph(int slot, Look look) {
    const auto found = glyphs_.find({slot, look});
    if (found != glyphs_.end()) return found->second;
    const RunnerLine runner(runners_[static_cast<std::size_t>(slot)].Line);
    const Text number = MaruNumber(runner.Umaban());
    const Font& font = NumberFont().WithBold(look == Look::Picked);
    QImage glyph = Sized(font.Width(number) + 2 * kOutline, font.Height() + 2 * kOutline, density_,
                         QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const Color ink = look == Look::Unmarked ? Rgb(96, 96, 96) : StripFrameColor(runner.Wakuban());
    const std::optional<Color> box = look == Look::Picked ? std::optional(kWhite) : std::nullopt;
    DrawOutlineText(painter, {kOutline, kOutline}, number, font, {ink, kBlack}, box);
    painter.end();
    return glyphs_.emplace(std::pair{slot, look}, std::move(glyph)).first->second;
}

bool PositionStrip::Tick(const StripTick& tick) {
    const MomentInput input{.Position = Text::FromBytes(tick.Position),
                            .Scanning = tick.Scanning,
                            .Patrol = tick.Patrol,
                            .IntervalMs = IntervalMs(),
                            .ChangeAtCorners = change_at_corners_,
                            .ShowTime = show_time_};
    const std::optional<StripMoment> moment = PositionsAt(plan_, state_, input);
    if (!moment) return false;
    Draw(*moment, tick.Highlighted);
    return true;
}

void PositionStrip::Draw(const StripMoment& moment, int highlighted) {
    strip_.fill(Qt::black);
    QPainter painter(&strip_);
    const auto place = [&](const StripMark& mark, Look look) {
        const int x = moment.Mirrored ? kStripWidth - mark.X - kStripMarkWidth : mark.X;
        painter.drawImage(QPoint(x - kOutline, mark.Lane * kLaneStep - kOutline), Glyph(mark.Slot, look));
    };
    const auto marked = [this](int slot) {
        return !plan_.AnyMarked || runners_[static_cast<std::size_t>(slot)].Marked;
    };
    if (plan_.AnyMarked) {
        for (const StripMark& mark : moment.Marks) {
            if (!marked(mark.Slot) && mark.Slot != highlighted) place(mark, Look::Unmarked);
        }
    }
    for (const StripMark& mark : moment.Marks) {
        if (marked(mark.Slot) && mark.Slot != highlighted) place(mark, Look::Marked);
    }
    for (const StripMark& mark : moment.Marks) {
        if (mark.Slot == highlighted) place(mark, Look::Picked);
    }
    time_text_ = moment.TimeText;
    mirrored_ = moment.Mirrored;
}

QImage PositionStrip::Picture(int width) const {
    const int left = std::max((width - kStripWidth) / 2, 0);
    QImage picture = width <= kStripWidth ? strip_ : Blank(width, density_);
    QPainter painter(&picture);
    if (width > kStripWidth) painter.drawImage(QPoint(left, 0), strip_);
    if (time_text_.IsEmpty()) return picture;
    // At the strip's back end: its left edge when the front is on the right.
    const Font& font = TimeFont();
    const int text_width = font.Width(time_text_);
    const bool beside = left >= text_width;
    int x = left + kStripWidth - text_width;
    if (mirrored_)
        x = beside ? left - text_width : left;
    else if (beside)
        x = left + kStripWidth;
    DrawTextAt(painter, {x, 0}, time_text_, font, kWhite);
    painter.end();
    return picture;
}

QImage PositionStrip::Blank(int width, qreal density) {
    QImage blank = Sized(std::max(width, 1), kHeight, density, QImage::Format_RGB32);
    blank.fill(Qt::black);
    return blank;
}

}  // namespace sorvan
