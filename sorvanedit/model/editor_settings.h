// The editor's own settings, kept between runs: where its windows stand, the zoom, and which tool windows are shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace sorvanedit {

struct WindowPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const WindowPlace&) const = default;
};

// In the order of the file, which keeps them as 13 int32, one more for the zoom and a byte for each check mark.
struct EditorSettings {
    WindowPlace Main;
    WindowPlace Option;  // the property window keeps its own size
    WindowPlace Item;    // the item catalogue keeps its own width
    WindowPlace Check;
    int ZoomIndex = 2;  // a place in the zoom list
    bool OptionShown = true;
    bool ItemShown = true;

    bool operator==(const EditorSettings&) const = default;
};

// The canvas's zooms that the toolbar lists: 1.0 to 5.0 in steps of 0.5.
inline constexpr int kZoomCount = 9;
inline double ZoomAt(int index) {
    return 1.0 + index * 0.5;
}

inline constexpr std::string_view kSettingsFile = "Option.dat";
inline constexpr std::string_view kCustomColorFile = "Color.dat";

// The file's values in order up to the first that it cuts short; the rest keep what `defaults` has.
EditorSettings DecodeSettings(std::string_view bytes, const EditorSettings& defaults);
std::string EncodeSettings(const EditorSettings& settings);

EditorSettings ReadSettings(const sorvan::Path& file, const EditorSettings& defaults);
void SaveSettings(const sorvan::Path& file, const EditorSettings& settings);

}  // namespace sorvanedit
