#include "platform/ui/grid_axis.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace sorvan {

void GridAxis::SetCount(int count) {
    sizes_.resize(static_cast<std::size_t>(std::max(count, 0)), default_size_);
    first_ = Clamp(first_);
}

void GridAxis::SetFixed(int count) {
    fixed_ = std::max(count, 0);
    first_ = fixed_;
}

int GridAxis::Size(int index) const {
    return index >= 0 && index < Count() ? sizes_[static_cast<std::size_t>(index)] : default_size_;
}

void GridAxis::SetSize(int index, int size) {
    if (index >= 0 && index < Count()) sizes_[static_cast<std::size_t>(index)] = std::max(size, 0);
}

void GridAxis::SetDefaultSize(int size) {
    default_size_ = std::max(size, 0);
    std::ranges::fill(sizes_, default_size_);
}

int GridAxis::TotalSize() const {
    int total = 0;
    for (int index = 0; index < Count(); ++index) total += Pitch(index);
    return total;
}

int GridAxis::Clamp(int index) const {
    return std::max(std::min(index, Count() - 1), fixed_);
}

int GridAxis::Step(int index, int steps) const {
    const int direction = steps < 0 ? -1 : 1;
    int left = std::abs(steps);
    for (int next = index + direction; left > 0 && IsData(next); next += direction) {
        if (Size(next) == 0) continue;
        index = next;
        --left;
    }
    return index;
}

template <typename Stop>
std::optional<GridAxis::Track> GridAxis::WalkInView(int extent, Stop stop) const {
    int start = 0;
    for (const auto& [from, to] : {std::pair(0, std::min(fixed_, Count())), std::pair(first_, Count())}) {
        for (int index = from; index < to && start < extent; ++index) {
            if (const Track track{index, start, Size(index)}; track.Size > 0 && stop(track)) return track;
            start += Pitch(index);
        }
    }
    return std::nullopt;
}

std::vector<GridAxis::Track> GridAxis::TracksInView(int extent) const {
    std::vector<Track> tracks;
    WalkInView(extent, [&](const Track& track) {
        tracks.push_back(track);
        return false;
    });
    return tracks;
}

// A cell's place is asked for at each click and repaint: it is found on the way, without a list of the view.
std::optional<GridAxis::Track> GridAxis::Find(int index, int extent) const {
    return WalkInView(extent, [index](const Track& track) { return track.Index == index; });
}

int GridAxis::IndexAt(int position, int extent) const {
    const std::optional<Track> found = WalkInView(extent, [&](const Track& track) {
        return position >= track.Start && position < track.Start + track.Size + gap_;
    });
    return found ? found->Index : -1;
}

int GridAxis::ScrollingExtent(int extent) const {
    for (int index = 0; index < std::min(fixed_, Count()); ++index) extent -= Pitch(index);
    return extent + gap_;  // the last line need not be in view
}

int GridAxis::WholeCount(int extent) const {
    int room = ScrollingExtent(extent);
    int index = first_;
    while (index < Count() && Pitch(index) <= room) room -= Pitch(index++);
    return index - first_;
}

int GridAxis::FirstToShow(int index, int extent) const {
    int first = Clamp(index);
    while (first > fixed_ && Size(first) == 0) --first;
    int room = ScrollingExtent(extent) - Pitch(first);
    while (first > fixed_ && Pitch(first - 1) <= room) room -= Pitch(--first);
    return first;
}

}  // namespace sorvan
