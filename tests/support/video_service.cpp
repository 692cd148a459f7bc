#include "tests/support/video_service.h"

#include <stdexcept>

#include "platform/ui/qt_text.h"
#include "tests/support/build_folders.h"

namespace sorvan {

Path MakeClip(const Path& folder, int seconds) {
    const Path clip = folder / "clip.mp4";
    if (FileExists(clip)) return clip;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            QString("testsrc=size=320x240:rate=25:duration=%1").arg(seconds), "-c:v", "libx264",
                            "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-movflags", "+faststart", ToQString(clip)});
    if (!ffmpeg.waitForFinished(60'000) || ffmpeg.exitCode() != 0 || !FileExists(clip)) {
        throw std::runtime_error("ffmpeg made no clip: " + ffmpeg.readAllStandardError().toStdString());
    }
    return clip;
}

VideoService::VideoService(const Path& clip, const std::string& patrol) {
    process_.start(ToQString(BuiltProgram("videostandin")),
                   {"--clip", ToQString(clip), "--patrol", QString::fromStdString(patrol)});
    if (!process_.waitForReadyRead(10'000)) throw std::runtime_error("the video service didn't start");
    site_ = Text::FromBytes(process_.readLine().trimmed().toStdString());
}

VideoService::~VideoService() {
    process_.kill();
    process_.waitForFinished();
}

Lines VideoService::Requests() {
    while (process_.canReadLine()) requests_.push_back(Text::FromBytes(process_.readLine().trimmed().toStdString()));
    return requests_;
}

}  // namespace sorvan
