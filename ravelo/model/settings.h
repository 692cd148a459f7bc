// The replay's settings file "ravelo_cfg.dat": the four check boxes, the view size and the wait per frame.
#pragma once

#include <optional>
#include <string>

#include "ravelo/model/race.h"

namespace ravelo {

inline constexpr int kMinViewSize = 1;
inline constexpr int kMaxViewSize = 16;
inline constexpr int kMaxWait = 9999;

struct Settings {
    Choices Choice;
    int ViewSize = 6;
    int WaitTime = 0;  // ms per frame, on top of the frame time
};

// A missing or short file gives the defaults; values that aren't numbers give theirs.
Settings ReadSettings(const std::optional<std::string>& content);
std::string WriteSettings(const Settings& settings);

}  // namespace ravelo
