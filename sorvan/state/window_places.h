// The kinds of tool window, and where the user left each window. NWindow.dat and Grid.dat keep these.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/controls/saved_widths.h"
#include "platform/bounds.h"

namespace sorvan {

// In the order of NWindow.dat.
enum class SubWindowKind {
    Touhyou,      // bet reservations
    Seiseki,      // a race's result
    Henkou,       // changes
    Baken,        // the betting book
    Uma,          // a horse
    Memo,         // the race's memo
    Comment,      // comments on a race and its runners
    Kaisai,       // meeting analysis
    SeisekiList,  // a day's results and payouts
    Album,        // the photo album
    Check,        // watched horses
    Laptime,      // standard lap times
    Image,        // one picture
    CKList,       // all jockeys or trainers
    CKData,       // one jockey or trainer
    Odds,         // odds comparison: the last
};
inline constexpr std::size_t kSubWindowKindCount = static_cast<std::size_t>(SubWindowKind::Odds) + 1;

struct WindowPlaces {
    struct Size {
        int Width;
        int Height;
    };
    static constexpr Size kSmallestVideo{540, 380};

    WindowPlaces() { WindowRect.fill(kBoundsNotStored); }

    Bounds& Of(SubWindowKind kind) { return WindowRect[static_cast<std::size_t>(kind)]; }

    bool Maximized = false;
    Bounds MainRect;
    std::array<Bounds, 2> JRVRect{kBoundsNotStored, kBoundsNotStored};
    Size JRVSize = kSmallestVideo;
    std::array<Bounds, kSubWindowKindCount> WindowRect;
};

std::string EncodeWindowPlaces(const WindowPlaces& places);
// Takes what is whole, and leaves the rest of `places` alone.
void DecodeWindowPlaces(std::string_view bytes, WindowPlaces& places);

std::string EncodeGridWidths(const SavedWidths& widths);
// Slots that the bytes don't hold whole are empty.
SavedWidths DecodeGridWidths(std::string_view bytes);

}  // namespace sorvan
