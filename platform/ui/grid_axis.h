// The columns or the rows of a grid: their sizes, and which of them are in view.
#pragma once

#include <optional>
#include <vector>

namespace sorvan {

// The fixed tracks come first and stay in view; the others follow from First() on. A track of size 0 is hidden.
class GridAxis {
public:
    struct Track {
        int Index;
        int Start;
        int Size;
    };

    explicit GridAxis(int default_size) : default_size_(default_size) {}

    int Count() const { return static_cast<int>(sizes_.size()); }
    void SetCount(int count);
    int Fixed() const { return fixed_; }
    void SetFixed(int count);
    int First() const { return first_; }
    void SetFirst(int index) { first_ = Clamp(index); }

    int Size(int index) const;
    void SetSize(int index, int size);
    int DefaultSize() const { return default_size_; }
    void SetDefaultSize(int size);
    // The width of the line after each track.
    int Gap() const { return gap_; }
    void SetGap(int gap) { gap_ = gap; }
    int TotalSize() const;

    bool IsData(int index) const { return index >= fixed_ && index < Count(); }
    // The nearest index that is not fixed.
    int Clamp(int index) const;
    // The index `steps` shown tracks away, or as far as there are any.
    int Step(int index, int steps) const;

    // `extent` is the size of the view.
    std::vector<Track> TracksInView(int extent) const;
    std::optional<Track> Find(int index, int extent) const;
    // -1 outside the tracks.
    int IndexAt(int position, int extent) const;
    // How many tracks from First() on are wholly in view.
    int WholeCount(int extent) const;
    // The lowest First() at which `index` is wholly in view.
    int FirstToShow(int index, int extent) const;

private:
    int Pitch(int index) const { return Size(index) > 0 ? Size(index) + gap_ : 0; }
    // Goes along the tracks in view, in their order, up to the first for which `stop` is true.
    template <typename Stop>
    std::optional<Track> WalkInView(int extent, Stop stop) const;
    int ScrollingExtent(int extent) const;

    std::vector<int> sizes_;
    int default_size_;
    int fixed_ = 0;
    int first_ = 0;
    int gap_ = 0;
};

}  // namespace sorvan
