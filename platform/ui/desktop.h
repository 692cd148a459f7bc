// What the programs ask of the desktop: its size, and opening documents, pages and other programs.
#pragma once

#include <QRect>

#include <vector>

#include "platform/bounds.h"
#include "platform/files.h"
#include "platform/text.h"

namespace sorvan {

inline constexpr QSize kNoSizeLimit{65535, 65535};

QSize GetScreenSize();
// The screen without the taskbar, at most `limits` large. Unless the taskbar is there, the top is at -2, which
// tucks a window's border out of sight.
Bounds GetWorkArea(QSize limits = kNoSizeLimit);
// The same for a screen of which `available` is free.
Bounds GetWorkArea(const QRect& available, QSize limits);

// Each returns false when nothing was opened or started.
bool OpenWithDesktop(const Path& file_or_folder);
// Only http and https addresses.
bool OpenUrl(TextView address);
// The path must be absolute. The program runs in its own folder and outlives this one.
bool StartProgram(const Path& program);

// While it lives nothing is opened or started; the requests are recorded instead.
struct DesktopScript {
    DesktopScript();
    ~DesktopScript();
    DesktopScript(const DesktopScript&) = delete;
    DesktopScript& operator=(const DesktopScript&) = delete;

    std::vector<Path> Opened;
    Lines Urls;
    std::vector<Path> Started;
    bool Succeeds = true;

private:
    DesktopScript* previous_;
};

}  // namespace sorvan
