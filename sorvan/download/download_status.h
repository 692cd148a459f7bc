// A download's side of its progress display: keeps the window alive without being slowed by it.
#pragma once

#include <chrono>

#include "platform/clock.h"
#include "platform/files.h"
#include "sorvan/download/download_progress.h"

namespace sorvan {

// "  12/ 340"
Text CountOf(std::ptrdiff_t done, std::ptrdiff_t total, int width = 4);

class DownloadStatus {
public:
    explicit DownloadStatus(DownloadProgress& progress) : progress_(progress) {}

    DownloadProgress& Panel() const { return progress_; }
    DownloadProgress* operator->() const { return &progress_; }

    // Cheap enough for every record: messages are processed only some times a second.
    void KeepAlive();
    void SetLabels(TextView label1, TextView label2);
    // What is being stored, how many records of it, and where. The count is redrawn only as often as it can be seen.
    void ShowStored(TextView label1, int count, const Path& file);

private:
    DownloadProgress& progress_;
    CoarseClock::time_point last_pump_;
    bool is_count_stale_ = true;
    Text label1_;
};

// Shows the working cursor while it lives.
class WorkingCursor {
public:
    explicit WorkingCursor(DownloadProgress& progress) : progress_(progress) { progress_.SetWorkingCursor(true); }
    ~WorkingCursor() { progress_.SetWorkingCursor(false); }
    WorkingCursor(const WorkingCursor&) = delete;
    WorkingCursor& operator=(const WorkingCursor&) = delete;

private:
    DownloadProgress& progress_;
};

}  // namespace sorvan
