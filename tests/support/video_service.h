// The stand-in video service, started for a test with a clip made for it.
#pragma once

#include <QProcess>

#include "platform/files.h"
#include "platform/text.h"

namespace sorvan {

// A clip of `seconds` with a moving picture, as H.264 in MP4; made once in the folder. Throws when it can't be made.
Path MakeClip(const Path& folder, int seconds);

class VideoService {
public:
    // `patrol` tells which patrol videos every race has: "pa", "p", "a" or "none". Throws when it doesn't start.
    VideoService(const Path& clip, const std::string& patrol = "pa");
    ~VideoService();

    const Text& Site() const { return site_; }
    Text ContentsUrl() const { return site_ + "/jraracingviewer/contents/"; }
    // The paths asked for so far.
    Lines Requests();

private:
    QProcess process_;
    Text site_;
    Lines requests_;
};

}  // namespace sorvan
