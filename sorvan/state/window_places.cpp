#include "sorvan/state/window_places.h"

#include "sorvan/state/bounds_bytes.h"

namespace sorvan {
namespace {

// No screen reaches this far; a rectangle beyond it comes from a damaged file.
bool IsPlausible(const Bounds& bounds) {
    return std::ranges::all_of(std::array{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom},
                               [](int edge) { return edge >= kNotStored && edge <= -kNotStored; });
}

}  // namespace

std::string EncodeWindowPlaces(const WindowPlaces& places) {
    ByteWriter out;
    out.Write<bool>(places.Maximized);
    WriteBounds(out, places.MainRect);
    for (const Bounds& video : places.JRVRect) {
        WriteBounds(out, {video.Left, video.Top, video.Left + places.JRVSize.Width, video.Top + places.JRVSize.Height});
    }
    for (const Bounds& bounds : places.WindowRect) WriteBounds(out, bounds);
    return out.Bytes();
}

void DecodeWindowPlaces(std::string_view bytes, WindowPlaces& places) {
    if (bytes.empty()) return;
    ByteReader in(bytes);
    const auto take = [&in](Bounds& bounds) {
        const Bounds read = ReadBounds(in);
        if (!in.Failed() && IsPlausible(read)) bounds = read;
    };
    places.Maximized = in.Read<bool>();
    take(places.MainRect);
    std::ranges::for_each(places.JRVRect, take);
    std::ranges::for_each(places.WindowRect, take);

    const Bounds& video = places.JRVRect[0];
    if (video.Right != kNotStored) places.JRVSize.Width = std::max(video.Width(), WindowPlaces::kSmallestVideo.Width);
    if (video.Bottom != kNotStored) {
        places.JRVSize.Height = std::max(video.Height(), WindowPlaces::kSmallestVideo.Height);
    }
}

std::string EncodeGridWidths(const SavedWidths& widths) {
    ByteWriter out;
    for (std::int16_t width : widths) out.Write<std::int16_t>(width);
    return out.Bytes();
}

SavedWidths DecodeGridWidths(std::string_view bytes) {
    SavedWidths widths{};
    ByteReader in(bytes);
    for (std::size_t first = 0; first < widths.size(); first += kWidthsPerSlot) {
        if (in.Remaining() < kWidthsPerSlot * sizeof(std::int16_t)) {
            widths[first] = kEmptySlot;
            continue;
        }
        for (std::size_t i = 0; i < kWidthsPerSlot; ++i) widths[first + i] = in.Read<std::int16_t>();
    }
    return widths;
}

}  // namespace sorvan
